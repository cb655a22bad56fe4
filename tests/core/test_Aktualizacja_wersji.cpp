// A database of every schema version that landed, made by that version's own create scripts and
// brought up by the upgrade chain, equals a new database object for object, holds the guess of its
// payment rows' owner and saves every document kind's payments. The create scripts of each version
// are frozen in tests/core/schema_history (see its freeze.py), so no git is needed at run time.
#include "core/Inwentarz_schematu.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Update.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/schema_history/Wersje_schematu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using namespace wersje;

const Inwentarz_schematu& Nowa_baza() {
    static const Inwentarz_schematu i = [] {
        db::useSuiteConfig();
        QTemporaryDir dir(Katalog_baz() + "/wiru-nowa-XXXXXX");
        Utworz(dir.filePath("nowa.fdb"), Skrypty_programu());
        return Czytaj_inwentarz_schematu(testdb::localParams(dir.filePath("nowa.fdb")));
    }();
    return i;
}

// The rows a new database is delivered with in the tables no user edits (the fixed rows of key 0,
// the booked periods kept beside the bookings, the dictionaries of the statistics), each row as its
// columns by name, so an upgraded table whose columns came in another order reads alike.
const char* const Tabele_wzorcowe[] = {"BAR",        "TELE",         "L_BUDZENIA", "L_BEZCZYN", "L_POKOJE", "L_TOWARY",
                                       "INWENT",     "OKRESY_POKOI", "GUS",        "KATEGORIE", "OBIEKTY",  "DOK_TOZ",
                                       "L_STANDARD", "FORMY",        "GRUPY",      "L_VAT",     "L_KRAJE",  "PROGRAM"};
QStringList Wiersze_wzorcowe(const QString& sciezka) {
    db::Connection c;
    c.attach(testdb::localParams(sciezka));
    db::Transaction tr(c);
    QStringList out;
    for (const char* tabela : Tabele_wzorcowe) {
        db::Query q(c, tr);
        q.setSql(QString("select * from %1").arg(tabela));
        q.open();
        for (bool row = !q.isEmpty(); row; row = q.next()) {
            QStringList pola;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QString n = q.fieldName(i);
                pola << n + '=' + (q.isNull(n) ? QString("~") : q.asString(n).trimmed());
            }
            pola.sort();
            out << QString(tabela) + ": " + pola.join(", ");
        }
        q.close();
    }
    tr.commit();
    c.detach();
    out.sort();
    return out;
}

const QStringList& Wiersze_nowej_bazy() {
    static const QStringList w = [] {
        db::useSuiteConfig();
        QTemporaryDir dir(Katalog_baz() + "/wiru-nowa-XXXXXX");
        Utworz(dir.filePath("nowa.fdb"), Skrypty_programu());
        return Wiersze_wzorcowe(dir.filePath("nowa.fdb"));
    }();
    return w;
}

QStringList Brakujace(const QStringList& wiersze, const QStringList& inne) {
    QStringList out;
    for (const QString& w : wiersze)
        if (!inne.contains(w)) out << w;
    return out;
}

// Payment rows written as by a program that did not mark them: each document asks its amount,
// dated 2026-03-01; `wlasny` is the guess of the row's owner the upgrade makes when it adds the mark.
struct Dokument {
    int id;
    const char *typ, *opis;
    int nr_fo;
    const char *zap, *kwota, *otwarte;
};
const Dokument dokumenty[] = {
    {1, "FS", "cash invoice paid at issue", 1, "123", "123", "0"},
    {2, "FS", "transfer invoice paid later in cash and by card", 2, "0", "123", "50"},
    {3, "FS", "cash invoice partly paid at issue, the rest later", 1, "100", "123", "0"},
    {4, "FS", "cash invoice of a stay with an advance", 1, "123", "123", "0"},
    {5, "FS", "card invoice settled with the bank", 3, "123", "123", "0"},
    {6, "PA", "cash receipt", 1, "61.5", "61.5", "0"},
    {7, "PA", "transfer receipt paid by bank the same day", 2, "61.5", "61.5", "0"},
    {8, "FS", "transfer invoice paid in cash the same day", 2, "0", "123", "73"},
    {9, "FZ", "cash purchase paid at issue", 1, "246", "246", "0"},
    {10, "FS", "cash invoice whose only row is of another day", 1, "123", "123", "0"},
};
struct Wiersz {
    int id_kasa, id_dok;
    const char *typ, *data, *wart;
    int id_pb;
    const char *p, *wlasny;
};
const Wiersz wiersze[] = {
    {101, 1, "KP", "2026-03-01", "123", 0, "", "T"},  {102, 2, "KP", "2026-03-20", "50", 0, "", "N"},
    {103, 3, "KP", "2026-03-01", "100", 0, "", "T"},  {104, 3, "KP", "2026-03-20", "23", 0, "", "N"},
    {105, 4, "KP", "2026-02-20", "50", 7, "", "N"},   {106, 4, "KP", "2026-03-01", "73", 0, "", "T"},
    {107, 5, "BP", "2026-03-25", "123", 0, "K", "N"}, {108, 5, "BW", "2026-03-25", "2.46", 0, "P", "N"},
    {109, 6, "KP", "2026-03-01", "61.5", 0, "", "T"}, {110, 7, "BP", "2026-03-01", "61.5", 0, "", "N"},
    {111, 8, "KP", "2026-03-01", "50", 0, "", "N"},   {112, 9, "KW", "2026-03-01", "246", 0, "", "T"},
    {113, 10, "KP", "2026-03-05", "123", 0, "", "N"},
};
// The card invoice's own card row, settled with the bank; the transfer invoice's receivable settled
// by card later.
const char* const karty =
    "insert into L_KART (ID_PL, ID_DOK, WART, NR_KARTY, DATA, ARCH) values (201, 5, 123, '4111', '2026-03-01',"
    " 'T')???\n"
    "insert into L_KART (ID_PL, ID_DOK, WART, NR_KARTY, DATA, ARCH) values (202, 2, 23, '4111', '2026-03-21',"
    " 'N')???\n";

QString Wiersze_platnosci() {
    QString s;
    for (const Dokument& d : dokumenty) {
        s += QString(
                 "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_WST, DATA_SPR, NR_FO,"
                 " ZAP, WART_BU, ID_FI) values (%1, '%2', 2026, %1, '%1/2026', '2026-03-01', '2026-03-01',"
                 " %3, %4, %5, 0)???\n")
                 .arg(d.id)
                 .arg(d.typ)
                 .arg(d.nr_fo)
                 .arg(d.zap, d.kwota);
        s += QString(
                 "insert into L_ZALEG (ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (%1, %1, '%2',"
                 " %3, '2026-03-15')???\n")
                 .arg(d.id)
                 .arg(QString(d.typ).endsWith("Z") ? "Z" : "N")
                 .arg(d.otwarte);
    }
    for (const Wiersz& w : wiersze)
        s += QString(
                 "insert into L_KASA (ID_KASA, ROK, MIESIAC, ID_DOK, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK,"
                 " WART, P) values (%1, 2026, 3, %2, %3, '%4', '%5', %1, '%4 %1/2026', %6, '%7')???\n")
                 .arg(w.id_kasa)
                 .arg(w.id_dok)
                 .arg(w.id_pb)
                 .arg(w.typ, w.data, w.wart, w.p);
    return s + karty;
}

QStringList Kolumna(const QString& sql) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.open();
    QStringList out;
    for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
    return out;
}

using Z_wersji = Baza_postaci;

// After the upgrade the database has every object a new one has, defined alike, and no other. Its
// payment rows carry the guess of their owner when the version had no mark (and keep the mark they
// had otherwise); saved again unchanged, every document kind keeps every row and its open item; an
// edit of the amount books the difference.
TEST_P(Z_wersji, UpgradedEqualsANewDatabaseAndEveryDocumentKindSaves) {
    const bool bez_znacznika = !Ma_kolumne(stara, "L_KASA", "Z_DOK");
    Wykonaj(stara, Wiersze_platnosci());
    // The older guess of a card row's owner: the first card row of any document.
    if (bez_znacznika && Ma_kolumne(stara, "L_KART", "Z_DOK")) Wykonaj(stara, "update L_KART set Z_DOK = 'T'???");
    Aktualizuj();
    if (HasFatalFailure()) return;

    QStringList oczekiwane;
    for (const Wiersz& w : wiersze) oczekiwane << QString("%1 %2").arg(w.id_kasa).arg(bez_znacznika ? w.wlasny : "N");
    EXPECT_EQ(Kolumna("select ID_KASA || ' ' || Z_DOK from L_KASA order by ID_KASA").join(", ").toStdString(),
              oczekiwane.join(", ").toStdString());
    EXPECT_EQ(Kolumna("select ID_PL || ' ' || Z_DOK from L_KART order by ID_PL"),
              QStringList({bez_znacznika ? "201 T" : "201 N", "202 N"}));
    EXPECT_EQ(Kolumna("select count(*) from L_ZALEG where WART_KOMP is distinct from 0"), QStringList{"0"});

    const QString wszystkie =
        "select ID_KASA || ' ' || ID_DOK || ' ' || TYP_DK || ' ' || NR_DK || ' ' || CALY_NR_DK || ' ' || DATA || ' ' ||"
        " WART || ' ' || ID_PB from L_KASA order by ID_KASA";
    const QStringList kasa = Kolumna(wszystkie);
    const QStringList kart = Kolumna("select ID_PL || ' ' || WART || ' ' || ARCH from L_KART order by ID_PL");
    auto zapisz = [](const Dokument& d, const Kwota& kwota, const Kwota& zaplacono) {
        Platnosc_dokumentu p;
        p.id_dok = d.id;
        p.rodzaj = d.typ;
        p.pelny_nr = QString("%1/2026").arg(d.id);
        p.data = "2026-03-01";
        p.typ_nz = QString(d.typ).endsWith("Z") ? "Z" : "N";
        p.do_zaplaty = kwota;
        p.zaplacono = zaplacono;
        p.forma = d.nr_fo == 1 ? Forma_gotowka : d.nr_fo == 3 ? Forma_karta : Forma_przelew;
        p.termin = "2026-03-15";
        Stanowisko s{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"};
        EXPECT_NO_THROW(Zaplata_dokumentu(s, p)) << d.opis;
        Proc->IBTransaction1.commit();
    };
    for (const Dokument& d : dokumenty) {
        // As the edit form shows it: the amount less the open item.
        const Kwota kwota = Kwota::z_tekstu(d.kwota);
        zapisz(d, kwota, kwota - Kwota::z_tekstu(d.otwarte));
    }
    EXPECT_EQ(Kolumna(wszystkie), kasa);
    EXPECT_EQ(Kolumna("select ID_PL || ' ' || WART || ' ' || ARCH from L_KART order by ID_PL"), kart);
    QStringList otwarte, po;
    for (const Dokument& d : dokumenty) otwarte << QString("%1 %2").arg(d.id).arg(Kwota::z_tekstu(d.otwarte).tekst());
    for (const QString& w : Kolumna("select ID_DOK || ' ' || WART_ZAL from L_ZALEG order by ID_DOK"))
        po << w.section(' ', 0, 0) + ' ' + Kwota::z_tekstu(w.section(' ', 1)).tekst();
    EXPECT_EQ(po, otwarte);

    // The cash invoice raised by 10,00, paid in full: its own KP grows by as much, nothing else moves.
    zapisz(dokumenty[0], Kwota::z_tekstu("133"), Kwota::z_tekstu("133"));
    EXPECT_EQ(Kolumna("select sum(WART) from L_KASA where ID_DOK = 1").value(0).toDouble(), 133.0);
    EXPECT_EQ(Kolumna("select WART_ZAL from L_ZALEG where ID_DOK = 1").value(0).toDouble(), 0.0);
    delete Proc;
    Proc = nullptr;

    EXPECT_EQ(
        Roznice_schematu(Nowa_baza(), Czytaj_inwentarz_schematu(testdb::localParams(stara))).join("\n").toStdString(),
        "");
    // The rows it was delivered with are a new database's, no more, no fewer, flag for flag.
    const QStringList wiersze = Wiersze_wzorcowe(stara);
    EXPECT_EQ(Brakujace(Wiersze_nowej_bazy(), wiersze).join("\n").toStdString(), "") << "missing after the upgrade";
    EXPECT_EQ(Brakujace(wiersze, Wiersze_nowej_bazy()).join("\n").toStdString(), "") << "not in a new database";
}

// A repair run before a step on a database of its version's last form changes no object.
TEST(Naprawa, OnADatabaseOfTheVersionsLastFormChangesNothing) {
    db::useSuiteConfig();
    const std::pair<const char*, const char*> przypadki[] = {
        {"2.03-6", "204-naprawa.sql"}, {"2.05-16", "206-naprawa.sql"}, {"2.12", "213-naprawa.sql"}};
    for (const auto& [postac, skrypt] : przypadki) {
        SCOPED_TRACE(skrypt);
        QTemporaryDir dir(Katalog_baz() + "/wiru-naprawa-XXXXXX");
        const QString baza = dir.filePath("baza.fdb");
        Utworz(baza, Skrypty_postaci(postac));
        const Inwentarz_schematu przed = Czytaj_inwentarz_schematu(testdb::localParams(baza));
        Wykonaj(baza, text::fromCp1250(Czytaj(Zrodla() + "/sql/upgrade/" + skrypt)));
        EXPECT_EQ(
            Roznice_schematu(przed, Czytaj_inwentarz_schematu(testdb::localParams(baza))).join("\n").toStdString(), "");
    }
}

// A database that took 2.12 by its step from 2.11 gets the booked periods of its reservations not
// archived (every room), its stays' first beds and its closures; run again, the repair keeps them.
TEST(Naprawa, BeforeStep213TheBookedPeriodsAreFilledFromTheBookings) {
    db::useSuiteConfig();
    QTemporaryDir dir(Katalog_baz() + "/wiru-okresy-XXXXXX");
    const QString baza = dir.filePath("baza.fdb");
    Utworz(baza, Skrypty_postaci("2.11"));
    Wykonaj(
        baza,
        "insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ARCH, POTWIERDZ) values (1, '2026-03-01', '2026-03-05',"
        " 'N', 'Tak')???\n"
        "insert into L_POKREZ (ID_REZ, NR_POK) values (1, 12)???\n"
        "insert into L_POKREZ (ID_REZ, NR_POK) values (1, 14)???\n"
        "insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ARCH, POTWIERDZ) values (2, '2026-03-01', '2026-03-10',"
        " 'T', 'Nie')???\n"
        "insert into L_POKREZ (ID_REZ, NR_POK) values (2, 13)???\n"
        "insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK) values (3, '2026-03-02', '2026-03-20')???\n"
        "insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ) values (1, 3, 15, 1)???\n"
        "insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ) values (2, 3, 16, 2)???\n"
        "insert into L_BEZCZYN (ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK) values (4, 0, '2026-04-01', '2026-06-30')???\n");
    const auto okresy = [&] {
        db::Connection c;
        c.attach(testdb::localParams(baza));
        db::Transaction tr(c);
        db::Query q(c, tr);
        q.setSql(
            "select RODZAJ || ' ' || ID || ' ' || NR_POK || ' ' || DATA_ROZ || ' ' || DATA_ZAK || ' ' || KLASA || ' ' "
            "||"
            " POTW from OKRESY_POKOI order by RODZAJ, ID, NR_POK");
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        q.close();
        tr.commit();
        c.detach();
        return out;
    };
    const QStringList oczekiwane = {"B 4 0 2026-04-01 2026-06-30 3 1", "P 3 15 2026-03-02 2026-03-20 2 1",
                                    "R 1 12 2026-03-01 2026-03-05 1 1", "R 1 14 2026-03-01 2026-03-05 1 1"};
    for (const char* skrypt : {"212.sql", "213-naprawa.sql", "213.sql"})
        Wykonaj(baza, text::fromCp1250(Czytaj(Zrodla() + "/sql/upgrade/" + skrypt)));
    EXPECT_EQ(okresy().join(" | ").toStdString(), oczekiwane.join(" | ").toStdString());
    Wykonaj(baza, text::fromCp1250(Czytaj(Zrodla() + "/sql/upgrade/213-naprawa.sql")));
    EXPECT_EQ(okresy().join(" | ").toStdString(), oczekiwane.join(" | ").toStdString());
}

// Every version from the oldest frozen one up to the one before the program's has its form.
TEST(Z_wersji_lista, EveryLandedVersionHasItsFrozenCreateScripts) {
    QStringList wersje;
    for (const Postac& p : Postacie())
        if (!wersje.contains(p.wersja)) wersje << p.wersja;
    QStringList oczekiwane;
    for (int v = 203; QString::number(v / 100.0, 'f', 2) != Wersja_programu && v < 300; ++v)
        oczekiwane << QString::number(v / 100.0, 'f', 2);
    for (const QString& v : oczekiwane) EXPECT_TRUE(wersje.contains(v)) << v.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wersje, Z_wersji, ::testing::ValuesIn(Postacie()), Nazwa);

}  // namespace

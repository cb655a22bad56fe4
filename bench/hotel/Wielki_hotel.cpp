#include "bench/hotel/Wielki_hotel.h"

#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Update.h"
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "stock/Inwentaryzacja.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace wielki_hotel {
namespace {

// Raised whenever what the generator makes changes: a cache of another version is made again.
constexpr int kWersja = 3;

// The tables loaded in bulk: their own indexes (not those of constraints) are switched off while
// the rows go in and built once afterwards.
const char* const kTabele =
    "'L_GOSCIE', 'L_GOSCIE_TRI', 'L_FIRMY', 'L_REZERWA', 'L_REZERWA_TRI', 'L_POKREZ', 'L_POBYT', 'L_POBYT_TRI',"
    " 'L_OBSADA', 'L_BEZCZYN', 'BAR', 'TELE', 'L_TOWARY', 'L_TOWARY_TRI', 'L_DOKUMENTY', 'L_POZDOK', 'L_PTU',"
    " 'L_KASA', 'L_KASA_TRI', 'L_DOKUMENTY_TRI', 'L_FIRMY_TRI'";
// The kept counts are filled once afterwards, as an upgrade fills them.
const char* const kLiczniki[] = {"L_GOSCIE_LICZ", "L_REZERWA_LICZ", "L_POBYT_LICZ",
                                 "L_TOWARY_LICZ", "L_KASA_LICZ",    "L_DOKUMENTY_LICZ"};
// So are the booked periods of the rooms: their triggers read the rooms of each row along indexes
// that are off while the rows go in, which would read every row before it.
const char* const kOkresy[] = {"L_REZERWA_OKRES", "L_POKREZ_OKRES", "L_POBYT_OKRES", "L_OBSADA_OKRES",
                               "L_BEZCZYN_OKRES"};

QString Zrodla() {
    const QString s = qEnvironmentVariable("WIRU_SOURCE_DIR");
    return s.isEmpty() ? QDir::currentPath() : s;
}

QString Folder() {
    QString f = qEnvironmentVariable("WIRU_BENCH_CACHE");
    if (f.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
        f = (xdg.isEmpty() ? QDir::homePath() + "/.cache" : xdg) + "/wiru-bench";
    }
    QDir().mkpath(f);
    return f;
}

// The generator's version: a cache of another version is made again.
QString Nazwa() { return QString("wielki-hotel-v%1.fdb").arg(kWersja); }

// The file through the benchmarks' server ("host/port:file"), with the server's parameters.
QString Przez_serwer_plik(const QString& plik) {
    qputenv("WIRU_FB_SERVER", qgetenv("WIRU_BENCH_SERVER"));
    const testdb::Server& s = testdb::server();
    if (s.user.isEmpty()) qFatal("no server in %s", qgetenv("WIRU_BENCH_SERVER").constData());
    return s.host + ":" + plik;
}

}  // namespace

void Aktualizuj(const QString& plik) {
    TProc* dawny = Proc;
    Proc = new TProc;
    // Through the server when the benchmarks use one: an embedded engine keeps the file open to
    // the end of the process, and the server could then not open it.
    Proc->Polacz(Przez_serwer() ? testdb::serverParams(Przez_serwer_plik(plik)) : testdb::localParams(plik));
    const QString wersja = Wersja_bazy();
    Proc->IBTransaction1.commit();
    // A cache upgraded by a newer build (another branch sharing it) is used as it is: its schema
    // only adds to this build's.
    if (wersja > QLatin1String(Wersja_programu)) {
        std::fprintf(stderr, "The large hotel's schema %s is newer than this build's %s: used as it is\n",
                     qPrintable(wersja), Wersja_programu);
    } else if (wersja != QLatin1String(Wersja_programu)) {
        std::fprintf(stderr, "Upgrading the large hotel from %s to %s\n", qPrintable(wersja), Wersja_programu);
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(Zrodla() + "/sql/upgrade");
        const bool dobrze = Aktualizuj_baze();
        QDir::setCurrent(cwd);
        if (!dobrze) qFatal("the upgrade of %s failed", qPrintable(plik));
    }
    delete Proc;
    Proc = dawny;
}

namespace {

class Generator {
public:
    explicit Generator(const QString& sciezka) {
        polaczenie_.attach(testdb::localParams(sciezka));
        transakcja_ = std::make_unique<db::Transaction>(polaczenie_);
    }
    ~Generator() {
        transakcja_.reset();
        polaczenie_.detach();
    }

    // One statement, committed, its time written to stderr.
    void krok(const char* opis, const QString& sql) {
        QElapsedTimer t;
        t.start();
        transakcja_->ensureStarted();
        db::Query q(polaczenie_, *transakcja_);
        q.setSql(sql);
        q.execute();
        transakcja_->commit();
        std::fprintf(stderr, "  %-44s %8.1f s\n", opis, double(t.elapsed()) / 1000);
    }
    // A block over the keys 1..n in parts of `czesc` keys, each part its own transaction; the
    // block reads the part's bounds as :A and :B.
    void partiami(const char* opis, int n, int czesc, const QString& blok) {
        QElapsedTimer t;
        t.start();
        for (int a = 1; a <= n; a += czesc) {
            const int b = std::min(n, a + czesc - 1);
            transakcja_->ensureStarted();
            db::Query q(polaczenie_, *transakcja_);
            q.setSql(QString("execute block as declare A int = %1; declare B int = %2; declare i int; "
                             "declare k int; declare d date; declare t varchar(3); begin i = A; ")
                         .arg(a)
                         .arg(b) +
                     blok + " end");
            q.execute();
            transakcja_->commit();
        }
        std::fprintf(stderr, "  %-44s %8.1f s\n", opis, double(t.elapsed()) / 1000);
    }
    db::Connection& polaczenie() { return polaczenie_; }
    db::Transaction& transakcja() { return *transakcja_; }

private:
    db::Connection polaczenie_;
    std::unique_ptr<db::Transaction> transakcja_;
};

QString Indeksy(const char* stan) {
    return QString(
               "execute block as declare n varchar(63); begin"
               " for select trim(I.RDB$INDEX_NAME) from RDB$INDICES I where I.RDB$RELATION_NAME in (%1)"
               " and coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 and not exists(select 1 from RDB$RELATION_CONSTRAINTS C"
               " where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) into :n do"
               " execute statement 'alter index ' || n || ' %2'; end")
        .arg(kTabele, stan);
}

QString Wyzwalacze(const char* stan) {
    QString s = "execute block as begin";
    for (const char* w : kLiczniki) s += QString(" execute statement 'alter trigger %1 %2';").arg(w, stan);
    for (const char* w : kOkresy) s += QString(" execute statement 'alter trigger %1 %2';").arg(w, stan);
    return s + " end";
}

void Generuj(const QString& sciezka) {
    Generator g(sciezka);
    // Dates: 830 days from 2003-01-01 (to 2005-04-10) as the small hotel has them.
    g.krok("indexes and kept counts off", Indeksy("inactive"));
    g.krok("", Wyzwalacze("inactive"));
    g.krok("30 countries, 3,000 rooms, settings",
           "execute block as declare i int = 1; begin"
           " while (i <= 30) do begin update or insert into L_KRAJE (ID_KR, NAZWA_KR) values (100 + :i, 'Kraj ' || :i)"
           "  matching (ID_KR); i = i + 1; end"
           " i = 0; while (i < 3000) do begin insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, NR_TEL, CENA_B_1)"
           "  values (101 + :i, '1', 2, 101 + :i, 150); i = i + 1; end"
           " update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00';"
           " update SYSTEM_2 set SN_C = 20, OB_C = 30, KO_C = 25;"
           " end");
    g.partiami("10,000 companies", kFirmy, kFirmy,
               "while (i <= B) do begin insert into L_FIRMY (ID_FI, NAZWA_FI_1, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI,"
               " NIP_FI) values (:i, 'Firma ' || lpad(mod(:i * 37, 10000), 5, '0'), '00-950', 'Warszawa', 'Długa', :i,"
               " '123-456-78-90'); i = i + 1; end");
    // Names in an order unrelated to the keys; a city for two in three, a street and a phone for
    // one in ten (the search texts, and so their three-letter pieces, as short as a front desk
    // leaves them); a third from home, the others from 30 countries; one in ten working for a
    // company, one in ten a regular.
    g.partiami("1,000,000 guests", kGoscie, 100000,
               "while (i <= B) do begin insert into L_GOSCIE (ID_GO, NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO,"
               " TEL_GO, UWAGI, NR_TK, ID_FI, ID_KR) values (:i, 'Gość ' || lpad(mod(cast(:i as bigint) * 7919,"
               " 1000000), 7, '0'), '00-' || lpad(mod(:i, 1000), 3, '0'), iif(mod(:i, 3) = 0, null, 'Miasto ' ||"
               " mod(:i * 31, 997)), iif(mod(:i, 10) = 1, 'Długa', null), mod(:i, 200), iif(mod(:i, 10) = 1, '+48 ' ||"
               " (600000000 + :i), null), iif(mod(:i, 10) = 0, 'Stały gość', ''), 1, iif(mod(:i, 10) = 3, 1 + mod(:i,"
               " 10000), 0), iif(mod(:i, 3) = 0, 1, 101 + mod(:i, 30)));"
               " i = i + 1; end");
    // A room each, half confirmed, a tenth archived, 1-6 nights.
    g.partiami("100,000 reservations", kRezerwacje, 50000,
               "while (i <= B) do begin d = dateadd(mod(:i * 7919, 830) day to date '2003-01-01');"
               " insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, DATA_REZ, POTWIERDZ, ARCH, ID_GO, ROK, NR_REZ,"
               " CALY_NR_REZ, KOD_UZYT, LISTA_POK, ZAL, PRZEWID, UWAGI) values (:i, cast(:d as varchar(10)),"
               " cast(dateadd(1 + mod(:i, 6) day to :d) as varchar(10)), cast(dateadd(-30 day to :d) as varchar(10)),"
               " iif(mod(:i, 2) = 0, 'Tak', 'Nie'), iif(mod(:i, 10) = 0, 'T', 'N'), 1 + mod(:i * 13, 1000000),"
               " extract(year from :d), :i, :i || '/' || extract(year from :d), 'ADM', 101 + mod(:i * 31, 3000),"
               " mod(:i, 5) * 100, 300 + mod(:i, 700), 'Rezerwacja ' || :i);"
               " insert into L_POKREZ (ID_REZ, NR_POK) values (:i, 101 + mod(:i * 31, 3000));"
               " i = i + 1; end");
    // Two beds each (filled below), a third archived, 1-5 nights.
    g.partiami("100,000 stays", kPobyty, 50000,
               "while (i <= B) do begin d = dateadd(mod(cast(:i as bigint) * 104729, 830) day to date '2003-01-01');"
               " insert into L_POBYT (ID_PB, DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ARCH, ROZLICZ, ID_GO, ROK, NR_PB,"
               " CALY_NR_PB, KOD_UZYT, LISTA_POK, ILOSC, UWAGI) values (:i, cast(:d as varchar(10)), '14:00',"
               " cast(dateadd(1 + mod(:i, 5) day to :d) as varchar(10)), '10:00', iif(mod(:i, 3) = 0, 'T', 'N'),"
               " iif(mod(:i, 3) = 0, 'T', 'N'), 1 + mod(:i * 17, 1000000), extract(year from :d), :i,"
               " :i || '/' || extract(year from :d), 'ADM', 101 + mod(:i * 17, 3000), 2, 'Pobyt ' || :i);"
               " i = i + 1; end");
    // One bed in seven empty.
    g.partiami("200,000 beds", kPobyty, 50000,
               "while (i <= B) do begin k = 1; while (k <= 2) do begin"
               " insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ, ID_GO) values (2 * :i + :k - 2, :i,"
               " 101 + mod(:i * 17, 3000), :k, iif(mod(2 * :i + :k, 7) = 0, 0, 1 + mod((2 * :i + :k) * 13, 1000000)));"
               " k = k + 1; end i = i + 1; end");
    g.partiami("1,980 closures", 1980, 1980,
               "while (i <= B) do begin d = dateadd(mod(:i * 13, 830) day to date '2003-01-01');"
               " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (101 + mod(:i * 37, 3000),"
               " cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 7) day to :d) as varchar(10))); i = i + 1; end"
               " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2004-12-24', '2004-12-27');"
               " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2005-02-01', '2005-02-03');");
    g.partiami("300,000 bar charges", 300000, 100000,
               "while (i <= B) do begin insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B)"
               " values (dateadd(mod(:i * 7, 830) day to date '2003-01-01'), '18:00', 101 + mod(:i * 11, 3000),"
               " substring('ABC' from 1 + mod(:i, 3) for 1), 10, 12.30); i = i + 1; end");
    g.partiami("100,000 calls", 100000, 100000,
               "while (i <= B) do begin insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT)"
               " values (dateadd(mod(:i * 7, 830) day to date '2003-01-01'), '19:00', 101 + mod(:i * 23, 3000), 3.50);"
               " i = i + 1; end");
    // Keys from 100,001, clear of the template's own articles.
    g.partiami("50,000 articles", kTowary, kTowary,
               "while (i <= B) do begin insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N,"
               " CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, STAN_TW) values (100000 + :i, 'T',"
               " 'K' || lpad(:i, 6, '0'), 'Towar ' || lpad(mod(:i * 7919, 50000), 5, '0'), 'szt.',"
               " 1 + mod(:i, 97) / 10.0, 1.23, 2 + mod(:i, 97) / 10.0, 2.46, 'A', 23, 20); i = i + 1; end");
    // Per ten documents: two receipts, each followed by the invoice made from it, a correction
    // and five invoices of their own; two lines each; a 23% VAT row each, every third an 8% row too.
    g.partiami("1,000,000 documents, lines, VAT rows", kDokumenty, 100000,
               "while (i <= B) do begin k = :i - 1; d = dateadd(:k * 830 / 1000000 day to date '2003-01-01');"
               " t = decode(mod(:k, 10), 0, 'PA', 5, 'PA', 9, 'KFS', 'FS');"
               " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, ID_KOR, DATA_WST,"
               " GODZ_WST, DATA_SPR, WART_NU, WART_VU, WART_BU, NR_FO, KOD_UZYT, UWAGI) values (:i, :t,"
               " extract(year from :d), extract(month from :d), :i, :i || '/' || extract(year from :d),"
               " iif(:t = 'PA', 0, 1 + mod(:k, 10000)), iif(mod(:k, 5) = 1, :i - 1, 0), :d, '12:00', :d,"
               " 100 + mod(:k, 50), 23 + mod(:k, 7), 123 + mod(:k, 50) + mod(:k, 7), 1 + mod(:k, 4), 'ADM',"
               " 'Dokument ' || :i);"
               " insert into L_POZDOK (ID_POZDOK, ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P,"
               " WART_NU, WART_BU, WART_VU) values (2 * :i - 1, :i, 1, 100001 + mod(:i * 7, 50000), 1,"
               " 50 + mod(:k, 25), 'A', 61.50 + mod(:k, 25), 23, 50 + mod(:k, 25), 61.50 + mod(:k, 25), 11.50);"
               " insert into L_POZDOK (ID_POZDOK, ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P,"
               " WART_NU, WART_BU, WART_VU) values (2 * :i, :i, 2, 100001 + mod(:i * 11, 50000), 1,"
               " 50 + mod(:k, 25), 'A', 61.50 + mod(:k, 25), 23, 50 + mod(:k, 25), 61.50 + mod(:k, 25), 11.50);"
               " insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V) values (:i, 'A', 23,"
               " 100 + mod(:k, 50), 123 + mod(:k, 50), 23);"
               " if (mod(:k, 3) = 0) then insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V)"
               " values (:i, 'B', 8, 10, 10.80, 0.80);"
               " i = i + 1; end");
    // Kinds in turn over the same days; a receipt pays its document; one in ten a company's; a
    // title for one in ten.
    g.partiami("1,000,000 cash rows", kKasa, 100000,
               "while (i <= B) do begin d = dateadd((:i - 1) * 830 / 1000000 day to date '2003-01-01');"
               " t = decode(mod(:i, 4), 0, 'KP', 1, 'KW', 2, 'BP', 'BW');"
               " insert into L_KASA (ID_KASA, ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI,"
               " ID_GO, WART, KOD_UZYT, TYTUL) values (:i, extract(year from :d), extract(month from :d),"
               " iif(:t = 'KP', :i, 0), :t, :d, '12:00', :i, :i || '/' || extract(year from :d),"
               " iif(mod(:i, 10) = 3, 1 + mod(:i, 10000), 0), iif(mod(:i, 10) = 3, 0, 1 + mod(:i * 13, 1000000)),"
               " mod(cast(:i as bigint) * 7919, 9999999) / 100.00 + 0.01, 'ADM', iif(mod(:i, 10) = 5, 'Zapłata', ''));"
               " i = i + 1; end");
    g.krok("indexes built", Indeksy("active"));
    g.krok("kept counts",
           "execute block as begin"
           " delete from L_GOSCIE_ILE;"
           " insert into L_GOSCIE_ILE (CZ_LIST, ILE) select CZ_LIST, count(*) from L_GOSCIE group by CZ_LIST;"
           " delete from LISTY_ILE;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_REZERWA', ARCH, count(*) from L_REZERWA group by ARCH;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_POBYT', ARCH, count(*) from L_POBYT group by ARCH;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_TOWARY', TYP_TW, count(*) from L_TOWARY"
           "  group by TYP_TW;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_FIRMY', ARCH, count(*) from L_FIRMY group by ARCH;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'BAR', 'N', count(*) from BAR where ID_BAR <> 0;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'TELE', 'N', count(*) from TELE where ID_TELE <> 0;"
           " insert into LISTY_ILE (TABELA, ARCH, ILE) select 'INWENT', 'N', count(*) from INWENT where ID_INW <> 0;"
           " delete from L_KASA_ILE;"
           " insert into L_KASA_ILE (TYP_DK, ROK, ILE) select TYP_DK, ROK, count(*) from L_KASA group by TYP_DK, ROK;"
           " delete from L_DOKUMENTY_ILE;"
           " insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) select TYP_DOK, ROK, count(*) from L_DOKUMENTY"
           "  group by TYP_DOK, ROK;"
           " delete from OKRESY_POKOI;"
           " insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)"
           "  select X.RODZAJ, X.ID, X.NR_POK, X.DATA_ROZ, X.DATA_ZAK, KLASA_OKRESU(X.DATA_ROZ, X.DATA_ZAK), X.POTW"
           "  from (select distinct 'R' as RODZAJ, R.ID_REZ as ID, K.NR_POK, R.DATA_ROZ, R.DATA_ZAK,"
           "   iif(R.POTWIERDZ = 'Tak', 1, 0) as POTW from L_REZERWA R join L_POKREZ K on K.ID_REZ = R.ID_REZ"
           "   where R.ARCH = 'N'"
           "   union all select distinct 'P', T.ID_PB, O.NR_POK, T.DATA_ROZ, T.DATA_ZAK, 1"
           "   from L_POBYT T join L_OBSADA O on O.ID_PB = T.ID_PB where O.POZ = 1"
           "   union all select 'B', ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK, 1 from L_BEZCZYN) X"
           "  order by X.DATA_ROZ;"
           " end");
    g.krok("", Wyzwalacze("active"));
    // The stay to bill: four rooms, 60 nights, 150 bar charges and 150 calls of its own beside the
    // history's, 20 lines of its own and its board.
    g.krok(
        "the stay to bill",
        QString("execute block as declare i int; declare p int; declare z int; begin"
                " insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, ROZL_OSNOC, GR_CEN, ILOSC, ARCH, ROZLICZ, NR_PB,"
                "  ROK, CALY_NR_PB) values (%1, '2004-01-01', '2004-03-01', 'N', 1, 8, 'N', 'N', %1, 2004,"
                "  '%1/2004');"
                " p = 101; while (p <= 104) do begin z = 1; while (z <= 2) do begin"
                "  insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (%2 + 2 * (:p - 101) + :z,"
                "   %1, :p, :z, 0, 2);"
                "  z = z + 1; end p = p + 1; end"
                " i = 0; while (i < 150) do begin"
                "  insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values (dateadd(mod(:i,"
                "   60) day to date '2004-01-01'), '18:00', 101 + mod(:i, 4), substring('ABC' from 1 + mod(:i, 3)"
                "   for 1), 10, 12.30);"
                "  insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values (dateadd(mod(:i, 60) day to"
                "   date '2004-01-01'), '19:00', 101 + mod(:i, 4), 3.50);"
                "  i = i + 1; end"
                " i = 1; while (i <= 20) do begin"
                "  insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, KOD_VAT, VAT_P, WART_BU)"
                "   select %1, :i, ID_TW, 1, 12.30, KOD_VAT, VAT_P, 12.30 from L_TOWARY where KOD_TW = 'USLUGI';"
                "  i = i + 1; end"
                " i = 0; while (i < 60) do begin"
                "  insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, MENU_2, MENU_3, PL_1, PL_2, PL_3) values (%1,"
                "   'P', dateadd(:i day to date '2004-01-01'), 8, 8, 8, 1, 1, 1); i = i + 1; end"
                " end")
            .arg(kPobyt_rachunku)
            .arg(2 * kPobyty));
    // The keys given above, and the bill's stay's, taken by the generators.
    g.krok("generators",
           "execute block as begin"
           " execute statement 'set generator GEN_ID_GO to ' || (select max(ID_GO) from L_GOSCIE);"
           " execute statement 'set generator GEN_ID_FI to ' || (select max(ID_FI) from L_FIRMY);"
           " execute statement 'set generator GEN_ID_REZ to ' || (select max(ID_REZ) from L_REZERWA);"
           " execute statement 'set generator GEN_ID_PB to ' || (select max(ID_PB) from L_POBYT);"
           " execute statement 'set generator GEN_ID_OB to ' || (select max(ID_OB) from L_OBSADA);"
           " execute statement 'set generator GEN_ID_TW to ' || (select max(ID_TW) from L_TOWARY);"
           " execute statement 'set generator GEN_ID_DOK to ' || (select max(ID_DOK) from L_DOKUMENTY);"
           " execute statement 'set generator GEN_ID_POZDOK to ' || (select max(ID_POZDOK) from L_POZDOK);"
           " execute statement 'set generator GEN_ID_KASA to ' || (select max(ID_KASA) from L_KASA);"
           " end");
    // The stocktaking list of every article, each counted: one in two short by 1.5, the other over by 2.
    {
        QElapsedTimer t;
        t.start();
        g.transakcja().ensureStarted();
        Stanowisko st{g.polaczenie(), g.transakcja(), "ADM", "BENCH", "N"};
        Tworz_liste_inwentaryzacji(st);
        Wykonaj(st,
                "update INWENT set STAN_MAG = STAN_TW + iif(mod(ID_TW, 2) = 0, -1.5, 2),"
                " ROZNICA = iif(mod(ID_TW, 2) = 0, -1.5, 2) where ID_INW <> 0");
        g.transakcja().commit();
        std::fprintf(stderr, "  %-44s %8.1f s\n", "the stocktaking list", double(t.elapsed()) / 1000);
    }
    // Index statistics for the new rows, as a restored database has them.
    g.krok("index statistics",
           "execute block as declare n varchar(63); begin"
           " for select rdb$index_name from rdb$indices where coalesce(rdb$system_flag, 0) = 0 into :n do"
           "  execute statement 'set statistics index ' || trim(n); end");
}

// gfix on the file (no attachment open): the load runs with a large page cache and without
// synchronous writes; the finished file gets the engine's defaults back, as any database has them.
// Through the benchmarks' server (przez_serwer) when the file may be open there.
void Gfix(const QString& sciezka, const QStringList& argumenty, bool przez_serwer = false) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (przez_serwer) {
        const QString plik = Przez_serwer_plik(sciezka);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("ISC_USER", testdb::server().user);
        e.insert("ISC_PASSWORD", testdb::server().password);
        p.setProcessEnvironment(e);
        p.start("gfix", argumenty + QStringList{plik});
    } else {
        p.start("gfix", argumenty + QStringList{"-user", "SYSDBA", sciezka});
    }
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        qFatal("gfix %s: %s", qPrintable(argumenty.join(' ')), p.readAll().constData());
}

// The frozen file given back as it was frozen: its delta dropped, its backup state cleared.
void Odmroz_plik(const QString& plik) {
    QFile::remove(plik + ".delta");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("nbackup", {"-F", plik});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) qFatal("nbackup -F: %s", p.readAll().constData());
}

// A rolled-back unit of work too large to undo (the stocktaking benchmark's) is marked dead: its
// rows' old versions stay behind and the oldest interesting transaction stops at it. Once the
// transactions after it pass the sweep interval, the engine sweeps the whole file in the
// background of whatever is being measured, is stopped when the program ends, and starts again
// with the next program; a frozen run's sweep is thrown away with the delta. The file is swept
// here instead, before anything is timed: the first time writes every page (without synchronous
// writes, as the file was made), later only the pages changed since.
void Zamiec(const QString& plik) {
    qint64 oit = 0, oat = 0;
    {
        db::Connection c;
        // Through the benchmarks' server when they use one, as in Aktualizuj.
        c.attach(Przez_serwer() ? testdb::serverParams(Przez_serwer_plik(plik)) : testdb::localParams(plik));
        db::Transaction t(c);
        t.start();
        db::Query q(c, t);
        q.setSql("select MON$OLDEST_TRANSACTION, MON$OLDEST_ACTIVE from MON$DATABASE");
        q.open();
        oit = q.value(0).toLongLong();
        oat = q.value(1).toLongLong();
        q.close();
        t.commit();
        c.detach();
    }
    if (oat - oit <= 1) return;
    QElapsedTimer t;
    t.start();
    Gfix(plik, {"-write", "async"}, Przez_serwer());
    Gfix(plik, {"-sweep"}, Przez_serwer());
    Gfix(plik, {"-write", "sync"}, Przez_serwer());
    // Written through before the first measurement, not during it.
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0) qFatal("cannot write %s through", qPrintable(plik));
    std::fprintf(stderr, "The large hotel swept (oldest interesting transaction %lld, oldest active %lld) in %.1f s\n",
                 oit, oat, double(t.elapsed()) / 1000);
}

}  // namespace

QString Baza() {
    static const QString sciezka = [] {
        db::useSuiteConfig();
        const QString folder = Folder(), nazwa = Nazwa(), plik = folder + "/" + nazwa;
        if (QFileInfo::exists(plik)) {
            if (QFileInfo::exists(plik + ".delta")) Odmroz_plik(plik);
            Zamiec(plik);
            return plik;
        }
        // Other versions are of no more use: the cache keeps one.
        for (const QString& stary : QDir(folder).entryList({"wielki-hotel-*"}, QDir::Files))
            QFile::remove(folder + "/" + stary);
        std::fprintf(stderr, "Making the large hotel %s\n", qPrintable(plik));
        QElapsedTimer t;
        t.start();
        // Made under another name and renamed once whole, so a run stopped midway leaves no cache.
        const QString robocza = plik + ".tmp";
        QFile::remove(robocza);
        if (!QFile::copy(testdb::freshCopy(), robocza)) qFatal("cannot copy the template to %s", qPrintable(robocza));
        try {
            Gfix(robocza, {"-buffers", "50000"});
            Gfix(robocza, {"-write", "async"});
            Generuj(robocza);
            Gfix(robocza, {"-buffers", "0"});
            Gfix(robocza, {"-write", "sync"});
        } catch (const db::Error& e) {
            QFile::remove(robocza);
            qFatal("%s", qPrintable(e.message()));
        }
        if (!QFile::rename(robocza, plik)) qFatal("cannot rename %s", qPrintable(robocza));
        std::fprintf(stderr, "The large hotel made in %.1f s, %.0f MB\n", double(t.elapsed()) / 1000,
                     double(QFileInfo(plik).size()) / 1048576);
        return plik;
    }();
    return sciezka;
}

bool Przez_serwer() { return !qEnvironmentVariableIsEmpty("WIRU_BENCH_SERVER"); }

QString Polaczenie() {
    const QString baza = Baza();
    return Przez_serwer() ? Przez_serwer_plik(baza) : baza;
}

db::ConnectParams Parametry() {
    return Przez_serwer() ? testdb::serverParams(Polaczenie()) : testdb::localParams(Baza());
}

QString Polaczenie(const QString& plik) { return Przez_serwer() ? Przez_serwer_plik(plik) : plik; }

db::ConnectParams Parametry(const QString& plik) {
    return Przez_serwer() ? testdb::serverParams(Polaczenie(plik)) : testdb::localParams(plik);
}

void Zamroz(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    t.start();
    db::Query q(c, t);
    q.setSql("alter database begin backup");
    q.execute();
    t.commit();
    c.detach();
}

void Odmroz() {
    // A server lets the file go only when it stops.
    if (Przez_serwer())
        QProcess::execute(Zrodla() + "/scripts/fb-server", {"restart", qEnvironmentVariable("WIRU_BENCH_SERVER")});
    Odmroz_plik(Baza());
}

bool Wlaczony() { return qEnvironmentVariable("WIRU_BENCH_WIELKI") == QLatin1String("1"); }

void Podlacz_proc() {
    Zamroz(Parametry());
    Aktualizuj(Baza());
    Proc = new TProc;
    Proc->Polacz(Parametry());
}

void Odlacz_proc() {
    delete Proc;
    Proc = nullptr;
    Odmroz();
}

}  // namespace wielki_hotel

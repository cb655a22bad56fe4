// A document's payments against the payments booked on it later: every document kind, every kind
// of later payment and every edit, the registers and open items checked as a bookkeeper would.
#include "KasaFixture.h"

#include "cash/Nalez_kart.h"
#include "cash/Naleznosci.h"
#include "core/Dokumenty.h"
#include "core/Platnosci_dokumentu.h"

#include <atomic>
#include <thread>

namespace {

Kwota K(const QString& t) { return Kwota::z_tekstu(t); }

class Platnosci : public KasaTest {
protected:
    // A document row of the kind, without payments yet.
    int document(const QString& typ, int nr) {
        return insert(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, NR_ORYGIN, ID_FI, NR_FO, DATA_SPR, DATA_WST, ZAP)"
            " values (:T, 2024, :N, :C, 'DOST/1', :F, 2, '2024-03-01', '2024-03-01', 0)",
            "ID_DOK", {{"T", typ}, {"N", nr}, {"C", QString("%1/2024").arg(nr)}, {"F", firma}});
    }
    // The save of the document's form: the amount, what the form says is paid in all and its form.
    void save(int id_dok, const QString& typ_nz, const QString& kwota, const QString& zaplacono, const QString& forma) {
        Platnosc_dokumentu p;
        p.id_dok = id_dok;
        p.rodzaj = value("select TYP_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", id_dok}}).trimmed();
        p.pelny_nr = value("select CALY_NR from L_DOKUMENTY where ID_DOK = :D", {{"D", id_dok}}).trimmed();
        p.data = "2024-03-01";
        p.typ_nz = typ_nz;
        p.do_zaplaty = K(kwota);
        p.zaplacono = K(zaplacono);
        p.forma = forma;
        p.termin = "2024-03-15";
        p.id_fi = firma;
        p.nr_karty = "4111";
        p.odb_karty = "Jan Nowak";
        Stanowisko s = st();
        Zaplata_dokumentu(s, p);
        Proc->IBTransaction1.commit();
    }
    Wynik_rozliczenia settle(int id_dok, const QString& kwota, const QString& forma) {
        const int id_nz = int(value("select ID_NZ from L_ZALEG where ID_DOK = :D", {{"D", id_dok}}).toInt());
        Stanowisko s = st();
        const Wynik_rozliczenia w =
            Rozlicz_zaleglosc(s, {id_nz, K(kwota), "2024-03-20", forma, "4111", "Jan Nowak"}, "09:30");
        Proc->IBTransaction1.commit();
        return w;
    }
    void settle_card(int id_pl, const QString& prowizja) {
        Stanowisko s = st();
        Rozlicz_platnosc_karta(s, id_pl, {{}, K(prowizja), {}}, "2024-03-25", "11:00");
        Proc->IBTransaction1.commit();
    }
    QString open(int id_dok) { return value("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id_dok}}); }
    // The rows the document's own save wrote, then every other row of it.
    QStringList own(int id_dok) {
        return rows("select TYP_DK, WART from L_KASA where ID_DOK = :D and Z_DOK = 'T' order by ID_KASA",
                    {{"D", id_dok}}) +
               rows("select 'karta', WART, ARCH from L_KART where ID_DOK = :D and Z_DOK = 'T' order by ID_PL",
                    {{"D", id_dok}});
    }
    QStringList others(int id_dok) {
        return rows(
                   "select ID_KASA, TYP_DK, NR_DK, CALY_NR_DK, DATA, WART, P, ID_PB from L_KASA where ID_DOK = :D"
                   " and coalesce(Z_DOK, 'N') <> 'T' order by ID_KASA",
                   {{"D", id_dok}}) +
               rows(
                   "select ID_PL, WART, ARCH from L_KART where ID_DOK = :D and coalesce(Z_DOK, 'N') <> 'T'"
                   " order by ID_PL",
                   {{"D", id_dok}});
    }
};

// Kinds × later payments × edits. Each document asks 123,00 by transfer; 50,00 of it is paid after
// the save (or was a stay's advance). The form opened for edit shows as paid the amount less the
// open item, as the editors do.
TEST_F(Platnosci, EditsRewriteOnlyTheDocumentsOwnRows) {
    struct Rodzaj {
        const char* typ;
        const char* typ_nz;
    };
    const Rodzaj rodzaje[] = {{"FS", "N"}, {"PA", "N"}, {"FZ", "Z"}, {"KFS", "N"}, {"KFZ", "Z"}, {"KFS", "Z"}};
    const char* pozniej[] = {"gotówka", "przelew", "karta", "zaliczka"};
    struct Edycja {
        const char* opis;
        const char* kwota;   // the amount after the edit
        const char* forma;   // the form after the edit
        bool cala;           // the form's change proposes all of it as paid
        const char* wlasne;  // the own row after the edit, money in the document's direction
        const char* otwarte;
    };
    const Edycja edycje[] = {
        {"unchanged", "123", "przelew", false, "", "73.00"},
        {"amount up", "150", "przelew", false, "", "100.00"},
        {"amount down below what is paid", "40", "przelew", false, "", "-10.00"},
        {"form changed to cash", "123", "gotówka", true, "73.00", "0.00"},
        {"form changed to card", "123", "karta", true, "karta|73.00|N", "0.00"},
        {"delete", "", "", false, "", "73.00"},
    };
    int nr = 0;
    for (const Rodzaj& r : rodzaje)
        for (const char* p : pozniej)
            for (const Edycja& e : edycje) {
                const bool wplata = QString(r.typ_nz) == "N";
                const bool sprzedaz = QString(r.typ) == "FS" || QString(r.typ) == "PA";
                if ((QString(p) == "karta" && !wplata) || (QString(p) == "zaliczka" && !sprzedaz)) continue;
                if (QString(e.forma) == "karta" && !wplata) continue;
                SCOPED_TRACE(QString("%1 %2, later %3, %4").arg(r.typ, r.typ_nz, p, e.opis).toStdString());
                const int d = document(r.typ, ++nr);
                const QString in = wplata ? "KP" : "KW";
                int zaliczka = 0;
                if (QString(p) == "zaliczka") {
                    zaliczka = cash("BP", "50", "2024-02-20", 900 + nr, {{"ID_PB", 7}, {"ID_DOK", d}});
                    save(d, r.typ_nz, "123", "50", "przelew");
                } else {
                    save(d, r.typ_nz, "123", "0", "przelew");
                    const Wynik_rozliczenia w = settle(d, "50", p);
                    if (QString(p) == "karta") settle_card(w.id, "1");
                }
                ASSERT_EQ(open(d), "73.00");
                ASSERT_TRUE(own(d).isEmpty());
                const QStringList przed = others(d);
                const QString kasa_przed = value("select sum(WART) from L_KASA");

                if (QString(e.opis) == "delete") {
                    Stanowisko s = st();
                    const QString odmowa = refusal([&] { Usun_platnosci_dokumentu(s, d); });
                    if (QString(p) == "zaliczka") {
                        // No later payment: the payments go, the advance stays the stay's.
                        EXPECT_EQ(odmowa, "");
                        Proc->IBTransaction1.commit();
                        EXPECT_EQ(value("select ID_DOK from L_KASA where ID_KASA = :K", {{"K", zaliczka}}), "0");
                        EXPECT_EQ(open(d), "<none>");
                        continue;
                    }
                    EXPECT_NE(odmowa, "");
                    Proc->IBTransaction1.rollback();
                } else {
                    const Kwota kwota = K(e.kwota);
                    Kwota zaplacono = K("123") - K(open(d));
                    if (e.cala) zaplacono = kwota;
                    if (zaplacono > kwota) zaplacono = kwota;
                    save(d, r.typ_nz, e.kwota, zaplacono.tekst(), e.forma);
                }
                EXPECT_EQ(others(d), przed) << "a later payment changed";
                QString wlasne = e.wlasne, otwarte = e.otwarte;
                if (!wlasne.isEmpty() && !wlasne.startsWith("karta")) wlasne = in + "|" + wlasne;
                // An advance above the lowered amount is returned at once, as on a new document (by
                // bank, as the form is a transfer).
                if (QString(p) == "zaliczka" && QString(e.kwota) == "40") wlasne = "BW|10.00", otwarte = "0.00";
                EXPECT_EQ(own(d).join(" "), wlasne);
                EXPECT_EQ(open(d), otwarte);
                if (wlasne.isEmpty()) EXPECT_EQ(value("select sum(WART) from L_KASA"), kasa_przed);
            }
}

// Kinds × what another workstation does between the edit form's opening and its save × the edit.
// Each document asks 123,00, 100,00 of it paid at its save (by a stay's advance of 50,00 and its own
// cash row, for the kinds that take advances), then 10,00 paid later by transfer: 13,00 open. The
// form reads the payments; a save after another workstation changed them is refused and writes
// nothing, otherwise the books hold the hand-computed own row and open item.
TEST_F(Platnosci, AnEditBooksAgainstThePaymentsItsFormRead) {
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    struct Rodzaj {
        const char* typ;
        const char* typ_nz;
        bool zaliczka;
    };
    const Rodzaj rodzaje[] = {{"FS", "N", true},   {"PA", "N", true},   {"FZ", "Z", false},
                              {"KFS", "N", false}, {"KFZ", "Z", false}, {"KFS", "Z", false}};
    enum Co { Nic, Zaplata, Usunieta, Zaliczka, Dokument };
    const std::pair<Co, const char*> inne[] = {{Nic, "nothing"},
                                               {Zaplata, "a later payment booked"},
                                               {Usunieta, "the later payment deleted"},
                                               {Zaliczka, "an advance bound"},
                                               {Dokument, "the document deleted"}};
    struct Edycja {
        const char* opis;
        const char* kwota;
        const char* zaplacono;  // what the form proposes
        const char* forma;
        // own row and open item by hand: with the advance of 50,00, without one
        const char* wlasne_z;
        const char* otwarte_z;
        const char* wlasne;
        const char* otwarte;
    };
    const Edycja edycje[] = {
        {"unchanged", "123", "110", "gotówka", "50.00", "13.00", "100.00", "13.00"},
        // The transfer proposes nothing paid: the advance and the later payment stay paid.
        {"form changed to transfer", "123", "0", "przelew", "", "63.00", "", "113.00"},
        {"amount up", "150", "110", "gotówka", "50.00", "40.00", "100.00", "40.00"},
        {"amount down", "100", "100", "gotówka", "40.00", "0.00", "90.00", "0.00"},
        {"paid typed below the advance", "123", "20", "gotówka", "", "63.00", "10.00", "103.00"},
        // Only an amount below the advance gives part of it back.
        // The later 10,00 is left as an overpayment, never refunded by the edit.
        {"amount below the advance", "40", "40", "gotówka", "-10.00", "-10.00", "30.00", "0.00"},
    };
    int nr = 0;
    for (const Rodzaj& r : rodzaje)
        for (const auto& [co, co_opis] : inne)
            for (const Edycja& e : edycje) {
                if (co == Zaliczka && !r.zaliczka) continue;
                SCOPED_TRACE(QString("%1 %2, %3, %4").arg(r.typ, r.typ_nz, co_opis, e.opis).toStdString());
                const bool wplata = QString(r.typ_nz) == "N";
                const int d = document(r.typ, ++nr);
                if (r.zaliczka) cash("KP", "50", "2024-02-20", 900 + nr, {{"ID_PB", 7}, {"ID_DOK", d}});
                save(d, r.typ_nz, "123", "100", "gotówka");
                const int pozniej = settle(d, "10", "przelew").id;
                ASSERT_EQ(open(d), "13.00");

                // The edit form opens.
                Odczyt_formularza odczyt;
                {
                    Stanowisko s = st();
                    Proc->IBTransaction1.ensureStarted();
                    Czytaj_platnosci_dokumentu(s, odczyt, d);
                    Proc->IBTransaction1.commit();
                }
                // Another workstation.
                {
                    db::Transaction t(inny);
                    t.start();
                    Stanowisko s{inny, t, "XYZ", "INNYKOMP", "N"};
                    const int id_nz = int(Liczba(s, "select ID_NZ from L_ZALEG where ID_DOK = :D", {{"D", d}}));
                    switch (co) {
                    case Nic: break;
                    case Zaplata:
                        Rozlicz_zaleglosc(s, {id_nz, K("5"), "2024-03-21", "gotówka", {}, {}}, "12:00");
                        break;
                    case Usunieta: Usun_dokument_kasowy(s, pozniej); break;
                    case Zaliczka:
                        Wykonaj(
                            s,
                            "insert into L_KASA (TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART, ID_PB, ID_DOK)"
                            " values ('KP', 2024, 3, '2024-03-21', 77, '77/2024', 7, 8, :D)",
                            {{"D", d}});
                        Przelicz_zaleglosc(s, d);
                        break;
                    case Dokument:
                        Usun_dokument_kasowy(s, pozniej);
                        Usun_platnosci_dokumentu(s, d);
                        Wykonaj(s, "delete from L_DOKUMENTY where ID_DOK = :D", {{"D", d}});
                        break;
                    }
                    t.commit();
                }
                const QStringList inne_przed = others(d);
                const QStringList przed = inne_przed + own(d);
                const QString otwarte_przed = open(d);
                const QString kasa_przed = value("select count(*) || ' ' || sum(WART) from L_KASA");
                Proc->IBTransaction1.commit();

                // The save.
                Platnosc_dokumentu p;
                p.id_dok = d;
                p.rodzaj = r.typ;
                p.pelny_nr = QString("%1/2024").arg(nr);
                p.data = "2024-03-01";
                p.typ_nz = r.typ_nz;
                p.do_zaplaty = K(e.kwota);
                p.zaplacono = K(e.zaplacono);
                p.forma = e.forma;
                p.termin = "2024-03-15";
                p.id_fi = firma;
                Stanowisko s = st();
                const QString odmowa = refusal([&] {
                    Sprawdz_zmiane_dokumentu(s, d);
                    Sprawdz_platnosci_dokumentu(s, odczyt);
                    Zaplata_dokumentu(s, p);
                });
                if (co != Nic) {
                    EXPECT_NE(odmowa, "");
                    if (co == Dokument)
                        EXPECT_TRUE(odmowa.startsWith("Dokument nie istnieje")) << odmowa.toStdString();
                    else if (co == Usunieta)
                        EXPECT_TRUE(odmowa.startsWith("Z dokumentu usunięto w międzyczasie zapłatę "))
                            << odmowa.toStdString();
                    else
                        EXPECT_TRUE(odmowa.startsWith("Do dokumentu zaksięgowano w międzyczasie zapłatę ") &&
                                    odmowa.endsWith(": otwórz go ponownie."))
                            << odmowa.toStdString();
                    Proc->IBTransaction1.rollback();
                    EXPECT_EQ(others(d) + own(d), przed);
                    EXPECT_EQ(open(d), otwarte_przed);
                    EXPECT_EQ(value("select count(*) || ' ' || sum(WART) from L_KASA"), kasa_przed);
                    Proc->IBTransaction1.commit();
                    continue;
                }
                ASSERT_EQ(odmowa, "");
                Proc->IBTransaction1.commit();
                EXPECT_EQ(others(d), inne_przed) << "a later payment or advance changed";
                // The own row in the document's direction: negative is a refund.
                const Kwota wlasne_wplaty =
                    Suma_kwot(s,
                              "select coalesce(sum(case when TYP_DK in ('KP', 'BP') then WART else -WART end), 0)"
                              " from L_KASA where ID_DOK = :D and Z_DOK = 'T'",
                              {{"D", d}});
                Proc->IBTransaction1.commit();
                const QString wlasne = wplata ? wlasne_wplaty.tekst() : (Kwota() - wlasne_wplaty).tekst();
                const QString oczekiwane = r.zaliczka ? e.wlasne_z : e.wlasne;
                EXPECT_EQ(wlasne, Kwota::z_tekstu(oczekiwane.isEmpty() ? "0" : oczekiwane).tekst());
                EXPECT_EQ(open(d), r.zaliczka ? e.otwarte_z : e.otwarte);
            }
    inny.detach();
}

// The own card row once settled with the bank is a later payment too: an unchanged edit neither
// opens it again nor drops its bank rows, and the item stays settled.
TEST_F(Platnosci, SettledOwnCardStaysSettled) {
    const int d = document("KFS", 1);
    save(d, "N", "20", "20", "karta");
    ASSERT_EQ(own(d), QStringList{"karta|20.00|N"});
    const int id_pl = int(value("select ID_PL from L_KART where ID_DOK = :D", {{"D", d}}).toInt());
    settle_card(id_pl, "0.40");
    const QStringList bank = others(d);
    ASSERT_EQ(bank.size(), 2);
    save(d, "N", "20", "20", "karta");
    EXPECT_EQ(own(d), QStringList{"karta|20.00|T"});
    EXPECT_EQ(others(d), bank);
    EXPECT_EQ(open(d), "0.00");
    EXPECT_EQ(value("select count(*) from L_KART where ARCH = 'N'"), "0");
    // Raised by 5,00 paid by card: the settled row stays as it is, the 5,00 is a new card row to
    // settle, and the document is paid as its form says.
    save(d, "N", "25", "25", "karta");
    EXPECT_EQ(own(d), (QStringList{"karta|20.00|T", "karta|5.00|N"}));
    EXPECT_EQ(open(d), "0.00");
    EXPECT_EQ(others(d), bank);
    // Lowered back: the new row goes, the settled one stays.
    save(d, "N", "20", "20", "karta");
    EXPECT_EQ(own(d), QStringList{"karta|20.00|T"});
    EXPECT_EQ(open(d), "0.00");
    // The settled card is money the bank paid: the document is not deleted while it is booked.
    Stanowisko s = st();
    EXPECT_EQ(refusal([&] { Usun_platnosci_dokumentu(s, d); }),
              "Do tego dokumentu zaksięgowano później zapłaty: BP 1/2024, BW 1/2024, karta 20,00. Dokumentu nie "
              "można usunąć, dopóki są z nim związane.");
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(own(d), QStringList{"karta|20.00|T"});
    EXPECT_EQ(others(d), bank);
}

// Deleting a cash document gives the open item back what it moved, in the item's direction:
// a payment is owed again, a refund of an overpayment is owed to the customer again.
TEST_F(Platnosci, DeletingACashDocumentGivesTheItemBackInItsDirection) {
    // A 100,00 invoice with a stay's advance of 150,00: the save refunds 50,00.
    const int fs = document("FS", 1);
    cash("KP", "150", "2024-02-20", 1, {{"ID_PB", 7}, {"ID_DOK", fs}});
    save(fs, "N", "100", "100", "gotówka");
    ASSERT_EQ(own(fs), QStringList{"KW|50.00"});
    ASSERT_EQ(open(fs), "0.00");
    const int kw = int(value("select ID_KASA from L_KASA where ID_DOK = :D and Z_DOK = 'T'", {{"D", fs}}).toInt());
    Stanowisko s = st();
    Usun_dokument_kasowy(s, kw);
    Proc->IBTransaction1.commit();
    EXPECT_EQ(open(fs), "-50.00");

    // A purchase invoice paid later by a KW: its deletion opens the payable again.
    const int fz = document("FZ", 2);
    save(fz, "Z", "80", "0", "przelew");
    const Wynik_rozliczenia w = settle(fz, "30", "gotówka");
    ASSERT_EQ(w.typ, "KW");
    ASSERT_EQ(open(fz), "50.00");
    Usun_dokument_kasowy(s, w.id);
    Proc->IBTransaction1.commit();
    EXPECT_EQ(open(fz), "80.00");
}

// An item written before its amount was kept learns it from what is open and paid, so the next
// payment and edit count from there.
TEST_F(Platnosci, ItemsWrittenBeforeTheUpgradeLearnTheirAmount) {
    int d = 0;
    item("FS", "1/2024", "70", "2024-03-15", "N", {}, 2, &d);
    cash("KP", "30", "2024-03-01", 1, {{"ID_DOK", d}});
    Proc->IBTransaction1.commit();
    settle(d, "20", "przelew");
    EXPECT_EQ(open(d), "50.00");
    EXPECT_EQ(value("select WART_POCZ from L_ZALEG where ID_DOK = :D", {{"D", d}}), "100.00");
    save(d, "N", "100", "50", "przelew");
    EXPECT_EQ(open(d), "50.00");
    EXPECT_EQ(rows("select TYP_DK, WART from L_KASA where ID_DOK = :D order by ID_KASA", {{"D", d}}),
              (QStringList{"KP|30.00", "BP|20.00"}));
}

// One workstation edits documents over and over while another settles their items in cash and by
// card, on the test server: nothing paid is lost or doubled, each item is its amount less its
// payments, and no document gets a row of its own it was not given.
TEST_F(Platnosci, EditsAndSettlementsOnTwoWorkstationsAtOnce) {
    if (!testdb::server().available) GTEST_SKIP() << "needs the test server";
    const QString baza = testdb::freshServerCopy();
    constexpr int kDokumenty = 4, kRundy = 120;
    std::vector<int> dokumenty;
    {
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ABC", "TESTKOMP", "N"};
        tr.start();
        Wykonaj(s, "insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ABC', 'Anna')");
        Wykonaj(s, "insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('XYZ', 'Xawery')");
        for (int i = 1; i <= kDokumenty; ++i) {
            db::Query q(c, tr);
            q.setSql(
                "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, NR_FO, DATA_WST, DATA_SPR) values"
                " ('FS', 2024, :N, :C, 2, '2024-03-01', '2024-03-01') returning ID_DOK");
            q.bind({{"N", i}, {"C", QString("%1/2024").arg(i)}});
            q.execute();
            Platnosc_dokumentu p;
            p.id_dok = int(q.asInt("ID_DOK"));
            p.rodzaj = "FS";
            p.pelny_nr = QString("%1/2024").arg(i);
            p.data = p.termin = "2024-03-01";
            p.do_zaplaty = K("100");
            p.forma = Forma_przelew;
            Zaplata_dokumentu(s, p);
            dokumenty.push_back(p.id_dok);
        }
        tr.commit();
        c.detach();
    }
    std::atomic<int> bledy{0}, gotowka{0}, karty{0}, edycje{0};
    auto redaktor = [&] {
        try {
            db::Connection c;
            c.attach(testdb::serverParams(baza));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ABC", "TESTKOMP", "N"};
            for (int i = 0; i < kRundy; ++i) {
                const int d = dokumenty[i % kDokumenty];
                try {
                    tr.ensureStarted();
                    const Kwota kwota = K(i % 2 ? "100" : "120");
                    // The form as it was read: the amount less the open item, maybe stale by now.
                    Kwota zaplacono =
                        Suma_kwot(s, "select WART_POCZ - WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", d}});
                    if (zaplacono > kwota) zaplacono = kwota;
                    Platnosc_dokumentu p;
                    p.id_dok = d;
                    p.rodzaj = "FS";
                    p.pelny_nr = "x";
                    p.data = p.termin = "2024-03-01";
                    p.do_zaplaty = kwota;
                    p.zaplacono = zaplacono;
                    p.forma = Forma_przelew;
                    Zaplata_dokumentu(s, p);
                    tr.commit();
                    ++edycje;
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
            }
            c.detach();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++bledy;
        }
    };
    auto kasjer = [&] {
        try {
            db::Connection c;
            c.attach(testdb::serverParams(baza));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "XYZ", "INNYKOMP", "N"};
            for (int i = 0; i < kRundy; ++i) {
                const int d = dokumenty[(i * 3) % kDokumenty];
                try {
                    tr.ensureStarted();
                    const int id_nz = int(Liczba(s, "select ID_NZ from L_ZALEG where ID_DOK = :D", {{"D", d}}));
                    const bool karta = i % 3 == 0;
                    const Wynik_rozliczenia w = Rozlicz_zaleglosc(
                        s, {id_nz, K("1"), "2024-03-20", karta ? Forma_karta : Forma_gotowka, "4111", "Jan"}, "10:00");
                    if (karta) Rozlicz_platnosc_karta(s, w.id, {{}, K("0.02"), {}}, "2024-03-21", "10:01");
                    tr.commit();
                    ++(karta ? karty : gotowka);
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
            }
            c.detach();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++bledy;
        }
    };
    std::thread a(redaktor), b(kasjer);
    a.join();
    b.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_GT(edycje.load(), kRundy / 2);
    EXPECT_GT(gotowka.load() + karty.load(), kRundy / 2);

    db::Connection c;
    c.attach(testdb::serverParams(baza));
    db::Transaction tr(c);
    Stanowisko s{c, tr, "ABC", "TESTKOMP", "N"};
    tr.start();
    // The registers hold exactly what the cashier booked: no own rows, nothing lost or doubled.
    EXPECT_EQ(Liczba(s, "select count(*) from L_KASA where Z_DOK = 'T'"), 0);
    EXPECT_EQ(Suma_kwot(s, "select sum(WART) from L_KASA where TYP_DK = 'KP'"), K(QString::number(gotowka.load())));
    EXPECT_EQ(Suma_kwot(s, "select sum(WART) from L_KART"), K(QString::number(karty.load())));
    EXPECT_EQ(Suma_kwot(s, "select sum(WART) from L_KASA where TYP_DK = 'BP' and P = 'K'"),
              K(QString::number(karty.load())));
    for (int d : dokumenty) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Suma_kwot(s,
                            "select Z.WART_POCZ - Z.WART_ZAL - (select coalesce(sum(WART), 0) from L_KASA K where"
                            " K.ID_DOK = Z.ID_DOK and coalesce(K.P, '') = '') - (select coalesce(sum(WART), 0) from"
                            " L_KART C where C.ID_DOK = Z.ID_DOK) from L_ZALEG Z where Z.ID_DOK = :D",
                            {{"D", d}}),
                  Kwota());
    }
    tr.commit();
    c.detach();
}

}  // namespace

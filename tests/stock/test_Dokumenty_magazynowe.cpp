// Warehouse documents: a save, an edit and a deletion each move the stock once and together with
// the document, the edit by the difference of the lines; numbers are checked again at saving; an
// issue is checked against the stock, the lines of one article added up.
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "stock/Dokumenty_magazynowe.h"
#include "tests/stock/MagazynFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST_F(Magazyn, PzEditMovesStockByTheDifferenceAndEqualsAFreshReceipt) {
    auto st = StockTest::st();
    const auto przed = stany();
    linie({{a, 3}, {b, 5}, {u, 2}});
    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, Druk_pz, dane(1), "2026-03-11", "09:15");
    auto po = stany();
    EXPECT_EQ(po["A"], "13.000");
    EXPECT_EQ(po["B"], "15.000");
    EXPECT_EQ(po["U"], przed.at("U"));  // services carry no stock

    // Quantity changed, a line removed, a line added.
    linie({{a, 2}, {c, 4}});
    Zapisz_edycje_dok_mag(st, Druk_pz, z.id_dok, dane(1));
    const auto po_edycji = stany();
    EXPECT_EQ(po_edycji.at("A"), "12.000");
    EXPECT_EQ(po_edycji.at("B"), "10.000");
    EXPECT_EQ(po_edycji.at("C"), "14.000");
    EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK where ID_DOK = :D order by NR_POZ", {{"D", z.id_dok}}),
              (QStringList{QString("%1:2.000").arg(a), QString("%1:4.000").arg(c)}));

    // Deleted: the stock is back where it began; a fresh receipt of the new lines gives the same
    // stock as the edit did.
    ASSERT_TRUE(Usun_wiersze(st, "PZ", z.id_dok));
    EXPECT_EQ(stany(), przed);
    linie({{a, 2}, {c, 4}});
    Zapisz_nowy_dok_mag(st, Druk_pz, dane(2), "2026-03-11", "09:20");
    EXPECT_EQ(stany(), po_edycji);
}

TEST_F(Magazyn, PzRowValuesOfANewReceiptAndAfterAnEdit) {
    auto st = StockTest::st();
    linie({{a, 10}});
    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, Druk_pz, dane(4, "2004-12-30"), "2005-01-02", "08:05");
    EXPECT_EQ(z.caly_nr, pole(z.id_dok, "CALY_NR"));
    const QString wiersz =
        "TYP_DOK || '|' || ROK || '|' || MIESIAC || '|' || DATA_WST || '|' || GODZ_WST || '|' || DATA_SPR || '|' ||"
        " NR_DOK || '|' || CENA_WST || '|' || WART_NU || '|' || WART_BU || '|' || WART_VU || '|' || ZAP || '|' ||"
        " NR_FO || '|' || STATUS || '|' || ODB || '|' || UWAGI || '|' || NR_ORYGIN || '|' || ID_FI";
    EXPECT_EQ(pole(z.id_dok, wiersz),
              QString("PZ|2005|1|2004-12-30|08:05|2004-12-30|4|N|100.00|123.00|23.00|123.00|1|N|"
                      "Kowalski Jan|dostawa|WZ 17/2026|%1")
                  .arg(dostawca));

    // The edit: year and month from the document's date; issue date, hour, paid and status stay.
    // The totals are those of the lines saved, not the 100,00 the dialog still shows.
    linie({{a, 20}});
    Dane_dok_mag d = dane(4, "2004-12-29");
    d.uwagi = "poprawiona";
    Zapisz_edycje_dok_mag(st, Druk_pz, z.id_dok, d);
    EXPECT_EQ(pole(z.id_dok, wiersz), QString("PZ|2004|12|2004-12-30|08:05|2004-12-29|4|N|200.00|246.00|46.00|123.00|1|"
                                              "N|Kowalski Jan|poprawiona|WZ 17/2026|%1")
                                          .arg(dostawca));
    // Nothing but the document and its lines: no VAT rows, open items or cash rows.
    EXPECT_EQ(column("select (select count(*) from L_PTU) + (select count(*) from L_ZALEG) +"
                     " (select count(*) from L_KASA) from RDB$DATABASE"),
              QStringList{"0"});
}

TEST_F(Magazyn, PzBadInputIsRefusedAndWritesNothing) {
    auto st = StockTest::st();
    const auto przed = stany();
    linie({{a, 3}});
    Dane_dok_mag bez_firmy = dane(1);
    bez_firmy.nazwa_firmy.clear();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, Druk_pz, bez_firmy, "2026-03-11", "09:15"); }),
              "Musisz wybrać firmę !");
    Dane_dok_mag zla_data = dane(1, "2026-02-30");
    EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, Druk_pz, zla_data, "2026-03-11", "09:15"); }),
              "Zła data dokumentu !");
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});
    EXPECT_EQ(stany(), przed);
}

// A failure at the last statement of an edit: the unit of work rolls back, and the stock, the row
// and the lines are as they were.
TEST_F(Magazyn, PzFailureAtTheEndOfAnEditLeavesStockAndDocumentUnchanged) {
    linie({{a, 3}, {b, 5}});
    int id = 0;
    ASSERT_TRUE(Wykonaj_akcje(
        [&](Stanowisko& st) { id = Zapisz_nowy_dok_mag(st, Druk_pz, dane(1), "2026-03-11", "09:15").id_dok; }));
    // The copy of the lines is the edit's last write: a line the database refuses fails it there.
    Proc->IBTransaction1.ensureStarted();
    sql("create exception E_TEST_POZ 'odmowa pozycji'");
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    sql("create trigger T_TEST_POZ for L_POZDOK before insert as begin"
        " if (new.ILOSC = 999) then exception E_TEST_POZ; end");
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    const auto przed = stany();
    const QStringList pozycje = column("select ID_TW || ':' || ILOSC from L_POZDOK order by NR_POZ");
    const QString wiersz = pole(id, "ROK || WART_NU || DATA_SPR || UWAGI");
    linie({{a, 2}, {c, 999}});
    Proc->IBTransaction1.commit();

    msg::MessageRecorder boxes;
    Dane_dok_mag d = dane(1, "2026-03-09");
    d.uwagi = "zmiana";
    d.netto = Kwota::z_tekstu("1,00");
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Zapisz_edycje_dok_mag(st, Druk_pz, id, d); }));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.lastText().contains("odmowa pozycji")) << boxes.lastText().toStdString();
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(stany(), przed);
    EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK order by NR_POZ"), pozycje);
    EXPECT_EQ(pole(id, "ROK || WART_NU || DATA_SPR || UWAGI"), wiersz);
}

TEST_F(Magazyn, PzReadForTheWindowsCopiesTheLinesIntoTheArea) {
    auto st = StockTest::st();
    linie({{a, 3}, {b, 5}});  // 98,40 gross
    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, Druk_pz, dane(1), "2026-03-11", "09:15");
    sql("delete from TEMP_01");
    linie({{c, 1}}, "INNE.1");  // another window's lines stay
    auto moje = StockTest::st("TESTKOMP.7");
    const Dok_mag_do_okna p = Wczytaj_dok_mag(moje, Druk_pz, z.id_dok);
    EXPECT_EQ(p.nr_dok, 1);
    EXPECT_EQ(p.caly_nr, z.caly_nr);
    EXPECT_EQ(p.nazwa_fi, "Hurtownia");
    EXPECT_EQ(p.miasto_fi, "Gdańsk");
    EXPECT_EQ(p.brutto, Kwota::z_tekstu("98,40"));
    EXPECT_EQ(p.osoby, QStringList{"Kowalski Jan"});
    EXPECT_EQ(column("select KOMP || ':' || ID_TW || ':' || ILOSC from TEMP_01 order by KOMP, NR_POZ"),
              (QStringList{QString("INNE.1:%1:1.000").arg(c), QString("TESTKOMP.7:%1:3.000").arg(a),
                           QString("TESTKOMP.7:%1:5.000").arg(b)}));
    sql("delete from L_DOKUMENTY where ID_DOK = :ID", {{"ID", z.id_dok}});
    EXPECT_EQ(refusal([&] { Wczytaj_dok_mag(moje, Druk_pz, z.id_dok); }),
              "Dokument PZ nie istnieje - został usunięty na innym stanowisku !");
}

// The number is checked again when the receipt is saved: a number another workstation holds or
// has saved meanwhile is refused, and the save writes nothing.
TEST_F(Magazyn, PzNumberIsCheckedAgainAtSavingAgainstAnotherWorkstation) {
    Proc->IBTransaction1.commit();
    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    Stanowisko inne{druga, tr, "K02", "STAN2", ""};
    const int trzymany = numeracja::Przydziel_nr_dokumentu(inne, "PZ", "2026-03-11");
    tr.commit();

    Proc->IBTransaction1.ensureStarted();
    auto st = StockTest::st();
    linie({{a, 3}});
    const auto przed = stany();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, Druk_pz, dane(trzymany), "2026-03-11", "09:15"); }),
              "Dokument PZ o takim numerze jest wystawiany na innym stanowisku !!!");
    EXPECT_EQ(stany(), przed);
    Proc->IBTransaction1.rollback();

    // The other workstation saves it; this one's save of the same number is refused.
    tr.ensureStarted();
    db::Query q(druga, tr);
    q.setSql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values ('STAN2', 1, :TW, 1)");
    q.bind("TW", b);
    q.execute();
    Dane_dok_mag d = dane(trzymany);
    Zapisz_nowy_dok_mag(inne, Druk_pz, d, "2026-03-11", "10:00");
    tr.commit();
    druga.detach();

    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, Druk_pz, dane(trzymany), "2026-03-11", "09:15"); }),
              "Dokument PZ o takim numerze już istnieje !!!");
    EXPECT_EQ(stany().at("A"), przed.at("A"));
    EXPECT_EQ(stany().at("B"), "11.000");
}

// Two workstations add receipts at the same time, each with the number proposed to its window:
// every receipt is saved under a number of its own.
TEST_F(Magazyn, PzTwoWorkstationsSavingAtOnceNeverShareANumber) {
    Proc->IBTransaction1.commit();
    constexpr int kIle = 25;
    std::atomic<int> bledy{0};
    const Dane_dok_mag wzor = dane(0);
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, komp, ""};
            for (int i = 0; i < kIle; ++i) {
                Dane_dok_mag d = wzor;
                d.nr_dok = numeracja::Przydziel_nr_dokumentu(st, "PZ", "2026-03-11");
                tr.commit();
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                Wykonaj(st, "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values (:K, 1, :TW, 1)",
                        {{"K", komp}, {"TW", a}});
                Zapisz_nowy_dok_mag(st, Druk_pz, d, "2026-03-11", "10:00");
                tr.commit();
            }
            c.detach();
        } catch (const msg::Odmowa& o) {
            ADD_FAILURE() << o.tekst().toStdString();
            ++bledy;
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    std::thread t1(praca, "K01", "STAN1");
    std::thread t2(praca, "K02", "STAN2");
    t1.join();
    t2.join();
    EXPECT_EQ(bledy.load(), 0);
    Proc->IBTransaction1.ensureStarted();
    const QStringList numery = column("select NR_DOK from L_DOKUMENTY where TYP_DOK = 'PZ' order by NR_DOK");
    ASSERT_EQ(numery.size(), 2 * kIle);
    for (int i = 0; i < numery.size(); ++i) EXPECT_EQ(numery[i].toInt(), i + 1);
    EXPECT_EQ(stany().at("A"), QString("%1.000").arg(10 + 2 * kIle));
}

// ---- issues (WZ, RW) and internal receipts (PW)

// A with a stock of 5; each case saves a new issue of both kinds on a fresh stock.
TEST_F(Magazyn, IssueIsCheckedAgainstTheStockWithTheLinesOfOneArticleAddedUp) {
    auto st = StockTest::st();
    struct Przypadek {
        const char* opis;
        std::vector<std::pair<int, double>> linie;
        bool ujemne_stany;
        QString odmowa;  // empty: saved
        QString stan_a;
    };
    const std::vector<Przypadek> przypadki = {
        {"one line above the stock", {{a, 7}}, false, "Brak wymaganej ilości towaru !", "5.000"},
        {"negative stock allowed", {{a, 7}}, true, "", "-2.000"},
        {"two lines together above it", {{a, 3}, {a, 3}}, false, "Brak wymaganej ilości towaru !", "5.000"},
        {"two lines together within it", {{a, 3}, {a, 2}}, false, "", "0.000"},
        {"a service carries no stock", {{u, 99}, {a, 1}}, false, "", "4.000"},
    };
    for (int rodzaj : {Druk_wz, Druk_rw}) {
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(std::string(p.opis) + " " + Rodzaj_mag(rodzaj).typ.toStdString());
            sql("delete from L_POZDOK");
            sql("delete from L_DOKUMENTY");
            sql("update L_TOWARY set STAN_TW = 5 where ID_TW = :A", {{"A", a}});
            linie(p.linie);
            Dane_dok_mag d = dane(1);
            d.ujemne_stany = p.ujemne_stany;
            EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, rodzaj, d, "2026-03-11", "09:15"); }), p.odmowa);
            EXPECT_EQ(stany().at("A"), p.stan_a);
            EXPECT_EQ(stany().at("U"), "10.000");
            EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{p.odmowa.isEmpty() ? "1" : "0"});
        }
    }
}

TEST_F(Magazyn, ExternalIssueNeedsACompanyAndStoresTheReceiver) {
    auto st = StockTest::st();
    linie({{a, 2}});
    Dane_dok_mag bez_firmy = dane(1);
    bez_firmy.nazwa_firmy.clear();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, Druk_wz, bez_firmy, "2026-03-11", "09:15"); }),
              "Musisz wybrać firmę !");
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});
    EXPECT_EQ(stany().at("A"), "10.000");

    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, Druk_wz, dane(1), "2026-03-11", "09:15");
    EXPECT_EQ(
        pole(z.id_dok, "TYP_DOK || '|' || ID_FI || '|' || ODB || '|' || NR_ORYGIN || '|' || WART_BU || '|' || ZAP"),
        QString("WZ|%1|Kowalski Jan||24.60|24.60").arg(dostawca));
    EXPECT_EQ(stany().at("A"), "8.000");
}

// Stock 5 of A and 10 of B: a WZ of A 3 and B 2, edited unchanged, then within and above the stock
// that its own old lines give back, then deleted.
TEST_F(Magazyn, IssueEditReturnsItsOldLinesBeforeTheCheckAndDeleteReturnsTheGoods) {
    auto st = StockTest::st();
    sql("update L_TOWARY set STAN_TW = 5 where ID_TW = :A", {{"A", a}});
    for (int rodzaj : {Druk_wz, Druk_rw}) {
        SCOPED_TRACE(Rodzaj_mag(rodzaj).typ.toStdString());
        linie({{a, 3}, {b, 2}});
        const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, rodzaj, dane(1), "2026-03-11", "09:15");
        EXPECT_EQ(stany().at("A"), "2.000");
        EXPECT_EQ(stany().at("B"), "8.000");

        linie({{a, 3}, {b, 2}});
        Zapisz_edycje_dok_mag(st, rodzaj, z.id_dok, dane(1));
        EXPECT_EQ(stany().at("A"), "2.000");
        EXPECT_EQ(stany().at("B"), "8.000");

        linie({{a, 5}});
        Zapisz_edycje_dok_mag(st, rodzaj, z.id_dok, dane(1));
        EXPECT_EQ(stany().at("A"), "0.000");
        EXPECT_EQ(stany().at("B"), "10.000");

        linie({{a, 4}, {a, 2}});
        EXPECT_EQ(refusal([&] { Zapisz_edycje_dok_mag(st, rodzaj, z.id_dok, dane(1)); }),
                  "Brak wymaganej ilości towaru !");
        EXPECT_EQ(stany().at("A"), "0.000");
        EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK where ID_DOK = :D", {{"D", z.id_dok}}),
                  QStringList{QString("%1:5.000").arg(a)});

        ASSERT_TRUE(Usun_wiersze(st, Rodzaj_mag(rodzaj).typ, z.id_dok));
        EXPECT_EQ(stany().at("A"), "5.000");
        EXPECT_EQ(stany().at("B"), "10.000");
    }
}

// A line's quantity on each kind, new and edited: 0 and below are refused naming the line and
// write nothing; the least quantity a line takes (0,001) and one with all three decimals are
// stored and move the stock exactly.
TEST_F(Magazyn, LineQuantityMustBeAboveZeroOnEachKindNewAndEdited) {
    auto st = StockTest::st();
    const QString zla = "Ilość w pozycji nr %1 musi być większa od zera !";
    struct Przypadek {
        double ilosc;
        bool zapisana;
    };
    const Przypadek przypadki[] = {{-1, false}, {-0.001, false}, {0, false}, {0.001, true}, {2.125, true}};
    for (int rodzaj : {Druk_pz, Druk_wz, Druk_pw, Druk_rw})
        for (const Przypadek& p : przypadki) {
            const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
            SCOPED_TRACE(r.typ.toStdString() + " " + std::to_string(p.ilosc));
            sql("delete from L_POZDOK");
            sql("delete from L_DOKUMENTY");
            sql("update L_TOWARY set STAN_TW = 10");
            const QString po = QString::number(10 + r.znak * p.ilosc, 'f', 3);
            linie({{a, p.ilosc}});
            EXPECT_EQ(refusal([&] { Zapisz_nowy_dok_mag(st, rodzaj, dane(1), "2026-03-11", "09:15"); }),
                      p.zapisana ? "" : zla.arg(1));
            EXPECT_EQ(stany().at("A"), p.zapisana ? po : "10.000");
            EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{p.zapisana ? "1" : "0"});

            sql("delete from L_POZDOK");
            sql("delete from L_DOKUMENTY");
            sql("update L_TOWARY set STAN_TW = 10");
            linie({{a, 1}});
            const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, rodzaj, dane(2), "2026-03-11", "09:15");
            linie({{b, 1}, {a, p.ilosc}});
            EXPECT_EQ(refusal([&] { Zapisz_edycje_dok_mag(st, rodzaj, z.id_dok, dane(2)); }),
                      p.zapisana ? "" : zla.arg(2));
            EXPECT_EQ(stany().at("A"), p.zapisana ? po : QString::number(10 + r.znak, 'f', 3));
            EXPECT_EQ(
                column("select ILOSC from L_POZDOK where ID_DOK = :D and ID_TW = :A", {{"D", z.id_dok}, {"A", a}}),
                QStringList{p.zapisana ? QString::number(p.ilosc, 'f', 3) : "1.000"});
        }
}

// A receipt of A 5 and B 2 after which 3 of A were issued (A at 2): an edit may lower a good only
// down to what is left of it, unless negative stock is allowed; a good below zero already and not
// lowered by the edit does not stop it.
TEST_F(Magazyn, ReceiptEditBelowWhatWasIssuedSinceIsRefusedAsItsDelete) {
    auto st = StockTest::st();
    const QString odmowa = Komunikat_edycja_ponizej_zera;
    struct Przypadek {
        const char* opis;
        std::vector<std::pair<int, double>> linie;
        double stan_b;
        bool ujemne_stany;
        QString odmowa;
        QString stan_a;
    };
    const std::vector<Przypadek> przypadki = {
        {"lowered to what is left", {{a, 3}, {b, 2}}, 2, false, "", "0.000"},
        {"lowered one below it", {{a, 2}, {b, 2}}, 2, false, odmowa, "2.000"},
        {"its line removed", {{b, 2}}, 2, false, odmowa, "2.000"},
        {"a line of 0", {{a, 0}, {b, 2}}, 2, false, "Ilość w pozycji nr 1 musi być większa od zera !", "2.000"},
        {"negative stock allowed", {{a, 2}, {b, 2}}, 2, true, "", "-1.000"},
        {"raised", {{a, 6}, {b, 2}}, 2, false, "", "3.000"},
        {"another good below zero, not lowered", {{a, 4}, {b, 2}}, -1, false, "", "1.000"},
        {"another good below zero, lowered", {{a, 5}, {b, 1}}, -1, false, odmowa, "2.000"},
    };
    for (int rodzaj : {Druk_pz, Druk_pw})
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(std::string(p.opis) + " " + Rodzaj_mag(rodzaj).typ.toStdString());
            sql("delete from L_POZDOK");
            sql("delete from L_DOKUMENTY");
            sql("update L_TOWARY set STAN_TW = 0");
            linie({{a, 5}, {b, 2}});
            const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, rodzaj, dane(1), "2026-03-11", "09:15");
            sql("update L_TOWARY set STAN_TW = case when ID_TW = :A then 2 else :B end where ID_TW in (:A, :BB)",
                {{"A", a}, {"B", p.stan_b}, {"BB", b}});
            linie(p.linie);
            Dane_dok_mag d = dane(1);
            d.ujemne_stany = p.ujemne_stany;
            EXPECT_EQ(refusal([&] { Zapisz_edycje_dok_mag(st, rodzaj, z.id_dok, d); }), p.odmowa);
            EXPECT_EQ(stany().at("A"), p.stan_a);
            if (!p.odmowa.isEmpty())
                EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK where ID_DOK = :D order by ID_TW",
                                 {{"D", z.id_dok}}),
                          (QStringList{QString("%1:5.000").arg(a), QString("%1:2.000").arg(b)}));
        }
}

TEST_F(Magazyn, InternalDocumentsHaveNoCompanyAndReceiptsRaiseTheStock) {
    auto st = StockTest::st();
    // An RW without lines and without a company: totals 0,00, nothing asked, no company stored.
    sql("delete from TEMP_01");
    Dane_dok_mag rw = dane(1);
    rw.nazwa_firmy.clear();
    rw.netto = rw.brutto = Kwota{};
    const Zapisany_dok_mag r = Zapisz_nowy_dok_mag(st, Druk_rw, rw, "2026-03-11", "09:15");
    EXPECT_EQ(pole(r.id_dok,
                   "TYP_DOK || '|' || ID_FI || '|' || ODB || '|' || NR_ORYGIN || '|' || WART_NU || '|' ||"
                   " WART_BU || '|' || STATUS"),
              "RW|0|||0.00|0.00|N");
    EXPECT_EQ(stany().at("A"), "10.000");

    // A PW of 3 raises the stock by 3, whatever negative stock may do; its delete lowers it again.
    Dane_dok_mag pw = dane(1);
    pw.nazwa_firmy.clear();
    linie({{a, 3}});
    const Zapisany_dok_mag p = Zapisz_nowy_dok_mag(st, Druk_pw, pw, "2026-03-11", "09:15");
    EXPECT_EQ(pole(p.id_dok, "TYP_DOK || '|' || ID_FI || '|' || ODB"), "PW|0|");
    EXPECT_EQ(stany().at("A"), "13.000");
    linie({{a, 3}});
    Zapisz_edycje_dok_mag(st, Druk_pw, p.id_dok, pw);
    EXPECT_EQ(stany().at("A"), "13.000");
    ASSERT_TRUE(Usun_wiersze(st, "PW", p.id_dok));
    EXPECT_EQ(stany().at("A"), "10.000");

    // Each kind reads only its own documents.
    EXPECT_EQ(refusal([&] { Wczytaj_dok_mag(st, Druk_wz, r.id_dok); }),
              "Dokument WZ nie istnieje - został usunięty na innym stanowisku !");
    EXPECT_EQ(refusal([&] { Zapisz_edycje_dok_mag(st, Druk_pw, r.id_dok, pw); }),
              "Dokument PW nie istnieje - został usunięty na innym stanowisku !");
}

// The edit's very last statement (the release of its number) fails: the unit of work rolls back,
// and the stock, the row and the lines are as they were.
TEST_F(Magazyn, WzFailureAtTheLastStatementOfAnEditLeavesStockAsBefore) {
    linie({{a, 3}, {b, 5}});
    int id = 0;
    ASSERT_TRUE(Wykonaj_akcje(
        [&](Stanowisko& st) { id = Zapisz_nowy_dok_mag(st, Druk_wz, dane(1), "2026-03-11", "09:15").id_dok; }));
    Proc->IBTransaction1.ensureStarted();
    sql("update or insert into LOCK (KOD_UZYT, KOMP, WZ) values (:U, 'TESTKOMP', 1) matching (KOD_UZYT, KOMP)",
        {{"U", Kod_uzytkownika}});
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    sql("create exception E_TEST_LOCK 'odmowa numeru'");
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    sql("create trigger T_TEST_LOCK for LOCK before update as begin"
        " if (new.WZ = 0 and old.WZ <> 0) then exception E_TEST_LOCK; end");
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    const auto przed = stany();
    const QStringList pozycje = column("select ID_TW || ':' || ILOSC from L_POZDOK order by NR_POZ");
    const QString wiersz = pole(id, "ROK || WART_NU || DATA_SPR || UWAGI || ODB");
    linie({{a, 1}, {c, 4}});
    Proc->IBTransaction1.commit();

    msg::MessageRecorder boxes;
    Dane_dok_mag d = dane(1, "2026-03-09");
    d.uwagi = "zmiana";
    d.odb = "Nowak Anna";
    d.netto = Kwota::z_tekstu("1,00");
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Zapisz_edycje_dok_mag(st, Druk_wz, id, d); }));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.lastText().contains("odmowa numeru")) << boxes.lastText().toStdString();
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(stany(), przed);
    EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK order by NR_POZ"), pozycje);
    EXPECT_EQ(pole(id, "ROK || WART_NU || DATA_SPR || UWAGI || ODB"), wiersz);
}

// Two workstations add documents of each kind at the same time, each with the number proposed to
// its window: every document is saved under a number of its own, and every save moves the stock.
TEST_F(Magazyn, TwoWorkstationsSavingIssuesAndReceiptsAtOnceNeverShareANumber) {
    Proc->IBTransaction1.commit();
    constexpr int kIle = 10;
    std::atomic<int> bledy{0};
    Dane_dok_mag wzor = dane(0);
    wzor.ujemne_stany = true;
    auto praca = [&](int rodzaj, const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, komp, ""};
            const QString typ = Rodzaj_mag(rodzaj).typ;
            for (int i = 0; i < kIle; ++i) {
                Dane_dok_mag d = wzor;
                d.nr_dok = numeracja::Przydziel_nr_dokumentu(st, typ, "2026-03-11");
                tr.commit();
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                Wykonaj(st, "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values (:K, 1, :TW, 1)",
                        {{"K", komp}, {"TW", a}});
                Zapisz_nowy_dok_mag(st, rodzaj, d, "2026-03-11", "10:00");
                tr.commit();
            }
            c.detach();
        } catch (const msg::Odmowa& o) {
            ADD_FAILURE() << o.tekst().toStdString();
            ++bledy;
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    for (int rodzaj : {Druk_wz, Druk_rw, Druk_pw}) {
        std::thread t1(praca, rodzaj, "K01", "STAN1");
        std::thread t2(praca, rodzaj, "K02", "STAN2");
        t1.join();
        t2.join();
        Proc->IBTransaction1.ensureStarted();
        const QStringList numery = column("select NR_DOK from L_DOKUMENTY where TYP_DOK = :T order by NR_DOK",
                                          {{"T", Rodzaj_mag(rodzaj).typ}});
        ASSERT_EQ(numery.size(), 2 * kIle);
        for (int i = 0; i < numery.size(); ++i) EXPECT_EQ(numery[i].toInt(), i + 1);
        Proc->IBTransaction1.commit();
    }
    EXPECT_EQ(bledy.load(), 0);
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(stany().at("A"), QString("%1.000").arg(10 - 2 * kIle));
}

TEST(Tekst_ilosci_mag, TwoDecimalsAndTheThirdWhenItCounts) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"3.000", "3,00"}, {"2.125", "2,125"},   {"2.120", "2,12"},
        {"2.500", "2,50"}, {"-1.005", "-1,005"}, {"7", "7,00"},
    };
    for (const auto& [ilosc, tekst] : przypadki) EXPECT_EQ(Tekst_ilosci_mag(ilosc), tekst) << ilosc;
}

}  // namespace

// ------------------------------------------------------------------ two workstations at one document

namespace magazyn_rownolegly {

using rownolegle::Inne;
using rownolegle::Wiersze;
using rownolegle::Wstaw;

struct Dokument {
    qint64 id_fi = 0, id_tw = 0, id_dok = 0;
};

// A warehouse document of the kind as its save leaves it: two bottles of water at 10,00 net, the
// stock moved by them (12 after a receipt, 8 after an issue).
Dokument zapisz(Stanowisko& s, const Opis_dok_mag& r) {
    Dokument x;
    x.id_fi = Wstaw(s,
                    "insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI) values ('Hurtownia', '123', 'Gdańsk')"
                    " returning ID_FI");
    x.id_tw = Wstaw(s,
                    "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values ('T', 'WODA',"
                    " 'Woda', 'A', 23, :S) returning ID_TW",
                    {{"S", r.wydanie() ? 8 : 12}});
    x.id_dok = Wstaw(s,
                     "insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, DATA_WST, GODZ_WST,"
                     " DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU, ZAP, KOD_UZYT, ODB, UWAGI, NR_FO, STATUS, DF,"
                     " NR_ORYGIN, ZN) values (:T, 2026, 3, 5, '5/2026', :F, '2026-03-10', '10:00', '2026-03-10', 'N',"
                     " 20, 4.6, 24.6, 24.6, 'ABC', 'Jan Nowak', 'przed', 1, 'N', '', 'FV 7/26', '') returning ID_DOK",
                     {{"T", r.typ}, {"F", r.z_firma ? x.id_fi : 0}});
    Wykonaj(s,
            "insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P,"
            " UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) values (:D, 1, 0, :T, 2, 10, 'A', 12.3, 23, 0,"
            " 0, 20, 24.6, 4.6, '', '', 0)",
            {{"D", x.id_dok}, {"T", x.id_tw}});
    return x;
}

// The edit dialog: opened, its line set to `ilosc` by the contents editor, saved with its notes.
struct Edycja {
    int rodzaj = 0;
    Dok_mag_do_okna p;
    void otworz(Stanowisko& s, qint64 id, double ilosc) {
        p = Wczytaj_dok_mag(s, rodzaj, int(id), true);
        Wykonaj(s,
                "update TEMP_01 set ILOSC = :IL, WART_NU = 10 * :IL, WART_BU = 12.3 * :IL, WART_VU = 2.3 * :IL"
                " where KOMP = :K and NR_POZ = 1",
                {{"IL", ilosc}, {"K", s.komp}});
    }
    void zapisz(Stanowisko& s, const QString& uwagi) {
        Dane_dok_mag d;
        d.nr_dok = p.nr_dok, d.data = p.data_spr, d.id_fi = p.id_fi, d.nazwa_firmy = p.nazwa_fi;
        d.nr_orygin = p.nr_orygin, d.odb = p.odb, d.uwagi = uwagi, d.odczyt = p.odczyt;
        Zapisz_edycje_dok_mag(s, rodzaj, p.id_dok, d);
    }
};

QStringList zrzut(Stanowisko& s) {
    return Wiersze(
               s,
               "select 'D ' || TYP_DOK || ' ' || NR_DOK || ' ' || WART_NU || ' ' || WART_VU || ' ' || WART_BU || ' '"
               " || coalesce(UWAGI, '') from L_DOKUMENTY order by ID_DOK") +
           Wiersze(s,
                   "select 'P ' || NR_POZ || ' ' || ILOSC || ' ' || WART_NU || ' ' || coalesce(UWAGI_POZ, '') from"
                   " L_POZDOK order by ID_DOK, NR_POZ") +
           Wiersze(s, "select 'T ' || KOD_TW || ' ' || STAN_TW from L_TOWARY where KOD_TW = 'WODA'");
}

}  // namespace magazyn_rownolegly

// Every warehouse document's edit against another workstation: edits and saves first, deletes it,
// changes its line, holds it, nothing; refused naming what changed, or stored as computed by hand:
// three bottles, 30,00 net, the stock one further (13 after a receipt, 7 after an issue).
TEST(Magazyn_rownolegly, AnEditBooksAgainstTheDocumentItsDialogRead) {
    using namespace magazyn_rownolegly;
    for (const int rodzaj : {Druk_pz, Druk_wz, Druk_pw, Druk_rw}) {
        const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
        Dokument x;
        Edycja e;
        e.rodzaj = rodzaj;
        rownolegle::Forma f;
        f.nazwa = r.typ;
        f.przygotuj = [&](Stanowisko& s) { x = zapisz(s, r); };
        f.otworz = [&](Stanowisko& s) { e.otworz(s, x.id_dok, 3); };
        f.zapisz = [&](Stanowisko& s) { e.zapisz(s, "po zmianie"); };
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
            Edycja inna;
            inna.rodzaj = rodzaj;
            inna.otworz(o, x.id_dok, 4);
            inna.zapisz(o, "inne");
        };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, r.typ, int(x.id_dok))); };
        f.inne[Inne::Zmienia_wiersz] = [&](Stanowisko& o) {
            Wykonaj(o, "update L_POZDOK set UWAGI_POZ = 'zmieniona' where ID_DOK = :D", {{"D", x.id_dok}});
        };
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            for (const char* t : {"L_DOKUMENTY", "L_POZDOK"})
                rownolegle::Zablokuj(o, QString("select * from %1 where ID_DOK = :D with lock").arg(t),
                                     {{"D", x.id_dok}});
            return {};
        };
        f.zrzut = zrzut;
        f.zapisane = [&] {
            return QStringList{"D " + r.typ + " 5 30.00 6.90 36.90 po zmianie", "P 1 3.000 30.00 ",
                               QString("T WODA %1.000").arg(r.wydanie() ? 7 : 13)};
        };
        f.odmowa[Inne::Edytuje] =
            "Dokument " + r.typ + " nr 5/2026 został w międzyczasie zmieniony na innym stanowisku.";
        f.odmowa[Inne::Usuwa] = "Dokument nie istnieje - został usunięty na innym stanowisku !";
        f.odmowa[Inne::Zmienia_wiersz] =
            "W pozycjach dokumentu " + r.typ + " nr 5/2026 na innym stanowisku w międzyczasie zmieniono: 1 (Woda).";
        rownolegle::Sprawdz_forme(f);
    }
}

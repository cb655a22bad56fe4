// External receipts: a save, an edit and a deletion each move the stock once and together with the
// document, the edit by the difference of the lines; numbers are checked again at saving.
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "stock/Pz.h"
#include "tests/stock/PzFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST_F(Pz, EditMovesStockByTheDifferenceAndEqualsAFreshReceipt) {
    auto st = StockTest::st();
    const auto przed = stany();
    linie({{a, 3}, {b, 5}, {u, 2}});
    const Zapisany_pz z = Zapisz_nowy_pz(st, dane(1), "2026-03-11", "09:15");
    auto po = stany();
    EXPECT_EQ(po["A"], "13.000");
    EXPECT_EQ(po["B"], "15.000");
    EXPECT_EQ(po["U"], przed.at("U"));  // services carry no stock

    // Quantity changed, a line removed, a line added.
    linie({{a, 2}, {c, 4}});
    Zapisz_edycje_pz(st, z.id_dok, dane(1));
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
    Zapisz_nowy_pz(st, dane(2), "2026-03-11", "09:20");
    EXPECT_EQ(stany(), po_edycji);
}

TEST_F(Pz, RowValuesOfANewReceiptAndAfterAnEdit) {
    auto st = StockTest::st();
    linie({{a, 1}});
    const Zapisany_pz z = Zapisz_nowy_pz(st, dane(4, "2004-12-30"), "2005-01-02", "08:05");
    EXPECT_EQ(z.caly_nr, pole(z.id_dok, "CALY_NR"));
    const QString wiersz =
        "TYP_DOK || '|' || ROK || '|' || MIESIAC || '|' || DATA_WST || '|' || GODZ_WST || '|' || DATA_SPR || '|' ||"
        " NR_DOK || '|' || CENA_WST || '|' || WART_NU || '|' || WART_BU || '|' || WART_VU || '|' || ZAP || '|' ||"
        " NR_FO || '|' || STATUS || '|' || ODB || '|' || UWAGI || '|' || NR_ORYGIN || '|' || ID_FI";
    EXPECT_EQ(pole(z.id_dok, wiersz), QString("PZ|2005|1|2004-12-30|08:05|2004-12-30|4|N|100.00|123.00|23.00|123.00|1|N|"
                                              "Kowalski Jan|dostawa|WZ 17/2026|%1")
                                          .arg(dostawca));

    // The edit: year and month from the document's date; issue date, hour, paid and status stay.
    Dane_pz d = dane(4, "2004-12-29");
    d.netto = Kwota::z_tekstu("200,00");
    d.brutto = Kwota::z_tekstu("246,00");
    d.uwagi = "poprawiona";
    Zapisz_edycje_pz(st, z.id_dok, d);
    EXPECT_EQ(pole(z.id_dok, wiersz), QString("PZ|2004|12|2004-12-30|08:05|2004-12-29|4|N|200.00|246.00|46.00|123.00|1|"
                                              "N|Kowalski Jan|poprawiona|WZ 17/2026|%1")
                                          .arg(dostawca));
    // Nothing but the document and its lines: no VAT rows, open items or cash rows.
    EXPECT_EQ(column("select (select count(*) from L_PTU) + (select count(*) from L_ZALEG) +"
                     " (select count(*) from L_KASA) from RDB$DATABASE"),
              QStringList{"0"});
}

TEST_F(Pz, BadInputIsRefusedAndWritesNothing) {
    auto st = StockTest::st();
    const auto przed = stany();
    linie({{a, 3}});
    Dane_pz bez_firmy = dane(1);
    bez_firmy.nazwa_firmy.clear();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_pz(st, bez_firmy, "2026-03-11", "09:15"); }), "Musisz wybrać firmę !");
    Dane_pz zla_data = dane(1, "2026-02-30");
    EXPECT_EQ(refusal([&] { Zapisz_nowy_pz(st, zla_data, "2026-03-11", "09:15"); }), "Zła data dokumentu !");
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});
    EXPECT_EQ(stany(), przed);
}

// A failure at the last statement of an edit: the unit of work rolls back, and the stock, the row
// and the lines are as they were.
TEST_F(Pz, FailureAtTheEndOfAnEditLeavesStockAndDocumentUnchanged) {
    linie({{a, 3}, {b, 5}});
    int id = 0;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { id = Zapisz_nowy_pz(st, dane(1), "2026-03-11", "09:15").id_dok; }));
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
    Dane_pz d = dane(1, "2026-03-09");
    d.uwagi = "zmiana";
    d.netto = Kwota::z_tekstu("1,00");
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Zapisz_edycje_pz(st, id, d); }));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.lastText().contains("odmowa pozycji")) << boxes.lastText().toStdString();
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(stany(), przed);
    EXPECT_EQ(column("select ID_TW || ':' || ILOSC from L_POZDOK order by NR_POZ"), pozycje);
    EXPECT_EQ(pole(id, "ROK || WART_NU || DATA_SPR || UWAGI"), wiersz);
}

TEST_F(Pz, ReadForTheWindowsCopiesTheLinesIntoTheArea) {
    auto st = StockTest::st();
    linie({{a, 3}, {b, 5}});
    const Zapisany_pz z = Zapisz_nowy_pz(st, dane(1), "2026-03-11", "09:15");
    sql("delete from TEMP_01");
    linie({{c, 1}}, "INNE.1");  // another window's lines stay
    auto moje = StockTest::st("TESTKOMP.7");
    const Pz_do_okna p = Wczytaj_pz(moje, z.id_dok);
    EXPECT_EQ(p.nr_dok, 1);
    EXPECT_EQ(p.caly_nr, z.caly_nr);
    EXPECT_EQ(p.nazwa_fi, "Hurtownia");
    EXPECT_EQ(p.miasto_fi, "Gdańsk");
    EXPECT_EQ(p.brutto, Kwota::z_tekstu("123,00"));
    EXPECT_EQ(p.osoby, QStringList{"Kowalski Jan"});
    EXPECT_EQ(column("select KOMP || ':' || ID_TW || ':' || ILOSC from TEMP_01 order by KOMP, NR_POZ"),
              (QStringList{QString("INNE.1:%1:1.000").arg(c), QString("TESTKOMP.7:%1:3.000").arg(a),
                           QString("TESTKOMP.7:%1:5.000").arg(b)}));
    sql("delete from L_DOKUMENTY where ID_DOK = :ID", {{"ID", z.id_dok}});
    EXPECT_EQ(refusal([&] { Wczytaj_pz(moje, z.id_dok); }),
              "Dokument PZ nie istnieje - został usunięty na innym stanowisku !");
}

// The number is checked again when the receipt is saved: a number another workstation holds or
// has saved meanwhile is refused, and the save writes nothing.
TEST_F(Pz, NumberIsCheckedAgainAtSavingAgainstAnotherWorkstation) {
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
    EXPECT_EQ(refusal([&] { Zapisz_nowy_pz(st, dane(trzymany), "2026-03-11", "09:15"); }),
              "Dokument PZ o takim numerze jest wystawiany na innym stanowisku !!!");
    EXPECT_EQ(stany(), przed);
    Proc->IBTransaction1.rollback();

    // The other workstation saves it; this one's save of the same number is refused.
    tr.ensureStarted();
    db::Query q(druga, tr);
    q.setSql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values ('STAN2', 1, :TW, 1)");
    q.bind("TW", b);
    q.execute();
    Dane_pz d = dane(trzymany);
    Zapisz_nowy_pz(inne, d, "2026-03-11", "10:00");
    tr.commit();
    druga.detach();

    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(refusal([&] { Zapisz_nowy_pz(st, dane(trzymany), "2026-03-11", "09:15"); }),
              "Dokument PZ o takim numerze już istnieje !!!");
    EXPECT_EQ(stany().at("A"), przed.at("A"));
    EXPECT_EQ(stany().at("B"), "11.000");
}

// Two workstations add receipts at the same time, each with the number proposed to its window:
// every receipt is saved under a number of its own.
TEST_F(Pz, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    Proc->IBTransaction1.commit();
    constexpr int kIle = 25;
    std::atomic<int> bledy{0};
    const Dane_pz wzor = dane(0);
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, komp, ""};
            for (int i = 0; i < kIle; ++i) {
                Dane_pz d = wzor;
                d.nr_dok = numeracja::Przydziel_nr_dokumentu(st, "PZ", "2026-03-11");
                tr.commit();
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                Wykonaj(st, "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values (:K, 1, :TW, 1)",
                        {{"K", komp}, {"TW", a}});
                Zapisz_nowy_pz(st, d, "2026-03-11", "10:00");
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

}  // namespace

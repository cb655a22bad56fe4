/*
 * Checks how a card payment is settled with the bank: the commission is worked out, the full
 * amount is booked as a BP and the commission as a BW in L_KASA, and the L_KART row is archived.
 * The commission comes from Prowizja_z_procentu or Prowizja_z_pozostalego, and
 * Rozlicz_platnosc_karta takes their result and writes the rows, leaving the commit or rollback to
 * the caller. A second settlement of the same payment must be refused, on one workstation as well
 * as on two at once. Setup is committed before anything else runs, so that a rollback does not
 * take it away and other connections can see it.
 */
#include "KasaFixture.h"

#include "cash/Nalez_kart.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

class Nalez_kart : public KasaTest {
protected:
    // ID_DOK of the invoice inserted by SetUp; cards hang on it unless a test asks otherwise.
    int dok = 0;
    void SetUp() override {
        KasaTest::SetUp();
        dok = insert(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI) values ('FS', 2024, 1, '1/2024', :F)",
            "ID_DOK", {{"F", firma}});
        Proc->IBTransaction1.commit();
    }
    // A negative id_dok selects the fixture's invoice, while 0 is passed on as it is and gives a
    // payment without a document.
    int card(const QString& wart, const QString& data = "2024-03-10", int id_dok = -1) {
        return KasaTest::card(wart, data, id_dok < 0 ? dok : id_dok);
    }
    static Kwota k(const QString& t) { return Kwota::z_tekstu(t); }
    static QString shown(const Prowizja_karty& p) {
        return p.procent.tekst() + " / " + p.prowizja.tekst() + " / " + p.pozostalo.tekst();
    }
};

TEST_F(Nalez_kart, CommissionFromThePercentOrFromTheRemainingAmount) {
    // The procent column holds the percent typed in the first table, but the remaining amount
    // typed in the second.
    struct Przypadek {
        const char *wart, *procent, *wynik;
    };
    // The percent is held within 0 to 100 and the commission is rounded to the grosz: 2,1% of
    // 200000,01 is 4200,00021, so 4200,00 is taken and 195800,01 remains.
    const Przypadek z_procentu[] = {
        {"100", "2,1", "2,10 / 2,10 / 97,90"},
        {"33,33", "1,5", "1,50 / 0,50 / 32,83"},  // 0,49995 half up
        {"0,05", "2,5", "2,50 / 0,00 / 0,05"},    // 0,125 grosza
        {"200000,01", "2,1", "2,10 / 4200,00 / 195800,01"},
        {"100", "150", "100,00 / 100,00 / 0,00"},
        {"100", "-3", "0,00 / 0,00 / 100,00"},
        {"0", "2,1", "2,10 / 0,00 / 0,00"},
    };
    for (const auto& c : z_procentu) EXPECT_EQ(shown(Prowizja_z_procentu(k(c.wart), k(c.procent))), c.wynik) << c.wart;
    // Here the commission is the amount less what remains, and the percent follows from it: 300 -
    // 299 = 1,00, and 1/300 is 0,33%. The remaining amount is held between zero and the payment.
    const Przypadek z_pozostalego[] = {
        {"100", "97", "3,00 / 3,00 / 97,00"},   {"300", "299", "0,33 / 1,00 / 299,00"},
        {"100", "120", "0,00 / 0,00 / 100,00"}, {"100", "-1", "100,00 / 100,00 / 0,00"},
        {"0", "5", "2,10 / 0,00 / 0,00"},  // no division by zero: the percent stays
    };
    for (const auto& c : z_pozostalego)
        EXPECT_EQ(shown(Prowizja_z_pozostalego(k(c.wart), k(c.procent), k("2,1"))), c.wynik) << c.wart;
}

TEST_F(Nalez_kart, SettlementBooksTheAmountAndTheCommissionOnceAndArchivesThePayment) {
    const int pl = card("100");
    const int other = card("55", "2024-03-11");
    const int bez = card("20", "2024-03-12", 0);
    sql("update SYSTEM set PROWIZJA = 2.1");
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    EXPECT_EQ(Prowizja_banku(s).tekst(), "2,10");
    const Platnosc_karta p = Czytaj_platnosc_karta(s, pl);
    EXPECT_EQ(p.id_fi, firma);
    // 97 remaining of 100 gives a commission of 3,00, which is booked instead of the 2,10 that the
    // bank's percent would give.
    const Wynik_karty w =
        Rozlicz_platnosc_karta(s, pl, Prowizja_z_pozostalego(p.wart, k("97"), k("2,1")), "2024-04-02", "11:00");
    Proc->IBTransaction1.commit();
    // Year and month follow the settlement date in April, not the card's date in March. Both rows
    // carry number 1 because BP and BW are numbered separately, and only the BP names the company.
    EXPECT_EQ(rows("select TYP_DK, ROK, MIESIAC, DATA, GODZ, NR_DK, WART, KOD_UZYT, TYTUL, P, ID_DOK, ID_FI"
                   " from L_KASA order by ID_KASA"),
              (QStringList{QString("BP|2024|4|2024-04-02|11:00|1|100.00|ABC|Zapłata do dokumentu FS nr 1/2024|K|%1|%2")
                               .arg(dok)
                               .arg(firma),
                           QString("BW|2024|4|2024-04-02|11:00|1|3.00|ABC|Prowizja banku od transakcji kartą pł. nr "
                                   "%1|P|%2|0")
                               .arg(pl)
                               .arg(dok)}));
    EXPECT_EQ(rows("select ID_KASA from L_KASA where TYP_DK = 'BP'"), QStringList{QString::number(w.id_bp)});
    // Only the settled row changes: it is archived, gets its percent and commission, and takes the
    // code of the user who settled it.
    EXPECT_EQ(rows("select ID_PL, ARCH, PROW_P, PROW_KW, KOD_UZYT from L_KART order by ID_PL"),
              (QStringList{QString("%1|T|3.00|3.00|ABC").arg(pl), QString("%1|N|0.00|0.00|XYZ").arg(other),
                           QString("%1|N|0.00|0.00|XYZ").arg(bez)}));
    EXPECT_TRUE(rows("select ID_PL from (" + Lista_nalez_kart_z + " where " + Warunek_nalez_kart + ") where ID_PL = :I",
                     {{"I", pl}})
                    .isEmpty());

    // Settled already: refused, nothing more written.
    EXPECT_EQ(
        refusal([&] { Rozlicz_platnosc_karta(s, pl, Prowizja_z_procentu(k("100"), k("2")), "2024-04-02", "11:05"); }),
        Komunikat_karta_rozliczona);
    Proc->IBTransaction1.rollback();
    // The commission is filled in by hand because both calculations hold it within the amount;
    // 55,01 is one grosz more than the payment of 55.
    EXPECT_EQ(refusal([&] {
                  Rozlicz_platnosc_karta(s, other, {k("0"), k("55,01"), k("0")}, "2024-04-02", "11:05");
              }),
              Komunikat_prowizja);
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(value("select count(*) from L_KASA"), "2");

    // Without a document: no type or number in the title, no company; a commission of 0,00 is still booked.
    Rozlicz_platnosc_karta(s, bez, Prowizja_z_procentu(k("20"), k("0")), "2024-04-03", "12:00");
    Proc->IBTransaction1.commit();
    EXPECT_EQ(rows("select TYP_DK, WART, TYTUL, ID_DOK, ID_FI from L_KASA where DATA = '2024-04-03' order by ID_KASA"),
              (QStringList{"BP|20.00|Zapłata do dokumentu  nr|0|0",
                           QString("BW|0.00|Prowizja banku od transakcji kartą pł. nr %1|0|0").arg(bez)}));
    EXPECT_EQ(value("select count(*) from L_KART where ARCH = 'T'"), "2");

    // Deleting the BP gives nothing back to the invoice's open item: the card payment lowered it.
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL) values (:D, 'N', 0)", {{"D", dok}});
    Usun_dokument_kasowy(s, w.id_bp);
    Proc->IBTransaction1.commit();
    // The item was inserted with 0,00 open, so an amount given back by the deletion would show
    // here.
    EXPECT_EQ(value("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", dok}}), "0.00");
}

TEST_F(Nalez_kart, TwoWorkstationsSettlingOnePaymentBookItOnce) {
    std::vector<int> platnosci;
    for (int i = 0; i < 20; ++i) platnosci.push_back(card("10"));
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('XYZ', 'INNYKOMP')");
    // The threads use connections of their own and see only committed rows.
    Proc->IBTransaction1.commit();
    std::atomic<int> bledy{0}, rozliczone{0}, odmowy{0};
    std::barrier razem(2);
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, kod, komp, "N"};
            for (int pl : platnosci) {
                // Both threads wait here before each payment, so that they try to settle the same
                // one together.
                razem.arrive_and_wait();
                try {
                    Rozlicz_platnosc_karta(s, pl, Prowizja_z_procentu(k("10"), k("2")), "2024-04-02", "11:00");
                    tr.commit();
                    ++rozliczone;
                } catch (const msg::Odmowa& o) {
                    tr.rollback();
                    // Only the refusal for a payment already settled is counted, so a refusal for
                    // another reason makes the total fall short of 20.
                    if (o.tekst() == Komunikat_karta_rozliczona) ++odmowy;
                }
            }
            c.detach();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++bledy;
        }
    };
    std::thread a(praca, "ABC", "TESTKOMP");
    std::thread b(praca, "XYZ", "INNYKOMP");
    a.join();
    b.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(rozliczone.load(), 20);
    EXPECT_EQ(odmowy.load(), 20);
    // The BW title holds the payment's number, so 20 distinct titles among 20 rows mean one
    // commission for each payment.
    EXPECT_EQ(value("select count(*) || '/' || count(distinct ID_DOK || TYTUL) from L_KASA where TYP_DK = 'BW'"),
              "20/20");
    EXPECT_EQ(value("select count(*) || '/' || sum(WART) from L_KASA where TYP_DK = 'BP'"), "20/200.00");
}

}  // namespace

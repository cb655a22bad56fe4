/*
 * Checks the cash and bank balances for a period: the state before its first day, the net change
 * through its last day, and the closing amount. One committed set of documents serves several date
 * ranges; KP and BP add, KW and BW subtract, and results are compared as formatted text.
 */
#include "KasaFixture.h"

#include "cash/Stan_kasy.h"

namespace {

class Stan_kasy : public KasaTest {
protected:
    static QString shown(const Stan_rachunku& r) {
        return r.poprzedni.tekst() + " / " + r.bilans.tekst() + " / " + r.koncowy().tekst();
    }
};

TEST_F(Stan_kasy, StateBeforeWithinAndAtTheEndOfThePeriod) {
    cash("KP", "100", "2024-02-28", 1);
    cash("KW", "30", "2024-02-29", 2);
    cash("KP", "50", "2024-03-01", 3);    // first day: in the period
    cash("KW", "5", "2024-03-31", 4);     // last day: in the period
    cash("KP", "1000", "2024-04-01", 5);  // after: counts nowhere
    // Before March the bank holds 2 * 99999.99 = 199999.98; March itself adds 99999.99 - 3 =
    // 99996.99.
    cash("BP", "99999.99", "2023-06-01", 1);
    cash("BP", "99999.99", "2024-01-01", 2);
    cash("BP", "99999.99", "2024-03-15", 3);
    cash("BW", "3", "2024-03-15", 4, {{"P", "P"}});  // a bank commission counts like any BW
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    struct Przypadek {
        QString od, do_, kasa, bank;
    };
    // The opening state depends on the start date alone: with the dates reversed it still takes
    // 100 - 30 + 50 = 120, while the change is zero.
    const Przypadek cases[] = {
        {"2024-03-01", "2024-03-31", "70,00 / 45,00 / 115,00", "199999,98 / 99996,99 / 299996,97"},
        {"2024-03-02", "2024-03-31", "120,00 / -5,00 / 115,00", "199999,98 / 99996,99 / 299996,97"},
        {"2024-03-01", "2024-03-01", "70,00 / 50,00 / 120,00", "199999,98 / 0,00 / 199999,98"},
        {"2024-03-31", "2024-03-01", "120,00 / 0,00 / 120,00", "299996,97 / 0,00 / 299996,97"},  // start after end
        {"2000-01-01", "2000-12-31", "0,00 / 0,00 / 0,00", "0,00 / 0,00 / 0,00"},
    };
    for (const auto& c : cases) {
        const Stan_kasy_konta w = Oblicz_stan_kasy(s, c.od, c.do_);
        EXPECT_EQ(shown(w.kasa), c.kasa) << c.od.toStdString() << " " << c.do_.toStdString();
        EXPECT_EQ(shown(w.bank), c.bank) << c.od.toStdString() << " " << c.do_.toStdString();
    }
    EXPECT_EQ(Tytul_stanu_kasy("2024-03-01", "2024-03-31"),
              "Raport z kasy i konta bankowego za okres od 2024-03-01 do 2024-03-31");
}

}  // namespace

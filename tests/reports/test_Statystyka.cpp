// The chart series: person-nights and bed-nights offered per day and per month (the departure day
// never counts), and the turnover of sales documents by date of sale.
#include "platform/messages/Odmowa.h"
#include "reports/Statystyka.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

using Statystyka = Hotel_luty_2004;

std::vector<qint64> zera(int n, std::initializer_list<std::pair<int, qint64>> slupki) {
    std::vector<qint64> v(n, 0);
    for (auto [i, w] : slupki) v[i - 1] = w;
    return v;
}

TEST_F(Statystyka, OccupancyOfFebruaryPerDay) {
    Stanowisko s = st();
    const Oblozenie o = Oblozenie_dni(s, 2004, 2);
    EXPECT_EQ(o.osobonoclegi, zera(29, {{1, 1}, {15, 2}, {16, 2}, {28, 2}, {29, 2}}));
    // Six beds; the property closed on the 10th and 11th, room 102 (3 beds) from the 5th to the
    // 9th, room 103 (1 bed) on the 1st and 2nd.
    ASSERT_EQ(o.udostepnione.size(), 29u);
    EXPECT_EQ(o.udostepnione[0], 5);
    EXPECT_EQ(o.udostepnione[2], 6);
    EXPECT_EQ(o.udostepnione[4], 3);
    EXPECT_EQ(o.udostepnione[8], 3);
    EXPECT_EQ(o.udostepnione[9], 0);
    EXPECT_EQ(o.udostepnione[11], 6);
    EXPECT_EQ(o.udostepnione_razem(), 145);
    EXPECT_EQ(Razem_oblozenia(o), "Razem:  9 ~ 6,21%");
}

TEST_F(Statystyka, OccupancyOfTheYearPerMonth) {
    Stanowisko s = st();
    const Oblozenie o = Oblozenie_miesiecy(s, 2004);
    EXPECT_EQ(o.osobonoclegi, zera(12, {{1, 2}, {2, 9}, {3, 2}}));
    ASSERT_EQ(o.udostepnione.size(), 12u);
    EXPECT_EQ(o.udostepnione[0], 31 * 6 - 7);
    EXPECT_EQ(o.udostepnione[1], 145);
    EXPECT_EQ(o.udostepnione[3], 30 * 6);
    EXPECT_EQ(Razem_oblozenia(o), "Razem:  13 ~ 0,60%");
}

// Two guests from 30 January to 2 February: each day's guests, never the departure day; the
// months add up their own days. An empty bed and a same-day stay never count.
TEST_F(Statystyka, StayAcrossTheTurnOfTheMonth) {
    pobyt(10, "2005-01-30", "2005-02-02", 101, {1, 0, 2});
    pobyt(11, "2005-01-20", "2005-01-20", 102, {3});
    Stanowisko s = st();
    EXPECT_EQ(Oblozenie_miesiecy(s, 2005).osobonoclegi, zera(12, {{1, 4}, {2, 2}}));
    EXPECT_EQ(Oblozenie_dni(s, 2005, 1).osobonoclegi, zera(31, {{30, 2}, {31, 2}}));
    EXPECT_EQ(Oblozenie_dni(s, 2005, 2).osobonoclegi, zera(28, {{1, 2}}));
    // A stay over the whole year counts every night of it, in both views.
    pobyt(12, "2004-12-31", "2006-01-01", 102, {3});
    EXPECT_EQ(Oblozenie_miesiecy(s, 2005).razem(), 6 + 365);
    EXPECT_EQ(Oblozenie_dni(s, 2005, 12).razem(), 31);
}

// Guests in a day the property was closed: the day offers no bed-nights, and with a room's
// closure over it less than none; its percentage shows no figure.
TEST_F(Statystyka, NoBedNightsOfferedShowNoPercentage) {
    pobyt(10, "2004-02-10", "2004-02-11", 101, {1});
    sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (101, '2004-02-10', '2004-02-11')");
    Stanowisko s = st();
    const Oblozenie o = Oblozenie_dni(s, 2004, 2);
    EXPECT_EQ(o.udostepnione[9], -2);
    EXPECT_EQ(Tekst_oblozenia(o.osobonoclegi[9], o.udostepnione[9]), "1");
    EXPECT_EQ(Tekst_oblozenia(o.osobonoclegi[14], o.udostepnione[14]), "2 ~ 33,33%");
    EXPECT_EQ(Razem_oblozenia(o), "Razem:  10 ~ 6,99%");
    sql("delete from L_POKOJE where NR_POK <> 0");
    EXPECT_EQ(Razem_oblozenia(Oblozenie_dni(s, 2004, 2)), "Razem:  10");
}

TEST(Procent_oblozenia, RoundsHalfUpToHundredths) {
    struct {
        qint64 t, a;
        const char* p;
    } przypadki[] = {{9, 145, "6,21"}, {13, 2160, "0,60"}, {1, 8, "12,50"},    {2, 3, "66,67"},
                     {1, 3, "33,33"},  {0, 10, "0,00"},    {1, 16000, "0,01"}, {1, 80000, "0,00"},
                     {5, 5, "100,00"}, {7, 5, "140,00"},   {1, 0, ""},         {3, -4, ""}};
    for (const auto& c : przypadki) EXPECT_EQ(Procent_oblozenia(c.t, c.a), c.p) << c.t << "/" << c.a;
}

TEST_F(Statystyka, AMonthOutsideTheYearIsRefused) {
    Stanowisko s = st();
    EXPECT_THROW(Oblozenie_dni(s, 2004, 13), msg::Odmowa);
    EXPECT_THROW(Obroty_dni(s, 2004, 0, true), msg::Odmowa);
}

class Obroty : public Hotel_luty_2004 {
protected:
    void SetUp() override {
        Hotel_luty_2004::SetUp();
        // May 2004: a receipt and the invoice made from it; a correction; purchase and warehouse
        // documents; amounts a single-precision sum would not keep; the month's edges.
        dok(1, "PA", "2004-05-03", "100.00", "122.00");
        dok(2, "FS", "2004-05-03", "100.00", "122.00", "P");
        dok(3, "KFS", "2004-05-10", "-18.03", "-22.00");
        for (const char* t : {"FZ", "KFZ", "PZ", "WZ", "PW", "RW"})
            dok(nastepny_++, t, "2004-05-10", "500.00", "615.00");
        dok(10, "FS", "2004-05-31", "81300.81", "99999.99");
        dok(11, "PA", "2004-05-31", "0.01", "0.01");
        dok(12, "FS", "2004-04-30", "10.00", "12.30");
        dok(13, "PA", "2004-06-01", "1.00", "1.23");
    }
    static void dok(int id, const char* typ, const char* data, const char* netto, const char* brutto,
                    const char* status = "N") {
        sql(QStringLiteral("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, DATA_SPR, WART_NU, WART_BU, STATUS)"
                           " values (%1, '%2', '%3', %4, %5, '%6')")
                .arg(id)
                .arg(typ, data, netto, brutto, status));
    }
    int nastepny_ = 4;
};

std::vector<Kwota> kwoty(int n, std::initializer_list<std::pair<int, const char*>> slupki) {
    std::vector<Kwota> v(n);
    for (auto [i, k] : slupki) v[i - 1] = Kwota::z_tekstu(k);
    return v;
}

TEST_F(Obroty, SalesOfAMonthPerDay) {
    Stanowisko s = st();
    const std::vector<Kwota> brutto = Obroty_dni(s, 2004, 5, false);
    EXPECT_EQ(brutto, kwoty(31, {{3, "122,00"}, {10, "-22,00"}, {31, "100000,00"}}));
    EXPECT_EQ(Razem_obrotow(brutto), "Razem:  100100,00");
    const std::vector<Kwota> netto = Obroty_dni(s, 2004, 5, true);
    EXPECT_EQ(netto, kwoty(31, {{3, "100,00"}, {10, "-18,03"}, {31, "81300,82"}}));
    EXPECT_EQ(Razem_obrotow(netto), "Razem:  81382,79");
    EXPECT_EQ(Razem_obrotow(Obroty_dni(s, 2004, 7, true)), "Razem:  0,00");
}

TEST_F(Obroty, SalesOfAYearPerMonth) {
    Stanowisko s = st();
    EXPECT_EQ(Obroty_miesiecy(s, 2004, false), kwoty(12, {{4, "12,30"}, {5, "100100,00"}, {6, "1,23"}}));
    EXPECT_EQ(Obroty_miesiecy(s, 2003, false), kwoty(12, {}));
}

}  // namespace

// The KT-1 figures: days, bed- and room-days less closures, persons, nights and rooms of the stays
// that arrived in the month, and the foreign tourists by country.
#include "reports/Kt1.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

using Kolumny = std::array<std::optional<int>, 9>;
constexpr std::nullopt_t _ = std::nullopt;

QStringList linie(const Strona_2_kt1& s) {
    QStringList l;
    for (const Kraj_kt1& k : s.kraje)
        l << QStringLiteral("%1 %2/%3/%4")
                 .arg(k.nazwa)
                 .arg(k.osob)
                 .arg(k.noclegow)
                 .arg(k.pokoi ? QString::number(*k.pokoi) : "-");
    return l;
}

class Kt1 : public Hotel_luty_2004 {};

TEST_F(Kt1, February2004OfAHotel) {
    Stanowisko s = st();
    const Strona_2_kt1 p = Oblicz_strone_2(s, 2004, 2);
    EXPECT_TRUE(p.hotelowy);
    EXPECT_EQ(p.kolumny, (Kolumny{27, 145, 74, 4, 3, 10, 7, 5, 5}));
    // France has no guests and is not listed; Poland never is.
    EXPECT_EQ(linie(p), QStringList({"Niemcy 1/3/3", "Czechy 2/4/2"}));
    EXPECT_EQ(p.suma_osob, 3);
    EXPECT_EQ(p.suma_noclegow, 7);
    EXPECT_EQ(p.suma_pokoi, 5);
}

TEST_F(Kt1, KindMonthAndEmptyMonth) {
    struct Przypadek {
        const char* nazwa;
        int rodzaj, rok, miesiac;
        Kolumny kolumny;
        QStringList linie;
        std::optional<int> suma_pokoi;
    } przypadki[] = {
        // Not hotel-type: no rooms, neither in section 2 nor per country.
        {"kind 4", 4, 2004, 2, {27, 145, _, 4, 3, 10, 7, _, _}, {"Niemcy 1/3/-", "Czechy 2/4/-"}, _},
        // The stay that arrived on the 30th counts all its nights in January.
        {"January", 1, 2004, 1, {31, 186 - 7, 93 - 7, 1, 1, 3, 3, 3, 3}, {"Czechy 1/3/3"}, 3},
        {"February 2005", 1, 2005, 2, {28, 6 * 28, 3 * 28, 0, 0, 0, 0, 0, 0}, {}, _},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        rodzaj(c.rodzaj);
        Stanowisko s = st();
        const Strona_2_kt1 p = Oblicz_strone_2(s, c.rok, c.miesiac);
        EXPECT_EQ(p.kolumny, c.kolumny);
        EXPECT_EQ(linie(p), c.linie);
        EXPECT_EQ(p.suma_pokoi, c.suma_pokoi);
        if (c.linie.isEmpty()) EXPECT_FALSE(p.suma_osob);
    }
}

TEST_F(Kt1, ClosuresTakeTheirDaysBedsAndRooms) {
    // February 2005 alone: 28 days, 6 beds, 3 rooms.
    struct Przypadek {
        QStringList zamkniecia;  // NR_POK, DATA_ROZ, DATA_ZAK
        int dni, miejsca, pokoje;
    } przypadki[] = {
        {{"0, '2005-02-10', '2005-02-12'"}, 26, 6 * 26, 3 * 26},
        {{"0, '2005-02-10', '2005-02-11'"}, 27, 6 * 27, 3 * 27},
        // Begun in January, open again on the 3rd: the 1st and 2nd closed.
        {{"0, '2005-01-20', '2005-02-03'"}, 26, 6 * 26, 3 * 26},
        {{"102, '2005-02-05', '2005-02-10'"}, 28, 6 * 28 - 15, 3 * 28 - 5},
        // Overlaps are not merged: two whole closures on one day take the day once, the beds twice.
        {{"0, '2005-02-10', '2005-02-11'", "0, '2005-02-10', '2005-02-12'"}, 26, 6 * 28 - 3 * 6, 3 * 28 - 3 * 3},
        {{"0, '2005-02-27', '2005-03-05'", "101, '2005-02-28', '2005-03-01'"}, 26, 6 * 26 - 2, 3 * 26 - 1},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.zamkniecia.join(" | ").toStdString());
        sql("delete from L_BEZCZYN");
        for (const QString& z : c.zamkniecia)
            sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (" + z + ")");
        Stanowisko s = st();
        const Strona_2_kt1 p = Oblicz_strone_2(s, 2005, 2);
        EXPECT_EQ(p.kolumny[0], c.dni);
        EXPECT_EQ(p.kolumny[1], c.miejsca);
        EXPECT_EQ(p.kolumny[2], c.pokoje);
    }
}

TEST_F(Kt1, ARoomSharedByTwoForeignCountriesCountsForEach) {
    // A German and a Czech in one room of one stay: once in column 9, once per country.
    pobyt(5, "2004-02-20", "2004-02-22", 103, {2, 4});
    Stanowisko s = st();
    const Strona_2_kt1 p = Oblicz_strone_2(s, 2004, 2);
    EXPECT_EQ(p.kolumny[8], 5 + 2);
    EXPECT_EQ(linie(p), QStringList({"Niemcy 2/5/5", "Czechy 3/6/4"}));
    EXPECT_EQ(p.suma_pokoi, 9);
}

TEST_F(Kt1, TwoWindowsKeepTheirOwnRows) {
    Stanowisko a = st("TESTKOMP.1"), b = st("TESTKOMP.2");
    Oblicz_strone_2(a, 2004, 2);
    Oblicz_strone_2(b, 2004, 1);
    auto wiersze = [](const QString& komp) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select ID_KR, OSOB_ZAGR_1 from KT where KOMP = :K order by ID_KR");
        q.bind({{"K", komp}});
        QStringList w;
        for (q.open(); !q.eof(); q.next()) w << q.asString("ID_KR") + ":" + q.asString("OSOB_ZAGR_1");
        return w;
    };
    EXPECT_EQ(wiersze("TESTKOMP.1"), QStringList({"5:1", "7:2"}));
    EXPECT_EQ(wiersze("TESTKOMP.2"), QStringList({"7:1"}));
    // Computing again replaces the area's rows.
    Oblicz_strone_2(a, 2005, 2);
    EXPECT_TRUE(wiersze("TESTKOMP.1").isEmpty());
}

TEST_F(Kt1, MoreCountriesThanLinesAllCountInTheTotals) {
    for (int k = 0; k < 45; ++k) {
        sql(QStringLiteral("insert into L_KRAJE (ID_KR, NAZWA_KR) values (%1, 'Kraj %1')").arg(100 + k));
        sql(QStringLiteral("insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_KR) values (%1, 'Gość', %1)").arg(100 + k));
        pobyt(100 + k, "2004-02-01", "2004-02-02", 101, {100 + k});
    }
    Stanowisko s = st();
    const Strona_2_kt1 p = Oblicz_strone_2(s, 2004, 2);
    EXPECT_EQ(p.kraje.size(), 47u);
    EXPECT_EQ(p.suma_osob, 3 + 45);
    EXPECT_EQ(p.suma_osob, p.kolumny[4]);
    EXPECT_EQ(p.suma_noclegow, p.kolumny[6]);
}

}  // namespace

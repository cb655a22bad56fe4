/*
 * Checks the board plan, the meals counted for each day of a booking, from its default filling to
 * its charge. The working plan lies in TEMP_09, one row for each day, workstation (KOMP) and part
 * (STR); L and P are the two parts of a split. Five meals have a whole and a half count, MENU_1 to
 * MENU_5B, and a charged flag, PL_1 to PL_5. Planer shows one week from Monday, keeps edits in
 * memory and writes them when the week moves or the planner closes. Stored procedures copy plans
 * between TEMP_09 and L_WYZYW.
 */
#include "platform/messages/Odmowa.h"
#include "tests/reservations/BoardFixture.h"

using namespace wyzywienie;

namespace {

// 2024-03-11 is a Monday.
Ustawienia_wyz settings(std::initializer_list<int> dzien_1, std::initializer_list<int> dzien_2,
                        std::initializer_list<int> obowiazkowe = {}) {
    // Meals are numbered from 1 in the lists and from 0 in the arrays. dzien_1 holds the meals
    // served on the first day, dzien_2 those of the last day; a day between them gets both.
    Ustawienia_wyz u;
    for (int n : dzien_1) u.dzien_1[size_t(n - 1)] = true;
    for (int n : dzien_2) u.dzien_2[size_t(n - 1)] = true;
    for (int n : obowiazkowe) u.obowiazkowy[size_t(n - 1)] = true;
    return u;
}

// The dates of the shown week that can be edited, that is, those inside the booking.
QStringList enabled(const Planer& p) {
    QStringList d;
    for (const Dzien& x : p.Tydzien())
        if (x.wlaczony) d << x.data;
    return d;
}

}  // namespace

TEST(BoardWeek, MondayOfTheWeekAndColumnNames) {
    EXPECT_EQ(Poniedzialek("2024-03-13"), "2024-03-11");
    EXPECT_EQ(Poniedzialek("2024-03-11"), "2024-03-11");
    // Sunday still belongs to the week that began on the Monday before, and a week may begin in
    // the previous year.
    EXPECT_EQ(Poniedzialek("2024-03-17"), "2024-03-11");
    EXPECT_EQ(Poniedzialek("2025-01-01"), "2024-12-30");
    // The index is twice the meal number less 2, plus 1 for the half portion: 9 is the half of
    // meal 5. Ustaw_ilosc, ilosc and limit use the same index.
    EXPECT_EQ(Kolumna(0), "MENU_1");
    EXPECT_EQ(Kolumna(1), "MENU_1B");
    EXPECT_EQ(Kolumna(9), "MENU_5B");
}

TEST_F(BoardTest, DefaultPlanServesCompulsoryMealsByFirstAndLastDay) {
    // Breakfast compulsory on the day after a night only, supper on the first day only; lunch is
    // set for both days but not compulsory. Two nights, two adults, a zero plan.
    Przygotuj_plan(st(), "2024-03-13", "2024-03-15");
    Wyzywienie_domyslne(st(), "2024-03-13", "2024-03-15", 2, 0, settings({2, 3}, {1, 2}, {1, 3}));
    // The 13th is the first day and gets supper, the 14th gets both meals, the 15th is the last
    // and gets breakfast. Lunch is served but not compulsory, so it stays 0.
    EXPECT_EQ(row("2024-03-13"), counts({{"MENU_3", 2}}));
    EXPECT_EQ(row("2024-03-14"), counts({{"MENU_1", 2}, {"MENU_3", 2}}));
    EXPECT_EQ(row("2024-03-15"), counts({{"MENU_1", 2}}));

    // Breakfast not served that day is zeroed; other meals keep what the planner put there.
    sql("update TEMP_09 set MENU_1 = 4, MENU_2 = 3 where DATA = '2024-03-13'");
    Wyzywienie_domyslne(st(), "2024-03-13", "2024-03-15", 2, 1, settings({3}, {1}, {1, 3}));
    // The count of 2 goes to the whole portions and the count of 1 to the half portions in
    // MENU_3B. MENU_2 keeps its 3, while the 4 in MENU_1 is gone.
    EXPECT_EQ(row("2024-03-13"), counts({{"MENU_2", 3}, {"MENU_3", 2}, {"MENU_3B", 1}}));
}

TEST_F(BoardTest, PreparedPlanCoversThePeriodAndRefusesAReversedOne) {
    Przygotuj_plan(st(), "2024-03-13", "2024-03-14");
    sql("update TEMP_09 set MENU_2 = 7, PL_2 = 0");
    // The period grows from 2 days to 5. Days already planned keep their counts, 7 on the 13th,
    // and added days start at zero.
    Przygotuj_plan(st(), "2024-03-12", "2024-03-16");
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'TESTKOMP'"), 5);
    EXPECT_EQ(row("2024-03-13"), counts({{"MENU_2", 7}}));
    EXPECT_EQ(row("2024-03-16"), counts({}));
    // New days take the plan's charged flags.
    EXPECT_EQ(number("select count(*) from TEMP_09 where PL_2 = 0"), 5);
    // Shortening the period deletes the rows of days that fall outside it.
    Przygotuj_plan(st(), "2024-03-14", "2024-03-14");
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'TESTKOMP'"), 1);
    try {
        Przygotuj_plan(st(), "2024-03-14", "2024-03-13");
        ADD_FAILURE() << "no refusal";
    } catch (const msg::Odmowa& o) {
        EXPECT_EQ(o.tekst(), "Złe ustawienie daty !!!");
    }
}

TEST_F(BoardTest, WeekButtonsAndEnabledDays) {
    struct Case {
        QString od, do_;
        QString monday;
        QStringList days;
        bool prev, next;
    } cases[] = {
        {"2024-03-13",
         "2024-03-16",
         "2024-03-11",
         {"2024-03-13", "2024-03-14", "2024-03-15", "2024-03-16"},
         false,
         false},
        {"2024-03-13",
         "2024-03-20",
         "2024-03-11",
         {"2024-03-13", "2024-03-14", "2024-03-15", "2024-03-16", "2024-03-17"},
         false,
         true},
        {"2024-03-17", "2024-03-19", "2024-03-11", {"2024-03-17"}, false, true},
        {"2024-03-14", "2024-03-14", "2024-03-11", {"2024-03-14"}, false, false},
    };
    // The planner opens on the week of the arrival, so going back is off in each case. Going on is
    // possible when the departure lies after that Sunday: the 20th is after the 17th, the 16th is
    // not.
    for (const Case& c : cases) {
        Planer p;
        Proc->IBTransaction1.ensureStarted();
        // Rows left in place would be taken over as an existing plan, so each case starts without
        // any.
        sql("delete from TEMP_09");
        p.Otworz(st(), 1, c.od, c.do_);
        EXPECT_EQ(p.Tydzien()[0].data, c.monday) << c.od.toStdString();
        EXPECT_EQ(enabled(p), c.days) << c.od.toStdString();
        EXPECT_EQ(p.Poprzedni_wlaczony(), c.prev) << c.od.toStdString();
        EXPECT_EQ(p.Nastepny_wlaczony(), c.next) << c.od.toStdString();
    }
    // Sunday to Tuesday: the next week enables Monday and Tuesday, previous on, next off.
    Planer p;
    sql("delete from TEMP_09");
    p.Otworz(st(), 1, "2024-03-17", "2024-03-19");
    p.Nastepny_tydzien(st());
    EXPECT_EQ(enabled(p), QStringList({"2024-03-18", "2024-03-19"}));
    EXPECT_TRUE(p.Poprzedni_wlaczony());
    EXPECT_FALSE(p.Nastepny_wlaczony());
}

TEST_F(BoardTest, WeekIsStoredBeforeItMovesAndOnClose) {
    Planer p;
    p.Otworz(st(), 2, "2024-03-15", "2024-03-19");
    p.Ustaw_ilosc(4, 0, 3);  // Friday breakfast
    p.Ustaw_ilosc(6, 5, 1);  // Sunday supper half
    p.Ustaw_platne(1, false);
    // The shown week must be written before the next one is loaded over it, or the edits above
    // would be lost.
    p.Nastepny_tydzien(st());
    EXPECT_EQ(row("2024-03-15"), counts({{"MENU_1", 3}}));
    EXPECT_EQ(row("2024-03-17"), counts({{"MENU_3B", 1}}));
    // A charged flag belongs to the whole plan and not to the shown week: all 5 days have it,
    // including the 18th and 19th, which were not on view when it was changed.
    EXPECT_EQ(number("select count(*) from TEMP_09 where PL_2 = 0 and PL_1 = 1"), 5);
    // The day index counts from the Monday now shown, so 1 is the 19th.
    p.Ustaw_ilosc(1, 9, 2);  // Tuesday provisions half
    p.Zamknij(st());
    EXPECT_FALSE(p.Otwarty());
    EXPECT_EQ(row("2024-03-19"), counts({{"MENU_5B", 2}}));
    EXPECT_EQ(number("select count(*) from TEMP_09"), 5);  // days outside the booking never written

    // Re-opened, the week reads back what was stored.
    p.Otworz(st(), 2, "2024-03-15", "2024-03-19");
    EXPECT_EQ(p.Tydzien()[4].ilosc[0], 3);
    EXPECT_FALSE(p.Platne()[1]);
}

TEST_F(BoardTest, OpeningAgainWhileShownKeepsTheEdits) {
    Planer p;
    p.Otworz(st(), 1, "2024-03-13", "2024-03-15");
    p.Ustaw_ilosc(2, 2, 4);
    // Opening again with a longer period first stores the week on view, so the 4 not yet written
    // is found both in the planner and in the row.
    p.Otworz(st(), 1, "2024-03-13", "2024-03-16");
    EXPECT_EQ(p.Tydzien()[2].ilosc[2], 4);
    EXPECT_EQ(row("2024-03-13"), counts({{"MENU_2", 4}}));
}

TEST_F(BoardTest, FillServesMealsByFirstAndLastDayAndClearZeroesEveryWeek) {
    Planer p;
    p.Otworz(st(), 3, "2024-03-15", "2024-03-18");
    p.Nastepny_tydzien(st());
    p.Ustaw_platne(0, false);
    // Index 4 is MENU_3 on Monday the 18th, the last day, which has no supper. If the 7 survived
    // Wylicz, the row of the 18th would show it.
    p.Ustaw_ilosc(0, 4, 7);
    p.Wylicz(st(), 2, 1, settings({3}, {1}));  // discards the week's edits
    // Wylicz fills every meal served that day, without a list of compulsory ones, and in all weeks
    // of the plan: supper on the 15th, both meals on the 16th and 17th, breakfast on the 18th.
    EXPECT_EQ(row("2024-03-15"), counts({{"MENU_3", 2}, {"MENU_3B", 1}}));
    for (const char* d : {"2024-03-16", "2024-03-17"})
        EXPECT_EQ(row(d), counts({{"MENU_1", 2}, {"MENU_1B", 1}, {"MENU_3", 2}, {"MENU_3B", 1}})) << d;
    EXPECT_EQ(row("2024-03-18"), counts({{"MENU_1", 2}, {"MENU_1B", 1}}));
    EXPECT_EQ(p.Tydzien()[0].ilosc, counts({{"MENU_1", 2}, {"MENU_1B", 1}}));  // the shown Monday reloaded
    EXPECT_EQ(number("select count(*) from TEMP_09 where PL_1 = 1"), 4);       // the fill keeps the flags
    EXPECT_TRUE(p.Platne()[0]);

    // Wylicz read the flags back from the rows and so dropped the change made before it. Czysc
    // keeps this one.
    p.Ustaw_platne(0, false);
    p.Czysc(st());
    for (const char* d : {"2024-03-15", "2024-03-16", "2024-03-17", "2024-03-18"}) EXPECT_EQ(row(d), counts({})) << d;
    EXPECT_EQ(p.Tydzien()[0].ilosc, counts({}));
    EXPECT_FALSE(p.Platne()[0]);  // the boxes stay as they stand
}

TEST_F(BoardTest, SplitPartsShareEachDaysTotal) {
    // The split action's rows: the whole plan on 'L', zeros with the same flags on 'P'.
    for (const char* d : {"2024-03-11", "2024-03-12"}) {
        sql("insert into TEMP_09 (DATA, KOMP, STR, MENU_1, MENU_3B, PL_1) values (:D, 'TESTKOMP', 'L', 5, 2, 0)",
            {{"D", d}});
        sql("insert into TEMP_09 (DATA, KOMP, STR, PL_1) values (:D, 'TESTKOMP', 'P', 0)", {{"D", d}});
    }
    Planer nowa;
    // Mode 6 edits the rows marked P, the part that goes to the new reservation.
    nowa.Otworz(st(), 6, "2024-03-11", "2024-03-12");
    EXPECT_EQ(nowa.Tydzien()[0].ilosc, counts({}));
    // The limit is the sum of both parts for the day, here 5 + 0 and 2 + 0.
    EXPECT_EQ(nowa.Tydzien()[0].limit, counts({{"MENU_1", 5}, {"MENU_3B", 2}}));
    nowa.Ustaw_ilosc(0, 0, 2);
    try {
        // Index 5 is MENU_3B with a total of 2, so 3 is refused, and the text names the day.
        nowa.Ustaw_ilosc(0, 5, 3);
        ADD_FAILURE() << "no refusal above the total";
    } catch (const msg::Odmowa& o) {
        EXPECT_TRUE(o.tekst().contains("2024-03-11")) << o.tekst().toStdString();
    }
    EXPECT_THROW(nowa.Ustaw_ilosc(1, 2, 1), msg::Odmowa);  // nothing of it planned that day
    // A refused count must leave the old one in place.
    EXPECT_EQ(nowa.Tydzien()[0].ilosc[5], 0);
    nowa.Ustaw_platne(0, true);  // the boxes are not stored in split mode
    nowa.Zamknij(st());
    EXPECT_EQ(row("2024-03-11", "P"), counts({{"MENU_1", 2}}));
    // Storing one part writes the rest to the other: of 5 breakfasts 2 went to P, so L is left
    // with 3. Days that were not edited keep their counts.
    EXPECT_EQ(row("2024-03-11", "L"), counts({{"MENU_1", 3}, {"MENU_3B", 2}}));
    EXPECT_EQ(row("2024-03-12", "L"), counts({{"MENU_1", 5}, {"MENU_3B", 2}}));
    EXPECT_EQ(number("select count(*) from TEMP_09 where PL_1 <> 0"), 0);

    // The part that stays may take any count up to the total; the new part gets the rest.
    Planer stara;
    // Mode 5 edits the rows marked L. The limit is still 3 + 2 = 5, so taking all 5 back leaves 0
    // in P.
    stara.Otworz(st(), 5, "2024-03-11", "2024-03-12");
    EXPECT_EQ(stara.Tydzien()[0].ilosc[0], 3);
    EXPECT_EQ(stara.Tydzien()[0].limit[0], 5);
    stara.Ustaw_ilosc(0, 0, 5);
    stara.Zamknij(st());
    EXPECT_EQ(row("2024-03-11", "P"), counts({}));
    EXPECT_EQ(row("2024-03-11", "L"), counts({{"MENU_1", 5}, {"MENU_3B", 2}}));
}

TEST_F(BoardTest, CountsOutsideTheRangeAreRefusedInNormalModeToo) {
    Planer p;
    p.Otworz(st(), 1, "2024-03-11", "2024-03-11");
    // A count may be 0 to 200 with both ends allowed; 200 is accepted below.
    EXPECT_THROW(p.Ustaw_ilosc(0, 0, 201), msg::Odmowa);
    EXPECT_THROW(p.Ustaw_ilosc(0, 0, -1), msg::Odmowa);
    p.Ustaw_ilosc(0, 0, 200);
    p.Zamknij(st());
    // A plan filled above 200 shows and stores 200.
    sql("update TEMP_09 set MENU_2 = 250");
    p.Otworz(st(), 1, "2024-03-11", "2024-03-11");
    EXPECT_EQ(p.Tydzien()[0].ilosc[2], 200);
}

TEST_F(BoardTest, BoardChargeIsADatabaseSum) {
    // Whole and half breakfast at 20 and 10, supper at 35.50 and 17.25.
    sql("update SYSTEM_2 set SN_C = 20, SN_P = 10, KO_C = 35.50, KO_P = 17.25, OB_C = 99, OB_P = 99");
    Planer p;
    p.Otworz(st(), 3, "2024-03-11", "2024-03-13");  // 3 days
    // Both meals are served on the first and on the last day, so the three days are alike and the
    // charge is three times that of one day.
    p.Wylicz(st(), 2, 1, settings({1, 3}, {1, 3}));
    // Per day: 2 * 20 + 10 + 2 * 35.50 + 17.25 = 138.25.
    EXPECT_EQ(Koszt_wyzywienia(st(), "C", true), Kwota::z_groszy(3 * 13825));
    // With the last argument false the charge is zero, whatever the plan holds.
    EXPECT_EQ(Koszt_wyzywienia(st(), "C", false), Kwota::z_groszy(0));
    sql("update TEMP_09 set PL_3 = 0");
    // Supper is no longer charged, which leaves 2 × 20 + 10 = 50 a day.
    EXPECT_EQ(Koszt_wyzywienia(st(), "C", true), Kwota::z_groszy(3 * 5000));
    // One day of 2 whole and 1 half breakfast costs 50; each part counts its own rows.
    sql("delete from TEMP_09");
    sql("insert into TEMP_09 (DATA, KOMP, STR, MENU_1, MENU_1B, PL_1) values ('2024-03-11', 'TESTKOMP', 'L', 2, 1, 1)");
    sql("insert into TEMP_09 (DATA, KOMP, STR, MENU_1, PL_1) values ('2024-03-11', 'TESTKOMP', 'P', 1, 1)");
    sql("insert into TEMP_09 (DATA, KOMP, STR, MENU_1, PL_1) values ('2024-03-11', 'INNY', '', 9, 1)");
    EXPECT_EQ(Koszt_wyzywienia(st(), "L", true), Kwota::z_groszy(5000));
    EXPECT_EQ(Koszt_wyzywienia(st(), "P", true), Kwota::z_groszy(2000));
    // C takes both parts together, 50 + 20 = 70. The 9 breakfasts of INNY are not counted.
    EXPECT_EQ(Koszt_wyzywienia(st(), "C", true), Kwota::z_groszy(7000));
    sql("delete from TEMP_09 where KOMP = 'TESTKOMP'");
    // A sum over no rows is null in the database and has to come back as a zero amount.
    EXPECT_EQ(Koszt_wyzywienia(st(), "C", true), Kwota::z_groszy(0));
}

TEST_F(BoardTest, ProceduresMoveAPlanBetweenBookingAndWorkRows) {
    Przygotuj_plan(st(), "2024-03-11", "2024-03-12");
    sql("update TEMP_09 set MENU_2 = 3, MENU_4B = 1, PL_5 = 0 where DATA = '2024-03-12'");
    // The rows are marked as one part of a split, and copying them to L_WYZYW must work all the
    // same.
    sql("update TEMP_09 set STR = 'L'");
    sql("insert into TEMP_09 (DATA, KOMP, MENU_1) values ('2024-03-11', 'INNY', 8)");
    // A is the number of the booking, POM1 its kind and POM2 the workstation whose work rows are
    // used. ZEROWANIE_WYZ takes a date in POM1 instead.
    auto run = [&](const QString& name, int a, const QString& pom1, const QString& pom2) {
        db::executeProcedure(Proc->IBDatabase1, Proc->IBTransaction1, name,
                             {{"A", a}, {"B", 0}, {"C", 0}, {"POM1", pom1}, {"POM2", pom2}, {"POM3", ""}});
    };
    run("KOP_ZAWART_BAZA_WYZ", 17, "R", "TESTKOMP");
    run("KOP_ZAWART_BAZA_WYZ", 23, "P", "TESTKOMP");
    // Kind R puts the number in ID_REZ and leaves ID_PB at 0; kind P does the reverse. The two
    // bookings therefore never mix, even with equal numbers.
    EXPECT_EQ(number("select count(*) from L_WYZYW where MENU = 'R' and ID_REZ = 17 and ID_PB = 0"), 2);
    EXPECT_EQ(number("select count(*) from L_WYZYW where MENU = 'P' and ID_PB = 23 and ID_REZ = 0"), 2);
    // With the work rows gone, whatever is found below must have come from L_WYZYW.
    sql("delete from TEMP_09 where KOMP = 'TESTKOMP'");
    run("KOP_BAZA_ZAWART_WYZ", 17, "R", "TESTKOMP");
    EXPECT_EQ(row("2024-03-12"), counts({{"MENU_2", 3}, {"MENU_4B", 1}}));
    EXPECT_EQ(number("select PL_5 from TEMP_09 where KOMP = 'TESTKOMP' and DATA = '2024-03-12'"), 0);
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'TESTKOMP'"), 2);
    run("KOP_BAZA_ZAWART_WYZ", 23, "P", "TESTKOMP");  // adds, never replaces
    // Two rows from the copy before and two from this one. A caller that wants only the new plan
    // must delete the old work rows first.
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'TESTKOMP'"), 4);
    run("ZEROWANIE_WYZ", 0, "2024-03-20", "NOWY");
    // The sum is 1 because a fresh row has zero counts and its charged flag set.
    EXPECT_EQ(number("select MENU_1 + MENU_5B + PL_1 from TEMP_09 where KOMP = 'NOWY' and DATA = '2024-03-20'"), 1);
}

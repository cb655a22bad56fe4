/*
 * Checks how reservations are listed, described, taken back from the archive and picked at
 * check-in. A filter holds its conditions as text and its values apart, and Zapytanie_rezerwacji
 * builds the list query from that text and a sort. The information and check-in functions count
 * the cost anew and fill work rows marked with the workstation's name in KOMP. Rows marked INNY
 * belong to another workstation and must survive. Taking a reservation back from the archive first
 * looks for its stay and for taken rooms, and refuses with msg::Odmowa.
 */
#include "reservations/Rezerwacje.h"

#include "core/Dokumenty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"
#include "tests/reservations/RezerwacjeFixture.h"

namespace {

class Lista : public RezerwacjeTest {
protected:
    // The conditions go into the query text and the values are bound as its parameters, so both
    // must come from the same filter.
    QStringList numbers(bool archiwum, const Filtr_listy& f, const QString& sort) {
        return column(Zapytanie_rezerwacji(archiwum, f.tekst(), sort), "CALY_NR_REZ", f.wartosci());
    }
};

TEST_F(Lista, NumberSortGoesByYearThenNumber) {
    // Sorted as text, 10/2004 would come before 9/2004, and sorted by number alone, 1/2005 would
    // come first. These three rows tell both mistakes from the right order.
    for (auto [nr, rok] : {std::pair{1, 2005}, {10, 2004}, {9, 2004}}) {
        Rez r;
        r.nr = nr;
        r.rok = rok;
        reservation(r);
    }
    Filtr_listy f;
    EXPECT_EQ(numbers(false, f, "CALY_NR_REZ"), QStringList({"9/2004", "10/2004", "1/2005"}));
    // DESC has to turn round both the year and the number.
    EXPECT_EQ(numbers(false, f, "CALY_NR_REZ DESC"), QStringList({"1/2005", "10/2004", "9/2004"}));
}

TEST_F(Lista, ShowsActiveRowsWithMissingGuestFormAndUser) {
    Rez a;
    a.nr = 1;
    a.id_go = 999;  // no such guest
    reservation(a);
    Rez b;
    b.nr = 2;
    b.arch = "T";
    reservation(b);
    Filtr_listy f;
    // Reservation 1 is listed although guest 999 does not exist, so a missing guest must not drop
    // the row from the query.
    EXPECT_EQ(numbers(false, f, "DATA_ROZ"), QStringList({"1/2004"}));
    EXPECT_EQ(numbers(true, f, "DATA_ROZ"), QStringList({"2/2004"}));
}

TEST_F(Lista, FilterByArrivalAndAnyText) {
    Rez r;
    // One Rez is changed and stored three times, so what is set for one reservation carries over
    // to the next. That is why the remarks are cleared before the third.
    r.nr = 1, r.od = "2004-05-01", r.do_ = "2004-05-03", r.id_go = guest("O'Brien John"), r.pokoje = {101};
    reservation(r);
    r.nr = 2, r.od = "2004-05-31", r.do_ = "2004-06-02", r.id_go = guest("OBrien Anna"), r.pokoje = {12};
    r.uwagi = "late arrival";
    reservation(r);
    r.nr = 3, r.od = "2004-06-01", r.do_ = "2004-06-04", r.id_go = guest("Kowalski"), r.pokoje = {7};
    r.uwagi.clear();
    reservation(r);

    struct Case {
        Ustawienia_filtru_rezerwacji u;
        QStringList expected;
    };
    // Each filter is given as date switch, from, to, text switch and text. The dates are compared
    // with the arrival only: 2/2004 arrives on 05-31 and leaves on 06-02, and the single day 05-31
    // finds it. The text search also looks at the departure, so 2004-06 finds 2/2004 as well as
    // 3/2004. With both switches on, a row must meet both conditions.
    const Case cases[] = {
        {{true, "2004-05-01", "2004-05-31", false, {}}, {"1/2004", "2/2004"}},  // both days included
        {{true, "2004-05-31", "2004-05-31", false, {}}, {"2/2004"}},
        {{true, "2004-06-02", "2004-06-01", false, {}}, {}},  // from after to
        {{false, {}, {}, true, "O'Brien"}, {"1/2004"}},       // the apostrophe literally
        {{false, {}, {}, true, "' or '1'='1"}, {}},
        {{false, {}, {}, true, "10"}, {"1/2004"}},  // part of room 101
        {{false, {}, {}, true, "2004-06"}, {"2/2004", "3/2004"}},
        {{false, {}, {}, true, "late"}, {"2/2004"}},    // notes
        {{false, {}, {}, true, "3/2004"}, {"3/2004"}},  // full number
        {{false, {}, {}, true, ""}, {"1/2004", "2/2004", "3/2004"}},
        {{true, "2004-05-01", "2004-05-31", true, "Brien"}, {"1/2004", "2/2004"}},
        {{true, "2004-05-02", "2004-06-30", true, "Brien"}, {"2/2004"}},
        {{}, {"1/2004", "2/2004", "3/2004"}},
    };
    for (const Case& c : cases) {
        Filtr_listy f;
        f.dodaj("(1 = 0)");  // a previous filter is dropped
        Zbuduj_filtr_rezerwacji(c.u, f);
        // An empty search text with its switch on still counts as a filter, although it lets every
        // row through.
        EXPECT_EQ(f.pusty(), !c.u.daty && !c.u.dowolnie);
        // What the user types must travel as a bound value and not stand in the query text, where
        // the apostrophe of O'Brien would end the literal.
        EXPECT_FALSE(f.tekst().contains("Brien")) << f.tekst().toStdString();
        EXPECT_EQ(numbers(false, f, "CALY_NR_REZ"), c.expected) << c.u.tekst.toStdString() << c.u.od.toStdString();
    }
}

TEST_F(Lista, CheckInFilterOffersTodayOrEarlier) {
    Rez r;
    r.nr = 1, r.od = "2004-05-09";
    reservation(r);
    r.nr = 2, r.od = "2004-05-10";
    reservation(r);
    r.nr = 3, r.od = "2004-05-11";
    reservation(r);
    Filtr_listy f;
    // With false only arrivals on the given day are offered, with true earlier ones too. A later
    // arrival, here 05-11, is offered in neither case.
    Filtr_przyjazdow("2004-05-10", false, f);
    EXPECT_EQ(numbers(false, f, "CALY_NR_REZ"), QStringList({"2/2004"}));
    // The filter is used again without clearing. The call must drop the condition set before, or
    // 1/2004 would stay hidden.
    Filtr_przyjazdow("2004-05-10", true, f);
    EXPECT_EQ(numbers(false, f, "CALY_NR_REZ"), QStringList({"1/2004", "2/2004"}));
}

// ---------------------------------------------------------------- information

TEST_F(RezerwacjeTest, InformationComputesCostFromPresentPrices) {
    Kalkulacja_wyzywienia = "N";
    room(11, 2, "100");
    room(12, 2, "150");
    Rez r;
    r.rozl = "N", r.gr_cen = 3, r.od = "2004-05-10", r.do_ = "2004-05-13", r.pokoje = {11, 12};
    r.przewid = "1", r.potwierdz = "Nie";
    const int id = reservation(r);
    const Informacja_rezerwacji i = Informacja_o_rezerwacji(st(), id);
    // 3 nights × (100 + 150) = 750. The stored przewid of 1 is not shown, because the cost is
    // counted from the present room prices.
    EXPECT_EQ(i.koszt.tekst(), "750,00");
    EXPECT_EQ(i.metoda, "wg cen pokoi");
    EXPECT_EQ(i.cena.tekst(), "0,00");
    // The price is enabled only where the method uses one. By room prices it is off and shows
    // 0,00; the reservation priced per person below has it on.
    EXPECT_FALSE(i.cena_wlaczona);
    EXPECT_FALSE(i.potwierdzona);
    EXPECT_EQ(i.tytul, "Informacja o rezerwacji nr 1/2004");
    EXPECT_EQ(i.pokoje.size(), 2);

    Rez t;
    t.nr = 2, t.rozl = "T", t.ilosc = 2, t.ilosc_d = 1, t.cena_osnoc = "50", t.od = "2004-05-10", t.do_ = "2004-05-12";
    const Informacja_rezerwacji j = Informacja_o_rezerwacji(st(), reservation(t));
    // Two adults and one child count alike: 2 nights × 3 persons × 50 = 300.
    EXPECT_EQ(j.koszt.tekst(), "300,00");
    EXPECT_EQ(j.cena.tekst(), "50,00");
    EXPECT_TRUE(j.cena_wlaczona);
    EXPECT_TRUE(j.potwierdzona);
}

TEST_F(RezerwacjeTest, InformationLoadsThePlanOfThisWorkstationOnly) {
    Rez r;
    const int id = reservation(r);
    sql("insert into L_WYZYW (ID_PB, MENU, MENU_1, DATA, ID_REZ) values (0, 'R', 2, '2004-05-10', :R)", {{"R", id}});
    sql("insert into TEMP_09 (DATA, KOMP, STR) values ('2004-01-01', 'TESTKOMP', '')");
    sql("insert into TEMP_09 (DATA, KOMP, STR) values ('2004-01-01', 'INNY', '')");
    Informacja_o_rezerwacji(st(), id);
    // TEMP_09 is shared by the workstations. Loading the plan replaces this workstation's old row
    // of 2004-01-01 and leaves the row of INNY alone.
    EXPECT_EQ(column("select DATA from TEMP_09 where KOMP = 'TESTKOMP'", "DATA"), QStringList({"2004-05-10"}));
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'INNY'"), 1);
}

// ---------------------------------------------------------------- archive

TEST_F(RezerwacjeTest, RestoreRefusedWhileItsStayExists) {
    // The stay is itself archived and still blocks: its existence is enough.
    sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, CALY_NR_PB, ARCH) values (77, '2004-05-10', '2004-05-12', "
        "'5/2004', 'T')");
    Rez r;
    r.arch = "T", r.id_pb = 77;
    const int id = reservation(r);
    try {
        Wycofaj_z_archiwum(st(), id);
        // Reached only when nothing was refused. FAIL() records the failure and returns from the
        // test, so the code after the catch does not run.
        FAIL();
    } catch (const msg::Odmowa& o) {
        EXPECT_EQ(o.tekst(),
                  "Z wybranej rezerwacji został stworzony pobyt nr 5/2004.\n"
                  "Nie można wycofać rezerwacji z archiwum !");
    }
    // With the stay gone the same call goes through and sets ARCH back to N.
    sql("delete from L_POBYT where ID_PB = 77");
    Wycofaj_z_archiwum(st(), id);
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :R and ARCH = 'N'", {{"R", id}}), 1);
}

TEST_F(RezerwacjeTest, RestoreRefusedWhenItsRoomIsTakenMeanwhile) {
    room(11, 2);
    room(12, 2);
    Rez r;
    r.arch = "T", r.od = "2004-05-10", r.do_ = "2004-05-14", r.pokoje = {11, 12};
    const int id = reservation(r);
    Rez inna;
    inna.nr = 2, inna.od = "2004-05-14", inna.do_ = "2004-05-16", inna.pokoje = {12};  // leaves on our departure
    reservation(inna);
    // The periods 10 to 14 and 14 to 16 May share only the day on which one leaves and the other
    // arrives. That is no overlap, because the room is free for the night.
    EXPECT_NO_THROW(Sprawdz_wycofanie(st(), id));

    // The other reservation keeps room 12 from above. From 13 to 14 May it needs the night of the
    // 13th, which lies inside 10 to 14.
    inna.nr = 3, inna.od = "2004-05-13", inna.do_ = "2004-05-14";
    reservation(inna);
    try {
        Wycofaj_z_archiwum(st(), id);
        FAIL();
    } catch (const msg::Odmowa& o) {
        EXPECT_EQ(o.tekst(),
                  "Pokój nr 12 jest już zajęty w okresie tej rezerwacji.\n"
                  "Nie można wycofać rezerwacji z archiwum !");
    }
    // A refused restore must leave the reservation in the archive.
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :R and ARCH = 'T'", {{"R", id}}), 1);
}

TEST_F(RezerwacjeTest, RestoreRefusedWhenAStayOrClosureHoldsTheRoom) {
    room(11, 2);
    Rez r;
    r.arch = "T", r.pokoje = {11};
    const int id = reservation(r);
    sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, ARCH) values (5, '2004-05-11', '2004-05-15', 'N')");
    // The stay reaches its room through L_OBSADA, so the check has to look there and not only at
    // rooms held by reservations.
    sql("insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ) values (1, 5, 11, 1)");
    EXPECT_THROW(Sprawdz_wycofanie(st(), id), msg::Odmowa);
    // An archived stay of somebody else no longer holds the room. This differs from the
    // reservation's own stay, found by its ID_PB, which blocks even when archived.
    sql("update L_POBYT set ARCH = 'T'");
    EXPECT_NO_THROW(Sprawdz_wycofanie(st(), id));
    sql("insert into L_BEZCZYN (ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK) values (1, 11, '2004-05-09', '2004-05-11')");
    // The closure from 9 to 11 May covers the night of the 10th. The stay is archived by now, so
    // the closure alone causes the refusal.
    EXPECT_THROW(Sprawdz_wycofanie(st(), id), msg::Odmowa);
}

// ---------------------------------------------------------------- check-in pick

TEST_F(RezerwacjeTest, CheckInPickWritesOneWorkRowPerBedOfThisWorkstation) {
    Kalkulacja_wyzywienia = "N";
    room(11, 3, "100");
    room(12, 2, "150");
    Rez r;
    // The rooms are given as 12, 11 on purpose: the result must list them in ascending order.
    r.rozl = "N", r.gr_cen = 3, r.od = "2004-05-10", r.do_ = "2004-05-13", r.pokoje = {12, 11}, r.zal = "200";
    r.id_go = guest("Nowak Jan"), r.uwagi = "cisza";
    const int id = reservation(r);
    sql("insert into L_WYZYW (ID_PB, MENU, MENU_1, DATA, ID_REZ) values (0, 'R', 2, '2004-05-10', :R)", {{"R", id}});
    // Rows of another workstation and a stale row of ours.
    sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (11, 1, 'INNY', 5)");
    sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (99, 1, 'TESTKOMP', 5)");
    sql("insert into TEMP_09 (DATA, KOMP, STR) values ('2004-01-01', 'INNY', '')");

    const Przyjecie_rezerwacji p = Przyjmij_rezerwacje(st(), id, "N", "2004-05-01");
    // The free rooms of the period, recomputed after the work rows were written: the
    // reservation's own rooms are free and chosen.
    EXPECT_EQ(column("select NR_POK from ZN_POKOI where KOMP = 'TESTKOMP' and REZ = 'W' and STR = 'L'"
                     " order by NR_POK",
                     "NR_POK"),
              QStringList({"11", "12"}));
    // Room 11 has 3 beds and room 12 has 2, which gives five rows. ID_GO is 0 in each, as the
    // reservation's guest is not placed in a bed here but returned in id_go. The old row for room
    // 99 must be gone.
    EXPECT_EQ(column("select NR_POK || '-' || POZ || '-' || ID_GO R from L_POZOB where KOMP = 'TESTKOMP'"
                     " order by NR_POK, POZ",
                     "R"),
              QStringList({"11-1-0", "11-2-0", "11-3-0", "12-1-0", "12-2-0"}));
    EXPECT_EQ(column("select NR_POK || '-' || ID_GO R from L_POZOB where KOMP = 'INNY'", "R"), QStringList({"11-5"}));
    EXPECT_EQ(column("select DATA from TEMP_09 where KOMP = 'TESTKOMP'", "DATA"), QStringList({"2004-05-10"}));
    EXPECT_EQ(number("select count(*) from TEMP_09 where KOMP = 'INNY'"), 1);
    EXPECT_EQ(p.pokoje, QList<int>({11, 12}));
    // 3 nights × (100 + 150), the same count as in the information about a reservation.
    EXPECT_EQ(p.koszt.tekst(), "750,00");
    EXPECT_EQ(p.zaliczka.tekst(), "200,00");
    EXPECT_EQ(p.forma, QString::fromUtf8("gotówka"));
    EXPECT_EQ(p.nazwa_go, "Nowak Jan");
    EXPECT_EQ(p.uwagi, "cisza");
    EXPECT_EQ(p.metoda, "wg cen pokoi");
    EXPECT_EQ(p.id_go, r.id_go);
}

TEST_F(RezerwacjeTest, CheckInPickOfAReservationWithoutRooms) {
    room(11, 2);  // the new stay's free rooms are recomputed: one room to offer
    Rez r;
    r.rozl = "C", r.cena = "999.99";
    const int id = reservation(r);
    const Przyjecie_rezerwacji p = Przyjmij_rezerwacje(st(), id, "N", "2004-05-01");
    EXPECT_TRUE(p.pokoje.isEmpty());
    // Without rooms there are no beds, so no work rows are written, and the pick still succeeds.
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = 'TESTKOMP'"), 0);
    // A fixed price is the cost itself, with no rooms or nights in it.
    EXPECT_EQ(p.koszt.tekst(), "999,99");
    EXPECT_EQ(p.cena.tekst(), "999,99");
    EXPECT_TRUE(p.cena_wlaczona);
}

// The amount is held in hundredths. -50 checks that the minus survives when the whole part is 0,
// and 105 that the hundredths are padded to two digits, 1,05 and not 1,5.
TEST(Kwoty, AmountTexts) {
    EXPECT_EQ(Kwota::z_groszy(150000).tekst(), "1500,00");
    EXPECT_EQ(Kwota::z_groszy(0).tekst(), "0,00");
    EXPECT_EQ(Kwota::z_groszy(-50).tekst(), "-0,50");
    EXPECT_EQ(Kwota::z_groszy(105).tekst(), "1,05");
}

}  // namespace

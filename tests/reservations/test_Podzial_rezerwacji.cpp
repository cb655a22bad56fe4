/*
 * Splits one reservation into two and checks what each side ends up with. Side 1 stays with the
 * old number, side 2 becomes a new reservation. Each test opens the split with Otworz, which takes
 * the next number and holds it in LOCK, then moves rooms and persons, and mostly finishes with
 * Podziel or Zamknij, after which no number is held. Results are read back from the tables, and a
 * refusal arrives as msg::Odmowa and is compared by its text.
 */
#include "reservations/Podzial_rezerwacji.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <functional>

namespace {

class Podzial : public RezerwacjeTest {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        // The price of 100 matters only where a side is costed by room prices; the other costs
        // come from the reservation's price per person.
        for (int nr : {101, 102, 103}) room(nr, 2, "100");
        gosc_ = guest("Kowalski Jan");
    }
    // Three rooms, 3 adults and a child, an advance, remarks and a two-day plan with 2 dinners a
    // day, dinner not charged.
    int three_rooms() {
        Rez r;
        r.id_go = gosc_, r.pokoje = {101, 102, 103}, r.zal = "100", r.ilosc = 3, r.ilosc_d = 1;
        r.rozl = "T", r.cena_osnoc = "50", r.uwagi = "Parter";
        const int id = reservation(r);
        // Three day rows for two nights: the arrival day and the departure day each have a row of
        // their own.
        for (const char* d : {"2004-05-10", "2004-05-11", "2004-05-12"})
            sql("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_2, PL_2) values (0, 'R', :R, :D, 2, 0)",
                {{"R", id}, {"D", QString(d)}});
        return id;
    }
    // Gives the text of the refusal, or an empty string when f ends normally, so comparing with an
    // expected text also fails when nothing was refused. Any other exception passes through and
    // fails the test.
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    // The highest number in LOCK. The maximum over no rows is null, which coalesce turns into 0,
    // so 0 means that no number is held.
    qint64 held() { return number("select coalesce(max(REZ), 0) from LOCK"); }
    int gosc_ = 0;
};

TEST_F(Podzial, OneRoomIsRefusedWithoutHoldingANumber) {
    Rez r;
    r.pokoje = {101};
    const int id = reservation(r);
    Podzial_rezerwacji p;
    EXPECT_EQ(refusal([&] { p.Otworz(st(), id, Data_dzis()); }),
              "Rezerwacji nie można podzielić, ponieważ obejmuje tylko jeden pokój !");
    // A refused Otworz must leave the object closed and LOCK empty, since a caller has no reason
    // to call Zamknij after it.
    EXPECT_FALSE(p.Otwarty());
    EXPECT_EQ(held(), 0);
}

// Persons divide under fixed totals; a typed value is cut to 0..total.
TEST_F(Podzial, PersonsSplitUnderFixedTotals) {
    Podzial_rezerwacji p;
    p.Otworz(st(), three_rooms(), Data_dzis());
    struct Case {
        int strona, dorosli, s1, s2;
    } cases[] = {{1, 5, 3, 0}, {2, 1, 2, 1}, {1, -4, 0, 3}, {2, 3, 0, 3}, {1, 2, 2, 1}};
    // All cases run on one object, so each result must depend on the last value only. The side
    // named gets the value cut to 0..3 and the other side the rest: 5 on side 1 gives 3 and 0,
    // then 1 on side 2 gives 2 and 1, then -4 on side 1 gives 0 and 3.
    for (const Case& c : cases) {
        p.Ustaw_doroslych(c.strona, c.dorosli);
        EXPECT_EQ(p.Strona(1).dorosli, c.s1) << c.strona << " " << c.dorosli;
        EXPECT_EQ(p.Strona(2).dorosli, c.s2) << c.strona << " " << c.dorosli;
    }
    // The only child goes to side 2: 9 is cut to 1, which leaves 0 on side 1.
    p.Ustaw_dzieci(2, 9);
    EXPECT_EQ(p.Strona(1).dzieci, 0);
    EXPECT_EQ(p.Strona(2).dzieci, 1);
}

// The cost of a side follows its own persons, rooms and board half.
TEST_F(Podzial, CostOfEachSide) {
    Podzial_rezerwacji p;
    p.Otworz(st(), three_rooms(), Data_dzis());
    // 2 nights × 4 persons × 50.
    EXPECT_EQ(p.Koszt(st(), 1, false).tekst(), "400,00");
    // Right after opening, everybody and every room is on side 1, so side 2 costs nothing.
    EXPECT_EQ(p.Koszt(st(), 2, false).tekst(), "0,00");
    p.Przenies(103);
    p.Ustaw_doroslych(2, 1);
    // One adult of the four persons has moved: 2 nights × 3 × 50 = 300 stays and 2 × 1 × 50 = 100
    // goes, together still 400.
    EXPECT_EQ(p.Koszt(st(), 1, false).tekst(), "300,00");
    EXPECT_EQ(p.Koszt(st(), 2, false).tekst(), "100,00");
    // Method, group and price are set for each side alone. By room prices the persons no longer
    // count, only the rooms left on the side.
    p.Strona(1).metoda = "wg cen pokoi";
    p.Strona(1).grupa = 3;
    EXPECT_EQ(p.Koszt(st(), 1, false).tekst(), "400,00");  // 2 nights × rooms 101, 102 at 100
    p.Strona(2).metoda = "cena ustalona";
    p.Strona(2).cena = Kwota::z_tekstu("77,5");
    // A fixed price is the whole cost, multiplied neither by nights nor by persons.
    EXPECT_EQ(p.Koszt(st(), 2, false).tekst(), "77,50");
}

TEST_F(Podzial, NewReservationTakesTheMovedRoomsAndTheNextNumber) {
    // The new number belongs to the current year, not to the year of the split reservation, which
    // is 1/2004. Number 7 in the current year therefore makes the next one 8.
    const QString rok = Data_dzis().left(4);
    Rez inna;
    inna.nr = 7, inna.rok = rok.toInt(), inna.od = "2004-08-01", inna.do_ = "2004-08-02";
    reservation(inna);
    const int id = three_rooms();
    // Values other than the fixture's usual ones, so that the check below shows they were copied
    // to the new reservation.
    sql("update L_REZERWA set POTWIERDZ = 'Nie', NR_FO = 2 where ID_REZ = :R", {{"R", id}});

    Podzial_rezerwacji p;
    p.Otworz(st(), id, Data_dzis());
    EXPECT_EQ(p.Numer(), 8);
    EXPECT_EQ(held(), 8);
    // Room 102 is the middle one, so the list that stays must be rebuilt as 101,103 and not just
    // shortened at one end.
    p.Przenies(102);
    p.Ustaw_doroslych(2, 1);
    // The first flag decides whether the remarks are copied. With false the new reservation has
    // none, and the old one keeps its own.
    const Wynik_podzialu w = p.Podziel(st(), false, false, Data_dzis());
    EXPECT_EQ(w.caly_nr, "8/" + rok);
    EXPECT_EQ(held(), 0);

    // One text for each row, so a single comparison covers all these columns. ZAL is multiplied by
    // 100 and cast to a whole number, which keeps the format of decimals out of the result.
    const QString nowa =
        "select DATA_ROZ || ' ' || DATA_ZAK || ' ' || ID_GO || ' ' || DATA_REZ || ' ' || NR_FO || ' ' ||"
        " POTWIERDZ || ' ' || cast(ZAL * 100 as bigint) || ' ' || NR_REZ || ' ' || CALY_NR_REZ || ' ' ||"
        " ROK || ' ' || LISTA_POK || ' ' || ILOSC || ' ' || ILOSC_D || ' ' || ARCH as R"
        " from L_REZERWA where ID_REZ = :R";
    // The new reservation takes the guest, the dates and the confirmation state, but no advance:
    // ZAL is 0 here, and the full 100 (10000) stays with the old one.
    EXPECT_EQ(
        column(nowa, "R", {{"R", w.id_rez}}),
        QStringList{QString("2004-05-10 2004-05-12 %1 2004-01-02 2 Nie 0 8 8/%2 %2 102 1 0 N").arg(gosc_).arg(rok)});
    EXPECT_EQ(
        column(nowa, "R", {{"R", id}}),
        QStringList{QString("2004-05-10 2004-05-12 %1 2004-01-02 2 Nie 10000 1 1/2004 2004 101,103 2 1 N").arg(gosc_)});
    EXPECT_EQ(column("select NR_POK from L_POKREZ where ID_REZ = :R", "NR_POK", {{"R", w.id_rez}}), QStringList{"102"});
    EXPECT_EQ(column("select UWAGI_REZ from L_REZERWA where ID_REZ = :R", "UWAGI_REZ", {{"R", w.id_rez}}),
              QStringList{""});
    EXPECT_EQ(column("select UWAGI_REZ from L_REZERWA where ID_REZ = :R", "UWAGI_REZ", {{"R", id}}),
              QStringList{"Parter"});
    // Cost by persons: 2 nights × 3 persons × 50 stays, 2 nights × 1 × 50 goes.
    EXPECT_EQ(number("select cast(PRZEWID * 100 as bigint) from L_REZERWA where ID_REZ = :R", {{"R", id}}), 30000);
    EXPECT_EQ(number("select cast(PRZEWID * 100 as bigint) from L_REZERWA where ID_REZ = :R", {{"R", w.id_rez}}),
              10000);
    // Without opening the planner: the old plan stays, the new one has its days with zero counts
    // and the same charged flags.
    const QString plan =
        "select DATA || ' ' || MENU_2 || ' ' || PL_1 || PL_2 as R from L_WYZYW where ID_REZ = :R"
        " and MENU = 'R' order by DATA";
    // PL_1 and PL_2 are joined without a space: the final 10 is PL_1 = 1 and PL_2 = 0, breakfast
    // charged and dinner not.
    EXPECT_EQ(column(plan, "R", {{"R", id}}), (QStringList{"2004-05-10 2 10", "2004-05-11 2 10", "2004-05-12 2 10"}));
    EXPECT_EQ(column(plan, "R", {{"R", w.id_rez}}),
              (QStringList{"2004-05-10 0 10", "2004-05-11 0 10", "2004-05-12 0 10"}));
}

// The planner's split mode moves counts between the halves; each half becomes its reservation's plan.
TEST_F(Podzial, BoardHalvesGoToTheirReservations) {
    const int id = three_rooms();
    Podzial_rezerwacji p;
    p.Otworz(st(), id, Data_dzis());
    p.Przenies(103);
    wyzywienie::Planer planer;
    // The planner gets nothing from p, so the two meet only in shared state outside both objects.
    // Mode 6 edits the part that goes to the new reservation.
    planer.Otworz(st(), 6, "2004-05-10", "2004-05-12");
    planer.Ustaw_ilosc(0, 2, 1);  // Monday 2004-05-10, whole dinners
    planer.Ustaw_ilosc(2, 2, 2);
    // Closing stores the shown week. Podziel must come after it, or the counts typed above would
    // still be only in the planner.
    planer.Zamknij(st());
    const Wynik_podzialu w = p.Podziel(st(), true, false, Data_dzis());
    // Each day has 2 dinners to share: on Monday 1 goes and 1 stays, on Tuesday nothing goes, on
    // Wednesday both go. The condition PL_2 = 0 also proves that both halves kept the uncharged
    // flag, as a row with another flag would be missing.
    const QString plan = "select MENU_2 from L_WYZYW where ID_REZ = :R and PL_2 = 0 order by DATA";
    EXPECT_EQ(column(plan, "MENU_2", {{"R", id}}), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(column(plan, "MENU_2", {{"R", w.id_rez}}), (QStringList{"1", "0", "2"}));
}

TEST_F(Podzial, RemarksAreCopiedWhenAsked) {
    Podzial_rezerwacji p;
    p.Otworz(st(), three_rooms(), Data_dzis());
    p.Przenies(101);
    const Wynik_podzialu w = p.Podziel(st(), true, false, Data_dzis());
    EXPECT_EQ(column("select UWAGI_REZ from L_REZERWA where ID_REZ = :R", "UWAGI_REZ", {{"R", w.id_rez}}),
              QStringList{"Parter"});
}

TEST_F(Podzial, EmptySidesAreRefusedAndCancelChangesNothing) {
    const int id = three_rooms();
    // Puts the number of reservations, the rooms of this one and the number of board rows into one
    // text. RDB$DATABASE has exactly one row, so the query gives one result.
    const QString stan =
        "select (select count(*) from L_REZERWA) || ' ' || (select list(NR_POK) from L_POKREZ"
        " where ID_REZ = " +
        QString::number(id) +
        ") || ' ' || (select count(*) from L_WYZYW) as R"
        " from RDB$DATABASE";
    const QStringList przed = column(stan, "R");
    Podzial_rezerwacji p;
    p.Otworz(st(), id, Data_dzis());
    // No room has been moved yet, so side 2 is empty.
    EXPECT_EQ(refusal([&] { p.Podziel(st(), true, false, Data_dzis()); }), "Musisz wybrać przynajmniej jeden pokój !");
    for (int nr : {101, 102, 103}) p.Przenies(nr);
    EXPECT_EQ(refusal([&] { p.Podziel(st(), true, false, Data_dzis()); }),
              "Musisz pozostawić przynajmniej jeden pokój !");
    // Both refusals leave the split open with its number still held, so the user can correct the
    // choice and try again. Zamknij then frees the number.
    EXPECT_GT(held(), 0);
    p.Zamknij(st());
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(column(stan, "R"), przed);
}

// A split of a reservation that another window changed meanwhile is refused.
TEST_F(Podzial, ReservationChangedMeanwhileIsRefused) {
    const int id = three_rooms();
    Podzial_rezerwacji p;
    p.Otworz(st(), id, Data_dzis());
    p.Przenies(102);
    // Only a row of L_POKREZ goes away and L_REZERWA is left as it was, so the check before the
    // split has to compare the rooms too. Room 103 is one that was to stay, not the one moved.
    sql("delete from L_POKREZ where ID_REZ = :R and NR_POK = 103", {{"R", id}});
    EXPECT_EQ(refusal([&] { p.Podziel(st(), true, false, Data_dzis()); }),
              "Rezerwacja nr 1/2004 została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !");
}

}  // namespace

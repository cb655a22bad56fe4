/*
 * Checks closing a room or the whole property: what is refused, what is listed, how a closure
 * counts in the free room run, and how one made elsewhere reaches the plan. The tests add closures
 * through a helper that commits a success and rolls back a refusal, so that each case starts from
 * settled rows. Counts read the table itself, leaving out the placeholder row with key 0. The last
 * test writes from another process and waits in the event loop for the redraw.
 */
#include "core/ui/Odswiezanie.h"
#include "guests_rooms/Bezczynnosc.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/RoomFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Rooms 12 and 14 are the ones set up here; the refusal cases rely on 13 being absent.
class Closures : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        room(12);
        room(14);
    }
    // The refusal's text, or "" when the closure was added.
    QString add(bool whole, const QString& room, const QString& from, const QString& to) {
        auto s = st();
        try {
            bezczynnosc::Dodaj(s, whole, room, from, to);
            Proc->IBTransaction1.commitRetaining();
            return {};
        } catch (const msg::Odmowa& o) {
            // Undoes whatever the refused attempt had begun, so the next case does not inherit it.
            // Other exceptions pass through and fail the test.
            Proc->IBTransaction1.rollbackRetaining();
            return o.tekst();
        }
    }
    static int closures() { return value("select count(*) from L_BEZCZYN where ID_BEZ <> 0"); }
};

TEST_F(Closures, ChecksBeforeAdding) {
    // The stay holds 12 from 1 to 10 May and the reservation holds 14 from 1 to 5 June; the
    // overlapping cases below are cut against these two periods. For example, 9 to 12 May in room
    // 12 collides on the night of the 9th.
    stay(12, "2004-05-01", "2004-05-10");
    reservation(14, "2004-06-01", "2004-06-05", "Nie", "T");  // unconfirmed and archived: still counts
    struct Case {
        bool whole;
        const char *room, *from, *to, *refusal;
    } cases[] = {
        {false, "", "2004-05-01", "2004-05-02", "Musisz wybrać pokój !"},
        {false, "12", "2004-05-20", "2004-05-20", "Złe ustawienie daty !"},
        {false, "12", "2004-05-21", "2004-05-20", "Złe ustawienie daty !"},
        {false, "abc", "2004-05-20", "2004-05-21", "'abc' nie jest poprawną liczbą całkowitą."},
        // What names no room would close the whole property without its check.
        {false, "0", "2004-05-20", "2004-05-21", "Nie ma pokoju nr 0 !"},
        {false, "-12", "2004-05-20", "2004-05-21", "Nie ma pokoju nr -12 !"},
        {false, "13", "2004-05-20", "2004-05-21", "Nie ma pokoju nr 13 !"},
        {false, "12", "2004-05-09", "2004-05-12",
         "Dla tego pokoju w wybranym okresie istnieją rezerwacje lub pobyty !"},
        {true, "", "2004-06-04", "2004-06-06", "W wybranym okresie istnieją rezerwacje lub pobyty !"},
        {true, "", "2004-04-20", "2004-05-02", "W wybranym okresie istnieją rezerwacje lub pobyty !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.from);
        EXPECT_EQ(add(c.whole, QString::fromUtf8(c.room), c.from, c.to), QString::fromUtf8(c.refusal));
    }
    EXPECT_EQ(closures(), 0);

    // From the day the stay in 12 ends; over a stay of another room; whole property between bookings.
    EXPECT_EQ(add(false, "12", "2004-05-10", "2004-05-12"), "");
    EXPECT_EQ(add(false, "14", "2004-05-05", "2004-05-07"), "");
    // Touches the stay's last day and the reservation's first day without overlapping either. It
    // does cover the closure of room 12 just added, so closures do not refuse one another.
    EXPECT_EQ(add(true, "", "2004-05-10", "2004-06-01"), "");
    EXPECT_EQ(closures(), 3);
}

TEST_F(Closures, ListHidesThePlaceholderAndShowsWholePropertyAsZero) {
    add(false, "14", "2004-09-01", "2004-09-03");
    add(true, "", "2004-08-01", "2004-08-03");
    auto s = st();
    auto lista = bezczynnosc::Lista(s);
    ASSERT_EQ(lista.size(), 2u);
    // The August closure was added second but comes first, ahead of September; a closure of the
    // whole property carries room number 0.
    EXPECT_EQ(lista[0].nr_pok, 0);
    EXPECT_EQ(lista[0].data_roz, "2004-08-01");
    EXPECT_EQ(lista[1].nr_pok, 14);
    bezczynnosc::Usun(s, lista[0].id_bez);
    // Key 0 is the placeholder: the call must leave it in place, as the last check confirms.
    bezczynnosc::Usun(s, 0);
    Proc->IBTransaction1.commitRetaining();
    EXPECT_EQ(bezczynnosc::Lista(s).size(), 1u);
    EXPECT_EQ(value("select count(*) from L_BEZCZYN where ID_BEZ = 0"), 1);
}

TEST_F(Closures, AddedClosureTakesTheRoomInTheFreeRoomRun) {
    ASSERT_EQ(add(false, "14", "2004-05-10", "2004-05-12"), "");
    auto s = st();
    // The run from 11 to 13 May shares the night of the 11th with the closure from 10 to 12 May,
    // so 14 is marked and 12 is not.
    wolne_pokoje::Wyznacz_wolne_pokoje(s, {"2004-05-11", "2004-05-13", 1, 0, 0, "N", "2004-05-01"});
    EXPECT_EQ(marked("Z"), QSet<int>{14});
}

// A closure added on another workstation reaches this one's plan as a redraw, as bookings do.
TEST_F(Closures, ClosureElsewhereRedrawsThePlan) {
    TOdswiezanie odswiezanie(Proc);
    int redraws = 0;
    // Two callbacks take the place of the plan window: it counts as visible, and redraws are
    // counted.
    odswiezanie.Plan_widoczny = [] { return true; };
    odswiezanie.Przerysuj_plan = [&] { ++redraws; };
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);  // listener registered
    ASSERT_TRUE(testdb::runInOtherProcess(
        path, "insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (14, '2004-05-01', '2004-05-03')"));
    while (redraws == 0 && t.elapsed() < 8000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The wait stops at the first redraw or after 8 seconds counted from the start of the timer,
    // so 0 means that nothing arrived in time.
    EXPECT_EQ(redraws, 1);
}

}  // namespace

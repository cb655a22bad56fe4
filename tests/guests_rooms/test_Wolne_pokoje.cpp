#include "guests_rooms/Rezerwacja_pokoi.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/RoomFixture.h"

#include <atomic>
#include <thread>

using namespace wolne_pokoje;

namespace {

class FreeRooms : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        room(101, 2);
        room(102, 3);
        room(103, 2);
    }
    // Taken rooms of a run for the period, or {-1} when the run refused.
    QSet<int> taken(const QString& from, const QString& to, int mode = Nowa_rezerwacja,
                    const QString& overbooking = "N", const QString& today = "2004-05-01", int rez = 0, int pb = 0) {
        auto s = st();
        try {
            Wyznacz_wolne_pokoje(s, {from, to, mode, rez, pb, overbooking, today});
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), "Nie ma wolnych pokoi w wybranym okresie !");
            return {-1};
        }
        return marked("Z");
    }
};

TEST_F(FreeRooms, OverlapIsStrictSoTouchingPeriodsDoNotConflict) {
    reservation(101, "2004-05-10", "2004-05-12");
    struct Case {
        const char *from, *to;
        bool taken;
    } cases[] = {
        {"2004-05-12", "2004-05-14", false},  // arrives the day the other leaves
        {"2004-05-08", "2004-05-10", false},  // leaves the day the other arrives
        {"2004-05-11", "2004-05-13", true},  {"2004-05-09", "2004-05-11", true}, {"2004-05-01", "2004-05-31", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(taken(c.from, c.to).contains(101), c.taken);
    }
    // Room 0 never has marks.
    EXPECT_EQ(marked("W"), (QSet<int>{102, 103}));
    EXPECT_EQ(value("select count(*) from ZN_POKOI where NR_POK = 0"), 0);
}

// The taken rooms reach the marks by number, up to the highest number a room may have.
// Free rooms read the bookings near the period: those of at most 31 days that begin at most the
// longest such period before the arrival, and the longer ones from their list. A booking longer
// than any before it (short or long), saved by another workstation or made longer by an edit, and
// dates not written as dates (compared as texts, so they may block any period) still block; the
// client's copy of the query finds the same rooms; another workstation's marks and work list stay.
TEST_F(FreeRooms, BookingsLongerThanAnyBeforeStillBlock) {
    for (int nr = 104; nr <= 112; ++nr) room(nr);
    reservation(101, "2004-05-10", "2004-05-12");  // two nights: the longest so far
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'INNY')");
    sql("insert into ZN_POKOI (KOMP, NR_POK, REZ, STR) values ('INNY', 101, 'W', 'L')");
    {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        tr.start();
        db::Query q(c, tr);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values ('2004-04-01', '2004-06-30',"
            " 'Tak', 'N') returning ID_REZ");
        q.execute();
        const int id = int(q.asInt("ID_REZ"));
        q.setSql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, 102)");
        q.bind("I", id);
        q.execute();
        tr.commit();
        c.detach();
    }
    stay(103, "2004-01-01", "2004-12-31");
    closure(104, "2003-01-01", "2005-01-01");
    for (const auto& [nr, from] : {std::pair{105, "2004-03-01"}, std::pair{112, "2004-05-25"}}) {
        const int edited = reservation(nr, "2004-06-11", "2004-06-12");
        sql("update L_REZERWA set DATA_ROZ = :A where ID_REZ = :I", {{"A", from}, {"I", edited}});
    }
    reservation(110, "2004-06-01", "2004-06-15");
    stay(111, "2004-05-20", "2004-06-15");

    struct Case {
        const char *from, *to;
        QSet<int> taken;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from);
            EXPECT_EQ(taken(c.from, c.to), c.taken);
            auto s = st();
            const Okres_wyboru o{c.from, c.to, Nowa_rezerwacja, 0, 0, "N", "2004-05-01"};
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(Sql_zajetosci());
            q.bind(Parametry_zajetosci(s, o));
            q.open();
            QSet<int> twin;
            for (int i = 0, n = q.fetchAll(); i < n; ++i) twin.insert(q.value(i, 0).toInt());
            EXPECT_EQ(twin, c.taken);
        }
    };
    check({{"2004-06-10", "2004-06-12", {102, 103, 104, 105, 110, 111, 112}},
           {"2004-05-11", "2004-05-12", {101, 102, 103, 104, 105}},
           {"2004-09-01", "2004-09-03", {103, 104}},
           {"2004-12-31", "2005-01-02", {104}}});

    reservation(106, "", "2004-06-20");          // no first day: before every departure
    reservation(107, "2004-06-01", "2004-7-1");  // "2004-7-1" follows every "2004-0..." and "2004-1..."
    stay(108, "2004-06-01", "2004-6-30");
    closure(109, "2004-06-01", "");  // no last day: never blocks
    check({{"2004-06-10", "2004-06-12", {102, 103, 104, 105, 106, 107, 108, 110, 111, 112}},
           {"2004-05-11", "2004-05-12", {101, 102, 103, 104, 105, 106}},
           {"2004-09-01", "2004-09-03", {103, 104, 107, 108}},
           {"2004-12-31", "2005-01-02", {104, 107, 108}}});
    EXPECT_EQ(marked("W", "INNY"), QSet<int>{101});
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'INNY'"), 1);
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'INNY'"), 1);
}

TEST_F(FreeRooms, RoomNumbersUpToTheTopOfTheRange) {
    for (int nr : {32764, 32765, 32766, 32767}) room(nr, 2);
    for (int nr : {102, 32764, 32767}) reservation(nr, "2004-05-10", "2004-05-12");
    EXPECT_EQ(taken("2004-05-10", "2004-05-12"), (QSet<int>{102, 32764, 32767}));
    EXPECT_EQ(marked("W"), (QSet<int>{101, 103, 32765, 32766}));
}

TEST_F(FreeRooms, OverbookingLetsOnlyConfirmedReservationsBlock) {
    reservation(101, "2004-05-10", "2004-05-12", "Nie");
    reservation(102, "2004-05-10", "2004-05-12", "Tak");
    reservation(103, "2004-05-10", "2004-05-12", "Tak", "T");  // archived: never blocks
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N"), (QSet<int>{101, 102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "T"), (QSet<int>{102}));
}

TEST_F(FreeRooms, StaysAndClosuresEndingTodayNeverBlock) {
    const QString today = "2004-05-10";
    stay(101, "2004-05-05", "2004-05-10");       // leaves today
    stay(102, "2004-05-08", "2004-05-11", "T");  // leaves tomorrow (archived or not)
    closure(103, "2004-05-01", "2004-05-10");    // ends today
    // Even a past request over those periods: only what ends after today counts.
    EXPECT_EQ(taken("2004-05-07", "2004-05-09", Nowa_rezerwacja, "N", today), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N", today), (QSet<int>{102}));
}

TEST_F(FreeRooms, RoomClosureAndWholePropertyClosure) {
    closure(102, "2004-06-01", "2004-06-05");
    EXPECT_EQ(taken("2004-06-04", "2004-06-06"), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-06-05", "2004-06-06"), QSet<int>{});
    // The database's placeholder closure (room -1, no dates) closes nothing.
    EXPECT_EQ(value("select count(*) from L_BEZCZYN where ID_BEZ = 0"), 1);

    closure(0, "2004-07-01", "2004-07-03");
    EXPECT_EQ(taken("2004-07-02", "2004-07-04"), QSet<int>{-1});
    EXPECT_EQ(marked("Z"), (QSet<int>{101, 102, 103}));
}

TEST_F(FreeRooms, TheCallersOwnBookingIsLeftOut) {
    const int rez = reservation(101, "2004-05-10", "2004-05-12");
    const int pb = stay(102, "2004-05-10", "2004-05-12");
    // Editing the reservation or checking it in frees its room; editing the stay frees its own.
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Edycja_rezerwacji, "N", "2004-05-01", rez), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowy_pobyt, "N", "2004-05-01", rez), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Edycja_pobytu, "N", "2004-05-01", 0, pb), (QSet<int>{101}));
    // A new reservation leaves nothing out, whatever the hand-over values hold.
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N", "2004-05-01", rez, pb), (QSet<int>{101, 102}));
}

TEST_F(FreeRooms, CallersRoomsAreChosenAndTakenOnesDrop) {
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'TESTKOMP')");
    sql("insert into L_POZREZ (NR_POK, KOMP) values (102, 'TESTKOMP')");
    sql("insert into L_POZREZ (NR_POK, KOMP) values (103, 'INNY')");
    reservation(102, "2004-05-10", "2004-05-12");
    taken("2004-05-09", "2004-05-11");
    auto s = st();
    auto ids = [](const std::vector<Pokoj_wyboru>& v) {
        QList<int> out;
        for (const auto& p : v) out << p.nr_pok;
        return out;
    };
    EXPECT_EQ(ids(Pokoje(s, true, 1)), QList<int>{101});   // 102 is taken: in neither grid
    EXPECT_EQ(ids(Pokoje(s, false, 1)), QList<int>{103});  // another workstation's list is not ours
    const Wybor w = Zapisz_wybor_rezerwacji(s);
    EXPECT_EQ(w.pokoje, QStringList{"101"});
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'INNY'"), 1);

    // No free room at all: the refusal leaves the choice as it was.
    sql("update ZN_POKOI set STR = 'L' where KOMP = 'TESTKOMP' and NR_POK = 103");
    const QString chosen =
        "select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L' order by NR_POK)";
    auto lista = [&] {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(chosen);
        q.open();
        return q.value(0).toString();
    };
    const QString before = lista();
    closure(0, "2004-08-01", "2004-08-03");
    EXPECT_EQ(taken("2004-08-01", "2004-08-02"), QSet<int>{-1});
    EXPECT_EQ(lista(), before);
}

TEST(Costs, RoundingAndCutOfTheCostTexts) {
    EXPECT_EQ(Koszt_osobonoclegow("2004-05-01", "2004-05-04", 2 + 1, Kwota::z_tekstu("50")).tekst(), "450,00");
    EXPECT_EQ(Kwota_kosztu(100.0 / 3).tekst(), "33,33");
    EXPECT_EQ(Kwota_kosztu(2.675).tekst(), "2,67");
    EXPECT_EQ(Kwota_kosztu(0).tekst(), "0,00");
    EXPECT_EQ(Kolumna_ceny_brutto(9), "CENA_B_9");
    EXPECT_EQ(Ogranicz_osoby(6, 5), 5);
    EXPECT_EQ(Ogranicz_osoby(4, 5), 4);
}

TEST_F(FreeRooms, CostByTheChosenRoomsPrices) {
    sql("update L_POKOJE set CENA_B_2 = 120.50 where NR_POK = 101");
    sql("update L_POKOJE set CENA_B_2 = 80 where NR_POK = 102");
    sql("update L_POKOJE set CENA_B_2 = 999 where NR_POK = 103");
    taken("2004-05-01", "2004-05-03");
    auto s = st();
    Wybierz_pokoj(s, 101);
    Wybierz_pokoj(s, 102);
    Zapisz_wybor_rezerwacji(s);
    auto koszt = [&](const QString& metoda, Kwota cena) {
        return Koszt_zakwaterowania(
            s, Rozliczenie_wyboru(s, Wybor_pokoi::Rezerwacja, metoda, "2004-05-01", "2004-05-03", 2, 3, cena));
    };
    EXPECT_EQ(Koszt_wg_cen_pokoi(s, "2004-05-01", "2004-05-03", 2, Pokoje_wyboru(s, Wybor_pokoi::Rezerwacja)).tekst(),
              "401,00");
    EXPECT_EQ(koszt("wg cen pokoi", Kwota()).tekst(), "401,00");
    EXPECT_EQ(koszt("cena ustalona", Kwota::z_tekstu("250")), Kwota::z_tekstu("250"));
    EXPECT_EQ(koszt("inna", Kwota::z_tekstu("250")), Kwota());
}

TEST_F(FreeRooms, ReservationChoiceWritesWorkRowsAndBedTotal) {
    taken("2004-05-01", "2004-05-03");
    auto s = st();
    Wybierz_pokoj(s, 101);
    Wybierz_pokoj(s, 102);
    const auto chosen = Pokoje(s, true, 1);
    EXPECT_EQ(Suma_miejsc(chosen), "Łącznie miejsc:   5");
    EXPECT_EQ(Suma_miejsc(Pokoje(s, false, 1)), "Łącznie miejsc:   2");
    const Wybor w = Zapisz_wybor_rezerwacji(s);
    EXPECT_EQ(w.pokoje, (QStringList{"101", "102"}));
    EXPECT_EQ(w.miejsca, 5);
    EXPECT_EQ(Ogranicz_osoby(6, w.miejsca), 5);
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 2);
    Odrzuc_pokoj(s, 101);
    EXPECT_EQ(Zapisz_wybor_rezerwacji(s).pokoje, QStringList{"102"});
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 1);
    Odrzuc_wszystkie(s);
    EXPECT_TRUE(Pokoje(s, true, 1).empty());
}

TEST_F(FreeRooms, StayChoiceKeepsSlotsAndGuestsOfRoomsStillChosen) {
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F) values (1, 'Kowalski Jan', '', 'W')");
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F, KOMP) values (2, 'Nowak Anna', '', 'Z', 'TESTKOMP')");
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F, KOMP) values (3, 'Inny Gość', '', 'Z', 'INNY')");
    // After a check-in pick: rooms 101 and 102, guest 1 in 101, guest 2 in 102.
    for (int poz = 1; poz <= 2; ++poz)
        sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (101, :P, 'TESTKOMP', :G)",
            {{"P", poz}, {"G", poz == 1 ? 1 : 0}});
    for (int poz = 1; poz <= 3; ++poz)
        sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (102, :P, 'TESTKOMP', :G)",
            {{"P", poz}, {"G", poz == 1 ? 2 : 0}});
    taken("2004-05-01", "2004-05-03", Nowy_pobyt);
    auto s = st();
    Odrzuc_pokoj(s, 102);
    Wybierz_pokoj(s, 103);
    const Wybor w = Zapisz_wybor_pobytu(s);
    EXPECT_EQ(w.pokoje, (QStringList{"101", "103"}));
    EXPECT_EQ(w.miejsca, 4);
    EXPECT_EQ(value("select ID_GO from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 101 and POZ = 1"), 1);
    EXPECT_EQ(value("select count(*) from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 102"), 0);
    EXPECT_EQ(value("select count(*) from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 103 and ID_GO = 0"), 2);
    // Guest 1 stays placed, guest 2 lost the room and is free; another workstation's guest untouched.
    EXPECT_EQ(value("select iif(F = 'Z', 1, 0) from L_GOSCIE where ID_GO = 1"), 1);
    EXPECT_EQ(value("select iif(F = 'W', 1, 0) from L_GOSCIE where ID_GO = 2"), 1);
    EXPECT_EQ(value("select iif(F = 'Z', 1, 0) from L_GOSCIE where ID_GO = 3"), 1);
}

TEST_F(FreeRooms, FaultAndCleaningWarnings) {
    room(104, 2, "Awaria");
    room(105, 2, QString::fromUtf8("Sprzątanie"));
    auto s = st();
    EXPECT_EQ(Ostrzezenie_stanu(s, 104), "Uwaga ! W wybranym pokoju należy usunąć awarię !");
    EXPECT_EQ(Ostrzezenie_stanu(s, 105), "Uwaga ! W wybranym pokoju należy posprzątać !");
    EXPECT_EQ(Ostrzezenie_stanu(s, 101), "");
}

TEST_F(FreeRooms, PriceOfGroupNine) {
    auto s = st();
    Zapisz_ceny_grupy_9(s, 101, Kwota::z_tekstu("100,00"), Kwota::z_tekstu("107,00"));
    const Ceny_pokoju c = Ceny_grupy_9(s, 101);
    EXPECT_EQ(c.cena_n_9.tekst(), "100,00");
    EXPECT_EQ(c.cena_b_9.tekst(), "107,00");
}

// Two workstations, two connections, different periods at the same moment: each always reads
// its own period's answer.
TEST_F(FreeRooms, TwoWorkstationsDifferentPeriodsAtOnce) {
    for (int nr = 104; nr <= 120; ++nr) room(nr);
    reservation(101, "2004-06-01", "2004-06-05");
    reservation(102, "2004-07-01", "2004-07-05");
    stay(103, "2004-06-03", "2004-06-08");
    std::atomic<int> bad{0}, runs{0};
    auto worker = [&](const QString& komp, const QString& from, const QString& to, QSet<int> expected) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "", komp, "N"};
            for (int i = 0; i < 200; ++i) {
                Wyznacz_wolne_pokoje(s, {from, to, Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
                const auto free = Pokoje(s, false, 1);
                QSet<int> got;
                for (int nr = 101; nr <= 120; ++nr) got.insert(nr);
                for (const auto& p : free) got.remove(p.nr_pok);
                if (got != expected) ++bad;
                tr.commit();
                ++runs;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, "STAN_A", "2004-06-02", "2004-06-04", QSet<int>{101, 103});
    std::thread b(worker, "STAN_B", "2004-07-02", "2004-07-04", QSet<int>{102});
    a.join();
    b.join();
    EXPECT_EQ(runs.load(), 400);
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace

/*
 * Checks what loading a stay for editing puts in the returned structure, in the workstation's work
 * tables and in the guests' marks. One test prepares a stay with mixed occupants and leftovers of
 * earlier windows, commits it, loads it as a unit of work and compares the results. It then
 * settles the same stay and expects the load to be refused.
 */
#include "core/Akcja.h"
#include "platform/messages/Messages.h"
#include "stays/Edycja_pobytu.h"
#include "tests/stays/PobytyFixture.h"

namespace {

using Edycja = PobytyTest;

TEST_F(Edycja, LoadFillsTheWorkRowsAndMarksOnlyOrdinaryOccupantsTaken) {
    room(101, 2);
    room(102, 1);
    const int najemca = guest("Nowak Anna");
    const int grupa = guest("Wycieczka");
    const int obcy = guest("Obcy");
    const int dawny = guest("Dawny");
    sql("update L_GOSCIE set CZ_LIST = 'G' where ID_GO = :G", {{"G", grupa}});
    // Another window's mark stays; this area's earlier one goes.
    sql("update L_GOSCIE set F = 'Z', KOMP = 'INNY.1' where ID_GO = :G", {{"G", obcy}});
    // This mark carries the test workstation's own KOMP, so the load must release it, unlike the
    // one above.
    sql("update L_GOSCIE set F = 'Z', KOMP = :K where ID_GO = :G", {{"G", dawny}, {"K", st().komp}});
    sql("update L_GOSCIE set ID_FI = 7 where ID_GO = :G", {{"G", najemca}});
    Pb p;
    p.id_go = najemca, p.pokoje = {101, 102}, p.rozl = "C", p.cena = "300";
    const int id = stay(p);
    // The second bed of room 101 goes to the group card, so the stay has both an ordinary occupant
    // and a group.
    sql("update L_OBSADA set ID_GO = :G where ID_PB = :ID and NR_POK = 101 and POZ = 2", {{"G", grupa}, {"ID", id}});
    sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, KOD_VAT, WART_BU) values (:ID, 1, 0, 1, 'B', 12.5)",
        {{"ID", id}});
    sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1) values (:ID, 'P', '2004-05-11', 2)", {{"ID", id}});
    // Rows of an earlier window of this workstation are replaced.
    sql("insert into TEMP_01 (KOMP, NR_POZ, STR) values (:K, 9, 'P')", {{"K", st().komp}});
    commit();

    Edycja_pobytu e;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { e = Wczytaj_pobyt_do_edycji(s, id, {}); }));
    EXPECT_EQ(e.id_fi, 7);
    EXPECT_EQ(e.pokoje, QList<int>({101, 102}));
    // Two beds in room 101 and one in 102 make 3.
    EXPECT_EQ(e.miejsca, 3);
    EXPECT_EQ(e.czesc.metoda, "cena ustalona");
    EXPECT_EQ(e.czesc.nocleg, Kwota::z_tekstu("300"));
    EXPECT_EQ(e.czesc.zawartosc, Kwota::z_tekstu("12,50"));
    // The agreed price of 300 plus the single line of 12.50 gives 312.50.
    EXPECT_EQ(e.czesc.koszt(), Kwota::z_tekstu("312,50"));
    const db::Params k = {{"K", st().komp}};
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = :K", k), 3);
    // The old row 9P is gone and the stay's only line is left as 1L.
    EXPECT_EQ(column("select NR_POZ || STR L from TEMP_01 where KOMP = :K", "L", k), QStringList({"1L"}));
    EXPECT_EQ(column("select DATA || ':' || MENU_1 D from TEMP_09 where KOMP = :K", "D", k),
              QStringList({"2004-05-11:2"}));
    // The renter is marked, the group card is not although it occupies a bed, the other window's
    // mark stays and the old own mark is released.
    for (auto [g, f] : {std::pair{najemca, "Z"}, {grupa, "W"}, {obcy, "Z"}, {dawny, "W"}})
        EXPECT_EQ(column("select F from L_GOSCIE where ID_GO = :G", "F", {{"G", g}}), QStringList({f})) << g;
    EXPECT_EQ(column("select KOMP from L_GOSCIE where ID_GO = :G", "KOMP", {{"G", najemca}}), QStringList{st().komp});

    // A settled stay must not open for editing: the action fails and exactly one message is
    // recorded.
    sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :ID", {{"ID", id}});
    commit();
    msg::MessageRecorder rec;
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { Wczytaj_pobyt_do_edycji(s, id, {}); }));
    EXPECT_EQ(rec.texts(), QStringList({Edycja_rozliczonego}));
}

}  // namespace

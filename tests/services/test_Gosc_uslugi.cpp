/*
 * Shows that a deposit and a parking entry belong to the chosen occupant key and not to the
 * guest's name, by putting two guests of one name in one room.
 */
#include "core/Teksty.h"
#include "services/Bar_tel.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"
#include "services/Parking.h"
#include "services/Zawartosc_pobytu.h"
#include "tests/services/UslugiFixture.h"

using namespace uslugi;

// Two guests of one name share a room: each keeps their own deposit and parking.
TEST_F(UslugiTest, OccupantIsKeptByKeyNotByName) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    const int pierwszy = obsada(pb, 101, 1, gosc("Jan Kowalski"));
    const int drugi = obsada(pb, 101, 2, gosc("Jan Kowalski"));

    const auto goscie = Goscie_pokoju(st(), 101, dzis);
    ASSERT_EQ(goscie.size(), 2);
    EXPECT_EQ(goscie[0].nazwa, goscie[1].nazwa);
    EXPECT_EQ(goscie[0].id_ob, pierwszy);
    EXPECT_EQ(goscie[1].id_ob, drugi);

    // Saving for the second guest tells the two apart: a lookup by name that took the first match
    // would store pierwszy instead.
    const auto dep = Zapisz_depozyt(st(), {101, goscie[1].id_ob, "Laptop", false, dzis, dzis});
    EXPECT_EQ(number("select ID_OB from L_DEPOZYT where ID_DEP = :I", {{"I", dep.id_dep}}), drugi);
    const int park = Zapisz_parking(st(), {101, goscie[1].id_ob, "KR 1", false, false, 5, dzis, dzis});
    EXPECT_EQ(number("select ID_OB from L_PARKING where ID_PARK = :I", {{"I", park}}), drugi);
}

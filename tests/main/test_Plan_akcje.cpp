// What the room plan's popup proposes for a new reservation or stay.
#include "core/Akcja.h"
#include "core/Procedury.h"
#include "main/Plan_akcje.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A reservation starts on the later of the clicked day and today, a stay on the earlier, and both
// last one night. With today at 14 May, a click on 20 May gives a reservation from 20 to 21 May
// but a stay from 14 to 15 May. An empty day counts as today.
TEST(PlanAkcje, NewReservationNeverInThePastNewStayNeverInTheFuture) {
    // Today is passed in, so the results do not depend on the clock.
    const QString dzis = QStringLiteral("2030-05-14");
    struct Przypadek {
        const char* na_planie;
        const char *rez_od, *rez_do, *pb_od, *pb_do;
    } przypadki[] = {
        {"2030-05-20", "2030-05-20", "2030-05-21", "2030-05-14", "2030-05-15"},  // later than today
        {"2030-05-10", "2030-05-14", "2030-05-15", "2030-05-10", "2030-05-11"},  // earlier
        {"2030-05-14", "2030-05-14", "2030-05-15", "2030-05-14", "2030-05-15"},  // today
        {"2030-04-30", "2030-05-14", "2030-05-15", "2030-04-30", "2030-05-01"},  // month end
        {"", "2030-05-14", "2030-05-15", "2030-05-14", "2030-05-15"},            // no day passed yet
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.na_planie);
        const Dni_z_planu r = Dni_nowej_rezerwacji(QString::fromLatin1(p.na_planie), dzis);
        EXPECT_EQ(r.od, p.rez_od);
        EXPECT_EQ(r.do_, p.rez_do);
        const Dni_z_planu s = Dni_nowego_pobytu(QString::fromLatin1(p.na_planie), dzis);
        EXPECT_EQ(s.od, p.pb_od);
        EXPECT_EQ(s.do_, p.pb_do);
    }
}

class PlanAkcjeBaza : public testdb::DbTest {};

// Three reservations start on 10 May, one of them archived, hence 2. A night in the middle of a
// reservation or its last day is no arrival: 11 May gives 1 and 12 May gives 0.
TEST_F(PlanAkcjeBaza, ArrivalsOfTheDayCountOnlyReservationsNotArchived) {
    for (const char* w : {"('2030-05-10', '2030-05-12', 'N')", "('2030-05-10', '2030-05-11', 'N')",
                          "('2030-05-10', '2030-05-13', 'T')", "('2030-05-11', '2030-05-13', 'N')"})
        Wykonaj_sql(QStringLiteral("insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ARCH) values %1").arg(w));
    auto ile = [](const char* dzien) {
        return Wynik_akcji([&](Stanowisko& st) { return Przyjazdy_dnia(st, QString::fromLatin1(dzien)); });
    };
    EXPECT_EQ(ile("2030-05-10"), 2);
    EXPECT_EQ(ile("2030-05-11"), 1);
    EXPECT_EQ(ile("2030-05-12"), 0);
}

}  // namespace

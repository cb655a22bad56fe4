/*
 * Checks when database events lead to a redraw of the plan, and the order in which bound windows
 * are kept. The fixture replaces the plan's visibility test and redraw with lambdas and records
 * event and redraw times on one clock. The burst test posts real events and runs the event loop to
 * receive them, while the second test calls the alert handler directly and looks only at Timer1.
 */
#include "core/Procedury.h"
#include "core/ui/Odswiezanie.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

class PlanRedraw : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        odswiezanie = std::make_unique<TOdswiezanie>(Proc);
        odswiezanie->Plan_widoczny = [this] { return planShown; };
        odswiezanie->Przerysuj_plan = [this] { redrawsAt.push_back(clock.elapsed()); };
        QObject::connect(Proc, &TProc::Zdarzenie, Proc, [this](const QString& e) {
            if (e == "POBYT") eventsAt.push_back(clock.elapsed());
        });
        clock.start();
    }
    void TearDown() override {
        // Built on Proc after the base SetUp, so it is released before the base TearDown.
        odswiezanie.reset();
        DbTest::TearDown();
    }
    // Takes a point on the fixture's clock, not a duration, and keeps the event loop running so
    // that alerts and timers are delivered.
    void spinUntil(qint64 ms) {
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static void postEvent(const char* name) {
        // Firebird delivers a posted event only once its transaction commits.
        Wykonaj_sql(QString("execute block as begin post_event '%1'; end").arg(name));
    }

    std::unique_ptr<TOdswiezanie> odswiezanie;
    bool planShown = true;
    QElapsedTimer clock;
    std::vector<qint64> eventsAt, redrawsAt;
};

TEST_F(PlanRedraw, BurstOfTenStaysEventsGivesOneRedrawTwoSecondsAfterTheFirst) {
    spinUntil(300);  // the listener is registered
    const qint64 start = clock.elapsed();
    for (int i = 0; i < 10; ++i) {
        postEvent("POBYT");  // each commit posts one event
        spinUntil(start + 100 * (i + 1));
    }
    // The last event is posted about 900 ms after start. A second two-second run begun by it would
    // end near 2900 ms, so this wait is long enough to catch an extra redraw.
    spinUntil(start + 3500);
    ASSERT_GE(eventsAt.size(), 5u);  // separate commits arrive as separate alerts
    ASSERT_EQ(redrawsAt.size(), 1u);
    EXPECT_LT(eventsAt.back(), redrawsAt[0]);
    // Measured from the first event received, with 100 ms of slack below two seconds.
    EXPECT_GE(redrawsAt[0] - eventsAt.front(), 1900);
    EXPECT_FALSE(Proc->Timer1.isActive());
}

TEST_F(PlanRedraw, NoRedrawWithoutPlanAndNoneForOtherEvents) {
    planShown = false;
    // With the plan hidden, even the two events that concern it must leave the timer stopped.
    odswiezanie->IBEvents1EventAlert("POBYT");
    odswiezanie->IBEvents1EventAlert("REZERWA");
    EXPECT_FALSE(Proc->Timer1.isActive());
    planShown = true;
    for (const char* e : {"POCZTA", "DOKUMENTY", "KASA"}) odswiezanie->IBEvents1EventAlert(e);
    EXPECT_FALSE(Proc->Timer1.isActive());
    odswiezanie->IBEvents1EventAlert("REZERWA");
    EXPECT_TRUE(Proc->Timer1.isActive());
}

TEST(BindingTable, KnownWindowsTakeTheirFixedPlace) {
    TProc proc;
    TOdswiezanie o(&proc);
    // Added in a different order from the expected one, so plain insertion order would fail.
    for (const char* w : {"TTel", "TInny", "TPobyt", "TRezerwa_ar", "TRezerwa"}) o.Dodaj({"X", w, {}, "ID", {}});
    QStringList order;
    for (const auto& row : o.Tabela()) order << row.nazwa;
    EXPECT_EQ(order, (QStringList{"TRezerwa", "TRezerwa_ar", "TPobyt", "TTel", "TInny"}));
}

}  // namespace

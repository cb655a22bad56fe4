// The guest list itself is bound to no event; here it stands for any bound list.
#include "GuestFixture.h"

#include "core/ui/Odswiezanie.h"
#include "platform/db/Events.h"

#include <thread>

namespace {

class EventRefresh : public GuestList {
protected:
    void SetUp() override {
        GuestList::SetUp();
        odswiezanie = std::make_unique<TOdswiezanie>(Proc);
        odswiezanie->Dodaj({"POBYT", "TGoscie", [] { return Goscie; }, "ID_GO",
                            [] {
                                ++refreshes;
                                Odswiez_goscie();
                            }});
        refreshes = 0;
        connect();
    }
    void TearDown() override {
        odswiezanie.reset();
        GuestList::TearDown();
    }
    void connect() {
        QObject::connect(Proc, &TProc::Zdarzenie, Proc, [this](const QString&) { ++events; });
    }
    // Another workstation runs the statement and commits; an event is posted with it.
    void otherWorkstation(const QString& statement) {
        ASSERT_TRUE(
            testdb::runInOtherProcess(path, "execute block as begin " + statement + "; post_event 'POBYT'; end"));
    }
    QString name(int row) const { return Goscie->Query1.value(row, Goscie->Query1.fieldIndex("NAZWA_GO")).toString(); }

    std::unique_ptr<TOdswiezanie> odswiezanie;
    static inline int refreshes = 0;
    int events = 0;
};

TEST_F(EventRefresh, ShownListRefreshesAndStaysOnItsRow) {
    addGuest("Adamski");
    const int b = addGuest("Bielski");
    addGuest("Cieślak");
    Odswiez_goscie();
    Goscie->show();
    Goscie->NaprzodClick();
    ASSERT_EQ(currentKey(), b);

    otherWorkstation(QString("update L_GOSCIE set NAZWA_GO = 'Bielska-Nowak' where ID_GO = %1").arg(b));
    ASSERT_TRUE(waitFor([&] { return refreshes > 0; }, 10000)) << "no event arrived";
    EXPECT_EQ(currentKey(), b);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "Bielska-Nowak");
    EXPECT_EQ(Goscie->RxDBGrid1->currentIndex().row(), 1);
}

TEST_F(EventRefresh, DeletedCurrentRowMovesListToFirstRow) {
    addGuest("Adamski");
    addGuest("Bielski");
    const int c = addGuest("Cieślak");
    Odswiez_goscie();
    Goscie->show();
    Goscie->KoniecClick();
    ASSERT_EQ(currentKey(), c);

    otherWorkstation(QString("delete from L_GOSCIE where ID_GO = %1").arg(c));
    ASSERT_TRUE(waitFor([&] { return refreshes > 0; }, 10000)) << "no event arrived";
    EXPECT_EQ(Goscie->Query1.currentRow(), 0);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "Adamski");
    EXPECT_EQ(Goscie->Query1.fetchAll(), 2);
}

TEST_F(EventRefresh, EmptyListGetsItsFirstRow) {
    Odswiez_goscie();
    Goscie->show();
    otherWorkstation("insert into L_GOSCIE (NAZWA_GO) values ('Pierwszy')");
    ASSERT_TRUE(waitFor([&] { return refreshes > 0; }, 10000)) << "no event arrived";
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "Pierwszy");
    EXPECT_EQ(Goscie->Query1.currentRow(), 0);
}

TEST_F(EventRefresh, HiddenListIsNotRefreshed) {
    const int a = addGuest("Adamski");
    Odswiez_goscie();
    ASSERT_FALSE(Goscie->isVisible());

    otherWorkstation(QString("update L_GOSCIE set NAZWA_GO = 'Zmieniony' where ID_GO = %1").arg(a));
    ASSERT_TRUE(waitFor([&] { return events > 0; }, 10000)) << "no event arrived";
    spin(100);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(name(0), "Adamski");
    // Other events do not touch the list either.
    odswiezanie->IBEvents1EventAlert("POCZTA");
    odswiezanie->IBEvents1EventAlert("REZERWA");
    Goscie->show();
    odswiezanie->IBEvents1EventAlert("REZERWA");
    EXPECT_EQ(refreshes, 0);
}

// This workstation's own save: the list is read again after the commit, before the event's
// delivery is handled; the delivery then reads nothing. A delivery received after the last read,
// or of unknown time, still reads the list again.
TEST_F(EventRefresh, ListReadAfterTheEventCameIsNotReadAgain) {
    const int a = addGuest("Adamski");
    Odswiez_goscie();
    Goscie->show();
    spin(300);  // the listener is registered
    Wykonaj_sql(QString("execute block as begin update L_GOSCIE set NAZWA_GO = 'Zmieniony' where ID_GO = %1;"
                        " post_event 'POBYT'; end")
                    .arg(a));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // received, not yet handled
    Odswiez_goscie();
    ASSERT_TRUE(waitFor([&] { return events > 0; }, 10000)) << "no event arrived";
    spin(100);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(name(0), "Zmieniony");

    odswiezanie->IBEvents1EventAlert("POBYT", db::EventListener::clock());
    EXPECT_EQ(refreshes, 1);
    odswiezanie->IBEvents1EventAlert("POBYT");
    EXPECT_EQ(refreshes, 2);
}

}  // namespace

/*
 * Drives the split and merge windows for stays through their public widgets and click handlers,
 * then checks the outcome in the database. The fixture builds both windows anew for each test and
 * adds rooms 101 to 103. A test inserts its stays, commits, opens a window with Pokaz, moves rooms
 * or stays between the two grids and confirms with Button1Click. Refusals are read from a message
 * recorder, results from L_POBYT.
 */
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "stays/ui/Laczenie_pobytow.h"
#include "stays/ui/Podzial_pobytu.h"
#include "tests/stays/PobytyFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

class Okna_podzialu : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        Program_gastronomiczny = "N";
        Centrala_telefoniczna = "N";
        Podzial_pb = new TPodzial_pb;
        Laczenie_pb = new TLaczenie_pb;
        for (int r : {101, 102, 103}) room(r, 1);
    }
    // Undoes SetUp in reverse: the windows go before the base fixture is torn down, and the global
    // pointers are cleared so that none is left dangling between tests.
    void TearDown() override {
        delete Laczenie_pb, delete Podzial_pb;
        Laczenie_pb = nullptr, Podzial_pb = nullptr;
        PobytyTest::TearDown();
    }
    // The stays share one year and one pair of dates, so they differ only in number, rooms and
    // ilosc. The result is the ID_PB the queries look for, not nr.
    int stay_of(int nr, QList<int> pokoje, int ilosc) {
        Pb p;
        p.nr = nr, p.rok = 2024, p.od = "2024-05-01", p.do_ = "2024-05-04", p.pokoje = pokoje, p.ilosc = ilosc;
        return stay(p);
    }
};

TEST_F(Okna_podzialu, SplitWindowRefusesAOneRoomStayAndSplitsOffTheMovedRoom) {
    const int jeden = stay_of(1, {101}, 1);
    const int trzy = stay_of(2, {101, 102, 103}, 3);
    commit();
    {
        msg::MessageRecorder rec;
        msg::guarded([&] { Podzial_pb->Pokaz(jeden); });
        EXPECT_EQ(rec.texts(), QStringList({Podzial_jednego_pokoju}));
        EXPECT_FALSE(Podzial_pb->isVisible());
        // A refused opening must leave no positive PB behind in LOCK.
        EXPECT_LE(number("select max(PB) from LOCK"), 0);
    }
    Podzial_pb->Pokaz(trzy);
    ASSERT_TRUE(Podzial_pb->isVisible());
    EXPECT_EQ(Podzial_pb->Edit20->text(), "0,00");
    EXPECT_EQ(Podzial_pb->DBGrid1->count(), 3);
    // Rows count from 0, so row 2 is the third room, 103.
    Podzial_pb->DBGrid1->setCurrentRow(2);
    Podzial_pb->UsunClick();
    EXPECT_EQ(Podzial_pb->DBGrid2->item(0)->text(), "103");
    // The two counts share the stay's 3: giving 1 to the split-off part leaves 3 - 1 = 2.
    Podzial_pb->CSpinEdit5->setValue(1);
    EXPECT_EQ(Podzial_pb->CSpinEdit2->value(), 2);
    // Read before the click that closes the window; the query below finds the new stay by this
    // number.
    const int nr = Podzial_pb->Tag;
    Podzial_pb->Button1Click();
    EXPECT_FALSE(Podzial_pb->isVisible());
    EXPECT_EQ(column("select LISTA_POK || ':' || ILOSC L from L_POBYT where NR_PB = :NR and ID_PB > :ID", "L",
                     {{"NR", nr}, {"ID", trzy}}),
              QStringList({"103:1"}));
    // The original row keeps its ID_PB, with the two rooms left and the count of 2.
    EXPECT_EQ(column("select LISTA_POK || ':' || ILOSC L from L_POBYT where ID_PB = :ID", "L", {{"ID", trzy}}),
              QStringList({"101,102:2"}));
    EXPECT_EQ(number("select max(PB) from LOCK"), 0);
}

// The merge window at its least height still shows a few bookings in each grid, a line each.
TEST_F(Okna_podzialu, MergeWindowGridsShowSeveralOneLineRows) {
    const int b = stay_of(1, {101}, 2);
    stay_of(2, {102}, 2);
    commit();
    Laczenie_pb->Pokaz(b);
    ASSERT_TRUE(Laczenie_pb->isVisible());
    Laczenie_pb->resize(Laczenie_pb->minimumSizeHint());
    // Lets the pending resize and layout events run, since the heights are measured next.
    QApplication::processEvents();
    for (QTableWidget* t : {Laczenie_pb->DBGrid1, Laczenie_pb->DBGrid2}) {
        ASSERT_GE(t->rowCount(), 1);
        EXPECT_FALSE(t->wordWrap());
        // One text line plus 8 pixels of padding; a row wrapped onto two lines would be higher.
        EXPECT_LE(t->rowHeight(0), t->fontMetrics().lineSpacing() + 8);
        EXPECT_GE(t->viewport()->height(), 3 * t->rowHeight(0));
    }
    Laczenie_pb->close();
}

TEST_F(Okna_podzialu, MergeWindowNeedsASecondStayThenMergesIt) {
    const int b = stay_of(1, {101}, 2);
    const int s = stay_of(2, {102}, 2);
    // Gives the second stay an amount to show in the fourth column of DBGrid2.
    sql("update L_POBYT set ZAL = 150 where ID_PB = :ID", {{"ID", s}});
    commit();
    Laczenie_pb->Pokaz(b);
    EXPECT_EQ(Laczenie_pb->DBGrid1->rowCount(), 1);
    ASSERT_EQ(Laczenie_pb->DBGrid2->rowCount(), 1);
    EXPECT_EQ(Laczenie_pb->DBGrid2->item(0, 3)->text(), "150,00");  // as the forms print amounts
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Laczenie_pb->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList({"Musisz wybrać jeszcze jeden pobyt !"}));
        EXPECT_TRUE(Laczenie_pb->isVisible());
    }
    // DodajClick is called directly, so the row has to be made current first.
    Laczenie_pb->DBGrid2->setCurrentCell(0, 0);
    Laczenie_pb->DodajClick();
    EXPECT_EQ(Laczenie_pb->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Laczenie_pb->DBGrid2->rowCount(), 0);
    // Both stays were made with 2, so the merged one counts 2 + 2 = 4.
    EXPECT_EQ(Laczenie_pb->CSpinEdit2->value(), 4);
    Laczenie_pb->Button1Click();
    EXPECT_FALSE(Laczenie_pb->isVisible());
    // The merge keeps b, which takes over room 102, and removes the row of s.
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :S", {{"S", s}}), 0);
    EXPECT_EQ(column("select LISTA_POK from L_POBYT where ID_PB = :B", "LISTA_POK", {{"B", b}}),
              QStringList({"101,102"}));
}

}  // namespace

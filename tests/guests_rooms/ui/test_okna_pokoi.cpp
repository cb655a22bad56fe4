/*
 * Drives the room choice window and the closure window by calling their handlers directly, against
 * a database with three rooms. The choice window is one shared object: Wyznacz_wolne_pokoje fills
 * it for a period and a form number, DodajClick moves rooms across, and Button1Click writes rooms,
 * limits and cost back into the form registered under that number. Tag carries both the form
 * number and the silent mode, so a silent run has to set it before the search. The closure window
 * is a local object that reaches the plan through a callback.
 */
#include "core/Ustawienia.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Wybor_pokoi.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "tests/guests_rooms/RoomFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class RoomSelectionWindows : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Overbooking = "N";
        Wybrana_rezerwacja = 0;
        Wybrany_pobyt = 0;
        room(101, 2);
        room(102, 3, "Awaria");
        room(103, 2);
        Wyb_pok = new TWyb_pok;
        // Index 1 is the number the tests pass to the search, which is how the results land in
        // this fixture's form.
        Wyb_pok->Formularz[1] = &form;
        form.przyjazd = "2030-05-01";
        form.wyjazd = "2030-05-04";
        form.metoda = "wg osobonoclegów";
        form.cena = Kwota::z_tekstu("50,00");
        form.przywroc_daty = [this] { ++restored; };
    }
    void TearDown() override {
        // Goes before the base teardown, while form, to which the window still points, is alive.
        delete Wyb_pok;
        Wyb_pok = nullptr;
        RoomTest::TearDown();
    }
    Formularz_wyboru form;
    int restored = 0;
};

TEST_F(RoomSelectionWindows, ChooseRoomsForANewReservation) {
    msg::MessageRecorder rec;
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    EXPECT_TRUE(Wyb_pok->isVisible());
    EXPECT_EQ(Wyb_pok->Tag, 1);
    EXPECT_FALSE(Wyb_pok->Button3->isVisible());
    EXPECT_EQ(Wyb_pok->DBGrid1->rowCount(), 0);
    EXPECT_EQ(Wyb_pok->Panel4->text(), "Łącznie miejsc:   0");
    ASSERT_EQ(Wyb_pok->DBGrid2->rowCount(), 3);
    EXPECT_EQ(Wyb_pok->DBGrid2->item(0, 1)->text(), "101");
    EXPECT_EQ(Wyb_pok->DBGrid2->item(2, 1)->text(), "103");

    // The last free row moves: the free grid goes back to its first row.
    Wyb_pok->Ustaw_wolny(2);
    msg::guarded([] { Wyb_pok->DodajClick(); });
    EXPECT_EQ(Wyb_pok->Biezacy_wolny(), 0);
    // A room with a fault: the warning, and it moves all the same.
    Wyb_pok->Ustaw_wolny(1);
    // With 103 gone the free grid holds 101 and 102, so row 1 is the faulty 102 and the chosen
    // places add up to 2 + 3 = 5.
    msg::guarded([] { Wyb_pok->DodajClick(); });
    EXPECT_EQ(rec.lastText(), "Uwaga ! W wybranym pokoju należy usunąć awarię !");
    EXPECT_EQ(Wyb_pok->Panel4->text(), "Łącznie miejsc:   5");
    ASSERT_EQ(Wyb_pok->DBGrid1->rowCount(), 2);

    form.dorosli = 6;
    form.dzieci = 1;
    msg::guarded([] { Wyb_pok->Button1Click(); });
    EXPECT_FALSE(Wyb_pok->isVisible());
    // 103 was moved before 102, yet the list comes back in order of room number.
    EXPECT_EQ(form.lista_pokoi, (QStringList{"102", "103"}));
    EXPECT_EQ(form.limit_osob, 5);
    // Six adults are cut to the 5 places; the child is not counted against them.
    EXPECT_EQ(form.dorosli, 5);
    EXPECT_EQ(form.dzieci, 1);
    EXPECT_EQ(form.koszt.tekst(), "900,00");  // 3 nights x (5 + 1) persons x 50, after the limit
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 2);
}

TEST_F(RoomSelectionWindows, SilentRunWithNoFreeRoomPutsTheDatesBack) {
    // Room 0 stands for the whole house, and 2 to 3 May lies inside the requested 1 to 4 May, so
    // no room is free throughout.
    closure(0, "2030-05-02", "2030-05-03");
    msg::MessageRecorder rec;
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(1);
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    EXPECT_EQ(rec.lastText(), "Nie ma wolnych pokoi w wybranym okresie !");
    EXPECT_EQ(restored, 1);
    // The silent code lasts for one search. Tag is back at the plain form number, so the next call
    // behaves as an ordinary one.
    EXPECT_EQ(Wyb_pok->Tag, 1);
    EXPECT_FALSE(Wyb_pok->isVisible());
    // Not silent: the message, no dates put back.
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    EXPECT_EQ(restored, 1);
    // A silent run that finds rooms keeps the window hidden; the next plain one shows it.
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(1);
    msg::guarded([&] { Wyznacz_wolne_pokoje("2030-06-01", "2030-06-02", 1); });
    EXPECT_FALSE(Wyb_pok->isVisible());
    msg::guarded([&] { Wyznacz_wolne_pokoje("2030-06-01", "2030-06-02", 1); });
    EXPECT_TRUE(Wyb_pok->isVisible());
}

TEST_F(RoomSelectionWindows, ClosureWindowAddsDeletesAndRedrawsThePlan) {
    TBezczyn okno;
    int redrawn = 0;
    okno.Rysuj_plan = [&] { ++redrawn; };
    okno.Otworz();
    EXPECT_TRUE(okno.RB2->isChecked());
    EXPECT_EQ(okno.Wybor1->count(), 3);
    EXPECT_EQ(okno.Datownik2->date(), okno.Datownik1->date().addDays(1));

    msg::MessageRecorder rec;
    msg::guarded([&] { okno.DodajClick(); });
    EXPECT_EQ(rec.lastText(), "Musisz wybrać pokój !");
    okno.Wybor1->setEditText("103");
    okno.Datownik1->setDate(QDate(2030, 7, 1));
    okno.Datownik2->setDate(QDate(2030, 7, 5));
    msg::guarded([&] { okno.DodajClick(); });
    okno.RB1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    okno.RB1Click();
    EXPECT_FALSE(okno.Wybor1->isEnabled());
    okno.Datownik1->setDate(QDate(2030, 8, 1));
    okno.Datownik2->setDate(QDate(2030, 8, 2));
    msg::guarded([&] { okno.DodajClick(); });
    ASSERT_EQ(okno.DBGrid1->rowCount(), 2);
    EXPECT_EQ(okno.Biezacy(), 1);
    EXPECT_EQ(okno.DBGrid1->item(1, 1)->text(), "0");

    msg::guarded([&] { okno.UsunClick(); });
    EXPECT_EQ(okno.DBGrid1->rowCount(), 1);
    EXPECT_EQ(okno.Biezacy(), 0);
    okno.Button2Click();
    EXPECT_FALSE(okno.isVisible());
    // Adding and deleting did not redraw the plan; the single redraw comes with closing the
    // window.
    EXPECT_EQ(redrawn, 1);
}

}  // namespace

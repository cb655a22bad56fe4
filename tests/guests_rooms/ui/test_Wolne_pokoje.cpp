/*
 * Drives the windows for choosing free rooms, changing a room's price and closing rooms, against a
 * test database. In the selection tests a search for a period fills the free grid, adding moves
 * rows to the chosen grid, and confirming writes the rooms, guest limit and cost into the
 * fixture's form. The price dialog writes to both the room table and the chosen grid. Most
 * handlers run inside msg::guarded while a MessageRecorder is alive, so that messages can be
 * compared as text.
 */
#include "core/Ustawienia.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "stock/ui/Okno_ceny.h"
#include "tests/guests_rooms/RoomFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class RoomSelectionWindows : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Global settings that a previous test could have changed are set before the window is
        // created.
        Overbooking = "N";
        Wybrana_rezerwacja = 0;
        Wybrany_pobyt = 0;
        room(101, 2);
        room(102, 3, "Awaria");
        room(103, 2);
        Wyb_pok = new TWyb_pok;
        // The window keeps a pointer to the form in slot 1, the same number the tests pass to the
        // search. The slot must be filled before the first search, and the form must outlive the
        // window.
        Wyb_pok->Formularz[1] = &form;
        form.przyjazd = "2030-05-01";
        form.wyjazd = "2030-05-04";
        form.metoda = "wg osobonoclegów";
        form.cena = Kwota::z_tekstu("50,00");
        // Counts how often the window asks for the form's earlier dates to be put back.
        form.przywroc_daty = [this] { ++restored; };
    }
    void TearDown() override {
        // The window is deleted while the form it points to and the database still exist.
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
    msg::guarded([] { Wyb_pok->DodajClick(); });
    EXPECT_EQ(rec.lastText(), "Uwaga ! W wybranym pokoju należy usunąć awarię !");
    // Room 103 has 2 places and room 102 has 3, which makes 5.
    EXPECT_EQ(Wyb_pok->Panel4->text(), "Łącznie miejsc:   5");
    ASSERT_EQ(Wyb_pok->DBGrid1->rowCount(), 2);

    // The numbers are set after the rooms are chosen and exceed them on purpose. Confirming cuts
    // the six adults to the five places, while the child stays on top of that limit.
    form.dorosli = 6;
    form.dzieci = 1;
    msg::guarded([] { Wyb_pok->Button1Click(); });
    EXPECT_FALSE(Wyb_pok->isVisible());
    // The rooms come back in order of number, although 103 was moved first.
    EXPECT_EQ(form.lista_pokoi, (QStringList{"102", "103"}));
    EXPECT_EQ(form.limit_osob, 5);
    EXPECT_EQ(form.dorosli, 5);
    EXPECT_EQ(form.dzieci, 1);
    EXPECT_EQ(form.koszt.tekst(), "900,00");  // 3 nights x (5 + 1) persons x 50, after the limit
    // The selection also leaves one row per chosen room in L_POZREZ under this computer's name.
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 2);
}

// The strips under a grid show the room of its current row, however the row moved, and the
// description whole.
TEST_F(RoomSelectionWindows, StripsFollowTheCurrentRowAndShowTheWholeDescription) {
    // Each room gets a description of its own, so the text in a strip tells which row it was
    // filled from.
    sql("update L_POKOJE set OPIS = 'Pokój ' || NR_POK where NR_POK < 103");
    sql("update L_POKOJE set OPIS = 'Apartament z aneksem', TV = 1 where NR_POK = 103");
    msg::MessageRecorder rec;
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    ASSERT_EQ(Wyb_pok->DBGrid2->rowCount(), 3);
    EXPECT_EQ(Wyb_pok->Panel10->text(), "Pokój 101");
    Wyb_pok->Ustaw_wolny(1);
    EXPECT_EQ(Wyb_pok->Panel10->text(), "Pokój 102");
    // "<" on 102: 103 becomes current in the free grid, 102 the chosen one's only row.
    msg::guarded([] { Wyb_pok->DodajClick(); });
    // Taking 102 out of row 1 lets 103 move up from row 2. The current row number is 1 before and
    // after, yet the room behind it is another one, so the strip cannot rely on the number
    // changing.
    ASSERT_EQ(Wyb_pok->DBGrid2->currentRow(), 1);
    EXPECT_EQ(Wyb_pok->DBGrid2->item(1, 1)->text(), "103");
    EXPECT_EQ(Wyb_pok->Panel10->text(), "Apartament z aneksem");
    EXPECT_EQ(Wyb_pok->Panel7->text(), "TV");
    EXPECT_EQ(Wyb_pok->Panel9->text(), "Pokój 102");
    Wyb_pok->DBGrid2->setCurrentCell(0, 1);  // the keyboard moves the row
    EXPECT_EQ(Wyb_pok->Panel10->text(), "Pokój 101");
    Wyb_pok->Ustaw_wolny(1);

    // Pending events are handled first so that the labels have their laid-out width before it is
    // measured.
    QApplication::processEvents();
    for (QLabel* opis : {Wyb_pok->Panel9, Wyb_pok->Panel10}) {
        EXPECT_TRUE(opis->alignment() & Qt::AlignLeft);
        EXPECT_GE(opis->contentsRect().width(), opis->fontMetrics().horizontalAdvance("Apartament z aneksem"));
    }
}

// "&Zmiana ceny": the price dialog in its room mode on the chosen room's prices of group 9; what it
// confirms becomes the room's price of group 9 and shows in the chosen grid.
TEST_F(RoomSelectionWindows, PriceChangeEditsTheChosenRoomsPriceOfGroup9) {
    // The starting prices fit the rate: 100 net at 8 % is 108 gross.
    sql("update L_POKOJE set KOD_VAT = 'B', VAT_P = 8, CENA_N_9 = 100, CENA_B_9 = 108 where NR_POK = 101");
    Ceny = new TCeny;
    msg::MessageRecorder rec;
    // The grids are switched to the prices of group 9 before the search fills them.
    Wyb_pok->Kolumny_grupy_cen(9);
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    msg::guarded([] { Wyb_pok->Button3Click(); });  // nothing chosen: nothing opens
    EXPECT_FALSE(Ceny->isVisible());

    Wyb_pok->Ustaw_wolny(0);
    msg::guarded([] { Wyb_pok->DodajClick(); });
    ASSERT_EQ(Wyb_pok->DBGrid1->rowCount(), 1);
    msg::guarded([] { Wyb_pok->Button3Click(); });
    ASSERT_TRUE(Ceny->isVisible());
    EXPECT_EQ(Ceny->Tag, 2);
    EXPECT_EQ(Ceny->Nr_pokoju, 101);
    EXPECT_EQ(Ceny->Label9->text(), "B");
    EXPECT_EQ(Ceny->Label7->text(), "8,00");
    EXPECT_EQ(Ceny->Label8->text(), "%");
    EXPECT_EQ(Ceny->Edit7->text(), "100,00");
    EXPECT_EQ(Ceny->Edit8->text(), "108,00");
    // The purchase price fields show zero and are locked, and the four fields checked next are
    // empty and locked, which leaves the sale price open for editing.
    for (QLineEdit* e : {Ceny->Edit5, Ceny->Edit6}) {
        EXPECT_EQ(e->text(), "0,00");
        EXPECT_FALSE(e->isEnabled());
    }
    for (QLineEdit* e : {Ceny->Edit1, Ceny->Edit2, Ceny->Edit3, Ceny->Edit4}) {
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_FALSE(e->isEnabled());
    }
    EXPECT_TRUE(Ceny->Edit7->isEnabled());

    // Sale net typed: the gross follows at the room's rate, no purchase price gives margin 100.
    Ceny->Edit7->setText("200");
    // Setting text from code does not leave the field, so the recalculation is started by hand:
    // 200 x 1.08 = 216.
    msg::guarded([] { Ceny->Sp_n_exit(); });
    EXPECT_EQ(Ceny->Edit7->text(), "200,00");
    EXPECT_EQ(Ceny->Edit8->text(), "216,00");
    EXPECT_EQ(Ceny->Edit9->text(), "0,00");
    EXPECT_EQ(Ceny->Edit10->text(), "100,00");
    msg::guarded([] { Ceny->Button1Click(); });
    EXPECT_FALSE(Ceny->isVisible());
    EXPECT_TRUE(Ceny->Edit5->isEnabled());  // closing gives the price rows back
    // The prices are multiplied by 100 to be compared as whole numbers: 200,00 becomes 20000.
    EXPECT_EQ(value("select CENA_N_9 * 100 from L_POKOJE where NR_POK = 101"), 20000);
    EXPECT_EQ(value("select CENA_B_9 * 100 from L_POKOJE where NR_POK = 101"), 21600);
    EXPECT_EQ(Wyb_pok->DBGrid1->item(0, 6)->text(), "200,00");
    EXPECT_EQ(Wyb_pok->DBGrid1->item(0, 7)->text(), "216,00");
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(" | ").toStdString();

    // Cancelled: nothing written.
    msg::guarded([] { Wyb_pok->Button3Click(); });
    Ceny->Edit7->setText("300,00");
    // The recalculation stays inside the dialog. Only confirming writes, so after the cancel the
    // table still holds 20000.
    msg::guarded([] { Ceny->Sp_n_exit(); });
    msg::guarded([] { Ceny->Button2Click(); });
    EXPECT_EQ(value("select CENA_N_9 * 100 from L_POKOJE where NR_POK = 101"), 20000);
    delete Ceny;
    Ceny = nullptr;
}

TEST_F(RoomSelectionWindows, SilentRunWithNoFreeRoomPutsTheDatesBack) {
    // Room number 0 closes all rooms. The closure from 2 to 3 May falls inside the form's stay
    // from 1 to 4 May, so no room is left.
    closure(0, "2030-05-02", "2030-05-03");
    msg::MessageRecorder rec;
    // The silent code lasts for one search. The run turns Tag back into the plain 1, which is why
    // the code is set again before the next silent run.
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(1);
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    EXPECT_EQ(rec.lastText(), "Nie ma wolnych pokoi w wybranym okresie !");
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Wyb_pok->Tag, 1);
    EXPECT_FALSE(Wyb_pok->isVisible());
    // Not silent: the message, no dates put back.
    msg::guarded([&] { Wyznacz_wolne_pokoje(form.przyjazd, form.wyjazd, 1); });
    EXPECT_EQ(restored, 1);
    // A silent run that finds rooms keeps the window hidden; the next plain one shows it.
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(1);
    // June lies outside the closure, so this search finds rooms and the hidden window is due to
    // the silent code alone.
    msg::guarded([&] { Wyznacz_wolne_pokoje("2030-06-01", "2030-06-02", 1); });
    EXPECT_FALSE(Wyb_pok->isVisible());
    msg::guarded([&] { Wyznacz_wolne_pokoje("2030-06-01", "2030-06-02", 1); });
    EXPECT_TRUE(Wyb_pok->isVisible());
}

// Covers the closure window from its defaults through two added closures and one deletion to
// closing. The plan's redraw is replaced by a counter.
TEST_F(RoomSelectionWindows, ClosureWindowAddsDeletesAndRedrawsThePlan) {
    TBezczyn okno;
    int redrawn = 0;
    okno.Rysuj_plan = [&] { ++redrawn; };
    okno.Otworz();
    EXPECT_TRUE(okno.RB2->isChecked());
    EXPECT_EQ(okno.Wybor1->count(), 3);
    // The window opens with a period of one day, ending the day after it starts.
    EXPECT_EQ(okno.Datownik2->date(), okno.Datownik1->date().addDays(1));

    msg::MessageRecorder rec;
    msg::guarded([&] { okno.DodajClick(); });
    EXPECT_EQ(rec.lastText(), "Musisz wybrać pokój !");
    okno.Wybor1->setEditText("103");
    okno.Datownik1->setDate(QDate(2030, 7, 1));
    okno.Datownik2->setDate(QDate(2030, 7, 5));
    msg::guarded([&] { okno.DodajClick(); });
    okno.RB1->setChecked(true);
    // setChecked() does not emit clicked, so the handler that locks the room choice is called
    // directly.
    okno.RB1Click();
    EXPECT_FALSE(okno.Wybor1->isEnabled());
    okno.Datownik1->setDate(QDate(2030, 8, 1));
    okno.Datownik2->setDate(QDate(2030, 8, 2));
    msg::guarded([&] { okno.DodajClick(); });
    ASSERT_EQ(okno.DBGrid1->rowCount(), 2);
    EXPECT_EQ(okno.Biezacy(), 1);
    // A closure of all rooms is kept under room number 0, and the row just added becomes the
    // current one.
    EXPECT_EQ(okno.DBGrid1->item(1, 1)->text(), "0");

    msg::guarded([&] { okno.UsunClick(); });
    EXPECT_EQ(okno.DBGrid1->rowCount(), 1);
    // Deleting the last row moves the current row to the one before it.
    EXPECT_EQ(okno.Biezacy(), 0);
    okno.Button2Click();
    EXPECT_FALSE(okno.isVisible());
    // Two additions and one deletion end in a single redraw, counted once the window has closed.
    EXPECT_EQ(redrawn, 1);
}

}  // namespace

// The room, standard, VAT and calculator windows driven in-process.
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "guests_rooms/ui/Pokoje.h"
#include "platform/messages/Messages.h"
#include "stock/ui/Kalkulacja_cen.h"
#include "stock/ui/Okno_vat.h"
#include "tests/support/db/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

namespace {

// Keeps the windows in their global pointers, the way the tests reach them, and starts each test
// with rooms 101 to 103 in the list.
class RoomWindows : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Sorting, filter and price group are globals that outlive a test. One test below leaves a
        // filter active and another sets price group 3, so they are reset before the windows are
        // built.
        Sortowanie_pokoje = "NR_POK";
        Filtr_pokoje.czysc();
        Grupa_cen = 1;
        Pokoje = new TPokoje;
        Awaria = new TAwaria;
        Informowanie_po = new TInformowanie_po;
        Filtrowanie_po = new TFiltrowanie_po;
        Dodawanie_pok = new TDodawanie_pok;
        Edytowanie_po = new TEdytowanie_po;
        Kalk_cen = new TKalk_cen;
        // The rooms are entered through the add dialog itself, so the windows must exist by now.
        // The list is read again afterwards to show them.
        for (const char* n : {"101", "102", "103"}) add(n);
        Odswiez_pokoje();
    }
    void TearDown() override {
        // The windows go before the database fixture is torn down, since the room list holds a
        // query on that database.
        for (QWidget* w : std::initializer_list<QWidget*>{Pokoje, Awaria, Informowanie_po, Filtrowanie_po,
                                                          Dodawanie_pok, Edytowanie_po, Kalk_cen})
            delete w;
        DbTest::TearDown();
    }
    void add(const QString& nr) {
        Dodawanie_pok->Edit1->setText(nr);
        Dodawanie_pok->Button1Click();
    }
    // Reads the stored state through Query3 and not through the list's own Query1, so it tells
    // what was saved whatever the list shows or filters.
    QString state(int nr) {
        Proc->Query3.setSql("select STAN_POK from L_POKOJE where NR_POK = :N");
        Proc->Query3.bind("N", nr);
        Proc->Query3.open();
        return Proc->Query3.asString("STAN_POK");
    }
};

// Another workstation marks a fault; this workstation's open room list shows it and the plan's
// redraw is started, with no refresh by hand.
TEST_F(RoomWindows, StateChangedOnAnotherWorkstationShowsWithoutRefresh) {
    TOdswiezanie odswiezanie(Proc);
    Pokoje->Powiaz(&odswiezanie);
    // Reports the plan as visible without a plan window being built.
    odswiezanie.Plan_widoczny = [] { return true; };
    Pokoje->show();
    ASSERT_EQ(Pokoje->Query1.fetchAll(), 3);
    // The list is put on its second row so that the check after the refresh can tell a kept
    // position from a jump to the first row.
    Pokoje->Query1.first();
    Pokoje->NaprzodClick();
    ASSERT_EQ(Pokoje->Nr(), 102);

    // The statement only updates the row and posts no event itself, so the refresh cannot owe
    // anything to an event written into the test.
    ASSERT_TRUE(testdb::runInOtherProcess(path, "update L_POKOJE set STAN_POK = 'Awaria' where NR_POK = 102"));
    QElapsedTimer t;
    t.start();
    bool redraw = false;
    // Runs the event loop in short slices until the new state shows or ten seconds pass. The timer
    // is sampled on each turn, because it may have started and run out again before the loop ends.
    while (Pokoje->Query1.asString("STAN_POK") != QStringLiteral("Awaria") && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        redraw = redraw || Proc->Timer1.isActive();
    }
    EXPECT_EQ(Pokoje->Query1.asString("STAN_POK"), "Awaria") << "no refresh arrived";
    EXPECT_EQ(Pokoje->Nr(), 102);
    EXPECT_TRUE(redraw || Proc->Timer1.isActive()) << "the plan's redraw was not started";
    // Stopped so that a pending redraw does not fire once this test's objects are gone.
    Proc->Timer1.stop();
}

// Cleaning switches a room between OK and Sprzątanie and then moves to the next row, which is why
// the test steps back before the second click on 101.
TEST_F(RoomWindows, CleaningTogglesAndMovesDownFaultStays) {
    msg::MessageRecorder boxes;
    ASSERT_EQ(Pokoje->Query1.fetchAll(), 3);
    Pokoje->Query1.first();
    Pokoje->SprzatanieClick();
    EXPECT_EQ(state(101), "Sprzątanie");
    EXPECT_EQ(Pokoje->Nr(), 102);
    Pokoje->WsteczClick();
    Pokoje->SprzatanieClick();
    EXPECT_EQ(state(101), "OK");

    // A fault through the dialog; then cleaning leaves it and still moves down.
    Pokoje->Query1.first();
    Pokoje->Awaria_pokojuClick();
    EXPECT_EQ(Awaria->Label1->text(), "Opis awarii w pokoju nr 101");
    Awaria->Edit1->setText("Cieknie kran");
    Awaria->Button1Click();
    EXPECT_EQ(state(101), "Awaria");
    // Recording a fault keeps the list on its room, unlike a click on cleaning.
    EXPECT_EQ(Pokoje->Nr(), 101);
    Pokoje->SprzatanieClick();
    EXPECT_EQ(state(101), "Awaria");
    EXPECT_EQ(Pokoje->Nr(), 102);

    // "No" keeps the fault, "Yes" clears it.
    Pokoje->Query1.first();
    // The queued answer serves one question. The second click has nothing queued, and its question
    // counts as confirmed, as the state OK afterwards shows.
    boxes.queue(msg::Answer::No);
    Pokoje->Awaria_pokojuClick();
    EXPECT_EQ(boxes.lastText(), "Czy awaria została usunięta ?");
    EXPECT_EQ(state(101), "Awaria");
    Pokoje->Awaria_pokojuClick();
    EXPECT_EQ(state(101), "OK");
}

TEST_F(RoomWindows, AddRefusalsAndFilterThatLeavesOneRoom) {
    msg::MessageRecorder boxes;
    // The two refusals treat the field differently: a malformed number stays there to be
    // corrected, while a number already in use is cleared.
    Dodawanie_pok->Edit1->setText("12a");
    Dodawanie_pok->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Taki numer pokoju nie jest dozwolony !");
    EXPECT_EQ(Dodawanie_pok->Edit1->text(), "12a");
    Dodawanie_pok->Edit1->setText("102");
    Dodawanie_pok->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Jest już pokój o tym numerze !");
    EXPECT_EQ(Dodawanie_pok->Edit1->text(), "");

    Pokoje->Query1.first();
    Pokoje->SprzatanieClick();  // 101 to be cleaned
    Pokoje->FiltrujClick();
    Filtrowanie_po->CB1->setChecked(false);
    Filtrowanie_po->CB2->setChecked(true);
    Filtrowanie_po->Wybor2->setCurrentText("Sprzątanie");
    Filtrowanie_po->Button1Click();
    EXPECT_EQ(Pokoje->Query1.fetchAll(), 1);
    EXPECT_EQ(Pokoje->Pasek_panel0->text(), "                Filtr aktywny");
    // The refusal goes by the rooms the filter leaves in the list. The table still holds three,
    // but only 101 is shown, and deleting it is refused.
    Pokoje->UsuwajClick();
    EXPECT_EQ(boxes.lastText(), "Nie można usunąć wszystkich pokoi !");
    EXPECT_EQ(state(101), "Sprzątanie");
}

// Follows a price from the room dialog to the calculator and back. The calculator's confirmation
// has to come before the room dialog's, which is the step that saves.
TEST_F(RoomWindows, EditWithPriceGroupThreeThroughTheCalculator) {
    msg::MessageRecorder boxes;
    Grupa_cen = 3;
    Pokoje->Query1.first();
    Pokoje->EdytujClick();
    EXPECT_EQ(Edytowanie_po->Edit1->text(), "101");
    EXPECT_EQ(Kalk_cen->Edit2->text(), "0,00");
    EXPECT_FALSE(Kalk_cen->Edit1->isEnabled());
    Edytowanie_po->Button2Click();
    Kalk_cen->Edit2->setText("200");
    // Setting the text from code does not leave the field, so the exit handler that works out the
    // gross price is called directly: 200 x 1.08 = 216.
    Kalk_cen->Sp_n_exit();
    EXPECT_EQ(Kalk_cen->Edit4->text(), "216,00");  // B is 8 %
    Kalk_cen->Button1Click();
    Edytowanie_po->Button1Click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
    // The net price of group 1 is read too, to show that editing group 3 leaves it at zero. The
    // windows show a decimal comma, while the query gives a point.
    Proc->Query3.setSql("select CENA_N_1, CENA_N_3, CENA_B_3 from L_POKOJE where NR_POK = 101");
    Proc->Query3.open();
    EXPECT_EQ(Proc->Query3.asString("CENA_N_3"), "200.00");
    EXPECT_EQ(Proc->Query3.asString("CENA_B_3"), "216.00");
    EXPECT_EQ(Proc->Query3.asString("CENA_N_1"), "0.00");
    EXPECT_TRUE(Kalk_cen->Edit1->isEnabled());  // given back when the room dialog closed
}

TEST_F(RoomWindows, CalculatorButtonSaysWhenNoCalculatorIsInstalled) {
    msg::MessageRecorder boxes;
    // The list of programs to try is replaced by a name that does not exist, so the result does
    // not depend on what the machine has installed.
    Kalk_cen->Kalkulatory = {"wiru-no-such-calculator"};
    Kalk_cen->KalkulatorClick();
    EXPECT_TRUE(boxes.lastText().startsWith("Nie znaleziono kalkulatora"));
}

TEST_F(RoomWindows, VatDialogs) {
    msg::MessageRecorder boxes;
    Vat = new TVat;
    Dodawanie_v = new TDodawanie_v;
    Vat->Odswiez();
    Vat->DodawajClick();
    Dodawanie_v->Edit1->setText("G");
    Dodawanie_v->Edit2->setText("5");
    Dodawanie_v->Edit3->setText("5%");
    Dodawanie_v->Wybor1->setEditText("normalna");
    Dodawanie_v->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Dla typu normalnego są zarezerwowane kody od A do F !");
    // The refusal leaves the dialog usable, and the type is not entered again. E lies within A to
    // F and is accepted, and "7,5" with a comma is stored as 7.5.
    Dodawanie_v->Edit1->setText("E");
    Dodawanie_v->Edit2->setText("7,5");
    Dodawanie_v->Button1Click();
    EXPECT_TRUE(Vat->Query1.locate("KOD_VAT", "E"));
    EXPECT_DOUBLE_EQ(Vat->Query1.asDouble("VAT_P"), 7.5);
    EXPECT_FALSE(Vat->Query1.locate("KOD_VAT", "0"));

    // The edit dialog shows the rate as it stands when opened and saves against that read.
    Edytowanie_v = new TEdytowanie_v;
    // Changes the table without going through the windows, as another workstation would, so their
    // earlier reads become outdated.
    const auto zmien = [](const char* sql) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query3.setSql(sql);
        Proc->Query3.execute();
        Proc->IBTransaction1.commitRetaining();
    };
    ASSERT_TRUE(Vat->Query1.locate("KOD_VAT", "E"));
    zmien("update L_VAT set VAT_P = 8 where KOD_VAT = 'E'");
    // The list was read at 7.5 and the table now holds 8. The dialog must show 8,00, so opening it
    // reads the row again and does not copy the list.
    Vat->EdytujClick();
    EXPECT_EQ(Edytowanie_v->Edit2->text(), "8,00");
    EXPECT_EQ(Edytowanie_v->Wybor1->currentText(), "normalna");
    Edytowanie_v->Edit2->setText("9");
    zmien("update L_VAT set OPIS = '6%', VAT_P = 6 where KOD_VAT = 'E'");
    // The row changed to 6 after the dialog read 8, so saving 9 is refused and the dialog stays
    // open. The 6 written in between survives.
    Edytowanie_v->Button1Click();
    EXPECT_EQ(boxes.lastText(),
              "Stawka VAT E została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !");
    EXPECT_TRUE(Edytowanie_v->isVisible());
    Vat->Odswiez();
    ASSERT_TRUE(Vat->Query1.locate("KOD_VAT", "E"));
    EXPECT_DOUBLE_EQ(Vat->Query1.asDouble("VAT_P"), 6);
    // Opening again takes a new read as the basis for comparison, and the same value 9 is now
    // accepted.
    Vat->EdytujClick();
    Edytowanie_v->Edit2->setText("9");
    Edytowanie_v->Button1Click();
    EXPECT_FALSE(Edytowanie_v->isVisible());
    ASSERT_TRUE(Vat->Query1.locate("KOD_VAT", "E"));
    EXPECT_DOUBLE_EQ(Vat->Query1.asDouble("VAT_P"), 9);
    // The VAT windows are not among those the fixture deletes, so the test that creates them
    // removes them.
    delete Edytowanie_v;
    Edytowanie_v = nullptr;
    delete Dodawanie_v;
    delete Vat;
}

}  // namespace

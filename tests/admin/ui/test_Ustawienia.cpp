// The settings window: loading and saving every control, its rules, and what follows a save.
#include "platform/db/Trace.h"
#include "platform/messages/Messages.h"
#include "tests/admin/ui/OknaFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <tuple>

namespace {

// Opens the settings window from its menu item, changes its controls, runs the save handler and
// then checks three places: the stored rows, the global copies and the menus. Controls are touched
// only after otworz, and a successful save closes the window, so a test that saves again opens it
// again. zapisz returns how often the save ran the overbooking procedure. trzy_tabele gives a
// snapshot of the settings tables, taken before and after a save that must change nothing.
class Okno_ustawien : public OknaTest {
protected:
    static QStringList trzy_tabele() { return wiersze("SYSTEM") + wiersze("SYSTEM_2") + wiersze("TEMP"); }
    void otworz() {
        klik([] { Okno_gl->Element_menu("Ustawieniasystemowe1")->trigger(); });
        ASSERT_TRUE(Ust->isVisible());
    }
    // Saves; the number of OVERBOOKING runs.
    int zapisz() {
        // The trace has to be in place before the click, since only its recorded statements are
        // counted below.
        db::Trace trace;
        klik([] { Ust->Button1Click(); });
        int n = 0;
        for (const auto& s : trace.statements()) n += s.sql.startsWith("EXECUTE PROCEDURE OVERBOOKING");
        return n;
    }
};

TEST_F(Okno_ustawien, LoadAndSaveUnchangedLeavesTheThreeTablesByteIdentical) {
    // NR_MIES decides which box shows DODATKI_2: with 'X' the text lands in Edit[29], with 'K'
    // (see the numbering test) in Edit[27].
    Wykonaj_sql("update SYSTEM set NR_MIES = 'X', DODATKI_2 = 'AB', TK_2 = 2.5, NR_TK = 3");
    // The line break and the Polish letters would show a save that alters long texts.
    Wykonaj_sql_blob("update SYSTEM_2 set UWAGI_DOK = :p1, ROZL_OSNOC = 'C', ZWLOKA_TK = 'T'", "Dziękujemy\nza pobyt");
    // Taken after both updates, so the comparison at the end covers these values too.
    const QStringList przed = trzy_tabele();
    otworz();
    EXPECT_EQ(Ust->Edit[9]->text(), "2,50");
    EXPECT_EQ(Ust->Edit[29]->text(), "AB");
    EXPECT_TRUE(Ust->RB[15]->isChecked());
    EXPECT_EQ(Ust->Wybor[2]->currentText(), "Tak");
    EXPECT_EQ(Ust->Wybor[10]->currentText(), "cena ustalona");
    // The stored 'T' is shown as "Nie", because this box is reversed.
    EXPECT_EQ(Ust->Wybor[38]->currentText(), "Nie");
    EXPECT_EQ(zapisz(), 0);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
    EXPECT_FALSE(Ust->isVisible());
    EXPECT_EQ(trzy_tabele(), przed);
}

TEST_F(Okno_ustawien, AmountFieldsFollowTheAmountRuleWhenLeft) {
    otworz();
    // Typed as a cashier types it; what cannot be read one way only stays as typed, with a message.
    const std::tuple<const char*, const char*, int> przypadki[] = {
        {"12", "12,00", 0}, {"12,5", "12,50", 0},      {"", "0,00", 0},         {"7,", "7,00", 0},
        {"1.5", "1,50", 0}, {"1.234,5", "1234,50", 0}, {"12,345", "12,345", 1}, {"1.234", "1.234", 1}};
    // With both separators the dot groups thousands and the comma starts the decimals: "1.234,5"
    // gives 1234,50. A lone dot before one digit is a decimal point, so "1.5" gives 1,50, but
    // "1.234" could be either and stays.
    for (const auto& [wpisane, pokazane, komunikaty] : przypadki) {
        // A new recorder for each entry keeps the message count from adding up over the cases.
        msg::MessageRecorder boxes;
        Ust->Edit[8]->setText(wpisane);
        // setText does not emit editingFinished, so leaving the box has to be signalled by hand.
        emit Ust->Edit[8]->editingFinished();
        EXPECT_EQ(Ust->Edit[8]->text(), pokazane) << wpisane;
        EXPECT_EQ(int(boxes.messages().size()), komunikaty) << wpisane;
    }
    // The last case left the ambiguous "1.234" in the box; a readable amount replaces it before
    // the save.
    Ust->Edit[8]->setText("12,5");
    emit Ust->Edit[8]->editingFinished();
    zapisz();
    EXPECT_EQ(tekst("select TK_1 from SYSTEM"), "12.50");
    EXPECT_EQ(Taksa_1, 12.5);
}

// Yes/no boxes store T only for the exact "Tak"; the one-night fee box is stored reversed.
TEST_F(Okno_ustawien, YesNoBoxesAndTheReversedOneNightFee) {
    otworz();
    Ust->Wybor[38]->setEditText("Tak");
    // Lower case on purpose: it is not the exact word, so N is stored.
    Ust->Wybor[3]->setEditText("tak");
    Ust->Wybor[9]->setEditText("Tak");
    // A text that is none of the box's choices is stored as 'B'.
    Ust->Wybor[10]->setEditText("coś innego");
    zapisz();
    EXPECT_EQ(tekst("select ZWLOKA_TK from SYSTEM_2"), "N");
    EXPECT_EQ(tekst("select ST_UJEM from SYSTEM"), "N");
    EXPECT_EQ(tekst("select INFO_PLAT from SYSTEM_2"), "T");
    EXPECT_EQ(tekst("select ROZL_OSNOC from SYSTEM_2"), "B");
    // The global copy holds the stored letter, not the word shown in the box.
    EXPECT_EQ(Zwloka_taksy, "N");
    otworz();
    Ust->Wybor[38]->setEditText("Nie");
    zapisz();
    EXPECT_EQ(tekst("select ZWLOKA_TK from SYSTEM_2"), "T");
}

TEST_F(Okno_ustawien, OverbookingSwitchedOnRunsOnceAndRedrawsThePlanLeftOnRunsNothing) {
    int rysunki = 0;
    Okno_gl->Rysuj_plan = [&] { ++rysunki; };
    // Starts from off, so that "Tak" below is a real switch from N to T.
    Overbooking = "N";
    otworz();
    Ust->Wybor[12]->setEditText("Tak");
    EXPECT_EQ(zapisz(), 1);
    EXPECT_EQ(rysunki, 1);
    EXPECT_EQ(Overbooking, "T");
    EXPECT_FALSE(Ust->Panel4->isVisible());

    otworz();
    EXPECT_EQ(zapisz(), 0);  // left on: the plan is drawn again, nothing computed
    EXPECT_EQ(rysunki, 2);

    otworz();
    Ust->Wybor[12]->setEditText("Nie");
    EXPECT_EQ(zapisz(), 0);
    // Switching off neither computes nor draws, so the count stays at 2.
    EXPECT_EQ(rysunki, 2);
    EXPECT_EQ(Overbooking, "N");
}

// A refused save writes nothing and leaves the copies, the year and the menus as they were.
TEST_F(Okno_ustawien, LinkedServiceCodeIsRefusedAndNothingChangesNotEvenTheCopies) {
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, L) values (901, 'U', 'LACZ', 'Pakiet', 'T')");
    // Brings the copies and the menus in line with the database first, so that the checks after
    // the refusal have a known start.
    Wczytaj_ustawienia();
    Zastosuj_przelaczniki_modulow();
    const QStringList przed = trzy_tabele();
    otworz();
    Ust->Edit[13]->setText("LACZ");
    // These three changes are valid by themselves. Each would show in a copy, a menu or the year
    // if the save applied anything before it refused the code.
    Ust->Edit[8]->setText("9,99");
    Ust->Wybor[4]->setEditText("Tak");
    Ust->CSpinEdit[2]->setValue(2010);
    zapisz();
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać inny kod usługi łączonej !"});
    EXPECT_TRUE(Ust->isVisible());
    EXPECT_EQ(trzy_tabele(), przed);
    EXPECT_EQ(Taksa_1, 0.0);
    EXPECT_EQ(Drukarka_fiskalna, "N");
    EXPECT_EQ(Rok_dokumentow, 2024);
    EXPECT_FALSE(Okno_gl->Element_menu("Drukarkafiskalna1")->isEnabled());

    // An amount that is no number stops the save before anything is written.
    Ust->Edit[13]->clear();
    Ust->Edit[7]->setText("1.2.3");
    zapisz();
    // Still the one message from the first attempt: this refusal adds none to the recorder. The
    // other changed controls were left as they were, so the unchanged tables cover them as well.
    EXPECT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(trzy_tabele(), przed);
}

TEST_F(Okno_ustawien, SavedFiscalPrinterSwitchesItsSubmenuAndTheYearChanges) {
    otworz();
    Ust->Wybor[4]->setEditText("Tak");
    Ust->Wybor[15]->setEditText("Tak");
    Ust->CSpinEdit[2]->setValue(2011);
    Ust->Edit[11]->setText("KASA");
    zapisz();
    EXPECT_TRUE(Okno_gl->Element_menu("Drukarkafiskalna1")->isEnabled());
    EXPECT_TRUE(Okno_gl->Element_menu("Rozmowytelefoniczne1")->isEnabled());
    EXPECT_EQ(Rok_dokumentow, 2011);
    EXPECT_EQ(Komputer_drukarki_fisk, "KASA");
    // The opposite direction: the submenu must also be switched off again by a save, not only on.
    otworz();
    Ust->Wybor[4]->setEditText("Nie");
    zapisz();
    EXPECT_FALSE(Okno_gl->Element_menu("Drukarkafiskalna1")->isEnabled());
}

// The fiscal printer's port is chosen by the arrows only; the exchange's port still takes typing.
TEST_F(Okno_ustawien, PrinterPortIsChosenByTheArrowsOnly) {
    otworz();
    const auto klawisz = [](QSpinBox* s, int k, const QString& t = {}) {
        // Selecting the old digit lets the typed one replace it; otherwise the 6 would join the 3
        // as a two-digit number.
        s->findChild<QLineEdit*>()->selectAll();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(s, &e);
    };
    QSpinBox* port = Ust->CSpinEdit[1];
    QSpinBox* centrala = Ust->CSpinEdit[4];
    port->setValue(3);
    centrala->setValue(3);
    klawisz(port, Qt::Key_6, "6");
    // The same key on a box that accepts typing proves that the event arrives, so the unchanged
    // port is a refusal and not a lost key.
    klawisz(centrala, Qt::Key_6, "6");
    EXPECT_EQ(port->value(), 3);
    EXPECT_EQ(port->text(), "3");
    EXPECT_EQ(centrala->value(), 6);
    klawisz(port, Qt::Key_Up);
    EXPECT_EQ(port->value(), 4);
    zapisz();
    EXPECT_EQ(tekst("select PORT from SYSTEM"), "4");
}

TEST_F(Okno_ustawien, NumberingChoicesMoveAndEmptyTheirTexts) {
    Wykonaj_sql("update SYSTEM set NR_MIES = 'K', DODATKI_2 = 'HT'");
    otworz();
    EXPECT_EQ(Ust->Edit[27]->text(), "HT");
    // Choosing another numbering empties the text of the one left behind, even though it came from
    // the database.
    Ust->RB[13]->click();
    EXPECT_EQ(Ust->Edit[27]->text(), "");
    Ust->Edit[28]->setText("R");
    Ust->Wybor[2]->setEditText("Tak");  // monthly: "xxxx / rrrr /" has no monthly form
    EXPECT_TRUE(Ust->RB[14]->isChecked());
    EXPECT_FALSE(Ust->RB[11]->isEnabled());
    EXPECT_EQ(Ust->Edit[28]->text(), "");
    zapisz();
    // The first letter is the new numbering, T; HT is still the value set at the start of the
    // test.
    EXPECT_EQ(tekst("select NR_MIES || '/' || DODATKI_2 from SYSTEM"), "T/HT");  // no text: DODATKI_2 kept
    EXPECT_EQ(Sposob_numeracji, "T");
}

TEST_F(Okno_ustawien, MealDayBoxesExcludeEachOtherOnlyWhenSetToYes) {
    otworz();
    Ust->Wybor[21]->setEditText("Tak");
    EXPECT_EQ(Ust->Wybor[26]->currentText(), "Nie");
    Ust->Wybor[26]->setEditText("Tak");
    EXPECT_EQ(Ust->Wybor[21]->currentText(), "Nie");
    // Setting one box to "Nie" does not turn the other back to "Tak", so both may be "Nie".
    Ust->Wybor[26]->setEditText("Nie");
    EXPECT_EQ(Ust->Wybor[21]->currentText(), "Nie");
    // This box switches Edit[12] at once, without a save.
    Ust->Wybor[36]->setEditText("Nie");
    EXPECT_FALSE(Ust->Edit[12]->isEnabled());
    Ust->Wybor[36]->setEditText("Tak");
    EXPECT_TRUE(Ust->Edit[12]->isEnabled());
}

}  // namespace

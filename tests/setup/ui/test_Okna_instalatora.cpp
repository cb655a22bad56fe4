// The installer's pages: what going back and forth resets, the mode texts, and an installation
// driven by the step clock from "&Instaluj" to the finish page.
#include "core/ui/Okno_nr_4.h"
#include "platform/messages/Messages.h"
#include "setup/ui/Okna_instalatora.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// The Okno_1 to Okno_7 windows are globals, not members: a test makes the whole set with
// Utworz_okna_instalatora, then moves between pages by clicking their buttons, as an operator
// would.
class Strony : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test does not start with this one's windows.
    void TearDown() override { Usun_okna_instalatora(); }
    // Answers No to each question, so a click on "&Anuluj" leaves the installer running, and keeps
    // the text for lastText().
    msg::MessageRecorder komunikaty{msg::Answer::No};
};

TEST_F(Strony, GoingBackAndForwardResetsAcceptanceFolderAndBoxes) {
    Utworz_okna_instalatora(kTryb_nowa);
    EXPECT_TRUE(Okno_1->isVisible());
    EXPECT_EQ(Okno_1->Label4->text(), "");
    Okno_1->Button1->click();
    ASSERT_TRUE(Okno_2->isVisible());
    EXPECT_FALSE(Okno_2->Umowa->toPlainText().isEmpty());
    Okno_2->RB1->click();
    EXPECT_TRUE(Okno_2->Button1->isEnabled());
    Okno_2->Button3->click();  // back to the welcome page, forwards again
    Okno_1->Button1->click();
    EXPECT_TRUE(Okno_2->RB2->isChecked());
    EXPECT_FALSE(Okno_2->Button1->isEnabled());
    EXPECT_EQ(Okno_2->RB2->text(), "&Nie akceptuję warunków i postanowień Umowy Licencyjnej.");

    // The licence has to be accepted again: click() does nothing on a disabled button, and Button1
    // was disabled by the return through the welcome page.
    Okno_2->RB1->click();
    Okno_2->Button1->click();
    ASSERT_TRUE(Okno_3->isVisible());
    EXPECT_EQ(Okno_3->Label4->text(), QDir::homePath() + "/Wiru");
    Okno_3->Button4Click();  // the chooser's text as typed goes into the folder label
    ASSERT_TRUE(Okno_4->isVisible());
    Okno_4->Edit1->setText("/nie/ma/takiego");
    Okno_4->Button1->click();
    EXPECT_EQ(Okno_3->Label4->text(), "/nie/ma/takiego");
    Okno_3->Button3->click();
    // No new click on RB1 is needed here: acceptance is lost on coming forward from the welcome
    // page, not on stepping back from the folder page.
    Okno_2->Button1->click();
    EXPECT_EQ(Okno_3->Label4->text(), QDir::homePath() + "/Wiru");

    Okno_3->Button1->click();
    ASSERT_TRUE(Okno_5->isVisible());
    // One cleared box is enough to tell a reset from a kept state, since both must be checked on
    // return.
    Okno_5->CB1->setChecked(false);
    Okno_5->Button3->click();
    Okno_3->Button1->click();
    EXPECT_TRUE(Okno_5->CB1->isChecked() && Okno_5->CB2->isChecked());

    Okno_5->Button2->click();  // "&Anuluj" answered No: the page stays
    EXPECT_EQ(komunikaty.lastText(), "Czy chcesz przerwać instalację programu ?");
    EXPECT_TRUE(Okno_5->isVisible());
    EXPECT_FALSE(Instalator_zakonczony);
}

TEST_F(Strony, TheChoiceForEveryUserProposesTheSystemFolder) {
    const QString dom = QDir::homePath() + "/Wiru";
    Utworz_okna_instalatora(kTryb_nowa);
    Okno_1->Button1->click();
    Okno_2->RB1->click();
    Okno_2->Button1->click();
    ASSERT_TRUE(Okno_3->isVisible());
    EXPECT_TRUE(Okno_3->RB_uzytkownik->isChecked());
    EXPECT_EQ(Okno_3->Label4->text(), dom);
    Okno_3->RB_wszyscy->click();
    EXPECT_EQ(Okno_3->Label4->text(), "/opt/Wiru");
    Okno_3->RB_uzytkownik->click();
    EXPECT_EQ(Okno_3->Label4->text(), dom);
    Okno_3->Label4->setText("/srv/hotel");  // a folder chosen by the operator stays
    Okno_3->RB_wszyscy->click();
    // The label held neither of the two defaults, so changing the choice leaves it alone; above,
    // the home default was swapped for /opt/Wiru and back.
    EXPECT_EQ(Okno_3->Label4->text(), "/srv/hotel");
    // Back and forward: the folder goes back to the default of the choice, which stays.
    Okno_3->Button3->click();
    Okno_2->Button1->click();
    EXPECT_TRUE(Okno_3->RB_wszyscy->isChecked());
    EXPECT_EQ(Okno_3->Label4->text(), "/opt/Wiru");
    Okno_3->Button1->click();
    EXPECT_TRUE(Okno_3->Dla_wszystkich);
    EXPECT_EQ(Okno_3->Folder_docelowy, "/opt/Wiru");

    // Started with --dla-wszystkich, the page starts with that choice.
    Usun_okna_instalatora();
    // The old set has to be removed before a new one is made. Update mode is used this time, so
    // the system folder is seen to be proposed in both modes.
    Utworz_okna_instalatora(kTryb_uaktualnienie, true);
    Okno_1->Button1->click();
    Okno_2->RB1->click();
    Okno_2->Button1->click();
    EXPECT_TRUE(Okno_3->RB_wszyscy->isChecked());
    EXPECT_EQ(Okno_3->Label4->text(), "/opt/Wiru");
}

TEST_F(Strony, UpdateModeTexts) {
    Utworz_okna_instalatora(kTryb_uaktualnienie);
    EXPECT_EQ(Okno_1->Label2->text(), "Instalator zainstaluje uaktualnienie programu Wiru");
    EXPECT_EQ(Okno_1->Label4->text(), "do wersji 2.03");
    Okno_1->Button1->click();
    Okno_2->RB1->click();
    Okno_2->Button1->click();
    EXPECT_EQ(Okno_3->Label1->text(), "Instalator uaktualni pliki programu w wybranym folderze.");
}

TEST_F(Strony, TheClockRunsTheStepsToTheFinishPage) {
    QTemporaryDir tmp;
    qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
    const QString stary = QDir::currentPath();
    // The empty folder is current only while the windows are made; it is put back before the first
    // click, so the steps themselves run from the usual folder.
    QDir::setCurrent(tmp.path());  // a medium without files
    Utworz_okna_instalatora(kTryb_nowa);
    QDir::setCurrent(stary);
    Okno_1->Button1->click();
    Okno_2->RB1->click();
    Okno_2->Button1->click();
    Okno_3->Label4->setText(tmp.filePath("cel"));
    Okno_3->Button1->click();
    Okno_5->CB1->setChecked(false);
    Okno_5->CB2->setChecked(false);
    Okno_5->Button1->click();
    ASSERT_TRUE(Okno_6->isVisible());
    EXPECT_EQ(Okno_6->GroupBox1->title(), " Trwa instalacja programu ");
    QElapsedTimer zegar;
    zegar.start();
    bool zapytano = false;
    // The steps run from a timer, so they advance only while events are processed here. The 30
    // second limit turns a stuck clock into a failure of the ASSERT below instead of an endless
    // loop.
    while (!Okno_7->isVisible() && zegar.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The test is >= because several steps may pass in one turn, say from 9 to 12; the flag
        // keeps the question to a single time.
        if (!zapytano && Okno_6->Postep->value() >= 10) {
            zapytano = true;
            Okno_6->Button2->click();  // No: the installation goes on
        }
    }
    ASSERT_TRUE(Okno_7->isVisible());
    // The bar counts steps, not copied files: it reaches 36 in a failed installation too, and only
    // the finish page's text tells the outcome.
    EXPECT_EQ(Okno_6->Postep->value(), 36);
    EXPECT_TRUE(Okno_7->Label1->text().startsWith("Instalacja nie została ukończona. Nie udało się:\nBrak pliku "));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("cel")));  // it cannot install everything: nothing at all
    // The clock belongs to Okno_5 though Okno_6 shows the progress; it must have stopped by the
    // finish page, or the steps would go on being called.
    EXPECT_FALSE(Okno_5->Timer1.isActive());
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace

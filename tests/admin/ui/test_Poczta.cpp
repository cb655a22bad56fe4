// The mail window: recipients, sending, the boxes and removal.
#include "core/Teksty.h"
#include "main/Logowanie.h"
#include "tests/admin/ui/OknaFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The tests drive the mail window through its menu item and handlers, and check both the widgets
// and the rows of L_POCZTA. Each recipient gets a row of his own. Changing Kod_uzytkownika stands
// in for another user logging in, so one window can play sender and then receiver.
class Okno_poczty : public OknaTest {
protected:
    void SetUp() override {
        OknaTest::SetUp();
        uzytkownik("JAN", "Jan");
        uzytkownik("EWA", "Ewa");
        uzytkownik("OLA", "Ola");
        uzytkownik("ADM", "Admin", "SZEF");
    }
    static void otworz() {
        msg::guarded([] { Okno_gl->Element_menu("Po1")->trigger(); });
    }
    // findText gives -1 for an unknown name, which leaves nothing chosen.
    static void wybierz(const QString& nazwa) { Pocz->Wybor1->setCurrentIndex(Pocz->Wybor1->findText(nazwa)); }
};

TEST_F(Okno_poczty, SendingToEveryoneAndTheNextOneThenNothingChosen) {
    otworz();
    ASSERT_TRUE(Pocz->isVisible());
    EXPECT_EQ(Pocz->PageControl1->currentWidget(), Pocz->Nowa);
    // Three other users, the next one to log in and everyone; the sender, Jan, is not offered.
    ASSERT_EQ(Pocz->Wybor1->count(), 5);
    EXPECT_EQ(Pocz->Wybor1->currentIndex(), -1);
    EXPECT_EQ(Pocz->Wybor1->itemText(4), "Wszyscy");

    wybierz("Wszyscy");
    Pocz->Memo1->setPlainText("Zebranie");
    klik([] { Pocz->Button1Click(); });
    EXPECT_TRUE(rec.texts().isEmpty());
    // All copies of one message carry the same date and time.
    EXPECT_EQ(policz("select count(distinct DATA_NAD || GODZ_NAD) from L_POCZTA"), 1);
    EXPECT_EQ(policz("select count(*) from L_POCZTA where NAD = 'JAN'"), 3);
    EXPECT_EQ(Pocz->Memo1->toPlainText(), "");
    EXPECT_EQ(Pocz->Wybor1->currentText(), "Wszyscy");  // the choice stays

    wybierz("Następny zalogowany");
    klik([] { Pocz->Button1Click(); });
    // The recipient is not known yet, so the row is stored with an empty ODB.
    EXPECT_EQ(policz("select count(*) from L_POCZTA where ODB = ''"), 1);

    Pocz->Wybor1->setCurrentIndex(-1);
    klik([] { Pocz->Button1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać adresata wiadomości !"});
    // Three copies to everyone and one to the next user; the refused attempt added none.
    EXPECT_EQ(policz("select count(*) from L_POCZTA"), 4);
}

// New mail found at login: the mail item opens the inbox on the oldest message, and "Usuń" leaves
// the sender's copy.
TEST_F(Okno_poczty, NewMailOpensTheInboxAndRemovalLeavesTheSendersCopy) {
    Kod_uzytkownika = "EWA";
    otworz();
    wybierz("Jan");
    Pocz->Memo1->setPlainText("pierwsza");
    klik([] { Pocz->Button1Click(); });
    Pocz->Memo1->setPlainText("druga");
    klik([] { Pocz->Button1Click(); });
    // Hidden, so that the later opening goes through the full path again, now for Jan.
    Pocz->hide();

    Kod_uzytkownika = "JAN";
    rec.clear();
    // Mail has to be collected before opening; this is what brings the window up on the inbox.
    ASSERT_TRUE(Odbierz_poczte());
    otworz();
    EXPECT_EQ(Nowa_poczta, 0);
    EXPECT_EQ(Pocz->PageControl1->currentWidget(), Pocz->Odebrane);
    ASSERT_EQ(Pocz->Query1.fetchAll(), 2);
    // Row 1 is the second of the two, so the list runs from the newest message to the oldest.
    EXPECT_EQ(Pocz->Query1.currentRow(), 1);
    klik([] { Pocz->Informuj(true); });
    ASSERT_TRUE(Info_poczta->isVisible());
    EXPECT_EQ(Info_poczta->Label1->text(), "Od:  Ewa");
    EXPECT_TRUE(Info_poczta->Label2->text().startsWith("Wysłano dnia " + Data_dzis() + " o godz. "));

    klik([] { Pocz->Usuwanie(true); });
    EXPECT_EQ(Pocz->Query1.fetchAll(), 1);
    EXPECT_EQ(policz("select count(*) from L_POCZTA where STATUS = 'N'"), 1);
    Pocz->PageControl1->setCurrentWidget(Pocz->Wyslane);
    EXPECT_EQ(Pocz->Query1.fetchAll(), 0);  // Jan sent nothing
}

}  // namespace

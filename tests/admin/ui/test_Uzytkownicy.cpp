// The users window and its dialogs.
#include "core/Sortowanie_list.h"
#include "core/Uprawnienia.h"
#include "tests/admin/ui/OknaFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Runs the users window and its add, edit, delete and archive dialogs on two seeded users. SetUp
// seeds the rows and the sort order before the menu item opens the window; a user inserted later
// needs Odswiez_uzytkownicy before Idz_do is used to reach him. UsuwanieClick leads to one of two
// dialogs: plain deletion, or the archive when the user has documents. lista reads the codes from
// the window's own query, so it checks the order as well as the content.
class Okno_uzytkownikow : public OknaTest {
protected:
    // The base fixture is set up first, and the list is sorted by name from the start, which the
    // expected orders below rely on.
    void SetUp() override {
        OknaTest::SetUp();
        uzytkownik("ADM", "Admin", "SZEF");
        uzytkownik("JAN", "Jan");
        Sortowanie_uzytkownicy = "NAME";
        klik([] { Okno_gl->Element_menu("Tabela1")->trigger(); });
    }
    static QStringList lista() {
        QStringList w;
        // fetchedRows counts just the rows already fetched, so all are fetched before the loop.
        Uzytkownicy->Query1.fetchAll();
        for (int i = 0; i < Uzytkownicy->Query1.fetchedRows(); ++i)
            w << Uzytkownicy->Query1.value(i, Uzytkownicy->Query1.fieldIndex("KOD_UZYT")).toString();
        return w;
    }
};

TEST_F(Okno_uzytkownikow, AddThroughTheDialogListsTheNewUserAndMovesToHim) {
    ASSERT_TRUE(Uzytkownicy->isVisible());
    EXPECT_EQ(lista(), QStringList({"ADM", "JAN"}));
    klik([] { Uzytkownicy->NowyClick(); });
    ASSERT_TRUE(Dodawanie_uz->isVisible());
    EXPECT_EQ(Dodawanie_uz->Wybor1->currentText(), "RECEPCJONISTA");
    // Typed in lower case; the code is stored and listed as "AB".
    Dodawanie_uz->Edit3->setText("ab");
    Dodawanie_uz->Edit1->setText("Anna Nowak");
    Dodawanie_uz->Wybor1->setEditText("KIEROWNIK");
    Dodawanie_uz->Edit2->setText("tajne1");
    klik([] { Dodawanie_uz->Button1Click(); });
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
    EXPECT_FALSE(Dodawanie_uz->isVisible());
    // Sorted by name: Admin, Anna Nowak, Jan. By code AB would come first.
    EXPECT_EQ(lista(), QStringList({"ADM", "AB", "JAN"}));
    EXPECT_EQ(Uzytkownicy->Kod(), "AB");

    // The same code again: the message, the dialog stays with its values.
    klik([] { Uzytkownicy->NowyClick(); });
    Dodawanie_uz->Edit3->setText("AB");
    Dodawanie_uz->Edit1->setText("Ktoś");
    klik([] { Dodawanie_uz->Button1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Jest już użytkownik o takim kodzie !"});
    EXPECT_TRUE(Dodawanie_uz->isVisible());
    EXPECT_EQ(Dodawanie_uz->Edit1->text(), "Ktoś");
}

TEST_F(Okno_uzytkownikow, DeleteOfAUserWithACashRowOffersTheArchiveAndNoOnlyLeavesHim) {
    // This one cash row is what turns the deletion of JAN into an offer to archive him.
    Wykonaj_sql(
        "insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, NR_DK, WART, KOD_UZYT) "
        "values (2024, 1, 'KP', '2024-01-05', 1, 10, 'JAN')");
    Uzytkownicy->Idz_do("JAN");
    klik([] { Uzytkownicy->UsuwanieClick(); });
    EXPECT_EQ(rec.texts(),
              QStringList{"Ten użytkownik wystawiał już dokumenty. Zostanie on przeniesiony do archiwum !"});
    EXPECT_FALSE(Usuwanie_uz->isVisible());
    ASSERT_TRUE(Arch_uz->isVisible());
    Arch_uz->Button2->click();
    // An ARCH that was never set counts as N here, so a null passes too.
    EXPECT_EQ(tekst("select coalesce(ARCH, 'N') from UZYTKOWNICY where KOD_UZYT = 'JAN'"), "N");

    // Confirmed after the list moved on: the dialog's own user is archived, and stays listed.
    klik([] { Uzytkownicy->UsuwanieClick(); });
    // Moves the list to another row while the archive dialog is open. If the dialog took the
    // current row on confirmation, ADM would be archived instead of JAN.
    Uzytkownicy->Idz_do("ADM");
    klik([] { Arch_uz->Button1Click(); });
    EXPECT_EQ(tekst("select ARCH from UZYTKOWNICY where KOD_UZYT = 'JAN'"), "T");
    EXPECT_EQ(lista(), QStringList({"ADM", "JAN"}));
}

TEST_F(Okno_uzytkownikow, UserWithoutDocumentsIsDeletedWithHisRights) {
    uzytkownik("EW", "Ewa");
    klik([] { Odswiez_uzytkownicy(); });
    Uzytkownicy->Idz_do("EW");
    klik([] { Uzytkownicy->UsuwanieClick(); });
    ASSERT_TRUE(Usuwanie_uz->isVisible());
    klik([] { Usuwanie_uz->Button1Click(); });
    EXPECT_EQ(lista(), QStringList({"ADM", "JAN"}));
    // The rights row goes with the user; the next test shows that a refused delete keeps it.
    EXPECT_EQ(policz("select count(*) from BLOKADA_C where KOD_UZYT = 'EW'"), 0);
}

// Documents recorded after the question was asked: the delete is refused with the archive message,
// and the archive confirmation takes the dialog's place, as when the list had found them.
TEST_F(Okno_uzytkownikow, DeleteRefusedForDocumentsRecordedMeanwhileGoesOnToTheArchive) {
    uzytkownik("EW", "Ewa");
    klik([] { Odswiez_uzytkownicy(); });
    Uzytkownicy->Idz_do("EW");
    klik([] { Uzytkownicy->UsuwanieClick(); });
    ASSERT_TRUE(Usuwanie_uz->isVisible());
    // Inserted with the delete question already open, so only a check made at confirmation can
    // find it.
    Wykonaj_sql(
        "insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, NR_DK, WART, KOD_UZYT) "
        "values (2024, 1, 'KP', '2024-01-05', 1, 10, 'EW')");
    klik([] { Usuwanie_uz->Button1Click(); });
    EXPECT_EQ(rec.texts(),
              QStringList{"Ten użytkownik wystawiał już dokumenty. Zostanie on przeniesiony do archiwum !"});
    EXPECT_FALSE(Usuwanie_uz->isVisible());
    ASSERT_TRUE(Arch_uz->isVisible());
    // The refusal must undo or skip the whole delete: the user's rights are still there, not just
    // his own row.
    EXPECT_EQ(policz("select count(*) from BLOKADA_C where KOD_UZYT = 'EW'"), 1);
    klik([] { Arch_uz->Button1Click(); });
    EXPECT_EQ(tekst("select ARCH from UZYTKOWNICY where KOD_UZYT = 'EW'"), "T");
}

// The administrator's row: delete does nothing; edit opens only for himself, on the password.
TEST_F(Okno_uzytkownikow, AdministratorsRowIsGuarded) {
    Uzytkownicy->Idz_do("ADM");
    // Both clicks come while somebody other than ADM is logged in, so neither a message nor a
    // dialog may appear.
    klik([] { Uzytkownicy->UsuwanieClick(); });
    klik([] { Uzytkownicy->EdycjaClick(); });
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_FALSE(Usuwanie_uz->isVisible() || Arch_uz->isVisible() || Edytowanie_uz->isVisible());

    // Now the administrator himself is logged in, and the same click opens the dialog.
    Kod_uzytkownika = "ADM";
    klik([] { Uzytkownicy->EdycjaClick(); });
    ASSERT_TRUE(Edytowanie_uz->isVisible());
    // Name and role are locked, which leaves the password as the thing he can change; its box
    // starts empty.
    EXPECT_FALSE(Edytowanie_uz->Edit1->isEnabled());
    EXPECT_FALSE(Edytowanie_uz->Wybor1->isEnabled());
    EXPECT_EQ(Edytowanie_uz->Edit2->text(), "");
}

TEST_F(Okno_uzytkownikow, EditWithAnEmptyPasswordKeepsTheHash) {
    // Read before the edit, so that the hash can be compared after a save that changed only the
    // name.
    const QString hash = tekst("select PASS from UZYTKOWNICY where KOD_UZYT = 'JAN'");
    Uzytkownicy->Idz_do("JAN");
    klik([] { Uzytkownicy->EdycjaClick(); });
    ASSERT_TRUE(Edytowanie_uz->isVisible());
    EXPECT_EQ(Edytowanie_uz->Edit3->text(), "JAN");
    Edytowanie_uz->Edit1->setText("Jan Nowy");
    klik([] { Edytowanie_uz->Button1Click(); });
    EXPECT_EQ(tekst("select NAME from UZYTKOWNICY where KOD_UZYT = 'JAN'"), "Jan Nowy");
    EXPECT_EQ(tekst("select PASS from UZYTKOWNICY where KOD_UZYT = 'JAN'"), hash);
}

TEST_F(Okno_uzytkownikow, TitleClicksSortAscendingThenDescending) {
    // The code is last but the name is first, so sorting by name and by code give different lists.
    uzytkownik("ZZ", "Adam");
    klik([] { Odswiez_uzytkownicy(); });
    // The list is already sorted by NAME, so this first click turns it to descending: Jan, Admin,
    // Adam.
    klik([] { Uzytkownicy->RxDBGrid1TitleBtnClick("NAME"); });
    EXPECT_EQ(Sortowanie_uzytkownicy, "NAME DESC");
    EXPECT_EQ(lista(), QStringList({"JAN", "ADM", "ZZ"}));
    // A click on another column starts ascending again instead of keeping the descending order.
    klik([] { Uzytkownicy->RxDBGrid1TitleBtnClick("KOD_UZYT"); });
    EXPECT_EQ(lista(), QStringList({"ADM", "JAN", "ZZ"}));
}

}  // namespace

/*
 * Drives the company and country windows with their dialogs as a user would, by clicks and typed
 * text, over a test database. The fixture creates the windows as program globals; its helpers
 * write rows through Proc->Query4 and commit, after which a test refreshes the list before acting
 * on the new rows. Message texts are recorded and compared, and small receivers stand in for the
 * forms that a picked company or country is written into. Two larger tests fill the company table
 * by formula and compare the list's order and its search with plain statements run beside it.
 */
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Firmy_dialogi.h"
#include "guests_rooms/ui/Kraje.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>

// Key of the picked country, set by a double click in the country list.
extern int Wybrany_kraj;

namespace {

class Windows : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The order and the filter are globals read by the list, so they are set before it is
        // built. Tests that compare codes rely on the order by KOD_FI.
        Sortowanie_firmy = "KOD_FI";
        Filtr_firmy.czysc();
        Firmy = new TFirmy;
        Dodawanie_fi = new TDodawanie_fi;
        Edytowanie_fi = new TEdytowanie_fi;
        Informowanie_fi = new TInformowanie_fi;
        Filtrowanie_fi = new TFiltrowanie_fi;
        Arch_fi = new TArch_fi;
        Lista_dok = new TLista_dok;
        // One confirmation window serves both companies and countries; the list that opens it
        // decides what its first button deletes.
        Usuw = new TUsuw;
        Kraje = new TKraje;
        Dodawanie_kr = new TDodawanie_kr;
        Edytowanie_kr = new TEdytowanie_kr;
    }
    void TearDown() override {
        // Windows go in the reverse order of their creation, so the company list, made first, is
        // freed last.
        delete Edytowanie_kr;
        delete Dodawanie_kr;
        delete Kraje;
        delete Usuw;
        delete Lista_dok;
        delete Arch_fi;
        delete Filtrowanie_fi;
        delete Informowanie_fi;
        delete Edytowanie_fi;
        delete Dodawanie_fi;
        delete Firmy;
        Kraje = nullptr;
        Usuw = nullptr;
        Firmy = nullptr;
        // Cleared here as well as in SetUp, so that a filter left by a test does not reach other
        // fixtures in the same run.
        Filtr_firmy.czysc();
        DbTest::TearDown();
    }

    // Runs an insert and returns its new key. The returning clause is appended here, so the
    // statement must come without one, and `key` is both the returned column and the field read
    // back.
    static int sql_key(const QString& sql, const db::Params& p, const QString& key) {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql(sql + " returning " + key);
        q.bind(p);
        q.execute();
        const int id = int(q.asInt(key));
        Proc->IBTransaction1.commitRetaining();
        return id;
    }
    static void exec(const QString& sql, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query& q = Proc->Query4;
        q.setSql(sql);
        q.bind(p);
        q.execute();
        // Committed at once, so the change is a settled row for the windows, as if another
        // workstation had made it.
        Proc->IBTransaction1.commitRetaining();
    }
    static int company(const QString& kod, const QString& nazwa, const QString& detal = "N",
                       const QString& miasto = "Gdańsk") {
        // ARCH is 'N' because the company list leaves out rows marked 'T'; postal code, street and
        // tax number are fixed.
        return sql_key(
            "insert into L_FIRMY (KOD_FI, NAZWA_FI_1, K_P_FI, MIASTO_FI, ULICA_FI, NIP_FI, DETAL, ARCH)"
            " values (:K, :N, '80-001', :M, 'Długa', '111', :D, 'N')",
            {{"K", kod}, {"N", nazwa}, {"M", miasto}, {"D", detal}}, "ID_FI");
    }
    static QString arch(int id) {
        Otworz_Query1("select ARCH from L_FIRMY where ID_FI = :ID", {{"ID", id}});
        // Tells a deleted row ("gone") from an archived one, which still exists with ARCH = 'T'.
        return Proc->Query1.isEmpty() ? QString("gone") : Proc->Query1.asString("ARCH");
    }
    static QStringList codes() {
        QStringList out;
        // Loads the rest of the rows and gives their count, so the codes cover the whole list in
        // the order shown and not just the part already read.
        for (int r = 0; r < Firmy->Query1.fetchAll(); ++r)
            out << Firmy->Query1.value(r, Firmy->Query1.fieldIndex("KOD_FI")).toString();
        return out;
    }
    static qint64 current(TLista* l) {
        // Stays -1 when Klucz gives no key.
        qint64 k = -1;
        l->Klucz(k);
        return k;
    }
};

TEST_F(Windows, CompanyWithAnInvoiceIsArchivedAfterTheMessage) {
    const int firma = company("FZ", "Dostawca");
    company("INNA", "Inna");
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI) values ('FZ', :ID)", {{"ID", firma}});
    Odswiez_firmy();
    // The delete click acts on the list's current row, so the test first stands on the company
    // with the document.
    ASSERT_TRUE(Firmy->Idz_do(firma));

    msg::MessageRecorder boxes;
    Firmy->UsuwajClick();
    EXPECT_EQ(boxes.texts(),
              QStringList{QString::fromUtf8(
                  "Dla tej firmy były wystawiane już dokumenty. Zostanie ona przeniesiona do archiwum !")});
    EXPECT_FALSE(Usuw->isVisible());
    ASSERT_TRUE(Arch_fi->isVisible());
    EXPECT_EQ(Arch_fi->Firma(), firma);

    Arch_fi->Button1->click();
    // Archiving sets a mark on the row instead of deleting it, so the document keeps its company.
    EXPECT_EQ(arch(firma), "T");
    EXPECT_FALSE(Arch_fi->isVisible());
    EXPECT_EQ(codes(), QStringList({"FZ", "INNA"}));  // until the next refresh
    Odswiez_firmy();
    EXPECT_EQ(codes(), QStringList({"INNA"}));
}

TEST_F(Windows, CompanyWithoutDocumentsGoesThroughTheSharedDeleteConfirmation) {
    const int firma = company("A", "Bez dokumentów");
    // A person assigned to the company is not a document, so this row must not turn the deletion
    // into archiving.
    exec("insert into L_GOSCIE (NAZWA_GO, ID_FI) values ('Pracownik', :ID)", {{"ID", firma}});
    Odswiez_firmy();
    msg::MessageRecorder boxes;
    Firmy->UsuwajClick();
    EXPECT_TRUE(boxes.texts().isEmpty());
    ASSERT_TRUE(Usuw->isVisible());
    EXPECT_EQ(Usuw->Label1->text(), QString::fromUtf8("Czy na pewno usunąć firmę ?!"));
    EXPECT_EQ(Usuw->windowTitle(), "Usuwanie firmy");
    Usuw->Button1->click();
    EXPECT_EQ(arch(firma), "gone");
    EXPECT_TRUE(Firmy->Query1.isEmpty());
}

TEST_F(Windows, AddDialogChecksSavesAndStandsOnTheNewCompany) {
    // The new code M falls between B and Z, so the list has to find the new row; standing on the
    // first or last one would fail the check below.
    company("B", "Druga");
    company("Z", "Ostatnia");
    Odswiez_firmy();
    // The global presets the dialog's check box, and the saved company then carries DETAL = 'T'.
    Klient_detaliczny = "T";
    Dodawanie_fi->Pokaz();
    EXPECT_TRUE(Dodawanie_fi->CB1->isChecked());
    EXPECT_EQ(Dodawanie_fi->Edit1->maxLength(), 80);
    EXPECT_EQ(Dodawanie_fi->Edit13->maxLength(), 20);
    EXPECT_EQ(Dodawanie_fi->Edit4->maxLength(), 10);
    EXPECT_EQ(Dodawanie_fi->Edit12->maxLength(), 50);
    EXPECT_EQ(Dodawanie_fi->Edit11->maxLength(), 60);
    {
        // The recorder lives in its own block, so each press of the button is compared with its
        // own messages alone. One press reports one missing field and leaves the dialog open.
        msg::MessageRecorder boxes;
        Dodawanie_fi->Button1->click();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Musisz podać kod firmy !")});
        EXPECT_TRUE(Dodawanie_fi->isVisible());
    }
    // Typed in lower case on purpose: the saved code is expected as "M".
    Dodawanie_fi->Edit13->setText("m");
    Dodawanie_fi->Edit1->setText("Nowa");
    Dodawanie_fi->Edit2->setText("Sopot");
    Dodawanie_fi->Edit3->setText("Morska");
    Dodawanie_fi->Edit6->setText("222");
    {
        msg::MessageRecorder boxes;
        Dodawanie_fi->Button1->click();  // the postal code still blank
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Musisz podać kod pocztowy !")});
    }
    Dodawanie_fi->MaskEdit1->setText("81-100");
    Wybrana_firma = 77;  // a form's choice is not the dialog's business
    msg::MessageRecorder boxes;
    Dodawanie_fi->Button1->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(Dodawanie_fi->isVisible());
    EXPECT_EQ(Firmy->Query1.asString("KOD_FI"), "M");
    EXPECT_EQ(Firmy->Query1.asString("K_P_FI"), "81-100");
    EXPECT_EQ(Firmy->Query1.asString("DETAL"), "T");
    EXPECT_EQ(Wybrana_firma, 77);
}

TEST_F(Windows, EditSavesTheCompanyItWasOpenedFor) {
    const int a = company("A", "Pierwsza");
    const int b = company("B", "Druga");
    Odswiez_firmy();
    ASSERT_TRUE(Firmy->Idz_do(a));
    // The dialog takes the key of the current row when it opens and keeps it, which is what
    // Firma() returns.
    Firmy->EdytujClick();
    ASSERT_TRUE(Edytowanie_fi->isVisible());
    EXPECT_EQ(Edytowanie_fi->Firma(), a);
    EXPECT_EQ(Edytowanie_fi->MaskEdit1->displayText(), "80-001");
    Edytowanie_fi->Edit1->setText("Pierwsza poprawiona");
    // The list moves and a pick happens meanwhile: the save still writes company a.
    Firmy->Idz_do(b);
    Wybrana_firma = b;
    Edytowanie_fi->Button1->click();
    EXPECT_FALSE(Edytowanie_fi->isVisible());
    // The save brings the list back to company a, although it stood on b just before, while the
    // picked company stays b.
    EXPECT_EQ(current(Firmy), a);
    EXPECT_EQ(Firmy->Query1.asString("NAZWA_FI_1"), "Pierwsza poprawiona");
    EXPECT_EQ(Wybrana_firma, b);
}

// Logs the calls in one list, so that a test can check their order as well as their arguments.
struct FakeInvoice : Odbiorca_firmy {
    QStringList calls;
    void Przelicz_zawartosc(int sposob) override { calls << QString("przelicz %1").arg(sposob); }
    void Wpisz_firme(const Firma_wybrana& f) override { calls << "firma " + f.nazwa; }
    void Wpisz_osoby(const QStringList& osoby) override { calls << "osoby " + osoby.join(","); }
};

TEST_F(Windows, PickWritesIntoTheFormOfTheModeOrShowsInformation) {
    const int detal = company("D", "Detal", "T");
    exec("insert into L_GOSCIE (NAZWA_GO, ID_FI) values ('Kupiec Jan', :ID)", {{"ID", detal}});
    FakeInvoice invoice;
    // The slot number is the mode: with Tag = 3 the pick is written into the receiver in slot 3.
    Firmy->Odbiorcy[3] = &invoice;

    Firmy->Tag = 3;
    Odswiez_firmy();
    Firmy->show();
    // Starts at 1. Picking this company, whose DETAL is 'T', moves it to 2, and the form is told
    // to recalculate before it receives the company and its people.
    Sposob_liczenia = 1;
    Firmy->RxDBGrid1->activated();  // double click or Enter
    EXPECT_EQ(invoice.calls, QStringList({"przelicz 2", "firma Detal", "osoby Kupiec Jan"}));
    EXPECT_EQ(Sposob_liczenia, 2);
    EXPECT_EQ(Wybrana_firma, detal);
    EXPECT_EQ(Firmy->Tag, 0);
    EXPECT_FALSE(Firmy->isVisible());

    // Mode 0: the information window, nothing written.
    invoice.calls.clear();
    // The pick above has put Tag back to 0, so the same gesture now opens the information window
    // instead of writing into a form.
    Firmy->show();
    Firmy->DblZamknij();
    EXPECT_TRUE(invoice.calls.isEmpty());
    ASSERT_TRUE(Informowanie_fi->isVisible());
    EXPECT_EQ(Informowanie_fi->Edit1->text(), "Detal");
    EXPECT_TRUE(Informowanie_fi->Label9->isEnabled());
    EXPECT_TRUE(Informowanie_fi->Edit1->isReadOnly());
}

TEST_F(Windows, FilterDialogBindsTheTypedTextAndShowsTheStatus) {
    // A and C share the name, A and B share the city, so each condition alone gives two rows and
    // both together give only A. The apostrophe would end a quoted SQL text early if it were
    // pasted into the statement.
    company("A", "O'Brien", "N", "Gdańsk");
    company("B", "Inna", "N", "Gdańsk");
    company("C", "O'Brien", "N", "Sopot");
    Odswiez_firmy();
    Filtrowanie_fi->Pokaz();
    Filtrowanie_fi->Zmiana2();
    Filtrowanie_fi->Edit2->setText("O'Brien");
    Filtrowanie_fi->Button1->click();
    EXPECT_EQ(codes(), QStringList({"A", "C"}));
    EXPECT_EQ(Firmy->Pasek_panel0->text(), Filtr_aktywny);
    // The typed name must not appear in the filter's statement text, since it travels as a bound
    // parameter.
    EXPECT_FALSE(Filtr_firmy.tekst().contains("Brien"));

    Filtrowanie_fi->CB1->setChecked(true);
    Filtrowanie_fi->Edit1->setText("Gdańsk");
    Filtrowanie_fi->Button1->click();
    EXPECT_EQ(codes(), QStringList({"A"}));

    // With both boxes unticked the texts still standing in the fields no longer count: the list is
    // whole again and the status is blank.
    Filtrowanie_fi->CB1->setChecked(false);
    Filtrowanie_fi->CB2->setChecked(false);
    Filtrowanie_fi->Button1->click();
    EXPECT_EQ(codes(), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(Firmy->Pasek_panel0->text().isEmpty());
}

TEST_F(Windows, DocumentListAndRightsOfTheCompanyList) {
    const int firma = company("D", "Z dokumentami");
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FS', :ID, '2004-02-01', 1)",
         {{"ID", firma}});
    // Entered second but dated a year earlier; it is expected in row 0 of the document list, so
    // entry order does not decide.
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FZ', :ID, '2003-02-01', 1)",
         {{"ID", firma}});
    Odswiez_firmy();
    Firmy->HistoriaClick();
    ASSERT_TRUE(Lista_dok->isVisible());
    EXPECT_EQ(Lista_dok->Label2->text(), "Z dokumentami");
    EXPECT_EQ(Lista_dok->Query1.fetchAll(), 2);
    EXPECT_EQ(Lista_dok->Query1.value(0, Lista_dok->Query1.fieldIndex("TYP_DOK")).toString(), "FZ");

    EXPECT_TRUE(Brakujace_kontrolki("TFirmy").isEmpty()) << Brakujace_kontrolki("TFirmy").join(",").toStdString();
    // The control is found by the names of its window and itself, given as text, so renaming Usu1
    // in the window would break this link without a compile error.
    EXPECT_TRUE(Ustaw_kontrolke("TFirmy", "Usu1", false));
    EXPECT_FALSE(Firmy->Usu1->isEnabled());
}

// An empty name means that no country has been written into the dialog.
struct FakeGuestDialog : Odbiorca_kraju {
    QString kraj;
    void Wpisz_kraj(const QString& nazwa) override { kraj = nazwa; }
};

// "Tak" of the shared confirmation checks again: a person given the country or a document issued
// for the company while the question waited keeps the row.
TEST_F(Windows, SharedConfirmationChecksTheCompanyAndTheCountryAgainAtTak) {
    const int firma = company("A", "Bez dokumentów");
    const int kraj = sql_key("insert into L_KRAJE (NAZWA_KR) values ('Zanzibar')", {}, "ID_KR");
    // Each case holds the step that brings up the question, the statement run while it waits, the
    // refusal expected after it, and a select that must still find the row.
    const struct {
        const char* opis;
        std::function<void()> pokaz;
        QString w_miedzyczasie;
        QString komunikat;
        QString zostal;
    } przypadki[] = {
        {"company",
         [] {
             Odswiez_firmy();
             Firmy->UsuwajClick();
         },
         QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ID_FI) values ('FS', %1)").arg(firma),
         QString::fromUtf8("Dla tej firmy były wystawiane już dokumenty. Zostanie ona przeniesiona do archiwum !"),
         QStringLiteral("select ID_FI from L_FIRMY where ID_FI = %1").arg(firma)},
        {"country",
         [kraj] {
             Odswiez_kraje({}, {});
             // A failed ASSERT leaves just this lambda, not the test; the visibility check in the
             // loop below then stops the test.
             ASSERT_TRUE(Kraje->Idz_do(kraj));
             Kraje->UsuwajClick();
         },
         QStringLiteral("insert into L_GOSCIE (NAZWA_GO, ID_KR) values ('Podróżny', %1)").arg(kraj),
         QString::fromUtf8("Nie można usunąć kraju, który jest podany w danych osób !"),
         QStringLiteral("select ID_KR from L_KRAJE where ID_KR = %1").arg(kraj)},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        c.pokaz();
        ASSERT_TRUE(Usuw->isVisible());
        // Runs after the question is already on screen, so the check made when it was opened has
        // passed and only a second check at the button can notice the new row.
        exec(c.w_miedzyczasie);
        msg::MessageRecorder boxes;
        Usuw->Button1->click();
        EXPECT_EQ(boxes.texts(), QStringList{c.komunikat});
        // Otworz_Query1 gives the number of rows found: 1 means that the company or country was
        // kept.
        EXPECT_EQ(Otworz_Query1(c.zostal), 1);
        // Closed between cases; a window left over from the first would satisfy the visibility
        // check of the second.
        Usuw->close();
    }
}

// The edit dialog shows the country as it stands when opened and saves against that read.
TEST_F(Windows, CountryEditBooksAgainstTheCountryItRead) {
    const int kraj = sql_key("insert into L_KRAJE (NAZWA_KR) values ('Zanzibar')", {}, "ID_KR");
    Odswiez_kraje({}, {});
    ASSERT_TRUE(Kraje->Idz_do(kraj));
    // Changed after the list was loaded, so the list still holds Zanzibar. The dialog showing
    // Unguja proves that it reads the row itself when it opens.
    exec("update L_KRAJE set NAZWA_KR = 'Unguja' where ID_KR = :K", {{"K", kraj}});
    Kraje->EdytujClick();
    ASSERT_TRUE(Edytowanie_kr->isVisible());
    EXPECT_EQ(Edytowanie_kr->Edit1->text(), "Unguja");
    Edytowanie_kr->Edit1->setText("Tanzania");
    // A second change, made while the dialog is open. The save compares with what the dialog read,
    // Unguja, finds Pemba and refuses, naming the country as the user saw it.
    exec("update L_KRAJE set NAZWA_KR = 'Pemba' where ID_KR = :K", {{"K", kraj}});
    {
        msg::MessageRecorder boxes;
        Edytowanie_kr->Button1->click();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(
                                     "Kraj Unguja został w międzyczasie zmieniony na innym stanowisku. Otwórz okno "
                                     "ponownie !")});
    }
    EXPECT_TRUE(Edytowanie_kr->isVisible());
    // The refused save must leave the other workstation's name in the table and the dialog open
    // with the user's text.
    Otworz_Query1("select NAZWA_KR from L_KRAJE where ID_KR = :K", {{"K", kraj}});
    EXPECT_EQ(Proc->Query1.asString("NAZWA_KR"), "Pemba");
    Edytowanie_kr->close();
    // Opened again it saves.
    Odswiez_kraje({}, {});
    ASSERT_TRUE(Kraje->Idz_do(kraj));
    Kraje->EdytujClick();
    Edytowanie_kr->Edit1->setText("Tanzania");
    Edytowanie_kr->Button1->click();
    EXPECT_FALSE(Edytowanie_kr->isVisible());
    Otworz_Query1("select NAZWA_KR from L_KRAJE where ID_KR = :K", {{"K", kraj}});
    EXPECT_EQ(Proc->Query1.asString("NAZWA_KR"), "Tanzania");
}

TEST_F(Windows, CountryListAddDeleteAndDoubleClickPick) {
    Odswiez_kraje({}, {});
    // The row with key 0 must not be offered in the list.
    for (int r = 0; r < Kraje->Query1.fetchAll(); ++r)
        EXPECT_NE(Kraje->Query1.value(r, Kraje->Query1.fieldIndex("ID_KR")).toInt(), 0);

    Dodawanie_kr->Pokaz();
    EXPECT_EQ(Dodawanie_kr->Edit1->maxLength(), 20);
    {
        msg::MessageRecorder boxes;
        Dodawanie_kr->Button1->click();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Musisz podać nazwę kraju !")});
    }
    Dodawanie_kr->Edit1->setText("Zanzibar");
    Dodawanie_kr->Button1->click();
    EXPECT_FALSE(Dodawanie_kr->isVisible());
    EXPECT_EQ(Kraje->Query1.asString("NAZWA_KR"), "Zanzibar");
    // After the save the list stands on the new country, so its current key is the new one.
    const int nowy = int(current(Kraje));

    // In use by a person: refused before the question, nothing deleted.
    exec("insert into L_GOSCIE (NAZWA_GO, ID_KR) values ('Podróżny', :K)", {{"K", nowy}});
    {
        msg::MessageRecorder boxes;
        msg::guarded([] { Kraje->UsuwajClick(); });
        EXPECT_EQ(boxes.texts(),
                  QStringList{QString::fromUtf8("Nie można usunąć kraju, który jest podany w danych osób !")});
        EXPECT_FALSE(Usuw->isVisible());
    }
    // Loaded again from the table, so that finding the country proves the row itself is still
    // there and not just a stale list entry.
    Odswiez_kraje({}, {});
    EXPECT_TRUE(Kraje->Idz_do(nowy));

    // The pick: Enter does nothing, a double click writes into the guest dialog of the mode.
    FakeGuestDialog dialog;
    Kraje->Odbiorcy[2] = &dialog;
    Kraje->Tag = 2;
    Kraje->show();
    // Unlike in the company list, this signal must not pick: the mode stays 2 and nothing is
    // written.
    Kraje->RxDBGrid1->activated();
    EXPECT_TRUE(dialog.kraj.isEmpty());
    EXPECT_EQ(Kraje->Tag, 2);
    // The double click signal carries a cell, so one is taken from the current row, where Idz_do
    // has just placed the list.
    const QModelIndex cell = Kraje->RxDBGrid1->model()->index(Kraje->Query1.currentRow(), 0);
    Kraje->RxDBGrid1->doubleClicked(cell);
    EXPECT_EQ(dialog.kraj, "Zanzibar");
    EXPECT_EQ(Wybrany_kraj, nowy);
    EXPECT_EQ(Kraje->Tag, 0);
    EXPECT_FALSE(Kraje->isVisible());

    // An unused country goes through the shared confirmation.
    exec("update L_GOSCIE set ID_KR = 1 where ID_KR = :K", {{"K", nowy}});
    Kraje->Idz_do(nowy);
    // The person was moved to another country above, so the check before the question finds no use
    // and the confirmation opens.
    Kraje->UsuwajClick();
    ASSERT_TRUE(Usuw->isVisible());
    Usuw->Button1->click();
    // Idz_do returns false when the key is not in the list, which shows that the row has gone and
    // that the list was refreshed.
    EXPECT_FALSE(Kraje->Idz_do(nowy));
}

// The list by code and by name, both ways, shows the plain statement's rows in its order: ties,
// companies without a code or a name, the archived ones left out; a title click on the new
// order's last row keeps it current.
TEST_F(Windows, TheListShowsThePlainOrderByCodeAndNameAndKeepsTheRowOnATitleClick) {
    // Codes repeat every 20 rows, so i = 7 and i = 27 both get K9 and the order needs the key to
    // settle ties. Every sixth row has no code, every ninth no name and every tenth is archived,
    // which leaves 150 - 15 = 135 rows to show.
    exec(
        "execute block as declare i integer = 1; begin while (i <= 150) do begin"
        " insert into L_FIRMY (ID_FI, KOD_FI, NAZWA_FI_1, ARCH) values (:i, iif(mod(:i, 6) = 0, null, 'K' ||"
        " mod(:i * 7, 20)), iif(mod(:i, 9) = 0, null, 'Firma ' || mod(:i * 11, 30)), iif(mod(:i, 10) = 0, 'T',"
        " 'N')); i = i + 1; end end");
    for (const QString sort : {"KOD_FI", "KOD_FI DESC", "NAZWA_FI_1", "NAZWA_FI_1 DESC"}) {
        SCOPED_TRACE(sort.toStdString());
        const bool desc = sort.endsWith("DESC");
        const QString column = QString(sort).remove(" DESC");
        std::vector<qint64> plain;
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        // The key breaks ties in the same direction as the column: "KOD_FI DESC" becomes "order by
        // KOD_FI DESC, ID_FI desc". The list must follow the same rule, or rows with equal or
        // missing codes would differ.
        q.setSql("select ID_FI from L_FIRMY where ARCH <> 'T' order by " + sort + ", ID_FI" + (desc ? " desc" : ""));
        q.open();
        // open() already stands on the first row, so the loop starts from isEmpty() and calls
        // next() only after reading a row.
        for (bool more = !q.isEmpty(); more; more = q.next()) plain.push_back(q.asInt("ID_FI"));
        ASSERT_EQ(plain.size(), 135u);

        Sortowanie_firmy = sort;
        Firmy->Odswiez();
        std::vector<qint64> shown;
        // Walks the list row by row through its own cursor, as opposed to the separate query
        // above, and compares both keys and order.
        for (Firmy->Query1.first(); !Firmy->Query1.eof(); Firmy->Query1.next())
            shown.push_back(Firmy->Query1.asInt("ID_FI"));
        EXPECT_EQ(shown, plain);

        // Picks the order from which one title click leads to `sort`. For "KOD_FI DESC" it is
        // "KOD_FI", since a second click on the same title reverses it; for "KOD_FI" it is
        // "NAZWA_FI_1", since a click on another title starts ascending.
        Sortowanie_firmy = desc ? column : column == "KOD_FI" ? "NAZWA_FI_1" : "KOD_FI";
        Firmy->Odswiez();
        // The last row of the new order is the hardest to keep: after the click the list has to
        // find it at index 134, far from the top.
        ASSERT_TRUE(Firmy->Idz_do(plain.back()));
        msg::MessageRecorder rec;
        msg::guarded([&] { Firmy->RxDBGrid1TitleBtnClick(column); });
        EXPECT_TRUE(rec.texts().isEmpty());
        EXPECT_EQ(Sortowanie_firmy, sort);
        EXPECT_EQ(Firmy->Query1.asInt("ID_FI"), plain.back());
        EXPECT_EQ(Firmy->Query1.currentRow(), int(plain.size()) - 1);
    }
}

// A find over the company list hits the rows, in the list's order, whose searched columns joined
// hold the text, letter case aside, as the columns themselves give them (the list reads one kept
// column): texts across two columns, Polish letters, the notes, an edited company by its new texts.
TEST_F(Windows, AFindHitsWhatTheJoinedColumnsHold) {
    // Places the searched texts by formula. Row 28 has 'Żółw' as its second name and the code K11,
    // so the joined text holds "ŻółwK1" across two columns. Rows 50, 100 and so on up to 300 carry
    // the note, and rows whose number ends in 3 are archived.
    exec(
        "execute block as declare i integer = 1; begin while (i <= 300) do begin"
        " insert into L_FIRMY (ID_FI, KOD_FI, NAZWA_FI_1, NAZWA_FI_2, MIASTO_FI, TEL_FI, UWAGI_FI, ARCH) values (:i,"
        " 'K' || mod(:i, 17), iif(mod(:i, 9) = 0, null, 'Firma ' || mod(:i * 11, 30)), iif(mod(:i, 7) = 0, 'Żółw',"
        " null), iif(mod(:i, 5) = 0, 'Łódź', 'Kraków'), '12' || :i, iif(mod(:i, 50) = 0, 'stały klient', null),"
        " iif(mod(:i, 10) = 3, 'T', 'N')); i = i + 1; end end");
    Proc->IBTransaction1.commitRetaining();
    auto matches = [](const QString& text) {
        // The returned test keeps its own upper-case copy of the text, so it stays valid after
        // this call. Null columns join as empty text, which lets a match run across them.
        return [wanted = text.toUpper()](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(wanted);
        };
    };
    auto hits = [&](const QString& text) {
        QList<qint64> keys;
        data::DataSet& list = Firmy->Query1;
        // find returns a row index, or a negative number when nothing is left. Searching on from
        // at + 1 is what moves the loop forward; from `at` it would hit the same row again.
        for (int at = list.find(Kolumny_szukania_firm, text, matches(text), 0); at >= 0;
             at = list.find(Kolumny_szukania_firm, text, matches(text), at + 1))
            keys << list.value(at, list.fieldIndex("ID_FI")).toLongLong();
        return keys;
    };
    // The expected answer: the same test applied to the columns as the table gives them, without
    // the list's own search.
    auto plain = [&](const QString& text) {
        QList<qint64> keys;
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        // The order must match the one set for the list below, because the two key lists are
        // compared position by position.
        q.setSql("select ID_FI, " + Kolumny_szukania_firm.join(", ") +
                 " from L_FIRMY where ARCH <> 'T' order by NAZWA_FI_1, ID_FI");
        q.open();
        const auto m = matches(text);
        for (bool more = !q.isEmpty(); more; more = q.next()) {
            std::vector<QVariant> v;
            // Column 0 is the key and is not searched, so the values start at 1.
            for (int c = 1; c < q.fieldCount(); ++c) v.push_back(q.value(c));
            if (m(v)) keys << q.asInt("ID_FI");
        }
        return keys;
    };
    Sortowanie_firmy = "NAZWA_FI_1";
    Firmy->Odswiez();
    // The first two differ in letter case alone, Polish letters included, "12299" meets the phone
    // number of row 299, and the last text is meant to find nothing.
    for (const QString text : {"żółwk1", "ŻÓŁWK1", "łódź", "firma 7", "stały", "12299", "nic takiego"}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(hits(text), plain(text));
    }
    // Two empty results would also compare as equal, so these checks make sure that the texts
    // really occur.
    EXPECT_FALSE(plain("żółwk1").isEmpty());
    EXPECT_FALSE(plain("łódź").isEmpty());
    EXPECT_FALSE(plain("stały").isEmpty());
    // Row 50 loses its note and gains a fax number: after the refresh it must be found by the new
    // text and no longer by "stały", where rows 100 to 300 remain.
    exec("update L_FIRMY set FAX_FI = 'faks 1', UWAGI_FI = null where ID_FI = 50");
    Proc->IBTransaction1.commitRetaining();
    Firmy->Odswiez();
    EXPECT_EQ(hits("faks 1"), QList<qint64>{50});
    EXPECT_EQ(hits("stały"), plain("stały"));
}

}  // namespace

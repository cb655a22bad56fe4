// The purchase invoice windows: a new invoice through its form from the contents editor's totals to
// the messages and the print dialog after the commit; an edit refused for a corrected invoice.
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Usuwanie.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Faktury_zakupu.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Runs the purchase invoice windows against a test database and checks both what they display and
// the rows they leave behind. SetUp creates a supplier, an article and the windows behind the
// global pointers, then each test opens a form, picks the supplier, feeds in the contents and
// presses the save button. The forms, the list and the print dialog reach each other through those
// globals, so the windows have to exist before a form is opened. Results are read back with plain
// SQL, and the messages through a recorder.
class OknaFz : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        // Follows the real clock, because the tests save invoices of today.
        Rok_dokumentow = QDate::currentDate().year();
        Sortowanie_faktury_za = "CALY_NR";
        Filtr_faktury_za.czysc();
        dostawca = wstaw("insert into L_FIRMY (NAZWA_FI_1, MIASTO_FI) values ('Hurtownia', 'Gdańsk')", "ID_FI");
        // The stock starts at 10, so the 4 pieces that zawartosc adds must bring it to 14 after a
        // save.
        towar = wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'A', 'A', 10)", "ID_TW");
        Zawart = new TZawart;
        Faktury_za = new TFaktury_za;
        Dodawanie_fz = new TFormularz_fz(false);
        Edytowanie_fz = new TFormularz_fz(true);
        Informowanie_fz = new TInformowanie_fz;
        Druk_fa = new TDruk_fa;
        Usuw = new TUsuw;
    }
    void TearDown() override {
        // The windows go while the database fixture is still up, since the list holds an open
        // query; deleting a null pointer does nothing.
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_fz, Edytowanie_fz, Informowanie_fz, Druk_fa, Usuw,
                                                          Faktury_za, Zawart})
            delete w;
        // These pointers are globals that outlive the test, so they are cleared rather than left
        // dangling.
        Dodawanie_fz = Edytowanie_fz = nullptr;
        Informowanie_fz = nullptr;
        Druk_fa = nullptr;
        Usuw = nullptr;
        Faktury_za = nullptr;
        Zawart = nullptr;
        DbTest::TearDown();
    }
    // Inserts one row and returns its generated key. The "returning" clause is appended to the
    // text, so s must be a bare insert without a semicolon or a returning clause of its own. The
    // key is read before the commit, while the result is still there.
    static int wstaw(const QString& s, const char* klucz) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + klucz);
        q.execute();
        const int id = int(q.asInt(klucz));
        Proc->IBTransaction1.commit();
        return id;
    }
    // Returns the first column of every row as text, or an empty list when there are no rows.
    // Asking for the field by position lets an expression such as count(*) go without an alias.
    // The transaction stays open afterwards, which is why the helpers call ensureStarted instead
    // of a plain start.
    static QStringList kolumna(const QString& s) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        return out;
    }
    // The lines the contents editor leaves in the form's area, then its closing with the totals.
    void zawartosc(TFormularz_fz* f) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        // One line that agrees with itself: 4 x 25 = 100 net, 4 x 30.75 = 123 gross, 23 tax. KOMP
        // takes the form's own area, so the lines belong to that form.
        q.setSql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
            " WART_VU) values (:K, 1, :TW, 4, 25, 30.75, 'A', 23, 100, 123, 23)");
        q.bind({{"K", f->Obszar()}, {"TW", towar}});
        q.execute();
        Proc->IBTransaction1.commit();
        // The tag comes from the form itself, and the totals must match the line inserted above.
        f->Zamknieta_zawartosc(f->Tag_zawartosci(), Kwota::z_tekstu("100"), Kwota::z_tekstu("123"));
    }
    int dostawca = 0, towar = 0;
};

TEST_F(OknaFz, CashInvoiceOfTodaySavedThenThePaymentMessageAndOneCopy) {
    msg::MessageRecorder boxes;
    Faktury_za->Odswiez();
    ASSERT_TRUE(Dodawanie_fz->Pokaz_nowa());
    EXPECT_EQ(Dodawanie_fz->Edit1->text(), "1");
    EXPECT_EQ(Dodawanie_fz->ComboBox1->currentText(), "gotówka");
    // Saving without a supplier is refused with a message, and the same form is then filled in
    // further.
    Dodawanie_fz->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Musisz wybrać firmę !");

    Firma_wybrana f;
    f.id_fi = dostawca;
    f.nazwa = "Hurtownia";
    Dodawanie_fz->Wpisz_firme(f);
    Dodawanie_fz->Edit8->setText("FV 7/2026");
    zawartosc(Dodawanie_fz);
    // Closing the contents editor: cash of today is paid whole.
    EXPECT_EQ(Dodawanie_fz->Label_do_zaplaty->text(), "123,00");
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "123,00");
    EXPECT_EQ(Dodawanie_fz->Label_pozostaje->text(), "0,00");
    // Paid above to pay is clamped; a negative amount becomes 0,00.
    Dodawanie_fz->Edit9->setText("200");
    // setText does not emit editingFinished, so the check made on leaving the box is called by
    // hand.
    Dodawanie_fz->Zmiana();
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "123,00");
    Dodawanie_fz->Edit9->setText("-5");
    Dodawanie_fz->Zmiana();
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "0,00");
    Dodawanie_fz->ComboBox1->setCurrentText("przelew");
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "0,00");
    // Returning to cash fills in the whole 123,00 again, replacing the 0,00 left by the negative
    // amount.
    Dodawanie_fz->ComboBox1->setCurrentText("gotówka");
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "123,00");

    Dodawanie_fz->Button1Click();
    EXPECT_FALSE(Dodawanie_fz->isVisible());
    EXPECT_EQ(boxes.lastText(), "Należy zapłacić dostawcy 123,00 zł !");
    EXPECT_EQ(kolumna("select TYP_DK || ' ' || WART || ' ' || TYTUL from L_KASA"),
              QStringList{"KW 123.00 Zapłata do dokumentu FZ nr FV 7/2026"});
    // The settlement row exists even when nothing remains to be paid.
    EXPECT_EQ(kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG"), QStringList{"Z 0.00"});
    EXPECT_EQ(kolumna("select STAN_TW from L_TOWARY where KOD_TW = 'A'"), QStringList{"14.000"});
    // No lock with a nonzero FZ may survive the save.
    EXPECT_EQ(kolumna("select count(*) from LOCK where FZ <> 0"), QStringList{"0"});
    // The list is not refreshed here by the test, so the save itself must have made the new
    // invoice appear.
    EXPECT_FALSE(Faktury_za->Query1.isEmpty());
    EXPECT_TRUE(Druk_fa->isVisible());
    EXPECT_EQ(Druk_fa->CSpinEdit1->value(), 1);
    // The print dialog carries the ID_DOK of the invoice the list stands on.
    EXPECT_EQ(Druk_fa->Tag, int(Faktury_za->Query1.asInt("ID_DOK")));
}

TEST_F(OknaFz, TransferSavesWithoutMessageAndEditOfACorrectedInvoiceIsRefused) {
    msg::MessageRecorder boxes;
    ASSERT_TRUE(Dodawanie_fz->Pokaz_nowa());
    Firma_wybrana f;
    f.id_fi = dostawca;
    f.nazwa = "Hurtownia";
    Dodawanie_fz->Wpisz_firme(f);
    // The payment form is chosen before the contents close, so the closing leaves paid at 0,00 and
    // the whole 123,00 becomes outstanding.
    Dodawanie_fz->ComboBox1->setCurrentText("przelew");
    zawartosc(Dodawanie_fz);
    EXPECT_EQ(Dodawanie_fz->Edit9->text(), "0,00");
    Dodawanie_fz->Button1Click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"123.00"});

    const int id = kolumna("select ID_DOK from L_DOKUMENTY").value(0).toInt();
    // A correction pointing at the invoice through ID_KOR is what blocks both editing and deleting
    // it.
    wstaw(QString("insert into L_DOKUMENTY (TYP_DOK, ID_KOR) values ('KFZ', %1)").arg(id), "ID_DOK");
    Faktury_za->Odswiez();
    // The clicks act on the list's current row, so it must be the corrected invoice and not the
    // correction.
    ASSERT_EQ(Faktury_za->Query1.asInt("ID_DOK"), id);
    // The guard turns a refusal thrown by the click into a recorded message instead of letting it
    // end the test.
    msg::guarded([] { Faktury_za->EdytujClick(); });
    EXPECT_EQ(boxes.lastText(), Komunikat_korekta_edycji);
    EXPECT_FALSE(Edytowanie_fz->isVisible());
    Faktury_za->UsuwajClick();
    EXPECT_EQ(boxes.lastText(), Komunikat_korekta_usuwania);
    EXPECT_FALSE(Usuw->isVisible());
}

TEST_F(OknaFz, EditShowsTheStoredPaymentAndSavesTheRemaining) {
    msg::MessageRecorder boxes;
    ASSERT_TRUE(Dodawanie_fz->Pokaz_nowa());
    Firma_wybrana f;
    f.id_fi = dostawca;
    f.nazwa = "Hurtownia";
    Dodawanie_fz->Wpisz_firme(f);
    zawartosc(Dodawanie_fz);
    Dodawanie_fz->Button1Click();
    Faktury_za->Odswiez();
    Faktury_za->EdytujClick();
    ASSERT_TRUE(Edytowanie_fz->isVisible());
    EXPECT_EQ(Edytowanie_fz->Edit2->text(), "Hurtownia");
    EXPECT_EQ(Edytowanie_fz->Edit9->text(), "123,00");
    EXPECT_EQ(Edytowanie_fz->Label_pozostaje->text(), "0,00");
    EXPECT_EQ(Edytowanie_fz->ComboBox1->currentText(), "gotówka");
    Edytowanie_fz->Edit9->setText("23");
    Edytowanie_fz->Zmiana();
    EXPECT_EQ(Edytowanie_fz->Label_pozostaje->text(), "100,00");
    // The recorder still holds the message of the first save, so silence is checked by an
    // unchanged count.
    const int komunikaty = int(boxes.texts().size());
    Edytowanie_fz->Button1Click();
    EXPECT_FALSE(Edytowanie_fz->isVisible());
    // Paid lowered: the supplier is owed nothing now.
    EXPECT_EQ(boxes.texts().size(), komunikaty) << boxes.lastText().toStdString();
    // A single row of 23.00 shows that the edit replaces the earlier 123.00 payment instead of
    // adding a second one.
    EXPECT_EQ(kolumna("select WART from L_KASA"), QStringList{"23.00"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"100.00"});
    // Still 10 + 4: saving the edit must not book the delivery into stock again.
    EXPECT_EQ(kolumna("select STAN_TW from L_TOWARY where KOD_TW = 'A'"), QStringList{"14.000"});
    // Raised: what is to be paid now.
    Faktury_za->EdytujClick();
    ASSERT_TRUE(Edytowanie_fz->isVisible());
    Edytowanie_fz->Edit9->setText("50");
    Edytowanie_fz->Zmiana();
    Edytowanie_fz->Button1Click();
    // The message names only the increase over the stored payment: 50 - 23 = 27.
    EXPECT_EQ(boxes.lastText(), "Należy zapłacić dostawcy 27,00 zł !");
    EXPECT_EQ(kolumna("select WART from L_KASA"), QStringList{"50.00"});
}

// A paid amount refused on leaving its box refuses the save too: the old amount is never booked.
TEST_F(OknaFz, ARefusedPaidAmountRefusesTheSave) {
    msg::MessageRecorder boxes;
    ASSERT_TRUE(Dodawanie_fz->Pokaz_nowa());
    Firma_wybrana f;
    f.id_fi = dostawca;
    f.nazwa = "Hurtownia";
    Dodawanie_fz->Wpisz_firme(f);
    // A transfer gives a clear starting point: no cash row, paid 0 and 123 outstanding, so any
    // booking by a refused save would show.
    Dodawanie_fz->ComboBox1->setCurrentText("przelew");
    zawartosc(Dodawanie_fz);
    Dodawanie_fz->Button1Click();
    Faktury_za->Odswiez();
    // A dot that may mean thousands or decimals, a text that is no number, and an amount with
    // three decimals.
    for (const char* tekst : {"1.500", "abc", "12,345"}) {
        SCOPED_TRACE(tekst);
        Faktury_za->EdytujClick();
        ASSERT_TRUE(Edytowanie_fz->isVisible());
        Edytowanie_fz->Edit9->setText(tekst);
        msg::guarded([] { Edytowanie_fz->Zmiana(); });
        const QString odmowa = boxes.lastText();
        EXPECT_TRUE(odmowa.contains(tekst)) << odmowa.toStdString();
        // The refused text stays in the box, neither cleared nor replaced by the old amount, so
        // the save meets it again.
        EXPECT_EQ(Edytowanie_fz->Edit9->text(), tekst);
        msg::guarded([] { Edytowanie_fz->Button1Click(); });
        // The save must give the same refusal as leaving the box did.
        EXPECT_EQ(boxes.lastText(), odmowa);
        EXPECT_TRUE(Edytowanie_fz->isVisible());
        EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
        EXPECT_EQ(kolumna("select WART_ZAL || ' ' || ZAP from L_ZALEG Z join L_DOKUMENTY D on D.ID_DOK = Z.ID_DOK"),
                  QStringList{"123.00 0.00"});
        // Closes the form unsaved, so the next text starts from a fresh EdytujClick.
        Edytowanie_fz->close();
    }
}

}  // namespace

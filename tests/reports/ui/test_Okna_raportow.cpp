// The report windows driven as a user does: the KT-1 window's printouts and blank form, the
// object data editor, and the register book dialog.
#include "core/Ustawienia_pobytow.h"
#include "platform/messages/Messages.h"
#include "reports/Dane_gus.h"
#include "reports/ui/Ksiazka_mel.h"
#include "reports/ui/Raport_asortymentu.h"
#include "reports/ui/Raport_klimat.h"
#include "reports/ui/Raport_kt1.h"
#include "reports/ui/Raport_prac.h"
#include "reports/ui/Rejestr_vat.h"
#include "reports/ui/Ustawienia_gus.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Joins the text items of the page at index 0 with bars, in item order, so a test can look for
// "|27|" and match a whole item, not a part of "127". The first and last item have no outer bar,
// so a barred pattern does not match them. Further pages are not read, and the document must have
// at least one.
QString teksty(const report::Document& d) {
    QStringList t;
    for (const report::Item& it : d.pages.at(0))
        if (it.kind == report::Item::Kind::Text) t << it.text;
    return t.join('|');
}
// Counts the ellipses of the first page by adding each comparison as 0 or 1. In these tests they
// stand for the options marked on the form: 2 on a filled one, 0 on the blank one.
int kolka(const report::Document& d) {
    int n = 0;
    for (const report::Item& it : d.pages.at(0)) n += it.kind == report::Item::Kind::Ellipse;
    return n;
}

// Commits the base fixture's rows before a test opens a window, so a rollback later in the test
// cannot take them away. Tests that add or change rows with sql() commit again for the same
// reason.
class Okna_raportow : public Hotel_luty_2004 {
protected:
    void SetUp() override {
        Hotel_luty_2004::SetUp();
        // Retaining commits the work but keeps the transaction open for the statements that
        // follow.
        Proc->IBTransaction1.commitRetaining();
    }
};

// Follows one window through a filled print, a blank print, previews and closing. Drukuj and
// Podglad are replaced, so the laid-out documents reach the test and no printer or preview window
// is used.
TEST_F(Okna_raportow, Kt1PrintsBothPagesAndTheBlankForm) {
    TKt1 okno;
    std::vector<std::pair<QString, report::Document>> wydruki;
    // The document is copied, because the callback gets just a reference. Pairs are stored in call
    // order, file name first, so index 0 is page 1 and index 1 is page 2.
    okno.Drukuj = [&](const report::Document& d, const QString& plik) { wydruki.emplace_back(plik, d); };
    okno.Pokaz(QDate(2004, 5, 10));
    EXPECT_EQ(okno.CSpinEdit1->value(), 2004);
    EXPECT_EQ(okno.Wybor1->currentText(), "Maj");
    EXPECT_EQ(okno.Wybor1->count(), 12);
    EXPECT_FALSE(okno.Obszar().isEmpty());

    // Moves the period from May, set by the opening date, to February, the month the expected
    // figures below belong to.
    okno.Wybor1->setCurrentText("Luty");
    okno.Button1->click();
    // An ASSERT, as the indexing below would run past the end of the vector if a page were
    // missing.
    ASSERT_EQ(wydruki.size(), 2u);
    EXPECT_EQ(wydruki[0].first, "KT-1_2004-02_str1.pdf");
    EXPECT_TRUE(teksty(wydruki[0].second).contains("za miesiąc 02. 2004r."));
    EXPECT_EQ(kolka(wydruki[0].second), 2);  // hotel, all year
    const QString s2 = teksty(wydruki[1].second);
    // The bars tie each figure to a whole item, so "|74|" is not satisfied by a longer number
    // containing 74.
    for (const char* t : {"|27|", "|145|", "|74|", "|Niemcy|", "|Czechy|"}) EXPECT_TRUE(s2.contains(t)) << t;
    // isHidden() asks for the panel's own state, whereas isVisible() would also depend on whether
    // its window is shown.
    EXPECT_TRUE(okno.Panel1->isHidden());

    // Emptied so that indexes 0 and 1 mean the blank form's pages and not the filled ones from
    // before.
    wydruki.clear();
    okno.Button5->click();
    ASSERT_EQ(wydruki.size(), 2u);
    EXPECT_TRUE(teksty(wydruki[0].second).contains("za miesiąc ....  200....r."));
    EXPECT_EQ(kolka(wydruki[0].second), 0);
    // February is still chosen in the window, so the missing 27 shows that the blank form leaves
    // the computed figures out.
    EXPECT_FALSE(teksty(wydruki[1].second).contains("|27|"));

    // The preview of page 2 computes again in the window's area; closing frees it.
    int podglady = 0;
    okno.Podglad = [&](const report::Document&) { ++podglady; };
    okno.Button4->click();
    EXPECT_EQ(podglady, 1);
    // The busy panel comes and goes over the window: after previews and prints the window has the
    // size it had, no empty band where the panel stood.
    okno.adjustSize();  // at its own size, as a window manager shows it
    // Layout changes arrive as posted events. They are handled before the size is read, here and
    // after each click, or a late resize would be missed or blamed on the wrong button.
    QApplication::processEvents();
    const QSize rozmiar = okno.size();
    // Button2 comes first and last, so a size change left behind by the print in between shows up
    // as well.
    for (QPushButton* b : {okno.Button2, okno.Button4, okno.Button1, okno.Button2}) {
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(okno.size(), rozmiar);
    }
    okno.close();
    EXPECT_TRUE(okno.Obszar().isEmpty());
}

// Takes the GUS row away, so the computation must stop with a message. The print callback only
// counts, and a count of 0 means that not even one page went out before the failure.
TEST_F(Okna_raportow, Kt1FailurePrintsNothingAndHidesTheBusyPanel) {
    sql("delete from GUS");
    Proc->IBTransaction1.commitRetaining();
    TKt1 okno;
    int wydruki = 0;
    okno.Drukuj = [&](const report::Document&, const QString&) { ++wydruki; };
    okno.Pokaz(QDate(2004, 2, 1));
    // Started after the window is opened, so it holds just what the click reports. Comparing the
    // whole list also proves that a single message came.
    msg::MessageRecorder rec;
    okno.Button1->click();
    EXPECT_EQ(rec.texts(), QStringList{"Brak danych obiektu dla GUS-u w bazie danych."});
    EXPECT_EQ(wydruki, 0);
    EXPECT_TRUE(okno.Panel1->isHidden());
}

// Loads, edits, saves and reopens the same window. Rows are prepared with SQL and read back with
// Czytaj_dane_gus, so each save is checked against the database and not against the widgets.
TEST_F(Okna_raportow, ObjectDataEditor) {
    // Codes behind the texts expected below: kind 2 is "motel", category 0 is an empty choice,
    // season 1 is "całoroczny". M3 is March, which is CB[2] because the boxes count from 0.
    sql("update GUS set NAZWA_W = 'mazowieckie', RODZAJ_OBIEKTU = 2, KATEGORIA = 0, SEZONOWOSC = 1, M3 = 'T'");
    Proc->IBTransaction1.commitRetaining();
    TUst_gus okno;
    okno.Pokaz();
    EXPECT_EQ(okno.Wybor1->currentText(), "mazowieckie");
    EXPECT_EQ(okno.Wybor1->count(), 16);
    EXPECT_EQ(okno.Wybor2->currentText(), "motel");
    EXPECT_EQ(okno.Wybor3->currentText(), "");
    EXPECT_EQ(okno.Wybor4->currentText(), "całoroczny");
    // All year with a month ticked: shown ticked but disabled, and kept on save.
    EXPECT_TRUE(okno.CB[2]->isChecked());
    EXPECT_FALSE(okno.CB[2]->isEnabled());

    // Choosing the seasonal entry is what enables the month boxes, so it comes before June is
    // ticked.
    okno.Wybor4->setCurrentText("sezonowy");
    EXPECT_TRUE(okno.CB[5]->isEnabled());
    okno.CB[5]->setChecked(true);
    // Differs from the list's "motel" in its capital letter alone, so the lookup by name is case
    // sensitive and the stored kind goes from 2 to 0.
    okno.Wybor2->setEditText("Motel");  // no such name: kind 0
    // Five digits without the dash; the value read back below is "00-950".
    okno.MaskEdit1->setText("00950");
    // An apostrophe would end a quoted SQL literal, so getting this name back whole shows that the
    // save carries such text correctly.
    okno.Edit1->setText("Zajazd O'Hara");
    okno.Button1->click();
    Stanowisko s = st();
    Dane_gus d = Czytaj_dane_gus(s);
    EXPECT_EQ(d.sezonowosc, 2);
    EXPECT_EQ(d.rodzaj_obiektu, 0);
    EXPECT_EQ(d.k_p, "00-950");
    EXPECT_EQ(d.nazwa_obiektu, "Zajazd O'Hara");
    // March was ticked while its box was disabled and June was ticked by hand just now; the save
    // has to keep both.
    EXPECT_TRUE(d.miesiace[2] && d.miesiace[5]);
    // A field the user did not touch is written back with the value it was loaded with.
    EXPECT_EQ(d.nazwa_w, "mazowieckie");

    // Back to all year: every month unticked and disabled, saved as 'N'.
    okno.Pokaz();
    // Kind 0, saved for the unknown name, comes back as an empty text and not as the typed
    // "Motel".
    EXPECT_EQ(okno.Wybor2->currentText(), "");
    okno.Wybor4->setCurrentText("całoroczny");
    for (QCheckBox* c : okno.CB) EXPECT_FALSE(c->isChecked() || c->isEnabled());
    okno.Button1->click();
    d = Czytaj_dane_gus(s);
    EXPECT_EQ(d.sezonowosc, 1);
    // A value-initialised array is all false, so this compares the twelve months at once.
    EXPECT_EQ(d.miesiace, (std::array<bool, 12>{}));
}

// Both date fields start at the day given to Pokaz, so the book is first made for that single day.
TEST_F(Okna_raportow, RegisterBookDialog) {
    TKsm okno;
    std::vector<report::Document> podglady;
    okno.Podglad = [&](const report::Document& d) { podglady.push_back(d); };
    okno.Pokaz(QDate(2004, 2, 28));
    EXPECT_EQ(okno.Datownik1->date(), QDate(2004, 2, 28));
    EXPECT_EQ(okno.Datownik2->date(), QDate(2004, 2, 28));
    okno.Button3->click();
    ASSERT_EQ(podglady.size(), 1u);
    const QString t = teksty(podglady[0]);
    EXPECT_TRUE(t.contains("za okres od 2004-02-28 do 2004-02-28"));
    EXPECT_TRUE(t.contains("|Müller Hans|") && t.contains("|Nowak Jan|"));
    // The absent name shows that the book is narrowed to the period, which the two names found
    // above would not prove.
    EXPECT_FALSE(t.contains("Novák"));
}

// The climate fee computed with the settings copies of the rates and of the one-night rule.
TEST_F(Okna_raportow, ClimateFeeDialog) {
    // The rates go into the table here and into the global copies below with the same values, so
    // both sources agree during the test.
    sql("update SYSTEM set TK_1 = 2.50, TK_2 = 1.00, TK_3 = 3.00");
    sql("update L_OBSADA set KWOTA_TK = 1.00 where ID_PB = 3");  // 30 January - 2 February, one slot
    sql("update L_OBSADA set KWOTA_TK = 2.50 where ID_PB = 4");  // 15 - 17 February, three slots
    Proc->IBTransaction1.commitRetaining();
    // The tuple holds copies of the old values, and std::tie writes them back at the end. The
    // globals outlive the test, and an ASSERT in between would return early and skip the
    // restoring.
    const auto byly = std::tuple(Taksa_1, Taksa_2, Taksa_3, Zwloka_taksy);
    Taksa_1 = 2.5, Taksa_2 = 1, Taksa_3 = 3;
    Zwloka_taksy = "T";
    TRap_klimat okno;
    okno.Pokaz();
    for (QLabel* l : {okno.Label7, okno.Label8, okno.Label9, okno.Label10}) EXPECT_EQ(l->text(), "0,00");
    okno.Datownik1->setDate(QDate(2004, 1, 1));
    okno.Datownik2->setDate(QDate(2004, 2, 29));
    okno.Button1->click();
    // Three slots for two nights at 2,50 give 15,00. The one slot for the three nights from 30
    // January to 2 February at 1,00 gives the 3,00 below, and together they make 18,00.
    EXPECT_EQ(okno.Label7->text(), "15,00");
    EXPECT_EQ(okno.Label8->text(), "3,00");
    EXPECT_EQ(okno.Label9->text(), "0,00");
    EXPECT_EQ(okno.Label10->text(), "18,00");
    std::tie(Taksa_1, Taksa_2, Taksa_3, Zwloka_taksy) = byly;
}

// The employee is taken by code: one deleted after the list was filled is refused, not replaced
// by everyone.
TEST_F(Okna_raportow, CashByEmployeeDialog) {
    sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('AN', 'Anna Nowak')");
    // Taken at 23:59, the last minute of the default span, so the report must count its upper hour
    // as included. The row points to the employee by code, not by name.
    sql("insert into L_KASA (TYP_DK, DATA, GODZ, CALY_NR_DK, WART, KOD_UZYT) values ('KP', '2004-05-01', '23:59',"
        " 'KP 1/2004', 12.50, 'AN')");
    Proc->IBTransaction1.commitRetaining();
    TRap_prac okno;
    std::vector<report::Document> podglady;
    okno.Podglad = [&](const report::Document& d) { podglady.push_back(d); };
    okno.Pokaz(QDate(2004, 5, 1));
    EXPECT_EQ(okno.Godzinownik1->text(), "00:00");
    EXPECT_EQ(okno.Godzinownik2->text(), "23:59");
    EXPECT_EQ(okno.Wybor1->itemText(0), "Wszyscy");
    // No entry is chosen at the start, although "Wszyscy" stands at index 0, so the first click is
    // refused until the user picks one.
    EXPECT_EQ(okno.Wybor1->currentIndex(), -1);
    msg::MessageRecorder rec;
    okno.Button1->click();
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać pracownika !"});

    okno.Wybor1->setCurrentText("Anna Nowak");
    okno.Button1->click();
    ASSERT_EQ(podglady.size(), 1u);
    const QString t = teksty(podglady[0]);
    EXPECT_TRUE(t.contains("|Raport kasowy  -  Anna Nowak|") && t.contains("|12,50|")) << t.toStdString();

    // The open window is not refilled, so its list still offers the name while the code behind it
    // is gone.
    sql("delete from UZYTKOWNICY where KOD_UZYT = 'AN'");
    Proc->IBTransaction1.commitRetaining();
    okno.Button1->click();
    EXPECT_EQ(rec.texts().last(), "Wybrany pracownik został usunięty. Wybierz go jeszcze raz z listy.");
    // Still the one preview from before: the refusal came before a document was shown.
    EXPECT_EQ(podglady.size(), 1u);
}

// The options' boxes untick what does not go with them; the register is built in the window's
// area and printed as laid out.
TEST_F(Okna_raportow, VatRegisterDialog) {
    // One sales invoice of 100 net, 22 VAT and 122 gross. Its L_PTU row carries the rate 22, the
    // one in the "Netto 22%" heading expected below.
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, NR_DOK, CALY_NR, DATA_WST, DATA_SPR, WART_NU, WART_VU, WART_BU)"
        " values (1, 'FS', 1, '1/2004', '2004-05-05', '2004-05-05', 100, 22, 122)");
    sql("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V) values (1, 'A', 22, 100, 22)");
    Proc->IBTransaction1.commitRetaining();
    TRejestr okno;
    std::vector<std::pair<QString, report::Document>> wydruki;
    okno.Drukuj = [&](const report::Document& d, const QString& plik) { wydruki.emplace_back(plik, d); };
    // Boxes are ticked before opening to show that Pokaz sets its own starting state: CB2 is on
    // here and must be off afterwards.
    okno.CB4->setChecked(true);
    okno.CB5->setChecked(true);
    okno.CB2->setChecked(true);
    okno.Pokaz(QDate(2004, 5, 5));
    EXPECT_EQ(okno.Datownik1->date(), QDate(2004, 5, 5));
    EXPECT_TRUE(okno.RB1->isChecked() && okno.CB1->isChecked() && okno.CB4->isChecked() && okno.CB5->isChecked());
    EXPECT_FALSE(okno.CB2->isChecked() || okno.CB3->isChecked());
    EXPECT_FALSE(okno.Obszar().isEmpty());

    // Each tick takes away the boxes that exclude it: CB3 clears CB1 and CB4, CB2 clears CB3, CB6
    // clears CB5, and RB2 clears CB2 and disables both CB2 and CB4.
    okno.CB3->setChecked(true);
    EXPECT_FALSE(okno.CB1->isChecked() || okno.CB4->isChecked());
    okno.CB2->setChecked(true);
    EXPECT_FALSE(okno.CB3->isChecked());
    okno.CB6->setChecked(true);
    EXPECT_FALSE(okno.CB5->isChecked());
    okno.RB2->setChecked(true);
    EXPECT_FALSE(okno.CB2->isChecked() || okno.CB2->isEnabled() || okno.CB4->isEnabled());
    // Going back enables the boxes again but does not restore the tick that RB2 removed.
    okno.RB1->setChecked(true);
    EXPECT_TRUE(okno.CB2->isEnabled() && okno.CB4->isEnabled());
    EXPECT_FALSE(okno.CB2->isChecked());

    // CB1 lost its tick to CB3 above, so it is set again before the register is printed.
    okno.CB1->setChecked(true);
    okno.Button1->click();
    ASSERT_EQ(wydruki.size(), 1u);
    // Just the start of the file name is fixed here; the rest is left open.
    EXPECT_TRUE(wydruki[0].first.startsWith("Rejestr_VAT_"));
    const QString t = teksty(wydruki[0].second);
    for (const char* x : {"|Rejestr VAT sprzedaży|", "|za okres od 2004-05-05 do 2004-05-05 (faktury VAT)|",
                          "|FS 1/2004|", "|Netto 22%|", "|Wystawił(a)|", "|122,00|"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;
    okno.close();
    EXPECT_TRUE(okno.Obszar().isEmpty());
}

// The groups offered by name after "Wszystkie"; the hours as the fields hold them, an empty one
// with its blanks; a refusal previews nothing.
TEST_F(Okna_raportow, AssortmentDialog) {
    // Keys 1 and 2 run against the alphabet, so "Alkohole" at index 1 below proves the list is
    // ordered by name. With "Wszystkie" in front it has three entries.
    sql("insert into GRUPY (ID_GR, NAZWA_GR) values (1, 'Napoje')");
    sql("insert into GRUPY (ID_GR, NAZWA_GR) values (2, 'Alkohole')");
    sql("insert into L_TOWARY (ID_TW, KOD_TW, TYP_TW, NAZWA_TW, JED_TW, ID_GR) values (101, 'W1', 'T', 'Woda', 'szt', "
        "1)");
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, DATA_SPR, GODZ_WST, STATUS) values (1, 'PA', '2004-05-01', '10:00',"
        " 'N')");
    sql("insert into L_POZDOK (ID_DOK, ID_TW, ILOSC, WART_NU, WART_VU, WART_BU) values (1, 101, 1.5, 3, 0.66, 3.66)");
    Proc->IBTransaction1.commitRetaining();
    TAsortyment okno;
    std::vector<report::Document> podglady;
    okno.Podglad = [&](const report::Document& d) { podglady.push_back(d); };
    okno.Pokaz(QDate(2004, 5, 1));
    EXPECT_EQ(okno.Wybor1->currentText(), "Wszystkie");
    EXPECT_EQ(okno.Wybor1->itemText(1), "Alkohole");
    EXPECT_EQ(okno.Wybor1->count(), 3);
    EXPECT_TRUE(okno.RB1->isChecked() && okno.CB1->isChecked() && okno.CB2->isChecked());
    EXPECT_EQ(okno.Opcje().od_godz, "00:00");
    EXPECT_EQ(okno.Opcje().do_godz, "23:59");
    // Clearing the field leaves the blanks around its colon, so code reading the hour must take
    // this text as empty. The preview below runs with it and still finds the sale of 10:00.
    okno.Godzinownik1->clear();
    EXPECT_EQ(okno.Opcje().od_godz, "  :  ");

    okno.Button2->click();
    ASSERT_EQ(podglady.size(), 1u);
    const QString t = teksty(podglady[0]);
    for (const char* x :
         {"|Sprzedaż wg asortymentu|", "|w okresie od 2004-05-01 do 2004-05-01|", "|Woda|", "|1,5|", "|3,66|"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;

    msg::MessageRecorder rec;
    // With neither kind of goods ticked there is nothing to report, so the click must give the
    // message and leave the preview count at 1.
    okno.CB1->setChecked(false);
    okno.CB2->setChecked(false);
    okno.Button2->click();
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać rodzaj asortymentu !"});
    EXPECT_EQ(podglady.size(), 1u);
    okno.close();
    EXPECT_TRUE(okno.Obszar().isEmpty());
}

}  // namespace

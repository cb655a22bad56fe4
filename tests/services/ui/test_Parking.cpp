/*
 * Drives the parking, deposit and bar charge windows through their own controls and checks what
 * reaches the database, the lists and the messages. The fixture commits one stay with two guests
 * of the same name and then creates the windows as globals, because the dialogs and free functions
 * find each other through those globals. A typical test refreshes or opens a list, shows the
 * dialog, fills it, clicks its button and reads the saved row back with number. Refused saves run
 * inside msg::guarded with a recorder alive, so the message text can be compared. The last tests
 * apply user rights to the open windows.
 */
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Uprawnienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "services/Depozyt.h"
#include "services/ui/Bar_tel.h"
#include "services/ui/Depozyt.h"
#include "services/ui/Parking.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Reads the first column of the first row as a number, or -1 when there is no row or the value is
// null. A missing row therefore fails a comparison with a key or an amount instead of passing as
// 0.
qint64 number(const QString& s, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.bind(p);
    q.open();
    // The end of the result is tested first, so the field is not touched when there is no row.
    return q.eof() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
}

// Returns the key the database gave the new row; the row stays uncommitted until SetUp commits.
qint64 insert(const QString& s, const db::Params& p, const QString& key) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s + " returning " + key);
    q.bind(p);
    q.execute();
    return q.asInt(key);
}

// Takes the opener's part for the stay charges window: it supplies the rest of the stay cost from
// reszta and keeps the total written back as text in koszt.
struct Odbiorca : Odbiorca_kosztu_pobytu {
    Kwota reszta;
    QString koszt;
    Kwota Pozostale_skladniki() override { return reszta; }
    void Ustaw_koszt_pobytu(Kwota k) override { koszt = k.tekst(); }
};

// Yesterday to tomorrow in room 101 with two beds taken. Room 102 exists but has no stay, so a
// room list that holds one entry shows that the filter works.
class OknaUslug : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        Wykonaj_sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        for (int pok : {101, 102})
            Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (:P, 'A', :T)",
                        {{"P", pok}, {"T", QString::number(pok + 100)}});
        dzis = Data_dzis();
        // Arrival at 14:00 yesterday is the lower limit that the charge at 13:59 is tested
        // against.
        pb = int(insert("insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH) values (:O, '14:00', :D, 'N')",
                        {{"O", Poprzedni_dzien(dzis)}, {"D", Nastepny_dzien(dzis)}}, "ID_PB"));
        for (int poz : {1, 2}) {
            const int go = int(insert("insert into L_GOSCIE (NAZWA_GO) values ('Jan Kowalski')", {}, "ID_GO"));
            // Bed 1 goes to ob[0] and bed 2 to ob[1]; the tests choose index 1 and expect ob[1].
            ob[poz - 1] = int(insert("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, 101, :Z, :G)",
                                     {{"PB", pb}, {"Z", poz}, {"G", go}}, "ID_OB"));
        }
        Proc->IBTransaction1.commitRetaining();
        Parking = new TParking;
        Dodawanie_park = new TDodawanie_park;
        Depozyt = new TDepozyt;
        Dodawanie_dep = new TDodawanie_dep;
        Druk_dep = new TDruk_dep;
        // The flag picks the kind of charges: false for the bar, true for the telephone.
        Zawart_bar = new TZawart_oplat(false);
        Zawart_tel = new TZawart_oplat(true);
        // False makes the adding dialog; the test that edits a charge builds its own with true.
        Dodawanie_ba = new TDialog_bar(false);
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Parking, Dodawanie_park, Depozyt, Dodawanie_dep, Druk_dep,
                                                          Zawart_bar, Zawart_tel, Dodawanie_ba})
            delete w;
        Parking = nullptr;
        Dodawanie_park = nullptr;
        Depozyt = nullptr;
        Dodawanie_dep = nullptr;
        Druk_dep = nullptr;
        Zawart_bar = Zawart_tel = nullptr;
        Dodawanie_ba = nullptr;
        DbTest::TearDown();
    }
    QString dzis;
    int pb = 0;
    int ob[2] = {0, 0};
};

// The second of two guests of one name is the one whose car is recorded.
TEST_F(OknaUslug, ParkingDialogKeepsTheChosenOccupant) {
    Odswiez_parking();
    ASSERT_TRUE(Dodawanie_park->Pokaz());
    EXPECT_EQ(Dodawanie_park->CSpinEdit1->value(), 1);
    ASSERT_EQ(Dodawanie_park->Wybor1->count(), 1);
    Dodawanie_park->Wybor1->setCurrentIndex(0);
    ASSERT_EQ(Dodawanie_park->Wybor2->count(), 2);
    // Choosing the room brings in the stay's arrival day.
    EXPECT_EQ(Dodawanie_park->Datownik1->date(), Data_z_tekstu(Poprzedni_dzien(dzis)));

    msg::MessageRecorder rec;
    // Two guests are offered and none has been chosen, so the save must be refused.
    msg::guarded([] { Dodawanie_park->Button1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać gościa !!!"});

    Dodawanie_park->Wybor2->setCurrentIndex(1);
    // Typed in small letters, the plate is shown and kept in capitals.
    Dodawanie_park->Edit1->clear();
    // The letters go in as key events because setText would bypass the key handling that turns
    // them into capitals.
    for (const QChar c : QStringLiteral("wa 777")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Dodawanie_park->Edit1, &k);
    }
    EXPECT_EQ(Dodawanie_park->Edit1->text(), "WA 777");
    Dodawanie_park->Button1Click();
    // If no such plate was saved, number gives -1, which cannot match the occupant's key.
    EXPECT_EQ(number("select ID_OB from L_PARKING where PARKING = 'WA 777' and STATUS = 'N'"), ob[1]);
    EXPECT_EQ(Parking->Query1.asString("PARKING"), "WA 777");
}

// Saving a deposit records the chosen guest, leaves the new key in Wybrany_depozyt and opens the
// print dialog; the confirmation is then read by that key.
TEST_F(OknaUslug, DepositSaveOffersThePrintout) {
    Odswiez_depozyty();
    Dodawanie_dep->Pokaz();
    // The table is empty, so the first number offered is 1, and the row is looked up by it below.
    EXPECT_EQ(Dodawanie_dep->Label3->text(), "1");
    Dodawanie_dep->Wybor1->setCurrentIndex(0);
    Dodawanie_dep->Wybor2->setCurrentIndex(1);
    Dodawanie_dep->Edit1->setText("Zegarek");
    Dodawanie_dep->Button1Click();
    EXPECT_EQ(number("select ID_OB from L_DEPOZYT where NR_DEP = 1"), ob[1]);
    EXPECT_EQ(Wybrany_depozyt, number("select ID_DEP from L_DEPOZYT where NR_DEP = 1"));
    EXPECT_TRUE(Druk_dep->isVisible());
    EXPECT_EQ(Depozyt->Query1.asString("NAZWA_GO"), "Jan Kowalski");
    // The confirmation reads the item, the owner with the room and the day.
    Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP"};
    const uslugi::Potwierdzenie_depozytu p = uslugi::Czytaj_potwierdzenie(st, Wybrany_depozyt);
    EXPECT_EQ(QStringList({p.przedmiot, p.gosc, QString::number(p.nr_pok), p.od, p.do_}),
              QStringList({"Zegarek", "Jan Kowalski", "101", Poprzedni_dzien(dzis), Nastepny_dzien(dzis)}));
}

// The bar charge dialogs offer the VAT rates as the lists show them, each with its code, and save
// the code: the add dialog a rate chosen from its list, the edit dialog the row's rate shown and a
// code typed in.
TEST_F(OknaUslug, BarDialogsOfferVatRatesWithTheirCodes) {
    TDialog_bar edycja(true);
    Dodawanie_ba->Pokaz(1, dzis, "", "", "", "", Kwota(), "", {"101"});
    QStringList pozycje;
    for (int i = 0; i < Dodawanie_ba->Wybor2->count(); ++i) pozycje << Dodawanie_ba->Wybor2->itemText(i);
    // Looks for each expected rate in the list without fixing their order or ruling out others.
    for (const char* t : {"23,00 (A)", "8,00 (B)", "5,00 (C)", "0,00 (D)", "ex (X)", "zw. (Z)"})
        EXPECT_TRUE(pozycje.contains(t)) << t << " in " << pozycje.join(", ").toStdString();
    EXPECT_EQ(Dodawanie_ba->Wybor2->currentText(), "");  // nothing chosen yet
    Dodawanie_ba->MaskEdit1->setText("15:00");
    Dodawanie_ba->Edit3->setText("31");
    Dodawanie_ba->Wybor1->setEditText("101");
    Dodawanie_ba->Edit1->setText("BAR");
    Dodawanie_ba->Edit2->setText("10,80");
    Dodawanie_ba->Wybor2->setCurrentIndex(Dodawanie_ba->Wybor2->findText("8,00 (B)"));
    Dodawanie_ba->Button1Click();
    EXPECT_FALSE(Dodawanie_ba->isVisible());
    // Packs the code and the rate into one number so that a single comparison checks both. Code B,
    // 66 in ASCII, at 8,00 gives 66 * 10000 + 800 = 660800. A null in either column gives -1.
    const auto zapisany = [this] {
        return number("select ascii_val(KOD_VAT) * 10000 + cast(VAT_P * 100 as integer) from BAR where NR_PARAG = 31");
    };
    EXPECT_EQ(zapisany(), 'B' * 10000 + 800);

    const int id = number("select ID_BAR from BAR where NR_PARAG = 31");
    // The edit dialog is not given the row's key in Pokaz; it is set here in Wybrany_bar, and
    // again before the second edit.
    Wybrany_bar = id;
    edycja.Pokaz(1, dzis, "15:00", "31", "101", "BAR", Kwota::z_groszy(1080), "B", {"101"});
    EXPECT_EQ(edycja.Wybor2->currentText(), "8,00 (B)");
    // A typed code is turned into a capital, and saving it must also replace the rate: A brings
    // 23,00, so 650000 + 2300.
    edycja.Wybor2->setEditText("a");
    EXPECT_EQ(edycja.Wybor2->currentText(), "A");
    edycja.Button1Click();
    EXPECT_EQ(zapisany(), 'A' * 10000 + 2300);
    Wybrany_bar = id;
    edycja.Pokaz(1, dzis, "15:00", "31", "101", "BAR", Kwota::z_groszy(1080), "A", {"101"});
    edycja.Wybor2->setCurrentIndex(edycja.Wybor2->findText("zw. (Z)"));
    EXPECT_EQ(edycja.Wybor2->currentText(), "zw. (Z)");  // a rate chosen stays as shown
    edycja.Button1Click();
    // The rate saved for Z is 0 and not null, since a null would make the result -1.
    EXPECT_EQ(zapisany(), 'Z' * 10000);
}

// The stay's bar window: a charge outside the stay is refused, one inside is gathered; closing
// writes the stay cost into the opener.
TEST_F(OknaUslug, StayChargesWindowRecomputesTheStayCost) {
    // Must outlive the close call below, because the window writes the cost through this pointer.
    Odbiorca stay;
    stay.reszta = Kwota::z_groszy(10000 + 25000);  // contents 100,00 and accommodation 250,00
    // Slot 1 goes with the 1 passed to Pokaz as its first argument.
    Zawart_bar->Odbiorcy[1] = &stay;
    // The window works in the rows of the opener's work area.
    Zawart_bar->Pokaz(1, "7/2024", {pb, Poprzedni_dzien(dzis), Nastepny_dzien(dzis)}, "TESTKOMP.5");
    // Gathers the stay's charges into the work area. There are none yet, so the sum shown is 0,00.
    Zbierz_zawartosc_bar(pb);
    Zbierz_zawartosc_tel(pb);
    EXPECT_EQ(Zawart_bar->windowTitle(), "Korzystanie z baru/restauracji dla pobytu nr 7/2024");
    EXPECT_EQ(Zawart_bar->Label2->text(), "0,00");

    Zawart_bar->SpeedButton1Click();
    ASSERT_TRUE(Dodawanie_ba->isVisible());
    // Room 101 alone belongs to the stay, so 102 is not offered.
    EXPECT_EQ(Dodawanie_ba->Wybor1->count(), 1);
    // The date is left as the dialog set it, the arrival day; one minute before 14:00 falls
    // outside the stay.
    Dodawanie_ba->MaskEdit1->setText("13:59");
    Dodawanie_ba->Edit3->setText("12");
    Dodawanie_ba->Wybor1->setEditText("101");
    Dodawanie_ba->Edit1->setText("BAR");
    Dodawanie_ba->Edit2->setText("12,3");
    Dodawanie_ba->Wybor2->setCurrentIndex(Dodawanie_ba->Wybor2->findData("A"));
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Dodawanie_ba->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList{"Data i godzina wystawienia paragonu musi zawierać się w okresie pobytu !"});
    }
    // The arrival minute itself counts as inside the stay.
    Dodawanie_ba->MaskEdit1->setText("14:00");
    Dodawanie_ba->Button1Click();
    EXPECT_FALSE(Dodawanie_ba->isVisible());
    EXPECT_EQ(Zawart_bar->Label2->text(), "12,30");
    EXPECT_EQ(Zawart_bar->Model.suma, Kwota::z_groszy(1230));
    // The net is worked out from the gross at 23%: 12,30 / 1,23 = 10,00, or 1000 in hundredths.
    EXPECT_EQ(number("select cast(WART_N * 100 as integer) from BAR where NR_PARAG = 12"), 1000);
    // The charge also lands in the work area named in Pokaz, under the same KOMP.
    EXPECT_EQ(number("select count(*) from TEMP_11 where KOMP = 'TESTKOMP.5' and NR_PARAG = 12"), 1);

    // Closing adds the bar's 12,30 to the opener's 350,00; no telephone calls were made.
    Zawart_bar->close();
    EXPECT_EQ(stay.koszt, "362,30");
}

}  // namespace

namespace {

// Every control the rights table binds exists on its window.
// Without the parking delete right neither the button nor the menu's "&Usuń" (Delete key) deletes.
TEST_F(OknaUslug, ParkingDeleteRightGovernsTheButtonTheMenuItemAndTheDeleteKey) {
    // The user gets a row in all three rights tables, with the right to delete left unset.
    for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        Wykonaj_sql(QStringLiteral("insert into %1 (KOD_UZYT) values ('BEZ')").arg(t));
    Zastosuj_uprawnienia("BEZ");
    EXPECT_FALSE(Parking->Usuwanie->isEnabled());
    EXPECT_FALSE(Parking->Usuwanie1->isEnabled());
    Wykonaj_sql("update BLOKADA_A set A19 = '1' where KOD_UZYT = 'BEZ'");
    // The rights have to be applied again, as changing the table does not by itself touch controls
    // already on screen.
    Zastosuj_uprawnienia("BEZ");
    EXPECT_TRUE(Parking->Usuwanie->isEnabled());
    EXPECT_TRUE(Parking->Usuwanie1->isEnabled());
}

// The fixture makes no bar or calls list, so both are created here; the one built with true is
// looked up as TTel. An empty list means that no bound control is missing.
TEST_F(OknaUslug, RightsFindTheirControls) {
    TBar bar(false);
    TBar tel(true);
    for (const char* okno : {"TParking", "TDepozyt", "TBar", "TTel"})
        EXPECT_EQ(Brakujace_kontrolki(okno), QStringList{}) << okno;
}

}  // namespace

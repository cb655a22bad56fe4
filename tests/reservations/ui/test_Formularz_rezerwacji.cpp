/*
 * Drives the reservation forms against a test database: new booking, edit, removal, archiving and
 * room selection. The fixture rebuilds the global forms and pins the settings for each test. A
 * test then types into widgets, calls their handlers directly and checks what the form shows,
 * which messages were recorded and which rows reached the tables. Chosen rooms pass through
 * L_POZREZ, keyed by the form's work area, and the number held by an open new form is kept in
 * LOCK.
 */
#include "reservations/ui/Formularz_rezerwacji.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Laczenie_rezerwacji.h"
#include "reservations/ui/Druk_kasy.h"
#include "reservations/ui/Rezerwacje.h"
#include "reservations/ui/Usuwanie_rezerwacji.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Turns a money field's text into whole grosze, so "400,00" becomes 40000 and can be compared with
// an amount the database returns multiplied by 100.
qint64 Kwota_pola_gr(const QString& tekst) { return Kwota::z_tekstu(tekst).grosze(); }

// Takes the place of the cash document printer: each request is stored as type and id in one
// string, such as "BP 17", so a test sees both which document was asked for and how often.
struct Druki : Druk_dokumentu_kasowego {
    void Pokaz_druk(const QString& typ, int id) override { shown << typ + " " + QString::number(id); }
    QStringList shown;
};

// Gives each test fresh forms over two rooms, 101 and 102, with two beds each, and one guest. The
// forms are globals, so whatever SetUp builds TearDown has to clear, or one test's state would
// leak into the next.
class Formularz : public RezerwacjeTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the rooms and the guest inserted below need its
        // database.
        RezerwacjeTest::SetUp();
        Overbooking = "N";
        Kalkulacja_wyzywienia = "N";
        Sposob_rozliczania = "B";
        Sortowanie_rezerwa = "DATA_ROZ";
        // A filter left over from elsewhere could hide the rows that tests open or look up through
        // the list.
        Filtr_rezerwa.czysc();
        Rezerwa = new TRezerwa;
        Wyb_pok = new TWyb_pok;
        Dodawanie_re = new TDodawanie_re;
        // Runs after the new form saves; the numbering test then expects the list to stand on the
        // reservation just stored.
        Dodawanie_re->Po_zapisie = Pokaz_zapisana_rezerwacje;
        Edytowanie_re = new TEdytowanie_re;
        Usuwanie_re = new TUsuwanie_re;
        Arch_re = new TArch_re;
        Ustaw_druk_kasy(&druki);
        for (int nr : {101, 102}) room(nr, 2, "100");
        gosc = guest("Nowak Anna");
        commit();
    }
    void TearDown() override {
        // druki is a member and dies with the fixture, so the global hook that holds its address
        // is cleared before anything else is taken down.
        Ustaw_druk_kasy(nullptr);
        // The forms go in the reverse order of their creation, and before the base TearDown, so
        // their destructors can still use what the base fixture provides.
        for (QWidget* w :
             std::initializer_list<QWidget*>{Arch_re, Usuwanie_re, Edytowanie_re, Dodawanie_re, Wyb_pok, Rezerwa})
            delete w;
        // The globals outlive the test; nulling them keeps the deleted forms from being reached
        // through them.
        Arch_re = nullptr, Usuwanie_re = nullptr, Edytowanie_re = nullptr, Dodawanie_re = nullptr;
        Wyb_pok = nullptr, Rezerwa = nullptr;
        // The overlap test switches this to "T", which code running later would otherwise inherit.
        Overbooking = "N";
        RezerwacjeTest::TearDown();
    }
    // Commits so that other transactions, such as the second workstation's, can see the rows, yet
    // keeps the transaction context so that the test can go on without starting a new one.
    void commit() { Proc->IBTransaction1.commitRetaining(); }
    // The room as the selection's OK leaves it in the form's work area.
    void choose(TFormularz_re* f, int nr) {
        // Emptying the work area first means it holds exactly one room however often this is
        // called; rows under another KOMP stay untouched.
        sql("delete from L_POZREZ where KOMP = :K", {{"K", f->Obszar()}});
        sql("insert into L_POZREZ (NR_POK, KOMP) values (:P, :K)", {{"P", nr}, {"K", f->Obszar()}});
        commit();
    }
    // The new form with a guest, room 101 and a period from tomorrow.
    void fill(TFormularz_re* f) {
        Wybrany_gosc g;
        g.id_go = gosc, g.nazwa = "Nowak Anna";
        f->Wpisz_goscia(g);
        choose(f, 101);
        // Tomorrow until two days later makes two nights. Dates counted from today keep the period
        // in the future whenever the test runs.
        f->Datownik1->setDate(QDate::currentDate().addDays(1));
        f->Datownik2->setDate(QDate::currentDate().addDays(3));
    }
    Druki druki;
    int gosc = 0;
};

// Numbers 1 to 4 belong to saved reservations of this year and 5 is held by another workstation,
// so the form has to offer 6. The save must then store the reservation, book its advance, ask for
// the cash document and let go of the number.
TEST_F(Formularz, NewFormHoldsItsNumberAndSavesIt) {
    const QString rok = Data_dzis().left(4);
    for (int n = 1; n <= 4; ++n) {
        Rez r;
        r.nr = n, r.rok = rok.toInt();
        reservation(r);
    }
    // Number 5 exists only in LOCK, with no reservation behind it, so looking at L_REZERWA alone
    // would wrongly give 5.
    sql("insert into LOCK (KOD_UZYT, KOMP, REZ) values ('XYZ', 'INNY', 5)");
    commit();
    Rezerwa->DodawajClick();
    EXPECT_EQ(Dodawanie_re->windowTitle(), "Nowa rezerwacja nr 6/" + rok);
    // Closing without a save must not use the number up: the form opened next shows 6 again, not
    // 7.
    Dodawanie_re->close();
    Rezerwa->DodawajClick();
    EXPECT_EQ(Dodawanie_re->windowTitle(), "Nowa rezerwacja nr 6/" + rok);

    // Leaving the advance picks the status.
    Dodawanie_re->Edit4->setText("150");
    // Called by hand, because setText changes the text without moving the focus out of the field.
    Dodawanie_re->Zmiana_zal();
    EXPECT_EQ(Dodawanie_re->Edit4->text(), "150,00");
    EXPECT_TRUE(Dodawanie_re->RB1->isChecked());
    Dodawanie_re->Edit4->setText("0");
    Dodawanie_re->Zmiana_zal();
    EXPECT_EQ(Dodawanie_re->Edit4->text(), "0,00");
    EXPECT_TRUE(Dodawanie_re->RB2->isChecked());

    fill(Dodawanie_re);
    Dodawanie_re->Edit4->setText("150,00");
    // Payment by transfer is what makes the cash row type BP, which both the query and the
    // recorded printout expect below.
    Dodawanie_re->Wybor1->setCurrentText("przelew");
    Dodawanie_re->Button3Click();
    EXPECT_FALSE(Dodawanie_re->isVisible());
    const qint64 id = number("select ID_REZ from L_REZERWA where CALY_NR_REZ = :C", {{"C", "6/" + rok}});
    // The remaining checks all look things up by this id, so the test stops here if the
    // reservation was not stored.
    ASSERT_GT(id, 0);
    const qint64 kasa = number("select ID_KASA from L_KASA where ID_REZ = :I and TYP_DK = 'BP'", {{"I", id}});
    EXPECT_EQ(druki.shown, QStringList{"BP " + QString::number(kasa)});
    qint64 biezaca = 0;
    ASSERT_TRUE(Rezerwa->Klucz(biezaca));
    EXPECT_EQ(biezaca, id);
    // Once saved, the number is no longer held: REZ is expected to be 0 for this user and
    // workstation.
    EXPECT_EQ(number("select REZ from LOCK where KOD_UZYT = :U and KOMP = :K",
                     {{"U", Kod_uzytkownika}, {"K", Nazwa_komputera}}),
              0);
}

// The old booking has room 101 from day 2 to day 5 and the new one wants it from day 1 to day 3,
// so they collide on the night between days 2 and 3.
TEST_F(Formularz, OverlapQuestionIsAskedWithNothingWrittenBeforeTheAnswer) {
    Overbooking = "T";
    Rez r;
    r.od = Data_tekst(QDate::currentDate().addDays(2)), r.do_ = Data_tekst(QDate::currentDate().addDays(5));
    r.potwierdz = "Nie", r.pokoje = {101};
    const int stara = reservation(r);
    commit();
    // No comes first because it must change nothing, which leaves Yes the same starting data. The
    // other way round, the old reservation would already be archived.
    for (const msg::Answer odpowiedz : {msg::Answer::No, msg::Answer::Yes}) {
        msg::MessageRecorder rec;
        // The answer has to be queued before the save, since the question is asked inside
        // Button3Click.
        rec.queue(odpowiedz);
        Dodawanie_re->Otworz();
        fill(Dodawanie_re);
        Dodawanie_re->RB1->setChecked(true);
        Dodawanie_re->Button3Click();
        EXPECT_EQ(rec.texts(), QStringList{Pytanie_archiwum});
        const bool tak = odpowiedz == msg::Answer::Yes;
        // After No there is still one reservation, with ARCH "N". After Yes there are two, because
        // the old one is kept and only marked "T".
        EXPECT_EQ(number("select count(*) from L_REZERWA"), tak ? 2 : 1);
        EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", stara}}),
                  QStringList{tak ? "T" : "N"});
        EXPECT_EQ(Dodawanie_re->isVisible(), !tak);
        // No leaves the form open, and an open form would refuse the Otworz of the next pass.
        Dodawanie_re->close();
    }
}

// A form still open is never replaced: another reservation opened for edit, or a second new one,
// is refused naming the open form, which keeps what was typed and its number; the same
// reservation opened again only comes to the front.
TEST_F(Formularz, AnOpenFormIsNeverReplaced) {
    // The placeholder takes the title of the form that is in the way, so the edit form and the new
    // form share one expected text.
    const QString zajety = QStringLiteral(
        "Okno „%1” jest w użyciu: ten formularz nie został jeszcze zapisany ani anulowany.\n"
        "Zapisz go albo anuluj, zanim zaczniesz następny.");
    Rez a, b;
    a.nr = 1, a.pokoje = {101};
    b.nr = 2, b.pokoje = {102};
    const int id_a = reservation(a), id_b = reservation(b);
    commit();
    msg::MessageRecorder rec;
    Edytowanie_re->Otworz(id_a);
    Edytowanie_re->Edit4->setText("123,00");
    // guarded turns the thrown refusal into a message for the recorder; without it the exception
    // would end the test.
    msg::guarded([&] { Edytowanie_re->Otworz(id_b); });
    EXPECT_EQ(rec.texts(), QStringList{zajety.arg("Edycja danych o rezerwacji nr 1/2004")});
    EXPECT_EQ(Edytowanie_re->Rezerwacja(), id_a);
    EXPECT_EQ(Edytowanie_re->Edit4->text(), "123,00");
    msg::guarded([&] { Edytowanie_re->Otworz(id_a); });
    // Still one message: opening the same reservation again is not refused, and the typed 123,00
    // shows that it was not reloaded either.
    EXPECT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(Edytowanie_re->Edit4->text(), "123,00");
    Edytowanie_re->close();

    const QString rok = Data_dzis().left(4);
    Rezerwa->DodawajClick();
    // Number 1 is free although a reservation with that number exists, because that one is 1/2004
    // and numbers are counted per year.
    const QString tytul = "Nowa rezerwacja nr 1/" + rok;
    ASSERT_EQ(Dodawanie_re->windowTitle(), tytul);
    msg::guarded([&] { Rezerwa->DodawajClick(); });
    EXPECT_EQ(rec.lastText(), zajety.arg(tytul));
    EXPECT_EQ(Dodawanie_re->windowTitle(), tytul);
    // The refused second opening must not touch the held number: LOCK still has the 1 of the form
    // that is open.
    EXPECT_EQ(number("select REZ from LOCK where KOD_UZYT = :U and KOMP = :K",
                     {{"U", Kod_uzytkownika}, {"K", Nazwa_komputera}}),
              1);
    Dodawanie_re->close();
}

// Raising the advance from 100 to 150 must leave the first cash row as it was and add a second one
// for the difference, 150 - 100 = 50.
TEST_F(Formularz, EditOpensOnTheRowAndBooksTheAdvanceChange) {
    Rez r;
    r.od = Data_tekst(QDate::currentDate().addDays(1)), r.do_ = Data_tekst(QDate::currentDate().addDays(3));
    r.pokoje = {101, 102}, r.zal = "100", r.id_go = gosc;
    const int id = reservation(r);
    // The advance is kept both in the reservation and in the cash rows, so the two are given the
    // same 100 to start from.
    sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:I, 'KP', 100)", {{"I", id}});
    commit();
    // EdytujClick opens the reservation the list stands on, so the list has to be reloaded once
    // the row exists.
    Rezerwa->Odswiez();
    Rezerwa->EdytujClick();
    ASSERT_TRUE(Edytowanie_re->isVisible());
    EXPECT_EQ(Edytowanie_re->windowTitle(), "Edycja danych o rezerwacji nr 1/2004");
    EXPECT_EQ(Edytowanie_re->Lista1->count(), 2);
    EXPECT_EQ(Edytowanie_re->Edit4->text(), "100,00");
    Edytowanie_re->Edit4->setText("150,00");
    Edytowanie_re->Button3Click();
    EXPECT_FALSE(Edytowanie_re->isVisible());
    // Casting to whole grosze keeps decimal formatting out of the comparison, and the order by
    // ID_KASA puts the original row before the added one.
    EXPECT_EQ(column("select TYP_DK || ' ' || cast(WART * 100 as bigint) as R from L_KASA where ID_REZ = :I"
                     " order by ID_KASA",
                     "R", {{"I", id}}),
              QStringList({"KP 10000", "KP 5000"}));
    EXPECT_EQ(Wybrana_rezerwacja, 0);
}

// The edit form opened, then another workstation merges a second reservation into it (its room
// comes over, the second goes) or moves it to other dates: "Zapisz" is refused naming the
// reservation, and the merged room and the new dates stay as the other workstation left them.
TEST_F(Formularz, EditSavedAfterAnotherWorkstationsMergeOrMoveIsRefused) {
    for (const bool laczenie : {true, false}) {
        SCOPED_TRACE(laczenie ? "dołączona rezerwacja" : "przesunięte daty");
        // Each pass starts from empty tables. Room rows point to their reservation through ID_REZ,
        // so they are deleted first.
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        Rez r;
        r.od = Data_tekst(QDate::currentDate().addDays(1)), r.do_ = Data_tekst(QDate::currentDate().addDays(3));
        r.pokoje = {101}, r.id_go = gosc;
        const int id = reservation(r);
        // Only the number and the room change; dates and guest stay the same as in the first
        // reservation.
        r.nr = 2, r.pokoje = {102};
        const int drugi = reservation(r);
        commit();
        // The form has to be open before the other workstation acts, so that what it has read is
        // out of date by the time it saves.
        Edytowanie_re->Otworz(id);
        ASSERT_TRUE(Edytowanie_re->isVisible());

        // A separate connection with its own transaction plays the other workstation, so its work
        // reaches the form only through committed data.
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction t(c);
        Stanowisko inne{c, t, "INN", "INNY.1", "N"};
        t.start();
        if (laczenie) {
            Laczenie_rezerwacji l;
            // The order matters: Otworz names the reservation that stays, Dodaj adds the one to be
            // absorbed, and Polacz carries out the merge.
            l.Otworz(inne, id);
            l.Dodaj(inne, drugi);
            l.Polacz(inne, false);
        } else {
            Wykonaj(inne, "update L_REZERWA set DATA_ROZ = :OD, DATA_ZAK = :DO where ID_REZ = :R",
                    {{"OD", Data_tekst(QDate::currentDate().addDays(5))},
                     {"DO", Data_tekst(QDate::currentDate().addDays(7))},
                     {"R", id}});
        }
        // Without this commit the form's transaction could not see the change, and there would be
        // nothing to refuse.
        t.commit();

        msg::MessageRecorder rec;
        Edytowanie_re->Memo1->setPlainText("Nasze uwagi");
        msg::guarded([] { Edytowanie_re->Button3Click(); });
        EXPECT_EQ(rec.texts(), QStringList{"Rezerwacja nr 1/2004 została w międzyczasie zmieniona na innym "
                                           "stanowisku. Otwórz okno ponownie !"});
        EXPECT_TRUE(Edytowanie_re->isVisible());
        EXPECT_EQ(column("select NR_POK from L_POKREZ where ID_REZ = :R order by NR_POK", "NR_POK", {{"R", id}}),
                  laczenie ? QStringList({"101", "102"}) : QStringList{"101"});
        // In the move case the start has to remain day 5; the form still holds day 1 and would
        // have written it back.
        EXPECT_EQ(column("select DATA_ROZ from L_REZERWA where ID_REZ = :R", "DATA_ROZ", {{"R", id}}),
                  QStringList{Data_tekst(QDate::currentDate().addDays(laczenie ? 1 : 5))});
        // The refusal covers the whole save: not even the remark, which the other workstation
        // never touched, may be stored.
        EXPECT_EQ(number("select count(*) from L_REZERWA where UWAGI_REZ = 'Nasze uwagi'"), 0);
        Edytowanie_re->close();
        c.detach();
    }
}

// The cash rows decide the path. With an advance of 200 taken, a message is shown and the archive
// window opens; with none, the removal window opens and the reservation is deleted with its rooms.
TEST_F(Formularz, RemovalOpensTheConfirmationTheCashRowsCallFor) {
    Rez r;
    r.nr = 8, r.pokoje = {101};
    const int z_zaliczka = reservation(r);
    sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:I, 'KP', 200)", {{"I", z_zaliczka}});
    // The second reservation has its own number and dates, but the difference that counts is that
    // it gets no cash row.
    r.nr = 9, r.od = "2004-06-10", r.do_ = "2004-06-12";
    const int bez = reservation(r);
    commit();
    Rezerwa->Odswiez();

    msg::MessageRecorder rec;
    // UsuwajClick works on the list's current row, so the list has to be moved there first.
    ASSERT_TRUE(Rezerwa->Idz_do(z_zaliczka));
    Rezerwa->UsuwajClick();
    EXPECT_EQ(rec.texts(), QStringList{"Do rezerwacji nr 8/2004 przyjęto zaliczkę w kwocie 200,00 zł !  Rezerwacja ta "
                                       "zostanie przeniesiona do archiwum !"});
    ASSERT_TRUE(Arch_re->isVisible());
    EXPECT_FALSE(Usuwanie_re->isVisible());
    Arch_re->Button1Click();
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", z_zaliczka}}), QStringList{"T"});

    Rezerwa->Odswiez();
    ASSERT_TRUE(Rezerwa->Idz_do(bez));
    Rezerwa->UsuwajClick();
    ASSERT_TRUE(Usuwanie_re->isVisible());
    Usuwanie_re->Button1Click();
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :I", {{"I", bez}}), 0);
    EXPECT_EQ(number("select count(*) from L_POKREZ where ID_REZ = :I", {{"I", bez}}), 0);
    // Still only the message from the first half: removal without an advance goes straight to its
    // window.
    EXPECT_EQ(rec.texts().size(), 1);
}

TEST_F(Formularz, RoomsPriceGroupPersonsAndMethodDriveTheCost) {
    // Price group 2 costs 80 and group 1 costs 0, so switching the group alone must show in the
    // cost.
    sql("update L_POKOJE set CENA_B_2 = 80, CENA_B_1 = 0 where NR_POK = 101");
    commit();
    TDodawanie_re* f = Dodawanie_re;
    f->Otworz();
    f->Datownik1->setDate(QDate::currentDate().addDays(1));
    f->Datownik2->setDate(QDate::currentDate().addDays(3));
    f->Wybor2->setCurrentText("wg cen pokoi");
    // With room prices the amount comes from the rooms, so the price field is locked; the methods
    // tried further down unlock it.
    EXPECT_FALSE(f->Edit5->isEnabled());
    f->CSpinEdit1->setValue(2);
    f->Button1Click();
    ASSERT_TRUE(Wyb_pok->isVisible());
    // Index 0 is the first free room, here 101. Group 2 for two nights then gives 2 x 80 = 160,00.
    Wyb_pok->Ustaw_wolny(0);
    Wyb_pok->DodajClick();
    Wyb_pok->Button1Click();
    EXPECT_FALSE(Wyb_pok->isVisible());
    ASSERT_EQ(f->Lista1->count(), 1);
    EXPECT_EQ(f->Lista1->item(0)->text(), "101");
    EXPECT_EQ(f->Edit1->text(), "160,00");
    // A new group reprices the chosen rooms at once, with no handler called by hand, and CENA_B_1
    // is 0.
    f->CSpinEdit1->setValue(1);
    EXPECT_EQ(f->Edit1->text(), "0,00");

    struct Case {
        QString metoda, cena, pokazana, koszt;
    };
    const Case cases[] = {
        {"cena ustalona", "1234,5", "1234,50", "1234,50"},
        {"cena ustalona", "1.234,5", "1234,50", "1234,50"},  // a point between thousands
        {"cena ustalona", "2.67", "2,67", "2,67"},           // a point as the decimal mark
        {"wg osobonoclegów", "100", "100,00", "600,00"},     // 2 nights x 3 persons
    };
    // Together these make the 3 persons of the last case; a fixed price ignores them.
    f->CSpinEdit2->setValue(2);
    f->CSpinEdit3->setValue(1);
    for (const Case& c : cases) {
        f->Wybor2->setCurrentText(c.metoda);
        EXPECT_TRUE(f->Edit5->isEnabled());
        f->Edit5->setText(c.cena);
        f->Zmiana_osnoc();
        EXPECT_EQ(f->Edit5->text(), c.pokazana);
        EXPECT_EQ(f->Edit1->text(), c.koszt) << c.metoda.toStdString();
    }
    // More decimals than grosze are refused, never cut: the field keeps what was typed.
    f->Edit5->setText("2,675");
    // Called without guarded, so the refusal arrives here as the exception itself.
    EXPECT_THROW(f->Zmiana_osnoc(), msg::Odmowa);
    EXPECT_EQ(f->Edit5->text(), "2,675");
}

// OK of the room selection reads the form as it stands when OK is pressed, lowers the persons to
// the beds and only then prices; the save stores what the form then shows.
TEST_F(Formularz, RoomSelectionOkReadsTheFormAsItStands) {
    TDodawanie_re* f = Dodawanie_re;
    struct Case {
        const char* name;
        int dorosli;                      // before the window opens
        // Runs after the room is added but before OK, when values remembered from the opening
        // would already be out of date.
        std::function<void()> meanwhile;  // typed into the form while it is open
        int dorosli_po;
        QString koszt;
    };
    const Case cases[] = {
        {"6 adults in 2 beds", 6, [] {}, 2, "400,00"},  // 2 nights x 2 persons x 100
        {"1 adult typed meanwhile", 2, [f] { f->CSpinEdit2->setValue(1); }, 1, "200,00"},
        {"fixed price typed meanwhile", 2,
         [f] {
             f->Wybor2->setCurrentText("cena ustalona");
             f->Edit5->setText("500");
             f->Zmiana_osnoc();
         },
         2, "500,00"},
    };
    for (const Case& c : cases) {
        f->Otworz();
        Wybrany_gosc g;
        g.id_go = gosc, g.nazwa = "Nowak Anna";
        f->Wpisz_goscia(g);
        f->Datownik1->setDate(QDate::currentDate().addDays(1));
        f->Datownik2->setDate(QDate::currentDate().addDays(3));
        f->Wybor2->setCurrentText("wg osobonoclegów");
        f->Edit5->setText("100,00");
        f->CSpinEdit2->setValue(c.dorosli);
        f->Button1Click();
        ASSERT_TRUE(Wyb_pok->isVisible()) << c.name;
        Wyb_pok->Ustaw_wolny(0);
        Wyb_pok->DodajClick();
        c.meanwhile();
        Wyb_pok->Button1Click();
        EXPECT_EQ(f->CSpinEdit2->value(), c.dorosli_po) << c.name;
        EXPECT_EQ(f->Edit1->text(), c.koszt) << c.name;
        // Read while the form is still open, because the stored row is looked up by this number
        // after the save.
        const int nr = f->Numer();
        f->Button3Click();
        // The row must match what the form showed: in the first case 400,00 and 2 persons read
        // back as "40000 2".
        EXPECT_EQ(column("select cast(PRZEWID * 100 as bigint) || ' ' || ILOSC as R from L_REZERWA where NR_REZ = :N",
                         "R", {{"N", nr}}),
                  QStringList{QString::number(Kwota_pola_gr(c.koszt)) + " " + QString::number(c.dorosli_po)})
            << c.name;
        // Frees room 101 again; otherwise index 0 would point to a different room in the next
        // case.
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        commit();
    }
}

// A date change recomputes the rooms silently: a room taken in the new period drops out, and the
// board plan warning follows once the board window was used.
TEST_F(Formularz, DateChangeRecomputesRoomsSilently) {
    Rez r;
    // Room 102 is free for days 1 to 3 but taken from day 4, so it is lost once the end moves to
    // day 5.
    r.od = Data_tekst(QDate::currentDate().addDays(4)), r.do_ = Data_tekst(QDate::currentDate().addDays(6));
    r.pokoje = {102};
    reservation(r);
    commit();
    TDodawanie_re* f = Dodawanie_re;
    f->Otworz();
    f->Datownik1->setDate(QDate::currentDate().addDays(1));
    f->Datownik2->setDate(QDate::currentDate().addDays(3));
    f->Zapamietaj_date();
    f->Button1Click();
    // Once the first room is added the other becomes the first free one, so index 0 serves both
    // times.
    for (int i = 0; i < 2; ++i) {
        Wyb_pok->Ustaw_wolny(0);
        Wyb_pok->DodajClick();
    }
    Wyb_pok->Button1Click();
    ASSERT_EQ(f->Lista1->count(), 2);

    msg::MessageRecorder rec;
    // Marks the board window as used, which the expected warning depends on.
    f->Tag_button10 = 1;
    f->Datownik2->setDate(QDate::currentDate().addDays(5));
    f->Zmiana_daty();
    EXPECT_FALSE(Wyb_pok->isVisible());
    ASSERT_EQ(f->Lista1->count(), 1);
    EXPECT_EQ(f->Lista1->item(0)->text(), "101");
    EXPECT_EQ(rec.texts(),
              QStringList{"Zmiana daty rezerwacji może spowodować konieczność zmian w planowanym wyżywieniu !"});
    // The dropped room has to leave the work area as well as the visible list, so one row remains
    // in each.
    EXPECT_EQ(number("select count(*) from L_POZREZ where KOMP = :K", {{"K", f->Obszar()}}), 1);
}

}  // namespace

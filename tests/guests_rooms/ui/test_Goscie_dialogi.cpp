/*
 * Drives the dialogs opened from the guest list for adding, editing, removing, viewing and
 * filtering guests, and compares the outcome with the stored rows. The usual path is to refresh
 * the list, stand on a guest, call the list's click handler, fill the dialog's fields and call its
 * save button. The guest's key passes from list to dialog through the shared Edytowany_gosc, after
 * which the dialog works with its own copy. The dialogs are single shared objects that are reused,
 * so several tests open one twice to see that nothing is left over.
 */
#include "GuestFixture.h"

#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Adds database and handler helpers to the list fixture. They are static because they touch only
// shared objects.
class GuestDialogs : public GuestList {
protected:
    static QString one(const QString& sql, const db::Params& p = {}) {
        Otworz_Query2(sql, p);
        return Proc->Query2.isEmpty() ? QString("<none>") : Proc->Query2.value(0, 0).toString();
    }
    static QString counts() {
        // RDB$DATABASE always has exactly one row, so the two counts come back as one text: one
        // company and three guests give "1/3".
        return one("select (select count(*) from L_FIRMY) || '/' || (select count(*) from L_GOSCIE) from RDB$DATABASE");
    }
    static void run(const std::function<void()>& handler) { msg::guarded(handler); }
    static void setPesel(QLineEdit* e, const QString& pesel) {
        e->clear();
        e->setText(pesel);
    }
};

TEST_F(GuestDialogs, SaveAsCompanyWithBlankPostalCodeWritesNothing) {
    Odswiez_goscie();
    Goscie->DodawajClick();
    TDodawanie_go* d = Dodawanie_go;
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->Edit9->text(), "Polska");
    EXPECT_EQ(d->Datownik1->text().trimmed(), "");  // no birth date until one is given
    EXPECT_EQ(d->Wybor1->currentIndex(), -1);
    d->Edit1->setText("Nowak Jan");
    d->Edit2->setText("Kraków");
    d->Edit3->setText("Długa");
    // Covers companies and guests together, since this save writes to both tables and a refusal
    // must leave neither changed.
    const QString before = counts();
    {
        // The inner block ends the recorder before the second save, so the list of texts belongs
        // to the refused save alone.
        msg::MessageRecorder boxes;
        run([&] { d->Button5Click(); });
        EXPECT_EQ(boxes.texts(), QStringList{"Musisz podać kod pocztowy !"});
    }
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(d->isVisible());

    // The postal code is the only thing changed, so its absence alone had stopped the first save.
    d->MaskEdit1->setText("31-042");
    run([&] { d->Button5Click(); });
    EXPECT_FALSE(d->isVisible());
    const QString id = QString::number(Edytowany_gosc);
    // The join finds a row only if the guest points to the company just created. The company's
    // code is the name in capitals, and the empty last part is the mark of an ordinary guest.
    EXPECT_EQ(one("select L_FIRMY.KOD_FI || '|' || L_GOSCIE.K_P_GO || '|' || trim(L_GOSCIE.CZ_LIST) from L_GOSCIE"
                  " join L_FIRMY on L_FIRMY.ID_FI = L_GOSCIE.ID_FI where ID_GO = :ID",
                  {{"ID", Edytowany_gosc}}),
              "NOWAK JAN|31-042|");
    EXPECT_EQ(Wybrana_firma, 0);
    // After an add, Edytowany_gosc holds the new guest's key and the list stands on that guest.
    EXPECT_EQ(currentKey(), Edytowany_gosc);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_FI_1"), "Nowak Jan");
}

TEST_F(GuestDialogs, PlainSaveStoresBlanksAndTheGroupMark) {
    // This leftover must not reach the new guest: the stored company below is 0, not 7.
    Wybrana_firma = 7;  // chosen in an earlier add
    Odswiez_goscie();
    Goscie->DodawajClick();
    TDodawanie_go* d = Dodawanie_go;
    d->Edit1->setText("Grupa Kowalskich");
    d->CB1->setChecked(true);
    // Setting the box from code does not emit the clicked signal, so its handler is called by
    // hand.
    d->CB1Click();
    EXPECT_FALSE(d->Button5->isEnabled());
    EXPECT_FALSE(d->Edit2->isEnabled());
    EXPECT_FALSE(d->Button3->isEnabled());
    EXPECT_TRUE(d->Edit13->isEnabled());
    EXPECT_TRUE(d->CSpinEdit1->isEnabled());
    run([&] { d->Button1Click(); });
    // The brackets and bars make blanks visible. Postal code and PESEL are stored as the blank
    // text of their masks, the company as 0, the kind of document as 1 and the group mark as "G".
    EXPECT_EQ(
        one("select '[' || K_P_GO || '|' || PESEL || '|' || ID_FI || '|' || RODZ_DOK || '|' || trim(CZ_LIST) || ']'"
            " from L_GOSCIE where ID_GO = :ID",
            {{"ID", Edytowany_gosc}}),
        "[  -   |           |0|1|G]");
    // A null would make the whole joined text null, so coalesce turns it into an empty text; both
    // count as no birth date here.
    EXPECT_EQ(
        one("select '[' || coalesce(DATA_UR, '') || ']' from L_GOSCIE where ID_GO = :ID", {{"ID", Edytowany_gosc}}),
        "[]");
    // Closing enabled the fields again; the next opening unticks the box.
    EXPECT_TRUE(d->Edit2->isEnabled());
    Goscie->DodawajClick();
    EXPECT_FALSE(d->CB1->isChecked());
    EXPECT_TRUE(d->Button5->isEnabled());
    EXPECT_TRUE(d->Edit1->text().isEmpty());
}

TEST_F(GuestDialogs, LeavingThePeselFieldChecksItAndTakesTheBirthDate) {
    const int own = addGuest("Posiadacz");
    // Gives another person the number that the fifth case below tries to use again.
    Wykonaj_sql("update L_GOSCIE set PESEL = '44051401359', DATA_UR = '1944-05-14' where ID_GO = :ID", {{"ID", own}});
    Odswiez_goscie();
    Goscie->DodawajClick();
    TDodawanie_go* d = Dodawanie_go;

    // The cases run in order in one open dialog, so a date set by one is what the next starts
    // from. The field is compared as displayed, where the mask shows an empty place as an
    // underscore.
    struct Case {
        QString pesel;
        QString message;
        QDate date;
        QString fieldAfter;
    };
    // The first six digits give the date: 850312 is 12 March 1985, and in 032305 the month 23
    // carries 20 for the years from 2000, giving 5 March 2003. Month 15 names no date, so the
    // third case keeps the previous one. The fourth differs from the first only in its check
    // digit, 4 where 3 is right. A wrong number stays in the field, while a duplicate is cleared
    // out of it.
    const Case cases[] = {
        {"85031212343", {}, QDate(1985, 3, 12), "85031212343"},
        {"03230512345", {}, QDate(2003, 3, 5), "03230512345"},
        {"85151212348", {}, QDate(2003, 3, 5), "85151212348"},  // date unchanged
        {"85031212344", "PESEL nie jest prawidłowy !", QDate(2003, 3, 5), "85031212344"},
        {"44051401359", "Osoba z takim numerem PESEL jest już w bazie !", QDate(2003, 3, 5), "___________"},
        {"", {}, QDate(2003, 3, 5), "___________"},
    };
    for (const Case& c : cases) {
        setPesel(d->MaskEdit2, c.pesel);
        msg::MessageRecorder boxes;
        run([&] { d->Generuj_date(); });
        EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.pesel.toStdString();
        EXPECT_EQ(d->Datownik1->date(), c.date) << c.pesel.toStdString();
        EXPECT_EQ(d->MaskEdit2->displayText(), c.fieldAfter) << c.pesel.toStdString();
    }
    d->close();

    // The edit dialog accepts the person's own number.
    ASSERT_TRUE(Goscie->Idz_do(own));
    Goscie->EdytujClick();
    TEdytowanie_go* e = Edytowanie_go;
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->MaskEdit2->displayText(), "44051401359");
    run([&] { e->Generuj_date(); });
    EXPECT_EQ(e->Datownik1->date(), QDate(1944, 5, 14));
}

TEST_F(GuestDialogs, EditSavesThePersonItWasOpenedFor) {
    Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (5, 'Firma')");
    const int a = addGuest("Adamski", {}, {}, 5), b = addGuest("Bielski");
    Odswiez_goscie();
    ASSERT_TRUE(Goscie->Idz_do(a));
    Goscie->EdytujClick();
    TEdytowanie_go* e = Edytowanie_go;
    ASSERT_EQ(e->Gosc(), a);
    // Meanwhile the list moves on and another window sets the hand-over value.
    ASSERT_TRUE(Goscie->Idz_do(b));
    // Opening the removal dialog overwrites Edytowany_gosc with the other guest while the edit
    // dialog is still open. The edit must nevertheless save the guest it was opened for.
    Goscie->UsuwajClick();
    EXPECT_EQ(Edytowany_gosc, b);
    // Cancels the removal, so the second guest is still there for the check further down.
    Usuwanie_go->Button2Click();
    // Both values are shared with other windows. The stored row has to keep company 5 and country
    // 1 and take neither 999 nor 3.
    Wybrana_firma = 999;  // a company pick for another form
    Wybrany_kraj = 3;
    e->Edit1->setText("Adamski Adam");
    e->Wybor1->setEditText("Paszport");
    e->Edit7->setText("ab123");
    run([&] { e->Button1Click(); });
    // The typed "Paszport" is stored as its number, 2, and the document number in capitals, so
    // "ab123" becomes "AB123".
    EXPECT_EQ(one("select NAZWA_GO || '|' || RODZ_DOK || '|' || NR_DOK || '|' || ID_FI || '|' || ID_KR from L_GOSCIE"
                  " where ID_GO = :ID",
                  {{"ID", a}}),
              "Adamski Adam|2|AB123|5|1");
    EXPECT_EQ(one("select NAZWA_GO from L_GOSCIE where ID_GO = :ID", {{"ID", b}}), "Bielski");
    EXPECT_EQ(currentKey(), a);
    EXPECT_EQ(Edytowany_gosc, 0);

    // A person without a birth date, edited after one with it, shows none and keeps none.
    Wykonaj_sql("update L_GOSCIE set DATA_UR = '1960-02-03' where ID_GO = :ID", {{"ID", b}});
    Wykonaj_sql("update L_GOSCIE set DATA_UR = '' where ID_GO = :ID", {{"ID", a}});
    Odswiez_goscie();
    ASSERT_TRUE(Goscie->Idz_do(b));
    // The guest with a date is opened first on purpose: the dialog is the same object each time,
    // and this date would show for the next guest if loading did not clear it.
    Goscie->EdytujClick();
    EXPECT_EQ(e->Datownik1->date(), QDate(1960, 2, 3));
    e->close();
    ASSERT_TRUE(Goscie->Idz_do(a));
    Goscie->EdytujClick();
    EXPECT_EQ(e->Datownik1->text().trimmed(), "");
    run([&] { e->Button1Click(); });
    EXPECT_EQ(one("select '[' || coalesce(DATA_UR, '') || ']' from L_GOSCIE where ID_GO = :ID", {{"ID", a}}), "[]");

    // A typed kind that names nothing stops the save.
    ASSERT_TRUE(Goscie->Idz_do(a));
    Goscie->EdytujClick();
    e->Wybor1->setEditText("Legitymacja");
    msg::MessageRecorder boxes;
    run([&] { e->Button1Click(); });
    EXPECT_EQ(boxes.texts(), QStringList{"Nie ma takiego rodzaju dokumentu !"});
    EXPECT_TRUE(e->isVisible());
}

TEST_F(GuestDialogs, RemovalHidesReferencedAndDeletesOthers) {
    const int booker = addGuest("Rezerwujący"), free = addGuest("Wolny");
    // A reservation that refers to the guest is what separates the two removals: this guest is
    // only marked "X", while the other's row is deleted.
    Wykonaj_sql("insert into L_REZERWA (ID_REZ, ID_GO, ARCH) values (1, :ID, 'T')", {{"ID", booker}});
    Odswiez_goscie();
    for (int id : {booker, free}) {
        ASSERT_TRUE(Goscie->Idz_do(id));
        Goscie->UsuwajClick();
        ASSERT_TRUE(Usuwanie_go->isVisible());
        EXPECT_EQ(Usuwanie_go->Gosc(), id);
        Edytowany_gosc = 12345;  // the dialog keeps its own key
        run([&] { Usuwanie_go->Button1Click(); });
        EXPECT_FALSE(Usuwanie_go->isVisible());
        EXPECT_EQ(Edytowany_gosc, 0);
    }
    EXPECT_EQ(one("select CZ_LIST from L_GOSCIE where ID_GO = :ID", {{"ID", booker}}), "X");
    EXPECT_EQ(one("select CZ_LIST from L_GOSCIE where ID_GO = :ID", {{"ID", free}}), "<none>");
    // The list is empty although one row remains in the table, because marked guests are not
    // listed.
    EXPECT_TRUE(Goscie->Query1.isEmpty());
}

TEST_F(GuestDialogs, InformationShowsTheRowAndTheGroupLabel) {
    Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (5, 'Firma')");
    const int g = addGuest("Członek", "Gdańsk", "G", 5);
    // Document kind and country are stored as numbers, and the dialog has to show their names: 2
    // and 2 appear as "Paszport" and "Niemcy".
    Wykonaj_sql("update L_GOSCIE set RODZ_DOK = 2, ID_KR = 2, NR_TK = 3 where ID_GO = :ID", {{"ID", g}});
    addGuest("Zwykły");
    Odswiez_goscie();
    ASSERT_TRUE(Goscie->Idz_do(g));
    Goscie->DblZamknij();  // mode 0
    TInformowanie_go* i = Informowanie_go;
    ASSERT_TRUE(i->isVisible());
    EXPECT_EQ(QStringList({i->Edit1->text(), i->Edit2->text(), i->Edit6->text(), i->Edit8->text(), i->Edit9->text(),
                           i->Edit15->text()}),
              QStringList({"Członek", "Gdańsk", "Firma", "Paszport", "Niemcy", "3"}));
    EXPECT_TRUE(i->Label19->isEnabled());
    EXPECT_TRUE(i->Edit1->isReadOnly());
    // The dialog is still open, so the second call has to load the next guest into it and switch
    // the group label off again.
    Goscie->NaprzodClick();
    Goscie->InformujClick();
    EXPECT_FALSE(i->Label19->isEnabled());
}

TEST_F(GuestDialogs, FilterDialogBuildsABoundFilter) {
    addGuest("Adamski", "Kraków");
    // Differs from the first city only in the case of its first letter; the single hit below shows
    // that the city condition respects case.
    addGuest("Bielski", "kraków");
    addGuest("O'Brien", "Cork");
    Odswiez_goscie();
    Goscie->FiltrujClick();
    TFiltrowanie_go* f = Filtrowanie_go;
    ASSERT_TRUE(f->isVisible());
    f->Zmiana1();
    f->Edit1->setText("Kraków");
    f->Button1Click();
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(Goscie->Query1.fetchAll(), 1);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "Adamski");
    EXPECT_EQ(Goscie->Pasek_panel0->text(), "                Filtr aktywny");

    // The city condition has to go first: O'Brien lives in Cork, so both conditions together would
    // find nobody.
    f->CB1->setChecked(false);
    f->Zmiana2();
    f->Edit2->setText("'B");
    f->Button1Click();
    // The typed value must not appear in the condition's text, since its apostrophe would break
    // the statement; it travels as a parameter.
    EXPECT_FALSE(Filtr_goscie.tekst().contains("'B"));
    ASSERT_EQ(Goscie->Query1.fetchAll(), 1);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "O'Brien");

    // With no condition left the save empties the filter, so all three guests return and the panel
    // goes blank.
    f->CB2->setChecked(false);
    f->Button1Click();
    EXPECT_EQ(Goscie->Query1.fetchAll(), 3);
    EXPECT_EQ(Goscie->Pasek_panel0->text(), "");
}

// Names the database cannot store are refused in the field, before anything is written.
TEST_F(GuestDialogs, UnstorableLettersInANameAreNamedAndNothingIsWritten) {
    const int own = addGuest("Kowalski Jan");
    Odswiez_goscie();
    // Only letters that cannot be stored are named, each followed by a comma but the last: the "é"
    // of "José" is accepted, so that name reports "ñ" alone.
    const struct { QString name, named; } cases[] = {{"José Muñoz", "ñ"}, {"Иван", "И, в, а, н"}};
    for (const auto& c : cases) {
        const QString before = counts();
        Goscie->DodawajClick();
        Dodawanie_go->Edit1->setText(c.name);
        // The postal code is filled in so that saving as a company cannot stop at the missing code
        // before it comes to the name.
        Dodawanie_go->MaskEdit1->setText("31-042");
        ASSERT_TRUE(Goscie->Idz_do(own));
        Goscie->EdytujClick();
        Edytowanie_go->Edit1->setText(c.name);
        // All three ways of saving a name have to refuse it with the same text, and the add and
        // edit dialogs are open side by side meanwhile.
        for (const auto& save : std::initializer_list<std::function<void()>>{[] { Dodawanie_go->Button1Click(); },
                                                                             [] { Dodawanie_go->Button5Click(); },
                                                                             [] { Edytowanie_go->Button1Click(); }}) {
            msg::MessageRecorder boxes;
            run(save);
            EXPECT_EQ(boxes.texts(), QStringList{"Pole „Nazwisko i imię” zawiera znaki, których nie można zapisać w "
                                                 "bazie danych: " +
                                                 c.named + ". Popraw je przed zapisem."})
                << c.name.toStdString();
        }
        EXPECT_EQ(counts(), before);
        // The counts would not show a changed row, so the edited guest's name is read back as
        // well.
        EXPECT_EQ(one("select NAZWA_GO from L_GOSCIE where ID_GO = :ID", {{"ID", own}}), "Kowalski Jan");
        EXPECT_TRUE(Dodawanie_go->isVisible());
        EXPECT_TRUE(Edytowanie_go->isVisible());
        // A refused save leaves the dialogs open, so they are closed here for the next name to
        // start afresh.
        Dodawanie_go->close();
        Edytowanie_go->close();
    }
}

}  // namespace

// Start-up at a workstation, login, change of user and the rights of the main window.
#include "core/Haslo.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Uprawnienia.h"
#include "main/Start.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <map>
#include <memory>

namespace {

const QString Msg_pusta = QStringLiteral("Musisz podać prawidłową nazwę uzytkownika i hasło !!!");
const QString Msg_brak = QStringLiteral("Poproś administratora o nadanie uprawnień do korzystania z programu !!!");
const QString Msg_haslo = QStringLiteral("Podaj poprawne hasło !!!");

// The statement must name its result column N. Everything runs through the one shared Query3, so
// the count is copied out before the query is closed and the helper leaves nothing open for the
// next call.
int policz(const QString& sql, const db::Params& p = {}) {
    Otworz_Query3(sql, p);
    const int n = int(Proc->Query3.asInt("N"));
    Zamknij_Query3();
    return n;
}

// A user with all rights granted, except those listed.
void dodaj_uzytkownika(const QString& kod, const QString& nazwa, const QString& haslo,
                       const QString& status = QStringLiteral("KIEROWNIK"), const QStringList& bez = {}) {
    // PASS receives the output of Hasz_hasla, not the plain text, so a test logs in with the same
    // plain text that it passed here.
    Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values (:K, :N, :S, :P)",
                {{"K", kod}, {"N", nazwa}, {"S", status}, {"P", Hasz_hasla(haslo)}});
    // Each of the three rights tables needs its row before the updates below, since an update that
    // matches no row would change nothing and raise no error.
    for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        Wykonaj_sql(QStringLiteral("insert into %1 (KOD_UZYT) values (:K)").arg(t), {{"K", kod}});
    // The first letter of a column chooses its table: A5 lies in BLOKADA_A, C12 in BLOKADA_C. A
    // right is granted by 1 and withheld by 0, so bez = {A5, C12} leaves those two at 0 and sets
    // the rest to 1.
    for (const Prawo& p : Prawa()) {
        const QString kolumna = QString::fromLatin1(p.kolumna);
        const QString tabela = QStringLiteral("BLOKADA_") + kolumna.left(1);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // with arg(); the value and the user code stay bound.
        Wykonaj_sql(QStringLiteral("update %1 set %2 = :V where KOD_UZYT = :K").arg(tabela, kolumna),
                    {{"V", bez.contains(kolumna) ? "0" : "1"}, {"K", kod}});
    }
}

// Stand-ins for the other windows that carry bound controls: each bound name as a button.
struct Okna_zastepcze {
    std::vector<std::unique_ptr<QWidget>> okna;
    Okna_zastepcze() {
        // Several bindings can name the same window class. The map makes them share one widget,
        // and is needed only while the constructor runs.
        std::map<QString, QWidget*> po_klasie;
        for (const Prawo& p : Prawa())
            for (const Kontrolka_prawa& k : p.kontrolki) {
                const QString klasa = QString::fromLatin1(k.okno);
                if (klasa == QLatin1String("TOkno_gl")) continue;
                // A reference into the map: the first lookup of a class inserts a null pointer,
                // and the assignment below stores the new window in the map itself.
                QWidget*& okno = po_klasie[klasa];
                if (!okno) {
                    okna.push_back(std::make_unique<QWidget>());
                    okno = okna.back().get();
                    okno->setObjectName(klasa);
                    Zarejestruj_okno_uprawnien(okno);
                }
                // A control name already present is not added again; with two children of one
                // name, findChild would return just one of them and the other would never be
                // checked.
                if (!okno->findChild<QObject*>(QString::fromLatin1(k.kontrolka)))
                    (new QToolButton(okno))->setObjectName(QString::fromLatin1(k.kontrolka));
            }
    }
    ~Okna_zastepcze() {
        for (auto& o : okna) Wyrejestruj_okno_uprawnien(o.get());
    }
};

// Items of the room plan's popup menu, which the plan brings into the main window.
const QStringList Pozycje_popup = {"Nowarezerwacja1", "Edycjarezerwacji1",  "Nowypobyt1",    "Zakoczeniepobytu1",
                                   "Edycjapobytu1",   "Rozliczeniepobytu1", "Rozliczwiele1", "Usuniecierezerwcji1",
                                   "Usuniciepobytu1", "Podzielpobyt1",      "Poczpobyt1",    "Podzielrezerwacj1",
                                   "Poczrezerwacj1"};

// Can be called again on the same window, because an existing PopupMenu1 ends it at once. The
// window is the menu's parent and so deletes it.
void dodaj_popup(QWidget* okno) {
    if (okno->findChild<QMenu*>("PopupMenu1")) return;
    auto* menu = new QMenu(okno);
    menu->setObjectName("PopupMenu1");
    for (const QString& n : Pozycje_popup)
        if (!okno->findChild<QAction*>(n)) menu->addAction(n)->setObjectName(n);
}

// Reads the state of a bound control by its window and name. The window must be registered and the
// control present, so tests that go through all of Prawa() create Okna_zastepcze and call
// dodaj_popup first.
bool wlaczona(const Kontrolka_prawa& k) {
    QObject* okno = Okno_uprawnien(QString::fromLatin1(k.okno));
    QObject* o = okno->findChild<QObject*>(QString::fromLatin1(k.kontrolka));
    // A menu is judged by the action that opens it. This case has to stand before the last one,
    // because QMenu is itself a QWidget and would otherwise be read by its widget flag.
    if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->isEnabled();
    // QAction is not a widget, so the cast in the last line would give null for it.
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
    return qobject_cast<QWidget*>(o)->isEnabled();
}

// Each test begins with a main window already started for TESTKOMP and two users: Jan, a manager
// with all rights, and Ewa, a receptionist without A5 and C12. Tests log in through zaloguj, read
// the message texts from boxes and compare the rows in LOGIN and LOCK. User name, code and
// settings are globals, so they outlive a change of user within a test.
class Logowanie : public testdb::DbTest {
protected:
    void SetUp() override {
        testdb::DbTest::SetUp();
        // Replaced before the window starts, so that a start only counts the call. The lambda
        // holds the fixture's address, which is why TearDown must put another function in its
        // place.
        Uruchom_bonkas = [this] {
            ++bonkas;
            return true;
        };
        // The users are in the database before Start_po_polaczeniu runs. Ewa's list names the
        // columns that stay at 0.
        dodaj_uzytkownika("JAN", "Jan", "tajne1");
        dodaj_uzytkownika("EWA", "Ewa", "Haslo-2", "RECEPCJONISTA", {"A5", "C12"});
        okno = std::make_unique<TOkno_gl>();
        // A failed assertion here keeps the test body from running on a window that has not
        // started.
        ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    }
    void TearDown() override {
        // The window goes first, while the database that the base class tears down last is still
        // there.
        okno.reset();
        Uruchom_bonkas = [] { return false; };
        // A global, so without this the code of the last user would be seen by the next test.
        Kod_uzytkownika.clear();
        testdb::DbTest::TearDown();
    }
    // Logs in by the controls a user would fill: name, password, then the button's handler. The
    // result is the window's own state afterwards, so a refused login gives false and leaves its
    // message in boxes.
    bool zaloguj(const QString& nazwa, const QString& haslo) {
        okno->Wybor1->setEditText(nazwa);
        okno->MaskEdit1->setText(haslo);
        msg::guarded([this] { okno->Button1Click(); });
        return okno->Zalogowany();
    }
    // Counts just the rows of this workstation; rows that a test adds for INNYKOMP do not enter
    // the result.
    int wiersze(const QString& tabela) {
        return policz(QStringLiteral("select count(*) as N from %1 where KOMP = 'TESTKOMP'").arg(tabela));
    }

    // Collects the messages shown during a test. It also hands out answers put in with queue()
    // when a question is asked, as the closing test needs.
    msg::MessageRecorder boxes;
    std::unique_ptr<TOkno_gl> okno;
    int bonkas = 0;
};

TEST_F(Logowanie, RefusalsShowTheirMessageAndWriteNothing) {
    struct Przypadek {
        // The last field is what the password box holds after the refusal.
        QString nazwa, haslo, komunikat, haslo_potem;
    };
    // A refused name leaves the password in its box; a wrong password empties it. An empty name
    // and an unknown one give different messages, while an empty password is reported like a wrong
    // one.
    const Przypadek przypadki[] = {
        {"", "tajne1", Msg_pusta, "tajne1"},
        {"Nikt", "tajne1", Msg_brak, "tajne1"},
        {"Jan", "TAJNE1", Msg_haslo, ""},  // letter case counts
        {"Jan", "", Msg_haslo, ""},
    };
    for (const Przypadek& p : przypadki) {
        // Without this the texts of earlier cases would still be in the list compared below.
        boxes.clear();
        EXPECT_FALSE(zaloguj(p.nazwa, p.haslo)) << p.nazwa.toStdString();
        EXPECT_EQ(boxes.texts(), QStringList{p.komunikat}) << p.nazwa.toStdString();
        EXPECT_EQ(okno->MaskEdit1->text(), p.haslo_potem);
        // The name stays as typed in all four cases, so only the password has to be entered again.
        EXPECT_EQ(okno->Wybor1->currentText(), p.nazwa);
        EXPECT_FALSE(okno->Panel1->isHidden());
        EXPECT_FALSE(okno->Element_menu("Recepcja1")->isEnabled());
    }
    // Checked once after all four refusals: a row written by any of them would show here.
    EXPECT_EQ(wiersze("LOGIN"), 0);
    EXPECT_EQ(wiersze("LOCK"), 0);
    EXPECT_TRUE(Uzytkownik.isEmpty());
}

TEST_F(Logowanie, LoginWritesOneLoginAndLockRowAndChangeOfUserRemovesThem) {
    // Rows left by an earlier run that ended without closing the program.
    Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('JAN', 'TESTKOMP')");
    // Rows of the same user at another workstation. They must neither block the login here nor be
    // removed with it.
    Wykonaj_sql("insert into LOGIN (KOD_UZYT, KOMP) values ('JAN', 'INNYKOMP')");
    Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('JAN', 'INNYKOMP')");

    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    // One row each, although a LOCK row for TESTKOMP was there before the login: a login that just
    // added its own would give 2 in LOCK.
    EXPECT_EQ(wiersze("LOGIN"), 1);
    EXPECT_EQ(wiersze("LOCK"), 1);
    EXPECT_EQ(Uzytkownik, "Jan");
    EXPECT_EQ(Kod_uzytkownika, "JAN");
    EXPECT_EQ(Status_uzytkownika, "KIEROWNIK");
    EXPECT_TRUE(okno->Panel1->isHidden());
    EXPECT_EQ(okno->Pasek_panel0->text(), "Użytkownik:  Jan");
    // The password does not stay in its box after a successful login either.
    EXPECT_TRUE(okno->MaskEdit1->text().isEmpty());
    EXPECT_TRUE(okno->Timer1.isActive());
    for (const QString& m : TOkno_gl::Menu_glowne()) EXPECT_TRUE(okno->Element_menu(m)->isEnabled()) << m.toStdString();
    EXPECT_TRUE(okno->Poczta->isEnabled());

    // TEMP.UZYT holds the name proposed at the next login. The box still has Jan from this login,
    // so finding Ewa below shows that the name was read from the table again.
    Wykonaj_sql("update TEMP set UZYT = 'Ewa'");
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    EXPECT_FALSE(Proc->IBTransaction1.isActive());  // ended, not retained
    EXPECT_EQ(wiersze("LOGIN"), 0);
    EXPECT_EQ(wiersze("LOCK"), 0);
    // The other workstation's login stays.
    EXPECT_EQ(policz("select count(*) as N from LOGIN where KOMP = 'INNYKOMP'"), 1);
    // From here on the window must be back at the login state: panel shown, user name gone from
    // the status bar, menus and quick buttons off.
    EXPECT_FALSE(okno->Panel1->isHidden());
    EXPECT_EQ(okno->Wybor1->currentText(), "Ewa");
    EXPECT_TRUE(okno->Pasek_panel0->text().isEmpty());
    for (const QString& m : TOkno_gl::Menu_glowne()) EXPECT_FALSE(okno->Element_menu(m)->isEnabled());
    for (QToolButton* b : {okno->Nowa_fakt, okno->Nowy_parag, okno->Nowa_rez, okno->Nowy_pobyt, okno->Poczta})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(Logowanie, RightAtZeroDisablesItsControlsAndNextLoginSetsThemAgain) {
    // Both must be in place before the login, which sets the state of the bound controls; wlaczona
    // also needs to find them by name.
    Okna_zastepcze inne;
    dodaj_popup(okno.get());
    // Ewa lacks A5 (new reservation: 4 controls on two windows) and C12 (users submenu).
    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));
    int wylaczone = 0;
    for (const Prawo& p : Prawa()) {
        // The column is a plain char pointer. Wrapping both sides compares the letters, where ==
        // on the pointers would compare addresses.
        const bool brak =
            QLatin1String(p.kolumna) == QLatin1String("A5") || QLatin1String(p.kolumna) == QLatin1String("C12");
        for (const Kontrolka_prawa& k : p.kontrolki) {
            EXPECT_EQ(wlaczona(k), !brak) << p.kolumna << " " << k.okno << "." << k.kontrolka;
            // Adds 1 for each control bound to a missing right. The total guards against a binding
            // that has dropped out of the table, which the loop alone would pass over.
            wylaczone += brak;
        }
    }
    EXPECT_EQ(wylaczone, 5);  // A5: two on the reservation list, quick button, popup item; C12
    EXPECT_FALSE(okno->Nowa_rez->isEnabled());
    EXPECT_FALSE(okno->Element_menu("Uytkownicy1")->isEnabled());

    // The same window goes on to the next user, so Jan's login has to turn on again what Ewa's
    // turned off.
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            EXPECT_TRUE(wlaczona(k)) << p.kolumna << " " << k.okno << "." << k.kontrolka;

    // A user without rights rows gets none of them.
    Wykonaj_sql("delete from BLOKADA_B where KOD_UZYT = 'JAN'");
    // Rights are read at login, so the deleted row shows only after a change of user.
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    // Only the columns in BLOKADA_B lost their row. Rights beginning with A or C keep their
    // values, which shows that a missing row in one table does not affect the other two.
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            EXPECT_EQ(wlaczona(k), p.kolumna[0] != 'B') << p.kolumna << " " << k.okno << "." << k.kontrolka;
}

TEST_F(Logowanie, AFailedRightsReadLeavesEverythingDisabledAndNobodyLoggedIn) {
    Okna_zastepcze inne;
    dodaj_popup(okno.get());
    // A complete login first: it turns the controls on, so there is something for the change of
    // user to turn off, and it leaves the name that is checked after the failed login.
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    // Nothing of the last user's rights waits for the next one.
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            EXPECT_FALSE(wlaczona(k)) << p.kolumna << " " << k.okno << "." << k.kontrolka;

    Wykonaj_sql("alter table BLOKADA_A add ZEPSUTA computed by (1 / 0)");  // every read of the row fails
    boxes.clear();
    // Name and password are right here, so the refusal comes from reading the rights.
    EXPECT_FALSE(zaloguj("Ewa", "Haslo-2"));
    EXPECT_EQ(boxes.texts(), QStringList{"Nie można odczytać uprawnień użytkownika. Spróbuj zalogować się ponownie !"});
    EXPECT_EQ(boxes.messages()[0].kind, msg::Kind::Error);
    // The failed login must leave no trace for this workstation, just like one refused for its
    // password.
    EXPECT_EQ(wiersze("LOGIN"), 0);
    EXPECT_EQ(wiersze("LOCK"), 0);
    EXPECT_EQ(Uzytkownik, "Jan");  // the last whole login's values
    EXPECT_FALSE(okno->Panel1->isHidden());
    for (const QString& m : TOkno_gl::Menu_glowne())
        EXPECT_FALSE(okno->Element_menu(m)->isEnabled()) << m.toStdString();
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            EXPECT_FALSE(wlaczona(k)) << p.kolumna << " " << k.okno << "." << k.kontrolka;
}

// C12 is bound to the submenu, not to the two items in it. In Qt an action keeps its own enabled
// flag when the menu around it is disabled, so the items are checked for themselves, both for
// going off and for coming on again.
TEST_F(Logowanie, ADisabledUsersMenuTakesItsItemsWithIt) {
    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));  // without C12
    for (const char* n : {"Uytkownicy1", "Tabela1", "Uprawnienia1"})
        EXPECT_FALSE(okno->Element_menu(n)->isEnabled()) << n;
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    for (const char* n : {"Uytkownicy1", "Tabela1", "Uprawnienia1"})
        EXPECT_TRUE(okno->Element_menu(n)->isEnabled()) << n;
}

TEST_F(Logowanie, MailHeldByAnotherWorkstationLetsTheLoginFinishWithoutIt) {
    // An empty ODB means that the message has no receiver yet; the next user to log in takes it,
    // unless that user sent it.
    Wykonaj_sql(
        "insert into L_POCZTA (NAD, ODB, DATA_NAD, GODZ_NAD, MES) values ('JAN', '', '2001-01-01', '10:00', 'a')");
    // Another workstation has the pending message row in an open transaction.
    db::Connection inna;
    // A second connection to the same database file plays the other workstation; within one
    // transaction there would be no conflict.
    inna.attach(testdb::localParams(path));
    db::Transaction t(inna);
    db::Query q(inna, t);
    // Sets the text to itself: the row is held by the open transaction while its content stays the
    // same.
    q.setSql("update L_POCZTA set MES = MES where ODB = ''");
    q.execute();

    boxes.clear();
    // The login must succeed although the mail could not be taken. The list compared next shows
    // that the conflict gives one message and no other.
    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));
    EXPECT_EQ(boxes.texts(), QStringList{"Nie można teraz odebrać poczty: inne stanowisko zmienia te same wiadomości. "
                                         "Wiadomości czekają do następnego logowania."});
    EXPECT_TRUE(okno->Poczta->isEnabled());
    // The plan need not exist at this point, but if it does, the mail conflict must not have kept
    // it from being shown.
    EXPECT_TRUE(okno->Plan() == nullptr || okno->Plan()->isVisible());
    EXPECT_EQ(wiersze("LOGIN"), 1);
    // Ending the transaction frees the row. It has to come before the second login, which would
    // otherwise meet the same conflict.
    t.rollback();
    inna.detach();

    // The message waits for the next login, which takes it.
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    boxes.clear();
    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));
    EXPECT_EQ(boxes.texts(), QStringList{"Odbierz nowe wiadomości !"});
}

TEST_F(Logowanie, MainWindowCarriesAllItsBoundControlsAndModuleSwitches) {
    // Before the popup is added, the only bound names that may be missing are the popup's own
    // items; after it, none may be.
    for (const QString& n : Brakujace_kontrolki("TOkno_gl"))
        EXPECT_TRUE(Pozycje_popup.contains(n)) << n.toStdString();  // popup items come with the plan
    dodaj_popup(okno.get());
    EXPECT_TRUE(Brakujace_kontrolki("TOkno_gl").isEmpty());
    for (const char* nazwa : {"Drukarkafiskalna1", "Rozmowytelefoniczne1", "BarRestauracja1"})
        EXPECT_NE(okno->Element_menu(nazwa), nullptr);

    // Set after the start, which loads the settings from the database, and before the login, after
    // which the menus are checked. Only T turns a module on: both N and an empty value leave its
    // menu disabled, even for a user with all rights.
    Drukarka_fiskalna = "T";
    Centrala_telefoniczna = "N";
    Program_gastronomiczny = "";
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    EXPECT_TRUE(okno->Element_menu("Drukarkafiskalna1")->isEnabled());
    EXPECT_FALSE(okno->Element_menu("Rozmowytelefoniczne1")->isEnabled());
    EXPECT_FALSE(okno->Element_menu("BarRestauracja1")->isEnabled());
}

TEST_F(Logowanie, MailForTheNextUserSkipsItsSenderAndIsReceivedOnce) {
    const QString dawno = "2001-01-01";
    // Three messages: a from Jan without a receiver, b from Jan to Ewa, c from Ewa to herself.
    Wykonaj_sql("insert into L_POCZTA (NAD, ODB, DATA_NAD, GODZ_NAD, MES) values ('JAN', '', :D, '10:00', 'a')",
                {{"D", dawno}});
    Wykonaj_sql("insert into L_POCZTA (NAD, ODB, DATA_NAD, GODZ_NAD, MES) values ('JAN', 'EWA', :D, '10:00', 'b')",
                {{"D", dawno}});
    Wykonaj_sql("insert into L_POCZTA (NAD, ODB, DATA_NAD, GODZ_NAD, MES) values ('EWA', 'EWA', :D, '10:00', 'c')",
                {{"D", dawno}});

    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    // Message a is Jan's own, so his login neither announces it nor takes it, and its ODB is still
    // empty afterwards.
    EXPECT_FALSE(boxes.texts().contains("Odbierz nowe wiadomości !"));
    EXPECT_EQ(Nowa_poczta, 0);
    EXPECT_EQ(okno->Poczta->property("obrazek").toString(), "Poczta_zielona");
    EXPECT_EQ(policz("select count(*) as N from L_POCZTA where ODB = ''"), 1);

    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    boxes.clear();
    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));
    // One announcement for the whole login, not one for each message.
    EXPECT_EQ(boxes.texts().count("Odbierz nowe wiadomości !"), 1);
    EXPECT_EQ(Nowa_poczta, 1);
    EXPECT_EQ(okno->Poczta->property("obrazek").toString(), "Poczta_czerwona");
    // All three now belong to Ewa and carry today's date of receipt: b and c were addressed to
    // her, and a got its receiver at this login.
    EXPECT_EQ(policz("select count(*) as N from L_POCZTA where ODB = 'EWA' and DATA_ODB = :D", {{"D", Data_dzis()}}),
              3);
}

TEST_F(Logowanie, OverduePaymentsWarnManagersNotReceptionists) {
    Wykonaj_sql("update SYSTEM_2 set INFO_PLAT = 'T', OVERBOOK = 'T'");
    // The start in SetUp has already loaded the settings, so the changed table must be read again
    // before the logins.
    Wczytaj_ustawienia();
    Wykonaj_sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (1, 'Z', 10, '2001-01-01')");
    const QString ostrzezenie = "Sprawdź zaległe płatności !";

    ASSERT_TRUE(zaloguj("Ewa", "Haslo-2"));
    // Ewa's status is RECEPCJONISTA, Jan's the default KIEROWNIK. The same unpaid item is there
    // for both logins.
    EXPECT_FALSE(boxes.texts().contains(ostrzezenie));
    EXPECT_TRUE(okno->Panel4->isHidden());  // the overbooking run's panel is gone again
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    // The messages are not cleared between the logins; as none came with Ewa, the single one
    // counted here belongs to Jan.
    EXPECT_EQ(boxes.texts().count(ostrzezenie), 1);
}

TEST_F(Logowanie, StartUpCleansThisWorkstationAndLoadsSettings) {
    // Two rows for this workstation and one for another. The start removes the first two whoever
    // the user is, so one row is left in the whole table.
    Wykonaj_sql("insert into LOGIN (KOD_UZYT, KOMP) values ('JAN', 'TESTKOMP')");
    Wykonaj_sql("insert into LOGIN (KOD_UZYT, KOMP) values ('EWA', 'TESTKOMP')");
    Wykonaj_sql("insert into LOGIN (KOD_UZYT, KOMP) values ('JAN', 'INNYKOMP')");
    // One wake-up call from yesterday not carried out, one for today already carried out. After
    // the start a single dated row must remain.
    Wykonaj_sql("insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (1, :D, '07:00', 'N')",
                {{"D", Poprzedni_dzien(Data_dzis())}});
    Wykonaj_sql("insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (1, :D, '07:00', 'T')",
                {{"D", Data_dzis()}});
    // The nulls check the defaults: an empty GR_CEN is read as price group 1 and an empty KOD_PB
    // as an empty text.
    Wykonaj_sql("update SYSTEM set GR_CEN = null, KOD_PB = null, TK_1 = 2.30, DRUK_FISK = 'T'");
    Wykonaj_sql("update SYSTEM_2 set ROZMIAR_K = 3, OVERBOOK = 'T'");
    // The workstation's name in small letters: the start must match it with TESTKOMP regardless of
    // case, yet keep it as it is stored.
    Wykonaj_sql("update TEMP set UZYT = 'Ewa', DF_KOMP = 'testkomp'");

    // Set to zero so that calls made by the start in SetUp do not count.
    bonkas = 0;
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    EXPECT_EQ(bonkas, 1);
    EXPECT_EQ(policz("select count(*) as N from LOGIN"), 1);
    EXPECT_EQ(policz("select count(*) as N from L_BUDZENIA where DATA_BU <> ''"), 1);
    EXPECT_EQ(policz("select count(*) as N from L_BUDZENIA where ID_BU = 0"), 1);  // the placeholder stays
    EXPECT_EQ(Grupa_cen, 1);
    EXPECT_TRUE(Kod_uslugi_hotelowej.isEmpty());
    EXPECT_DOUBLE_EQ(Taksa_1, 2.30);
    EXPECT_EQ(Rozmiar_kalendarza, 3);
    EXPECT_EQ(Overbooking, "T");
    EXPECT_EQ(Drukarka_fiskalna, "T");
    EXPECT_EQ(Komputer_drukarki_fisk, "testkomp");
    // The dates are texts of the form year-month-day, so the first four characters are the year.
    EXPECT_EQ(Rok_dokumentow, Data_dzis().left(4).toInt());
    EXPECT_EQ(okno->Wybor1->currentText(), "Ewa");
    EXPECT_EQ(okno->Wybor1->count(), 2);
    EXPECT_TRUE(okno->Pasek_panel1->text().startsWith("Data:  " + Data_dzis() + "       Czas:  "));

    // Fiscal printing off, or another workstation's name: no start.
    Wykonaj_sql("update SYSTEM set DRUK_FISK = 'N'");
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    Wykonaj_sql("update SYSTEM set DRUK_FISK = 'T'");
    Wykonaj_sql("update TEMP set DF_KOMP = 'KASA'");
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    // Still 1: neither of the two starts above called the function. The first had the printer off,
    // the second another computer's name.
    EXPECT_EQ(bonkas, 1);

    // A server that cannot be started is reported.
    Wykonaj_sql("update TEMP set DF_KOMP = 'TESTKOMP'");
    // The start still returns true below: a failure of this program is reported but does not stop
    // the work.
    Uruchom_bonkas = [] { return false; };
    boxes.clear();
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    EXPECT_EQ(boxes.texts(), QStringList{"Nie mogę uruchomić programu Bonkas !!!"});
}

// At the start with a name proposed the password field has the focus: a password typed at once is
// masked there, never shown in the name box. The name box, when chosen, stands selected so that
// typing replaces the name. With no name proposed the name box has the focus.
TEST_F(Logowanie, StartPutsTheFocusWhereTheNextTypingBelongs) {
    Wykonaj_sql("update TEMP set UZYT = 'Ewa'");
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    okno->show();
    okno->activateWindow();
    // Lets the events of showing and activating the window arrive before the focus is checked.
    QApplication::processEvents();
    QLineEdit* pole = okno->Wybor1->lineEdit();
    ASSERT_EQ(okno->focusWidget(), okno->MaskEdit1);
    // The keys go to whichever widget has the focus, not to a chosen field, so a focus in the
    // wrong place would put the letters in the name box. The line edit inserts the text of the
    // event, which makes the unknown key code enough.
    for (const QChar c : QStringLiteral("tajne")) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &k);
    }
    EXPECT_EQ(okno->MaskEdit1->text(), "tajne");
    EXPECT_EQ(okno->MaskEdit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(okno->Wybor1->currentText(), "Ewa");
    // Back to the name: it stands selected, typing replaces it; Enter passes to the password.
    okno->Wybor1->setFocus(Qt::BacktabFocusReason);
    // A line edit selects its whole text when the focus comes by Tab or Backtab, so the X sent
    // next replaces Ewa instead of being added to it.
    EXPECT_EQ(pole->selectedText(), "Ewa");
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "X");
    QApplication::sendEvent(pole, &x);
    EXPECT_EQ(okno->Wybor1->currentText(), "X");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pole, &enter);
    EXPECT_EQ(okno->focusWidget(), okno->MaskEdit1);

    // No name proposed: the name comes first.
    Wykonaj_sql("update TEMP set UZYT = ''");
    ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
    QApplication::processEvents();
    // An editable combo box shares its focus with the line edit inside it, so either of the two
    // may be reported.
    EXPECT_TRUE(okno->focusWidget() == okno->Wybor1 || okno->focusWidget() == pole);
    okno->hide();
}

TEST_F(Logowanie, NewerDatabaseStopsTheStartBeforeAnyCleanUp) {
    Wykonaj_sql("update PROGRAM set VER_BASE = '9.99'");
    // A row that a normal start would delete. It is still there at the end, which shows that the
    // version is checked before anything is changed.
    Wykonaj_sql("insert into LOGIN (KOD_UZYT, KOMP) values ('JAN', 'TESTKOMP')");
    boxes.clear();
    EXPECT_FALSE(okno->Start_po_polaczeniu("TESTKOMP"));
    EXPECT_EQ(boxes.texts(),
              QStringList{"Wersja bazy danych jest nowsza niż wersja programu ! Nie możesz dalej pracować !"});
    EXPECT_EQ(wiersze("LOGIN"), 1);
}

TEST_F(Logowanie, ClosingRemovesTheLoginAfterConfirmation) {
    ASSERT_TRUE(zaloguj("Jan", "tajne1"));
    // Each queued answer serves the next question. With No, close() gives false and the login row
    // must stay; with Yes the rows go before the window closes.
    boxes.queue(msg::Answer::No);
    EXPECT_FALSE(okno->close());
    EXPECT_EQ(wiersze("LOGIN"), 1);
    boxes.queue(msg::Answer::Yes);
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(wiersze("LOGIN"), 0);
    EXPECT_EQ(wiersze("LOCK"), 0);
    EXPECT_TRUE(boxes.texts().contains("Czy na pewno chcesz zamknąć program ?"));
}

}  // namespace

/*
 * Builds a TLista window from an Opis_listy alone and checks what the description yields:
 * controls, commands, the SQL statement with an optional filter, and registration while the window
 * lives. opis() is the shared description, and its condition selects two countries, which is where
 * the row counts below come from. The windows reach the database through the global Proc, so a
 * window has to be gone before Proc is. The last test sets up its own Proc on a private server
 * that it can restart.
 */
#include "core/Procedury.h"
#include "core/ui/Lista.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// A list window made from a description only, as the documents' lists will be.
class TKraje_testowe : public TLista {
public:
    explicit TKraje_testowe(Opis_listy opis) : TLista(std::move(opis)) {}
    // Member initialisers run after the base constructor, so the controls named in the description
    // can already be looked up here by name.
    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QAction* Nowy1 = Element_menu("Nowy1");
    int dodane = 0;
    void DodawajClick() { ++dodane; }
};

Opis_listy opis(Filtr_listy* filtr) {
    Opis_listy o;
    o.tytul = "Kraje testowe";
    o.klasa = "TKraje_testowe";
    o.klucz = "ID_KR";
    o.filtr = filtr;
    o.select_z = "select * from L_KRAJE";
    // An own condition with "or": the filter's conditions must not join its second half.
    o.warunek = "NAZWA_KR = :A or NAZWA_KR = :B";
    // Values for the :A and :B of the condition; both countries match, so an unfiltered refresh
    // gives 2 rows.
    o.wartosci = {{"A", "Polska"}, {"B", "Niemcy"}};
    o.przyciski = {{"Dodawaj", "Nowy kraj", &TKraje_testowe::DodawajClick}};
    o.menu = {{"&Edycja",
               {{"&Nowy kraj", &TKraje_testowe::DodawajClick, "Nowy1", Qt::Key_Insert},
                Pozycja_menu::Separator(),
                Pozycja_menu::Nawigacja()}}};
    o.kod_szukania = "KRT";
    o.zdarzenie = "POBYT";
    return o;
}

class Lista : public testdb::DbTest {};

TEST_F(Lista, DescribedWindowHasItsControlsCommandsAndStatement) {
    Filtr_listy filtr;
    TKraje_testowe okno(opis(&filtr));
    EXPECT_EQ(okno.windowTitle(), "Kraje testowe");
    EXPECT_EQ(okno.objectName(), "TKraje_testowe");
    ASSERT_TRUE(okno.Dodawaj);
    ASSERT_TRUE(okno.Nowy1);
    okno.Dodawaj->click();
    okno.Nowy1->trigger();
    // One click and one menu trigger, both routed to DodawajClick, make 2.
    EXPECT_EQ(okno.dodane, 2);
    QStringList pozycje;
    for (QAction* a : okno.MainMenu1->findChild<QMenu*>()->actions())
        if (!a->isSeparator()) pozycje << a->text();
    // The single Nawigacja() item stands for the last four entries; the separator has been skipped
    // above.
    EXPECT_EQ(pozycje, QStringList({"&Nowy kraj", "Na początek", "Do tyłu", "Do przodu", "Na koniec"}));

    okno.Odswiez();
    EXPECT_EQ(okno.Query1.fetchAll(), 2);
    // "and" binds tighter than "or". Appended without parentheses, this would read as Polska or
    // (Niemcy and Niemcy) and still return 2 rows; the 1 row expected below needs the window's own
    // condition bracketed as a whole.
    filtr.ustaw({" and (NAZWA_KR = :F_N)", {{"F_N", "Niemcy"}}});
    okno.Odswiez();
    ASSERT_EQ(okno.Query1.fetchAll(), 1);
    EXPECT_EQ(okno.Query1.asString("NAZWA_KR"), "Niemcy");
    EXPECT_EQ(okno.Pasek_panel0->text(), Filtr_aktywny);
}

TEST_F(Lista, WindowIsRegisteredWhileItLives) {
    TOdswiezanie odswiezanie(Proc);
    Odswiezanie = &odswiezanie;
    {
        // The inner scope ends the window while odswiezanie is still alive, so the checks after it
        // see the effect of the window's destruction.
        TKraje_testowe okno(opis(nullptr));
        EXPECT_EQ(Lista_z_kodem("KRT"), &okno);
        ASSERT_EQ(odswiezanie.Tabela().size(), 1u);
        EXPECT_EQ(odswiezanie.Tabela()[0].okno(), &okno);
        EXPECT_EQ(odswiezanie.Tabela()[0].klucz, "ID_KR");
        EXPECT_TRUE(okno.Pokaz_szukanie);
    }
    EXPECT_EQ(Lista_z_kodem("KRT"), nullptr);
    EXPECT_TRUE(odswiezanie.Tabela().empty());
    // The global must not outlive the local object it points to.
    Odswiezanie = nullptr;
}

// A refresh that finds the connection lost after a server restart empties the list, attaches
// again and says so once, like every other way into the database; the next refresh fills it.
TEST(Lista_na_serwerze, RefreshAttachesAgainAfterARestart) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    Proc = new TProc;
    Proc->Polacz(serwer.params(serwer.freshCopy()));
    {
        TKraje_testowe okno(opis(nullptr));
        okno.Odswiez();
        ASSERT_EQ(okno.Query1.fetchAll(), 2);
        ASSERT_TRUE(serwer.restart());
        {
            msg::MessageRecorder boxes;
            // The recorder collects the message that guarded() shows for the lost connection;
            // comparing with a one-element list also proves it was shown just once.
            msg::guarded([&] { okno.Odswiez(); });
            EXPECT_EQ(boxes.texts(), QStringList{Komunikat_polaczenie_przywrocone});
            EXPECT_EQ(okno.Query1.fetchAll(), 0);
        }
        msg::MessageRecorder boxes;
        msg::guarded([&] { okno.Odswiez(); });
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_EQ(okno.Query1.fetchAll(), 2);
    }
    // The window went out of scope above, so nothing here still uses the connection.
    delete Proc;
    Proc = nullptr;
}

}  // namespace

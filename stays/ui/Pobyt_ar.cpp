/*
 * Builds the list of archived stays, from which a stay can be viewed, its document opened or the
 * stay taken back out of the archive. Buttons and menu entries call the same handlers, which read
 * the ids from the current row of Query1 and return at once when the list is empty; filtering and
 * printing need no row. Database work runs inside Wynik_akcji, while questions and messages are
 * shown between the actions. Document windows, linking and the filter are reached through callable
 * members that are tested before the call.
 */
#include "stays/ui/Pobyt_ar.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Pobyty.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyt.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>

TPobyt_ar* Pobyt_ar = nullptr;

void Odswiez_pobyty_ar() {
    if (Pobyt_ar) Pobyt_ar->Odswiez();
}

// Registers a second window for the same POBYT table, next to the one for TPobyt. The lambda reads
// Pobyt_ar when it is called, so the window may be created after this link is made.
void Powiaz_pobyty_ar(TOdswiezanie* odswiezanie) {
    odswiezanie->Dodaj({QStringLiteral("POBYT"),
                        QStringLiteral("TPobyt_ar"),
                        [] { return static_cast<TLista*>(Pobyt_ar); },
                        QStringLiteral("ID_PB"),
                        {}});
}

// Sorting and filter have their own variables here, so narrowing the archive does not affect the
// list of current stays.
TPobyt_ar::TPobyt_ar(QWidget* parent)
    : TLista(QStringLiteral("Archiwum pobytów"), "ID_PB", &Sortowanie_pobyt_ar, &Filtr_pobyt_ar, parent) {
    setObjectName("TPobyt_ar");
    resize(600, 325);
    centre();
    Tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s, QString()); };

    Informuj = Dodaj_przycisk("Informuj", QStringLiteral("Pokaż"));
    Info_dok = Dodaj_przycisk("Info_dok", QStringLiteral("Pokaż dokument"));
    Cofaj = Dodaj_przycisk("Cofaj", QStringLiteral("Cofnij z archiwum"));
    Szukaj = Dodaj_przycisk("Szukaj", QStringLiteral("Znajdź"));
    Szukaj2 = Dodaj_przycisk("Szukaj2", QStringLiteral("Znajdź następny"));
    Filtruj = Dodaj_przycisk("Filtruj", QStringLiteral("Fitruj"));
    Drukowanie = Dodaj_przycisk("Drukowanie", QStringLiteral("Drukuj"));
    Pasek_panel0->setMinimumWidth(300);

    RxDBGrid1->setColumns({
        {"CALY_NR_PB", QStringLiteral("Nr pob."), 61},
        {"DATA_ROZ", QStringLiteral("Data roz."), 67},
        {"DATA_ZAK", QStringLiteral("Data zak."), 68},
        {"LISTA_POK", QStringLiteral("Pokoje"), 123},
        {"NAZWA_GO", QStringLiteral("Nazwisko i imię"), 172},
        {"ZAL", QStringLiteral("Zaliczka"), 57, Qt::AlignRight | Qt::AlignVCenter},
        {"UWAGI_PB", QStringLiteral("Uwagi"), 326},
        {"NAME", QStringLiteral("Deklarował"), 176},
    });

    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    // Unlike the helper in TPobyt, this one gives the entries no object names, so they cannot be
    // found by name with findChild.
    auto item = [this](QMenu* menu, const QString& text, void (TPobyt_ar::*handler)(), QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return a;
    };
    QMenu* menu = MainMenu1->addMenu(QStringLiteral("&Menu"));
    item(menu, QStringLiteral("&Drukuj"), &TPobyt_ar::DrukowanieClick);
    menu->addSeparator();
    ui::connectGuarded(menu->addAction(QStringLiteral("&Zamknij")), &QAction::triggered, this,
                       [this](bool) { close(); });
    QMenu* edycja = MainMenu1->addMenu(QStringLiteral("&Edycja"));
    item(edycja, QStringLiteral("&Informacja"), &TPobyt_ar::InformujClick);
    item(edycja, QStringLiteral("&Cofnij z archiwum"), &TPobyt_ar::CofajClick);
    item(edycja, QStringLiteral("&Znajdź"), &TPobyt_ar::SzukajClick, Qt::Key_F7);
    item(edycja, QStringLiteral("Znaj&dź następną"), &TPobyt_ar::Szukaj2Click, Qt::Key_F8);
    edycja->addSeparator();
    auto nav = [this, edycja](const QString& text, void (TLista::*handler)(), QKeySequence key = {}) {
        QAction* a = edycja->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
    };
    nav(QStringLiteral("Na początek"), &TLista::PoczatekClick, Qt::Key_Home);
    nav(QStringLiteral("Do tyłu"), &TLista::WsteczClick);
    nav(QStringLiteral("Do przodu"), &TLista::NaprzodClick);
    nav(QStringLiteral("Na koniec"), &TLista::KoniecClick, Qt::Key_End);
    ui::connectGuarded(MainMenu1->addAction(QStringLiteral("&Filtrowanie")), &QAction::triggered, this,
                       [this](bool) { FiltrujClick(); });

    auto button = [this](QToolButton* b, void (TPobyt_ar::*handler)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    button(Informuj, &TPobyt_ar::InformujClick);
    // Showing the document is offered only by this button; the menu has no entry for it.
    button(Info_dok, &TPobyt_ar::Info_dokClick);
    button(Cofaj, &TPobyt_ar::CofajClick);
    button(Szukaj, &TPobyt_ar::SzukajClick);
    button(Szukaj2, &TPobyt_ar::Szukaj2Click);
    button(Filtruj, &TPobyt_ar::FiltrujClick);
    button(Drukowanie, &TPobyt_ar::DrukowanieClick);
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { DblZamknij(); });
}

// Reads the same source as the current list, under the archive condition.
void TPobyt_ar::Odswiez() { Otworz(Lista_pobytow_z, Warunek_archiwum_pobytow); }

void TPobyt_ar::InformujClick() {
    if (!Query1.isEmpty()) Info_pobyt(int(Query1.asInt("ID_PB")));
}

void TPobyt_ar::DblZamknij() { InformujClick(); }

// Finds out in an action what kind of document the stay has, then opens the matching window or
// explains why there is none. Both ids are copied from the row beforehand, because a message or a
// question may stand open in between.
void TPobyt_ar::Info_dokClick() {
    if (Query1.isEmpty()) return;
    const int id_pb = int(Query1.asInt("ID_PB"));
    const int id_dok = int(Query1.asInt("ID_DOK"));
    const Dokument_pobytu d = Wynik_akcji([&](Stanowisko& st) { return Rodzaj_dokumentu_pobytu(st, id_dok); });
    switch (d) {
    case Dokument_pobytu::Brak:
        // With no document the user may link one, but only if the right is connected and granted;
        // an unset Prawo_wiazania counts as a refusal. Linking is given the stay's id, since there
        // is no document to name, whereas the invoice and receipt windows get the document's id.
        if (!Prawo_wiazania || !Prawo_wiazania()) {
            msg::showMessage(Brak_dokumentu_pobytu);
            return;
        }
        if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wiazania)) return;
        if (Wiazanie) Wiazanie(id_pb);
        return;
    case Dokument_pobytu::Bez_dokumentu: msg::showMessage(Pobyt_bez_dokumentu); return;
    case Dokument_pobytu::Koszt_firmy: msg::showMessage(Pobyt_koszt_firmy); return;
    case Dokument_pobytu::Faktura:
        if (Info_faktura) Info_faktura(id_dok);
        return;
    case Dokument_pobytu::Paragon:
        if (Info_paragon) Info_paragon(id_dok);
        return;
    // Any other kind of document is passed over without a message.
    case Dokument_pobytu::Inny: return;
    }
}

void TPobyt_ar::CofajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_PB"));
    // Checked before the question, so that the user is not asked to confirm a withdrawal that this
    // check rejects by throwing.
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_wycofanie_pobytu(st, id); });
    if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wycofania_pobytu)) return;
    // Checked again under the rooms' locks: the question may have waited a while.
    Wynik_akcji([&](Stanowisko& st) { Wycofaj_pobyt_z_archiwum(st, id); });
    // The rows are read again before Przyciski, so that it works on the list as it stands after
    // the withdrawal.
    Odswiez();
    Przyciski();
}

void TPobyt_ar::Szukaj2Click() {
    if (!Query1.isEmpty() && Szukaj_dalej) Szukaj_dalej();
}

// The archive does not open Filtrowanie_pb, which writes the filter of the current stays; its own
// filter window is supplied through Pokaz_filtr.
void TPobyt_ar::FiltrujClick() {
    if (Pokaz_filtr) Pokaz_filtr();
}

void TPobyt_ar::DrukowanieClick() {
    // Druk_pb is the same print window that the list of current stays opens.
    if (Druk_pb) Druk_pb->Pokaz();
}

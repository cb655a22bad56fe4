/*
 * Shows the list of countries and lets its entries be added, renamed and removed; the same window
 * serves the guest dialogs as a picker. A guest dialog sets Tag and registers itself in Odbiorcy,
 * and a double click then stores the key in Wybrany_kraj and sends the name back. The add and edit
 * dialogs write inside Wynik_akcji and afterwards reload the list through Odswiez_kraje.
 */
#include "guests_rooms/ui/Kraje.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/Kraje.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The guest list's hand-over value (defined with the guest list).
extern int Wybrany_kraj;

TKraje* Kraje = nullptr;
TDodawanie_kr* Dodawanie_kr = nullptr;
TEdytowanie_kr* Edytowanie_kr = nullptr;

// Kraje must already be set, as the pointer is used without a test; TPola_go::Button4Click checks
// it before calling.
void Odswiez_kraje(const QString& filtr, const QString& porzadek) { Kraje->Odswiez(filtr, porzadek); }

namespace {
Opis_listy opis_krajow() {
    using K = TKraje;
    Opis_listy o;
    o.tytul = QStringLiteral("Kraje");
    o.klasa = "TKraje";
    o.klucz = "ID_KR";
    o.rozmiar = {277, 352};
    o.zapytanie = Zapytanie_kraje({}, {});
    o.kolumny = {{"NAZWA_KR", QStringLiteral("Nazwa kraju"), 236}};
    // The first text of each entry is the name by which the class's Przycisk(...) initializers
    // fetch the button, so a rename has to be made in both places.
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy kraj"), &K::DodawajClick},
        {"Edytuj", QStringLiteral("Popraw"), &K::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &K::UsuwajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &K::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowy kraj"), &K::DodawajClick, nullptr, Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &K::EdytujClick},
             {QStringLiteral("&Usuń"), &K::UsuwajClick, nullptr, Qt::Key_Delete},
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    // Enter picks nothing here: only the double click.
    o.wybor = &K::DblZamknij;
    o.wybor_dwuklikiem = true;
    o.przycisk_wyboru = true;
    // Keep this equal to the code that UsuwajClick passes to Usuw->Pokaz.
    o.kod_usuwania = "KR";
    o.usun = Usun_kraj;  // "Tak" checks the country's use again
    return o;
}
}  // namespace

TKraje::TKraje(QWidget* parent) : TLista(opis_krajow(), parent) {}

// Replaces the query and opens it again without choosing a row; a caller that wants a certain
// country calls Idz_do afterwards.
void TKraje::Odswiez(const QString& filtr, const QString& porzadek) {
    Query1.setSql(Zapytanie_kraje(filtr, porzadek));
    Otworz_zbior(Query1);
}

void TKraje::DodawajClick() {
    if (Dodawanie_kr) Dodawanie_kr->Pokaz();
}

void TKraje::EdytujClick() {
    // An empty list has no current row to take a key from.
    if (Query1.isEmpty() || !Edytowanie_kr) return;
    Edytowanie_kr->Pokaz(int(Query1.asInt("ID_KR")));
}

void TKraje::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_KR"));
    // A country in use is refused before the question is asked.
    Wynik_akcji([&](auto& st) { Sprawdz_usuwanie_kraju(st, id); });
    // Nothing is deleted here: this only opens the question, and Usun_kraj, given in opis_krajow,
    // does the removal.
    if (Usuw) Usuw->Pokaz(QStringLiteral("KR"), id);
}

void TKraje::DblZamknij() {
    // Tag is 0 when no dialog waits for a pick, and a double click then does nothing.
    if (Query1.isEmpty() || Tag == 0) return;
    // Must precede Wpisz_kraj, which copies this value. With Tag 2 and country 5, Wybrany_kraj
    // becomes 5, and the edit dialog puts 5 in kraj_ and the name in its field.
    Wybrany_kraj = int(Query1.asInt("ID_KR"));
    if (Tag == 1 || Tag == 2) {
        if (auto it = Odbiorcy.find(Tag); it != Odbiorcy.end() && it->second)
            it->second->Wpisz_kraj(Query1.asString("NAZWA_KR"));
    }
    // Ends the pick, so that a later double click in a list opened for browsing does not change a
    // guest's country.
    Tag = 0;
    close();
}

// ---------------------------------------------------------------- dialogs

namespace {
// Builds the window common to both dialogs and fills the caller's three pointers; the widgets
// belong to d. The buttons are left for the caller to connect, so the connections must come after
// this call.
void zbuduj(QDialog* d, const QString& tytul, QLineEdit*& edit, QPushButton*& zapisz, QPushButton*& anuluj) {
    d->setWindowTitle(tytul);
    d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    d->setModal(false);
    edit = new QLineEdit(d);
    Pole_kolumny(edit, QStringLiteral("L_KRAJE"), QStringLiteral("NAZWA_KR"));
    zapisz = new QPushButton(QStringLiteral("&Zapisz"), d);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), d);
    zapisz->setDefault(true);
    anuluj->setAutoDefault(false);
    auto* uklad = new QVBoxLayout(d);
    uklad->addWidget(new QLabel(QStringLiteral("Nazwa kraju:"), d));
    uklad->addWidget(edit);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(zapisz);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
}
}  // namespace

TDodawanie_kr::TDodawanie_kr(QWidget* parent) : QDialog(parent) {
    setObjectName("TDodawanie_kr");
    zbuduj(this, QStringLiteral("Dodawanie nowego kraju"), Edit1, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TDodawanie_kr::Pokaz() {
    Edit1->clear();
    show();
    raise();
    Edit1->setFocus();
}

void TDodawanie_kr::Button1Click() {
    const QString nazwa = Edit1->text();
    const int id = Wynik_akcji([&](auto& st) { return Dodaj_kraj(st, nazwa); });
    Odswiez_kraje({}, {});
    // Works only after the reload, which brings the new row into the list.
    Kraje->Idz_do(id);
    close();
}

void TDodawanie_kr::Button2Click() { close(); }

TEdytowanie_kr::TEdytowanie_kr(QWidget* parent) : QDialog(parent) {
    setObjectName("TEdytowanie_kr");
    zbuduj(this, QStringLiteral("Poprawianie nazwy kraju"), Edit1, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TEdytowanie_kr::Pokaz(int id_kr) {
    // The country as it stands now, not as the list showed it: the save books against this read.
    odczyt_ = Wynik_akcji([&](Stanowisko& st) { return Odczyt_kraju(st, id_kr); });
    id_kr_ = id_kr;
    // front() needs at least one "rekord" row in the read, so Odczyt_kraju must not return
    // normally without one.
    Edit1->setText(odczyt_.Wiersze(QStringLiteral("rekord")).front().opis);
    show();
    raise();
    Button1->setFocus();
}

void TEdytowanie_kr::Button1Click() {
    const QString nazwa = Edit1->text();
    const int id = id_kr_;
    // Passes the read taken by Pokaz, not a new one, so the rename is judged against the name the
    // user was shown.
    Wynik_akcji([&](auto& st) { Popraw_kraj(st, id, nazwa, odczyt_); });
    Odswiez_kraje({}, {});
    close();
}

void TEdytowanie_kr::Button2Click() { close(); }

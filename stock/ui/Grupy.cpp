/*
 * Shows the list of article groups and the one dialog class behind both adding and renaming a
 * group. A button click opens the dialog, its save runs as one action, and after a success the
 * list is refreshed through the global Grupy. The same list works as a picker: Pokaz_wybor puts a
 * mode in Tag and a double click hands the row to the receiver stored under that mode. The global
 * pointers start null and Odswiez_grupy uses Grupy directly, so the list has to exist before a
 * dialog saves.
 */
#include "stock/ui/Grupy.h"

#include "core/Akcja.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Usuwanie.h"
#include "platform/ui/Guarded.h"
#include "stock/Grupy.h"
#include "stock/Towary.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

int Wybrana_grupa = 0;
TGrupy* Grupy = nullptr;
TDialog_grupy* Dodawanie_gr = nullptr;
TDialog_grupy* Edytowanie_gr = nullptr;

void Odswiez_grupy() { Grupy->Odswiez(); }

TDialog_grupy::TDialog_grupy(bool edycja, QWidget* parent) : ui::Form(parent), edycja_(edycja) {
    setObjectName(edycja ? "TEdytowanie_gr" : "TDodawanie_gr");
    setWindowTitle(edycja ? QStringLiteral("Poprawianie nazwy grupy") : QStringLiteral("Dodawanie nowej grupy"));
    auto* f = new QFormLayout(this);
    Edit1 = new QLineEdit(this);
    Pole_kolumny(Edit1, QStringLiteral("GRUPY"), QStringLiteral("NAZWA_GR"));
    f->addRow(QStringLiteral("Nazwa grupy:"), Edit1);
    auto* h = Przyciski_ok_anuluj(this, Button1, Button2, QStringLiteral("&Zapisz"));
    f->addRow(h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TDialog_grupy::Pokaz(int id_gr) {
    QString nazwa;
    if (edycja_) {
        // The group as it stands now, not as the list showed it: the save books against this read.
        odczyt_ = Wynik_akcji([&](Stanowisko& st) { return Odczyt_grupy(st, id_gr); });
        nazwa = odczyt_.Wiersze(QStringLiteral("rekord")).front().opis;
    }
    grupa_ = id_gr;
    Edit1->setText(nazwa);
    centre();
    show();
    raise();
    if (edycja_)
        Button1->setFocus();
    else
        Edit1->setFocus();
}

void TDialog_grupy::Button1Click() {
    const QString nazwa = Edit1->text();
    const int id = grupa_;
    int zapisana = id;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            if (edycja_)
                Popraw_grupe(st, id, nazwa, odczyt_);
            else
                zapisana = Dodaj_grupe(st, nazwa);
        }))
        return;
    // Reached after a successful save; a failed one returns above, leaving the dialog open with
    // the typed name.
    close();
    Odswiez_grupy();
    if (edycja_) {
        // The refresh comes first because a new name can move the group to another place in the
        // list, so its row is looked up again by id.
        Grupy->Idz_do(zapisana);
        Grupy->Przyciski();
        Wybrana_grupa = 0;
    }
}

namespace {
Opis_listy opis_grup() {
    using G = TGrupy;
    Opis_listy o;
    o.tytul = QStringLiteral("Grupy towarów i usług");
    o.klasa = "TGrupy";
    o.nazwa = "Grupy";
    o.klucz = "ID_GR";
    o.rozmiar = {300, 360};
    o.zapytanie = Zapytanie_grup;
    o.kolumny = {{"NAZWA_GR", QStringLiteral("Nazwa grupy"), 220}};
    // The header fetches the buttons by these names with Przycisk, so a rename here has to be made
    // there too.
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa grupa"), &G::DodawajClick},
        {"Edytuj", QStringLiteral("Popraw"), &G::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &G::UsuwajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &G::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowa grupa"), &G::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &G::EdytujClick, "Edycja1"},
             {QStringLiteral("&Usuń"), &G::UsuwajClick, "Usu1", Qt::Key_Delete},
             Pozycja_menu::Nawigacja(),
         }},
    };
    o.wybor = &G::DblZamknij;
    o.wybor_dwuklikiem = true;
    o.prawa = true;
    o.kod_usuwania = "GR";
    return o;
}
}  // namespace

// Without a sort text the titles do not sort: the list keeps its order by name.
TGrupy::TGrupy(QWidget* parent) : TLista(opis_grup(), parent) {}

void TGrupy::closeEvent(QCloseEvent* event) {
    // A picker closed without a choice must drop its mode, or a later double click would still
    // write to the old opener.
    Tag = 0;
    TLista::closeEvent(event);
}

void TGrupy::DodawajClick() {
    if (Dodawanie_gr) Dodawanie_gr->Pokaz();
}

void TGrupy::EdytujClick() {
    if (Query1.isEmpty()) return;
    Wybrana_grupa = int(Query1.asInt("ID_GR"));
    if (Edytowanie_gr) Edytowanie_gr->Pokaz(Wybrana_grupa);
}

void TGrupy::UsuwajClick() {
    if (Query1.isEmpty()) return;
    if (Usuw) Usuw->Pokaz(QStringLiteral("GR"), int(Query1.asInt("ID_GR")));
}

void TGrupy::Pokaz_wybor(int tryb, int id_gr) {
    // Refreshed before the search, so that Idz_do looks through current rows.
    Odswiez();
    Idz_do(id_gr);
    Przyciski();
    Tag = tryb;
    show();
    raise();
}

// With Tag 5 the row goes to Odbiorcy[5]; with 0 or 7 the click is ignored and the list stays
// open. Id, name and mode are copied first, so a receiver that refreshes the list cannot change
// what is passed on. A mode without a receiver just closes the list.
void TGrupy::DblZamknij() {
    if (Query1.isEmpty() || Tag < 1 || Tag > 6) return;
    const int id = int(Query1.asInt("ID_GR"));
    const QString nazwa = Query1.asString("NAZWA_GR");
    const int tryb = Tag;
    if (auto it = Odbiorcy.find(tryb); it != Odbiorcy.end() && it->second) it->second(id, nazwa);
    Tag = 0;
    close();
}

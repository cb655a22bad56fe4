/*
 * Shows the booked wake-up calls in a list, where a call can be marked as done or not done or
 * handed to the deletion dialog, and books new ones for a guest over a range of days. The add
 * button opens the booking dialog with tomorrow and 07:00 filled in. Saving passes the room, the
 * guest's key, the hour and both days to the service in one action, then refreshes the list.
 */
#include "services/ui/Budzenia.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Usuwanie.h"
#include "platform/ui/Guarded.h"
#include "services/Budzenia.h"
#include "services/Gosc_uslugi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TBudz* Budz = nullptr;
TDodawanie_budz* Dodawanie_budz = nullptr;

void Odswiez_budzenia() {
    if (Budz) Budz->Odswiez();
}

namespace {
// The names of the buttons and menu entries are looked up by TBudz's fields, so they must stay the
// same in both places. The row with key 0 is kept out of the list.
Opis_listy opis_budzen() {
    Opis_listy o;
    o.tytul = QStringLiteral("Budzenia");
    o.klasa = "TBudz";
    o.klucz = "ID_BU";
    o.sortowanie = &Sortowanie_budzenia;
    o.rozmiar = {560, 340};
    o.select_z = "select * from (" + uslugi::Sql_budzenia() + ") X";
    o.warunek = QStringLiteral("ID_BU <> 0");
    o.kolumny = {
        {"DATA_BU", QStringLiteral("Data"), 75},   {"GODZ_BU", QStringLiteral("Godz."), 45},
        {"NR_POK", QStringLiteral("Nr pok."), 50}, {"NR_TEL", QStringLiteral("Nr tel."), 50},
        {"NAZWA_GO", QStringLiteral("Gość"), 220}, {"WYK", QStringLiteral("Wyk."), 40, Qt::AlignCenter, ui::kYesNo},
    };
    o.przyciski = {
        {"Nowy", QStringLiteral("Nowa pobudka"), &TBudz::NowyClick},
        {"Wykonaj", QStringLiteral("Wykonane"), &TBudz::WykonajClick},
        {"Usuwanie", QStringLiteral("Usuń pobudkę"), &TBudz::UsuwanieClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &TBudz::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Dodaj"), &TBudz::NowyClick, "Dodaj1", Qt::Key_Insert},
             {QStringLiteral("&Wykonane"), &TBudz::WykonajClick, "Wykonane1"},
             {QStringLiteral("&Usuń"), &TBudz::UsuwanieClick, "Usun1", Qt::Key_Delete},
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    o.zdarzenie = "BUDZENIA";
    return o;
}
}  // namespace

TBudz::TBudz(QWidget* parent) : TLista(opis_budzen(), parent) {}

void TBudz::NowyClick() {
    if (Dodawanie_budz) Dodawanie_budz->Pokaz();
}

// The list follows through the "BUDZENIA" event.
void TBudz::WykonajClick() {
    qint64 id = 0;
    if (!Klucz(id)) return;
    // The state the user saw goes along with the key, so the service knows what the click was
    // meant to change. Anything but "T", an empty value included, counts as "N".
    const QString bylo =
        Query1.asString("WYK").trimmed() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("N");
    Wynik_akcji([&](Stanowisko& st) { uslugi::Przelacz_wykonanie(st, id, bylo); });
}

void TBudz::UsuwanieClick() {
    qint64 id = 0;
    if (!Klucz(id) || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("BUDZ"), int(id));
}

TDodawanie_budz::TDodawanie_budz(QWidget* parent)
    : TDialog_goscia("TDodawanie_budz", QStringLiteral("Dodawanie pobudki"), parent) {
    auto* g = new QGridLayout(this);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    g->setSizeConstraint(QLayout::SetFixedSize);
    Wybor2->setMinimumWidth(220);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setInputMask("09:99;_");  // the hour's first digit may be left blank
    MaskEdit1->setMaximumWidth(60);
    int r = 0;
    Wiersze_goscia(g, r);
    g->addWidget(new QLabel(QStringLiteral("Godz.:")), r, 0);
    g->addWidget(MaskEdit1, r++, 1);
    Wiersz_przyciskow(g, r, 3);
}

void TDodawanie_budz::Pokaz() {
    const QString dzis = Data_dzis();
    // The rooms are filled before the days are set, so the dialog opens on tomorrow whatever
    // filling them does to the dates.
    Wypelnij_pokoje();
    const QDate jutro = Data_z_tekstu(Nastepny_dzien(dzis));
    Datownik1->setDate(jutro);
    Datownik2->setDate(jutro);
    MaskEdit1->setText("07:00");
    Button1->setFocus();
    show();
    raise();
}

// The night of arrival has no morning before it, so the range starts a day later: arrival on the
// 10th and departure on the 12th give the 11th to the 12th, two mornings.
void TDodawanie_budz::Okres_pobytu(const QString& data_roz, const QString& data_zak) {
    Datownik1->setDate(Data_z_tekstu(Nastepny_dzien(data_roz)));
    Datownik2->setDate(Data_z_tekstu(data_zak));
}

void TDodawanie_budz::Button1Click() {
    uslugi::Nowe_budzenie b;
    b.nr_pok = Pokoj();
    b.id_ob = Obsada();
    b.godz = MaskEdit1->text();  // a blank first digit is left out: "7:00"
    b.od = Data_z_pola(Datownik1->date());
    b.do_ = Data_z_pola(Datownik2->date());
    // An exception here skips the rest, so the dialog stays open with what was entered.
    Wynik_akcji([&](Stanowisko& st) { return uslugi::Zapisz_budzenia(st, b); });
    Odswiez_budzenia();
    close();
    // Runs after the refresh, so it works on rows that already take in the new calls.
    if (Budz) Budz->KoniecClick();
}

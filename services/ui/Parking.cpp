/*
 * Lists active and archived parking entries, starts new ones, ends them and hands deletions on.
 * Both lists are built from opis_parkingu and differ by the status bound to the query and by the
 * commands offered. The active list opens the booking dialog, the end question or the common
 * delete dialog through global pointers, each tested for null first. The end question works in two
 * steps: Pokaz stores the entry's id and what was read about it, and Button1Click uses both.
 */
#include "services/ui/Parking.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "services/Parking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

int Wybrany_parking = 0;
TParking* Parking = nullptr;
TParking_ar* Parking_ar = nullptr;
TDodawanie_park* Dodawanie_park = nullptr;
TKoniec_park* Koniec_park = nullptr;

// Does nothing while no list window exists, so saving code can call it without a test of its own.
void Odswiez_parking() {
    if (Parking) Parking->Odswiez();
}

void Odswiez_parking_ar() {
    if (Parking_ar) Parking_ar->Odswiez();
}

namespace {

// The active entries and their archive: one description, the flag set for the archive.
Opis_listy opis_parkingu(bool archiwum) {
    Opis_listy o;
    o.archiwum = archiwum;
    o.tytul = archiwum ? QStringLiteral("Archiwum parkowania") : QStringLiteral("Parking");
    o.klasa = archiwum ? "TParking_ar" : "TParking";
    o.klucz = "ID_PARK";
    o.sortowanie = archiwum ? &Sortowanie_parking_ar : &Sortowanie_parking;
    o.rozmiar = {700, 340};
    // The inner query becomes the derived table X, so a condition placed outside it names its
    // result columns, such as STATUS.
    o.select_z = "select * from (" + uslugi::Sql_parking() + ") X";
    o.warunek = QStringLiteral("STATUS = :STATUS");
    // The SQL is the same for both windows; only this bound value separates active entries from
    // archived ones.
    o.wartosci = {{"STATUS", uslugi::Status_parking(archiwum)}};
    o.kolumny = {
        {"DATA_ROZ", QStringLiteral("Data roz."), 70},
        {"DATA_ZAK", QStringLiteral("Data zak."), 70},
        {"PARKING", QStringLiteral("Nr rejestr."), 100},
        {"NR_POK", QStringLiteral("Nr pok."), 50},
        {"NAZWA_GO", QStringLiteral("Właściciel"), 180},
        {"NR_TEL", QStringLiteral("Nr tel."), 50},
        {"PARK_PL", QStringLiteral("Płatny"), 45, Qt::AlignCenter, ui::kYesNo},
        {"GARAZ", QStringLiteral("Garaż"), 45, Qt::AlignCenter, ui::kYesNo},
        {"STANOW", QStringLiteral("Nr st."), 45},
    };
    const QString szukaj = QStringLiteral("Znaj&dź");
    // The archive gets the find command alone and returns here, before prawa and zdarzenie are set
    // for the active list.
    if (archiwum) {
        o.przyciski = {{"Szukaj", QStringLiteral("Znajdź"), &TLista::SzukajClick}};
        o.menu = Menu_uslug(szukaj);
        o.kod_szukania = "PARKAR";
        return o;
    }
    using P = TParking;
    // The first string of a button is the name that TParking's members pass to Przycisk, and the
    // names in the menu below are those passed to Element_menu. A name changed here has to change
    // in the header too.
    o.przyciski = {
        {"Nowy", QStringLiteral("Początek parkowania"), &P::NowyClick},
        {"Zakoncz", QStringLiteral("Koniec parkowania"), &P::ZakonczClick},
        {"Usuwanie", QStringLiteral("Usuń"), &P::UsuwanieClick},
        {"Szukaj", QStringLiteral("Znajdź"), &P::SzukajClick},
    };
    o.menu = Menu_uslug(
        szukaj, {
                    {QStringLiteral("&Początek parkowania"), &P::NowyClick, "Pocztekparkowania1", Qt::Key_Insert},
                    {QStringLiteral("&Koniec parkowania"), &P::ZakonczClick, "Koniecparkowania1"},
                    {QStringLiteral("&Usuń"), &P::UsuwanieClick, "Usuwanie1", Qt::Key_Delete},
                });
    o.prawa = true;
    o.kod_szukania = "PARK";
    o.zdarzenie = "PARKING";
    return o;
}

}  // namespace

// The base class is constructed before the members, so the Przycisk and Element_menu initialisers
// in the header run after TLista has received this description.
TParking::TParking(QWidget* parent) : TLista(opis_parkingu(false), parent) {}

void TParking::NowyClick() {
    if (Dodawanie_park) Dodawanie_park->Pokaz();
}

void TParking::ZakonczClick() {
    // An empty list has no current row to take ID_PARK from.
    if (Query1.isEmpty() || !Koniec_park) return;
    Koniec_park->Pokaz(int(Query1.asInt("ID_PARK")));
}

void TParking::UsuwanieClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("PARK"), int(Query1.asInt("ID_PARK")));
}

TParking_ar::TParking_ar(QWidget* parent) : TLista(opis_parkingu(true), parent) {}

TDodawanie_park::TDodawanie_park(QWidget* parent)
    : TDialog_goscia("TDodawanie_park", QStringLiteral("Parking"), parent) {
    auto* g = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(250);
    // A registration number is written in capitals, however it is typed.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited reports the user's edits only, so setText does not bring us back here. It
        // does move the cursor to the end: typing x inside "AB" gives "AxB" with the cursor at 2,
        // setText would leave it at 3, and the saved position puts it back at 2.
        const QString duze = t.toUpper();
        if (duze == t) return;
        const int k = Edit1->cursorPosition();
        Edit1->setText(duze);
        Edit1->setCursorPosition(k);
    });
    CB1 = new QCheckBox(QStringLiteral("Płatny"), this);
    CB2 = new QCheckBox(QStringLiteral("Garaż"), this);
    CSpinEdit1 = new QSpinBox(this);
    // Places start at 1, which leaves 0 free to mean that none is available in Pokaz.
    CSpinEdit1->setRange(1, uslugi::kMaks_stanowisko);
    int r = 0;
    // Wiersze_goscia takes r from 0 to 3; the registration number is then on row 3, the check
    // boxes on 4, the place on 5 and the buttons on 6.
    Wiersze_goscia(g, r);
    g->addWidget(new QLabel(QStringLiteral("Nr rej.:")), r, 0);
    g->addWidget(Edit1, r++, 1, 1, 3);
    g->addWidget(CB1, r, 1);
    g->addWidget(CB2, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Stanowisko:")), r, 0);
    g->addWidget(CSpinEdit1, r++, 1);
    Wiersz_przyciskow(g, r, 2);
}

bool TDodawanie_park::Pokaz() {
    const QString dzis = Data_dzis();
    // The same dialog object can be opened repeatedly, so the previous entry's choices, text and
    // ticks are reset each time.
    Wypelnij_pokoje();
    const int wolne = Wynik_akcji([&](Stanowisko& st) { return uslugi::Pierwsze_wolne_stanowisko(st); });
    // One day, today to tomorrow, is only the starting period; choosing a room with a guest
    // replaces it through Zmiana_pok.
    Datownik1->setDate(Data_z_tekstu(dzis));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    Edit1->clear();
    CB1->setChecked(false);
    CB2->setChecked(false);
    if (wolne == 0) {
        msg::showMessage(QStringLiteral("Brak wolnych stanowisk parkingowych !!!"));
        return false;
    }
    CSpinEdit1->setValue(wolne);
    Button1->setFocus();
    show();
    return true;
}

void TDodawanie_park::Button1Click() {
    uslugi::Nowy_parking p;
    p.nr_pok = Pokoj();
    p.id_ob = Obsada();
    // The handler on Edit1 sees typed text only, so capitals are enforced again for whatever the
    // field holds.
    p.nr_rej = Edit1->text().toUpper();
    p.platny = CB1->isChecked();
    p.garaz = CB2->isChecked();
    p.stanowisko = CSpinEdit1->value();
    p.data_roz = Data_z_pola(Datownik1->date());
    p.data_zak = Data_z_pola(Datownik2->date());
    Wynik_akcji([&](Stanowisko& st) { return uslugi::Zapisz_parking(st, p); });
    // The list is refreshed after the save, and KoniecClick comes after the refresh so that it
    // acts on the renewed list.
    Odswiez_parking();
    close();
    if (Parking) Parking->KoniecClick();
}

TKoniec_park::TKoniec_park(QWidget* parent)
    : TPytanie_uslugi("TKoniec_park", QStringLiteral("Koniec parkowania"), QStringLiteral("Czy zakończyć parkowanie ?"),
                      parent) {}

void TKoniec_park::Pokaz(int id_park) {
    // Should this read throw, the chosen id stays as it was and the window is not shown.
    odczyt_ = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_parking_do_konca(st, id_park); });
    Wybrany_parking = id_park;
    Button1->setFocus();
    show();
}

void TKoniec_park::Button1Click() {
    // The id is the one the question was opened for, not the list's current row, which may have
    // moved since.
    const int id = Wybrany_parking;
    Wynik_akcji([&](Stanowisko& st) { uslugi::Zakoncz_parking(st, id, &odczyt_); });
    Wybrany_parking = 0;
    close();
}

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
    o.select_z = "select * from (" + uslugi::Sql_parking() + ") X";
    o.warunek = QStringLiteral("STATUS = :STATUS");
    o.wartosci = {{"STATUS", uslugi::Status_parking(archiwum)}};
    o.kolumny = {
        {"DATA_ROZ", QStringLiteral("Data roz."), 70},   {"DATA_ZAK", QStringLiteral("Data zak."), 70},
        {"PARKING", QStringLiteral("Nr rejestr."), 100}, {"NR_POK", QStringLiteral("Nr pok."), 50},
        {"NAZWA_GO", QStringLiteral("Właściciel"), 180}, {"NR_TEL", QStringLiteral("Nr tel."), 50},
        {"PARK_PL", QStringLiteral("Płatny"), 45},       {"GARAZ", QStringLiteral("Garaż"), 45},
        {"STANOW", QStringLiteral("Nr st."), 45},
    };
    const Pozycja_menu szukaj{QStringLiteral("Znaj&dź"), &TLista::SzukajClick, nullptr, Qt::Key_F7};
    if (archiwum) {
        o.przyciski = {{"Szukaj", QStringLiteral("Znajdź"), &TLista::SzukajClick}};
        o.menu = {
            {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &TLista::Zamknij}}},
            {QStringLiteral("&Edycja"), {szukaj, Pozycja_menu::Separator(), Pozycja_menu::Nawigacja()}},
        };
        o.kod_szukania = "PARKAR";
        return o;
    }
    using P = TParking;
    o.przyciski = {
        {"Nowy", QStringLiteral("Początek parkowania"), &P::NowyClick},
        {"Zakoncz", QStringLiteral("Koniec parkowania"), &P::ZakonczClick},
        {"Usuwanie", QStringLiteral("Usuń"), &P::UsuwanieClick},
        {"Szukaj", QStringLiteral("Znajdź"), &P::SzukajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &P::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Początek parkowania"), &P::NowyClick, "Pocztekparkowania1", Qt::Key_Insert},
             {QStringLiteral("&Koniec parkowania"), &P::ZakonczClick, "Koniecparkowania1"},
             {QStringLiteral("&Usuń"), &P::UsuwanieClick, "Usuwanie1", Qt::Key_Delete},
             szukaj,
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    o.prawa = true;
    o.kod_szukania = "PARK";
    o.zdarzenie = "PARKING";
    return o;
}

}  // namespace

TParking::TParking(QWidget* parent) : TLista(opis_parkingu(false), parent) {}

void TParking::NowyClick() {
    if (Dodawanie_park) Dodawanie_park->Pokaz();
}

void TParking::ZakonczClick() {
    if (Query1.isEmpty() || !Koniec_park) return;
    Wybrany_parking = int(Query1.asInt("ID_PARK"));
    Koniec_park->Button1->setFocus();
    Koniec_park->show();
}

void TParking::UsuwanieClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("PARK"), int(Query1.asInt("ID_PARK")));
}

TParking_ar::TParking_ar(QWidget* parent) : TLista(opis_parkingu(true), parent) {}

TDodawanie_park::TDodawanie_park(QWidget* parent) : QDialog(parent) {
    setObjectName("TDodawanie_park");
    setWindowTitle(QStringLiteral("Parking"));
    setModal(false);
    auto* g = new QGridLayout(this);
    Wybor1 = new QComboBox(this);
    Wybor2 = new QComboBox(this);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(250);
    CB1 = new QCheckBox(QStringLiteral("Płatny"), this);
    CB2 = new QCheckBox(QStringLiteral("Garaż"), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, uslugi::kMaks_stanowisko);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Nr pok.:")), r, 0);
    g->addWidget(Wybor1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Gość:")), r, 0);
    g->addWidget(Wybor2, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Od:")), r, 0);
    g->addWidget(Datownik1, r, 1);
    g->addWidget(new QLabel(QStringLiteral("do")), r, 2);
    g->addWidget(Datownik2, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Nr rej.:")), r, 0);
    g->addWidget(Edit1, r++, 1, 1, 3);
    g->addWidget(CB1, r, 1);
    g->addWidget(CB2, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Stanowisko:")), r, 0);
    g->addWidget(CSpinEdit1, r++, 1);
    g->addWidget(Button1, r, 1);
    g->addWidget(Button2, r, 2);
    ui::connectGuarded(Wybor1, &QComboBox::currentIndexChanged, this, [this](int) { Zmiana_pok(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

bool TDodawanie_park::Pokaz() {
    const QString dzis = Data_dzis();
    const auto pokoje = Wynik_akcji([&](Stanowisko& st) { return uslugi::Pokoje_biezacych_pobytow(st, dzis); });
    const int wolne = Wynik_akcji([&](Stanowisko& st) { return uslugi::Pierwsze_wolne_stanowisko(st); });
    {
        const QSignalBlocker b(Wybor1);
        Wybor1->clear();
        for (int p : pokoje) Wybor1->addItem(QString::number(p), p);
        Wybor1->setCurrentIndex(-1);
    }
    Wybor2->clear();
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

void TDodawanie_park::Zmiana_pok() {
    Wybor2->clear();
    const int pok = Wybor1->currentIndex() < 0 ? 0 : Wybor1->currentData().toInt();
    const QString dzis = Data_dzis();
    const auto goscie = Wynik_akcji([&](Stanowisko& st) { return uslugi::Goscie_pokoju(st, pok, dzis); });
    if (!goscie.isEmpty()) {
        Datownik1->setDate(Data_z_tekstu(goscie[0].data_roz));
        Datownik2->setDate(Data_z_tekstu(goscie[0].data_zak));
    }
    for (const auto& g : goscie) Wybor2->addItem(g.nazwa, g.id_ob);
    Wybor2->setCurrentIndex(-1);
}

void TDodawanie_park::Button1Click() {
    uslugi::Nowy_parking p;
    p.nr_pok = Wybor1->currentIndex() < 0 ? 0 : Wybor1->currentData().toInt();
    p.id_ob = Wybor2->currentIndex() < 0 ? 0 : Wybor2->currentData().toInt();
    p.nr_rej = Edit1->text();
    p.platny = CB1->isChecked();
    p.garaz = CB2->isChecked();
    p.stanowisko = CSpinEdit1->value();
    p.data_roz = Data_z_pola(Datownik1->date());
    p.data_zak = Data_z_pola(Datownik2->date());
    Wynik_akcji([&](Stanowisko& st) { return uslugi::Zapisz_parking(st, p); });
    Odswiez_parking();
    close();
    if (Parking) Parking->KoniecClick();
}

TKoniec_park::TKoniec_park(QWidget* parent) : QDialog(parent) {
    setObjectName("TKoniec_park");
    setWindowTitle(QStringLiteral("Koniec parkowania"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Czy zakończyć parkowanie ?")), 0, 0, 1, 2);
    Button1 = new QPushButton(QStringLiteral("&Tak"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Nie"), this);
    g->addWidget(Button1, 1, 0);
    g->addWidget(Button2, 1, 1);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TKoniec_park::Button1Click() {
    const int id = Wybrany_parking;
    Wynik_akcji([&](Stanowisko& st) { uslugi::Zakoncz_parking(st, id); });
    Wybrany_parking = 0;
    close();
}

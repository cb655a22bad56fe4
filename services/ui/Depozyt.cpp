#include "services/ui/Depozyt.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/ui/Listy_sprzatania.h"
#include "platform/messages/Messages.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

int Wybrany_depozyt = 0;
TDepozyt* Depozyt = nullptr;
TDepozyt_ar* Depozyt_ar = nullptr;
TDodawanie_dep* Dodawanie_dep = nullptr;
TZwrot_dep* Zwrot_dep = nullptr;
TDruk_dep* Druk_dep = nullptr;

void Odswiez_depozyty() {
    if (Depozyt) Depozyt->Odswiez();
}

void Odswiez_depozyty_ar() {
    if (Depozyt_ar) Depozyt_ar->Odswiez();
}

namespace {

// The deposits held and their archive: one description, the flag set for the archive.
Opis_listy opis_depozytow(bool archiwum) {
    Opis_listy o;
    o.archiwum = archiwum;
    o.tytul = archiwum ? QStringLiteral("Archiwum depozytów") : QStringLiteral("Depozyty");
    o.klasa = archiwum ? "TDepozyt_ar" : "TDepozyt";
    o.klucz = "ID_DEP";
    o.sortowanie = archiwum ? &Sortowanie_depozyt_ar : &Sortowanie_depozyt;
    o.rozmiar = {700, 340};
    o.select_z = "select * from (" + uslugi::Sql_depozyty() + ") X";
    o.warunek =
        archiwum ? QStringLiteral("ZWROT = 'T' and STATUS = 'D'") : QStringLiteral("ZWROT = 'N' and STATUS = 'D'");
    o.kolumny = {
        {"NR_DEP", QStringLiteral("Nr dep."), 50},     {"DEPOZYT", QStringLiteral("Depozyt"), 200},
        {"DATA_ROZ", QStringLiteral("Data roz."), 70}, {"DATA_ZAK", QStringLiteral("Data zak."), 70},
        {"DEP_PL", QStringLiteral("Płatny"), 45},      {"NAZWA_GO", QStringLiteral("Złożył"), 160},
        {"NAME", QStringLiteral("Przyjął"), 120},
    };
    const Pozycja_menu szukaj{QStringLiteral("Zn&ajdź"), &TLista::SzukajClick, nullptr, Qt::Key_F7};
    if (archiwum) {
        o.przyciski = {{"Szukaj", QStringLiteral("Znajdź"), &TLista::SzukajClick}};
        o.menu = {
            {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &TLista::Zamknij}}},
            {QStringLiteral("&Edycja"), {szukaj, Pozycja_menu::Separator(), Pozycja_menu::Nawigacja()}},
        };
        o.kod_szukania = "DEPAR";
        return o;
    }
    using D = TDepozyt;
    o.przyciski = {
        {"Nowy", QStringLiteral("Nowy depozyt"), &D::NowyClick},
        {"Zakoncz", QStringLiteral("Wydanie depozytu"), &D::ZakonczClick},
        {"Usuwaj", QStringLiteral("Usuń depozyt"), &D::UsuwajClick},
        {"Szukaj", QStringLiteral("Znajdź"), &D::SzukajClick},
        {"Drukowanie", QStringLiteral("Drukuj potwierdzenie"), &D::DrukowanieClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &D::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowy depozyt"), &D::NowyClick, "Nowydepozyt1", Qt::Key_Insert},
             {QStringLiteral("&Wydanie depozytu"), &D::ZakonczClick, "Wydaniedepozytu1"},
             {QStringLiteral("&Usuwanie depozytu"), &D::UsuwajClick, "Usuwaniedepozytu1", Qt::Key_Delete},
             {QStringLiteral("&Drukowanie potwierdzenia"), &D::DrukowanieClick, "Drukowaniepotwierdzenia1"},
             szukaj,
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    o.prawa = true;
    o.kod_szukania = "DEP";
    o.zdarzenie = "DEPOZYT";
    return o;
}

QDialog* pytanie(QDialog* d, const QString& tytul, const QString& tekst, QPushButton*& tak, QPushButton*& nie) {
    d->setWindowTitle(tytul);
    auto* g = new QGridLayout(d);
    g->addWidget(new QLabel(tekst), 0, 0, 1, 2);
    tak = new QPushButton(QStringLiteral("&Tak"), d);
    tak->setDefault(true);
    nie = new QPushButton(QStringLiteral("&Nie"), d);
    g->addWidget(tak, 1, 0);
    g->addWidget(nie, 1, 1);
    ui::connectGuarded(nie, &QPushButton::clicked, d, [d](bool) { d->close(); });
    return d;
}

}  // namespace

TDepozyt::TDepozyt(QWidget* parent) : TLista(opis_depozytow(false), parent) {}

void TDepozyt::NowyClick() {
    if (Dodawanie_dep) Dodawanie_dep->Pokaz();
}

void TDepozyt::ZakonczClick() {
    if (Query1.isEmpty() || !Zwrot_dep) return;
    Wybrany_depozyt = int(Query1.asInt("ID_DEP"));
    Zwrot_dep->Button1->setFocus();
    Zwrot_dep->show();
}

void TDepozyt::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("DEP"), int(Query1.asInt("ID_DEP")));
}

void TDepozyt::DrukowanieClick() {
    if (Query1.isEmpty() || !Druk_dep) return;
    Wybrany_depozyt = int(Query1.asInt("ID_DEP"));
    Druk_dep->Button1->setFocus();
    Druk_dep->show();
}

TDepozyt_ar::TDepozyt_ar(QWidget* parent) : TLista(opis_depozytow(true), parent) {}

TDodawanie_dep::TDodawanie_dep(QWidget* parent) : QDialog(parent) {
    setObjectName("TDodawanie_dep");
    setWindowTitle(QStringLiteral("Depozyt"));
    auto* g = new QGridLayout(this);
    Label3 = new QLabel(this);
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
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Depozyt nr")), r, 0);
    g->addWidget(Label3, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Nr pok.:")), r, 0);
    g->addWidget(Wybor1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Gość:")), r, 0);
    g->addWidget(Wybor2, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Od:")), r, 0);
    g->addWidget(Datownik1, r, 1);
    g->addWidget(new QLabel(QStringLiteral("do")), r, 2);
    g->addWidget(Datownik2, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Opis:")), r, 0);
    g->addWidget(Edit1, r++, 1, 1, 3);
    g->addWidget(CB1, r++, 1);
    g->addWidget(Button1, r, 1);
    g->addWidget(Button2, r, 2);
    ui::connectGuarded(Wybor1, &QComboBox::currentIndexChanged, this, [this](int) { Zmiana_pok(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TDodawanie_dep::Pokaz() {
    const QString dzis = Data_dzis();
    // A proposal only: the save draws the number again under the number guard.
    Label3->setText(QString::number(Nastepny_nr_depozytu()));
    const auto pokoje = Wynik_akcji([&](Stanowisko& st) { return uslugi::Pokoje_biezacych_pobytow(st, dzis); });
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
    Button1->setFocus();
    show();
}

void TDodawanie_dep::Zmiana_pok() {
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

void TDodawanie_dep::Button1Click() {
    uslugi::Nowy_depozyt d;
    d.nr_pok = Wybor1->currentIndex() < 0 ? 0 : Wybor1->currentData().toInt();
    d.id_ob = Wybor2->currentIndex() < 0 ? 0 : Wybor2->currentData().toInt();
    d.opis = Edit1->text();
    d.platny = CB1->isChecked();
    d.data_roz = Data_z_pola(Datownik1->date());
    d.data_zak = Data_z_pola(Datownik2->date());
    const auto z = Wynik_akcji([&](Stanowisko& st) { return uslugi::Zapisz_depozyt(st, d); });
    Label3->setText(QString::number(z.nr_dep));
    Wybrany_depozyt = z.id_dep;
    Odswiez_depozyty();
    close();
    if (Depozyt) Depozyt->KoniecClick();
    if (Druk_dep) {
        Druk_dep->Button1->setFocus();
        Druk_dep->show();
    }
}

TZwrot_dep::TZwrot_dep(QWidget* parent) : QDialog(parent) {
    setObjectName("TZwrot_dep");
    pytanie(this, QStringLiteral("Zwrot depozytu"), QStringLiteral("Czy zakończyć depozyt ?"), Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TZwrot_dep::Button1Click() {
    const int id = Wybrany_depozyt;
    Wynik_akcji([&](Stanowisko& st) { uslugi::Zwroc_depozyt(st, id); });
    Wybrany_depozyt = 0;
    close();
}

TDruk_dep::TDruk_dep(QWidget* parent) : QDialog(parent) {
    setObjectName("TDruk_dep");
    pytanie(this, QStringLiteral("Drukowanie potwierdzenia depozytu"),
            QStringLiteral("Czy drukować potwierdzenie depozytu ?"), Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TDruk_dep::Button1Click() {
    const int id = Wybrany_depozyt;
    const auto p = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_potwierdzenie(st, id); });
    close();
    try {
        const QString pdf = report::printOnDefault(uslugi::Potwierdzenie_depozytu_do_druku(p),
                                                   QStringLiteral("Depozyt_%1.pdf").arg(p.nr_dep), Katalog_pdf);
        if (!pdf.isEmpty()) msg::showMessage(Komunikat_wydruku_pdf(pdf));
    } catch (const report::Error& e) {
        msg::showMessage(e.message());
    }
}

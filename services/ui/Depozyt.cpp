/*
 * Takes deposits in from guests, gives them back and prints their confirmations, with one list of
 * those held and another of those returned. The dialogs pass the deposit's key through
 * Wybrany_depozyt: the print button, the return question and a finished save set it, and the
 * return and print answers read it. A return also carries what was read when its question was
 * shown. Saving a new deposit leads straight on to the print question.
 */
#include "services/ui/Depozyt.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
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
// Null until the windows are created; the handlers here test a window before opening or refreshing
// it.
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
    // Both lists read the same query, and ZWROT alone decides which one shows a deposit: 'N' the
    // list of those held, 'T' the archive. Rows with a STATUS other than 'D' appear in neither.
    o.warunek =
        archiwum ? QStringLiteral("ZWROT = 'T' and STATUS = 'D'") : QStringLiteral("ZWROT = 'N' and STATUS = 'D'");
    o.kolumny = {
        {"NR_DEP", QStringLiteral("Nr dep."), 50},
        {"DEPOZYT", QStringLiteral("Depozyt"), 200},
        {"DATA_ROZ", QStringLiteral("Data roz."), 70},
        {"DATA_ZAK", QStringLiteral("Data zak."), 70},
        {"DEP_PL", QStringLiteral("Płatny"), 45, Qt::AlignCenter, ui::kYesNo},
        {"NAZWA_GO", QStringLiteral("Złożył"), 160},
        {"NAME", QStringLiteral("Przyjął"), 120},
    };
    const QString szukaj = QStringLiteral("Zn&ajdź");
    // The archive leaves here with a search button and a menu without editing entries. The rights
    // flag and the event name set at the end are therefore given to the list of held deposits
    // alone.
    if (archiwum) {
        o.przyciski = {{"Szukaj", QStringLiteral("Znajdź"), &TLista::SzukajClick}};
        o.menu = Menu_uslug(szukaj);
        o.kod_szukania = "DEPAR";
        return o;
    }
    using D = TDepozyt;
    // TDepozyt's fields fetch these buttons by the names given here, and the menu entries below
    // likewise, so a rename has to be made in both places.
    o.przyciski = {
        {"Nowy", QStringLiteral("Nowy depozyt"), &D::NowyClick},
        {"Zakoncz", QStringLiteral("Wydanie depozytu"), &D::ZakonczClick},
        {"Usuwaj", QStringLiteral("Usuń depozyt"), &D::UsuwajClick},
        {"Szukaj", QStringLiteral("Znajdź"), &D::SzukajClick},
        {"Drukowanie", QStringLiteral("Drukuj potwierdzenie"), &D::DrukowanieClick},
    };
    o.menu = Menu_uslug(
        szukaj, {
                    {QStringLiteral("&Nowy depozyt"), &D::NowyClick, "Nowydepozyt1", Qt::Key_Insert},
                    {QStringLiteral("&Wydanie depozytu"), &D::ZakonczClick, "Wydaniedepozytu1"},
                    {QStringLiteral("&Usuwanie depozytu"), &D::UsuwajClick, "Usuwaniedepozytu1", Qt::Key_Delete},
                    {QStringLiteral("&Drukowanie potwierdzenia"), &D::DrukowanieClick, "Drukowaniepotwierdzenia1"},
                });
    o.prawa = true;
    o.kod_szukania = "DEP";
    o.zdarzenie = "DEPOZYT";
    return o;
}

}  // namespace

TDepozyt::TDepozyt(QWidget* parent) : TLista(opis_depozytow(false), parent) {}

void TDepozyt::NowyClick() {
    if (Dodawanie_dep) Dodawanie_dep->Pokaz();
}

void TDepozyt::ZakonczClick() {
    // Needs a current row and the return dialog; the dialog's Pokaz then stores the key itself,
    // unlike the print question.
    if (Query1.isEmpty() || !Zwrot_dep) return;
    Zwrot_dep->Pokaz(int(Query1.asInt("ID_DEP")));
}

void TDepozyt::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("DEP"), int(Query1.asInt("ID_DEP")));
}

void TDepozyt::DrukowanieClick() {
    if (Query1.isEmpty() || !Druk_dep) return;
    // The key is set before the question is shown, because TDruk_dep is given no argument and
    // reads the global when the user agrees.
    Wybrany_depozyt = int(Query1.asInt("ID_DEP"));
    Druk_dep->Button1->setFocus();
    Druk_dep->show();
}

TDepozyt_ar::TDepozyt_ar(QWidget* parent) : TLista(opis_depozytow(true), parent) {}

TDodawanie_dep::TDodawanie_dep(QWidget* parent) : TDialog_goscia("TDodawanie_dep", QStringLiteral("Depozyt"), parent) {
    auto* g = new QGridLayout(this);
    Label3 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    // Keeps the description to 250 characters while it is being typed.
    Edit1->setMaxLength(250);
    CB1 = new QCheckBox(QStringLiteral("Płatny"), this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Depozyt nr")), r, 0);
    g->addWidget(Label3, r++, 1);
    Wiersze_goscia(g, r);
    g->addWidget(new QLabel(QStringLiteral("Opis:")), r, 0);
    g->addWidget(Edit1, r++, 1, 1, 3);
    g->addWidget(CB1, r++, 1);
    Wiersz_przyciskow(g, r, 2);
}

void TDodawanie_dep::Pokaz() {
    const QString dzis = Data_dzis();
    // A proposal only: the save draws the number again under the number guard.
    Label3->setText(QString::number(Nastepny_nr_depozytu()));
    // The days are set after the rooms are filled, so a new deposit opens on today to tomorrow
    // whatever filling them does to the dates.
    Wypelnij_pokoje();
    Datownik1->setDate(Data_z_tekstu(dzis));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    Edit1->clear();
    CB1->setChecked(false);
    Button1->setFocus();
    show();
}

void TDodawanie_dep::Button1Click() {
    uslugi::Nowy_depozyt d;
    d.nr_pok = Pokoj();
    d.id_ob = Obsada();
    d.opis = Edit1->text();
    d.platny = CB1->isChecked();
    d.data_roz = Data_z_pola(Datownik1->date());
    d.data_zak = Data_z_pola(Datownik2->date());
    // If the save throws, nothing below runs: the dialog keeps its entries and no print question
    // appears.
    const auto z = Wynik_akcji([&](Stanowisko& st) { return uslugi::Zapisz_depozyt(st, d); });
    // Shows the number really given, which may differ from the proposal: the label can change from
    // 15 to 16 if 15 was taken in the meantime.
    Label3->setText(QString::number(z.nr_dep));
    // Has to be set before the print question below, which prints whichever deposit this names.
    Wybrany_depozyt = z.id_dep;
    Odswiez_depozyty();
    close();
    // The refresh comes earlier, so this works on rows that already include the new deposit.
    if (Depozyt) Depozyt->KoniecClick();
    if (Druk_dep) {
        Druk_dep->Button1->setFocus();
        Druk_dep->show();
    }
}

TZwrot_dep::TZwrot_dep(QWidget* parent)
    : TPytanie_uslugi("TZwrot_dep", QStringLiteral("Zwrot depozytu"), QStringLiteral("Czy zakończyć depozyt ?"),
                      parent) {}

void TZwrot_dep::Pokaz(int id_dep) {
    // Read before anything else changes: if the read throws, the question is not shown and
    // Wybrany_depozyt keeps its former value. What was read is held until the answer, so the
    // return is booked against the deposit as it was when the user was asked.
    odczyt_ = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_depozyt_do_zwrotu(st, id_dep); });
    Wybrany_depozyt = id_dep;
    Button1->setFocus();
    show();
}

// The key is cleared and the question closed after the return has gone through; an exception
// leaves both, so the user can answer again. The lists are not refreshed from here.
void TZwrot_dep::Button1Click() {
    const int id = Wybrany_depozyt;
    Wynik_akcji([&](Stanowisko& st) { uslugi::Zwroc_depozyt(st, id, &odczyt_); });
    Wybrany_depozyt = 0;
    close();
}

TDruk_dep::TDruk_dep(QWidget* parent)
    : TPytanie_uslugi("TDruk_dep", QStringLiteral("Drukowanie potwierdzenia depozytu"),
                      QStringLiteral("Czy drukować potwierdzenie depozytu ?"), parent) {}

void TDruk_dep::Button1Click() {
    const int id = Wybrany_depozyt;
    // The data is read while the question is still open, so a failed read leaves it on screen for
    // another try.
    const auto p = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_potwierdzenie(st, id); });
    // Closed before printing, so the question does not stand in the way of the printer or of the
    // message that follows.
    close();
    try {
        // The file name carries the deposit's number, for example Depozyt_15.pdf for number 15. An
        // empty result means there is nothing to tell the user.
        const QString komunikat = Drukuj_lub_pdf(uslugi::Potwierdzenie_depozytu_do_druku(p),
                                                 QStringLiteral("Depozyt_%1.pdf").arg(p.nr_dep), Katalog_pdf);
        if (!komunikat.isEmpty()) msg::showMessage(komunikat);
    } catch (const report::Error& e) {
        // A report error is shown as a message and ends here; other exceptions pass on to the
        // caller. Wybrany_depozyt keeps its value either way.
        msg::showMessage(e.message());
    }
}

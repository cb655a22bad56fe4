/*
 * Joins other reservations to a base one chosen at opening. The model holds the choice, the counts
 * of people and the settlement terms; the window changes it inside units of work and then redraws
 * the counts, both grids and the cost. Change handlers do nothing while Wypelnianie is set or the
 * model is not open, so filling the fields cannot feed half-set values back. A successful join
 * closes the window and passes the base reservation's key to Po_polaczeniu.
 */
#include "reservations/ui/Laczenie_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

TLaczenie_re* Laczenie_re = nullptr;

namespace {

// Used for both the displayed cost and the join itself, so the two follow the same setting, read
// afresh at each call.
bool kalkulacja() { return Kalkulacja_wyzywienia == "T"; }

}  // namespace

TLaczenie_re::TLaczenie_re(QWidget* parent)
    : TOkno_laczenia(
          {
              .nazwa = "TLaczenie_re",
              .tytul = QStringLiteral("Łączenie rezerwacji"),
              .numer = QStringLiteral("Nr rezerwacji podstawowej"),
              .osoba = QStringLiteral("Rezerwował"),
              .wybrane = QStringLiteral("Rezerwacje wybrane"),
              .do_wyboru = QStringLiteral("Rezerwacje do wyboru"),
              .kolumny = {QStringLiteral("Nr rezerwacji"), QStringLiteral("Rezerwował"), QStringLiteral("Zaliczka"),
                          QStringLiteral("Pokoje"), QStringLiteral("Uwagi")},
              .metody = Metody_rozliczenia(),
              .metoda_wpisywana = true,
          },
          parent) {}

void TLaczenie_re::Otworz(int id_rez) {
    // Loaded aside and moved into model_ only when the reading has succeeded, so a failed opening
    // does not leave a half-filled model behind.
    Laczenie_rezerwacji nowy;
    Otwieranie_okna otwieranie(obszar_);
    Wynik_akcji(obszar_, [&](Stanowisko& st) { nowy.Otworz(st, id_rez); });
    model_ = std::move(nowy);
    const Rezerwacja& r = model_.Baza();
    Wybrana_rezerwacja = id_rez;
    Wypelnianie = true;
    Pokaz_naglowek(r.caly_nr, r.data_roz, r.data_zak, r.nazwa_go);
    Memo1->setPlainText(model_.uwagi);
    Wybor1->setCurrentText(model_.metoda);
    Edit23->setText(model_.cena.tekst());
    CSpinEdit1->setValue(model_.grupa);
    Wypelnianie = false;
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
    centre();
    show();
    raise();
    Button1->setFocus();
    otwieranie.Otwarte();
}

// Without the flag, setting the first spin could run Zmiana_ilosci, which would copy the still old
// number of children over the model's new one.
void TLaczenie_re::pokaz_osoby() {
    Wypelnianie = true;
    CSpinEdit2->setValue(model_.dorosli);
    CSpinEdit3->setValue(model_.dzieci);
    Wypelnianie = false;
}

// The cells must keep the order of the column titles given in the constructor. The key travels
// beside them, so that a selected row can be traced to its reservation.
void TLaczenie_re::wypelnij(QTableWidget* t, const QList<Pozycja_laczenia>& pozycje) {
    QList<Wiersz_laczenia> wiersze;
    for (const Pozycja_laczenia& p : pozycje)
        wiersze.push_back({p.id_rez, {p.caly_nr, p.nazwa_go, p.zal.tekst(), p.lista_pok, p.uwagi}});
    Wypelnij(t, wiersze);
}

void TLaczenie_re::Odswiez_rezerwacje_wybrane() {
    if (!model_.Otwarty()) return;
    wypelnij(DBGrid1, Wynik_akcji(obszar_, [this](Stanowisko& st) { return model_.Lista_wybranych(st); }));
}

void TLaczenie_re::Odswiez_rezerwacje_do_wyboru() {
    if (!model_.Otwarty()) return;
    wypelnij(DBGrid2, Wynik_akcji(obszar_, [this](Stanowisko& st) { return model_.Lista_do_wyboru(st); }));
}

// A key of 0 means no row is selected. The counts must be shown before Zmiana_spos runs, because
// it reads the spins back into the model and would otherwise undo the change made by Dodaj.
void TLaczenie_re::DodajClick() {
    const int id = Wybrany(DBGrid2);
    if (id == 0 || !model_.Otwarty()) return;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { model_.Dodaj(st, id); });
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
}

// Works from the grid of chosen reservations, and keeps the step order of DodajClick for the same
// reason.
void TLaczenie_re::UsunClick() {
    const int id = Wybrany(DBGrid1);
    if (id == 0 || !model_.Otwarty()) return;
    Wynik_akcji(obszar_, [&](Stanowisko&) { model_.Usun(id); });
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
}

// Copies the terms from the fields to the model before costing, so Koszt works on what is on
// screen.
void TLaczenie_re::Zmiana_spos() {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.metoda = Wybor1->currentText();
    const bool z_cena = Metoda_z_cena(model_.metoda);
    Edit23->setEnabled(z_cena);
    Label6->setEnabled(z_cena);
    model_.cena = Kwota_pola(Edit23->text());
    model_.grupa = CSpinEdit1->value();
    model_.dorosli = CSpinEdit2->value();
    model_.dzieci = CSpinEdit3->value();
    Edit10->setText(Wynik_akcji(obszar_, [this](Stanowisko& st) { return model_.Koszt(st, kalkulacja()); }).tekst());
}

// The typed price is rewritten in the standard amount format in any case, but the cost is
// recalculated only for a method that uses a price.
void TLaczenie_re::Zmiana_osnoc() {
    if (Wypelnianie || !model_.Otwarty()) return;
    Edit23->setText(Tekst_kwoty(Kwota_pola(Edit23)));
    if (Metoda_z_cena(Wybor1->currentText())) Zmiana_spos();
}

// The model takes the new counts under any method; only for the one coded "T" is the cost worked
// out again. Zmiana_gr_cen does the same with the price group and code "N".
void TLaczenie_re::Zmiana_ilosci() {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.dorosli = CSpinEdit2->value();
    model_.dzieci = CSpinEdit3->value();
    if (Kod_rozliczenia(Wybor1->currentText()) == "T") Zmiana_spos();
}

void TLaczenie_re::Zmiana_gr_cen() {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.grupa = CSpinEdit1->value();
    if (Kod_rozliczenia(Wybor1->currentText()) == "N") Zmiana_spos();
}

void TLaczenie_re::Button1Click() {
    if (!model_.Otwarty()) return;
    Zmiana_spos();  // the form's values as they stand
    model_.uwagi = Memo1->toPlainText();
    // Copied before close(), because closeEvent shuts the model down and the key is still needed
    // for Po_polaczeniu.
    const int id = model_.Baza().id_rez;
    if (!Wykonaj_akcje(obszar_, [this](Stanowisko& st) { model_.Polacz(st, kalkulacja(), Overbooking); })) {
        // A chosen reservation may have gone meanwhile: the choice and the grids show what is
        // there now.
        Wykonaj_akcje(obszar_, [this](Stanowisko& st) { model_.Uzgodnij(st); });
        pokaz_osoby();
        Odswiez_rezerwacje_wybrane();
        Odswiez_rezerwacje_do_wyboru();
        return;
    }
    close();
    if (Po_polaczeniu) Po_polaczeniu(id);
}

void TLaczenie_re::closeEvent(QCloseEvent* event) {
    // The model is closed first, so a handler running after this finds it not open and does not
    // reach for the freed area.
    model_.Zamknij();
    obszar_.Zwolnij();
    Wybrana_rezerwacja = 0;
    ui::Form::closeEvent(event);
}

/*
 * Lets the user divide a stay's rooms, guests and prices between the present stay and a new one.
 * The figures live in Model: a handler passes one side's change to it, and both sides are then
 * redrawn from its results. Pokaz opens the model, Button1Click carries out the split and
 * closeEvent closes the model again. Model work runs in the window's own area, obszar_, and
 * otwarty_ tells whether there is an open model to close.
 */
#include "stays/ui/Podzial_pobytu.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

TPodzial_pb* Podzial_pb = nullptr;

using Strona = Podzial_pobytu::Strona;

namespace {
// Any index other than 0 means the new stay.
Strona strona_modelu(int strona) { return strona ? Podzial_pobytu::Nowy : Podzial_pobytu::Obecny; }
}  // namespace

// The paired texts follow the side index, current stay first, in step with strona_modelu.
TPodzial_pb::TPodzial_pb(QWidget* parent)
    : TOkno_podzialu(
          {
              .nazwa = "TPodz",
              .tytul = QStringLiteral("Dzielenie pobytu"),
              .numer = QStringLiteral(" Nr obecnego pobytu "),
              .osoba = QStringLiteral(" Wynajmował "),
              .strona = {QStringLiteral("Pobyt obecny"), QStringLiteral("Pobyt nowy")},
              .strzalka = {QStringLiteral(">>"), QStringLiteral("<<")},
              .metody = Metody_rozliczenia(),
              .najwiecej_osob = 999,
              .zawartosc = true,
          },
          parent) {}

void TPodzial_pb::Pokaz(int id_pb) {
    const QString dzis = Data_dzis();
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    // Confirmed by Otwarte() only at the very end, so an exception on the way leaves the opening
    // unconfirmed.
    Otwieranie_okna otwieranie(obszar_);
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Otworz(st, id_pb, dzis, f); });
    // Set only after Otworz has returned: a refused stay must not make closeEvent close a model
    // that was not opened.
    otwarty_ = true;
    Wybrany_pobyt = id_pb;
    Tag = Model.Nr();
    const Dane_pobytu& p = Model.Pobyt();
    Wypelnianie = true;
    Pokaz_naglowek(p.caly_nr, p.data_roz, p.data_zak, p.nazwa_go, p.uwagi);
    CB1->setChecked(true);
    Wypelnianie = false;
    pokaz_pokoje();
    pokaz_strony();
    show();
    raise();
    Button1->setFocus();
    otwieranie.Otwarte();
}

// Both lists are read in one action and drawn afterwards, so a failed read leaves the two widgets
// as they were.
void TPodzial_pb::pokaz_pokoje() {
    QList<int> pokoje[2];
    Wynik_akcji(obszar_, [&](Stanowisko& st) {
        pokoje[0] = Model.Pokoje(st, Podzial_pobytu::Obecny);
        pokoje[1] = Model.Pokoje(st, Podzial_pobytu::Nowy);
    });
    for (int i = 0; i < 2; ++i) Pokaz_pokoje(i, pokoje[i]);
}

void TPodzial_pb::pokaz_strony() {
    for (int i = 0; i < 2; ++i) {
        const Czesc_pobytu& c = Model.Czesc(strona_modelu(i));
        // A method without a price shows "0,00", but the price in the model is not cleared here,
        // so it can reappear when a priced method is chosen again.
        const bool z_cena = Metoda_z_cena(c.metoda);
        Pokaz_strone(i, c.metoda, z_cena, z_cena ? c.cena.tekst() : QStringLiteral("0,00"), c.gr_cen, c.ilosc,
                     c.ilosc_d, c.koszt().tekst());
    }
}

void TPodzial_pb::przenies(QListWidget* z, Strona strona) {
    if (!z->currentItem()) return;
    // The item's text must be the bare room number, since toInt gives 0 for anything else.
    const int nr_pok = z->currentItem()->text().toInt();
    const int wiersz = z->currentRow();
    // The source keeps its place: the room after the moved one, or the last.
    const QString nastepny = z->item(wiersz + 1) ? z->item(wiersz + 1)->text() : QString();
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przenies_pokoj(st, nr_pok, strona); });
    // Done while the list still holds the old rows. With 101, 102 and 103 listed and 101 moved,
    // row 1, that is 102, becomes current before the redraw; moving 103 selects nothing here.
    if (!nastepny.isEmpty()) z->setCurrentRow(wiersz + 1);
    pokaz_pokoje();
    pokaz_strony();
}

void TPodzial_pb::UsunClick() { przenies(DBGrid1, Podzial_pobytu::Obecny); }
void TPodzial_pb::DodajClick() { przenies(DBGrid2, Podzial_pobytu::Nowy); }

void TPodzial_pb::Zmiana_spos(int strona) {
    Model.Czesc(strona_modelu(strona)).metoda = Metoda_strony(strona)->currentText();
    Zmiana_kosztow();
}

// The typed text is parsed and written back in the form Kwota gives it. The price is stored under
// any method, but costs are recomputed only when the method uses one.
void TPodzial_pb::Zmiana_osnoc(int strona) {
    QLineEdit* e = Cena_strony(strona);
    const Kwota cena = Kwota_pola(e->text());
    Model.Czesc(strona_modelu(strona)).cena = cena;
    e->setText(cena.tekst());
    if (Metoda_z_cena(Model.Czesc(strona_modelu(strona)).metoda)) Zmiana_kosztow();
}

// The number goes through the model instead of being written into the side directly. Both sides
// are redrawn, so a change the model makes to the other one is shown too.
void TPodzial_pb::Zmiana_ilosci(int strona) {
    const int n = Dorosli_strony(strona)->value();
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Ustaw_doroslych(st, strona_modelu(strona), n); });
    pokaz_strony();
}

void TPodzial_pb::Zmiana_ilosci_d(int strona) {
    const int n = Dzieci_strony(strona)->value();
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Ustaw_dzieci(st, strona_modelu(strona), n); });
    pokaz_strony();
}

void TPodzial_pb::Zmiana_gr_cen(int strona) {
    Model.Czesc(strona_modelu(strona)).gr_cen = Grupa_strony(strona)->value();
    Zmiana_kosztow();
}

void TPodzial_pb::Zmiana_kosztow() {
    if (!otwarty_) return;  // the contents editor closing with the window
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_strony();
}

void TPodzial_pb::Pokaz_zawartosc(int strona) {
    if (Pokaz_zawartosc_strony) Pokaz_zawartosc_strony(strona ? 32 : 31);
}

void TPodzial_pb::Pokaz_wyzywienie(int strona) {
    if (!Zawart_wyz) return;
    const bool n = strona == 1;
    // Both sides get the dates of the stay being split. This window is passed as the receiver,
    // which closeEvent withdraws with Porzuc.
    Zawart_wyz->Otworz(
        this, n ? 6 : 5, Model.Pobyt().data_roz, Model.Pobyt().data_zak,
        n ? QStringLiteral("Wyżywienie dla nowego pobytu") : QStringLiteral("Wyżywienie dla obecnego pobytu"),
        QStringLiteral("&Wylicz z pobytu"), 2);
}

void TPodzial_pb::Button1Click() {
    const bool przepisz = CB1->isChecked();
    const QString dzis = Data_dzis();
    // close() is reached only when the action returns, so an exception from the split leaves the
    // window open with its entries.
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Podziel(st, przepisz, dzis); });
    close();
}

void TPodzial_pb::closeEvent(QCloseEvent* event) {
    if (otwarty_) {
        // Lowered before Zamknij_zawartosc, because closing the contents editor leads back to
        // Zmiana_kosztow, which would otherwise recompute a model already closed. It also keeps a
        // second close event from repeating this block.
        otwarty_ = false;
        Wykonaj_akcje(obszar_, [this](Stanowisko& st) { Model.Zamknij(st); });
        Wybrany_pobyt = 0;
        if (Zamknij_zawartosc) Zamknij_zawartosc();
    }
    if (Zawart_wyz) Zawart_wyz->Porzuc(this);
    // Released only after Model.Zamknij, which still works in this area.
    obszar_.Zwolnij();
    TOkno_podzialu::closeEvent(event);
}

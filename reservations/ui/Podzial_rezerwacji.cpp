/*
 * Divides one reservation into two by editing a model and showing it again after each change. A
 * change in a control goes into the model, and pokaz() then works out both costs and refills both
 * halves, with Wypelnianie keeping that refill from being taken for the user's input. The handlers
 * do nothing until Otworz() has opened the model. Button1Click() carries out the split, closes the
 * window and hands the reservation's id to Po_podziale. Closing by any route goes through
 * closeEvent(), which ends the model's work and gives up the planner and obszar_.
 */
#include "reservations/ui/Podzial_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

TPodzial_re* Podzial_re = nullptr;

namespace {

// Read on each call, so a changed setting counts from the next cost calculation.
bool kalkulacja() { return Kalkulacja_wyzywienia == "T"; }

}  // namespace

TPodzial_re::TPodzial_re(QWidget* parent)
    : TOkno_podzialu(
          {
              .nazwa = "TPodzial_re",
              .tytul = QStringLiteral("Podział rezerwacji"),
              .numer = QStringLiteral(" Nr obecnej rezerwacji "),
              .osoba = QStringLiteral(" Rezerwował "),
              .strona = {QStringLiteral("Rezerwacja obecna"), QStringLiteral("Rezerwacja nowa")},
              .strzalka = {QStringLiteral(">"), QStringLiteral("<")},
              .metody = Metody_rozliczenia(),
              .metoda_wpisywana = true,
          },
          parent) {}

void TPodzial_re::Otworz(int id_rez) {
    // Comes before the old model is closed, because closing the planner stores its week for the
    // split still open.
    zamknij_planer();
    const QString dzis = Data_dzis();
    if (model_.Otwarty()) Wykonaj_akcje(obszar_, [this](Stanowisko& st) { model_.Zamknij(st); });
    hide();  // nothing of an earlier split stays shown when this one is refused
    // Told of success only by Otwarte() on the last line; an exception on the way leaves it
    // unconfirmed when it is destroyed.
    Otwieranie_okna otwieranie(obszar_);
    Wynik_akcji(obszar_, [&](Stanowisko& st) { model_.Otworz(st, id_rez, dzis); });
    const Rezerwacja& r = model_.Rez();
    Tag = model_.Numer();
    Wybrana_rezerwacja = id_rez;
    Pokaz_naglowek(r.caly_nr, r.data_roz, r.data_zak, r.nazwa_go, r.uwagi_rez);
    pokaz();
    centre();
    show();
    raise();
    Button1->setFocus();
    otwieranie.Otwarte();
}

// The controls from the model; the costs computed anew.
void TPodzial_re::pokaz() {
    // Koniec clears the flag on every way out, an exception from the cost calculation included.
    // Left true, it would make the Zmiana_ handlers ignore all later edits.
    Wypelnianie = true;
    struct Koniec {
        bool& f;
        ~Koniec() { f = false; }
    } koniec{Wypelnianie};
    // Both costs are worked out in one action before a control is touched, so if it throws, the
    // window still shows its former state.
    const auto wyniki = Wynik_akcji(obszar_, [this](Stanowisko& st) {
        return std::pair{model_.Koszt(st, 1, kalkulacja()), model_.Koszt(st, 2, kalkulacja())};
    });
    for (int i = 0; i < 2; ++i) {
        const Strona_podzialu& s = model_.Strona(i + 1);
        Pokaz_pokoje(i, s.pokoje);
        Pokaz_strone(i, s.metoda, Metoda_z_cena(s.metoda), s.cena.tekst(), s.grupa, s.dorosli, s.dzieci,
                     (i == 0 ? wyniki.first : wyniki.second).tekst());
    }
}

void TPodzial_re::przenies(QListWidget* zrodlo) {
    // An empty list has no room to move, and item() would give null below.
    if (!model_.Otwarty() || zrodlo->count() == 0) return;
    // currentRow() is -1 when no row is current; the first room is taken then.
    const int wiersz = std::max(0, zrodlo->currentRow());
    const int pokoj = zrodlo->item(wiersz)->text().toInt();
    // The source list moves on to the room after the moved one (or stays on the last).
    const QString nastepny = zrodlo->item(std::min(wiersz + 1, zrodlo->count() - 1))->text();
    model_.Przenies(pokoj);
    zrodlo->setCurrentItem(nullptr);
    pokaz();
    // Looked up by text, since row numbers shift once the room has gone. With 101, 102, 103 and
    // 102 current, "103" is remembered and found again at row 1. If the text is no longer there,
    // row 0 is chosen.
    const auto znalezione = zrodlo->findItems(nastepny, Qt::MatchExactly);
    zrodlo->setCurrentRow(znalezione.isEmpty() ? 0 : zrodlo->row(znalezione.first()));
}

void TPodzial_re::UsunClick() { przenies(DBGrid1); }
void TPodzial_re::DodajClick() { przenies(DBGrid2); }

// The sides of the model are 1 and 2; those of the window 0 and 1.
void TPodzial_re::Zmiana_spos(int strona) {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.Strona(strona + 1).metoda = Metoda_strony(strona)->currentText();
    pokaz();
}

void TPodzial_re::Zmiana_osnoc(int strona) {
    // Wypelnianie matters here as in the other handlers: without the test, values set by pokaz()
    // could come back as edits and start another pokaz().
    if (Wypelnianie || !model_.Otwarty()) return;
    QLineEdit* pole = Cena_strony(strona);
    const Kwota cena = Kwota_pola(pole->text());
    model_.Strona(strona + 1).cena = cena;
    // Shows the amount as it was understood, not as it was typed. The costs are worked out again
    // only when the side's method takes a price.
    pole->setText(cena.tekst());
    if (Metoda_z_cena(model_.Strona(strona + 1).metoda)) pokaz();
}

void TPodzial_re::Zmiana_ilosci(int strona) {
    if (Wypelnianie || !model_.Otwarty()) return;
    // Head counts go through the model's setter, not straight into the side as the price and the
    // group do; pokaz() then shows what the model settled on for both halves.
    model_.Ustaw_doroslych(strona + 1, Dorosli_strony(strona)->value());
    pokaz();
}

void TPodzial_re::Zmiana_ilosci_d(int strona) {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.Ustaw_dzieci(strona + 1, Dzieci_strony(strona)->value());
    pokaz();
}

void TPodzial_re::Zmiana_gr_cen(int strona) {
    if (Wypelnianie || !model_.Otwarty()) return;
    model_.Strona(strona + 1).grupa = Grupa_strony(strona)->value();
    pokaz();
}

void TPodzial_re::Pokaz_wyzywienie(int strona) {
    if (!model_.Otwarty() || !Zawart_wyz) return;
    const Rezerwacja& r = model_.Rez();
    // Both halves are planned over the dates of the reservation being split. The 5 and 6 tell the
    // halves apart, and zamknij_planer() looks for a Tag of at least 5.
    Zawart_wyz->Otworz(this, strona == 0 ? 5 : 6, r.data_roz, r.data_zak,
                       strona == 0 ? QStringLiteral("Wyżywienie dla obecnej rezerwacji")
                                   : QStringLiteral("Wyżywienie dla nowej rezerwacji"),
                       QStringLiteral("&Wylicz z rezerwacji"), 1);
}

void TPodzial_re::Zmiana_kosztow() {
    if (model_.Otwarty()) pokaz();
}

// The planner open on one of our halves stores its week first.
void TPodzial_re::zamknij_planer() {
    if (Zawart_wyz && Zawart_wyz->isVisible() && Zawart_wyz->Tag >= 5 && Zawart_wyz->Tag_button5 == 1)
        Zawart_wyz->close();
}

void TPodzial_re::Button1Click() {
    if (!model_.Otwarty()) return;
    zamknij_planer();
    // A price typed but not yet left counts.
    Zmiana_osnoc(0);
    Zmiana_osnoc(1);
    const bool przepisz = CB1->isChecked();
    const QString dzis = Data_dzis();
    // Taken now because close() runs closeEvent(), which closes the model, while the callback
    // needs the id after that.
    const int id = model_.Rez().id_rez;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { return model_.Podziel(st, przepisz, kalkulacja(), dzis); });
    // Closing and the callback follow the action, so neither happens if it throws and the user's
    // choices stay on screen.
    close();
    if (Po_podziale) Po_podziale(id);
}

void TPodzial_re::closeEvent(QCloseEvent* event) {
    // The order matters: the planner stores its week while the model is open, the model is closed
    // through obszar_, and only then is obszar_ released.
    zamknij_planer();
    if (model_.Otwarty()) Wykonaj_akcje(obszar_, [this](Stanowisko& st) { model_.Zamknij(st); });
    if (Zawart_wyz) Zawart_wyz->Porzuc(this);
    obszar_.Zwolnij();
    Tag = 0;
    Wybrana_rezerwacja = 0;
    TOkno_podzialu::closeEvent(event);
}

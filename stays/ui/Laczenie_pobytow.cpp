/*
 * Runs the window in which other stays are picked and merged into a base stay. Pokaz opens the
 * model for the base stay, and each later edit goes through a model call inside Wynik_akcji on
 * this window's obszar_, after which the lists or the cost are redrawn from the model. The
 * controls hold no state of their own except the remarks, which are read at the final merge.
 * Closing the window clears the shared Wybrany_pobyt and releases the work area.
 */
#include "stays/ui/Laczenie_pobytow.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

TLaczenie_pb* Laczenie_pb = nullptr;

namespace {
// The cell order must match the .kolumny headings in the constructor: number, guest, deposit,
// rooms, remarks. The id travels beside the cells, so a row can be traced back to its stay.
QList<Wiersz_laczenia> wiersze(const QList<Pobyt_do_laczenia>& l) {
    QList<Wiersz_laczenia> w;
    for (const Pobyt_do_laczenia& p : l)
        w.push_back({p.id_pb, {p.caly_nr, p.nazwa_go, p.zal.tekst(), p.lista_pok, p.uwagi}});
    return w;
}
}  // namespace

TLaczenie_pb::TLaczenie_pb(QWidget* parent)
    : TOkno_laczenia(
          {
              .nazwa = "TPol",
              .tytul = QStringLiteral("Łączenie pobytów"),
              .numer = QStringLiteral(" Nr pobytu podstawowego "),
              .osoba = QStringLiteral(" Wynajmował "),
              .wybrane = QStringLiteral("Pobyty wybrane"),
              .do_wyboru = QStringLiteral("Pobyty do wyboru"),
              .kolumny = {QStringLiteral("Nr pobytu"), QStringLiteral("Wynajął"), QStringLiteral("Zaliczka"),
                          QStringLiteral("Pokoje"), QStringLiteral("Uwagi")},
              .metody = Metody_rozliczenia(),
              .zostaje_na_wierszu = true,
          },
          parent) {}

void TLaczenie_pb::Pokaz(int id_pb) {
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    // Otwarte() at the end is reached only if every step before it succeeds; when an exception
    // leaves the method, this object is destroyed without that call.
    Otwieranie_okna otwieranie(obszar_);
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Otworz(st, id_pb, f); });
    Wybrany_pobyt = id_pb;
    const Dane_pobytu& p = Model.Podstawowy();
    // Marks the changes that follow as made by code and not by the user. It is lowered before
    // pokaz_koszt, which raises it again for its own fields.
    Wypelnianie = true;
    Pokaz_naglowek(p.caly_nr, p.data_roz, p.data_zak, p.nazwa_go);
    Memo1->setPlainText(p.uwagi);
    DBGrid1->setRowCount(0);
    DBGrid2->setRowCount(0);
    Wypelnianie = false;
    pokaz_listy();
    pokaz_koszt();
    show();
    raise();
    Button1->setFocus();
    otwieranie.Otwarte();
}

void TLaczenie_pb::pokaz_listy() {
    QList<Pobyt_do_laczenia> w, d;
    // Both lists are read in one action, and the grids are filled only after it has returned.
    Wynik_akcji(obszar_, [&](Stanowisko& st) {
        w = Model.Lista_wybranych(st);
        d = Model.Lista_do_wyboru(st);
    });
    Wypelnij(DBGrid1, wiersze(w));
    Wypelnij(DBGrid2, wiersze(d));
}

void TLaczenie_pb::pokaz_koszt() {
    Wypelnianie = true;
    const Czesc_pobytu& c = Model.Czesc();
    Wybor1->setCurrentText(c.metoda);
    // A method without a price shows 0,00 in a disabled field, while the price held in the model
    // is left as it was.
    const bool z_cena = Metoda_z_cena(c.metoda);
    Edit23->setText(z_cena ? c.cena.tekst() : QStringLiteral("0,00"));
    Edit23->setEnabled(z_cena);
    Label6->setEnabled(z_cena);
    CSpinEdit1->setValue(c.gr_cen);
    CSpinEdit2->setValue(c.ilosc);
    CSpinEdit3->setValue(c.ilosc_d);
    Edit10->setText(c.koszt().tekst());
    Wypelnianie = false;
}

void TLaczenie_pb::DodajClick() {
    const int id = Wybrany(DBGrid2);
    if (!id) return;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Dodaj(st, id); });
    // Adding changes both lists as well as the cost, so all three are shown again.
    pokaz_listy();
    pokaz_koszt();
}

void TLaczenie_pb::UsunClick() {
    const int id = Wybrany(DBGrid1);
    if (!id) return;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Usun(st, id); });
    pokaz_listy();
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_spos() {
    Model.Czesc().metoda = Wybor1->currentText();
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_osnoc() {
    Model.Czesc().cena = Kwota_pola(Edit23->text());
    if (Metoda_z_cena(Model.Czesc().metoda)) Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_ilosci() {
    Model.Czesc().ilosc = CSpinEdit2->value();
    Model.Czesc().ilosc_d = CSpinEdit3->value();
    // The quantities are stored for every method, but only code "T" triggers a new calculation
    // here. The price group below works the same way with code "N".
    if (Kod_rozliczenia(Model.Czesc().metoda) == "T") Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_gr_cen() {
    Model.Czesc().gr_cen = CSpinEdit1->value();
    if (Kod_rozliczenia(Model.Czesc().metoda) == "N") Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Button1Click() {
    const QString uwagi = Memo1->toPlainText();
    // The remarks are taken from the memo, so edits made in this window go into the merge. If the
    // action throws, close() is not reached and the window stays open with the choices made.
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Model.Polacz(st, uwagi); });
    close();
}

void TLaczenie_pb::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    obszar_.Zwolnij();
    ui::Form::closeEvent(event);
}

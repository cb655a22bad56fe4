#pragma once
// "Lista pobytów" with its filter dialog, and the printout dialog it shares with the archive.
#include "core/ui/Lista.h"
#include "stays/Pobyty.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDruk_re;

class TPobyt : public TLista {
    Q_OBJECT
public:
    explicit TPobyt(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Rozliczaj = Przycisk("Rozliczaj");
    QToolButton* Rozliczaj2 = Przycisk("Rozliczaj2");
    QToolButton* Wyjezdzaj = Przycisk("Wyjezdzaj");
    QToolButton* Podziel = Przycisk("Podziel");
    QToolButton* Polacz = Przycisk("Polacz");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Drukowanie = Przycisk("Drukowanie");

    // Every handler acts on the current row and does nothing on an empty list; the main window
    // calls them without showing the list.
    void DodawajClick();
    void EdytujClick();
    void RozliczajClick();
    void Rozliczaj2Click();
    // Refuses an unsettled stay; warns of a departure before the declared day; opens TWyjazd.
    void WyjezdzajClick();
    void PodzielClick();
    void PolaczClick();
    // Cash received decides: the archive confirmation (after its message) or the delete one.
    void UsuwajClick();
    void InformujClick();
    void FiltrujClick();
    void DrukowanieClick();
    void DblZamknij();

    // The new-stay form: receives the prepared number; without it "Nowy pobyt" does nothing.
    std::function<void(const Nowy_pobyt&)> Nowy_pobyt_formularz;
    // Asked before a number is prepared: refuses while the form still holds a new stay.
    std::function<void()> Nowy_pobyt_wolny;
    // The windows of other work plug in here; a command without its window does nothing.
    std::function<void()> Edytowanie, Rozliczanie, Rozliczanie_wiele, Podzial, Polaczenie;
    // Whether the rights grant settling (they enable "Rozlicz"); without the settlement windows
    // "Rozlicz" and "Rozlicz wiele" stay disabled, hinted Tekst_niedostepne.
    bool Prawo_rozliczania = false;
    void Oznacz_rozliczanie();
};

// "Filtrowanie pobytów": its boxes and text stay between openings.
class TFiltrowanie_pb : public ui::Form {
    Q_OBJECT
public:
    explicit TFiltrowanie_pb(QWidget* parent = nullptr);

    QCheckBox* CB1 = nullptr;  // "Pobyty"
    QComboBox* Wybor1 = nullptr;
    QCheckBox* CB2 = nullptr;  // "Kończące się dzisiaj"
    QCheckBox* CB3 = nullptr;  // "Dowolnie:"
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The list's "&Filtrowanie": "Rozliczone" and "Nierozliczone", the first shown, OK focused.
    void Pokaz();
    void Button1Click();
};

// The stay list and its archive: one description, the flag set for the archive.
Opis_listy Opis_listy_pobytow(bool archiwum);

extern TPobyt* Pobyt;
extern TFiltrowanie_pb* Filtrowanie_pb;
// "Drukowanie listy pobytów": the reservation list's dialog over the stay list.
extern TDruk_re* Druk_pb;
TDruk_re* Utworz_druk_pb();

void Odswiez_pobyty();

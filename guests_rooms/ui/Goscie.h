#pragma once
// The guest list "Dane personalne": the register of persons, and the guest picker.
#include "core/Ustawienia.h"
#include "core/ui/Lista.h"
#include "guests_rooms/Goscie.h"

#include <functional>
#include <map>

class QAction;

// Sortowanie_goscie, Filtr_goscie and Wybrana_firma are program-wide values of core/Ustawienia.h.

// Hand-over values of the guest, company and country windows.
extern int Edytowany_gosc;   // ID_GO of the person being edited or removed; of the one just added
extern int Wybrany_kraj;     // ID_KR of the country chosen for the person being entered
extern int Gosc_rezerwacji;  // ID_GO of the booker of the reservation being added or edited
extern int Gosc_pobytu;      // ID_GO of the renter of the stay being added or edited

// A form that opens the guest picker (reservation and stay forms) receives the pick through this.
class Odbiorca_goscia {
public:
    virtual ~Odbiorca_goscia() = default;
    // Booker or renter modes (3, 5, 6, 7): the name field of the form.
    virtual void Wpisz_goscia(const Wybrany_gosc& gosc) = 0;
    // Occupant modes (101-108, 201-208): the slot's name field and, when the tariff has a fee, its
    // fee field (amount text).
    virtual void Wpisz_lokatora(int slot, const Wybrany_gosc& gosc, const Kwota* oplata) {}
    // The room whose slots the form shows (its NR_POK field).
    virtual int Pokoj() const { return 0; }
    // " Il.doros. ": the picker raises it to the occupied slots.
    virtual int Liczba_doroslych() const { return 0; }
    virtual void Ustaw_liczbe_doroslych(int ile) {}
    // After the slot was filled: the form's total climate fee for its dates.
    virtual void Po_obsadzie(int zajete_miejsca) {}
    // The form's work area: its beds are filled there, and the occupant picker hides only the
    // guests placed there.
    virtual QString Obszar() const { return {}; }
};

// The occupant pick's database part (Obsadz_lokatora) as one unit of work in the form's work area;
// returns the number of its occupied slots. A failure is shown and ends the handler.
int Obsadz_miejsce(const QString& obszar, int pokoj, int slot, const Wybrany_gosc& gosc);

// The window listing the stays in which a person sat in a bed ("Informacja o pobytach"); the
// stays subsystem fills it in (query: Zapytanie_pobytow_goscia).
class Okno_pobytow_goscia {
public:
    virtual ~Okno_pobytow_goscia() = default;
    virtual void Pokaz_pobyty_goscia(int id_go, const QString& nazwa) = 0;
};

class TGoscie : public TLista {
    Q_OBJECT
public:
    explicit TGoscie(QWidget* parent = nullptr);

    void Odswiez() override;

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Info_pb_re = Przycisk("Info_pb_re");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QAction* Nowaosoba1 = Element_menu("Nowygo1");  // "&Nowa osoba"
    QAction* Edytuj1 = Element_menu("Popraw1");     // "&Edytuj"
    QAction* Usun1 = Element_menu("Usu1");          // "&Usuń"

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void Info_pb_reClick();
    void FiltrujClick();
    // The pick (double click or Enter): with mode 0 the information window.
    void DblZamknij();

    // The current row as the dialogs show it.
    Dane_goscia Wiersz() const;

    // "Informacja o pobytach"; without it the button does nothing.
    Okno_pobytow_goscia* Pobyty = nullptr;
    // The forms that opened the picker, by mode (3, 5, 6, 7, and 100 / 200 for the occupant modes).
    std::map<int, Odbiorca_goscia*> Odbiorcy;

protected:
    // Closing the list without a pick ends the picker's mode.
    void closeEvent(QCloseEvent* event) override;
};

extern TGoscie* Goscie;

// The guest list's refresh function.
void Odswiez_goscie();

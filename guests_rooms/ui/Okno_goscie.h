#pragma once
// The guest list "Dane personalne": the register of persons, and the guest picker.
#include "core/ui/Lista.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Goscie.h"

#include <functional>
#include <map>

class QAction;
class QMenuBar;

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
    // fee field (amount text); then the room shown, and the totals after the slot was filled.
    virtual void Wpisz_lokatora(int slot, const Wybrany_gosc& gosc, const QString* oplata) {}
    virtual int Pokoj() const { return 0; }
    virtual void Po_obsadzie(int zajete_miejsca) {}
};

class TGoscie : public TLista {
    Q_OBJECT
public:
    explicit TGoscie(QWidget* parent = nullptr);

    void Odswiez() override;

    QToolButton* Dodawaj = nullptr;
    QToolButton* Edytuj = nullptr;
    QToolButton* Usuwaj = nullptr;
    QToolButton* Informuj = nullptr;
    QToolButton* Info_pb_re = nullptr;
    QToolButton* Szukaj = nullptr;
    QToolButton* Szukaj2 = nullptr;
    QToolButton* Filtruj = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Nowaosoba1 = nullptr;  // "&Nowa osoba"
    QAction* Edytuj1 = nullptr;     // "&Edytuj"
    QAction* Usun1 = nullptr;       // "&Usuń"

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void Info_pb_reClick();
    void FiltrujClick();
    void SzukajClick();
    void Szukaj2Click();
    // The pick (double click or Enter): with mode 0 the information window.
    void DblZamknij();

    // Windows of the guest dialogs, the stays information and the find dialog plug in here
    // until they call from this unit directly; a command whose window is missing does nothing.
    std::function<void()> Pokaz_dodawanie, Pokaz_edytowanie, Pokaz_usuwanie, Pokaz_informacje, Pokaz_pobyty,
        Pokaz_filtr, Pokaz_szukanie, Szukaj_dalej;
    // The forms that opened the picker, by mode (3, 5, 6, 7, and 100 / 200 for the occupant modes).
    std::map<int, Odbiorca_goscia*> Odbiorcy;
};

extern TGoscie* Goscie;

// The guest list's refresh function.
void Odswiez_goscie();

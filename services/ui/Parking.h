#pragma once
// Parking: the list of active entries, the archive, the start dialog and the end confirmation.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"
#include "services/Gosc_uslugi.h"
#include "services/ui/Gosc_uslugi.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

// ID_PARK of the entry chosen for ending; 0 none.
extern int Wybrany_parking;

class TParking : public TLista {
    Q_OBJECT
public:
    explicit TParking(QWidget* parent = nullptr);

    QToolButton* Nowy = Przycisk("Nowy");          // "Początek parkowania"
    QToolButton* Zakoncz = Przycisk("Zakoncz");    // "Koniec parkowania"
    QToolButton* Usuwanie = Przycisk("Usuwanie");  // "Usuń"
    QToolButton* Szukaj = Przycisk("Szukaj");
    QAction* Pocztekparkowania1 = Element_menu("Pocztekparkowania1");
    QAction* Koniecparkowania1 = Element_menu("Koniecparkowania1");
    QAction* Usuwanie1 = Element_menu("Usuwanie1");

    void NowyClick();
    void ZakonczClick();
    void UsuwanieClick();
};

class TParking_ar : public TLista {
    Q_OBJECT
public:
    explicit TParking_ar(QWidget* parent = nullptr);
    QToolButton* Szukaj = Przycisk("Szukaj");
};

class TDodawanie_park : public TDialog_goscia {
    Q_OBJECT
public:
    explicit TDodawanie_park(QWidget* parent = nullptr);

    // What "Początek parkowania" does: fills the dialog and shows it; false when no place is free
    // ("Brak wolnych stanowisk parkingowych !!!").
    bool Pokaz();
    void Button1Click() override;

    QLineEdit* Edit1;
    QCheckBox* CB1;  // "Płatny"
    QCheckBox* CB2;  // "Garaż"
    QSpinBox* CSpinEdit1;
};

class TKoniec_park : public TPytanie_uslugi {
    Q_OBJECT
public:
    explicit TKoniec_park(QWidget* parent = nullptr);
    // The question for entry id_park, what its answer is booked against read first.
    void Pokaz(int id_park);
    void Button1Click() override;  // "&Tak"

private:
    Odczyt_formularza odczyt_;
};

extern TParking* Parking;
extern TParking_ar* Parking_ar;
extern TDodawanie_park* Dodawanie_park;
extern TKoniec_park* Koniec_park;

void Odswiez_parking();
void Odswiez_parking_ar();

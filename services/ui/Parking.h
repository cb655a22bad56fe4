#pragma once
// Parking: the list of active entries, the archive, the start dialog and the end confirmation.
#include "core/ui/Lista.h"
#include "services/Gosc_uslugi.h"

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

class TDodawanie_park : public QDialog {
    Q_OBJECT
public:
    explicit TDodawanie_park(QWidget* parent = nullptr);

    // What "Początek parkowania" does: fills the dialog and shows it; false when no place is free
    // ("Brak wolnych stanowisk parkingowych !!!").
    bool Pokaz();
    void Zmiana_pok();
    void Button1Click();

    QComboBox* Wybor1;  // room
    QComboBox* Wybor2;  // guest of the room; each item carries its occupant key
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QLineEdit* Edit1;
    QCheckBox* CB1;  // "Płatny"
    QCheckBox* CB2;  // "Garaż"
    QSpinBox* CSpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
};

class TKoniec_park : public QDialog {
    Q_OBJECT
public:
    explicit TKoniec_park(QWidget* parent = nullptr);
    void Button1Click();  // "&Tak"
    QPushButton* Button1;
    QPushButton* Button2;
};

extern TParking* Parking;
extern TParking_ar* Parking_ar;
extern TDodawanie_park* Dodawanie_park;
extern TKoniec_park* Koniec_park;

void Odswiez_parking();
void Odswiez_parking_ar();

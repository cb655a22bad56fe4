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
class QMenuBar;
class QPushButton;
class QSpinBox;

// ID_PARK of the entry chosen for ending; 0 none.
extern int Wybrany_parking;

class TParking : public TLista {
    Q_OBJECT
public:
    explicit TParking(QWidget* parent = nullptr);
    ~TParking() override;
    void Odswiez() override;

    QToolButton* Nowy = nullptr;      // "Początek parkowania"
    QToolButton* Zakoncz = nullptr;   // "Koniec parkowania"
    QToolButton* Usuwanie = nullptr;  // "Usuń"
    QToolButton* Szukaj = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Pocztekparkowania1 = nullptr;
    QAction* Koniecparkowania1 = nullptr;
    QAction* Usuwanie1 = nullptr;

    void NowyClick();
    void ZakonczClick();
    void UsuwanieClick();

    // The find dialog plugs in here (code "PARK"); without it the command does nothing.
};

class TParking_ar : public TLista {
    Q_OBJECT
public:
    explicit TParking_ar(QWidget* parent = nullptr);
    void Odswiez() override;
    QToolButton* Szukaj = nullptr;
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

#pragma once
// Deposits: the list of deposits held, the archive, the take-in dialog, the return confirmation
// and the printout of the confirmation.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"
#include "services/ui/Gosc_uslugi.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// ID_DEP of the deposit to print or to return; 0 none.
extern int Wybrany_depozyt;

class TDepozyt : public TLista {
    Q_OBJECT
public:
    explicit TDepozyt(QWidget* parent = nullptr);

    QToolButton* Nowy = Przycisk("Nowy");
    QToolButton* Zakoncz = Przycisk("Zakoncz");  // "Wydanie depozytu"
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Drukowanie = Przycisk("Drukowanie");
    QAction* Nowydepozyt1 = Element_menu("Nowydepozyt1");
    QAction* Wydaniedepozytu1 = Element_menu("Wydaniedepozytu1");
    QAction* Usuwaniedepozytu1 = Element_menu("Usuwaniedepozytu1");
    QAction* Drukowaniepotwierdzenia1 = Element_menu("Drukowaniepotwierdzenia1");

    void NowyClick();
    void ZakonczClick();
    void UsuwajClick();
    void DrukowanieClick();
};

class TDepozyt_ar : public TLista {
    Q_OBJECT
public:
    explicit TDepozyt_ar(QWidget* parent = nullptr);
    QToolButton* Szukaj = Przycisk("Szukaj");
};

class TDodawanie_dep : public TDialog_goscia {
    Q_OBJECT
public:
    explicit TDodawanie_dep(QWidget* parent = nullptr);

    // What "Nowy depozyt" does: proposes the number, fills the rooms and shows the dialog.
    void Pokaz();
    void Button1Click() override;

    QLabel* Label3;  // the number
    QLineEdit* Edit1;
    QCheckBox* CB1;
};

class TZwrot_dep : public TPytanie_uslugi {
    Q_OBJECT
public:
    explicit TZwrot_dep(QWidget* parent = nullptr);
    // The question for deposit id_dep, what its answer is booked against read first.
    void Pokaz(int id_dep);
    void Button1Click() override;

private:
    Odczyt_formularza odczyt_;
};

class TDruk_dep : public TPytanie_uslugi {
    Q_OBJECT
public:
    explicit TDruk_dep(QWidget* parent = nullptr);
    // Prints the confirmation of Wybrany_depozyt on the default printer (a PDF file where no
    // printer is set up, whose path is then shown).
    void Button1Click() override;
    QString Katalog_pdf;  // where the PDF goes without a printer; empty: the documents folder
};

extern TDepozyt* Depozyt;
extern TDepozyt_ar* Depozyt_ar;
extern TDodawanie_dep* Dodawanie_dep;
extern TZwrot_dep* Zwrot_dep;
extern TDruk_dep* Druk_dep;

void Odswiez_depozyty();
void Odswiez_depozyty_ar();

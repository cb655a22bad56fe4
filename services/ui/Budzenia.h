#pragma once
// Wake-up calls: the list of calls and the dialog that books them for a range of days.
#include "core/ui/Lista.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TBudz : public TLista {
    Q_OBJECT
public:
    explicit TBudz(QWidget* parent = nullptr);

    QToolButton* Nowy = Przycisk("Nowy");          // "Nowa pobudka"
    QToolButton* Wykonaj = Przycisk("Wykonaj");    // "Wykonane"
    QToolButton* Usuwanie = Przycisk("Usuwanie");  // "Usuń pobudkę"

    void NowyClick();
    void WykonajClick();
    void UsuwanieClick();
};

class TDodawanie_budz : public QDialog {
    Q_OBJECT
public:
    explicit TDodawanie_budz(QWidget* parent = nullptr);

    // What "Nowa pobudka" does: rooms of current stays, tomorrow for both days, 07:00, shown.
    void Pokaz();
    void Zmiana_pok();
    void Button1Click();

    QComboBox* Wybor1;  // room
    QComboBox* Wybor2;  // guest of the room; each item carries its occupant key
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QLineEdit* MaskEdit1;  // hour
    QPushButton* Button1;
    QPushButton* Button2;
};

extern TBudz* Budz;
extern TDodawanie_budz* Dodawanie_budz;

void Odswiez_budzenia();

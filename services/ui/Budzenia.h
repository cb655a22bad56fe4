#pragma once
// Wake-up calls: the list of calls and the dialog that books them for a range of days.
#include "core/ui/Lista.h"
#include "services/ui/Gosc_uslugi.h"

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

class TDodawanie_budz : public TDialog_goscia {
    Q_OBJECT
public:
    explicit TDodawanie_budz(QWidget* parent = nullptr);

    // What "Nowa pobudka" does: rooms of current stays, tomorrow for both days, 07:00, shown.
    void Pokaz();
    void Button1Click() override;

    QLineEdit* MaskEdit1;  // hour

protected:
    // The first morning of the stay through the morning of departure.
    void Okres_pobytu(const QString& data_roz, const QString& data_zak) override;
};

extern TBudz* Budz;
extern TDodawanie_budz* Dodawanie_budz;

void Odswiez_budzenia();

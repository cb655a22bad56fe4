#pragma once
// The print dialogs of the cash lists: two choices, "&Drukuj", "&Podgląd" and "&Zamknij"; the
// printout is made in the dialog's own work area, printed or previewed, and the dialog stays open.
#include "core/Obszar_pracy.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The print and preview of a list printout: on the default printer, or into the PDF file `plik`
// (with the message naming it) where none is set.
void Drukuj_liste(const report::Document& d, const QString& plik, QWidget* okno);

class TDruk_listy : public QDialog {
    Q_OBJECT
public:
    void Button1Click();  // "&Drukuj"
    void Button3Click();  // "&Podgląd"

    QRadioButton* RB1;  // checked at first
    QRadioButton* RB2;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button2;

    std::function<void(const report::Document&)> Drukuj;
    std::function<void(const report::Document&)> Podglad;

protected:
    // The dialog `nazwa` titled `tytul` with the choices `wybor1` and `wybor2`, printing into
    // `plik` without a printer. A dialog's own fields go into Uklad, between the choices and the
    // buttons.
    TDruk_listy(const QString& nazwa, const QString& tytul, const QString& wybor1, const QString& wybor2,
                const QString& plik, QWidget* parent);
    // The rule that makes the printout of what the dialog shows now.
    virtual std::function<report::Document(Stanowisko&)> Wydruk() = 0;
    // Shown and brought to the front with "&Drukuj" focused.
    void Pokaz_okno();

    QVBoxLayout* Uklad;

private:
    report::Document przygotuj();
    Obszar_okna obszar_;
};

#pragma once
// "Właściciel": the owner's data of FIRMA, edited and saved in one update.
#include "core/Odczyt_formularza.h"
#include "platform/ui/Form.h"

#include <map>

class QLineEdit;
class QPushButton;

class TWlasciciel : public ui::Form {
    Q_OBJECT
public:
    explicit TWlasciciel(QWidget* parent = nullptr);

    // The menu item "Wł&aściciel": every field from the stored row, then shown.
    void Otworz();
    void Button1Click();  // "&Zapisz": saves and closes

    // Edit1 ... Edit22 (no Edit10, Edit11), by their number.
    std::map<int, QLineEdit*> Pola;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    Odczyt_formularza odczyt_;  // the row as the window read it
};

extern TWlasciciel* Wlasciciel;

#pragma once
// "Uprawnienia użytkowników programu": the rights editor. Its 102 boxes stand on the tabs and
// pages of the rights; the twelve of the warehouse documents have no column and stay disabled.
#include "core/Odczyt_formularza.h"
#include "platform/ui/Form.h"

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// A box of the editor: its number, tab, page (empty on "Szef" and "Administrator"), caption and
// column (null for none).
struct Pole_uprawnien {
    int nr;
    const char* zakladka;
    const char* strona;
    const char* tytul;
    const char* kolumna;
    bool wciecie = false;
};
const std::vector<Pole_uprawnien>& Pola_uprawnien();

class TUpr_uz : public ui::Form {
    Q_OBJECT
public:
    explicit TUpr_uz(QWidget* parent = nullptr);

    // The menu entry "&Uprawnienia": the users but the administrator, none chosen, every box
    // unticked, "&Zastosuj" off.
    void Otworz();
    void Zmiana_uzyt();   // a user chosen: his function and rights
    void Zmiana_upr();    // a box clicked
    void Button1Click();  // "&Zastosuj"

    QComboBox* Wybor1;  // the user (item data: his code)
    QLineEdit* Edit1;   // his function
    QTabWidget* TabbedNotebook1;
    std::map<int, QCheckBox*> CB;  // CB1 ... CB102
    QPushButton* Button1;          // "&Zastosuj"
    QPushButton* Button2;          // "&Anuluj"
    QPushButton* Button3;          // "&OK"

private:
    bool wczytywanie_ = false;
    Odczyt_formularza odczyt_;  // the chosen user's rights as the editor read them
};

extern TUpr_uz* Upr_uz;

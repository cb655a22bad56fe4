#pragma once
// "Ustawienia": every column of SYSTEM, SYSTEM_2 and TEMP on ten tabs, and the document year.
// A save is one unit of work; the settings copies, the document year, the switched menu items and
// buttons and the plan follow only once it has committed.
#include "admin/Ustawienia.h"
#include "platform/ui/Form.h"

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TPanel_zajetosci;

class TUst : public ui::Form {
    Q_OBJECT
public:
    explicit TUst(QWidget* parent = nullptr);

    // The menu item "Usta&wienia": every control from the tables, then shown.
    void Otworz();
    void Button1Click();  // "&Zapisz"

    // Change rules.
    void Wybor2Change();                        // monthly numbering
    void Zmiana_wzoru(int wzor);                // RB11 ... RB16 chosen
    void Zmiana_kalk_wyz();                     // board calculation
    void Zmiana_prec_wyz();                     // meal kinds on documents
    void Zmiana_dnia(int posilek, bool drugi);  // a meal's day box

    QTabWidget* Zakladki;
    std::map<int, QComboBox*> Wybor;     // Wybor1 ... Wybor39 (no Wybor5's neighbours missing)
    std::map<int, QLineEdit*> Edit;      // Edit1 ... Edit30
    std::map<int, QSpinBox*> CSpinEdit;  // 1 ... 5
    std::map<int, QRadioButton*> RB;     // RB1 ... RB3, RB11 ... RB16
    std::map<int, QCheckBox*> CB;        // CB1 ... CB10
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QPlainTextEdit* Memo1;
    QLabel* Label57;
    QLabel* Label58;
    QPushButton* Button1;
    QPushButton* Button2;
    TPanel_zajetosci* Panel4;

private:
    Ustawienia_tabel wczytane_;
};

extern TUst* Ust;

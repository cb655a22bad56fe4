#pragma once
// "Dane dla GUS-u" (TUst_gus): the object's data for the statistics office, filled anew at each
// opening and saved in one statement.
#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TUst_gus : public ui::Form {
    Q_OBJECT
public:
    explicit TUst_gus(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;       // "Nazwa obiektu:"
    QComboBox* Wybor1 = nullptr;      // "Województwo:", editable
    QLineEdit* Edit2 = nullptr;       // "Powiat:"
    QLineEdit* Edit3 = nullptr;       // "Miasto (Gmina):"
    QLineEdit* Edit4 = nullptr;       // "Miejscowość:"
    QLineEdit* Edit5 = nullptr;       // "Ulica / nr:"
    QLineEdit* MaskEdit1 = nullptr;   // "Kod pocztowy:", 00-000
    QLineEdit* Edit6 = nullptr;       // "Poczta:"
    QComboBox* Wybor2 = nullptr;      // "Rodzaj obiektu:", editable
    QComboBox* Wybor3 = nullptr;      // "Kategoria:", editable
    QLineEdit* Edit7 = nullptr;       // "REGON:"
    QGroupBox* GroupBox1 = nullptr;   // " Sezonowość "
    QComboBox* Wybor4 = nullptr;      // "całoroczny" / "sezonowy", editable
    std::array<QCheckBox*, 12> CB{};  // CB1 ... CB12, the months
    QPushButton* Button1 = nullptr;   // "&Zapisz"
    QPushButton* Button2 = nullptr;   // "&Anuluj"

    // From the main menu: the GUS row and the dictionaries, shown.
    void Pokaz();
    // The user changed the seasonality.
    void Zmiana_sezon();
    // Saves (committed) and closes; a failure keeps the window open with its values.
    void Button1Click();
};

extern TUst_gus* Ust_gus;

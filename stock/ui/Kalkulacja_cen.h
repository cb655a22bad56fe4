#pragma once
// The price calculator window "Kalkulacja cen": its fields show the model Kalk (stock engine);
// the goods, services and room dialogs preset and read the model.
#include "core/ui/Kalkulator.h"
#include "platform/ui/Form.h"
#include "stock/Kalkulacja_cen.h"

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TKalk_cen : public ui::Form {
    Q_OBJECT
public:
    explicit TKalk_cen(QWidget* parent = nullptr);

    Kalkulacja_cen Kalk;

    QComboBox* Wybor1 = nullptr;                  // VAT code
    QLineEdit* Edit5 = nullptr;                   // rate
    QLineEdit* Edit1 = nullptr;                   // purchase net
    QLineEdit* Edit2 = nullptr;                   // sale net
    QLineEdit* Edit3 = nullptr;                   // purchase gross
    QLineEdit* Edit4 = nullptr;                   // sale gross
    QLineEdit* Edit6 = nullptr;                   // markup
    QLineEdit* Edit7 = nullptr;                   // margin
    QLabel *Label1 = nullptr, *Label3 = nullptr;  // purchase captions
    QPushButton* Button1 = nullptr;               // "&OK"
    QToolButton* Kalkulator = nullptr;

    // Fills the code list from L_VAT; the shown code stays.
    void Wczytaj_stawki_vat();
    // Purchase prices on (goods) or off and grey (services, rooms).
    void Ceny_zakupu(bool wlaczone);
    // Shows the model in the fields.
    void Pokaz();

    void RB1Click();  // a changed code
    void Zak_n_exit();
    void Sp_n_exit();
    void Zak_b_exit();
    void Sp_b_exit();
    void Narzut_exit();
    void Marza_exit();
    void Button1Click();
    void KalkulatorClick();

    // Write-back of modes 1-4: the goods and services dialogs plug in here.
    std::map<int, std::function<void(const Ceny_z_kalkulacji&)>> Odbiorcy;
    // The desktop calculators tried in order; a test may replace the list.
    QStringList Kalkulatory = ::Kalkulatory;

private:
    void z_pol();
    void obsluz(void (Kalkulacja_cen::*krok)());
};

extern TKalk_cen* Kalk_cen;

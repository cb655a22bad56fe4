#pragma once
// "Podział rezerwacji": the reservation that stays (side 1, left) and the new one (side 2, right).
// The window keeps the reservation it was opened for in its model, so other reservation windows
// changing the shared selection meanwhile cannot change what it splits.
#include "platform/ui/Form.h"
#include "reservations/Podzial_rezerwacji.h"
#include "reservations/ui/Zawartosc_wyzywienia.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class TPodzial_re : public ui::Form, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    explicit TPodzial_re(QWidget* parent = nullptr);

    // TRezerwa::PodzielClick: the number held, the sides filled and the window shown; a refusal
    // (one room) is shown and the window stays closed.
    void Otworz(int id_rez);
    const Podzial_rezerwacji& Model() const { return model_; }

    QLabel* Label4 = nullptr;  // the number of the reservation being split
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;  // booked by
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CB1 = nullptr;  // "Przepisz"
    QListWidget* DBGrid1 = nullptr;
    QListWidget* DBGrid2 = nullptr;
    QToolButton* Usun = nullptr;   // side 1 to side 2
    QToolButton* Dodaj = nullptr;  // side 2 to side 1
    QComboBox* Wybor1 = nullptr;
    QComboBox* Wybor2 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // price group, side 1
    QSpinBox* CSpinEdit2 = nullptr;  // adults, side 1
    QSpinBox* CSpinEdit3 = nullptr;  // children, side 1
    QSpinBox* CSpinEdit4 = nullptr;  // price group, side 2
    QSpinBox* CSpinEdit5 = nullptr;  // adults, side 2
    QSpinBox* CSpinEdit6 = nullptr;  // children, side 2
    QLineEdit* Edit10 = nullptr;     // cost, side 1
    QLineEdit* Edit20 = nullptr;     // cost, side 2
    QPushButton* Button4 = nullptr;  // board, side 1
    QPushButton* Button6 = nullptr;  // board, side 2
    QPushButton* Button1 = nullptr;  // "&Podziel"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    void UsunClick();
    void DodajClick();
    void Zmiana_spos_1();
    void Zmiana_spos_2();
    void Zmiana_osnoc_1();
    void Zmiana_osnoc_2();
    void Zmiana_ilosci_1();
    void Zmiana_ilosci_2();
    void Zmiana_ilosci_d_1();
    void Zmiana_ilosci_d_2();
    void Zmiana_gr_cen_1();
    void Zmiana_gr_cen_2();
    void Button4Click();
    void Button6Click();
    void Button1Click();
    void Button2Click();

    void Zmiana_kosztow() override;

    // After the split: the list refreshed.
    std::function<void(int id_rez)> Po_podziale;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz();
    void przenies(QListWidget* zrodlo);
    void zmiana_spos(int strona);
    void zmiana_osnoc(int strona);
    void wyzywienie(int strona);
    void zamknij_planer();

    Podzial_rezerwacji model_;
    bool wypelnianie_ = false;
};

extern TPodzial_re* Podzial_re;

#pragma once
// "Łączenie rezerwacji": the base reservation, the chosen ones and those that may be chosen. The
// chosen set and the base live in the window's model, never in shared marks.
#include "platform/ui/Form.h"
#include "reservations/Laczenie_rezerwacji.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

class TLaczenie_re : public ui::Form {
    Q_OBJECT
public:
    explicit TLaczenie_re(QWidget* parent = nullptr);

    // TRezerwa::PolaczClick: opened (or opened anew) for the reservation and shown.
    void Otworz(int id_rez);
    const Laczenie_rezerwacji& Model() const { return model_; }

    QLabel* Label4 = nullptr;
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QComboBox* Wybor1 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLabel* Label6 = nullptr;        // "zł brutto"
    QSpinBox* CSpinEdit1 = nullptr;  // price group
    QSpinBox* CSpinEdit2 = nullptr;  // adults
    QSpinBox* CSpinEdit3 = nullptr;  // children
    QLineEdit* Edit10 = nullptr;     // cost
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;  // "Rezerwacje wybrane"
    QTableWidget* DBGrid2 = nullptr;  // "Rezerwacje do wyboru"
    QToolButton* Dodaj = nullptr;
    QToolButton* Usun = nullptr;
    QPushButton* Button1 = nullptr;  // "&Połącz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    void DodajClick();
    void UsunClick();
    void Button1Click();
    void Button2Click();
    void Zmiana_spos();
    void Zmiana_osnoc();
    void Zmiana_ilosci();
    void Zmiana_gr_cen();
    void Odswiez_rezerwacje_wybrane();
    void Odswiez_rezerwacje_do_wyboru();

    // After the merge: the list refreshed.
    std::function<void(int id_rez)> Po_polaczeniu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_osoby();
    void wypelnij(QTableWidget* siatka, const QList<Pozycja_laczenia>& pozycje);
    int biezaca(QTableWidget* siatka) const;

    Laczenie_rezerwacji model_;
    bool wypelnianie_ = false;
};

extern TLaczenie_re* Laczenie_re;

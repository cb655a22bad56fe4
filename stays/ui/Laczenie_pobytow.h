#pragma once
// "Łączenie pobytów": stays of the base stay's period chosen and merged into it, over the model
// stays/Laczenie_pobytow (the chosen stays are this window's own).
#include "platform/ui/Form.h"
#include "stays/Laczenie_pobytow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TLaczenie_pb : public ui::Form {
    Q_OBJECT
public:
    explicit TLaczenie_pb(QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;  // "Pobyty wybrane"
    QTableWidget* DBGrid2 = nullptr;  // "Pobyty do wyboru"
    QPushButton* Dodaj = nullptr;
    QPushButton* Usun = nullptr;
    QLabel* Label4 = nullptr;  // the base stay's full number
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;  // renter of the base stay
    QComboBox* Wybor1 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLabel* Label6 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // price group
    QSpinBox* CSpinEdit2 = nullptr;  // adults
    QSpinBox* CSpinEdit3 = nullptr;  // children
    QLineEdit* Edit10 = nullptr;     // cost
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Połącz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The stay list's "Połącz": refuses a settled stay; else fills and shows.
    void Pokaz(int id_pb);

    void DodajClick();
    void UsunClick();
    void Zmiana_spos();
    void Zmiana_osnoc();
    void Zmiana_ilosci();
    void Zmiana_gr_cen();
    void Button1Click();

    Laczenie_pobytow Model;
    int Pobyt_okna() const { return Model.Podstawowy().id_pb; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_listy();
    void pokaz_koszt();
    bool wypelnia_ = false;
};

extern TLaczenie_pb* Laczenie_pb;

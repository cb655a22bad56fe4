#pragma once
// "Bezczynność obiektu": the out-of-service periods of rooms and of the whole property.
#include "guests_rooms/Bezczynnosc.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TBezczyn : public ui::Form {
    Q_OBJECT
public:
    explicit TBezczyn(QWidget* parent = nullptr);

    // The main window's menu item: one room selected, today and tomorrow, the room numbers,
    // the list, and the window shown.
    void Otworz();
    void Odswiez_bezczynnosc();

    void RB1Click();
    void RB2Click();
    void DodajClick();
    void UsunClick();
    void Button2Click();  // Zamknij: hides and redraws the plan

    // Redraws the room plan (the main window's Zmiana_daty); set by the program.
    std::function<void()> Rysuj_plan;

    const std::vector<bezczynnosc::Zamkniecie>& Lista() const { return lista_; }
    int Biezacy() const;  // current row, -1 when empty

    QRadioButton *RB1, *RB2;
    QComboBox* Wybor1;
    QDateEdit *Datownik1, *Datownik2;
    QPushButton *Dodaj, *Usun, *Button2;
    QTableWidget* DBGrid1;

private:
    std::vector<bezczynnosc::Zamkniecie> lista_;
};

extern TBezczyn* Bezczyn;

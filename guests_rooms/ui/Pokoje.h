#pragma once
// The room list "Pokoje" with its fault dialog, information window and filter, and the room
// add and edit dialogs.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TPokoje : public TLista {
    Q_OBJECT
public:
    explicit TPokoje(QWidget* parent = nullptr);
    void Odswiez() override;

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Sprzatanie = Przycisk("Sprzatanie");
    QToolButton* Awaria = Przycisk("Awaria");
    QLabel* Panele[4] = {};  // amenities: TEL, ŁAZIENKA, TV, INTERNET

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformacjaClick();
    void FiltrujClick();
    void SprzatanieClick();
    void Awaria_pokojuClick();
    void Pokaz_wyposazenie();
    // After a change: refresh and stand on the room (first row when the filter hides it).
    void Odswiez_na(int nr);
    int Nr() const;

    // The cleaning and repair printouts plug in here.
    std::function<void()> Druk_sprzClick, Druk_naprClick;

protected:
    void Po_ruchu() override { Pokaz_wyposazenie(); }
};

class TAwaria : public ui::Form {
    Q_OBJECT
public:
    explicit TAwaria(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void Button1Click();
};

class TInformowanie_po : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_po(QWidget* parent = nullptr);
    QLabel* Tekst = nullptr;  // the rows of the window
    QLabel* Wolny = nullptr;  // "wolny" / "zajęty"
    QPushButton* Button1 = nullptr;
};

class TFiltrowanie_po : public ui::Form {
    Q_OBJECT
public:
    explicit TFiltrowanie_po(QWidget* parent = nullptr);
    QCheckBox *CB1 = nullptr, *CB2 = nullptr;
    QComboBox *Wybor1 = nullptr, *Wybor2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void Button1Click();
};

class TDodawanie_pok : public ui::Form {
    Q_OBJECT
public:
    explicit TDodawanie_pok(QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void Button1Click();
};

class TEdytowanie_po : public ui::Form {
    Q_OBJECT
public:
    explicit TEdytowanie_po(QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;                       // number
    QComboBox* Wybor1 = nullptr;                      // standard
    QSpinBox *CSEdit1 = nullptr, *CSEdit2 = nullptr;  // beds, floor
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB3 = nullptr, *CB4 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;  // extension
    QLineEdit* Edit3 = nullptr;  // description
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    void CB1Click();
    void Button2Click();
    void Button1Click();
    // The room as the list's edit read it; the save books against it.
    Odczyt_formularza Odczyt;

protected:
    void hideEvent(QHideEvent* e) override;  // Zam_ed_po
};

extern TPokoje* Pokoje;
extern TAwaria* Awaria;
extern TInformowanie_po* Informowanie_po;
extern TFiltrowanie_po* Filtrowanie_po;
extern TDodawanie_pok* Dodawanie_pok;
extern TEdytowanie_po* Edytowanie_po;

// The room list follows "POBYT", which a changed room posts as well.
void Odswiez_pokoje();

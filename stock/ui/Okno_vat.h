#pragma once
// The VAT rates list "Stawki VAT" with its add, edit and delete dialogs.
#include "core/ui/Lista.h"

class QComboBox;
class QLineEdit;
class QPushButton;

extern QString Wybrana_stawka_vat;  // KOD_VAT of the rate being edited or deleted

// The add and edit dialogs share one layout; the edit dialog's code is read-only.
class TStawka_v : public ui::Form {
    Q_OBJECT
public:
    TStawka_v(const QString& caption, bool edycja, QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;      // "Kod:"
    QLineEdit* Edit2 = nullptr;      // "Wartość:"
    QLineEdit* Edit3 = nullptr;      // "Opis:"
    QComboBox* Wybor1 = nullptr;     // "Typ:"
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"
    void Wypelnij_typy();
    virtual void Button1Click() = 0;
};

class TDodawanie_v : public TStawka_v {
    Q_OBJECT
public:
    explicit TDodawanie_v(QWidget* parent = nullptr);
    void Button1Click() override;
};

class TEdytowanie_v : public TStawka_v {
    Q_OBJECT
public:
    explicit TEdytowanie_v(QWidget* parent = nullptr);
    void Button1Click() override;
};

class TUsuwanie_v : public ui::Form {
    Q_OBJECT
public:
    explicit TUsuwanie_v(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;  // "&Tak"
    QPushButton* Button2 = nullptr;  // "&Nie"
    void Button1Click();
};

class TVat : public TLista {
    Q_OBJECT
public:
    explicit TVat(QWidget* parent = nullptr);
    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
};

extern TVat* Vat;
extern TDodawanie_v* Dodawanie_v;
extern TEdytowanie_v* Edytowanie_v;
extern TUsuwanie_v* Usuwanie_v;

void Odswiez_stawki_vat();

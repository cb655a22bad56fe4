#pragma once
// The room standards list "Standardy pokoi" with its add and edit dialogs.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

class QLineEdit;
class QPushButton;

extern QString Edytowany_standard;  // code of the standard whose edit dialog is open

class TStandard_dialog : public ui::Form {
    Q_OBJECT
public:
    TStandard_dialog(const QString& caption, QWidget* parent = nullptr);
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void Button1Click();
    Odczyt_formularza odczyt;  // the edit dialog's read of Edytowany_standard
};

class TStandardy : public TLista {
    Q_OBJECT
public:
    explicit TStandardy(QWidget* parent = nullptr);
    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
};

extern TStandardy* Standardy;
extern TStandard_dialog* Dodawanie_st;   // "Dodawanie nowego standardu pokoju"
extern TStandard_dialog* Edytowanie_st;  // "Edytowanie nazwy standardu pokoju"

void Odswiez_standardy();

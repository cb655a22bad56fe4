#pragma once
// The VAT rates list "Stawki VAT" with its add, edit and delete dialogs.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

#include <map>

class QComboBox;
class QLineEdit;
class QPushButton;

extern QString Wybrana_stawka_vat;  // KOD_VAT of the rate being edited or deleted

// A box of VAT codes (the bar charge and correction line dialogs) shows each code with its rate, as
// the lists show rates ("23,00 (A)"); the code is what is chosen and read. `teksty` from
// Teksty_stawek_vat; `kod` the code shown (an unknown one as it is).
void Wypelnij_kody_vat(QComboBox* c, const QStringList& kody, const std::map<QString, QString>& teksty,
                       const QString& kod);
// The text a box shows for a code: its rate and code, an unknown code as it is.
QString Tekst_kodu_vat(const std::map<QString, QString>& teksty, const QString& kod);
// The code chosen or typed: an item's code, the code of a typed "23,00 (A)", else the typed text
// upper-case.
QString Kod_vat_pola(const QComboBox* c);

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
    Odczyt_formularza odczyt;  // the rate Wybrana_stawka_vat as the dialog read it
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

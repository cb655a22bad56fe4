#pragma once
// Bar charges and telephone calls: the two lists and the add and edit dialogs, each serving the
// list (Tag 1) and the stay's charges window (Tag 2).
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The bar charge / call being edited or just added; 0 after every successful save.
extern int Wybrany_bar;
extern int Wybrana_rozmowa;

class TBar : public TLista {
    Q_OBJECT
public:
    // telefon: the calls list "Rozmowy telefoniczne" (TTel), else "Bar / Restauracja".
    explicit TBar(bool telefon = false, QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QAction* Nowapozycja1 = Element_menu("Nowapozycja1");
    QAction* Popraw1 = Element_menu("Popraw1");
    QAction* Usu1 = Element_menu("Usu1");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();

private:
    bool telefon_;
};
using TTel = TBar;

// What the bar and call dialogs share: Tag (1 the list, 2 the stay's charges window), the day,
// the hour and the room (a number may be typed) in rows of label and field, "&Zapisz" and "&Anuluj".
class TDialog_oplaty : public QDialog {
    Q_OBJECT
public:
    TDialog_oplaty(bool edycja, const char* nazwa, const QString& tytul, QWidget* parent = nullptr);

    int Tag = 1;
    QDateEdit* Datownik1;
    QLineEdit* MaskEdit1;  // hour
    QComboBox* Wybor1;     // room
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    virtual void Button1Click() = 0;

protected:
    // A row "etykieta" field; the buttons' row last.
    void Wiersz(const QString& etykieta, QWidget* pole);
    void Wiersz_przyciskow();

    QGridLayout* g_;
    int r_ = 0;
    bool edycja_;
    Odczyt_formularza odczyt_;  // an edit: what the dialog read of its charge
};

// The add (edycja false) or edit dialog of a bar charge.
class TDialog_bar : public TDialog_oplaty {
    Q_OBJECT
public:
    TDialog_bar(bool edycja, QWidget* parent = nullptr);

    QLineEdit* Edit3;   // receipt number
    QLineEdit* Edit1;   // group, upper case
    QLineEdit* Edit2;   // gross value
    QComboBox* Wybor2;  // VAT code

    // Fills every control (room list and VAT codes) and shows the dialog.
    void Pokaz(int tag, const QString& data, const QString& godz, const QString& nr_parag, const QString& nr_pok,
               const QString& grupa, Kwota brutto, const QString& kod_vat, const QStringList& pokoje);
    // The edit of charge id as it is now, what its save is booked against read first.
    void Pokaz_edycje(int tag, int id, const QStringList& pokoje);
    void Zmiana_ceny();
    void Button1Click() override;
};

// The add or edit dialog of a call.
class TDialog_tel : public TDialog_oplaty {
    Q_OBJECT
public:
    TDialog_tel(bool edycja, QWidget* parent = nullptr);

    QLineEdit* MaskEdit2;  // duration
    QLineEdit* Edit1;      // cost
    QLineEdit* Edit2;      // number dialled

    void Pokaz(int tag, const QString& data, const QString& godz, const QString& czas, const QString& nr_pok,
               Kwota koszt, const QString& nr_wyb, const QStringList& pokoje);
    void Pokaz_edycje(int tag, int id, const QStringList& pokoje);
    void Zmiana_ceny();
    void Button1Click() override;
};

extern TBar* Bar;
extern TBar* Tel;
extern TDialog_bar* Dodawanie_ba;
extern TDialog_bar* Edytowanie_ba;
extern TDialog_tel* Dodawanie_te;
extern TDialog_tel* Edytowanie_te;

void Odswiez_bar();
void Odswiez_tel();
// Room numbers of every room (the lists' dialogs).
QStringList Wszystkie_pokoje();

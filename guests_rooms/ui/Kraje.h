#pragma once
// The country list "Kraje", the picker of the guest dialogs, with its add and edit dialogs.
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;

// A guest dialog that opens the country picker receives the pick through this (modes 1, 2).
class Odbiorca_kraju {
public:
    virtual ~Odbiorca_kraju() = default;
    // The "Kraj:" field.
    virtual void Wpisz_kraj(const QString& nazwa) = 0;
};

// Wybrany_kraj (ID_KR of the country chosen for the person being entered) is the guest list's
// program-wide value (guests_rooms/ui/Goscie.h).

class TKraje : public TLista {
    Q_OBJECT
public:
    explicit TKraje(QWidget* parent = nullptr);

    // Odswiez() is Odswiez_kraje with two empty texts.
    using TLista::Odswiez;
    void Odswiez(const QString& filtr, const QString& porzadek);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    // The pick: double click only.
    void DblZamknij();

    // The guest dialogs that open the picker, by mode (1 add, 2 edit).
    std::map<int, Odbiorca_kraju*> Odbiorcy;
};

extern TKraje* Kraje;

void Odswiez_kraje(const QString& filtr, const QString& porzadek);

// "Dodawanie nowego kraju" and "Poprawianie nazwy kraju".
class TDodawanie_kr : public QDialog {
    Q_OBJECT
public:
    explicit TDodawanie_kr(QWidget* parent = nullptr);
    void Pokaz();
    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
};

class TEdytowanie_kr : public QDialog {
    Q_OBJECT
public:
    explicit TEdytowanie_kr(QWidget* parent = nullptr);
    // Reads the country id_kr and shows its name; a save renames that country as read.
    void Pokaz(int id_kr);
    void Button1Click();
    void Button2Click();
    int Kraj() const { return id_kr_; }
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    int id_kr_ = 0;
    Odczyt_formularza odczyt_;
};

extern TDodawanie_kr* Dodawanie_kr;
extern TEdytowanie_kr* Edytowanie_kr;

#pragma once
// The dialogs that book a service for a guest of a current stay (a deposit, a parking place, a
// wake-up call): the room, one of its guests and the period, over services/Gosc_uslugi. Each
// dialog adds its own rows and saves.
#include "core/ui/Lista.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QPushButton;

// The menus of a services list: "&Menu" with "&Zamknij"; "&Edycja" with the list's own items, then
// its find item (F7, captioned tekst_szukaj), a separator and the navigation.
std::vector<Menu_listy> Menu_uslug(const QString& tekst_szukaj, std::vector<Pozycja_menu> pozycje = {});

// A question of a services list ("Czy zakończyć parkowanie ?"): "&Tak" runs Button1Click, "&Nie"
// closes.
class TPytanie_uslugi : public QDialog {
    Q_OBJECT
public:
    TPytanie_uslugi(const char* nazwa, const QString& tytul, const QString& pytanie, QWidget* parent = nullptr);
    virtual void Button1Click() = 0;
    QPushButton* Button1;  // "&Tak"
    QPushButton* Button2;  // "&Nie"
};

class TDialog_goscia : public QDialog {
    Q_OBJECT
public:
    TDialog_goscia(const char* nazwa, const QString& tytul, QWidget* parent = nullptr);

    QComboBox* Wybor1;  // room
    QComboBox* Wybor2;  // guest of the room; each item carries its occupant key
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // A room chosen: its guests, none chosen, and the period of the first one's stay.
    void Zmiana_pok();
    virtual void Button1Click() = 0;

protected:
    // The rooms of today's stays, none chosen, no guest.
    void Wypelnij_pokoje();
    // The chosen room and guest; 0 for none.
    int Pokoj() const;
    int Obsada() const;
    // The rows "Nr pok.:", "Gość:" and "Od:" ... "do" from row r on (r moves past them), and the
    // row of the two buttons, made there (Anuluj in column kolumna_anuluj).
    void Wiersze_goscia(QGridLayout* g, int& r);
    void Wiersz_przyciskow(QGridLayout* g, int r, int kolumna_anuluj);
    // The period shown for a guest's stay: its first and last day.
    virtual void Okres_pobytu(const QString& data_roz, const QString& data_zak);
};

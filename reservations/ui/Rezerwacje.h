#pragma once
// "Lista rezerwacji" with its check-in pick (Tag 7), the filter dialog and the information window.
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "reservations/Rezerwacje.h"

#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TRezerwa : public TLista {
    Q_OBJECT
public:
    explicit TRezerwa(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Potwierdzaj = Przycisk("Potwierdzaj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Drukowanie = Przycisk("Drukowanie");
    QToolButton* Podziel = Przycisk("Podziel");
    QToolButton* Polacz = Przycisk("Polacz");
    QAction* Nowygo1 = Element_menu("Nowygo1");
    QAction* Popraw1 = Element_menu("Popraw1");
    QAction* Usu1 = Element_menu("Usu1");
    QAction* Podziel1 = Element_menu("Podziel1");
    QAction* Pocz1 = Element_menu("Pocz1");

    void DodawajClick();
    void EdytujClick();
    void PotwierdzajClick();
    void UsuwajClick();
    void InformujClick();
    void FiltrujClick();
    void DrukowanieClick();
    void PodzielClick();
    void PolaczClick();
    // Enter or double click: Tag 0 the information, Tag 7 the check-in pick.
    void DblZamknij();

    // The check-in pick's partner: the new-stay form.
    Odbiorca_rezerwacji* Formularz_pobytu = nullptr;
};

// "Filtrowanie rezerwacji" of the list and of the archive: its state stays between openings.
class TFiltrowanie_re : public ui::Form {
    Q_OBJECT
public:
    // The filter it writes and the list it refreshes.
    TFiltrowanie_re(Filtr_listy* filtr, std::function<void()> odswiez, QWidget* parent = nullptr);

    QCheckBox* CB1 = nullptr;
    QDateEdit* Datownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QCheckBox* CB2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Both dates today, OK focused, shown.
    void Pokaz();
    void Button1Click();

private:
    Filtr_listy* filtr_;
    std::function<void()> odswiez_;
};

// "Informacja o rezerwacji": read only.
class TInformowanie_re : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_re(QWidget* parent = nullptr);

    // Fills from the reservation (its plan loaded into the window's own work area) and shows.
    void Pokaz(int id_rez);
    const Informacja_rezerwacji& Model() const { return info_; }
    const QString& Obszar() const { return obszar_; }

    QLineEdit *Edit1, *Edit2, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QListWidget* Lista1;
    QLabel *Label8, *Label9, *Label10, *Label11, *Label13, *Label17;
    QPlainTextEdit* Memo1;
    QPushButton* Button10;  // "&Wyżywienie"
    QPushButton* Button3;   // "&OK"

    void Button10Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Informacja_rezerwacji info_;
    Obszar_okna obszar_;
};

// The reservation list and its archive: one description, the flag set for the archive.
Opis_listy Opis_listy_rezerwacji(bool archiwum);

extern TRezerwa* Rezerwa;
extern TFiltrowanie_re* Filtrowanie_re;
extern TInformowanie_re* Informowanie_re;

void Odswiez_rezerwacje();
// After a save: the list refreshed and on the reservation (on its first row when the reservation
// is not listed, for example under a filter).
void Pokaz_zapisana_rezerwacje(int id_rez);
// The new-stay form's "Rezerwacje": the arrivals filter, Tag 7, refresh, show.
void Pokaz_rezerwacje_do_zameldowania();

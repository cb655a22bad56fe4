#pragma once
// The goods list "Towary" and the services list "Usługi": one design, two windows. Both are
// pickers through which the contents editors add document lines (mode 1); the goods list also adds
// correction lines (mode 2).
#include "core/Sortowanie_list.h"
#include "core/ui/Lista.h"
#include "stock/Towary.h"

#include <functional>

class QAction;

// Hand-over values of the lists: the current article of the edit, delete and pick handlers (0
// when idle), the price side of a goods pick (1 purchase, 2 sale; the contents editor sets it) and
// the NR_POZ of the line just added (the quantity dialog reads it).
extern int Wybrany_towar;
extern int Wybrana_usluga;
extern int Ceny_zakupu;
extern int Nr_pozycji;

// What the contents editor that opened a list as a picker lends it: its work area, the lines it
// shows and what follows the insert (the quantity dialog). Unset: the context's area, the area's
// lines counted, and the line stays as inserted.
struct Edytor_pozycji {
    std::function<QString()> obszar;
    std::function<int()> pokazane;
    std::function<void(const Wstawiona_pozycja&)> po_wstawieniu;
};
// The correction editor's: its area and its reload with the totals after a line was added.
struct Edytor_korekty {
    std::function<QString()> obszar;
    std::function<void(int nr_poz)> po_wstawieniu;
};

class TLista_artykulow : public TLista {
    Q_OBJECT
public:
    TLista_artykulow(Rodzaj_artykulu rodzaj, QWidget* parent = nullptr);

    void Odswiez() override;
    Rodzaj_artykulu Rodzaj() const { return rodzaj_; }

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Historia = Przycisk("Historia");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QAction* Nowy1 = Element_menu("Nowygo1");
    QAction* Edytuj1 = Element_menu("Popraw1");
    QAction* Usun1 = Element_menu("Usu1");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void HistoriaClick();
    void FiltrujClick();
    // Double click or Enter: mode 0 the information, 1 a document line, 2 a correction line.
    void DblZamknij();

    Edytor_pozycji Edytor;
    Edytor_korekty Korekta;

protected:
    // Closing the list without a pick ends the picker's mode.
    void closeEvent(QCloseEvent* event) override;

private:
    int& wybrany() const;
    Rodzaj_artykulu rodzaj_;
};

class TTowary : public TLista_artykulow {
    Q_OBJECT
public:
    explicit TTowary(QWidget* parent = nullptr) : TLista_artykulow(Rodzaj_artykulu::Towar, parent) {}
};

class TUslugi : public TLista_artykulow {
    Q_OBJECT
public:
    explicit TUslugi(QWidget* parent = nullptr) : TLista_artykulow(Rodzaj_artykulu::Usluga, parent) {}
};

extern TTowary* Towary;
extern TUslugi* Uslugi;

void Odswiez_towary();
void Odswiez_uslugi();

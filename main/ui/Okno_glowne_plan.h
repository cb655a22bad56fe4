#pragma once
// The room plan in the main window, with its popup menu.
#include <QString>

#include <functional>
#include <vector>

class TOkno_gl;
class TPlan;

// What a new reservation or stay from the plan starts with.
struct Nowe_z_planu {
    QString od, do_;    // arrival and departure proposed
    int nr_pok = 0;     // the room under the mouse, 0 for none
    int przyjazdy = 0;  // stays: reservations arriving on the first day (for "Rezerwacje")
    int id_rez = 0;     // stays: the reservation whose bar is under the mouse, checked in
};

// The popup's partners, set by the program: the reservation and stay lists do the work. An item
// named by its popup name (e.g. "Edycjarezerwacji1") acts on the booking under the mouse: the
// list refreshed, on that booking's row, its handler run.
struct Akcje_planu {
    std::function<void(const QString& pozycja, int id_rez)> Rezerwacja;
    std::function<void(const QString& pozycja, int id_pb)> Pobyt;
    std::function<void(const Nowe_z_planu&)> Nowa_rezerwacja;
    std::function<void(const Nowe_z_planu&)> Nowy_pobyt;
    // Whether the item's window exists in the program (unset: every item with its hook set).
    std::function<bool(const QString& pozycja)> Dostepna;
};
extern Akcje_planu Akcje_z_planu;

// The popup's items in menu order: name and caption; "-" the separator.
struct Pozycja_popup {
    const char* nazwa;
    const char* tytul;
};
const std::vector<Pozycja_popup>& Pozycje_popup_planu();

// Puts the room plan into the main window: the grid and legend in the central area, the hint
// panel above it, the popup, the redraw hooks, the delayed redraw after "POBYT"/"REZERWA" and the
// printout. Returns the plan.
TPlan* Wstaw_plan(TOkno_gl* okno);

// The popup's handlers, by item name (also what a click on the item runs).
void Akcja_popup(const QString& pozycja);

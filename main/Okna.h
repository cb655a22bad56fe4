#pragma once
// The program's windows: each created once at start, in one fixed order, and kept until the
// program ends. The program's entry fills the list (programs/wiru/Okna_programu.cpp) and runs it.
#include <QString>

#include <functional>
#include <vector>

struct Okno_programu {
    QString klasa;                 // "TProc", "TOkno_gl", ...
    std::function<void()> utworz;  // creates the window into its global
};

// The list in creation order.
std::vector<Okno_programu>& Okna_programu();
void Dodaj_okno(const QString& klasa, std::function<void()> utworz);

// Thrown by a creation that ends the start-up (already reported); kod is the exit code.
struct Przerwanie_startu {
    int kod = 1;
};

// Creates every window of the list, in order.
void Utworz_okna();

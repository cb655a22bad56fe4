/*
 * Keeps one process-wide list of windows and runs their creation functions in order; an exception
 * from one stops the rest.
 */
#include "main/Okna.h"

std::vector<Okno_programu>& Okna_programu() {
    static std::vector<Okno_programu> okna;
    return okna;
}

void Dodaj_okno(const QString& klasa, std::function<void()> utworz) {
    Okna_programu().push_back({klasa, std::move(utworz)});
}

void Utworz_okna() {
    for (const Okno_programu& o : Okna_programu()) o.utworz();
}

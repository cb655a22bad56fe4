#pragma once
// Out-of-service periods of one room or of the whole property (room 0). A closure covers the
// nights from its first day up to the night before its end.
#include "core/Numeracja.h"

#include <QString>

#include <vector>

namespace bezczynnosc {

struct Zamkniecie {
    int id_bez = 0;
    int nr_pok = 0;  // 0: the whole property
    QString data_roz, data_zak;
};

// Every closure but the database's placeholder (ID_BEZ 0), by first day.
std::vector<Zamkniecie> Lista(Stanowisko& st);

// Adds a closure and returns its key. `pokoj` is the typed room number (ignored for the whole
// property). Refused when a reservation or stay, archived ones included, overlaps the period
// (of that room, or of any room for the whole property). The rooms concerned are locked before
// the check, so a booking saved at the same moment on another workstation waits or is refused.
int Dodaj(Stanowisko& st, bool caly_obiekt, const QString& pokoj, const QString& od, const QString& do_dnia);

void Usun(Stanowisko& st, int id_bez);

}  // namespace bezczynnosc

#pragma once
// What the room plan's popup proposes for a new reservation or stay from the day under the mouse.
#include "core/Stanowisko.h"

#include <QString>

struct Dni_z_planu {
    QString od, do_;  // arrival and departure, "yyyy-MM-dd"
};

// A reservation never starts in the past: the day under the mouse when it is later than today,
// else today; departure the day after.
Dni_z_planu Dni_nowej_rezerwacji(const QString& dzien_na_planie, const QString& dzis);
// A stay never starts in the future: the day under the mouse when it is earlier than today, else
// today (also when no day was under the mouse yet); departure the day after.
Dni_z_planu Dni_nowego_pobytu(const QString& dzien_na_planie, const QString& dzis);

// Reservations still to be checked in (not archived) that arrive on the day.
int Przyjazdy_dnia(Stanowisko& st, const QString& dzien);

#pragma once
// The climate fee due for the stays that arrived within a period, per tariff and in total.
// Every bed slot of a stay counts with all the stay's nights, in each tariff whose current rate
// (SYSTEM.TK_1 ... TK_3) equals the rate stored on the slot; a slot of a rate no longer current
// counts nowhere. Nothing is written.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

#include <array>

struct Taksa_okresu {
    std::array<Kwota, 3> taryfy;
    Kwota razem;
};

// Dates "yyyy-MM-dd", both included; a first day after the last finds nothing. stawki: the rates
// per person and night charged for tariffs 1 to 3 (the settings copies); zwloka: "N" charges a
// stay of exactly one night.
Taksa_okresu Oblicz_taksy(Stanowisko& st, const QString& od, const QString& do_, const std::array<Kwota, 3>& stawki,
                          const QString& zwloka);

#pragma once
// The monthly KT-1 statement for the statistics office: the figures of page 2 (use of the object
// in the month, foreign tourists by country).
//
// Work rows: KT holds the foreign figures per country under the computing window's work area
// (Stanowisko::komp). Oblicz_strone_2 deletes the area's rows, writes one row per foreign country
// with guests and reads them back as the printed lines; nothing else writes or reads them, and the
// area's freeing deletes them. So two managers computing two months never see each other's rows.
#include "core/Stanowisko.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Lines of the foreign-tourist table on the form; further countries count in the totals only.
constexpr int kLinie_kt1 = 43;

struct Kraj_kt1 {
    int id_kr = 0;
    QString nazwa;
    int osob = 0, noclegow = 0;
    std::optional<int> pokoi;  // hotel-type objects only
};

struct Strona_2_kt1 {
    bool hotelowy = false;  // kind code below 4
    // Columns 1 to 9 of section 2 at [0] to [8]; empty: the label stays blank.
    std::array<std::optional<int>, 9> kolumny{};
    std::vector<Kraj_kt1> kraje;  // countries with guests, in the printed order
    std::optional<int> suma_osob, suma_noclegow, suma_pokoi;
};

// The month's figures; refuses a month outside 1-12 and a database without the GUS row.
Strona_2_kt1 Oblicz_strone_2(Stanowisko& st, int rok, int miesiac);

// The object kind stored for the statistics office; refuses when the GUS row is missing.
int Rodzaj_obiektu(Stanowisko& st);

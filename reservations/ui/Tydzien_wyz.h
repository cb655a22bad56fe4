#pragma once
// The week grid the two board windows share: dates and weekday names over seven day columns, five
// meal rows of whole and half portions, the "Plat." boxes; and the column colours.
#include "reservations/Wyzywienie.h"

#include <QString>

#include <array>

class QCheckBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace wyzywienie_ui {

// Builds the captions of the grid into `siatka`: row 0 "Data", row 1 the weekday names, rows
// 2-6 the meals; column 0 captions, columns 1-14 the day pairs, column 15 "Plat.". The caller puts
// its own field into cell (2 + n, 1 + 2d + p) for day d, meal n and portion p (0 whole, 1 half).
void Zbuduj_siatke(QGridLayout* siatka, std::array<QLabel*, wyzywienie::kDni>& daty,
                   std::array<QLabel*, wyzywienie::kDni>& nazwy, std::array<QCheckBox*, wyzywienie::kPosilkow>& cb);

// Colours a day column: light grey on weekdays, blue on Saturday, red on Sunday; silver when off.
void Koloruj_dzien(int d, bool wlaczony, QLabel* data, QLabel* nazwa);

}  // namespace wyzywienie_ui

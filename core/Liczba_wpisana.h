#pragma once
// What a user typed into a number field, read as a Polish user writes it: "1234,56",
// "1 234,56", "1.234,56" (a point or blank between groups of three), "1234.56" (a single point
// as the decimal mark where it cannot be a group mark), "-5"; an empty text is 0. At most
// `miejsca` decimals (further zeros are dropped). A text that is no number, can be read two
// ways ("1.234") or has more decimals throws msg::Odmowa naming what was typed; nothing is
// ever cut or rounded. The one reading of typed amounts, quantities and percentages.
#include "core/Kwota.h"

#include <QString>

db::Decimal Liczba_wpisana(const QString& tekst, int miejsca);
Kwota Kwota_wpisana(const QString& tekst);

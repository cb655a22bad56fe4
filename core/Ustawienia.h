#pragma once
// Values the running program holds for every window: the settings copies of SYSTEM, SYSTEM_2
// and TEMP (one header for each kind of setting), the logged-in user, the values that pass
// between windows and the sort and filter texts of the list windows.
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_fiskalne.h"
#include "core/Ustawienia_pobytow.h"
#include "core/Ustawienia_polaczen.h"
#include "core/Ustawienia_wyzywienia.h"
#include "core/Wartosci_okien.h"

// Reads SYSTEM, SYSTEM_2 and TEMP.DF_KOMP into the settings copies (first row of each, columns
// by name). A null text column gives the empty text; a null number gives its default
// (price group, tariff and plan size 1, anything else 0); a table without a row leaves the
// copies at those defaults. Query failures report and abort as the shared routines do.
void Wczytaj_ustawienia();

// Puts every settings copy back to its default (empty texts, defaults of the numbers).
void Wyczysc_ustawienia();

#pragma once
// Settings copies of the fiscal printer.
#include <QString>

extern QString Drukarka_fiskalna;         // SYSTEM.DRUK_FISK, T/N
extern QString Faktury_na_drukarce_fisk;  // SYSTEM.DR_FA_FISK, T/N
extern QString Powtorny_wydruk_fisk;      // SYSTEM.POWT_FISK, T/N
extern int Port_drukarki_fisk;            // SYSTEM.PORT; held only, the fiscal print server reads the table
extern QString Komputer_drukarki_fisk;    // TEMP.DF_KOMP, the workstation the printer hangs on

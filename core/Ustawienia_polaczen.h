#pragma once
// Settings copies of the links to other systems: the gastronomy program, the telephone exchange
// and refreshing over the network.
#include <QString>

extern QString Program_gastronomiczny;                    // SYSTEM_2.PR_GASTRO, T/N
extern QString Kod_gastro_1, Kod_gastro_2, Kod_gastro_3;  // SYSTEM_2.KOD_GASTRO_1..3
extern QString Vat_gastro_1, Vat_gastro_2, Vat_gastro_3;  // SYSTEM_2.VAT_GASTRO_1..3
extern QString Centrala_telefoniczna;                     // SYSTEM_2.CENTRALA, T/N
extern QString Odswiezanie_w_sieci;                       // SYSTEM_2.ODSW, T/N; held only

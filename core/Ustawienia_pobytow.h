#pragma once
// Settings copies of stays and reservations: the hotel day, how stays are charged, the climate
// fee, what ends with a stay and the plan's calendar.
#include <QString>

extern QString Poczatek_doby;              // SYSTEM.ROZ_D, "HH:MM"
extern QString Koniec_doby;                // SYSTEM.ZAK_D, "HH:MM"
extern QString Sposob_rozliczania;         // SYSTEM_2.ROZL_OSNOC, T N C B
extern double Cena_osobonoclegu;           // SYSTEM_2.CENA_OSNOC
extern QString Pobyt_ze_starej_rez;        // SYSTEM_2.STARE_REZ, T/N
extern QString Overbooking;                // SYSTEM_2.OVERBOOK, T/N
extern QString Koniec_parkingu_z_pobytem;  // SYSTEM_2.KON_PARK, T/N
extern QString Koniec_depozytu_z_pobytem;  // SYSTEM_2.KON_DEP, T/N
extern QString Archiwizacja_przy_wyjsciu;  // SYSTEM_2.ARCH_ZAK, T/N
extern QString Dane_karty_wymagane;        // SYSTEM_2.DANE_KART, T/N
extern int Rozmiar_kalendarza;             // SYSTEM_2.ROZMIAR_K, 1-4

extern double Taksa_1;                // SYSTEM.TK_1
extern double Taksa_2;                // SYSTEM.TK_2
extern double Taksa_3;                // SYSTEM.TK_3
extern int Nr_taksy;                  // SYSTEM.NR_TK, 1-3
extern QString Zwloka_taksy;          // SYSTEM_2.ZWLOKA_TK: "N" charges one-night stays
extern QString Taksa_na_dokumentach;  // SYSTEM_2.TAKSA_DOK, T/N

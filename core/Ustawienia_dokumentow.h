#pragma once
// Settings copies of numbering and documents: how numbers are built, what invoices and receipts
// print, stock and price rules and the service codes that documents charge.
#include <QString>

extern QString Sposob_numeracji;      // SYSTEM.NR_MIES, N K L M D E T X Y
extern QString Drukuj_uwagi_pozycji;  // SYSTEM.UW_FA, T/N
extern QString Tekst_dodatkowy_fa;    // SYSTEM.DODATKI_1
extern QString Drukuj_uwagi_fa;       // SYSTEM_2.DRUK_UWAGI_FA, T/N
extern QString Drukuj_uwagi_pa;       // SYSTEM_2.DRUK_UWAGI_PA, T/N
extern QString Drukuj_kod_kraju;      // SYSTEM_2.DRUK_KOD_KR, T/N
extern QString Info_o_platnosciach;   // SYSTEM_2.INFO_PLAT, T/N
extern QString Klient_detaliczny;     // SYSTEM_2.KL_DETAL, T/N
extern QString Ujemne_stany;          // SYSTEM.ST_UJEM, T/N
extern int Grupa_cen;                 // SYSTEM.GR_CEN, 1-9

extern QString Kod_uslugi_hotelowej;   // SYSTEM.KOD_PB
extern QString Kod_uslugi_parkingu;    // SYSTEM.KOD_PARK
extern QString Kod_uslugi_depozytu;    // SYSTEM.KOD_DEP
extern QString Kod_uslugi_wyzywienia;  // SYSTEM.KOD_WZ
extern QString Kod_uslugi_telefonu;    // SYSTEM.KOD_TEL
extern QString Kod_uslugi_laczonej;    // SYSTEM_2.USLUGA_L1

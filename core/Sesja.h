#pragma once
// The running program's login and the year its document lists show.
#include <QString>

extern int Rok_dokumentow;          // the year the document lists show
extern QString Uzytkownik;          // NAME of the logged-in user
extern QString Kod_uzytkownika;     // KOD_UZYT of the logged-in user
extern QString Status_uzytkownika;  // "RECEPCJONISTA", "KIEROWNIK" or "SZEF"
extern int Nowa_poczta;             // 1 when the last login found unread mail

// The last year that year fields, spins and the plan's navigation accept.
inline constexpr int Rok_graniczny = 2099;

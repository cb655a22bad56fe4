#pragma once
// Sort and filter of the list windows. Sort: the ORDER BY text of the list. Filter: extra WHERE
// conditions with their bound values (Filtr_listy of core/Filtr_listy.h).
#include <QString>

class Filtr_listy;

extern QString Sortowanie_goscie, Sortowanie_firmy, Sortowanie_zawartosc, Sortowanie_pokoje, Sortowanie_rezerwa,
    Sortowanie_pobyt, Sortowanie_towary, Sortowanie_uslugi, Sortowanie_faktury, Sortowanie_paragony,
    Sortowanie_naleznosci, Sortowanie_nalez_kart, Sortowanie_zobowiazania, Sortowanie_kp, Sortowanie_kw, Sortowanie_bp,
    Sortowanie_bw, Sortowanie_rezerwa_ar, Sortowanie_pobyt_ar, Sortowanie_faktury_za, Sortowanie_pz, Sortowanie_wz,
    Sortowanie_pw, Sortowanie_rw, Sortowanie_depozyt, Sortowanie_parking, Sortowanie_korekty_fs,
    Sortowanie_zawartosc_kor, Sortowanie_korekty_fz, Sortowanie_budzenia, Sortowanie_parking_ar, Sortowanie_depozyt_ar,
    Sortowanie_bar, Sortowanie_tel, Sortowanie_inwentaryzacja, Sortowanie_uzytkownicy;

extern Filtr_listy Filtr_goscie, Filtr_firmy, Filtr_zawartosc, Filtr_pokoje, Filtr_rezerwa, Filtr_pobyt, Filtr_towary,
    Filtr_uslugi, Filtr_faktury, Filtr_paragony, Filtr_naleznosci, Filtr_nalez_kart, Filtr_zobowiazania, Filtr_kp,
    Filtr_kw, Filtr_bp, Filtr_bw, Filtr_rezerwa_ar, Filtr_pobyt_ar, Filtr_faktury_za, Filtr_pz, Filtr_wz, Filtr_pw,
    Filtr_rw, Filtr_depozyt, Filtr_parking, Filtr_korekty_fs, Filtr_zawartosc_kor, Filtr_korekty_fz, Filtr_budzenia,
    Filtr_parking_ar, Filtr_depozyt_ar, Filtr_bar, Filtr_tel, Filtr_inwentaryzacja, Filtr_uzytkownicy;

// Sets the 36 sort texts to their initial orders and clears the 36 filters (done at program
// load and again by the start-up).
void Ustaw_sortowanie_poczatkowe();

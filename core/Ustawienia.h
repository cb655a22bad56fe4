#pragma once
// Values the running program holds for every window: the settings copies of SYSTEM, SYSTEM_2
// and TEMP, the logged-in user, the sort and filter texts of the list windows and the values
// that pass between windows.
#include <QString>
#include <QStringList>

class Filtr_listy;  // core/Filtr_listy.h

// ---- Settings copies of SYSTEM (read once at start-up, rewritten by the settings window) ----
extern QString Poczatek_doby;             // ROZ_D, "HH:MM"
extern QString Koniec_doby;               // ZAK_D, "HH:MM"
extern QString Drukuj_uwagi_pozycji;      // UW_FA, T/N
extern QString Sposob_numeracji;          // NR_MIES, N K L M D E T X Y
extern QString Ujemne_stany;              // ST_UJEM, T/N
extern QString Drukarka_fiskalna;         // DRUK_FISK, T/N
extern QString Tekst_dodatkowy_fa;        // DODATKI_1
extern int Grupa_cen;                     // GR_CEN, 1-9
extern QString Faktury_na_drukarce_fisk;  // DR_FA_FISK, T/N
extern double Taksa_1;                    // TK_1
extern double Taksa_2;                    // TK_2
extern double Taksa_3;                    // TK_3
extern int Nr_taksy;                      // NR_TK, 1-3
extern QString Powtorny_wydruk_fisk;      // POWT_FISK, T/N
extern QString Kod_uslugi_hotelowej;      // KOD_PB
extern QString Kod_uslugi_parkingu;       // KOD_PARK
extern QString Kod_uslugi_depozytu;       // KOD_DEP
extern QString Kod_uslugi_wyzywienia;     // KOD_WZ
extern QString Kod_uslugi_telefonu;       // KOD_TEL
extern int Port_drukarki_fisk;            // PORT; held only, the fiscal print server reads the table

// ---- Settings copies of SYSTEM_2 ----
extern QString Archiwizacja_przy_wyjsciu;                 // ARCH_ZAK, T/N
extern QString Info_o_platnosciach;                       // INFO_PLAT, T/N
extern QString Kod_uslugi_laczonej;                       // USLUGA_L1
extern QString Sposob_rozliczania;                        // ROZL_OSNOC, T N C B
extern double Cena_osobonoclegu;                          // CENA_OSNOC
extern QString Pobyt_ze_starej_rez;                       // STARE_REZ, T/N
extern QString Overbooking;                               // OVERBOOK, T/N
extern QString Koniec_parkingu_z_pobytem;                 // KON_PARK, T/N
extern QString Koniec_depozytu_z_pobytem;                 // KON_DEP, T/N
extern QString Program_gastronomiczny;                    // PR_GASTRO, T/N
extern QString Kod_gastro_1, Kod_gastro_2, Kod_gastro_3;  // KOD_GASTRO_1..3
extern QString Vat_gastro_1, Vat_gastro_2, Vat_gastro_3;  // VAT_GASTRO_1..3
extern QString Centrala_telefoniczna;                     // CENTRALA, T/N
extern QString Wyz_1A, Wyz_2A, Wyz_3A, Wyz_4A, Wyz_5A;    // WYZ_1A..5A, meals of the first day
extern QString Wyz_1B, Wyz_2B, Wyz_3B, Wyz_4B, Wyz_5B;    // WYZ_1B..5B, meals of the next days
extern QString Dane_karty_wymagane;                       // DANE_KART, T/N
extern QString Odswiezanie_w_sieci;                       // ODSW, T/N; held only
extern QString Drukuj_uwagi_fa;                           // DRUK_UWAGI_FA, T/N
extern QString Drukuj_uwagi_pa;                           // DRUK_UWAGI_PA, T/N
extern QString Drukuj_kod_kraju;                          // DRUK_KOD_KR, T/N
extern int Rozmiar_kalendarza;                            // ROZMIAR_K, 1-4
extern QString Kalkulacja_wyzywienia;                     // KALK_WYZ, T/N
extern QString Posilki_na_dokumencie;                     // PREC_WYZ, T/N
extern QString Klient_detaliczny;                         // KL_DETAL, T/N
extern QString Zwloka_taksy;                              // ZWLOKA_TK: "N" charges one-night stays
extern int Pl_sn, Pl_ob, Pl_ko, Pl_oc, Pl_pr;             // PL_SN..PL_PR, 1 paid / 0
extern QString Ob_sn, Ob_ob, Ob_ko, Ob_oc, Ob_pr;         // OB_SN..OB_PR, T/N obligatory
extern QString Taksa_na_dokumentach;                      // TAKSA_DOK, T/N

// ---- TEMP ----
extern QString Komputer_drukarki_fisk;  // TEMP.DF_KOMP

// ---- The running program ----
extern int Rok_dokumentow;          // the year the document lists show
extern QString Uzytkownik;          // NAME of the logged-in user
extern QString Kod_uzytkownika;     // KOD_UZYT of the logged-in user
extern QString Status_uzytkownika;  // "RECEPCJONISTA", "KIEROWNIK" or "SZEF"
extern int Nowa_poczta;             // 1 when the last login found unread mail

// The last year that year fields, spins and the plan's navigation accept.
inline constexpr int Rok_graniczny = 2099;

// ---- Values handed between windows ----
extern int Wybrana_firma;            // ID_FI chosen by the company picker
extern int Wybrana_rezerwacja;       // ID_REZ a handler works on
extern int Wybrany_pobyt;            // ID_PB a handler works on
extern int Pobyt_rozliczenia;        // ID_PB of the stay being settled, 0 none
extern int Platnik_rozliczenia;      // ID_GO of the paying guest of the settlement
extern double Zaliczka_rozliczenia;  // advance already paid for the settled stays
extern int Rozliczenie_wiele;        // 1 when several stays are settled (L_POBYT.ZNAK = 'R')
extern int Tryb_wydruku;             // 0 print, 1 preview
extern int Rodzaj_zadania_fisk;      // kind of fiscal request

// ---- Sort and filter of the list windows ----
// Sort: the ORDER BY text of the list. Filter: extra WHERE conditions with their bound values
// (Filtr_listy of core/Filtr_listy.h).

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

// Reads SYSTEM, SYSTEM_2 and TEMP.DF_KOMP into the settings copies (first row of each, columns
// by name). A null text column gives the empty text; a null number gives its default
// (price group, tariff and plan size 1, anything else 0); a table without a row leaves the
// copies at those defaults. Query failures report and abort as the shared routines do.
void Wczytaj_ustawienia();

// Puts every settings copy back to its default (empty texts, defaults of the numbers).
void Wyczysc_ustawienia();

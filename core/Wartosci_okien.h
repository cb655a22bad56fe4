#pragma once
// Values handed between windows.
#include <QString>

#include <functional>

extern int Wybrana_firma;            // ID_FI chosen by the company picker
extern int Wybrana_rezerwacja;       // ID_REZ a handler works on
extern int Wybrany_pobyt;            // ID_PB a handler works on
extern int Wybrany_pobyt_ar;         // ID_PB of the stays archive a handler works on
extern int Pobyt_rozliczenia;        // ID_PB of the stay being settled, 0 none
extern int Platnik_rozliczenia;      // ID_GO of the paying guest of the settlement
extern double Zaliczka_rozliczenia;  // advance already paid for the settled stays
extern int Rozliczenie_wiele;        // 1 when several stays are settled (L_POBYT.ZNAK = 'R')
extern int Tryb_wydruku;             // 0 print, 1 preview
extern int Rodzaj_zadania_fisk;      // kind of fiscal request
extern int Sposob_liczenia_zaw;      // price basis the last contents form left: 1 net, 2 gross, 0 none yet

// The settings window's memo of the invoices' footer text (SYSTEM_2.UWAGI_DOK): an invoice
// printout puts the stored text it prints there. Unset where that window does not exist.
extern std::function<void(const QString& uwagi)> Memo_uwag_dokumentow;

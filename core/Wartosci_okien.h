#pragma once
// Values handed between windows. A settlement hands its state to the document form it opens as
// that form's own data (its Rozliczenie), never through a value here.
#include <QString>

#include <functional>

extern int Wybrana_firma;        // ID_FI chosen by the company picker
extern int Wybrana_rezerwacja;   // ID_REZ a handler works on
extern int Wybrany_pobyt;        // ID_PB a handler works on
extern int Wybrany_pobyt_ar;     // ID_PB of the stays archive a handler works on
extern int Tryb_wydruku;         // 0 print, 1 preview
extern int Rodzaj_zadania_fisk;  // kind of fiscal request
extern int Sposob_liczenia_zaw;  // price basis the last contents form left: 1 net, 2 gross, 0 none yet

// The settings window's memo of the invoices' footer text (SYSTEM_2.UWAGI_DOK): an invoice
// printout puts the stored text it prints there. Unset where that window does not exist.
extern std::function<void(const QString& uwagi)> Memo_uwag_dokumentow;

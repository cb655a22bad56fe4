/*
 * Defines the values windows pass to one another, initially zero or unset.
 */
#include "core/Wartosci_okien.h"

int Wybrana_firma = 0, Wybrana_rezerwacja = 0, Wybrany_pobyt = 0, Wybrany_pobyt_ar = 0;
int Tryb_wydruku = 0, Rodzaj_zadania_fisk = 0, Sposob_liczenia_zaw = 0;
std::function<void(const QString&)> Memo_uwag_dokumentow;

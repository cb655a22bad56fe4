#pragma once
// Stock of goods moved by the lines of a document being saved.
#include "core/Stanowisko.h"

// Moves the stock (L_TOWARY.STAN_TW) of every good by znak times the change from the lines the
// document id_dok has stored (none for a new one) to the work lines of the area st.komp that are
// about to replace them: each good once, by its difference, and a good whose quantity did not
// change is not touched. Services and missing articles do not move. Runs before the lines are
// rewritten, in the same unit of work. znak: 1 for a receipt, -1 for an issue.
void Przesun_stany_o_zmiane(Stanowisko& st, int id_dok, int znak);

// The same for a correction: moves the stock of every good by znak times the change from the
// quantity changes correction id_dok has stored (ILOSC of its lines) to the changes of the area's
// correction work rows (TEMP_02.ILOSC_2 of its changed lines) about to replace them. znak: -1 for
// a sales correction, 1 for a purchase correction.
void Przesun_stany_korekty(Stanowisko& st, int id_dok, int znak);

// After Przesun_stany_o_zmiane (or Przesun_stany_korekty) with the same znak, before the stored
// lines are replaced: whether a good the move lowered is now below zero.
bool Zmiana_ponizej_zera(Stanowisko& st, int id_dok, int znak);
bool Zmiana_korekty_ponizej_zera(Stanowisko& st, int id_dok, int znak);

// Holds the rows of the goods named by the work lines of st.komp and the stored lines of id_dok to
// the end of the unit of work, so two saves that move one good run one after the other and a check
// of its stock cannot go stale before the write. A good held by another workstation's save is
// refused with a message.
void Zablokuj_towary(Stanowisko& st, int id_dok);

// True when the stock of every good (TYP_TW 'T') of the work lines covers them, the quantities of
// all lines of one good added up and the stored lines of id_dok (0: none) counted back into stock
// first, as an edit returns them.
bool Stany_pokrywaja_wydanie(Stanowisko& st, int id_dok);

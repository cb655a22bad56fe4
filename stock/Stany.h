#pragma once
// Stock of goods moved by the lines of a document being saved.
#include "core/Stanowisko.h"

// Moves the stock (L_TOWARY.STAN_TW) of every good by znak times the change from the lines the
// document id_dok has stored (none for a new one) to the work lines of the area st.komp that are
// about to replace them: each good once, by its difference, and a good whose quantity did not
// change is not touched. Services and missing articles do not move. Runs before the lines are
// rewritten, in the same unit of work. znak: 1 for a receipt, -1 for an issue.
void Przesun_stany_o_zmiane(Stanowisko& st, int id_dok, int znak);

#pragma once
// The search pieces that saves leave for later. A save of a cash row, a reservation, a stay or a
// sales document queues its row (TROJKI_ZALEGLE) instead of writing the row's three-letter pieces,
// dozens of rows each on another page of their table's index; Uzupelnij_trojki writes them later,
// many rows' at once. A list's find takes a queued row of its table for one that may hold the text.
#include "platform/db/Database.h"

#include <QString>

// The rows of a pieces' table (L_KASA_TRI, L_REZERWA_TRI, L_POBYT_TRI, L_DOKUMENTY_TRI) whose
// pieces are not written yet: a statement of one key column; empty for a table whose pieces are
// written with their row.
QString Zalegle_trojki(const QString& tabela_trojek);

// Writes the pieces of up to `ile` queued rows in a transaction of its own and commits; the rows
// written, or -1 when another workstation was writing the same rows (the next run takes them).
int Uzupelnij_trojki(db::Connection& polaczenie, int ile = 100);

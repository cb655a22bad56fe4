#pragma once
// The search pieces that saves leave for later. A save of a cash row, a reservation, a stay or a
// sales document queues its row (TROJKI_ZALEGLE) instead of writing the row's three-letter pieces,
// dozens of rows each on another page of their table's index; Uzupelnij_trojki writes them later,
// many rows' at once. A list's find takes a queued row of its table for one that may hold the text.
#include "platform/db/Database.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// The rows of a pieces' table (L_KASA_TRI, L_REZERWA_TRI, L_POBYT_TRI, L_DOKUMENTY_TRI) whose
// pieces are not written yet: a statement of one key column; empty for a table whose pieces are
// written with their row.
QString Zalegle_trojki(const QString& tabela_trojek);

// Writes the pieces of up to `ile` queued rows in a transaction of its own and commits; the rows
// written: 0 also while another workstation writes the queue (one writer at a time), -1 when the
// run failed and rolled back (the next run takes its rows).
int Uzupelnij_trojki(db::Connection& polaczenie, int ile = 100);

// Writes the queue away from the caller's thread: each turn runs on a thread of its own, so the
// window that asks waits neither for the writing nor for its commit. The turns share one
// attachment of their own, kept from the first turn to the writer's end: an attachment's end makes
// every workstation that holds numbers read again which attachments live.
class Pisarz_trojek {
public:
    Pisarz_trojek() = default;
    ~Pisarz_trojek();  // waits for the turn under way
    Pisarz_trojek(const Pisarz_trojek&) = delete;
    Pisarz_trojek& operator=(const Pisarz_trojek&) = delete;

    // Starts a turn of up to `ile` rows on the database `parametry` name; false, starting nothing,
    // while the last turn is still under way.
    bool Tura(const db::ConnectParams& parametry, int ile = 100);
    bool W_toku() const { return watek_.joinable() && !gotowe_; }
    // Waits for the turn under way; what the last turn returned (as Uzupelnij_trojki, -1 also
    // when it could not attach).
    int Czekaj();

private:
    std::unique_ptr<db::Connection> polaczenie_;  // used by one turn at a time
    std::thread watek_;
    std::atomic<bool> gotowe_{true};
    std::atomic<int> wynik_{0};
};

#pragma once
// What a user reads for a database failure, and the retry of work another workstation holds.
// Another workstation's lock or change (a row held, changed or erased under the statement), a taken
// key and a text too long for its column each have their Polish message; anything else is "Błąd bazy danych: " with its
// code (the database's own text goes to the log only). No raw database message reaches a box.
#include "platform/db/Error.h"

#include <QString>

#include <chrono>
#include <functional>

extern const QString Komunikat_konfliktu;
extern const QString Komunikat_zajetego_klucza;
extern const QString Komunikat_za_dlugiego_tekstu;

bool Konflikt_blokady(const db::Error& e);  // lock conflict, deadlock, update conflict
// Konflikt_blokady, or a row another workstation erased or changed under the statement ("cannot
// update erased record", "no current record for fetch operation"): each a change of another
// workstation that the user is told of in words, never by its code.
bool Konflikt_zapisu(const db::Error& e);
bool Zajety_klucz(const db::Error& e);    // a unique or primary key already taken
bool Za_dlugi_tekst(const db::Error& e);  // a text beyond its column
QString Komunikat_bledu_bazy(const db::Error& e);

// Why a local database cannot be opened by this user, in Polish, from the files themselves: the
// database file missing, its folder or the file closed to this user, the engine's lock folder
// ($FIREBIRD_LOCK) or a file in it closed to this user. Empty for a server's database or when the
// files are in order.
QString Przyczyna_braku_bazy(const QString& baza);
// The part of it about the lock folder, which making a database needs as well.
QString Przyczyna_braku_blokad();
// What a start-up says after "Nie mogę połączyć się z bazą danych !!!": the reason found in the
// files, else the message of the failure.
QString Przyczyna_braku_polaczenia(const QString& baza, const db::Error& e);

// Runs `praca` again while another workstation holds the row it takes (transactions do not wait)
// until `koniec`; false when the row stayed held. `praca` must be safe to repeat in the same unit
// (a failed statement leaves the transaction as it was before it).
bool Ponawiaj_do(const std::function<void()>& praca, std::chrono::steady_clock::time_point koniec);

// The pause before try `proba` (0, 1, ...) of a row another workstation holds: 1 ms at first,
// growing to 6 ms, each with up to 1 ms at random, so a row held for a few milliseconds is taken
// soon after it is let go and workstations waiting together do not try in step.
void Przerwa_przed_ponowieniem(int proba);

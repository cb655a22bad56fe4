#pragma once
// The schema upgrade chain: brings the database's schema up to the program's version by running
// the upgrade scripts of the program folder (the current folder), one version step at a time.
#include <QString>

#include <chrono>

// The program's own schema version.
inline constexpr const char* Wersja_programu = "2.31";

// PROGRAM.VER_BASE of the first row of PROGRAM (through the shared query 2, left open).
QString Wersja_bazy();

// One step each: runs its script ("118.sql" ... "231.sql") through Wykonaj_skrypt.
void Aktualizacja_118();
void Aktualizacja_119();
void Aktualizacja_120();
void Aktualizacja_121();
void Aktualizacja_122();
void Aktualizacja_123();
void Aktualizacja_124();
void Aktualizacja_125();
void Aktualizacja_126();
void Aktualizacja_127();
void Aktualizacja_128();
void Aktualizacja_129();
void Aktualizacja_130();
void Aktualizacja_201();
void Aktualizacja_202();
void Aktualizacja_203();
void Aktualizacja_204();
void Aktualizacja_205();
void Aktualizacja_206();
void Aktualizacja_207();
void Aktualizacja_208();
void Aktualizacja_209();
void Aktualizacja_210();
void Aktualizacja_211();
void Aktualizacja_212();
void Aktualizacja_213();
void Aktualizacja_214();
void Aktualizacja_215();
void Aktualizacja_216();
void Aktualizacja_217();
void Aktualizacja_218();
void Aktualizacja_219();
void Aktualizacja_220();
void Aktualizacja_221();
void Aktualizacja_222();
void Aktualizacja_223();
void Aktualizacja_224();
void Aktualizacja_225();
void Aktualizacja_226();
void Aktualizacja_227();
void Aktualizacja_228();
void Aktualizacja_229();
void Aktualizacja_230();
void Aktualizacja_231();

// How long the upgrade waits for another workstation that holds the PROGRAM row (tests shorten it).
inline std::chrono::milliseconds Upgrade_lock_wait = std::chrono::minutes(10);

// The chain run at start-up. Returns true when the start-up goes on; false when the program must
// end (a database newer than the program, or a script that failed; both messages already shown).
// Each step runs while this workstation holds the PROGRAM row and only when the version read under
// that lock still equals the step's From version, so two workstations starting together on an old
// schema never run one script twice.
bool Aktualizuj_baze();

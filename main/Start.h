#pragma once
// Start-up of the main program at a workstation: connection, schema, settings copies, clean-up
// of this workstation's leftovers, the fiscal print server and the user list. Each step that
// fails reports itself; the caller then ends the program with a non-zero code.
#include <QString>
#include <QStringList>

#include <functional>

// The program's formats: Polish locale with the decimal comma; dates travel as "yyyy-MM-dd".
void Ustaw_formaty();

// Steps 1-4: formats, sort texts, wiru.ini of the folder and the connection of Proc (account
// from wiru-konto.ini beside it). False after "Nie mogę połączyć się z bazą danych !!!".
bool Polacz_z_baza(const QString& folder = QStringLiteral("."));

struct Stan_startu {
    QString uzytkownik_proponowany;  // TEMP.UZYT
    QStringList uzytkownicy;         // NAME of every UZYTKOWNICY row, as the database returns them
    QString data, czas;              // of the start
    bool bonkas_uruchomiony = false;
};

// The schema upgrade chain; false when the start-up must stop (a newer database, a failed
// script). Replaceable for tests; by default the chain of core/Update (Aktualizuj_baze).
extern std::function<bool()> Aktualizacja_schematu;

// Starting the fiscal print server; replaceable for tests.
extern std::function<bool()> Uruchom_bonkas;

// Starting another program of the suite (by name, with its arguments) without waiting for it;
// false when it could not be started. Replaceable for tests.
extern std::function<bool(const QString& program, const QStringList& argumenty)> Uruchom_program;

// Steps 5-15 on the connected Proc. komputer: the workstation name (Pobierz_nazwe_komputera
// when empty). False when a step failed (already reported).
bool Start_po_polaczeniu(Stan_startu& stan, const QString& komputer = {});

// Whether this workstation starts the fiscal print server (DRUK_FISK "T" and DF_KOMP naming
// this workstation, letter case ignored).
bool Czy_uruchomic_bonkas();

// The text of status panel 1: "Data:  " date "       Czas:  " time.
QString Tekst_zegara(const QString& data, const QString& czas);

// NAME of every user who may log in (archived users and the empty placeholder row left out), in
// the order the database returns them.
QStringList Lista_uzytkownikow();
// TEMP.UZYT, the user proposed in the login box.
QString Proponowany_uzytkownik();

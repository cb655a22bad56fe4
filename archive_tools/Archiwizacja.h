#pragma once
// The runs of the backup tool (Skrytar) and the restore tool (Odskrytar) and what they share: the
// database's place, the file tested before the server is called, the account of the service manager.
// A run reads the service's output to its end and judges by its final status; the old backup and
// the live database are replaced only by a finished, successful result: a backup sealed at its end
// that restores a whole database, a restore whose result is whole, online and of its version.
#include "platform/db/Services.h"

#include <QString>

#include <functional>

// What a tool holds while it runs: read from the settings files at start.
struct Archiwum {
    QString Folder_programu;  // folder current at start: arch.ini and wiru-konto.ini live there
    QString Nazwa_bazy;       // from wiru.ini: a local path, or "host:path" on a server
    QString Folder_archiwum;  // from arch.ini, changed by the folder chooser
};

// How a run ended: Przerwany stops before the request (the window stays open); the others reached
// the server, after which the tool ends.
enum class Wynik_runu { Wykonany, Nieudany, Przerwany };

using Postep = std::function<void(const QString& linia)>;

// The database name taken apart: host "" for a local file; otherwise "srv" or "127.0.0.1/3050".
struct Miejsce_bazy {
    QString host;
    QString sciezka;
};
Miejsce_bazy Rozbierz_nazwe_bazy(const QString& nazwa_bazy);

// The file whose existence a run tests before it calls the server: the path itself for a local
// file or a server on this computer; empty (the test fails) for a server elsewhere or a name
// without a path.
QString Plik_bazy(const QString& nazwa_bazy);

// The service manager's place and account: the host of the database, the account of
// wiru-konto.ini in the program folder (the embedded engine needs none). db::Error when the file
// may be read by others.
db::ServiceParams Konto_uslug(const QString& folder_programu, const QString& host);

// "&Wykonaj" of Skrytar: writes arch.ini, creates the folder, backs up into a file beside
// hotel.gbk, seals it, reads it back to its end and restores it on trial beside the live database;
// renames it over hotel.gbk once all of that went well, then counts the live database's index
// statistics anew (they steer the server's plans). Shows its messages.
Wynik_runu Archiwizuj(const Archiwum& a, const Postep& postep = {});

// "&Wykonaj" of Odskrytar: asks first, refuses a backup whose seal does not match, restores into a
// file beside the live database and puts it in the live one's place once the service has ended
// well and the restored database is whole and online. Shows its messages.
Wynik_runu Dearchiwizuj(const Archiwum& a, const Postep& postep = {});

// The file the restore writes before the swap, and the file the backup writes before the rename.
QString Plik_odtwarzany(const QString& plik_bazy);
QString Plik_archiwum_nowy(const QString& folder_archiwum);

// The seal after the engine's backup: "WIRU-GBK", the length of what precedes it (8 bytes, low
// first) and its SHA-256. The restore service stops at the backup's own end and ignores it.
// A backup cut or changed anywhere, by as little as one byte, no longer matches its seal.
bool Zapieczetuj_archiwum(const QString& plik);
// Empty when the file ends with the seal of all that precedes it; otherwise why not (Polish).
QString Sprawdz_pieczec(const QString& plik);

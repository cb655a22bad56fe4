#pragma once
// An edit form against a second workstation: what the other does between the form's opening and
// its save (edits the record and saves first, deletes it, archives it, changes one row of it, holds
// it without changing it, nothing), each on a database of its own, on the embedded engine and
// through the test server. Afterwards the save is refused with nothing written and the other's work
// whole, or, when nothing changed or the rows were only held, stored as the test computed by hand.
#include "core/Stanowisko.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace rownolegle {

// Obok: changes what the form neither shows nor writes back (a print mark, the stock an article
// keeps, a kept search text): no change of the record, so the save stores and the other's change
// stays.
enum class Inne { Nic, Edytuje, Usuwa, Archiwizuje, Zmienia_wiersz, Zmienia_zaplate, Trzyma, Obok };
const char* Opis(Inne co);

// One edit form. Its rules share the case's state (the keys `przygotuj` made) through what they
// capture; each case starts on a fresh database.
struct Forma {
    QString nazwa;
    // The record and what it needs, written and committed before the form opens.
    std::function<void(Stanowisko&)> przygotuj;
    // The form's opening (its reads) and its save, each one unit of work of the first workstation.
    std::function<void(Stanowisko&)> otworz;
    std::function<void(Stanowisko&)> zapisz;
    // What the other workstation does, in its own unit of work, for the actions the form has.
    std::map<Inne, std::function<void(Stanowisko&)>> inne;
    // Holds the record's rows without changing them in the other's unit of work; the runner ends
    // that unit a moment after the save began, so the save waits for it. A form whose other
    // workstation is a separate process (which lets go by itself) returns how to wait for its end
    // after the save.
    std::function<std::function<void()>(Stanowisko&)> trzymaj;
    // Everything the save or the other workstation may write, as texts.
    std::function<QStringList(Stanowisko&)> zrzut;
    // What `zrzut` reads after the form's save against an unchanged record: computed by hand; and
    // after a save that followed the other's change beside the record (Obok).
    std::function<QStringList()> zapisane;
    std::function<QStringList()> zapisane_obok;
    // The start of the refusal each action gets (none: any refusal in words).
    std::map<Inne, QString> odmowa;
};

// The first column of every row of a select, as texts (null as "-"): for the forms' snapshots.
QStringList Wiersze(Stanowisko& st, const QString& sql, const db::Params& p = {});
// The key an insert ... returning gave.
qint64 Wstaw(Stanowisko& st, const QString& sql, const db::Params& p = {});
// Holds the rows a select names (its statement ends "with lock") in the unit of st.
void Zablokuj(Stanowisko& st, const QString& sql, const db::Params& p = {});

// Runs every action the form has, on the embedded engine and, when the run has it, through the
// test server. Failures are reported as test failures naming the engine, the form and the action.
void Sprawdz_forme(const Forma& f);

// The database of the case running now ("path" or "host:path") and whether it is the server's: for
// a separate process of the other workstation.
struct Baza {
    QString sciezka;
    bool serwer = false;
};
const Baza& Biezaca_baza();

// Starts this test program again as another workstation's process, running `test` (a gtest name)
// with the environment WIRU_INNY_BAZA, WIRU_INNY_SERWER and WIRU_INNY_ZADANIE = `zadanie`.
std::unique_ptr<QProcess> Uruchom_proces(const QString& test, const QString& zadanie);
// Runs the process to its end; false when it failed.
bool Wykonaj_proces(const QString& test, const QString& zadanie);
// In the process: its database connection parameters, or none outside such a process.
bool W_procesie();
db::ConnectParams Parametry_procesu();
QString Zadanie_procesu();

}  // namespace rownolegle

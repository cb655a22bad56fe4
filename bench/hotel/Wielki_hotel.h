#pragma once
// The hotel ten times larger: 3,000 rooms, 100,000 reservations and 100,000 stays (200,000 beds)
// and 1,980 closures from January 2003 to April 2005 (today is 2005-01-10), 1,000,000 guests,
// 10,000 companies, 50,000 articles with their stocktaking list, 1,000,000 sales documents with
// 2,000,000 lines and 1,330,000 VAT rows, 1,000,000 cash rows, 300,000 bar charges and 100,000
// calls, and one stay of four rooms and 60 nights to bill.
//
// It is made once into a cache folder outside the build tree ($WIRU_BENCH_CACHE, else
// $XDG_CACHE_HOME/wiru-bench, else ~/.cache/wiru-bench) and made again only when the file is
// missing or when the generator changes (its version is in the file's name). The file itself stays
// as it was made, in the schema of the build that made it: a program of a newer schema upgrades it
// only frozen (Podlacz_proc) or a copy of it (Aktualizuj), so builds of two schemas measure on one
// file, each in its own schema, one after the other (scripts/bench-pair).
// Benchmarks use that file in place (it takes gigabytes), frozen: every change after Zamroz goes
// to a delta file that Odmroz drops. One engine at a time: never a server and an embedded
// benchmark on it together.
#include "platform/db/Connection.h"

#include <QString>

namespace wielki_hotel {

inline constexpr int kPokoje = 3000, kRezerwacje = 100000, kPobyty = 100000, kGoscie = 1000000, kFirmy = 10000,
                     kTowary = 50000, kDokumenty = 1000000, kKasa = 1000000;
// The stay the bill benchmarks settle and its period.
inline constexpr int kPobyt_rachunku = kPobyty + 1;
inline const char* const kDzis = "2005-01-10";

// The benchmarks on the large hotel run only when asked (WIRU_BENCH_WIELKI=1, scripts/bench
// --wielki): the first run makes it, which takes a long time.
bool Wlaczony();

// The cached database, made first when it is missing or out of date.
QString Baza();

// A file of the hotel (a frozen one, or a copy) upgraded to this program's schema by its upgrade
// chain, as a customer's database is; a file of a newer schema is used as it is.
void Aktualizuj(const QString& plik);

// True when the benchmarks go through the server whose folder (made by scripts/fb-server)
// $WIRU_BENCH_SERVER names.
bool Przez_serwer();
// The database as the benchmarks open it: Baza(), or "host/port:" Baza() through that server,
// and the parameters to attach it.
QString Polaczenie();
db::ConnectParams Parametry();
// The same for another file (a copy of the hotel).
QString Polaczenie(const QString& plik);
db::ConnectParams Parametry(const QString& plik);

// Freezes the file (alter database begin backup, through the attachment p): every change after
// it goes to a delta file beside it. Odmroz, with nothing attached any more, drops the delta and
// gives the file back as it was frozen (nbackup -F). Baza() does it too when it finds a delta
// left by a run that was stopped.
void Zamroz(const db::ConnectParams& p);
void Odmroz();

// The data module Proc attached to the hotel frozen and upgraded to this program's schema;
// Odlacz_proc detaches it and drops every change, the upgrade's too.
void Podlacz_proc();
void Odlacz_proc();

}  // namespace wielki_hotel

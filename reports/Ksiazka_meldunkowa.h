#pragma once
// The guest register book: every guest in a bed of a stay that arrived within the range (a stay
// that leaves on its arrival day excepted), one line per occupied bed, landscape A4.
//
// Work rows: the header row in TEMP_07 under the printing window's work area (Stanowisko::komp),
// written by Przygotuj_ksiazke_meldunkowa and read back by it; replaced by the next preparation of
// that area and deleted when the area is freed.
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

#include <array>
#include <vector>

struct Wiersz_ksiazki {
    QString nazwa_go, pesel, nr_dok, kraj, k_p, miasto, ulica, nr, data_roz, data_zak, nr_pok;
};

struct Ksiazka_meldunkowa {
    std::array<QString, 3> linie;  // LINIA_1 to LINIA_3 of the owner's data
    QString a;                     // "za okres od ... do ..."
    QString b;                     // the owner's city and today
    std::vector<Wiersz_ksiazki> wiersze;
};

// Dates "yyyy-MM-dd"; the range is not checked (a first day after the last selects no guest).
Ksiazka_meldunkowa Przygotuj_ksiazke_meldunkowa(Stanowisko& st, const QString& od, const QString& do_,
                                                const QString& dzis);

report::Report Uklad_ksiazki_meldunkowej(const Ksiazka_meldunkowa& k);
report::TableRows Wiersze_ksiazki_meldunkowej(const Ksiazka_meldunkowa& k);
// Laid out. Throws report::Error.
report::Document Ksiazka_do_wydruku(const Ksiazka_meldunkowa& k);

#pragma once
// The series of the occupancy and turnover charts, per day of a month or per month of a year.
// Nothing is written.
//
// Occupancy: the person-nights of a day are the guests in the beds of the stays that arrived on it
// or before and leave after it (the departure day does not count, a same-day stay never does, an
// empty bed never does; stays of every state count). The bed-nights offered are the beds of all
// rooms less, for every closure covering the day, the beds of its room or of the whole property;
// overlapping closures each count, so a day may offer none or less than none.
//
// Turnover: the net or gross totals of receipts, sales invoices and their corrections by date of
// sale. An invoice made from a receipt (STATUS 'P') is not counted, its receipt is; purchase and
// warehouse documents never are.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

#include <vector>

struct Oblozenie {
    // Bar i (day of the month or month of the year, from 1) at [i - 1].
    std::vector<qint64> osobonoclegi;
    std::vector<qint64> udostepnione;
    qint64 razem() const;
    qint64 udostepnione_razem() const;
};

// Refuses a month outside 1-12.
Oblozenie Oblozenie_dni(Stanowisko& st, int rok, int miesiac);
Oblozenie Oblozenie_miesiecy(Stanowisko& st, int rok);

// Person-nights over bed-nights offered in percent, rounded half up to 0.01 ("6,21"); empty when
// nothing was offered (none, or less than none under overlapping closures).
QString Procent_oblozenia(qint64 osobonoclegi, qint64 udostepnione);
// "9 ~ 6,21%", or "9" without a percentage.
QString Tekst_oblozenia(qint64 osobonoclegi, qint64 udostepnione);
// "Razem:  9 ~ 6,21%" over all bars.
QString Razem_oblozenia(const Oblozenie& o);

// Bar i at [i - 1]; netto: the net totals, else the gross ones. Refuses a month outside 1-12.
std::vector<Kwota> Obroty_dni(Stanowisko& st, int rok, int miesiac, bool netto);
std::vector<Kwota> Obroty_miesiecy(Stanowisko& st, int rok, bool netto);
// "Razem:  122,00".
QString Razem_obrotow(const std::vector<Kwota>& obroty);

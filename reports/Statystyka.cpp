/*
 * Builds the chart series by reducing a month or a year to a run of day indexes and folding those
 * days into bars. Occupancy is counted day by day in two arrays, which are summed into bars only
 * at the end; turnover goes straight from each dated sum to its bar. The queries run on the
 * caller's connection and transaction and take the period as the bound texts F and L. The text
 * functions below work only on finished series and need no database.
 */
#include "reports/Statystyka.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QDate>

#include <algorithm>
#include <numeric>

namespace {

// A chart's days: a month (a bar a day) or a year (a bar a month).
struct Okres {
    QDate f, l;
    bool miesiace = false;

    static Okres miesiaca(int rok, int miesiac) {
        // Checked before a date is built: month 13 would give an invalid QDate with no days in its
        // month. The exported functions build the period before they call the query code, so a
        // refusal comes before any query.
        if (miesiac < 1 || miesiac > 12) throw msg::Odmowa(QStringLiteral("Wybierz miesiąc z listy."));
        const QDate f(rok, miesiac, 1);
        return {f, f.addDays(f.daysInMonth() - 1), false};
    }
    static Okres roku(int rok) { return {QDate(rok, 1, 1), QDate(rok, 12, 31), true}; }

    // Both ends count: January is 30 days from f to l, plus 1, so 31.
    int dni() const { return int(f.daysTo(l)) + 1; }
    int slupki() const { return miesiace ? 12 : dni(); }
    // In a year, day 31 is 1 February and so goes to bar 1; in a month the day index is the bar
    // index.
    int slupek(int dzien) const { return miesiace ? f.addDays(dzien).month() - 1 : dzien; }
    db::Params p() const { return {{"F", Data_tekst(f)}, {"L", Data_tekst(l)}}; }
    // Day of the period of a date text; -1 before it, dni() after it.
    int dzien(const QString& data) const { return int(std::clamp<qint64>(f.daysTo(Data_z_tekstu(data)), -1, dni())); }
    // Expects one value for each day of the period, indexed from 0.
    std::vector<qint64> na_slupki(const std::vector<qint64>& dzienne) const {
        std::vector<qint64> s(slupki(), 0);
        for (int d = 0; d < dni(); ++d) s[slupek(d)] += dzienne[d];
        return s;
    }
};

Oblozenie oblozenie(Stanowisko& st, const Okres& o) {
    db::Query q(st.polaczenie, st.transakcja);
    // The placeholder room 0 is no room.
    q.setSql(QStringLiteral("select coalesce(sum(MIEJSCA), 0) from L_POKOJE where NR_POK <> 0"));
    q.open();
    const qint64 miejsca = q.value(0).toLongLong();
    q.close();

    std::vector<qint64> udostepnione(o.dni(), miejsca), osobonoclegi(o.dni(), 0);
    // A closure covers its first day up to the day before its last; room 0 closes the property.
    q.setSql(
        QStringLiteral("select B.NR_POK, B.DATA_ROZ, B.DATA_ZAK, coalesce(P.MIEJSCA, 0) from L_BEZCZYN B"
                       " left join L_POKOJE P on P.NR_POK = B.NR_POK"
                       " where B.DATA_ROZ <= :L and B.DATA_ZAK > :F"));
    q.bind(o.p());
    for (q.open(); !q.eof(); q.next()) {
        // Room 0 takes the beds of all rooms, tested by number before the joined beds are used. A
        // closure whose room has no row in L_POKOJE takes 0 beds.
        const qint64 zamkniete = q.value(0).toLongLong() == 0 ? miejsca : q.value(3).toLongLong();
        const int od = std::max(0, o.dzien(q.value(1).toString())), do_ = o.dzien(q.value(2).toString());
        for (int d = od; d < do_; ++d) udostepnione[d] -= zamkniete;
    }
    q.close();

    // Stays with the same two dates come as one row with their number of occupied beds, so the day
    // loop runs once per pair of dates.
    q.setSql(
        QStringLiteral("select P.DATA_ROZ, P.DATA_ZAK, count(*) from L_OBSADA O"
                       " join L_POBYT P on P.ID_PB = O.ID_PB"
                       " where O.ID_GO <> 0 and P.DATA_ZAK > :F and P.DATA_ROZ <= :L and P.DATA_ROZ < P.DATA_ZAK"
                       " group by P.DATA_ROZ, P.DATA_ZAK"));
    q.bind(o.p());
    for (q.open(); !q.eof(); q.next()) {
        const qint64 goscie = q.value(2).toLongLong();
        // The clamped ends cut a stay to the period. One from 30 January to 2 February gives
        // January the days 29 and 30 (the end is clamped to 31) and February only day 0.
        const int od = std::max(0, o.dzien(q.value(0).toString())), do_ = o.dzien(q.value(1).toString());
        for (int d = od; d < do_; ++d) osobonoclegi[d] += goscie;
    }
    q.close();
    // The order must follow the fields of Oblozenie: both are vectors of the same type, so a swap
    // would still compile.
    return {o.na_slupki(osobonoclegi), o.na_slupki(udostepnione)};
}

std::vector<Kwota> obroty(Stanowisko& st, const Okres& o, bool netto) {
    db::Query q(st.polaczenie, st.transakcja);
    // A column name cannot be a bound parameter, so it is put into the text, chosen from two fixed
    // names.
    q.setSql(
        QStringLiteral("select DATA_SPR, sum(%1) as SUMA from L_DOKUMENTY"
                       " where STATUS = 'N' and TYP_DOK in ('PA', 'FS', 'KFS') and DATA_SPR >= :F and DATA_SPR <= :L"
                       " group by DATA_SPR")
            .arg(netto ? QStringLiteral("WART_NU") : QStringLiteral("WART_BU")));
    q.bind(o.p());
    std::vector<Kwota> s(o.slupki());
    for (q.open(); !q.eof(); q.next()) {
        const int d = o.dzien(q.value(0).toString());
        // A day outside the period has no bar to index, and a sum is null when all its amounts are
        // null.
        if (d < 0 || d >= o.dni() || q.isNull(QStringLiteral("SUMA"))) continue;
        s[o.slupek(d)] += Kwota::z_pola(q, QStringLiteral("SUMA"));
    }
    return s;
}

}  // namespace

qint64 Oblozenie::razem() const { return std::accumulate(osobonoclegi.begin(), osobonoclegi.end(), qint64(0)); }

qint64 Oblozenie::udostepnione_razem() const {
    return std::accumulate(udostepnione.begin(), udostepnione.end(), qint64(0));
}

Oblozenie Oblozenie_dni(Stanowisko& st, int rok, int miesiac) { return oblozenie(st, Okres::miesiaca(rok, miesiac)); }

Oblozenie Oblozenie_miesiecy(Stanowisko& st, int rok) { return oblozenie(st, Okres::roku(rok)); }

QString Procent_oblozenia(qint64 osobonoclegi, qint64 udostepnione) {
    if (udostepnione <= 0) return {};
    // Hundredths of a percent, half up, in whole numbers (person-nights are never negative).
    const qint64 setne = (osobonoclegi * 20000 + udostepnione) / (2 * udostepnione);
    return Kwota::z_groszy(setne).tekst();
}

QString Tekst_oblozenia(qint64 osobonoclegi, qint64 udostepnione) {
    const QString p = Procent_oblozenia(osobonoclegi, udostepnione);
    return p.isEmpty() ? QString::number(osobonoclegi) : QStringLiteral("%1 ~ %2%").arg(osobonoclegi).arg(p);
}

QString Razem_oblozenia(const Oblozenie& o) {
    // The percentage comes from the two totals, not from an average of the bars' percentages, so
    // bars with more beds offered weigh more.
    return QStringLiteral("Razem:  ") + Tekst_oblozenia(o.razem(), o.udostepnione_razem());
}

std::vector<Kwota> Obroty_dni(Stanowisko& st, int rok, int miesiac, bool netto) {
    return obroty(st, Okres::miesiaca(rok, miesiac), netto);
}

std::vector<Kwota> Obroty_miesiecy(Stanowisko& st, int rok, bool netto) { return obroty(st, Okres::roku(rok), netto); }

QString Razem_obrotow(const std::vector<Kwota>& obroty) {
    return QStringLiteral("Razem:  ") + Kwota::suma(obroty).tekst();
}

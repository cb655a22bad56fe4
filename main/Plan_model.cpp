/*
 * Lays rooms and their bookings on a grid covering the month before the shown one, the shown month
 * and the month after. Dates become columns counted from 1 at the period's first day, and rooms
 * become rows counted from 2. Navigation only recalculates the period; the bars follow when
 * Wczytaj reads the database or Wypelnij is given rows. Both set the period first, then the sorted
 * rooms, then the bars, because a bar's column depends on the period and its row on the room list.
 * Records with malformed dates, with an end not after their start or with an unlisted room get no
 * bar.
 */
#include "main/Plan_model.h"

#include "core/Procedury.h"
#include "core/Teksty.h"

#include <QDate>

#include <algorithm>
#include <climits>

namespace {

// A character that is not a digit gives a value so negative that the whole number stays below 1
// and fails the range test: "1x" becomes 10 - 1000000.
inline int cyfra(QChar c) {
    const ushort u = c.unicode();
    return u >= '0' && u <= '9' ? int(u - '0') : -1000000;
}

QString tekst_daty(int rok, int miesiac, int dzien) {
    return QStringLiteral("%1-%2-%3")
        .arg(rok)
        .arg(miesiac, 2, 10, QLatin1Char('0'))
        .arg(dzien, 2, 10, QLatin1Char('0'));
}

}  // namespace

int Dzien_z_daty(const QString& data) {
    // Only the first ten characters count, so a text with a time after the date is accepted.
    if (data.size() < 10 || data[4] != u'-' || data[7] != u'-') return INT_MIN;
    const int rok = cyfra(data[0]) * 1000 + cyfra(data[1]) * 100 + cyfra(data[2]) * 10 + cyfra(data[3]);
    const int mies = cyfra(data[5]) * 10 + cyfra(data[6]);
    const int dzien = cyfra(data[8]) * 10 + cyfra(data[9]);
    // The month is tested before the day, so Dni_miesiaca is asked only about months 1 to 12.
    if (rok < 1 || mies < 1 || mies > 12 || dzien < 1 || dzien > Dni_miesiaca(mies, rok)) return INT_MIN;
    // Julian day numbers turn the distance between two dates into a subtraction, across months and
    // years.
    return int(QDate(rok, mies, dzien).toJulianDay());
}

int Dzien_tygodnia(const QString& data) {
    // Days from a Monday, plus one, brought into 1..7.
    int w = Dzien_z_daty(data) - Dzien_z_daty(QStringLiteral("2001-12-31")) + 1;
    // The remainder keeps the sign in C++, so dates before the reference Monday need the
    // correction: 2001-12-30 gives 0 and becomes 7, Sunday. The text must be a well-formed date.
    w %= 7;
    if (w <= 0) w += 7;
    return w;
}

// January and December borrow a month from the neighbouring year. Dla(2024, 1) covers December
// 2023 to February 2024, with 31 + 31 + 29 = 91 columns.
Okres_planu Okres_planu::Dla(int rok, int miesiac) {
    Okres_planu o;
    o.y2 = rok;
    o.m2 = miesiac;
    o.y1 = miesiac == 1 ? rok - 1 : rok;
    o.m1 = miesiac == 1 ? 12 : miesiac - 1;
    o.y3 = miesiac == 12 ? rok + 1 : rok;
    o.m3 = miesiac == 12 ? 1 : miesiac + 1;
    o.d1 = Dni_miesiaca(o.m1, o.y1);
    o.d2 = Dni_miesiaca(o.m2, o.y2);
    o.d3 = Dni_miesiaca(o.m3, o.y3);
    o.poczatek = tekst_daty(o.y1, o.m1, 1);
    // Day 31 may not exist in that month, but as text it still sorts after the month's last day
    // and before the next month. Use it for comparisons only, since Dzien_z_daty rejects such a
    // date.
    o.koniec = tekst_daty(o.y3, o.m3, 31);
    o.pierwszy_dzien = tekst_daty(o.y2, o.m2, 1);
    o.Dzien_tyg_okresu = Dzien_tygodnia(o.poczatek);
    o.Dzien_tyg_miesiaca = Dzien_tygodnia(o.pierwszy_dzien);
    return o;
}

int Okres_planu::Kolumna(const QString& data) const {
    const int d = Dzien_z_daty(data);
    // The result is not limited to the period: with a start of 2023-12-01, 2024-01-15 gives 46,
    // while 2023-11-30 gives 0.
    return d == INT_MIN ? INT_MIN : d - Dzien_z_daty(poczatek) + 1;
}

// The reverse of Kolumna for columns 1 to Kolumny(). With d1 = 31, column 46 is day 15 of the
// second month. The range is not checked.
QString Okres_planu::Data_kolumny(int kolumna) const {
    if (kolumna <= d1) return tekst_daty(y1, m1, kolumna);
    if (kolumna <= d1 + d2) return tekst_daty(y2, m2, kolumna - d1);
    return tekst_daty(y3, m3, kolumna - d1 - d2);
}

int Okres_planu::Dzien_kolumny(int kolumna) const {
    if (kolumna <= d1) return kolumna;
    if (kolumna <= d1 + d2) return kolumna - d1;
    return kolumna - d1 - d2;
}

int Okres_planu::Miesiac_kolumny(int kolumna) const { return kolumna <= d1 ? 1 : kolumna <= d1 + d2 ? 2 : 3; }

// Both the weekday and the column are shifted to start at 0 for the remainder, then back. A period
// starting on a Friday (5) has a Monday in column 4: (4 + 3) % 7 + 1 = 1.
int Okres_planu::Dzien_tyg_kolumny(int kolumna) const { return (Dzien_tyg_okresu - 1 + kolumna - 1) % 7 + 1; }

QString Pokoj_planu::Etykieta() const { return QStringLiteral("%1 (%2)").arg(nr_pok).arg(miejsca); }

TPlan_model::TPlan_model() { Ustaw_okres(); }

// Must follow every change of rok_ or miesiac_, as the columns are worked out from okres_ alone.
void TPlan_model::Ustaw_okres() { okres_ = Okres_planu::Dla(rok_, miesiac_); }

void TPlan_model::Ustaw_miesiac(int rok, int miesiac) {
    rok_ = rok;
    // Okres_planu::Dla treats only 1 and 12 as edges, so a month out of range would give
    // neighbours that do not exist. The year is taken as given.
    miesiac_ = std::clamp(miesiac, 1, 12);
    Przewin_plan = true;
    Ustaw_okres();
}

bool TPlan_model::Wstecz_rok() {
    // Set before the limit is tested, so a press at the limit still asks for a scroll, though it
    // returns false.
    Przewin_plan = true;
    if (!Wstecz_rok_aktywny()) return false;
    --rok_;
    Ustaw_okres();
    return true;
}

bool TPlan_model::Naprzod_rok() {
    Przewin_plan = true;
    if (!Naprzod_rok_aktywny()) return false;
    ++rok_;
    Ustaw_okres();
    return true;
}

bool TPlan_model::Wstecz() {
    Przewin_plan = true;
    if (!Wstecz_aktywny()) return false;
    // One step back from January 2024 is December 2023.
    if (miesiac_ == 1) {
        miesiac_ = 12;
        --rok_;
    } else {
        --miesiac_;
    }
    Ustaw_okres();
    return true;
}

bool TPlan_model::Naprzod() {
    Przewin_plan = true;
    if (!Naprzod_aktywny()) return false;
    if (miesiac_ == 12) {
        miesiac_ = 1;
        ++rok_;
    } else {
        ++miesiac_;
    }
    Ustaw_okres();
    return true;
}

bool TPlan_model::Wstecz_rok_aktywny() const { return rok_ > Rok_min; }
bool TPlan_model::Naprzod_rok_aktywny() const { return rok_ < Rok_max; }
// In Rok_min the steps back go on until January.
bool TPlan_model::Wstecz_aktywny() const { return rok_ > Rok_min || (rok_ == Rok_min && miesiac_ > 1); }
// December of Rok_max is the last month that can be reached this way; its period still runs into
// the following January.
bool TPlan_model::Naprzod_aktywny() const { return rok_ < Rok_max || (rok_ == Rok_max && miesiac_ < 12); }

int TPlan_model::Wiersz_pokoju(int nr_pok) const {
    // The binary search relies on pokoje_ being sorted by room number. It finds the first number
    // not below the one sought, hence the equality test after it.
    const auto it = std::lower_bound(pokoje_.begin(), pokoje_.end(), nr_pok,
                                     [](const Pokoj_planu& p, int nr) { return p.nr_pok < nr; });
    if (it == pokoje_.end() || it->nr_pok != nr_pok) return -1;
    // The third room has index 2 and so row 4.
    return int(it - pokoje_.begin()) + 2;
}

// The order by is required by the binary search in Wiersz_pokoju, since Wczytaj does not sort the
// rooms again.
QString TPlan_model::Sql_pokoi() {
    // Room 0 is the database's placeholder, never a plan row.
    return QStringLiteral("select NR_POK,MIEJSCA from L_POKOJE where NR_POK <> 0 order by NR_POK");
}

QString TPlan_model::Sql_rodzaju(int rodzaj) {
    // A record belongs to the period when it ends on or after its start and begins on or before
    // its end, so one reaching over either edge is included. The other queries use the same test.
    static const QString rez = QStringLiteral(
        "select L_REZERWA.DATA_ROZ,L_REZERWA.DATA_ZAK,L_POKREZ.NR_POK,L_GOSCIE.NAZWA_GO"
        " from (L_REZERWA inner join L_POKREZ on L_REZERWA.ID_REZ = L_POKREZ.ID_REZ)"
        " inner join L_GOSCIE on L_REZERWA.ID_GO = L_GOSCIE.ID_GO"
        " where L_REZERWA.ARCH = 'N' and L_REZERWA.DATA_ZAK >= :POCZ and L_REZERWA.DATA_ROZ <= :KON"
        " and L_REZERWA.POTWIERDZ = '%1'"
        " order by L_POKREZ.NR_POK,L_REZERWA.DATA_ROZ");
    static const QString pob = QStringLiteral(
        "select L_POBYT.DATA_ROZ,L_POBYT.DATA_ZAK,L_OBSADA.NR_POK,L_GOSCIE.NAZWA_GO"
        " from (L_POBYT inner join L_OBSADA on L_POBYT.ID_PB = L_OBSADA.ID_PB)"
        " inner join L_GOSCIE on L_POBYT.ID_GO = L_GOSCIE.ID_GO"
        " where L_OBSADA.POZ = 1 and L_POBYT.DATA_ROZ <= :KON and L_POBYT.DATA_ZAK >= :POCZ and %1"
        " order by L_OBSADA.NR_POK,L_POBYT.DATA_ROZ");
    switch (rodzaj) {
    case Rez_niepotwierdzona: return rez.arg(QStringLiteral("Nie"));
    case Rez_potwierdzona: return rez.arg(QStringLiteral("Tak"));
    // A checked-out stay is over from its check-out on, whatever departure it names: its rooms are
    // free then, for the room list and for new bookings alike, and its hint says so.
    case Pobyt_aktualny: return pob.arg(QStringLiteral("L_POBYT.ARCH = 'N'"));
    case Pobyt_zakonczony: return pob.arg(QStringLiteral("L_POBYT.ARCH = 'T'"));
    case Pokoj_nieczynny:
        return QStringLiteral(
            "select L_BEZCZYN.DATA_ROZ,L_BEZCZYN.DATA_ZAK,L_BEZCZYN.NR_POK from L_BEZCZYN"
            " where L_BEZCZYN.DATA_ZAK >= :POCZ and L_BEZCZYN.DATA_ROZ <= :KON and L_BEZCZYN.NR_POK <> 0"
            " order by L_BEZCZYN.NR_POK,L_BEZCZYN.DATA_ROZ");
    // A closure with room 0 stands for the whole property. The unequal join pairs it with every
    // room except 0, so 2 closures and 10 rooms give 20 rows.
    case Obiekt_nieczynny:
        return QStringLiteral(
            "select L_BEZCZYN.DATA_ROZ,L_BEZCZYN.DATA_ZAK,L_POKOJE.NR_POK"
            " from L_POKOJE inner join L_BEZCZYN on L_POKOJE.NR_POK <> L_BEZCZYN.NR_POK"
            " where L_BEZCZYN.DATA_ZAK >= :POCZ and L_BEZCZYN.DATA_ROZ <= :KON and L_BEZCZYN.NR_POK = 0"
            " order by L_POKOJE.NR_POK,L_BEZCZYN.DATA_ROZ");
    case Overbooking_plan:
        return QStringLiteral(
            "select TEMP_10.DATA_ROZ,TEMP_10.DATA_ZAK,TEMP_10.NR_POK from TEMP_10"
            " where TEMP_10.DATA_ZAK >= :POCZ and TEMP_10.DATA_ROZ <= :KON"
            " order by TEMP_10.NR_POK,TEMP_10.DATA_ROZ");
    }
    // An unknown kind gives an empty text.
    return {};
}

db::Params TPlan_model::Parametry(int rodzaj, const Okres_planu& okres, const QString& dzis, const QString& teraz) {
    return {{QStringLiteral("POCZ"), okres.poczatek}, {QStringLiteral("KON"), okres.koniec}};
}

void TPlan_model::Wczytaj(const QString& dzis, const QString& teraz) {
    Ustaw_okres();
    const QString d = dzis.isEmpty() ? Data_dzis() : dzis;
    const QString t = teraz.isEmpty() ? Czas_teraz() : teraz;

    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();

    // Rooms are collected aside and moved in after the read, so a failed room query leaves the
    // former list.
    std::vector<Pokoj_planu> pokoje;
    q.setSql(Sql_pokoi());
    q.open();
    const int n = q.fetchAll();
    pokoje.reserve(n);
    for (int i = 0; i < n; ++i) {
        pokoje.push_back({q.value(i, 0).toInt(), q.value(i, 1).toInt()});
    }
    q.close();
    pokoje_ = std::move(pokoje);
    dzis_ = d;
    kol_dzis_ = 0;
    {
        // A malformed date gives INT_MIN here, which fails the test and leaves 0.
        const int k = okres_.Kolumna(d);
        if (k >= 1 && k <= okres_.Kolumny()) kol_dzis_ = k;
    }

    // The day before the period, so that subtracting it gives a column directly: the first day
    // becomes 1.
    const int dzien0 = Dzien_z_daty(okres_.poczatek) - 1;
    for (int rodzaj = 0; rodzaj < Liczba_rodzajow; ++rodzaj) {
        // While overbooking is off its table is not read; the bars keep what they held.
        if (rodzaj == Overbooking_plan && !overbooking) continue;
        auto& paski = paski_[rodzaj];
        paski.clear();
        q.setSql(Sql_rodzaju(rodzaj));
        // The same query object serves each kind, so the former values are removed before new ones
        // are bound.
        q.clearBindings();
        q.bind(Parametry(rodzaj, okres_, d, t));
        q.open();
        const int ile = q.fetchAll();
        const int iRoz = q.fieldIndex(QStringLiteral("DATA_ROZ"));
        const int iZak = q.fieldIndex(QStringLiteral("DATA_ZAK"));
        const int iPok = q.fieldIndex(QStringLiteral("NR_POK"));
        // The closure and overbooking queries have no such column; their bars get an empty name.
        const int iNaz = q.fieldIndex(QStringLiteral("NAZWA_GO"));
        paski.reserve(ile);
        for (int i = 0; i < ile; ++i) {
            const int nr = q.value(i, iPok).toInt();
            const int wiersz = Wiersz_pokoju(nr);
            if (wiersz < 0) continue;
            const int a = Dzien_z_daty(q.value(i, iRoz).toString());
            const int b = Dzien_z_daty(q.value(i, iZak).toString());
            // A record must end at least one day after it starts.
            if (a == INT_MIN || b == INT_MIN || b <= a) continue;
            // Columns are not cut to the period: an arrival two days before its first day gets
            // column -1.
            paski.push_back({wiersz, nr, a - dzien0, b - dzien0, iNaz >= 0 ? q.value(i, iNaz).toString() : QString()});
        }
        q.close();
    }
}

void TPlan_model::Wypelnij(std::vector<Pokoj_planu> pokoje,
                           const std::array<std::vector<Rekord_planu>, Liczba_rodzajow>& rekordy, const QString& dzis) {
    Ustaw_okres();
    // Does for given rows what the room query does in SQL: drops room 0 and sorts by number.
    pokoje.erase(std::remove_if(pokoje.begin(), pokoje.end(), [](const Pokoj_planu& p) { return p.nr_pok == 0; }),
                 pokoje.end());
    std::sort(pokoje.begin(), pokoje.end(),
              [](const Pokoj_planu& a, const Pokoj_planu& b) { return a.nr_pok < b.nr_pok; });
    // Must come before Uloz, which looks up rows in this list and spreads closures over it.
    pokoje_ = std::move(pokoje);
    dzis_ = dzis.isEmpty() ? Data_dzis() : dzis;
    const int k = okres_.Kolumna(dzis_);
    kol_dzis_ = k >= 1 && k <= okres_.Kolumny() ? k : 0;
    Uloz(rekordy);
}

void TPlan_model::Uloz(const std::array<std::vector<Rekord_planu>, Liczba_rodzajow>& rekordy) {
    const int dzien0 = Dzien_z_daty(okres_.poczatek) - 1;
    for (int rodzaj = 0; rodzaj < Liczba_rodzajow; ++rodzaj) {
        // Each kind is laid here whatever the overbooking flag says, unlike in Wczytaj.
        auto& paski = paski_[rodzaj];
        paski.clear();
        std::vector<Rekord_planu> lista = rekordy[rodzaj];
        if (rodzaj == Obiekt_nieczynny) {
            // A closure of the whole property (room 0) lies on every room, as its join gives it.
            std::vector<Rekord_planu> rozwiniete;
            for (const Rekord_planu& r : lista) {
                // Records of this kind that name a single room are skipped, as the query's NR_POK
                // = 0 does.
                if (r.nr_pok != 0) continue;
                for (const Pokoj_planu& p : pokoje_)
                    rozwiniete.push_back({p.nr_pok, r.data_roz, r.data_zak, QString()});
            }
            // Gives the order of the query: by room, then by first day.
            std::stable_sort(rozwiniete.begin(), rozwiniete.end(), [](const Rekord_planu& a, const Rekord_planu& b) {
                return a.nr_pok != b.nr_pok ? a.nr_pok < b.nr_pok : a.data_roz < b.data_roz;
            });
            lista = std::move(rozwiniete);
        }
        for (const Rekord_planu& r : lista) {
            // The queries' own period filter, as text comparisons.
            if (r.data_zak < okres_.poczatek || r.data_roz > okres_.koniec) continue;
            const int wiersz = Wiersz_pokoju(r.nr_pok);
            if (wiersz < 0) continue;
            const int a = Dzien_z_daty(r.data_roz);
            const int b = Dzien_z_daty(r.data_zak);
            if (a == INT_MIN || b == INT_MIN || b <= a) continue;
            paski.push_back({wiersz, r.nr_pok, a - dzien0, b - dzien0, r.nazwa});
        }
        // Groups the bars by row; the stable sort keeps the given order of first days within a
        // room.
        std::stable_sort(paski.begin(), paski.end(),
                         [](const Pasek_planu& a, const Pasek_planu& b) { return a.wiersz < b.wiersz; });
    }
}

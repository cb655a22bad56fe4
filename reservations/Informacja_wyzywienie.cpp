/*
 * Builds the week of meal counts behind the board window, and the printed kitchen totals of one
 * day. The two opening methods set the mode tag and the day range, then hand a Monday to przejdz,
 * which refills the seven days. The week steps start from the Monday on display, so a week has to
 * be opened before they are used. Kitchen weeks and the printout go through the same query of
 * daily sums, while booking weeks read this workstation's TEMP_09 rows.
 */
#include "reservations/Informacja_wyzywienie.h"

#include "platform/db/Database.h"

#include <map>

namespace wyzywienie {

namespace {

// Each sum is named S_ plus its column, so sumy can fetch it back through the same Kolumna(k). The
// left join keeps rows whose ID_REZ is null or 0 and so have no match in L_REZERWA; an inner join
// would lose the meals of stays.
QString sumy_sql() {
    QStringList s;
    for (int k = 0; k < kIlosci; ++k) s << QStringLiteral("coalesce(sum(W.%1), 0) S_%1").arg(Kolumna(k));
    // A stay's rows carry no reservation; a reservation counts while it is not archived.
    return QStringLiteral(
               "select W.DATA, %1 from L_WYZYW W left join L_REZERWA R on R.ID_REZ = W.ID_REZ"
               " where W.DATA between :OD and :DO and (coalesce(W.ID_REZ, 0) = 0 or R.ARCH = 'N')"
               " group by W.DATA")
        .arg(s.join(QStringLiteral(", ")));
}

// Totals of the days from..to by date.
std::map<QString, Ilosci> sumy(Stanowisko& st, const QString& od, const QString& do_) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sumy_sql());
    q.bind({{QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_}});
    // A day without rows gets no entry, so the caller supplies the zeros. The key has to be the
    // same date text that Dzien_po yields, or the lookup in przejdz finds nothing.
    std::map<QString, Ilosci> wynik;
    for (q.open(); !q.eof(); q.next()) {
        Ilosci il{};
        for (int k = 0; k < kIlosci; ++k) il[size_t(k)] = int(q.asInt(QStringLiteral("S_") + Kolumna(k)));
        wynik[q.asString(QStringLiteral("DATA"))] = il;
    }
    q.close();
    return wynik;
}

}  // namespace

Ilosci Sumy_dnia(Stanowisko& st, const QString& data) {
    // The same day as both bounds gives one group at most, so the first entry is the whole answer.
    const auto s = sumy(st, data, data);
    return s.empty() ? Ilosci{} : s.begin()->second;
}

void Informacja::Otworz_rezerwacje(Stanowisko& st, const QString& pierwszy, const QString& ostatni) {
    tag_ = 1;
    pierwszy_ = pierwszy;
    ostatni_ = ostatni;
    przejdz(st, Poniedzialek(pierwszy));
}

void Informacja::Otworz_kuchnie(Stanowisko& st, const QString& dzis) {
    tag_ = 2;
    pierwszy_ = ostatni_ = dzis;
    platne_.fill(false);  // the charged boxes belong to booking mode
    przejdz(st, Poniedzialek(dzis));
}

// Neither step checks the booking's range; a caller limits the movement by Nastepny_wlaczony and
// Poprzedni_wlaczony.
void Informacja::Nastepny_tydzien(Stanowisko& st) { przejdz(st, Dzien_po(dni_[0].data, 7)); }
void Informacja::Poprzedni_tydzien(Stanowisko& st) { przejdz(st, Dzien_po(dni_[0].data, -7)); }

void Informacja::przejdz(Stanowisko& st, const QString& poniedzialek) {
    const QString niedziela = Dzien_po(poniedzialek, 6);
    for (int d = 0; d < kDni; ++d) {
        Dzien& dzien = dni_[size_t(d)];
        dzien.data = Dzien_po(poniedzialek, d);
        dzien.ilosc.fill(0);
        // Dates are compared as text, which relies on the year-month-day form with leading zeros.
        dzien.wlaczony = Kuchnia() || (pierwszy_ <= dzien.data && dzien.data <= ostatni_);
    }
    if (Kuchnia()) {
        poprzedni_ = nastepny_ = true;
        const auto s = sumy(st, poniedzialek, niedziela);
        for (Dzien& dzien : dni_)
            if (auto it = s.find(dzien.data); it != s.end()) dzien.ilosc = it->second;
        return;
    }
    // For a booking from the 8th to the 20th shown in the week from the 6th to the 12th, there is
    // nothing earlier (8 < 6 is false) but a later week exists (20 > 12).
    poprzedni_ = pierwszy_ < poniedzialek;
    nastepny_ = ostatni_ > niedziela;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    QStringList kolumny;
    for (int k = 0; k < kIlosci; ++k) kolumny << Kolumna(k);
    q.setSql(QStringLiteral("select first 1 %1, PL_1, PL_2, PL_3, PL_4, PL_5 from TEMP_09"
                            " where KOMP = :KOMP and DATA = :D")
                 .arg(kolumny.join(QStringLiteral(", "))));
    for (Dzien& dzien : dni_) {
        q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("D"), dzien.data}});
        q.open();
        q.fetchAll();
        // A day without a TEMP_09 row keeps the zeros filled in above.
        if (!q.isEmpty()) {
            for (int k = 0; k < kIlosci; ++k) dzien.ilosc[size_t(k)] = int(q.asInt(Kolumna(k)));
            for (int n = 0; n < kPosilkow; ++n) platne_[size_t(n)] = q.asInt(QStringLiteral("PL_%1").arg(n + 1)) != 0;
        }
        q.close();
    }
}

const QStringList& Podpisy_raportu() {
    static const QStringList p = [] {
        const QStringList nazwy = {QStringLiteral("Śniadanie"), QStringLiteral("Obiad"), QStringLiteral("Kolacja"),
                                   QStringLiteral("Obiadokolacja"), QStringLiteral("Prowiant")};
        QStringList out;
        // Full portion, then half, for each meal: index 2n and 2n+1, the order of the count
        // columns, since the layout pairs caption k with total k.
        for (const QString& n : nazwy) out << n << n + QStringLiteral(" - połówka");
        return out;
    }();
    return p;
}

report::Report Uklad_raportu_wyzywienia(const QString& data, const Ilosci& sumy) {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Raport ilościowy wyżywienia");
    const double szer = r.page.bodyWidth();
    const Font tytul{QStringLiteral("Times New Roman CE"), 18, true};
    const Font podtytul{QStringLiteral("Times New Roman CE"), 12, true};
    const Font wiersz{QStringLiteral("Arial CE"), 12};
    constexpr double kPierwszy = 40, kOdstep = 9;
    // With ten rows this is 40 + 10 * 9 + 5 = 135; the last row starts at 40 + 9 * 9 = 121, so it
    // stays inside the band.
    r.title.height = kPierwszy + kIlosci * kOdstep + 5;
    r.title.elements = {label(0, 8, QStringLiteral("Raport ilościowy wyżywienia"), tytul, Align::Center, szer),
                        label(0, 20, QStringLiteral("na dzień ") + data, podtytul, Align::Center, szer)};
    for (int k = 0; k < kIlosci; ++k) {
        const double y = kPierwszy + k * kOdstep;
        r.title.elements.push_back(label(30, y, Podpisy_raportu()[k], wiersz));
        r.title.elements.push_back(label(110, y, QString::number(sumy[size_t(k)]), wiersz, Align::Right, 30));
    }
    return r;
}

report::Document Raport_wyzywienia_do_druku(Stanowisko& st, const QString& data) {
    return report::layout(Uklad_raportu_wyzywienia(data, Sumy_dnia(st, data)));
}

}  // namespace wyzywienie

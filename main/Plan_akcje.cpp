/*
 * Picks the proposed arrival by comparing dates as text, which works because "yyyy-MM-dd" sorts in
 * date order, and counts a day's arrivals with a query.
 */
#include "main/Plan_akcje.h"

#include "core/Teksty.h"
#include "platform/db/Database.h"

Dni_z_planu Dni_nowej_rezerwacji(const QString& dzien_na_planie, const QString& dzis) {
    // An empty day sorts before any date, so it gives today.
    const QString od = dzien_na_planie > dzis ? dzien_na_planie : dzis;
    return {od, Nastepny_dzien(od)};
}

Dni_z_planu Dni_nowego_pobytu(const QString& dzien_na_planie, const QString& dzis) {
    // Without the explicit test an empty day would count as earlier than today.
    const QString od = !dzien_na_planie.isEmpty() && dzien_na_planie < dzis ? dzien_na_planie : dzis;
    return {od, Nastepny_dzien(od)};
}

int Przyjazdy_dnia(Stanowisko& st, const QString& dzien) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select count(*) ILE from L_REZERWA where DATA_ROZ = :D and ARCH <> 'T'"));
    q.bind(QStringLiteral("D"), dzien);
    q.open();
    return int(q.asInt("ILE"));
}

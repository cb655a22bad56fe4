/*
 * Works out the climate fee from the beds in this workstation's work rows and lists the rooms used
 * to price one side of a split stay.
 */
#include "stays/Koszt_pobytu.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"

Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_, const QString& zwloka) {
    const int noce = Liczba_dni(od, do_);
    // One night with "N" is charged, one night with any other value is not; from two nights on the
    // value plays no part.
    if (noce < 1 || (noce == 1 && zwloka != "N")) return {};
    const Kwota s = Suma_kwot(st, QStringLiteral("select sum(KWOTA_TK) SUMA from L_POZOB where KOMP = :KOMP"),
                              {{QStringLiteral("KOMP"), st.komp}});
    // Multiplied in whole grosze, so nothing is rounded: two beds at 2.50 make 500, and three
    // nights 1500, that is 15.00.
    return Kwota::z_groszy(s.grosze() * noce);
}

Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_) {
    return Oplata_klimatyczna(st, od, do_, Zwloka_taksy);
}

QList<int> Pokoje_czesci(Stanowisko& st, const QString& strona) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(strona == "L" ? QStringLiteral("select NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1 order by NR_POK")
                           : QStringLiteral("select NR_POK from L_POZREZ where KOMP = :KOMP order by NR_POK"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    QList<int> pokoje;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) pokoje << q.value(i, 0).toInt();
    return pokoje;
}

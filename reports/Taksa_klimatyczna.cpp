/*
 * Prices the stays that arrived in a period by multiplying person-nights by the tariff's rate,
 * with one query per tariff. SYSTEM.TK_n only selects the slots; the amount comes from stawki.
 */
#include "reports/Taksa_klimatyczna.h"

#include "core/Teksty.h"

Taksa_okresu Oblicz_taksy(Stanowisko& st, const QString& od, const QString& do_, const std::array<Kwota, 3>& stawki,
                          const QString& zwloka) {
    Taksa_okresu t;
    db::Query q(st.polaczenie, st.transakcja);
    for (int k = 0; k < 3; ++k) {
        // One row per stay with the number of its slots at the tariff.
        q.setSql(QStringLiteral("select P.DATA_ROZ, P.DATA_ZAK, count(*) from L_OBSADA O"
                                " join L_POBYT P on P.ID_PB = O.ID_PB"
                                " cross join SYSTEM S"
                                " where P.DATA_ROZ >= :F and P.DATA_ROZ <= :L and O.KWOTA_TK = S.TK_%1"
                                " group by P.ID_PB, P.DATA_ROZ, P.DATA_ZAK")
                     .arg(k + 1));
        q.bind({{"F", od}, {"L", do_}});
        q.open();
        qint64 osobonoce = 0;
        for (; !q.eof(); q.next()) {
            const int n = Liczba_dni(q.value(0).toString(), q.value(1).toString());
            // Three nights with two slots give 3 * 2 = 6; at 2.50 that is 250 * 6 = 1500 grosze.
            // One night counts only for "N", and zero or less adds nothing.
            if (n > 1 || (n == 1 && zwloka == QLatin1String("N"))) osobonoce += n * q.value(2).toLongLong();
        }
        q.close();
        t.taryfy[k] = Kwota::z_groszy(stawki[k].grosze() * osobonoce);
        t.razem += t.taryfy[k];
    }
    return t;
}

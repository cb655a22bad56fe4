#include "stock/Stany.h"

#include <vector>

void Przesun_stany_o_zmiane(Stanowisko& st, int id_dok, int znak) {
    const db::Params p{{"KOMP", st.komp}, {"ID_DOK", id_dok}};
    std::vector<qint64> towary;
    {
        db::Query q(st.polaczenie, st.transakcja);
        // In key order, so two saves lock the goods rows one way round.
        q.setSql(QStringLiteral("select ID_TW from TEMP_01 where KOMP = :KOMP and ID_TW is not null union "
                                "select ID_TW from L_POZDOK where ID_DOK = :ID_DOK and ID_TW is not null order by 1"));
        q.bind(p);
        q.open();
        for (int n = q.fetchAll(), i = 0; i < n; ++i) towary.push_back(q.value(i, 0).toLongLong());
    }
    // The difference is computed by the database on the exact quantities.
    const QString nowe = QStringLiteral(
        "coalesce((select sum(T.ILOSC) from TEMP_01 T where T.KOMP = :KOMP and T.ID_TW = :ID_TW), 0)");
    const QString stare = QStringLiteral(
        "coalesce((select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK = :ID_DOK and P.ID_TW = :ID_TW), 0)");
    const QString sql = QStringLiteral(
                            "update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :ZNAK * (%1 - %2) "
                            "where ID_TW = :ID_TW and TYP_TW in ('T', 'X') and %1 <> %2")
                            .arg(nowe, stare);
    for (qint64 id_tw : towary)
        Wykonaj(st, sql, {{"KOMP", st.komp}, {"ID_DOK", id_dok}, {"ID_TW", id_tw}, {"ZNAK", znak}});
}

/*
 * Collects the guest names stored for one company; a null name comes out as an empty string.
 */
#include "core/Osoby_firmy.h"

QStringList Osoby_firmy(Stanowisko& st, int id_fi) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NAZWA_GO from L_GOSCIE where ID_FI = :ID"));
    q.bind({{"ID", id_fi}});
    q.open();
    QStringList osoby;
    for (int n = q.fetchAll(), i = 0; i < n; ++i) osoby << q.value(i, 0).toString();
    return osoby;
}

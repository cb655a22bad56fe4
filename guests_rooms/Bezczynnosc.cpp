/*
 * Keeps the closures stored in L_BEZCZYN: reads them as a list, adds one after checking the period
 * against reservations and stays, and deletes one by key. The work runs in the workstation's
 * transaction and nothing here calls commit, so finishing it is left to the caller. A refusal goes
 * through msg::odmow, and the code after it counts on that call not returning.
 */
#include "guests_rooms/Bezczynnosc.h"

#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"

namespace bezczynnosc {

std::vector<Zamkniecie> Lista(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK from L_BEZCZYN where ID_BEZ <> 0"
                       " order by DATA_ROZ, ID_BEZ"));
    q.open();
    std::vector<Zamkniecie> out;
    for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next())
        out.push_back({int(q.asInt(QStringLiteral("ID_BEZ"))), int(q.asInt(QStringLiteral("NR_POK"))),
                       q.asString(QStringLiteral("DATA_ROZ")), q.asString(QStringLiteral("DATA_ZAK"))});
    return out;
}

int Dodaj(Stanowisko& st, bool caly_obiekt, const QString& pokoj, const QString& od, const QString& do_dnia) {
    if (!caly_obiekt && pokoj.isEmpty()) msg::odmow(QStringLiteral("Musisz wybrać pokój !"));
    // The dates are compared as text, so they must come in a form whose text order is date order,
    // such as 2024-05-01 before 2024-05-04. Equal dates are refused, as such a closure would cover
    // no night.
    if (!(od < do_dnia)) msg::odmow(QStringLiteral("Złe ustawienie daty !"));
    int nr_pok = 0;
    if (!caly_obiekt) {
        bool ok = false;
        // Spaces around the number are accepted. A text of spaces alone passes the empty check
        // above and is refused here.
        nr_pok = pokoj.trimmed().toInt(&ok);
        if (!ok) msg::odmow(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(pokoj), msg::Kind::Error);
    }

    Zablokuj_pokoje(st, {nr_pok}, caly_obiekt);

    db::Query q(st.polaczenie, st.transakcja);
    // Both ends are compared strictly, so touching periods don't clash. With a closure from the
    // 10th to the 13th, a stay from the 13th to the 15th passes (13 < 13 fails), while one from
    // the 12th to the 14th is refused.
    const db::Params okres{{QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_dnia}};
    if (caly_obiekt) {
        q.setSql(
            QStringLiteral("select first 1 1 from RDB$DATABASE where"
                           " exists(select 1 from L_REZERWA R where R.DATA_ROZ < :DO and R.DATA_ZAK > :OD)"
                           " or exists(select 1 from L_POBYT T where T.DATA_ROZ < :DO and T.DATA_ZAK > :OD)"));
        q.bind(okres);
        q.open();
        if (!q.isEmpty()) msg::odmow(QStringLiteral("W wybranym okresie istnieją rezerwacje lub pobyty !"));
    } else {
        // Dates stand on the reservation or stay and rooms on L_POKREZ or L_OBSADA, hence the
        // joins.
        q.setSql(
            QStringLiteral("select first 1 1 from RDB$DATABASE where"
                           " exists(select 1 from L_POKREZ K inner join L_REZERWA R on R.ID_REZ = K.ID_REZ"
                           "  where K.NR_POK = :NR and R.DATA_ROZ < :DO and R.DATA_ZAK > :OD)"
                           " or exists(select 1 from L_OBSADA O inner join L_POBYT T on T.ID_PB = O.ID_PB"
                           "  where O.NR_POK = :NR and T.DATA_ROZ < :DO and T.DATA_ZAK > :OD)"));
        db::Params p = okres;
        p.emplace_back(QStringLiteral("NR"), nr_pok);
        q.bind(p);
        q.open();
        if (!q.isEmpty())
            msg::odmow(QStringLiteral("Dla tego pokoju w wybranym okresie istnieją rezerwacje lub pobyty !"));
    }
    q.close();

    q.setSql(
        QStringLiteral("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (:NR, :OD, :DO) returning ID_BEZ"));
    db::Params p = okres;
    p.emplace_back(QStringLiteral("NR"), nr_pok);
    q.bind(p);
    q.execute();
    return int(q.asInt(QStringLiteral("ID_BEZ")));
}

// A key that matches no row deletes nothing, and the caller isn't told.
void Usun(Stanowisko& st, int id_bez) {
    if (id_bez == 0) return;  // the placeholder row stays
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("delete from L_BEZCZYN where ID_BEZ = :ID"));
    q.bind(QStringLiteral("ID"), id_bez);
    q.execute();
}

}  // namespace bezczynnosc

/*
 * Finds the rooms and occupants a service can be booked for, and checks the chosen occupant again
 * at saving. Pokoje_biezacych_pobytow gives the rooms, Goscie_pokoju the people in one of them,
 * and Gosc_do_zapisu reads the chosen one again by key. The queries treat ID_GO 0 as a place
 * without a guest and leave it out.
 */
#include "services/Gosc_uslugi.h"

#include "platform/messages/Odmowa.h"

namespace uslugi {

namespace {

// Reads the query's current row; a statement used with it must select these six columns under
// these names.
Gosc_pokoju wiersz(const db::Query& q) {
    Gosc_pokoju g;
    g.id_ob = int(q.asInt("ID_OB"));
    g.id_pb = int(q.asInt("ID_PB"));
    g.nr_pok = int(q.asInt("NR_POK"));
    g.nazwa = q.asString("NAZWA_GO");
    g.data_roz = q.asString("DATA_ROZ");
    g.data_zak = q.asString("DATA_ZAK");
    return g;
}

}  // namespace

QList<int> Pokoje_biezacych_pobytow(Stanowisko& st, const QString& dzis) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // A stay from the 10th to the 12th matches on the 10th and 11th only. POZ = 1 keeps a room
    // from being repeated for its further occupants.
    q.setSql(
        "select O.NR_POK from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
        " where P.DATA_ROZ <= :D and P.DATA_ZAK > :D and O.POZ = 1 and O.ID_GO <> 0"
        " order by O.NR_POK");
    q.bind("D", dzis);
    QList<int> pokoje;
    for (q.open(); !q.eof(); q.next()) pokoje << int(q.asInt("NR_POK"));
    return pokoje;
}

QList<Gosc_pokoju> Goscie_pokoju(Stanowisko& st, int nr_pok, const QString& dzis) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "select O.ID_OB, O.ID_PB, O.NR_POK, G.NAZWA_GO, P.DATA_ROZ, P.DATA_ZAK from L_OBSADA O"
        " join L_POBYT P on P.ID_PB = O.ID_PB left join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " where P.DATA_ROZ <= :D and P.DATA_ZAK > :D and O.NR_POK = :POK and O.ID_GO <> 0"
        " order by O.POZ, O.ID_OB");
    q.bind({{"D", dzis}, {"POK", nr_pok}});
    QList<Gosc_pokoju> goscie;
    for (q.open(); !q.eof(); q.next()) goscie << wiersz(q);
    return goscie;
}

Gosc_pokoju Gosc_do_zapisu(Stanowisko& st, int nr_pok, int id_ob) {
    if (id_ob <= 0) msg::odmow("Musisz wybrać gościa !!!");
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "select O.ID_OB, O.ID_PB, O.NR_POK, G.NAZWA_GO, P.DATA_ROZ, P.DATA_ZAK from L_OBSADA O"
        " join L_POBYT P on P.ID_PB = O.ID_PB left join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " where O.ID_OB = :ID and O.ID_GO <> 0");
    q.bind("ID", id_ob);
    q.open();
    // The end of data is tested first, as NR_POK can be read only from a row that exists.
    if (q.eof() || q.asInt("NR_POK") != nr_pok) msg::odmow("Musisz wybrać gościa !!!");
    return wiersz(q);
}

}  // namespace uslugi

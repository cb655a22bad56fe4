/*
 * Reads what the choice of a closing document needs: the buyer for an invoice, the names of the
 * guests in the stays' beds, and the advance and balance messages. The two lookups only read,
 * starting the caller's transaction if none is active and leaving it open; the two message
 * builders touch no database and return an empty string for a zero amount.
 */
#include "settlement/Wybor_dokumentu.h"

#include "core/Zapytania.h"

Nabywca_rachunku Nabywca_faktury(Stanowisko& st, int tryb, int id_pb) {
    Nabywca_rachunku n;
    // Several stays get no buyer: only the message is set, before any transaction is started.
    if (tryb != 1) {
        n.komunikat = Wiele_wg_brutto;
        return n;
    }
    st.transakcja.ensureStarted();
    n.id_fi = int(Liczba(st,
                         QStringLiteral("select G.ID_FI from L_POBYT P join L_GOSCIE G on G.ID_GO = P.ID_GO"
                                        " where P.ID_PB = :ID"),
                         {{QStringLiteral("ID"), id_pb}}));
    if (n.id_fi == 0) {
        n.komunikat = Gosc_bez_firmy;
        return n;
    }
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select NAZWA_FI_1, NIP_FI, MIASTO_FI, ULICA_FI, NR_FI, DETAL from L_FIRMY where ID_FI = :FI"));
    q.bind(QStringLiteral("FI"), n.id_fi);
    q.open();
    if (q.isEmpty()) {
        // The guest's key points to no company row, so it is cleared again; id_fi stays non-zero
        // only when the company's data was read.
        n.id_fi = 0;
        n.komunikat = Brak_firmy_w_kartotece;
        return n;
    }
    n.nazwa = q.asString("NAZWA_FI_1");
    n.nip = q.asString("NIP_FI");
    n.miasto = q.asString("MIASTO_FI");
    n.ulica = q.asString("ULICA_FI");
    n.nr = q.asString("NR_FI");
    n.sposob = q.asString("DETAL") == QLatin1String("T") ? 2 : 1;
    db::Query o(st.polaczenie, st.transakcja);
    // Takes in every guest tied to the company, not just the renter of this stay.
    o.setSql(QStringLiteral("select NAZWA_GO from L_GOSCIE where ID_FI = :FI order by ID_GO"));
    o.bind(QStringLiteral("FI"), n.id_fi);
    o.open();
    for (; !o.eof(); o.next())
        if (!o.asString("NAZWA_GO").isEmpty()) n.odbiorcy << o.asString("NAZWA_GO");
    return n;
}

QStringList Wlasciciele_kart(Stanowisko& st, const std::vector<int>& pobyty) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // One name per occupied bed row, so a guest with rows in two stays is listed twice.
    q.setSql(QStringLiteral("select G.NAZWA_GO from L_OBSADA O join L_GOSCIE G on G.ID_GO = O.ID_GO"
                            " where O.ID_PB in (%1) order by O.ID_PB, O.NR_POK, O.POZ")
                 .arg(Lista_kluczy(pobyty)));
    q.open();
    QStringList w;
    for (; !q.eof(); q.next())
        if (!q.asString("NAZWA_GO").isEmpty()) w << q.asString("NAZWA_GO");
    return w;
}

QString Ostrzezenie_zaliczki(int tryb, Kwota zaliczka) {
    if (zaliczka == Kwota()) return {};
    return (tryb == 1 ? QStringLiteral("Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości ")
                      : QStringLiteral("Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w wysokości ")) +
           zaliczka.tekst() + QStringLiteral(" zł !");
}

QString Komunikat_rozrachunku(Kwota reszta) {
    if (reszta > Kwota())
        return QStringLiteral("Uwaga ! Od gościa należy pobrać ") + reszta.tekst() + QStringLiteral(" zł !");
    // The sign picks the sentence and is dropped from the amount: -25 asks to return 25.
    if (reszta < Kwota())
        return QStringLiteral("Uwaga ! Gościowi należy zwrócić ") + (-reszta).tekst() + QStringLiteral(" zł !");
    return {};
}

/*
 * Takes a stay off the list, either by deleting it with its rows or by marking it archived, and
 * sums the cash that decides between the two. The routines that delete and archive do not look at
 * the cash themselves, so the caller has to read the sums and choose first. Both end by refreshing
 * the state of the stay's rooms.
 */
#include "stays/Usuwanie_pobytu.h"

#include "stays/Nowy_pobyt.h"
#include "stays/Pobyty.h"

Zaliczki_pobytu Czytaj_zaliczki_pobytu(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // Documents of other kinds add 0, and a stay without cash rows gives 0 for both sums. KP 200,
    // BP 50 and KW 100 give 250 taken and 100 returned, a balance of 150.
    q.setSql(QStringLiteral(
        "select coalesce(sum(iif(TYP_DK in ('KP', 'BP'), WART, 0)), 0) PRZYJETE,"
        " coalesce(sum(iif(TYP_DK in ('KW', 'BW'), WART, 0)), 0) ZWROCONE from L_KASA where ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    return {Kwota::z_pola(q, QStringLiteral("PRZYJETE")), Kwota::z_pola(q, QStringLiteral("ZWROCONE"))};
}

QString Komunikat_zaliczek(int id_pb, const Zaliczki_pobytu& z) {
    if (z.saldo() > Kwota())
        return QStringLiteral(
                   "Na pobyt nr %1 przyjęto zaliczkę w kwocie %2 zł !  Pobyt ten zostanie przeniesiony do "
                   "archiwum !")
            .arg(id_pb)
            .arg(z.saldo().tekst());
    // Reached when all was paid back, as with 200 taken and 200 returned. A negative balance gets
    // no message.
    if (z.saldo() == Kwota() && z.do_archiwum())
        return QStringLiteral(
            "Na zadeklarowany pobyt wystawiono dokumenty kasowe ! Zadeklarowany pobyt zostanie przeniesiony do "
            "archiwum jako nie zakończony");
    return {};
}

void Usun_pobyt(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ROZLICZ from L_POBYT where ID_PB = :ID with lock"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    if (q.isEmpty()) return;
    const bool rozliczony = q.asString("ROZLICZ") != "N";
    q.close();
    // Runs before the deletes, while the goods lines still exist. Any value of ROZLICZ other than
    // 'N' counts as settled and skips it.
    if (!rozliczony) Procedura(st, QStringLiteral("AKT_STANOW"), id_pb, 1, 2);
    // Read before the stay's rows are deleted, for the refresh at the end.
    const QList<int> pokoje = Pokoje_pobytu(st, id_pb);
    Wykonaj(st, QStringLiteral("delete from L_OBSADA where ID_PB = :ID"), {{QStringLiteral("ID"), id_pb}});
    Wykonaj(st, QStringLiteral("delete from L_POBYT where ID_PB = :ID"), {{QStringLiteral("ID"), id_pb}});
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_PB = :ID and MENU = 'P'"),
            {{QStringLiteral("ID"), id_pb}});
    Wykonaj(st, QStringLiteral("delete from L_POZPB where ID_PB = :ID"), {{QStringLiteral("ID"), id_pb}});
    Aktualizuj_stan_pokoi(st, pokoje);
}

void Archiwizuj_pobyt(Stanowisko& st, int id_pb) {
    Wykonaj(st, QStringLiteral("update L_POBYT set ARCH = 'T' where ID_PB = :ID"), {{QStringLiteral("ID"), id_pb}});
    Aktualizuj_stan_pokoi(st, Pokoje_pobytu(st, id_pb));
}

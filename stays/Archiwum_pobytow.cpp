/*
 * Restores an archived stay and classifies the sales document of a stay. The restore locks the
 * stay's rooms, tests them for clashes, clears the archive mark, then runs the charge procedures
 * and refreshes the room state. These steps share the workstation's transaction and contain no
 * commit of their own, so the caller decides when they become final.
 */
#include "stays/Archiwum_pobytow.h"

#include "platform/messages/Odmowa.h"
#include "stays/Nowy_pobyt.h"
#include "stays/Pobyty.h"

// Overlap: each period starts before the other ends (texts "yyyy-MM-dd").
void Sprawdz_wycofanie_pobytu(Stanowisko& st, int id_pb) {
    const Dane_pobytu p = Czytaj_pobyt(st, id_pb);
    db::Query q(st.polaczenie, st.transakcja);
    // Both comparisons are strict, so a stay from the 10th to the 12th does not clash with one
    // that starts on the 12th. A closure with NR_POK 0 blocks every room. One clashing room is
    // enough, and the lowest number is reported.
    q.setSql(
        QStringLiteral("select first 1 O.NR_POK from L_OBSADA O where O.ID_PB = :ID and O.POZ = 1 and ("
                       " exists (select 1 from L_OBSADA O2 join L_POBYT P2 on P2.ID_PB = O2.ID_PB"
                       "   where O2.NR_POK = O.NR_POK and O2.POZ = 1 and P2.ID_PB <> :ID and P2.ARCH <> 'T'"
                       "   and P2.DATA_ROZ < :DO and P2.DATA_ZAK > :OD)"
                       " or exists (select 1 from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ"
                       "   where K.NR_POK = O.NR_POK and R.ARCH <> 'T' and R.DATA_ROZ < :DO and R.DATA_ZAK > :OD)"
                       " or exists (select 1 from L_BEZCZYN B where (B.NR_POK = O.NR_POK or B.NR_POK = 0)"
                       "   and B.DATA_ROZ < :DO and B.DATA_ZAK > :OD))"
                       " order by O.NR_POK"));
    q.bind({{QStringLiteral("ID"), id_pb}, {QStringLiteral("OD"), p.data_roz}, {QStringLiteral("DO"), p.data_zak}});
    q.open();
    if (q.isEmpty()) return;
    msg::odmow(QStringLiteral("Pokój nr ") + q.asString("NR_POK") +
               QStringLiteral(" jest już zajęty w okresie tego pobytu.\nNie można wycofać pobytu z archiwum !"));
}

void Wycofaj_pobyt_z_archiwum(Stanowisko& st, int id_pb) {
    // Locking the rooms first keeps a booking of another workstation from slipping in between
    // the check and the update.
    for (int pokoj : Pokoje_pobytu(st, id_pb)) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select NR_POK from L_POKOJE where NR_POK = :N with lock"));
        q.bind(QStringLiteral("N"), pokoj);
        q.open();
        // Firebird locks each row as it is fetched, so the row has to be read for the lock to be
        // taken.
        q.fetchAll();
    }
    Sprawdz_wycofanie_pobytu(st, id_pb);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("update L_POBYT set ARCH = 'N' where ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.execute();
    Procedura(st, QStringLiteral("BAR_ARCH_BAZA"), id_pb);
    Procedura(st, QStringLiteral("TEL_ARCH_BAZA"), id_pb);
    // Runs after the update, when the stay already counts as current.
    Aktualizuj_stan_pokoi(st, Pokoje_pobytu(st, id_pb));
}

Dokument_pobytu Rodzaj_dokumentu_pobytu(Stanowisko& st, int id_dok) {
    // The values -2, -1 and 0 are answered without touching the database.
    if (id_dok == -2) return Dokument_pobytu::Bez_dokumentu;
    if (id_dok == -1) return Dokument_pobytu::Koszt_firmy;
    if (id_dok == 0) return Dokument_pobytu::Brak;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select TYP_DOK from L_DOKUMENTY where ID_DOK = :ID"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    if (q.isEmpty()) return Dokument_pobytu::Brak;
    // Trimmed so that padding from a fixed-width column, such as "PA ", still matches.
    const QString typ = q.asString("TYP_DOK").trimmed();
    if (typ == "FS") return Dokument_pobytu::Faktura;
    if (typ == "PA") return Dokument_pobytu::Paragon;
    return Dokument_pobytu::Inny;
}

/*
 * Copies one stay into work tables shared by all workstations and told apart by KOMP, then returns
 * its header values. Each table filled is first cleared of this workstation's rows, so a stay
 * shown earlier does not mix in. Obsada_pokoju reads the beds back from the same L_POZOB rows, so
 * it answers for the stay loaded last.
 */
#include "stays/Informacja_pobyt.h"

#include "core/Kwota.h"
#include "reservations/Rezerwacje.h"
#include "stays/Koszt_pobytu.h"

Informacja_pobytu Informacja_o_pobycie(Stanowisko& st, int id_pb, const Funkcje_informacji& f) {
    Informacja_pobytu i;
    i.p = Czytaj_pobyt(st, id_pb);
    const db::Params komp = {{QStringLiteral("KOMP"), st.komp}};
    const db::Params oba = {{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("ID"), id_pb}};

    Wykonaj(st, QStringLiteral("delete from L_POZOB where KOMP = :KOMP"), komp);
    Wykonaj(st,
            QStringLiteral("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK)"
                           " select NR_POK, POZ, :KOMP, ID_GO, KWOTA_TK from L_OBSADA where ID_PB = :ID"),
            oba);
    // The fee is summed from L_POZOB, so the beds have to be copied before this call.
    i.oplata = Oplata_klimatyczna(st, i.p.data_roz, i.p.data_zak, f.zwloka);
    i.pokoje = Pokoje_pobytu(st, id_pb);
    i.tytul = QStringLiteral("Informacja o zadeklarowanym pobycie nr ") + i.p.caly_nr;
    const Rozliczenie_pobytu& r = i.p.rozliczenie;
    i.metoda = Nazwa_rozliczenia(r.rozl_osnoc);
    i.cena_wlaczona = Cena_rozliczenia_wlaczona(r.rozl_osnoc);
    // Each method keeps its price in its own column: "T" reads CENA_OSNOC, "C" reads CENA, as the
    // save of an edited stay stores them.
    i.cena = r.rozl_osnoc == "T" ? r.cena_osnoc : r.rozl_osnoc == "C" ? r.cena : Kwota();

    Wykonaj(st, QStringLiteral("delete from TEMP_01 where KOMP = :KOMP"), komp);
    Wykonaj(st,
            QStringLiteral("insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB,"
                           " VAT_P, UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)"
                           " select :KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P,"
                           " UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT from L_POZPB where ID_PB = :ID"
                           " order by NR_POZ"),
            oba);

    const bool archiwum = i.p.arch == "T";
    // With the feature off, TEMP_11 is neither cleared nor filled. TEMP_12 below follows the same
    // rule.
    if (f.gastronomia) {
        Wykonaj(st, QStringLiteral("delete from TEMP_11 where KOMP = :KOMP"), komp);
        Procedura(st, archiwum ? QStringLiteral("KOP_ARCH_ZAWART_BAR") : QStringLiteral("KOP_BAZA_ZAWART_BAR"), id_pb,
                  0, 0, st.komp);
    }
    if (f.centrala) {
        Wykonaj(st, QStringLiteral("delete from TEMP_12 where KOMP = :KOMP"), komp);
        Procedura(st, archiwum ? QStringLiteral("KOP_ARCH_ZAWART_TEL") : QStringLiteral("KOP_BAZA_ZAWART_TEL"), id_pb,
                  0, 0, st.komp);
    }
    Wykonaj(st, QStringLiteral("delete from TEMP_09 where KOMP = :KOMP"), komp);
    // Unlike the bar and telephone charges, the board plan is copied by one procedure for current
    // and archived stays alike.
    Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_WYZ"), id_pb, 0, 0, QStringLiteral("P"), st.komp);
    return i;
}

QList<Miejsce_pobytu> Obsada_pokoju(Stanowisko& st, int nr_pok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The left join keeps beds without a guest; an inner join would drop them and the room would
    // look smaller. Such a bed comes back with guest 0, an empty name and its fee, or 0 where that
    // is null.
    q.setSql(
        QStringLiteral("select W.POZ, coalesce(W.ID_GO, 0) ID_GO, G.NAZWA_GO, coalesce(W.KWOTA_TK, 0) KWOTA_TK"
                       " from L_POZOB W left join L_GOSCIE G on G.ID_GO = W.ID_GO"
                       " where W.KOMP = :KOMP and W.NR_POK = :N order by W.POZ"));
    q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("N"), nr_pok}});
    q.open();
    QList<Miejsce_pobytu> m;
    while (!q.eof()) {
        Miejsce_pobytu x;
        x.poz = int(q.asInt("POZ"));
        x.id_go = int(q.asInt("ID_GO"));
        x.nazwa_go = x.id_go ? q.asString("NAZWA_GO") : QString();
        x.oplata = Kwota::z_pola(q, QStringLiteral("KWOTA_TK"));
        m << x;
        q.next();
    }
    return m;
}

#include "stays/Pobyty.h"

#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "platform/messages/Odmowa.h"

QString Zapytanie_pobytow(bool archiwum, const QString& filtr, const QString& sortowanie) {
    return Lista_pobytow_z + Gdzie_listy(archiwum ? Warunek_archiwum_pobytow : Warunek_aktualnych_pobytow, filtr) +
           QStringLiteral(" order by ") + Kolumna_sortowania(sortowanie, QString());
}

QString Oplaty_po_rozliczeniu(const QString& p, bool ustawienia) {
    // The hotel day's bounds as the bill reads them (settlement/Rachunek.h, Zakres_baru).
    const auto okres = [&](const QString& data, const QString& godz) {
        return QStringLiteral(
                   " and %2 >= %1.DATA_ROZ and %2 <= %1.DATA_ZAK and ((%2 = %1.DATA_ROZ and"
                   " (select first 1 coalesce(ROZ_D, '') from SYSTEM) <= %3) or (%1.DATA_ROZ < %2 and"
                   " %2 < %1.DATA_ZAK) or (%2 = %1.DATA_ZAK and %3 < (select first 1 coalesce(ZAK_D, '') from "
                   "SYSTEM)))")
            .arg(p, data, godz);
    };
    const QString bar = ustawienia ? QStringLiteral(
                                         " and exists (select 1 from SYSTEM_2 S where S.PR_GASTRO = 'T' and"
                                         " B.KOD_VAT in (S.VAT_GASTRO_1, S.VAT_GASTRO_2, S.VAT_GASTRO_3))")
                                   : QString();
    const QString tel =
        ustawienia ? QStringLiteral(" and exists (select 1 from SYSTEM_2 where CENTRALA = 'T')") : QString();
    return QStringLiteral(
               "(%1.ROZLICZ = 'T' and (exists (select 1 from L_OBSADA O join BAR B on B.NR_POK = O.NR_POK where"
               " O.ID_PB = %1.ID_PB and O.POZ = 1 and B.ID_BAR <> 0 and B.ROZLICZ is distinct from 'T'%2%3) or"
               " exists (select 1 from L_OBSADA O join L_POKOJE K on K.NR_POK = O.NR_POK join TELE T on"
               " T.NR_TEL = K.NR_TEL where O.ID_PB = %1.ID_PB and O.POZ = 1 and T.ID_TELE <> 0 and T.NR_TEL <> ''"
               " and T.ROZLICZ is distinct from 'T'%4%5)))")
        .arg(p, okres(QStringLiteral("B.DATA_BAR"), QStringLiteral("B.GODZ_BAR")), bar,
             okres(QStringLiteral("T.DATA_TEL"), QStringLiteral("T.GODZ_TEL")), tel);
}

QString Lista_aktualnych_pobytow_z() {
    static const QString z = Lista_pobytow_z.section(QStringLiteral(" from "), 0, 0) + QStringLiteral(", case when ") +
                             Oplaty_po_rozliczeniu(QStringLiteral("L_POBYT")) +
                             QStringLiteral(" then 'D' else L_POBYT.ROZLICZ end as ROZL_OPL from ") +
                             Lista_pobytow_z.section(QStringLiteral(" from "), 1);
    return z;
}

const QStringList& Kolumny_dowolnie_pobytow() {
    static const QStringList k = {"DATA_ROZ", "DATA_ZAK", "NAZWA_GO", "L_POBYT.UWAGI_PB", "LISTA_POK", "CALY_NR_PB"};
    return k;
}

void Zbuduj_filtr_pobytow(const Ustawienia_filtru_pobytow& u, Filtr_listy& filtr) {
    filtr.czysc();
    if (u.stan)
        filtr.dodaj(u.stan_tekst == "Rozliczone" ? QStringLiteral("(ROZLICZ = 'T')")
                                                 : QStringLiteral("(ROZLICZ = 'N')"));
    if (u.dzisiaj) filtr.dodaj(QStringLiteral("(DATA_ZAK = %1)").arg(filtr.wartosc(u.dzis)));
    if (u.dowolnie) {
        const QString wzor = QStringLiteral("%") + u.tekst + QStringLiteral("%");
        const QString p = Parametr_tekstu(filtr.wartosc(wzor), wzor);
        QStringList testy;
        for (const QString& k : Kolumny_dowolnie_pobytow()) testy << QStringLiteral("(%1 like %2)").arg(k, p);
        filtr.dodaj(QStringLiteral("(") + testy.join(QStringLiteral(" or ")) + QStringLiteral(")"));
    }
}

Dane_pobytu Czytaj_pobyt(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "select P.*, G.NAZWA_GO, F.NAZWA_FO"
        " from (L_POBYT P left join L_GOSCIE G on P.ID_GO = G.ID_GO) left join FORMY F on P.NR_FO = F.NR_FO"
        " where P.ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    if (q.isEmpty()) msg::odmow(Pobyt_nie_istnieje);
    auto kwota = [&q](const char* pole) {
        return q.isNull(QLatin1String(pole)) ? Kwota() : Kwota::z_pola(q, QLatin1String(pole));
    };
    Dane_pobytu p;
    p.id_pb = id_pb;
    p.nr_pb = int(q.asInt("NR_PB"));
    p.rok = int(q.asInt("ROK"));
    p.caly_nr = q.asString("CALY_NR_PB");
    p.data_roz = q.asString("DATA_ROZ");
    p.data_zak = q.asString("DATA_ZAK");
    p.godz_zak = q.asString("GODZ_ZAK");
    p.id_go = int(q.asInt("ID_GO"));
    p.nazwa_go = q.asString("NAZWA_GO");
    p.zal = kwota("ZAL");
    p.przewid = kwota("PRZEWID");
    p.nazwa_fo = q.asString("NAZWA_FO");
    p.arch = q.asString("ARCH");
    p.rozlicz = q.asString("ROZLICZ");
    p.id_dok = int(q.asInt("ID_DOK"));
    p.lista_pok = q.asString("LISTA_POK");
    p.uwagi = q.asString("UWAGI_PB");
    Rozliczenie_pobytu& r = p.rozliczenie;
    r.id_pb = id_pb;
    r.data_roz = p.data_roz;
    r.data_zak = p.data_zak;
    r.rozl_osnoc = q.asString("ROZL_OSNOC").trimmed();
    r.gr_cen = int(q.asInt("GR_CEN"));
    r.ilosc = int(q.asInt("ILOSC"));
    r.ilosc_d = int(q.asInt("ILOSC_D"));
    r.cena_osnoc = kwota("CENA_OSNOC");
    r.cena = kwota("CENA");
    return p;
}

QList<int> Pokoje_pobytu(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select distinct NR_POK from L_OBSADA where ID_PB = :ID and POZ = 1 order by NR_POK"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    QList<int> pokoje;
    while (!q.eof()) {
        pokoje << int(q.asInt("NR_POK"));
        q.next();
    }
    return pokoje;
}

Nowy_pobyt Przygotuj_nowy_pobyt(Stanowisko& st, const QString& dzis, bool stare) {
    Nowy_pobyt n;
    n.dzis = dzis;
    n.rok = dzis.left(4).toInt();
    n.nr = numeracja::Przydziel_nr_rez_pb(st, QStringLiteral("PB"), dzis);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select count(*) ILE from L_REZERWA where ARCH <> 'T' and DATA_ROZ %1 :D")
                 .arg(stare ? QStringLiteral("<=") : QStringLiteral("=")));
    q.bind(QStringLiteral("D"), dzis);
    q.open();
    n.rezerwacje = q.asInt("ILE") > 0;
    q.close();
    // Only this workstation's work rows: no shared row is written, so a room or guest row another
    // workstation holds does not stop the form.
    const db::Params komp = {{QStringLiteral("KOMP"), st.komp}};
    for (const char* sql : {"delete from L_POZOB where KOMP = :KOMP", "delete from TEMP_09 where KOMP = :KOMP"}) {
        db::Query u(st.polaczenie, st.transakcja);
        u.setSql(QLatin1String(sql));
        u.bind(komp);
        u.execute();
    }
    return n;
}

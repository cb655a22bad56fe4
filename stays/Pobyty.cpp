/*
 * Composes the SQL of the stay lists and reads single stays for the windows that show or change
 * them. The list functions only build text and run nothing. The window functions work in pairs:
 * Czytaj_pobyt_okna stores a stay's rows in an Odczyt_formularza under names made by zbior, and
 * Nazwa_pobytu and Sprawdz_pobyty_okna later find them by those names. Przygotuj_nowy_pobyt starts
 * the new-stay form by holding a number and emptying the work rows that the save will read.
 */
#include "stays/Pobyty.h"

#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "platform/messages/Odmowa.h"

// Both lists share one select and differ only in the ARCH condition. The order clause is added
// whatever `sortowanie` holds, so Kolumna_sortowania has to yield a column even for an empty one.
QString Zapytanie_pobytow(bool archiwum, const QString& filtr, const QString& sortowanie) {
    return Lista_pobytow_z + Gdzie_listy(archiwum ? Warunek_archiwum_pobytow : Warunek_aktualnych_pobytow, filtr) +
           QStringLiteral(" order by ") + Kolumna_sortowania(sortowanie, QString());
}

// `p` is pasted into the text as the name of the L_POBYT row, so it must match the name in the
// caller's statement. Bar charges are tied to the stay by room number, calls by the room's
// telephone number, both through the occupancy rows of slot 1. A charge whose ROZLICZ is null
// counts as open, as "is distinct from" treats null as different from 'T'.
QString Oplaty_po_rozliczeniu(const QString& p, bool ustawienia) {
    // The hotel day's bounds as the bill reads them (settlement/Rachunek.h, Zakres_baru).
    const auto okres = [&](const QString& data, const QString& godz) {
        // The first day counts from ROZ_D, the last day up to but not including ZAK_D, and the
        // days between in full. For a stay from 10 to 12 March with ROZ_D 14:00 and ZAK_D 12:00, a
        // charge on the 10th at 13:00 is left out and one at 14:00 is in; on the 12th 11:59 is in
        // and 12:00 is out. An empty ROZ_D admits the whole first day, an empty ZAK_D nothing of
        // the last.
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
    // The five texts go in with a single arg call, in the order of the markers. The period
    // conditions arrive with their own markers already filled, and the setting conditions may be
    // empty.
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
    // The extra column is slipped in before the first " from " of the base statement, and the rest
    // is put back after it. This holds only while the column list of Lista_pobytow_z contains no "
    // from " of its own, such as a subquery. The text is built once and kept.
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
        // The text "Kow" becomes "%Kow%". An empty text gives "%%", which keeps the rows where at
        // least one of the columns is not null.
        const QString wzor = QStringLiteral("%") + u.tekst + QStringLiteral("%");
        const QString p = Parametr_tekstu(filtr.wartosc(wzor), wzor);
        QStringList testy;
        for (const QString& k : Kolumny_dowolnie_pobytow()) testy << QStringLiteral("(%1 like %2)").arg(k, p);
        // The outer brackets make the alternatives one condition, so they do not mix with the
        // state and date conditions added before.
        filtr.dodaj(QStringLiteral("(") + testy.join(QStringLiteral(" or ")) + QStringLiteral(")"));
    }
}

// A missing guest or payment form leaves its name empty and the stay still reads; only a missing
// L_POBYT row refuses.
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
    // A null amount becomes zero, so callers can calculate with it but cannot tell the two apart.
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
    // The costing data holds its own copies of the key and the dates. Code that changes p.data_zak
    // afterwards must change r.data_zak too, or the cost is worked out for the old period.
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

// An unknown key gives an empty list and no refusal, unlike Czytaj_pobyt.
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

namespace {
// 'S' and 7 give "S7". The prefix must stay one character, because Sprawdz_pobyty_okna cuts off
// exactly one to get the key back.
QString zbior(char rodzaj, int id_pb) { return QLatin1Char(rodzaj) + QString::number(id_pb); }
}  // namespace

void Czytaj_pobyt_okna(Stanowisko& st, Odczyt_formularza& o, int id_pb, bool pelny) {
    // These columns are what the save compares later. One that a window writes back but that is
    // missing here could be overwritten without a refusal.
    static const QStringList kolumny = {
        QStringLiteral("ID_PB"),     QStringLiteral("DATA_ROZ"),   QStringLiteral("GODZ_ROZ"),
        QStringLiteral("DATA_ZAK"),  QStringLiteral("GODZ_ZAK"),   QStringLiteral("ID_GO"),
        QStringLiteral("ZAL"),       QStringLiteral("PRZEWID"),    QStringLiteral("ID_REZ"),
        QStringLiteral("NR_FO"),     QStringLiteral("ARCH"),       QStringLiteral("ID_DOK"),
        QStringLiteral("LISTA_POK"), QStringLiteral("GR_CEN"),     QStringLiteral("ROZLICZ"),
        QStringLiteral("ILOSC"),     QStringLiteral("CENA_OSNOC"), QStringLiteral("ROZL_OSNOC"),
        QStringLiteral("ILOSC_D"),   QStringLiteral("CENA"),       QStringLiteral("KOSZT_PB"),
        QStringLiteral("KOSZT_ZAW"), QStringLiteral("KOSZT_WYZ"),  QStringLiteral("KOD_UZYT"),
        QStringLiteral("UWAGI_PB")};
    static const QStringList lozko = {QStringLiteral("ID_OB"), QStringLiteral("ID_PB"), QStringLiteral("NR_POK"),
                                      QStringLiteral("POZ"),   QStringLiteral("ID_GO"), QStringLiteral("KWOTA_TK")};
    const db::Params id{{QStringLiteral("ID"), id_pb}};
    o.Czytaj_rekord(st, zbior('S', id_pb), QStringLiteral("L_POBYT P"), QStringLiteral("P.ID_PB"), id_pb,
                    QStringLiteral("P.CALY_NR_PB"), kolumny);
    o.Czytaj(st, zbior('B', id_pb), QStringLiteral("L_OBSADA B"), QStringLiteral("B.ID_OB"),
             QStringLiteral("B.ID_PB = :ID"), id, QStringLiteral("B.NR_POK || '/' || B.POZ"), lozko);
    // A short reading leaves the lines and the board plan out, so changes to them are not noticed
    // at the save.
    if (!pelny) return;
    o.Czytaj(st, zbior('L', id_pb), QStringLiteral("L_POZPB L"), QStringLiteral("L.ID_POZPB"),
             QStringLiteral("L.ID_PB = :ID"), id);
    // A day of the plan by its date: 20040311.
    o.Czytaj(st, zbior('W', id_pb), QStringLiteral("L_WYZYW W"),
             QStringLiteral("cast(replace(W.DATA, '-', '') as bigint)"),
             QStringLiteral("W.ID_PB = :ID and W.MENU = 'P'"), id, QStringLiteral("W.DATA"));
}

// If the stay's row was not read, the key stands in for the full number, so a message can still be
// formed.
Nazwa_rekordu Nazwa_pobytu(const Odczyt_formularza& o, int id_pb) {
    const std::vector<Wiersz_odczytany>& r = o.Wiersze(zbior('S', id_pb));
    return {QStringLiteral("Pobyt nr ") + (r.empty() ? QString::number(id_pb) : r.front().opis), Nazwa_rekordu::Meski};
}

void Sprawdz_pobyty_okna(Stanowisko& st, const Odczyt_formularza& o, const QString& zajete) {
    const std::vector<Roznica_odczytu> r = o.Porownaj(st, zajete);
    if (r.empty()) return;
    // The first difference picks the stay to name; "B7" and "S7" both lead to stay 7.
    const int id = r.front().nazwa.mid(1).toInt();
    const Nazwa_rekordu n = Nazwa_pobytu(o, id);
    // A deleted stay can also show up as missing beds, so all differences are searched for its own
    // row before it is reported as merely changed.
    for (const Roznica_odczytu& x : r)
        if (x.nazwa == zbior('S', id) && !x.zniknione.empty()) msg::odmow(n.Usuniety());
    msg::odmow(n.Zmieniony());
}

Nowy_pobyt Przygotuj_nowy_pobyt(Stanowisko& st, const QString& dzis, bool stare) {
    Nowy_pobyt n;
    n.dzis = dzis;
    n.rok = dzis.left(4).toInt();
    // The number stays held after this returns; the save or Zwolnij_numer_pobytu releases it.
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
    // Rows left from an earlier form would otherwise become part of the new stay, since the save
    // copies all L_POZOB rows of this workstation into its occupancy.
    for (const char* sql : {"delete from L_POZOB where KOMP = :KOMP", "delete from TEMP_09 where KOMP = :KOMP"}) {
        db::Query u(st.polaczenie, st.transakcja);
        u.setSql(QLatin1String(sql));
        u.bind(komp);
        u.execute();
    }
    return n;
}

/*
 * Reads reservations for the lists, the information window, the archive and check-in, and makes
 * the few writes these need. Nearly all work on one reservation goes through one reader of its
 * record; the price, the archive checks and the check-in data are derived from the struct it
 * fills. Costs need the board plan loaded into the workstation's TEMP_09 first, because the board
 * routine is given no reservation id. A save compares the reservation with what its window read
 * earlier, using sets named by a letter and the id. Refusals go through msg::odmow, and the code
 * after such a call relies on it not returning.
 */
#include "reservations/Rezerwacje.h"

#include "core/Sortowanie.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"

#include <algorithm>

namespace {

// A null amount becomes a default Kwota, so a reservation stored without an advance or price still
// reads.
Kwota kwota(const db::Query& q, const QString& pole) { return q.isNull(pole) ? Kwota() : Kwota::z_pola(q, pole); }

}  // namespace

// The condition on ARCH is always present and the dialog's filter is added to it, so a filter
// can't mix archived and active reservations in one list.
QString Zapytanie_rezerwacji(bool archiwum, const QString& filtr, const QString& sortowanie) {
    return Lista_rezerwacji_z +
           Gdzie_listy(archiwum ? Warunek_archiwum_rezerwacji : Warunek_aktualnych_rezerwacji, filtr) +
           QStringLiteral(" order by ") + Kolumna_sortowania(sortowanie, QString());
}

const QStringList& Kolumny_dowolnie_rezerwacji() {
    static const QStringList k = {"DATA_ROZ",  "DATA_ZAK",   "DATA_REZ", "NAZWA_GO", "L_REZERWA.UWAGI_REZ",
                                  "LISTA_POK", "CALY_NR_REZ"};
    return k;
}

// Clears first, so conditions from an earlier use of the dialog never linger. The values go in
// through filtr.wartosc, and only what it returns is placed in the SQL text.
void Zbuduj_filtr_rezerwacji(const Ustawienia_filtru_rezerwacji& u, Filtr_listy& filtr) {
    filtr.czysc();
    if (u.daty) {
        // Only the arrival day is tested. With 2004-03-01 to 2004-03-31, a reservation arriving on
        // 31 March and leaving in April is listed, while one arriving on 29 February is not, even
        // if it lasts into March.
        const QString od = filtr.wartosc(u.od);
        const QString do_ = filtr.wartosc(u.do_);
        filtr.dodaj(QStringLiteral("(DATA_ROZ >= %1 and DATA_ROZ <= %2)").arg(od, do_));
    }
    if (u.dowolnie) {
        // The pattern is registered once and the same parameter text is repeated in each column's
        // test. The tests are joined with "or" inside their own brackets, so the date condition
        // still applies to all of them.
        const QString wzor = QStringLiteral("%") + u.tekst + QStringLiteral("%");
        const QString p = Parametr_tekstu(filtr.wartosc(wzor), wzor);
        QStringList testy;
        for (const QString& k : Kolumny_dowolnie_rezerwacji()) testy << QStringLiteral("(%1 like %2)").arg(k, p);
        filtr.dodaj(QStringLiteral("(") + testy.join(QStringLiteral(" or ")) + QStringLiteral(")"));
    }
}

void Filtr_przyjazdow(const QString& dzis, bool stare, Filtr_listy& filtr) {
    filtr.czysc();
    filtr.dodaj(QStringLiteral("(DATA_ROZ %1 %2)").arg(stare ? "<=" : "=", filtr.wartosc(dzis)));
}

// ---------------------------------------------------------------- one reservation

Rezerwacja Czytaj_rezerwacje(Stanowisko& st, int id_rez) {
    // The transaction is started here, so callers may read a reservation as their first step; the
    // archive checks below rely on this and don't start one themselves.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "select R.*, G.NAZWA_GO, G.ULICA_GO, G.NR_GO, G.K_P_GO, G.MIASTO_GO, G.TEL_GO, F.NAZWA_FO"
        " from (L_REZERWA R left join L_GOSCIE G on R.ID_GO = G.ID_GO) left join FORMY F on R.NR_FO = F.NR_FO"
        " where R.ID_REZ = :ID"));
    q.bind(QStringLiteral("ID"), id_rez);
    q.open();
    // Both joins are left joins, so a missing guest or payment form still yields a row. An empty
    // result therefore means that the reservation itself is gone.
    if (q.isEmpty()) msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
    Rezerwacja r;
    r.id_rez = id_rez;
    r.nr_rez = int(q.asInt("NR_REZ"));
    r.rok = int(q.asInt("ROK"));
    r.caly_nr = q.asString("CALY_NR_REZ");
    r.data_roz = q.asString("DATA_ROZ");
    r.data_zak = q.asString("DATA_ZAK");
    r.data_rez = q.asString("DATA_REZ");
    r.id_go = int(q.asInt("ID_GO"));
    r.nazwa_go = q.asString("NAZWA_GO");
    r.ulica_go = q.asString("ULICA_GO");
    r.nr_go = q.asString("NR_GO");
    r.k_p_go = q.asString("K_P_GO");
    r.miasto_go = q.asString("MIASTO_GO");
    r.tel_go = q.asString("TEL_GO");
    r.zal = kwota(q, "ZAL");
    r.nr_fo = int(q.asInt("NR_FO"));
    r.nazwa_fo = q.asString("NAZWA_FO");
    r.przewid = kwota(q, "PRZEWID");
    r.arch = q.asString("ARCH");
    r.id_pb = int(q.asInt("ID_PB"));
    r.lista_pok = q.asString("LISTA_POK");
    r.potwierdz = q.asString("POTWIERDZ");
    r.gr_cen = int(q.asInt("GR_CEN"));
    r.ilosc = int(q.asInt("ILOSC"));
    r.ilosc_d = int(q.asInt("ILOSC_D"));
    // Trimmed because the settlement code is later compared with exact one-letter texts; a padded
    // "T " would match none of them and price the stay at zero.
    r.rozl_osnoc = q.asString("ROZL_OSNOC").trimmed();
    r.cena_osnoc = kwota(q, "CENA_OSNOC");
    r.cena = kwota(q, "CENA");
    r.uwagi_rez = q.asString("UWAGI_REZ");
    r.uwagi_p = q.asString("UWAGI_P");
    r.kod_uzyt = q.asString("KOD_UZYT");
    return r;
}

// Ask for `po_numerze` wherever the order matters; without it the database promises none.
QList<int> Pokoje_rezerwacji(Stanowisko& st, int id_rez, bool po_numerze) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NR_POK from L_POKREZ where ID_REZ = :ID") +
             (po_numerze ? QStringLiteral(" order by NR_POK") : QString()));
    q.bind(QStringLiteral("ID"), id_rez);
    q.open();
    QList<int> pokoje;
    while (!q.eof()) {
        pokoje << int(q.asInt("NR_POK"));
        q.next();
    }
    return pokoje;
}

namespace {
// Builds a set's name, for example 'R' and 12 give "R12". Sprawdz_rezerwacje_okna takes the id
// back by dropping the first character, so the prefix must stay exactly one letter.
QString zbior(char rodzaj, int id_rez) { return QLatin1Char(rodzaj) + QString::number(id_rez); }
}  // namespace

void Czytaj_rezerwacje_okna(Stanowisko& st, Odczyt_formularza& o, int id_rez) {
    static const QStringList kolumny = {
        QStringLiteral("ID_REZ"),    QStringLiteral("DATA_ROZ"),   QStringLiteral("DATA_ZAK"),
        QStringLiteral("ID_GO"),     QStringLiteral("ZAL"),        QStringLiteral("NR_FO"),
        QStringLiteral("PRZEWID"),   QStringLiteral("UWAGI_REZ"),  QStringLiteral("LISTA_POK"),
        QStringLiteral("POTWIERDZ"), QStringLiteral("GR_CEN"),     QStringLiteral("ILOSC"),
        QStringLiteral("ILOSC_D"),   QStringLiteral("ROZL_OSNOC"), QStringLiteral("CENA_OSNOC"),
        QStringLiteral("CENA"),      QStringLiteral("KOD_UZYT"),   QStringLiteral("ARCH"),
        QStringLiteral("ID_PB")};
    const db::Params id{{QStringLiteral("ID"), id_rez}};
    // CALY_NR_REZ is read as the row's description, which Nazwa_rezerwacji later shows. A refusal
    // can thus name the reservation even after its row has been deleted.
    o.Czytaj_rekord(st, zbior('R', id_rez), QStringLiteral("L_REZERWA R"), QStringLiteral("R.ID_REZ"), id_rez,
                    QStringLiteral("R.CALY_NR_REZ"), kolumny);
    o.Czytaj(st, zbior('P', id_rez), QStringLiteral("L_POKREZ K"), QStringLiteral("K.NR_POK"),
             QStringLiteral("K.ID_REZ = :ID"), id, QStringLiteral("K.NR_POK"));
    // A day of the plan by its date: 20040311.
    o.Czytaj(st, zbior('W', id_rez), QStringLiteral("L_WYZYW W"),
             QStringLiteral("cast(replace(W.DATA, '-', '') as bigint)"),
             QStringLiteral("W.ID_REZ = :ID and W.MENU = 'R'"), id, QStringLiteral("W.DATA"));
}

// Falls back to the internal id when `o` holds no row for the reservation. Zenski marks the
// feminine gender, so that the message's verb agrees with "Rezerwacja".
Nazwa_rekordu Nazwa_rezerwacji(const Odczyt_formularza& o, int id_rez) {
    const std::vector<Wiersz_odczytany>& r = o.Wiersze(zbior('R', id_rez));
    return {QStringLiteral("Rezerwacja nr ") + (r.empty() ? QString::number(id_rez) : r.front().opis),
            Nazwa_rekordu::Zenski};
}

void Sprawdz_rezerwacje_okna(Stanowisko& st, const Odczyt_formularza& o, const QString& zajete) {
    const std::vector<Roznica_odczytu> r = o.Porownaj(st, zajete);
    if (r.empty()) return;
    // The first difference may come from any of the three sets: "R12", "P12" and "W12" all lead to
    // reservation 12.
    const int id = r.front().nazwa.mid(1).toInt();
    const Nazwa_rekordu n = Nazwa_rezerwacji(o, id);
    // All differences are searched, since a deleted reservation may also show up through its rooms
    // or plan. Only a vanished row of the "R" set counts as deletion; a room taken out of "P12" is
    // reported as a change.
    for (const Roznica_odczytu& x : r)
        if (x.nazwa == zbior('R', id) && !x.zniknione.empty()) msg::odmow(n.Usuniety());
    msg::odmow(n.Zmieniony());
}

// Two price columns exist and the settlement code picks one: "T" takes CENA_OSNOC, "C" takes CENA.
// Any other code gives zero, even if a price is still stored in the row.
Kwota Cena_rozliczenia(const Rezerwacja& r) {
    if (r.rozl_osnoc == "T") return r.cena_osnoc;
    if (r.rozl_osnoc == "C") return r.cena;
    return {};
}

Rozliczenie Rozliczenie_rezerwacji(const Rezerwacja& r, const QList<int>& pokoje) {
    Rozliczenie z;
    z.od = r.data_roz, z.do_ = r.data_zak;
    z.kod = r.rozl_osnoc;
    z.cena = Cena_rozliczenia(r);
    z.grupa = r.gr_cen;
    // Adults and children count alike here: 2 adults and 1 child are priced as 3 persons.
    z.osoby = r.ilosc + r.ilosc_d;
    z.pokoje = pokoje;
    return z;
}

// ---------------------------------------------------------------- information

void Wczytaj_plan_rezerwacji(Stanowisko& st, int id_rez) {
    // Rows of the plan loaded before must go first, or they would be costed together with this
    // one. KOMP limits the delete to this workstation.
    Wykonaj(st, QStringLiteral("delete from TEMP_09 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_WYZ"), id_rez, 0, 0, QStringLiteral("R"), st.komp);
}

Informacja_rezerwacji Informacja_o_rezerwacji(Stanowisko& st, int id_rez) {
    Informacja_rezerwacji i;
    i.r = Czytaj_rezerwacje(st, id_rez);
    i.pokoje = Pokoje_rezerwacji(st, id_rez);
    i.tytul = QStringLiteral("Informacja o rezerwacji nr ") + i.r.caly_nr;
    i.potwierdzona = i.r.potwierdz == "Tak";
    i.metoda = Nazwa_rozliczenia(i.r.rozl_osnoc);
    i.cena = Cena_rozliczenia(i.r);
    i.cena_wlaczona = Cena_rozliczenia_wlaczona(i.r.rozl_osnoc);
    const Kwota zakwaterowanie = Koszt_zakwaterowania(st, Rozliczenie_rezerwacji(i.r, i.pokoje));
    // Must come before Koszt_wyzywienia, which costs whatever plan is loaded. As a side effect,
    // showing the information replaces any plan the workstation had in TEMP_09.
    Wczytaj_plan_rezerwacji(st, id_rez);
    i.koszt = zakwaterowanie + wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), Kalkulacja_wyzywienia == "T");
    return i;
}

// ---------------------------------------------------------------- archive

namespace {

void sprawdz_pobyt(Stanowisko& st, const Rezerwacja& r) {
    if (r.id_pb <= 0) return;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select CALY_NR_PB from L_POBYT where ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), r.id_pb);
    q.open();
    // A link to a stay that has since been deleted doesn't block the restore.
    if (q.isEmpty()) return;
    msg::odmow(QStringLiteral("Z wybranej rezerwacji został stworzony pobyt nr ") + q.asString("CALY_NR_PB") +
               QStringLiteral(".\nNie można wycofać rezerwacji z archiwum !"));
}

// Overlap: each period starts before the other ends (texts "yyyy-MM-dd").
void sprawdz_pokoje(Stanowisko& st, const Rezerwacja& r) {
    db::Query q(st.polaczenie, st.transakcja);
    // The comparisons are strict, so a departure and an arrival may share a day. For a reservation
    // from 10 to 14 March, another from 14 to 16 March is no conflict (14 < 14 fails), but one
    // from 13 to 16 March is. Other archived reservations and stays don't count, and a closure
    // with room number 0 applies to every room. The lowest conflicting room is the one named.
    q.setSql(
        QStringLiteral("select first 1 K.NR_POK from L_POKREZ K where K.ID_REZ = :ID and ("
                       " exists (select 1 from L_POKREZ K2 join L_REZERWA R2 on R2.ID_REZ = K2.ID_REZ"
                       "   where K2.NR_POK = K.NR_POK and R2.ID_REZ <> :ID and R2.ARCH <> 'T'"
                       "   and R2.DATA_ROZ < :DO and R2.DATA_ZAK > :OD)"
                       " or exists (select 1 from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
                       "   where O.NR_POK = K.NR_POK and P.ARCH <> 'T' and P.DATA_ROZ < :DO and P.DATA_ZAK > :OD)"
                       " or exists (select 1 from L_BEZCZYN B where (B.NR_POK = K.NR_POK or B.NR_POK = 0)"
                       "   and B.DATA_ROZ < :DO and B.DATA_ZAK > :OD))"
                       " order by K.NR_POK"));
    q.bind({{QStringLiteral("ID"), r.id_rez}, {QStringLiteral("OD"), r.data_roz}, {QStringLiteral("DO"), r.data_zak}});
    q.open();
    if (q.isEmpty()) return;
    msg::odmow(QStringLiteral("Pokój nr ") + q.asString("NR_POK") +
               QStringLiteral(" jest już zajęty w okresie tej rezerwacji.\nNie można wycofać rezerwacji z archiwum !"));
}

}  // namespace

void Sprawdz_wycofanie(Stanowisko& st, int id_rez) {
    const Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
    sprawdz_pobyt(st, r);
    sprawdz_pokoje(st, r);
}

void Wycofaj_z_archiwum(Stanowisko& st, int id_rez) {
    // Locking the rooms first keeps a booking of another workstation from slipping in between
    // the check and the update.
    const QList<int> pokoje = Pokoje_rezerwacji(st, id_rez, true);
    // The rooms are passed in ascending order. The locks have to last until the caller commits,
    // since the new ARCH value isn't final before then.
    Zablokuj_pokoje(st, std::vector<int>(pokoje.begin(), pokoje.end()));
    Sprawdz_wycofanie(st, id_rez);
    // The L_POKREZ rows were there all along; changing ARCH alone makes them count as occupied
    // again in other reservations' checks.
    Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = 'N' where ID_REZ = :ID"), {{QStringLiteral("ID"), id_rez}});
}

// ---------------------------------------------------------------- check-in pick

Przyjecie_rezerwacji Przyjmij_rezerwacje(Stanowisko& st, int id_rez, const QString& overbooking, const QString& dzis) {
    Przyjecie_rezerwacji p;
    Czytaj_rezerwacje_okna(st, p.odczyt, id_rez);
    const Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
    p.id_rez = id_rez;
    p.id_go = r.id_go;
    p.nazwa_go = r.nazwa_go;
    p.uwagi = r.uwagi_rez;
    p.data_roz = r.data_roz;
    p.data_zak = r.data_zak;
    p.zaliczka = r.zal;
    p.forma = r.nazwa_fo;
    p.gr_cen = r.gr_cen;
    p.ilosc = r.ilosc;
    p.ilosc_d = r.ilosc_d;
    p.metoda = Nazwa_rozliczenia(r.rozl_osnoc);
    p.cena = Cena_rozliczenia(r);
    p.cena_wlaczona = Cena_rozliczenia_wlaczona(r.rozl_osnoc);

    // One row per bed of the reservation's rooms, written by the database from its rooms.
    Wykonaj(st, QStringLiteral("delete from L_POZOB where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select K.NR_POK, coalesce(P.MIEJSCA, 0) MIEJSCA"
                       " from L_POKREZ K left join L_POKOJE P on P.NR_POK = K.NR_POK"
                       " where K.ID_REZ = :ID order by K.NR_POK"));
    q.bind(QStringLiteral("ID"), id_rez);
    q.open();
    // All rows are fetched up front, so rowCount is complete and the loop can step through them by
    // index while it runs its inserts.
    q.fetchAll();
    for (int w = 0; w < q.rowCount(); ++w) {
        q.seek(w);
        const int pokoj = int(q.asInt("NR_POK"));
        const int miejsca = int(q.asInt("MIEJSCA"));
        p.pokoje << pokoj;
        p.miejsca += miejsca;
        // A room 12 with 2 beds gives the rows (12, 1) and (12, 2). A room missing from L_POKOJE,
        // or with no bed count, has 0 beds: it gets no row but stays in `p.pokoje` and is still
        // priced.
        for (int poz = 1; poz <= miejsca; ++poz)
            Wykonaj(st, QStringLiteral("insert into L_POZOB (NR_POK, POZ, KOMP) values (:N, :P, :KOMP)"),
                    {{QStringLiteral("N"), pokoj}, {QStringLiteral("P"), poz}, {QStringLiteral("KOMP"), st.komp}});
    }
    q.close();

    // The new stay's room selection (silent code 8): the reservation's own rooms stay free.
    wolne_pokoje::Wyznacz_wolne_pokoje(
        st, {r.data_roz, r.data_zak, wolne_pokoje::Nowy_pobyt, id_rez, 0, overbooking, dzis});

    // Uses the rooms collected in the loop above, so the accommodation is priced for exactly the
    // rooms handed to the form.
    const Kwota zakwaterowanie = Koszt_zakwaterowania(st, Rozliczenie_rezerwacji(r, p.pokoje));
    Wczytaj_plan_rezerwacji(st, id_rez);
    p.koszt = zakwaterowanie + wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), Kalkulacja_wyzywienia == "T");
    return p;
}

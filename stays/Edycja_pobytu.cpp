/*
 * Loads a stay into the workstation's work rows and prices it, or one part of it, from those rows.
 * Loading clears the old rows, copies the stay in and then computes the costs; Kolumny_czesci
 * turns the result into column values for saving. Work rows are kept apart by KOMP, so
 * workstations do not mix. Lines and board days carry a side mark in STR, while bar and telephone
 * charges are assigned to a part through their room.
 */
#include "stays/Edycja_pobytu.h"

#include "core/Dokumenty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Rezerwacje.h"
#include "reservations/Wyzywienie.h"
#include "stays/Koszt_pobytu.h"

namespace {

// The rooms of a part: "P" the new stay's list of a split, any other the beds' list.
QString pokoje_czesci(const QString& strona) {
    // POZ = 1 picks one row per room, since L_POZOB holds a row for each bed.
    return strona == "P" ? QStringLiteral("select NR_POK from L_POZREZ where KOMP = :KOMP")
                         : QStringLiteral("select NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1");
}

}  // namespace

Funkcje_pobytu Funkcje_pobytu::Z_ustawien() {
    // The result is a snapshot: a later change of the settings does not reach a copy already
    // taken. Any value other than "T" leaves a feature off.
    Funkcje_pobytu f;
    f.gastronomia = Program_gastronomiczny == "T";
    f.centrala = Centrala_telefoniczna == "T";
    f.kalkulacja_wyz = Kalkulacja_wyzywienia == "T";
    f.zwloka = Zwloka_taksy;
    return f;
}

void Czysc_prace_pobytu(Stanowisko& st) {
    const db::Params komp = {{QStringLiteral("KOMP"), st.komp}};
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list.
    // L_POZREZ is not among the tables emptied.
    for (const char* tabela : {"L_POZOB", "TEMP_01", "TEMP_09", "TEMP_11", "TEMP_12"})
        Wykonaj(st, QStringLiteral("delete from %1 where KOMP = :KOMP").arg(QLatin1String(tabela)), komp);
}

// Only appends, so the caller clears the work rows first, or calls it again with another side to
// put a second stay beside the first.
void Dodaj_pobyt_do_pracy(Stanowisko& st, int id_pb, const Funkcje_pobytu& f, const QString& strona) {
    const db::Params oba = {{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("ID"), id_pb}};
    Wykonaj(st,
            QStringLiteral("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK)"
                           " select NR_POK, POZ, :KOMP, ID_GO, KWOTA_TK from L_OBSADA where ID_PB = :ID"
                           " order by NR_POK, POZ"),
            oba);
    // The bed insert above has no :STR, so the side is added only for the statements that use it.
    db::Params z_strona = oba;
    z_strona.push_back({QStringLiteral("STR"), strona});
    Wykonaj(st,
            QStringLiteral("insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB,"
                           " VAT_P, UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, STR)"
                           " select :KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P,"
                           " UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, :STR from L_POZPB"
                           " where ID_PB = :ID order by NR_POZ"),
            z_strona);
    if (f.gastronomia) Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_BAR"), id_pb, 0, 0, st.komp);
    if (f.centrala) Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_TEL"), id_pb, 0, 0, st.komp);
    // Only rows with MENU 'P' are copied. Missing menu values become 0 and missing PL values
    // become 1, so the work rows hold no nulls in these columns.
    Wykonaj(
        st,
        QStringLiteral("insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B,"
                       " MENU_4B, MENU_5B, KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)"
                       " select DATA, coalesce(MENU_1, 0), coalesce(MENU_2, 0), coalesce(MENU_3, 0),"
                       " coalesce(MENU_4, 0), coalesce(MENU_5, 0), coalesce(MENU_1B, 0), coalesce(MENU_2B, 0),"
                       " coalesce(MENU_3B, 0), coalesce(MENU_4B, 0), coalesce(MENU_5B, 0), :KOMP, :STR,"
                       " coalesce(PL_1, 1), coalesce(PL_2, 1), coalesce(PL_3, 1), coalesce(PL_4, 1), coalesce(PL_5, 1)"
                       " from L_WYZYW where MENU = 'P' and ID_PB = :ID order by DATA"),
        z_strona);
}

Kwota Koszt_zawartosci(Stanowisko& st, const QString& strona) { return Pokaz_sumy_zawartosci(st, 2, strona).brutto; }

Czesc_pobytu Czesc_z_pobytu(const Dane_pobytu& p) {
    const Rozliczenie_pobytu& r = p.rozliczenie;
    Czesc_pobytu c;
    c.metoda = Nazwa_rozliczenia(r.rozl_osnoc);
    // One field holds whichever price the method uses: CENA_OSNOC for "T", CENA for "C", and a
    // default amount for other codes. Kolumny_czesci splits it again on saving.
    c.cena = r.rozl_osnoc == "T" ? r.cena_osnoc : r.rozl_osnoc == "C" ? r.cena : Kwota();
    c.gr_cen = r.gr_cen;
    c.ilosc = r.ilosc;
    c.ilosc_d = r.ilosc_d;
    return c;
}

// Fills the five cost fields of the part and stores nothing. Method, price, price group and person
// counts must be set beforehand, as Czesc_z_pobytu does.
void Przelicz_czesc(Stanowisko& st, Czesc_pobytu& c, const QString& strona, const QString& od, const QString& do_,
                    const Funkcje_pobytu& f) {
    const QString kod = Kod_rozliczenia(c.metoda);
    // Both person counts are added, so 2 and 1 are priced as 3. Only code "N" needs the room list;
    // part "C" uses the same rooms as "L".
    c.nocleg = Koszt_zakwaterowania(st, {od, do_, kod, c.cena, c.gr_cen, c.ilosc + c.ilosc_d,
                                         kod == "N" ? Pokoje_czesci(st, strona == "P" ? "P" : "L") : QList<int>()});
    const db::Params komp = {{QStringLiteral("KOMP"), st.komp}};
    const QString pokoje = pokoje_czesci(strona);
    // Charges carry no side mark here, so they are summed by room, and a charge on a room outside
    // the part's list is left out. With the feature off the amount is a default Kwota.
    c.bar = f.gastronomia ? Suma_kwot(st,
                                      QStringLiteral("select sum(WART_B) SUMA from TEMP_11 where KOMP = :KOMP"
                                                     " and NR_POK in (%1)")
                                          .arg(pokoje),
                                      komp)
                          : Kwota();
    c.telefon = f.centrala ? Suma_kwot(st,
                                       QStringLiteral("select sum(KOSZT) SUMA from TEMP_12 where KOMP = :KOMP"
                                                      " and NR_POK in (%1)")
                                           .arg(pokoje),
                                       komp)
                           : Kwota();
    // Lines and board are chosen by side, not by room.
    c.zawartosc = Koszt_zawartosci(st, strona);
    c.wyzywienie = wyzywienie::Koszt_wyzywienia(st, strona, f.kalkulacja_wyz);
}

// PRZEWID is the sum of the five KOSZT_ amounts bound below it, so Przelicz_czesc has to run after
// the last change to the part. With code "C" and a price of 500, CENA gets 500 and CENA_OSNOC a
// default amount.
db::Params Kolumny_czesci(const Czesc_pobytu& c) {
    const QString kod = Kod_rozliczenia(c.metoda);
    return {{QStringLiteral("ROZL_OSNOC"), kod},
            {QStringLiteral("CENA_OSNOC"), (kod == "T" ? c.cena : Kwota()).parametr()},
            {QStringLiteral("CENA"), (kod == "C" ? c.cena : Kwota()).parametr()},
            {QStringLiteral("GR_CEN"), c.gr_cen},
            {QStringLiteral("ILOSC"), c.ilosc},
            {QStringLiteral("ILOSC_D"), c.ilosc_d},
            {QStringLiteral("PRZEWID"), c.koszt().parametr()},
            {QStringLiteral("KOSZT_PB"), c.nocleg.parametr()},
            {QStringLiteral("KOSZT_ZAW"), c.zawartosc.parametr()},
            {QStringLiteral("KOSZT_WYZ"), c.wyzywienie.parametr()},
            {QStringLiteral("KOSZT_TEL"), c.telefon.parametr()},
            {QStringLiteral("KOSZT_BAR"), c.bar.parametr()}};
}

Edycja_pobytu Wczytaj_pobyt_do_edycji(Stanowisko& st, int id_pb, const Funkcje_pobytu& f) {
    Edycja_pobytu e;
    Czytaj_pobyt_okna(st, e.odczyt, id_pb);
    e.p = Czytaj_pobyt(st, id_pb);
    // Tested before any guest mark or work row is changed.
    if (e.p.rozlicz == "T") msg::odmow(Edycja_rozliczonego);
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_FI from L_GOSCIE where ID_GO = :GO"));
        q.bind(QStringLiteral("GO"), e.p.id_go);
        q.open();
        // A stay whose renter is not found gets company 0.
        e.id_fi = q.isEmpty() ? 0 : int(q.asInt("ID_FI"));
    }
    // Only this work area's marks: the guests another window placed stay placed for it.
    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    // Must come before the new marks are set below, as it would otherwise release them again.
    Wykonaj(st, QStringLiteral("update L_GOSCIE set F = 'W', KOMP = '' where KOMP = :KOMP"), komp);
    // The load appends, so rows left from an earlier window would be added to this stay's costs.
    Czysc_prace_pobytu(st);
    Dodaj_pobyt_do_pracy(st, id_pb, f, QStringLiteral("L"));
    // Reads the occupants from L_POZOB, so it needs the load above. A null CZ_LIST counts as '';
    // guests with other values are not marked.
    Wykonaj(st,
            QStringLiteral("update L_GOSCIE set F = 'Z', KOMP = :KOMP where coalesce(CZ_LIST, '') in ('', 'T')"
                           " and ID_GO in (select ID_GO from L_POZOB where KOMP = :KOMP)"),
            komp);
    e.oplata = Oplata_klimatyczna(st, e.p.data_roz, e.p.data_zak, f.zwloka);
    e.pokoje = Pokoje_pobytu(st, id_pb);
    {
        db::Query q(st.polaczenie, st.transakcja);
        // POZ = 1 counts each room once: a room with MIEJSCA 3 and three bed rows adds 3, not 9.
        q.setSql(
            QStringLiteral("select sum(K.MIEJSCA) ILE from L_POZOB W left join L_POKOJE K on K.NR_POK = W.NR_POK"
                           " where W.KOMP = :KOMP and W.POZ = 1"));
        q.bind(QStringLiteral("KOMP"), st.komp);
        q.open();
        // A sum over no rows still returns one row, holding null, hence the null test instead of
        // isEmpty.
        e.miejsca = q.isNull(QStringLiteral("ILE")) ? 0 : int(q.asInt("ILE"));
    }
    e.czesc = Czesc_z_pobytu(e.p);
    // Side "C" prices everything just loaded, so it comes after the work rows are filled.
    Przelicz_czesc(st, e.czesc, QStringLiteral("C"), e.p.data_roz, e.p.data_zak, f);
    return e;
}

// Closes gaps and separates equal numbers, with ID_POZPB deciding ties: 1, 3, 3, 7 become 1, 2, 3,
// 4.
void Numeruj_pozycje_pobytu(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    // The keys are all read before the first update, because the updates change NR_POZ, the column
    // the query sorts by.
    QList<int> klucze;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_POZPB from L_POZPB where ID_PB = :ID order by NR_POZ, ID_POZPB"));
        q.bind(QStringLiteral("ID"), id_pb);
        q.open();
        while (!q.eof()) {
            klucze << int(q.asInt("ID_POZPB"));
            q.next();
        }
    }
    for (int i = 0; i < klucze.size(); ++i)
        Wykonaj(st, QStringLiteral("update L_POZPB set NR_POZ = :N where ID_POZPB = :K"),
                {{QStringLiteral("N"), i + 1}, {QStringLiteral("K"), klucze[i]}});
}

/*
 * Splits one stay in two: rooms, goods lines and persons are shuffled between two sides, then each
 * side is written as a stay. Otworz copies the stay into work rows kept under the workstation's
 * KOMP, and the moving methods change those rows and the two entries of czesci_, ending in
 * Przelicz to price both sides again. Podziel locks the stay, compares it with what Otworz read
 * and writes from the work rows, so Otworz must have run first. The held number goes back through
 * Zamknij, which podziel calls itself once both stays are written.
 */
#include "stays/Podzial_pobytu.h"

#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>

namespace {

// Collects the first column of the query in the order the SQL asks for; a query without rows gives
// an empty list, which podziel takes as a side without rooms.
QList<int> numery(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    QList<int> n;
    while (!q.eof()) {
        n << int(q.value(0).toLongLong());
        q.next();
    }
    return n;
}

}  // namespace

void Podzial_pobytu::Otworz(Stanowisko& st, int id_pb, const QString& dzis, const Funkcje_pobytu& f) {
    odczyt_.Wyczysc();
    Czytaj_pobyt_okna(st, odczyt_, id_pb);
    p_ = Czytaj_pobyt(st, id_pb);
    f_ = f;
    if (p_.rozlicz == "T") msg::odmow(Podzial_rozliczonego);
    // For "2024-05-17" this gives 2024. It is kept beside the number so that the save can tell
    // whether the year has turned since.
    rok_ = dzis.left(4).toInt();
    nr_ = numeracja::Przydziel_nr_rez_pb(st, QStringLiteral("PB"), dzis);
    if (Pokoje_pobytu(st, id_pb).size() < 2) msg::odmow(Podzial_jednego_pokoju);

    const db::Params komp = {{QStringLiteral("KOMP"), st.komp}};
    // Work rows left under this KOMP by earlier work would mix with this stay, so they are cleared
    // before anything is loaded.
    Czysc_prace_pobytu(st);
    Wykonaj(st, QStringLiteral("delete from L_POZREZ where KOMP = :KOMP"), komp);
    Dodaj_pobyt_do_pracy(st, id_pb, f, QStringLiteral("L"));
    // The split works on whole rooms.
    Wykonaj(st, QStringLiteral("delete from L_POZOB where KOMP = :KOMP and POZ > 1"), komp);
    // Gives each board day of side 'L' a twin on side 'P' with zero meals and the same PL_ values,
    // so three days become six rows. It has to follow Dodaj_pobyt_do_pracy, whose rows it copies.
    Wykonaj(st,
            QStringLiteral("insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B,"
                           " MENU_3B, MENU_4B, MENU_5B, KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)"
                           " select DATA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, KOMP, 'P', PL_1, PL_2, PL_3, PL_4, PL_5"
                           " from TEMP_09 where KOMP = :KOMP and STR = 'L'"),
            komp);

    // The new side starts as a copy, so it inherits the stay's terms, and then gives up its
    // persons: a stay of 4 adults and 1 child opens as 4 and 1 against 0 and 0.
    czesci_[Obecny] = Czesc_z_pobytu(p_);
    czesci_[Nowy] = czesci_[Obecny];
    czesci_[Nowy].ilosc = 0;
    czesci_[Nowy].ilosc_d = 0;
    Przelicz(st);
}

// The sides live in different tables: L_POZREZ holds a bare list of the rooms that go, L_POZOB the
// rooms that stay, where POZ = 1 picks one row per room.
QList<int> Podzial_pobytu::Pokoje(Stanowisko& st, Strona s) const {
    return numery(st,
                  s == Nowy
                      ? QStringLiteral("select NR_POK from L_POZREZ where KOMP = :KOMP order by NR_POK")
                      : QStringLiteral("select NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1 order by NR_POK"),
                  {{QStringLiteral("KOMP"), st.komp}});
}

// The argument z is the side that gives the room away. The room's row is deleted on that side and
// inserted on the other, so a room sits on one side at a time; a room that returns to L_POZOB gets
// POZ 1, the value Pokoje and Miejsca look for.
void Podzial_pobytu::Przenies_pokoj(Stanowisko& st, int nr_pok, Strona z) {
    const db::Params p = {{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("N"), nr_pok}};
    if (z == Obecny) {
        Wykonaj(st, QStringLiteral("delete from L_POZOB where KOMP = :KOMP and NR_POK = :N"), p);
        Wykonaj(st, QStringLiteral("insert into L_POZREZ (NR_POK, KOMP) values (:N, :KOMP)"), p);
    } else {
        Wykonaj(st, QStringLiteral("delete from L_POZREZ where KOMP = :KOMP and NR_POK = :N"), p);
        Wykonaj(st, QStringLiteral("insert into L_POZOB (NR_POK, POZ, KOMP) values (:N, 1, :KOMP)"), p);
    }
    // The persons follow the beds: the side that gave the room keeps no more adults, nor children,
    // than its rooms have beds, and the other side takes the rest.
    const Strona do_ = z == Obecny ? Nowy : Obecny;
    // Counted after the rows have moved, so the room just given away no longer adds its beds.
    const int miejsca = Miejsca(st, z);
    // With 5 adults on the giving side and 2 beds left there, that side keeps 2 and the other gets
    // 5 - 2 = 3. With 2 adults or fewer nobody moves. Working from the stay's total keeps the sum
    // of both sides right.
    const auto po_miejscach = [&](int Czesc_pobytu::*ile, int razem) {
        if (czesci_[z].*ile <= miejsca) return;
        czesci_[z].*ile = miejsca;
        czesci_[do_].*ile = razem - miejsca;
    };
    // Adults and children are each held against the full bed count, not against a shared one: a
    // side with 2 beds may keep 2 adults and 2 children.
    po_miejscach(&Czesc_pobytu::ilosc, Dorosli_pobytu());
    po_miejscach(&Czesc_pobytu::ilosc_d, Dzieci_pobytu());
    Przelicz(st);
}

// A side without rooms counts 0 beds through coalesce, so giving away the last room sends all its
// persons to the other side.
int Podzial_pobytu::Miejsca(Stanowisko& st, Strona s) const {
    return int(Liczba(st,
                      s == Nowy ? QStringLiteral("select coalesce(sum(P.MIEJSCA), 0) from L_POZREZ R"
                                                 " join L_POKOJE P on P.NR_POK = R.NR_POK where R.KOMP = :KOMP")
                                : QStringLiteral("select coalesce(sum(P.MIEJSCA), 0) from L_POZOB O"
                                                 " join L_POKOJE P on P.NR_POK = O.NR_POK"
                                                 " where O.KOMP = :KOMP and O.POZ = 1"),
                      {{QStringLiteral("KOMP"), st.komp}}));
}

// The condition on STR makes a repeated move harmless: a line that has already left side z matches
// nothing and stays where it is.
void Podzial_pobytu::Przenies_pozycje(Stanowisko& st, int nr_poz, Strona z) {
    Wykonaj(st, QStringLiteral("update TEMP_01 set STR = :DO where KOMP = :KOMP and NR_POZ = :N and STR = :Z"),
            {{QStringLiteral("KOMP"), st.komp},
             {QStringLiteral("N"), nr_poz},
             {QStringLiteral("Z"), Kod_strony(z)},
             {QStringLiteral("DO"), Kod_strony(z == Obecny ? Nowy : Obecny)}});
    Przelicz(st);
}

// The sides always add up to the stay's adults. Of 4 adults, n = 3 gives 3 and 1, n = 6 is cut to
// 4 and 0, and n = -1 is raised to 0 and 4.
void Podzial_pobytu::Ustaw_doroslych(Stanowisko& st, Strona s, int n) {
    const int razem = Dorosli_pobytu();
    n = std::clamp(n, 0, razem);
    czesci_[s].ilosc = n;
    czesci_[s == Obecny ? Nowy : Obecny].ilosc = razem - n;
    Przelicz(st);
}

// The same rule for children, against their own total; the adults of both sides stay as they are.
void Podzial_pobytu::Ustaw_dzieci(Stanowisko& st, Strona s, int n) {
    const int razem = Dzieci_pobytu();
    n = std::clamp(n, 0, razem);
    czesci_[s].ilosc_d = n;
    czesci_[s == Obecny ? Nowy : Obecny].ilosc_d = razem - n;
    Przelicz(st);
}

// Both sides are priced over the same period, the one Otworz read, and each from the work rows
// that carry its code. That is why podziel refuses when the stored dates have changed.
void Podzial_pobytu::Przelicz(Stanowisko& st) {
    for (Strona s : {Obecny, Nowy}) Przelicz_czesc(st, czesci_[s], Kod_strony(s), p_.data_roz, p_.data_zak, f_);
}

int Podzial_pobytu::Podziel(Stanowisko& st, bool przepisz_uwagi, const QString& dzis) {
    return Chroniony_zapis(Nazwa_pobytu(odczyt_, p_.id_pb).Zmieniony(),
                           [&] { return podziel(st, przepisz_uwagi, dzis); });
}

// The order matters: checks and locks come first, then the number, then the new stay's row,
// because the statements after it need its key. The rows that hang on the stay follow, and the old
// row's totals are updated near the end.
int Podzial_pobytu::podziel(Stanowisko& st, bool przepisz_uwagi, const QString& dzis) {
    const QList<int> zostaja = Pokoje(st, Obecny);
    const QList<int> nowe = Pokoje(st, Nowy);
    if (zostaja.isEmpty()) msg::odmow(Podzial_bez_pozostalych);
    if (nowe.isEmpty()) msg::odmow(Podzial_bez_nowych);

    // The rooms first, as every booking's save takes them: their kept periods change owner here.
    {
        std::vector<int> pokoje(zostaja.begin(), zostaja.end());
        pokoje.insert(pokoje.end(), nowe.begin(), nowe.end());
        Zablokuj_pokoje(st, pokoje);
    }
    // The stay is held for this unit, as the window read it: its row, beds, lines and board.
    const int id = p_.id_pb;
    const db::Params id_p = {{QStringLiteral("ID"), id}};
    Sprawdz_pobyty_okna(st, odczyt_, Nazwa_pobytu(odczyt_, id).Zajety());
    // The lock holds the row against other transactions until this one ends; a result of 0 is
    // taken to mean that the stay is gone.
    if (Liczba(st, QStringLiteral("select ID_PB from L_POBYT where ID_PB = :ID with lock"), id_p) == 0)
        msg::odmow(Pobyt_nie_istnieje);
    const Dane_pobytu teraz = Czytaj_pobyt(st, id);
    if (teraz.rozlicz == "T") msg::odmow(Podzial_rozliczonego);
    // Each list is ascending, but joined they may not be: rooms 101 and 103 that stay and 102 that
    // goes give 101, 103, 102. Sorted, they can be compared one by one with the stored rooms.
    QList<int> wszystkie = zostaja + nowe;
    std::sort(wszystkie.begin(), wszystkie.end());
    if (teraz.data_roz != p_.data_roz || teraz.data_zak != p_.data_zak || teraz.arch != "N" ||
        Pokoje_pobytu(st, id) != wszystkie)
        msg::odmow(Pobyt_zmieniony);
    // Recomputed from the rows as they are now, so what is stored is what the rows hold.
    Przelicz(st);

    // The held number, unless a stay took it meanwhile or the year turned since the window opened.
    nr_ = numeracja::Numer_rez_pb_do_zapisu(st, QStringLiteral("PB"), nr_, rok_, dzis);
    // Updated only after the call above, which needs the year the number was held for; set
    // earlier, a turned year would go unnoticed.
    rok_ = dzis.left(4).toInt();

    const Czesc_pobytu& n = czesci_[Nowy];
    int nowy = 0;
    {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        // Arrival, guest and reservation are copied from the old row, while the advance starts at
        // 0: it stays whole with the old stay, whose ZAL the later update leaves alone. The new
        // stay opens unsettled and unarchived.
        q.setSql(QStringLiteral(
            "insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH,"
            " LISTA_POK, GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA,"
            " KOSZT_TEL, KOSZT_BAR, KOSZT_PB, KOSZT_ZAW, KOSZT_WYZ, KOD_UZYT, UWAGI_PB)"
            " select DATA_ROZ, GODZ_ROZ, DATA_ZAK, '', ID_GO, 0, :PRZEWID, ID_REZ, NR_FO, 'N', :LISTA, :GR_CEN, 'N',"
            " :NR, :CALY, :ROK, :ILOSC, :CENA_OSNOC, :ROZL_OSNOC, :ILOSC_D, :CENA, :KOSZT_TEL, :KOSZT_BAR,"
            " :KOSZT_PB, :KOSZT_ZAW, :KOSZT_WYZ, :KOD_UZYT, :UWAGI from L_POBYT where ID_PB = :ID"
            " returning ID_PB"));
        q.bind(Kolumny_czesci(n));
        // These values belong to the new stay alone: number 57 of 2024 is stored as 57, 2024 and
        // "57/2024".
        q.bind({{QStringLiteral("LISTA"), Lista_pokoi_z(nowe)},
                {QStringLiteral("NR"), nr_},
                {QStringLiteral("CALY"), QStringLiteral("%1/%2").arg(nr_).arg(rok_)},
                {QStringLiteral("ROK"), rok_},
                {QStringLiteral("KOD_UZYT"), st.kod_uzytkownika},
                {QStringLiteral("ID"), id}});
        q.bindBlob(QStringLiteral("UWAGI"), przepisz_uwagi ? teraz.uwagi : QString());
        q.execute();
        nowy = int(q.asInt("ID_PB"));
    }

    const db::Params oba = {
        {QStringLiteral("ID"), id}, {QStringLiteral("NOWY"), nowy}, {QStringLiteral("KOMP"), st.komp}};
    // The moved beds keep their rows; what hangs on them follows them.
    Wykonaj(st,
            QStringLiteral("update L_OBSADA set ID_PB = :NOWY where ID_PB = :ID"
                           " and NR_POK in (select NR_POK from L_POZREZ where KOMP = :KOMP)"),
            oba);
    // Must run after the beds have moved: the subquery looks for beds already under the new key,
    // and before that update it would find none.
    for (const char* tabela : {"L_DEPOZYT", "L_PARKING"})
        Wykonaj(st,
                QStringLiteral("update %1 set ID_PB = :NOWY where ID_PB = :ID"
                               " and ID_OB in (select ID_OB from L_OBSADA where ID_PB = :NOWY)")
                    .arg(QLatin1String(tabela)),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NOWY"), nowy}});

    // The stored lines are dropped and written again from the work rows, side 'P' under the new
    // key and side 'L' under the old one; then each stay's lines are numbered separately.
    Wykonaj(st, QStringLiteral("delete from L_POZPB where ID_PB = :ID"), id_p);
    Zapisz_pozycje_pobytu(st, QStringLiteral("P"), nowy);
    Zapisz_pozycje_pobytu(st, QStringLiteral("L"), id);
    Numeruj_pozycje_pobytu(st, nowy);
    Numeruj_pozycje_pobytu(st, id);

    // MENU = 'P' here is the mark of a stay's board rows, not a side of the split; the side is in
    // STR.
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where MENU = 'P' and ID_PB = :ID"), id_p);
    // The key is chosen row by row: STR 'P' goes to the new stay, 'L' to the old one. A stay of
    // three board days gets three rows under each key, the new ones without meals if none were
    // entered.
    Wykonaj(st,
            QStringLiteral("insert into L_WYZYW (ID_PB, MENU, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B,"
                           " MENU_3B, MENU_4B, MENU_5B, DATA, ID_REZ, PL_1, PL_2, PL_3, PL_4, PL_5)"
                           " select iif(STR = 'P', :NOWY, :ID), 'P', MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B,"
                           " MENU_2B, MENU_3B, MENU_4B, MENU_5B, DATA, 0, PL_1, PL_2, PL_3, PL_4, PL_5"
                           " from TEMP_09 where KOMP = :KOMP and STR in ('L', 'P') order by DATA"),
            oba);

    // The old row gets its reduced persons, rooms and charges. Its dates, number, advance and
    // notes are not touched.
    const Czesc_pobytu& o = czesci_[Obecny];
    {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral(
            "update L_POBYT set PRZEWID = :PRZEWID, LISTA_POK = :LISTA, GR_CEN = :GR_CEN, ILOSC = :ILOSC,"
            " ILOSC_D = :ILOSC_D, ROZL_OSNOC = :ROZL_OSNOC, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA,"
            " KOSZT_PB = :KOSZT_PB, KOSZT_ZAW = :KOSZT_ZAW, KOSZT_WYZ = :KOSZT_WYZ, KOSZT_TEL = :KOSZT_TEL,"
            " KOSZT_BAR = :KOSZT_BAR, KOD_UZYT = :KOD_UZYT where ID_PB = :ID"));
        q.bind(Kolumny_czesci(o));
        q.bind({{QStringLiteral("LISTA"), Lista_pokoi_z(zostaja)},
                {QStringLiteral("KOD_UZYT"), st.kod_uzytkownika},
                {QStringLiteral("ID"), id}});
        q.execute();
    }
    Wykonaj(st, QStringLiteral("update L_POZOB set POZ = 1 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    // By now the number is stored in the new row, so the hold on it is no longer needed.
    Zamknij(st);
    return nowy;
}

// Number 0 stands for no number held.
void Podzial_pobytu::Zamknij(Stanowisko& st) { numeracja::Zablokuj_numer(st, QStringLiteral("PB"), 0); }

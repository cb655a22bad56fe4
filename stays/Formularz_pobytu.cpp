/*
 * Fills the edit form from a loaded stay and writes the edited form back over that same stay. Beds
 * come from this workstation's L_POZOB rows and goods lines from its TEMP_01 rows, both keyed by
 * KOMP; dates, guest, people, price and advance come in the form struct. Checks and locks run
 * first, with the old stock given back among them, then the writes, then the cash entry and the
 * refresh of room states. The result carries either a question, with the stay's own rows
 * unwritten, or the stay's numbers and its cash entry.
 */
#include "stays/Formularz_pobytu.h"

#include "core/Dokumenty.h"
#include "core/Sortowanie.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Rezerwacje.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Informacja_pobyt.h"
#include "stays/Koszt_pobytu.h"

#include <algorithm>
#include <vector>

// People, group, method and price come from the part `e.czesc`, not from the stored row `e.p`. The
// read record `odczyt` goes along because the save checks the stay against it.
Dane_nowego_pobytu Dane_edycji(const Edycja_pobytu& e) {
    const Dane_pobytu& p = e.p;
    Dane_nowego_pobytu d;
    d.nr_pb = p.nr_pb, d.rok = p.rok;
    d.przyjazd = p.data_roz, d.wyjazd = p.data_zak;
    d.id_go = p.id_go, d.nazwa_go = p.nazwa_go;
    d.zaliczka = p.zal;
    d.forma = p.nazwa_fo;
    d.uwagi = p.uwagi;
    d.grupa = e.czesc.gr_cen, d.dorosli = e.czesc.ilosc, d.dzieci = e.czesc.ilosc_d;
    d.metoda = e.czesc.metoda;
    d.cena = e.czesc.cena;
    d.koszt = e.czesc.koszt();
    d.odczyt = e.odczyt;
    return d;
}

namespace {
Wynik_pobytu zapisz(Stanowisko& st, int id_pb, const Dane_nowego_pobytu& dane, bool zgoda, const Warunki_pobytu& w,
                    const QString& ujemne_stany);
}  // namespace

Wynik_pobytu Zapisz_edycje_pobytu(Stanowisko& st, int id_pb, const Dane_nowego_pobytu& dane, bool zgoda,
                                  const Warunki_pobytu& w, const QString& ujemne_stany) {
    // Without a read record there is nothing to compare with, so the save runs directly; the row
    // lock and the checks inside it still apply. With one, Chroniony_zapis gets the text for a
    // stay changed meanwhile.
    if (dane.odczyt.pusty()) return zapisz(st, id_pb, dane, zgoda, w, ujemne_stany);
    return Chroniony_zapis(Nazwa_pobytu(dane.odczyt, id_pb).Zmieniony(),
                           [&] { return zapisz(st, id_pb, dane, zgoda, w, ujemne_stany); });
}

namespace {

Wynik_pobytu zapisz(Stanowisko& st, int id_pb, const Dane_nowego_pobytu& dane, bool zgoda, const Warunki_pobytu& w,
                    const QString& ujemne_stany) {
    // A copy, since the reservation key and the arrival are overwritten below while the caller's
    // form stays as it was.
    Dane_nowego_pobytu d = dane;
    d.id_rez = 0;  // no reservation is checked in by an edit
    const QList<int> nowe = Sprawdz_formularz_pobytu(st, d);

    // The save writes the stay back whole (row, beds, lines, board): only over what its form read,
    // held from here on.
    if (!d.odczyt.pusty()) Sprawdz_pobyty_okna(st, d.odczyt, Nazwa_pobytu(d.odczyt, id_pb).Zajety());

    // The stay itself, locked: still current and unsettled, its own number and year.
    Wynik_pobytu wynik;
    wynik.id_pb = id_pb;
    QString przyjazd;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral(
            "select ROZLICZ, ARCH, NR_PB, CALY_NR_PB, DATA_ROZ from L_POBYT where ID_PB = :ID with lock"));
        q.bind(QStringLiteral("ID"), id_pb);
        q.open();
        // An archived stay is refused with the same text as a missing one. The row lock lasts to
        // the end of the transaction, so the unsettled state found here still holds when the
        // writes run.
        if (q.isEmpty() || q.asString(QStringLiteral("ARCH")) == QStringLiteral("T")) msg::odmow(Pobyt_nie_istnieje);
        if (q.asString(QStringLiteral("ROZLICZ")) == QStringLiteral("T"))
            msg::odmow(QStringLiteral("Pobytu nie można już edytować, ponieważ został rozliczony !"));
        wynik.nr_pb = int(q.asInt(QStringLiteral("NR_PB")));
        wynik.caly_nr = q.asString(QStringLiteral("CALY_NR_PB"));
        przyjazd = q.asString(QStringLiteral("DATA_ROZ"));
    }
    // The arrival is not edited.
    d.przyjazd = przyjazd;
    // Tested against the stored arrival, which is the one kept. Equal dates refuse too, so a stay
    // has at least one night. The comparison is on text, so text order must match calendar order.
    if (d.wyjazd <= d.przyjazd) msg::odmow(QStringLiteral("Złe ustawienie daty !!!"));

    // Rooms the stay leaves and rooms it takes, locked alike.
    QList<int> pokoje = nowe;
    // Read while L_OBSADA still holds the old beds. New rooms 3 and 5 with stored rooms 5 and 7
    // give 3, 5, 7.
    for (int p : Pokoje_pobytu(st, id_pb))
        if (!pokoje.contains(p)) pokoje << p;
    Zablokuj_pokoje(st, std::vector<int>(pokoje.begin(), pokoje.end()));

    // Stock: the stored lines given back, the work lines checked against what is then in stock.
    Procedura(st, QStringLiteral("AKT_STANOW"), id_pb, 1, 2);
    // The 1 above gives back and the -1 near the end takes off, with L_POZPB replaced in between.
    // With 10 in stock, 3 on the stored lines and 5 on the work lines, the check sees 13 and the
    // end leaves 8. Any setting other than "N" skips the check.
    if (ujemne_stany == QStringLiteral("N") && Sprawdz_stany(st) == 0)
        msg::odmow(QStringLiteral("Brak wymaganej ilości towaru !"));

    const bool archiwizuj = Sprawdz_rezerwacje_pobytu(st, d, zgoda, w.overbooking, wynik.pytanie);
    // The question goes back before the stay's rows are written, but the stock give-back is
    // already in the transaction, so the caller must not commit on this path.
    if (!wynik.pytanie.isEmpty()) return wynik;
    if (Pobyt_w_okresie(st, Wybor_pokoi::Pobyt, d.przyjazd, d.wyjazd, id_pb))
        msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem innego pobytu !"));

    // Every check passed: the writes.
    if (archiwizuj) Archiwizuj_niepotwierdzone(st, d);
    const db::Params pb{{QStringLiteral("PB"), id_pb}, {QStringLiteral("KOMP"), st.komp}};

    // Board plan: the days of the stay.
    wyzywienie::Przygotuj_plan(st, d.przyjazd, d.wyjazd);
    const Kwota koszt_wyz = wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), w.wyz.kalkulacja);
    const Kwota koszt_zaw = Koszt_zawartosci(st, QStringLiteral("C"));
    const QString kod = Kod_rozliczenia(d.metoda);
    const Kwota koszt_pb =
        Koszt_zakwaterowania(st, Rozliczenie_wyboru(st, Wybor_pokoi::Pobyt, d.metoda, d.przyjazd, d.wyjazd, d.grupa,
                                                    d.dorosli + d.dzieci, d.cena));
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral(
            "update L_POBYT set DATA_ZAK = :DO, ID_GO = :GO, ZAL = :ZAL, NR_FO = :FO, PRZEWID = :PRZEWID,"
            " UWAGI_PB = :UWAGI, LISTA_POK = :LISTA, GR_CEN = :GR, ILOSC = :IL, ILOSC_D = :ILD, ROZL_OSNOC = :ROZL,"
            " CENA_OSNOC = :CENA_OSNOC, CENA = :CENA, KOSZT_PB = :KOSZT_PB, KOSZT_ZAW = :KOSZT_ZAW,"
            " KOSZT_WYZ = :KOSZT_WYZ, KOD_UZYT = :KOD where ID_PB = :ID"));
        // The price goes to the column its method uses and the other gets zero: code T with 120.00
        // stores CENA_OSNOC 120.00 and CENA 0, code C the reverse, any other code 0 in both. The
        // arrival and the stay's number are not in the update.
        q.bind({{QStringLiteral("DO"), d.wyjazd},
                {QStringLiteral("GO"), d.id_go},
                {QStringLiteral("ZAL"), d.zaliczka.parametr()},
                {QStringLiteral("FO"), d.forma == Forma_gotowka ? 1 : 2},
                {QStringLiteral("PRZEWID"), d.koszt.parametr()},
                {QStringLiteral("LISTA"), Lista_pokoi_z(nowe)},
                {QStringLiteral("GR"), d.grupa},
                {QStringLiteral("IL"), d.dorosli},
                {QStringLiteral("ILD"), d.dzieci},
                {QStringLiteral("ROZL"), kod},
                {QStringLiteral("CENA_OSNOC"), (kod == "T" ? d.cena : Kwota()).parametr()},
                {QStringLiteral("CENA"), (kod == "C" ? d.cena : Kwota()).parametr()},
                {QStringLiteral("KOSZT_PB"), koszt_pb.parametr()},
                {QStringLiteral("KOSZT_ZAW"), koszt_zaw.parametr()},
                {QStringLiteral("KOSZT_WYZ"), koszt_wyz.parametr()},
                {QStringLiteral("KOD"), st.kod_uzytkownika},
                {QStringLiteral("ID"), id_pb}});
        q.bindBlob(QStringLiteral("UWAGI"), d.uwagi);
        q.execute();
    }

    // Occupancy: a bed that stays keeps its row (and key), with its guest as the work row has it.
    Wykonaj(st,
            QStringLiteral("delete from L_OBSADA O where O.ID_PB = :PB and not exists (select 1 from L_POZOB W"
                           " where W.KOMP = :KOMP and W.NR_POK = O.NR_POK and W.POZ = O.POZ)"),
            pb);
    // Runs after the delete, so each row left has a work row for its room and slot; without one
    // the subselects would set null. With stored beds 5/1 and 5/2 and work beds 5/1 and 6/1, 5/2
    // is deleted, 5/1 updated here and 6/1 inserted next.
    Wykonaj(st,
            QStringLiteral("update L_OBSADA O set"
                           " ID_GO = (select first 1 coalesce(W.ID_GO, 0) from L_POZOB W where W.KOMP = :KOMP"
                           " and W.NR_POK = O.NR_POK and W.POZ = O.POZ),"
                           " KWOTA_TK = (select first 1 coalesce(W.KWOTA_TK, 0) from L_POZOB W where W.KOMP = :KOMP"
                           " and W.NR_POK = O.NR_POK and W.POZ = O.POZ) where O.ID_PB = :PB"),
            pb);
    Wykonaj(st,
            QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) select :PB, W.NR_POK, W.POZ,"
                           " coalesce(W.ID_GO, 0), coalesce(W.KWOTA_TK, 0) from L_POZOB W where W.KOMP = :KOMP"
                           " and not exists (select 1 from L_OBSADA O where O.ID_PB = :PB and O.NR_POK = W.NR_POK"
                           " and O.POZ = W.POZ) order by W.NR_POK, W.POZ"),
            pb);

    // Lines and board plan replaced as a whole; the stock takes the new lines.
    Wykonaj(st, QStringLiteral("delete from L_POZPB where ID_PB = :PB"), {{QStringLiteral("PB"), id_pb}});
    Wykonaj(st,
            QStringLiteral("insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB,"
                           " VAT_P, UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)"
                           " select :PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P,"
                           " UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT from TEMP_01"
                           " where KOMP = :KOMP order by NR_POZ"),
            pb);
    // Only rows with MENU 'P' are replaced; the procedure then copies this workstation's plan in
    // under the same mark.
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_PB = :PB and MENU = 'P'"),
            {{QStringLiteral("PB"), id_pb}});
    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA_WYZ"), id_pb, 0, 0, QStringLiteral("P"), st.komp);
    Procedura(st, QStringLiteral("AKT_STANOW"), id_pb, -1, 2);

    // The advance: the difference against the net of the stay's cash rows.
    const Kwota wplacono =
        Suma_kwot(st,
                  QStringLiteral("select sum(iif(TYP_DK in ('KP', 'BP'), WART, -WART))"
                                 " from L_KASA where ID_PB = :PB and TYP_DK in ('KP', 'BP', 'KW', 'BW')"),
                  {{QStringLiteral("PB"), id_pb}});
    // KP and BP count as paid in, KW and BW as paid out: 200 + 100 - 50 gives 250, so a form
    // advance of 300 leaves 50 to book. Other document types are left out of the sum.
    wynik.id_kasy = Ksieguj_zmiane_zaliczki(st, d, id_pb, wynik.caly_nr, wplacono, w, wynik.typ_kasy);

    if (archiwizuj) Procedura(st, QStringLiteral("OVERBOOKING"));
    // `pokoje` also holds the rooms the stay has left, so their state is refreshed as well.
    Aktualizuj_stan_pokoi(st, pokoje, w.dzis, w.czas);
    return wynik;
}

}  // namespace

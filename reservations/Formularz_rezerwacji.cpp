/*
 * Opens the reservation form and saves what it holds, using rows of the workstation as the link
 * between the two: the chosen rooms and the board plan live in work tables, the remaining data in
 * Dane_rezerwacji. Opening clears those rows and, for an edit, refills them from the stored
 * reservation. Saving validates the data, locks the rooms, tests the period and then writes the
 * reservation, its rooms, its advance and its board plan in that order, since the later rows need
 * the reservation's key. The routines leave the commit to their caller, so a refusal halfway
 * relies on the caller to roll back.
 */
#include "reservations/Formularz_rezerwacji.h"

#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "core/Sprawdzanie.h"
#include "core/Teksty.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <vector>

namespace {

// Checks what can be judged before rooms are locked; the first failing check ends the save with
// its message. The guest's key is looked up in L_GOSCIE last, after the cheaper tests on the
// form's own values.
void sprawdz_dane(Stanowisko& st, const Dane_rezerwacji& d, bool nowa) {
    if (d.id_go <= 0 || d.nazwa_go.trimmed().isEmpty())
        msg::odmow(nowa ? QStringLiteral("Musisz wybrać gościa !")
                        : QStringLiteral("Musisz podać nazwisko i imię gościa !"));
    if (d.zaliczka < Kwota()) msg::odmow(QStringLiteral("Kwota zaliczki nie może być ujemna !"));
    if (d.cena < Kwota()) msg::odmow(QStringLiteral("Cena nie może być ujemna !"));
    // An edit may carry a stored payment form under another name, so the restriction to the two
    // listed forms applies to new reservations alone.
    if (nowa && d.forma != Forma_gotowka && d.forma != Forma_przelew)
        msg::odmow(QStringLiteral("Wybierz formę zapłaty z listy !"));
    Sprawdz_date(QStringLiteral("Od"), d.przyjazd);
    Sprawdz_date(QStringLiteral("Do"), d.wyjazd);
    // The dates are compared as text, which gives calendar order only for the form "yyyy-MM-dd";
    // that is why Sprawdz_date comes first. Equal dates are refused too: from 2024-05-10 to
    // 2024-05-10 is not a stay, to 2024-05-11 is.
    if (d.wyjazd <= d.przyjazd) msg::odmow(QStringLiteral("Złe ustawienie daty !!!"));
    const QString t = QStringLiteral("L_REZERWA");
    Sprawdz_liczbe_osob(st, QStringLiteral("Il.doros."), t, QStringLiteral("ILOSC"), d.dorosli);
    Sprawdz_liczbe_osob(st, QStringLiteral("Il.dzieci"), t, QStringLiteral("ILOSC_D"), d.dzieci);
    Sprawdz_tekst(st, QStringLiteral("Uwagi"), t, QStringLiteral("UWAGI_REZ"), d.uwagi);
    Sprawdz_klucz(st, QStringLiteral("Gość"), QStringLiteral("L_GOSCIE"), QStringLiteral("ID_GO"), d.id_go);
}

}  // namespace

// Sums are turned into whole groszy inside the SQL, so no fraction passes through a floating type
// on the way to Kwota. Rows of 200.00 KP and 50.00 KW give P = 20000 and K = 5000, a net of
// 150.00. Without cash rows sum yields null, which coalesce turns into 0.
Zaliczki_rezerwacji Zaliczki(Stanowisko& st, int id_rez) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select cast(coalesce(sum(iif(TYP_DK in ('KP', 'BP'), WART, 0)), 0) * 100 as bigint) P,"
                       " cast(coalesce(sum(iif(TYP_DK in ('KW', 'BW'), WART, 0)), 0) * 100 as bigint) K"
                       " from L_KASA where ID_REZ = :ID"));
    q.bind(QStringLiteral("ID"), id_rez);
    q.open();
    Zaliczki_rezerwacji z;
    z.wplaty = Kwota::z_groszy(q.asInt(QStringLiteral("P")));
    z.zwroty = Kwota::z_groszy(q.asInt(QStringLiteral("K")));
    return z;
}

namespace {
// Declared ahead because the public entry point below calls it before its definition.
Wynik_zapisu zapisz(Stanowisko& st, const Dane_rezerwacji& d, bool zgoda, const Warunki_zapisu& w);
}  // namespace

Wynik_zapisu Zapisz_rezerwacje(Stanowisko& st, const Dane_rezerwacji& d, bool zgoda, const Warunki_zapisu& w) {
    // A new reservation has no earlier state to protect, and without a read record there is
    // nothing to compare, so both go straight to the save. Otherwise Chroniony_zapis runs it with
    // the message that names the reservation as changed.
    if (d.id_rez == 0 || d.odczyt.pusty()) return zapisz(st, d, zgoda, w);
    return Chroniony_zapis(Nazwa_rezerwacji(d.odczyt, d.id_rez).Zmieniony(), [&] { return zapisz(st, d, zgoda, w); });
}

namespace {

// The order matters: form checks, room lock, comparison with the form's reading, overlaps, then
// writes. A test moved above the lock could be outdated by another workstation before the insert.
Wynik_zapisu zapisz(Stanowisko& st, const Dane_rezerwacji& d, bool zgoda, const Warunki_zapisu& w) {
    const bool nowa = d.id_rez == 0;
    sprawdz_dane(st, d, nowa);
    // The rooms come from this workstation's stored choice and not from d, so the caller must have
    // that choice in place before saving.
    const QList<int> pokoje = Pokoje_wyboru(st, Wybor_pokoi::Rezerwacja);
    if (pokoje.empty()) msg::odmow(QStringLiteral("Musisz wybrać przynajmniej jeden pokój !"));
    for (int nr : pokoje)
        Sprawdz_klucz(st, QStringLiteral("Pokój"), QStringLiteral("L_POKOJE"), QStringLiteral("NR_POK"), nr);

    // From here to the commit no other workstation books these rooms or closes them.
    Zablokuj_pokoje(st, std::vector<int>(pokoje.begin(), pokoje.end()));
    // An edit writes the reservation back whole: only over what its form read, held from here on.
    if (!nowa) Sprawdz_rezerwacje_okna(st, d.odczyt, Nazwa_rezerwacji(d.odczyt, d.id_rez).Zajety());

    // The reservation's own key goes along because the stored row of an edited reservation may lie
    // in the very period being tested.
    const Nakladajace_rezerwacje n = Rezerwacje_w_okresie(st, Wybor_pokoi::Rezerwacja, d.przyjazd, d.wyjazd, d.id_rez);
    // Any value other than "T" means overbooking is off, and then even an unconfirmed overlap is
    // refused.
    const bool overbooking = w.overbooking == QStringLiteral("T");
    bool przelicz_overbooking = false;
    if (overbooking) {
        // A confirmed overlap is refused before consent is looked at, so zgoda can only ever
        // override unconfirmed reservations.
        if (n.potwierdzone)
            msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem innej rezerwacji potwierdzonej !"));
        if (!n.niepotwierdzone.empty()) {
            if (!zgoda) {
                // The keys in this result stay 0 and the question alone is filled. It depends on
                // the reservation being saved: a confirmed one asks about archiving the others, an
                // unconfirmed one about lying over them.
                Wynik_zapisu pytanie;
                pytanie.pytanie = d.potwierdzona ? Pytanie_archiwum : Pytanie_nalozenia;
                return pytanie;
            }
            // Consent is only noted here. The stay and closure checks below can still refuse, so
            // the other reservations must not be changed yet.
            przelicz_overbooking = true;
        }
    } else if (n.potwierdzone || !n.niepotwierdzone.empty()) {
        msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem innej rezerwacji !"));
    }
    if (Pobyt_w_okresie(st, Wybor_pokoi::Rezerwacja, d.przyjazd, d.wyjazd))
        msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem pobytu !"));
    Sprawdz_wylaczenia(st, Wybor_pokoi::Rezerwacja, d.przyjazd, d.wyjazd, w.dzis);

    // Every check passed: the writes.
    if (przelicz_overbooking && d.potwierdzona) {
        for (int id : n.niepotwierdzone)
            Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = 'T' where ID_REZ = :ID"),
                    {{QStringLiteral("ID"), id}});
    }

    Wynik_zapisu wynik;
    // The one price of the form lands in the column that matches the code, and the other column is
    // set to zero. A price of 120.00 with "T" gives CENA_OSNOC 120.00 and CENA 0; with "C" it is
    // the reverse, and another code zeroes both.
    const QString kod = Kod_rozliczenia(d.metoda);
    const Kwota cena_osnoc = kod == "T" ? d.cena : Kwota();
    const Kwota cena = kod == "C" ? d.cena : Kwota();
    // The two known names map to fixed numbers; another name keeps the number read with the
    // reservation, so editing does not change its payment form.
    const int nr_fo = d.forma == Forma_gotowka ? 1 : d.forma == Forma_przelew ? 2 : d.nr_fo;
    // Holds the parameters that insert and update have in common. Each branch adds its own, and
    // UWAGI is bound separately as a blob, after the others.
    db::Params p{{QStringLiteral("OD"), d.przyjazd},
                 {QStringLiteral("DO"), d.wyjazd},
                 {QStringLiteral("GO"), d.id_go},
                 {QStringLiteral("ZAL"), d.zaliczka.parametr()},
                 {QStringLiteral("FO"), nr_fo},
                 {QStringLiteral("PRZEWID"), d.koszt.parametr()},
                 {QStringLiteral("LISTA"), Lista_pokoi_z(pokoje)},
                 {QStringLiteral("POTW"), d.potwierdzona ? QStringLiteral("Tak") : QStringLiteral("Nie")},
                 {QStringLiteral("GR"), d.grupa},
                 {QStringLiteral("IL"), d.dorosli},
                 {QStringLiteral("ILD"), d.dzieci},
                 {QStringLiteral("ROZL"), kod},
                 {QStringLiteral("CENA_OSNOC"), cena_osnoc.parametr()},
                 {QStringLiteral("CENA"), cena.parametr()},
                 {QStringLiteral("KOD"), st.kod_uzytkownika}};
    db::Query q(st.polaczenie, st.transakcja);
    int rok = d.rok;
    if (nowa) {
        // The year comes from the day of saving, not from the day the form was opened. A form
        // opened in December 2024 and saved on 2025-01-02 gets 2025, which is why the numbering
        // receives the held number, its year and today's date and returns the number to use.
        rok = w.dzis.left(4).toInt();
        wynik.nr_rez = numeracja::Numer_rez_pb_do_zapisu(st, QStringLiteral("REZ"), d.nr_rez, d.rok, w.dzis);
        wynik.caly_nr = QStringLiteral("%1/%2").arg(wynik.nr_rez).arg(rok);
        q.setSql(QStringLiteral(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, UWAGI_REZ, ARCH,"
            " LISTA_POK, POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, ILOSC_D, ROZL_OSNOC, CENA_OSNOC, CENA,"
            " KOD_UZYT) values (:OD, :DO, :GO, :DZIS, :ZAL, :FO, :PRZEWID, :UWAGI, 'N', :LISTA, :POTW, :GR, :NR,"
            " :CALY, :ROK, :IL, :ILD, :ROZL, :CENA_OSNOC, :CENA, :KOD) returning ID_REZ"));
        p.emplace_back(QStringLiteral("DZIS"), w.dzis);
        p.emplace_back(QStringLiteral("NR"), wynik.nr_rez);
        p.emplace_back(QStringLiteral("CALY"), wynik.caly_nr);
        p.emplace_back(QStringLiteral("ROK"), rok);
        q.bind(p);
        q.bindBlob(QStringLiteral("UWAGI"), d.uwagi);
        q.execute();
        // The key made by the insert is needed from here on for the rooms, the cash row and the
        // board plan.
        wynik.id_rez = int(q.asInt(QStringLiteral("ID_REZ")));
    } else {
        q.setSql(QStringLiteral(
            "update L_REZERWA set DATA_ROZ = :OD, DATA_ZAK = :DO, ID_GO = :GO, ZAL = :ZAL, NR_FO = :FO,"
            " PRZEWID = :PRZEWID, UWAGI_REZ = :UWAGI, LISTA_POK = :LISTA, POTWIERDZ = :POTW, GR_CEN = :GR,"
            " ILOSC = :IL, ILOSC_D = :ILD, ROZL_OSNOC = :ROZL, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA,"
            " KOD_UZYT = :KOD where ID_REZ = :ID and ARCH = 'N' returning NR_REZ, ROK, CALY_NR_REZ"));
        p.emplace_back(QStringLiteral("ID"), d.id_rez);
        q.bind(p);
        q.bindBlob(QStringLiteral("UWAGI"), d.uwagi);
        q.execute();
        // The condition ARCH = 'N' makes the update miss a reservation archived or deleted in the
        // meantime. This test has to precede reading the returned columns, as without a row there
        // are none.
        if (q.rowsAffected() == 0) msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
        wynik.id_rez = d.id_rez;
        wynik.nr_rez = int(q.asInt(QStringLiteral("NR_REZ")));
        // The stored year replaces the form's, so the cash title below carries the number under
        // which the reservation was made.
        rok = int(q.asInt(QStringLiteral("ROK")));
        wynik.caly_nr = q.asString(QStringLiteral("CALY_NR_REZ"));
        // The room rows are replaced as a whole: the loop below inserts the full choice again,
        // rooms kept from before included.
        Wykonaj(st, QStringLiteral("delete from L_POKREZ where ID_REZ = :ID"), {{QStringLiteral("ID"), d.id_rez}});
    }
    q.setSql(QStringLiteral("insert into L_POKREZ (ID_REZ, NR_POK) values (:ID, :NR)"));
    for (int nr : pokoje) {
        q.bind({{QStringLiteral("ID"), wynik.id_rez}, {QStringLiteral("NR"), nr}});
        q.execute();
    }

    // The advance: a new reservation books it whole, an edit books the difference against the
    // net of what its cash rows already hold. Titles name the reservation's own number and year.
    const QString numer = QStringLiteral("%1/%2").arg(wynik.nr_rez).arg(rok);
    // Read before the new cash row is booked, or that row would be counted in its own difference.
    // With a net of 200.00, an advance of 300.00 books a payment of 100.00, and 150.00 books a
    // return of 50.00. Equal amounts book nothing and leave id_kasy at 0.
    const Kwota netto = nowa ? Kwota() : Zaliczki(st, d.id_rez).netto();
    if (d.zaliczka != netto) {
        const bool wplata = d.zaliczka > netto;
        Zaliczka_kasy z;
        z.typ = Rodzaj_kasy(wplata, d.forma);
        // The smaller amount is subtracted from the larger, so the value is positive in both
        // directions; typ alone tells a payment from a return.
        z.wart = wplata ? d.zaliczka - netto : netto - d.zaliczka;
        z.tytul = (wplata ? QStringLiteral("Zaliczka do rezerwacji nr ")
                          : QStringLiteral("Zwrot zaliczki do rezerwacji nr ")) +
                  numer;
        z.id_rez = wynik.id_rez, z.id_fi = d.id_fi, z.id_go = d.id_go;
        wynik.typ_kasy = z.typ;
        wynik.id_kasy = Ksieguj_zaliczke(st, z, w.dzis, w.czas);
    }

    // The board plan: a new reservation covers its period and gets the default plan first.
    if (nowa) {
        wyzywienie::Przygotuj_plan(st, d.przyjazd, d.wyjazd);
        wyzywienie::Wyzywienie_domyslne(st, d.przyjazd, d.wyjazd, d.dorosli, d.dzieci, w.wyz);
    } else {
        // Clears the reservation's stored board rows before the procedure below is called with its
        // key, so that days of the old period do not linger.
        Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_REZ = :ID"), {{QStringLiteral("ID"), d.id_rez}});
        // Days outside the period go; the days a longer period adds get the default plan, the days
        // kept keep theirs.
        const QStringList dodane = wyzywienie::Przygotuj_plan(st, d.przyjazd, d.wyjazd);
        wyzywienie::Wyzywienie_domyslne(st, d.przyjazd, d.wyjazd, d.dorosli, d.dzieci, w.wyz, &dodane);
    }
    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA_WYZ"), wynik.id_rez, 0, 0, QStringLiteral("R"), st.komp);

    // Runs for both kinds of consented overlap, confirmed or not, after the reservation and its
    // rooms have been written.
    if (przelicz_overbooking) Procedura(st, QStringLiteral("OVERBOOKING"));
    // The held number is given up last, once the inserted row carries its own. An edit holds no
    // number and skips this.
    if (nowa) numeracja::Zablokuj_numer(st, QStringLiteral("REZ"), 0);
    return wynik;
}

}  // namespace

// The old hold is released before a number is drawn. Clearing the choice, the marks and TEMP_09
// keeps leftovers of an abandoned form out of this reservation, since the save picks up its rooms
// from stored rows.
Nowa_rezerwacja Otworz_nowa_rezerwacje(Stanowisko& st, const QString& dzis) {
    Nowa_rezerwacja n;
    Zwolnij_numer_rezerwacji(st);
    n.nr_rez = numeracja::Przydziel_nr_rez_pb(st, QStringLiteral("REZ"), dzis);
    n.rok = dzis.left(4).toInt();
    n.tytul = QStringLiteral("Nowa rezerwacja nr %1/%2").arg(n.nr_rez).arg(n.rok);
    wolne_pokoje::Czysc_wybor_rezerwacji(st);
    wolne_pokoje::Odrzuc_wszystkie(st);
    Wykonaj(st, QStringLiteral("delete from TEMP_09 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    return n;
}

// The same call assigns and releases: 0 in place of a number stands for no hold.
void Zwolnij_numer_rezerwacji(Stanowisko& st) { numeracja::Zablokuj_numer(st, QStringLiteral("REZ"), 0); }

Edycja_rezerwacji Otworz_edycje_rezerwacji(Stanowisko& st, int id_rez, const QString& overbooking, const QString& dzis,
                                           bool kalkulacja_wyzywienia) {
    Edycja_rezerwacji e;
    // This reading comes first so that a change made between the two reads shows up as a
    // difference when saving. In the reverse order the form could display old data while the
    // record already held the new state.
    Czytaj_rezerwacje_okna(st, e.d.odczyt, id_rez);
    e.r = Czytaj_rezerwacje(st, id_rez);
    const Rezerwacja& r = e.r;
    // Tested before the workstation's rows are cleared, so a refusal here leaves the previous
    // choice as it was.
    if (r.arch == QStringLiteral("T")) msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
    Dane_rezerwacji& d = e.d;
    d.id_rez = id_rez;
    d.nr_rez = r.nr_rez;
    d.rok = r.rok;
    d.przyjazd = r.data_roz;
    d.wyjazd = r.data_zak;
    d.id_go = r.id_go;
    d.nazwa_go = r.nazwa_go;
    d.zaliczka = r.zal;
    d.nr_fo = r.nr_fo;
    d.forma = r.nazwa_fo;
    d.uwagi = r.uwagi_rez;
    d.potwierdzona = r.potwierdz == QStringLiteral("Tak");
    d.grupa = r.gr_cen;
    d.metoda = Nazwa_rozliczenia(r.rozl_osnoc);
    d.cena = Cena_rozliczenia(r);

    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ID_FI from L_GOSCIE where ID_GO = :ID"));
    q.bind(QStringLiteral("ID"), r.id_go);
    q.open();
    // A guest row that cannot be found gives 0 instead of an error.
    d.id_fi = q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("ID_FI")));
    q.close();

    wolne_pokoje::Czysc_wybor_rezerwacji(st);
    // The left join keeps a room that is no longer in L_POKOJE; it stays in the list and adds 0
    // beds.
    q.setSql(
        QStringLiteral("select K.NR_POK, coalesce(P.MIEJSCA, 0) MIEJSCA from L_POKREZ K"
                       " left join L_POKOJE P on P.NR_POK = K.NR_POK where K.ID_REZ = :ID"));
    q.bind(QStringLiteral("ID"), id_rez);
    q.open();
    QList<int> pokoje;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) {
        q.seek(i);
        pokoje << int(q.asInt(QStringLiteral("NR_POK")));
        e.pokoje << QString::number(pokoje.back());
        e.miejsca += int(q.asInt(QStringLiteral("MIEJSCA")));
    }
    q.close();
    // The choice was emptied above, so it now consists of exactly the reservation's own rooms. The
    // numbers were collected first, which lets the reading query be closed before these inserts
    // run.
    for (int nr : pokoje)
        Wykonaj(st, QStringLiteral("insert into L_POZREZ (NR_POK, KOMP) values (:NR, :KOMP)"),
                {{QStringLiteral("NR"), nr}, {QStringLiteral("KOMP"), st.komp}});
    // Each count is capped on its own by the beds of the rooms: with 4 beds, 5 adults and 2
    // children become 4 and 2. The stored counts remain readable in e.r.
    d.dorosli = std::min(r.ilosc, e.miejsca);
    d.dzieci = std::min(r.ilosc_d, e.miejsca);

    wolne_pokoje::Wyznacz_wolne_pokoje(
        st, {r.data_roz, r.data_zak, wolne_pokoje::Edycja_rezerwacji, id_rez, 0, overbooking, dzis});

    e.tytul = QStringLiteral("Edycja danych o rezerwacji nr ") + r.caly_nr;
    // The cost is worked out anew instead of being taken from the stored PRZEWID. The plan must be
    // loaded before the board cost is asked for, because that call receives no reservation key and
    // depends on the workstation's rows. Accommodation of 400.00 and board of 90.00 show as
    // 490.00.
    const Kwota zakwaterowanie = Koszt_zakwaterowania(st, Rozliczenie_rezerwacji(r, pokoje));
    Wczytaj_plan_rezerwacji(st, id_rez);
    d.koszt = zakwaterowanie + wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), kalkulacja_wyzywienia);
    return e;
}

/*
 * Turns the filled-in stay form and this workstation's bed rows in L_POZOB into a stored stay.
 * Zapisz_nowy_pobyt drives the whole path and calls the other checks and writes as its steps: form
 * checks first, then room locks, then overlap checks, then the writes. The rooms are not passed in
 * with the form; they are found through st.komp, so the bed rows must be complete before the save
 * starts. Checks end the save through msg::odmow, and the code after such a call counts on it not
 * returning.
 */
#include "stays/Nowy_pobyt.h"

#include "core/Kasa_zaliczek.h"
#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "core/Sprawdzanie.h"
#include "core/Teksty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Koszt_pobytu.h"

#include <vector>

namespace {

// The kind of number handed to numeracja. Przygotuj_nowy_pobyt takes the number under the same
// text, so the two must stay equal for the save and the release to find it.
const QString kPB = QStringLiteral("PB");

// The first failing check decides the message the user sees. Comparisons of the form's own values
// come first and the key lookups in the database last.
void sprawdz_dane(Stanowisko& st, const Dane_nowego_pobytu& d, const QList<int>& pokoje) {
    if (d.zaliczka < Kwota()) msg::odmow(QStringLiteral("Kwota zaliczki nie może być ujemna !"));
    if (d.cena < Kwota()) msg::odmow(Cena_ujemna);
    if (d.forma != Forma_gotowka && d.forma != Forma_przelew)
        msg::odmow(QStringLiteral("Wybierz formę zapłaty z listy !"));
    Sprawdz_date(QStringLiteral("Od"), d.przyjazd);
    Sprawdz_date(QStringLiteral("Do"), d.wyjazd);
    // The dates compare as text, which is date order for yyyy-MM-dd. Equal dates are refused too,
    // so a stay lasts at least one night.
    if (d.wyjazd <= d.przyjazd) msg::odmow(QStringLiteral("Złe ustawienie daty !!!"));
    const QString t = QStringLiteral("L_POBYT");
    Sprawdz_liczbe_osob(st, QStringLiteral("Il.doros."), t, QStringLiteral("ILOSC"), d.dorosli);
    Sprawdz_liczbe_osob(st, QStringLiteral("Il.dzieci"), t, QStringLiteral("ILOSC_D"), d.dzieci);
    Sprawdz_tekst(st, QStringLiteral("Uwagi"), t, QStringLiteral("UWAGI_PB"), d.uwagi);
    Sprawdz_klucz(st, QStringLiteral("Wynajmujący"), QStringLiteral("L_GOSCIE"), QStringLiteral("ID_GO"), d.id_go);
    for (int nr : pokoje)
        Sprawdz_klucz(st, QStringLiteral("Pokój"), QStringLiteral("L_POKOJE"), QStringLiteral("NR_POK"), nr);
    // The guests placed on the beds.
    const qint64 brak = Liczba(st,
                               QStringLiteral("select first 1 W.ID_GO from L_POZOB W where W.KOMP = :KOMP and"
                                              " W.ID_GO <> 0 and not exists (select 1 from L_GOSCIE G where"
                                              " G.ID_GO = W.ID_GO)"),
                               {{QStringLiteral("KOMP"), st.komp}});
    // One query covers all beds and returns a guest key that has no row in L_GOSCIE; beds with
    // guest 0 are empty and left out. The key found is then put through the same check as the
    // renter's, so the refusal is worded alike.
    if (brak) Sprawdz_klucz(st, QStringLiteral("Gość"), QStringLiteral("L_GOSCIE"), QStringLiteral("ID_GO"), brak);
}

}  // namespace

// The row is updated, not deleted: the bed remains among the work rows, and the save still copies
// it to L_OBSADA with guest 0.
void Zwolnij_miejsce(Stanowisko& st, int nr_pok, int poz) {
    const db::Params p{{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("NR"), nr_pok}, {QStringLiteral("POZ"), poz}};
    Wykonaj(st,
            QStringLiteral("update L_POZOB set ID_GO = 0, KWOTA_TK = 0 where KOMP = :KOMP and NR_POK = :NR"
                           " and POZ = :POZ"),
            p);
}

// Setting the held number to 0 is the release. The save does this as its last step, so the number
// stays held until the stay row that uses it is written.
void Zwolnij_numer_pobytu(Stanowisko& st) { numeracja::Zablokuj_numer(st, kPB, 0); }

// A renter needs both a name and a positive key; either one alone is refused. The returned list is
// the one the save locks, stores in LISTA_POK and updates the states of, so it is read once, here.
QList<int> Sprawdz_formularz_pobytu(Stanowisko& st, const Dane_nowego_pobytu& d) {
    const QList<int> lista = Pokoje_wyboru(st, Wybor_pokoi::Pobyt);
    if (lista.isEmpty()) msg::odmow(QStringLiteral("Musisz wybrać przynajmniej jeden pokój !"));
    if (d.nazwa_go.trimmed().isEmpty() || d.id_go <= 0) msg::odmow(QStringLiteral("Musisz wybrać osobę wynajmującą !"));
    sprawdz_dane(st, d, lista);
    return lista;
}

// Only reads and decides. True means that the caller still has to call Archiwizuj_niepotwierdzone,
// which the save does after its last check.
bool Sprawdz_rezerwacje_pobytu(Stanowisko& st, const Dane_nowego_pobytu& d, bool zgoda, const QString& overbooking,
                               QString& pytanie) {
    return Odpowiedz_na_rezerwacje(Rezerwacje_w_okresie(st, Wybor_pokoi::Pobyt, d.przyjazd, d.wyjazd, d.id_rez), zgoda,
                                   overbooking, pytanie);
}

// False has two meanings, nothing to archive or a question waiting, so the caller must look at
// `pytanie` first and pass it in empty, as it is not cleared here. Consent matters only when
// overbooking is "T" and the overlapping reservations are all unconfirmed; with overbooking off,
// one overlap refuses even with `zgoda`.
bool Odpowiedz_na_rezerwacje(const Nakladajace_rezerwacje& n, bool zgoda, const QString& overbooking,
                             QString& pytanie) {
    if (overbooking == QStringLiteral("T")) {
        if (n.potwierdzone)
            msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem rezerwacji potwierdzonej !"));
        if (!n.niepotwierdzone.empty()) {
            if (!zgoda) pytanie = Pytanie_archiwum_pobytu;
            return zgoda;
        }
    } else if (!n.puste()) {
        msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem rezerwacji !"));
    }
    return false;
}

// A departure day is free for the next arrival, hence the strict comparisons. For a stay from 10
// to 12 March a reservation from 11 to 13 is archived, while one from 12 to 14 is left alone. The
// reservation being checked in is excluded here, because the save archives it separately together
// with its stay key. The rooms come from the work rows, so these must still be the ones the
// question was asked about.
void Archiwizuj_niepotwierdzone(Stanowisko& st, const Dane_nowego_pobytu& d) {
    Wykonaj(st,
            QStringLiteral("update L_REZERWA R set ARCH = 'T' where R.ARCH = 'N' and R.POTWIERDZ = 'Nie'"
                           " and R.ID_REZ <> :REZ and R.DATA_ROZ < :DO and R.DATA_ZAK > :OD and exists (select 1"
                           " from L_POKREZ K join L_POZOB W on W.NR_POK = K.NR_POK where K.ID_REZ = R.ID_REZ"
                           " and W.KOMP = :KOMP and W.POZ = 1)"),
            {{QStringLiteral("REZ"), d.id_rez},
             {QStringLiteral("OD"), d.przyjazd},
             {QStringLiteral("DO"), d.wyjazd},
             {QStringLiteral("KOMP"), st.komp}});
}

// The state is worked out afresh from the occupancy, not switched, so the same call serves for
// taking and freeing a room and may be repeated. It must run after L_OBSADA and ARCH are written.
// The departure date plays no part: a stay past its end keeps the room at 'Z' until it is
// archived. With an arrival today at 14:00 the room is 'W' at 13:59 and 'Z' at 14:00; a missing
// hour counts as begun from the start of the day.
void Aktualizuj_stan_pokoi(Stanowisko& st, const QList<int>& pokoje, const QString& dzis, const QString& czas) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("update L_POKOJE P set STATUS = case when exists (select 1 from L_OBSADA O join L_POBYT S"
                       " on S.ID_PB = O.ID_PB where O.NR_POK = P.NR_POK and O.POZ = 1 and S.ARCH = 'N'"
                       " and (S.DATA_ROZ < :DZIS or (S.DATA_ROZ = :DZIS and coalesce(S.GODZ_ROZ, '') <= :CZAS)))"
                       " then 'Z' else 'W' end where P.NR_POK = :NR"));
    for (int nr : pokoje) {
        q.bind({{QStringLiteral("DZIS"), dzis}, {QStringLiteral("CZAS"), czas}, {QStringLiteral("NR"), nr}});
        q.execute();
    }
}

void Aktualizuj_stan_pokoi(Stanowisko& st, const QList<int>& pokoje) {
    Aktualizuj_stan_pokoi(st, pokoje, Data_dzis(), Czas_teraz());
}

// Books only the difference. With 100 already held, an advance of 150 books 50 paid in, and one of
// 60 books 40 returned. When nothing changed it returns 0 and leaves `typ` as the caller passed
// it.
int Ksieguj_zmiane_zaliczki(Stanowisko& st, const Dane_nowego_pobytu& d, int id_pb, const QString& caly_nr,
                            Kwota wplacono, const Warunki_pobytu& w, QString& typ) {
    if (d.zaliczka == wplacono) return 0;
    // The cash row names the renter's company as it stands now.
    int id_fi = 0;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select coalesce(ID_FI, 0) ID_FI from L_GOSCIE where ID_GO = :ID"));
        q.bind(QStringLiteral("ID"), d.id_go);
        q.open();
        // A renter with no company, or no row at all, gives 0 and does not stop the booking.
        if (!q.isEmpty()) id_fi = int(q.asInt(QStringLiteral("ID_FI")));
    }
    const bool wplata = d.zaliczka > wplacono;
    Zaliczka_kasy z;
    z.typ = Rodzaj_kasy(wplata, d.forma);
    // The amount is positive in both directions; whether money came in or went out is carried by
    // the kind and the title.
    z.wart = wplata ? d.zaliczka - wplacono : wplacono - d.zaliczka;
    z.tytul =
        (wplata ? QStringLiteral("Zaliczka na pobyt nr ") : QStringLiteral("Zwrot zaliczki na pobyt nr ")) + caly_nr;
    z.id_pb = id_pb, z.id_fi = id_fi, z.id_go = d.id_go;
    typ = z.typ;
    return Ksieguj_zaliczke(st, z, w.dzis, w.czas);
}

Wynik_pobytu Zapisz_nowy_pobyt(Stanowisko& st, const Dane_nowego_pobytu& d, bool zgoda, const Warunki_pobytu& w) {
    const QList<int> lista = Sprawdz_formularz_pobytu(st, d);

    // From here to the commit no other workstation books these rooms.
    Zablokuj_pokoje(st, std::vector<int>(lista.begin(), lista.end()));
    // The reservation being checked in, as the form picked it: its rooms are the beds'.
    if (d.id_rez > 0 && !d.odczyt.pusty())
        Chroniony_zapis(Nazwa_rezerwacji(d.odczyt, d.id_rez).Zmieniony(),
                        [&] { Sprawdz_rezerwacje_okna(st, d.odczyt, Nazwa_rezerwacji(d.odczyt, d.id_rez).Zajety()); });

    Wynik_pobytu wynik;
    const bool archiwizuj = Sprawdz_rezerwacje_pobytu(st, d, zgoda, w.overbooking, wynik.pytanie);
    // The question must be tested before `archiwizuj`, which is false here as well. Nothing is
    // written yet, but the room locks are already taken and last until the caller ends the
    // transaction.
    if (!wynik.pytanie.isEmpty()) return wynik;
    // Unlike an unconfirmed reservation, another stay in the period refuses whatever the
    // overbooking setting or the consent.
    if (Pobyt_w_okresie(st, Wybor_pokoi::Pobyt, d.przyjazd, d.wyjazd))
        msg::odmow(QStringLiteral("Wybrany okres pokrywa się z terminem innego pobytu !"));

    // The reservation being checked in: still active, and what its cash rows hold.
    Kwota wplacono;
    if (d.id_rez > 0) {
        db::Query q(st.polaczenie, st.transakcja);
        // The lock keeps ARCH as read until the transaction ends, so two workstations cannot both
        // check in the same reservation. For a direct stay this block is skipped, `wplacono` stays
        // zero and the full advance is booked.
        q.setSql(QStringLiteral("select ARCH from L_REZERWA where ID_REZ = :ID with lock"));
        q.bind(QStringLiteral("ID"), d.id_rez);
        q.open();
        if (q.isEmpty() || q.asString(QStringLiteral("ARCH")) == QStringLiteral("T"))
            msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
        wplacono = Zaliczki(st, d.id_rez).netto();
    }

    // Every check passed: the writes.
    if (archiwizuj) Archiwizuj_niepotwierdzone(st, d);

    // The board plan covers the stay; a direct stay gets the default plan, a checked-in one keeps
    // the reservation's plan as edited.
    wyzywienie::Przygotuj_plan(st, d.przyjazd, d.wyjazd);
    if (d.id_rez == 0) wyzywienie::Wyzywienie_domyslne(st, d.przyjazd, d.wyjazd, d.dorosli, d.dzieci, w.wyz);
    // Costed only now, when the plan of days is in its final form; the result goes to KOSZT_WYZ.
    const Kwota koszt_wyz = wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), w.wyz.kalkulacja);

    // The year is that of the save, not d.rok. A form opened on 2004-12-31 and saved on 2005-01-01
    // gets 2005 here, and the numbering call receives both the held number's year and today's
    // date. The number it returns is the one stored, which need not be d.nr_pb.
    const int rok = w.dzis.left(4).toInt();
    wynik.nr_pb = numeracja::Numer_rez_pb_do_zapisu(st, kPB, d.nr_pb, d.rok, w.dzis);
    wynik.caly_nr = QStringLiteral("%1/%2").arg(wynik.nr_pb).arg(rok);
    // The code decides which column takes d.cena: "T" puts it in CENA_OSNOC, "C" in CENA. The
    // other column, or both for a different code, gets zero.
    const QString kod = Kod_rozliczenia(d.metoda);
    const Kwota koszt_pb =
        Koszt_zakwaterowania(st, Rozliczenie_wyboru(st, Wybor_pokoi::Pobyt, d.metoda, d.przyjazd, d.wyjazd, d.grupa,
                                                    d.dorosli + d.dzieci, d.cena));
    db::Query q(st.polaczenie, st.transakcja);
    // The stay starts current and unsettled, with no departure hour. The returned key is needed by
    // the statements below, so this insert comes before them.
    q.setSql(QStringLiteral(
        "insert into L_POBYT (DATA_ROZ, DATA_ZAK, GODZ_ROZ, GODZ_ZAK, ID_GO, ID_REZ, ZAL, NR_FO, PRZEWID, UWAGI_PB,"
        " ARCH, LISTA_POK, GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, ILOSC_D, ROZL_OSNOC, CENA_OSNOC, CENA,"
        " KOSZT_PB, KOSZT_WYZ, KOD_UZYT) values (:OD, :DO, :GODZ, '', :GO, :REZ, :ZAL, :FO, :PRZEWID, :UWAGI, 'N',"
        " :LISTA, :GR, 'N', :NR, :CALY, :ROK, :IL, :ILD, :ROZL, :CENA_OSNOC, :CENA, :KOSZT_PB, :KOSZT_WYZ, :KOD)"
        " returning ID_PB"));
    q.bind({{QStringLiteral("OD"), d.przyjazd},
            {QStringLiteral("DO"), d.wyjazd},
            {QStringLiteral("GODZ"), w.czas},
            {QStringLiteral("GO"), d.id_go},
            {QStringLiteral("REZ"), d.id_rez},
            {QStringLiteral("ZAL"), d.zaliczka.parametr()},
            {QStringLiteral("FO"), d.forma == Forma_gotowka ? 1 : 2},
            {QStringLiteral("PRZEWID"), d.koszt.parametr()},
            {QStringLiteral("LISTA"), Lista_pokoi_z(lista)},
            {QStringLiteral("GR"), d.grupa},
            {QStringLiteral("NR"), wynik.nr_pb},
            {QStringLiteral("CALY"), wynik.caly_nr},
            {QStringLiteral("ROK"), rok},
            {QStringLiteral("IL"), d.dorosli},
            {QStringLiteral("ILD"), d.dzieci},
            {QStringLiteral("ROZL"), kod},
            {QStringLiteral("CENA_OSNOC"), (kod == "T" ? d.cena : Kwota()).parametr()},
            {QStringLiteral("CENA"), (kod == "C" ? d.cena : Kwota()).parametr()},
            {QStringLiteral("KOSZT_PB"), koszt_pb.parametr()},
            {QStringLiteral("KOSZT_WYZ"), koszt_wyz.parametr()},
            {QStringLiteral("KOD"), st.kod_uzytkownika}});
    q.bindBlob(QStringLiteral("UWAGI"), d.uwagi);
    q.execute();
    wynik.id_pb = int(q.asInt(QStringLiteral("ID_PB")));
    const db::Params pb{{QStringLiteral("PB"), wynik.id_pb}, {QStringLiteral("KOMP"), st.komp}};

    // The beds become the stay's occupancy.
    Wykonaj(st,
            QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) select :PB, NR_POK, POZ,"
                           " coalesce(ID_GO, 0), coalesce(KWOTA_TK, 0) from L_POZOB where KOMP = :KOMP"
                           " order by NR_POK, POZ"),
            pb);

    // The reservation's cash rows now belong to the stay; only the change of the advance is booked.
    if (d.id_rez > 0) {
        Wykonaj(st, QStringLiteral("update L_KASA set ID_PB = :PB where ID_REZ = :REZ"),
                {{QStringLiteral("PB"), wynik.id_pb}, {QStringLiteral("REZ"), d.id_rez}});
        // Archiving the reservation is what makes a second check-in of it fail on the ARCH test
        // above; ID_PB leads from it to the stay.
        Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = 'T', ID_PB = :PB where ID_REZ = :REZ"),
                {{QStringLiteral("PB"), wynik.id_pb}, {QStringLiteral("REZ"), d.id_rez}});
    }
    // Needs the stay's key and full number, so it can run only after the insert.
    wynik.id_kasy = Ksieguj_zmiane_zaliczki(st, d, wynik.id_pb, wynik.caly_nr, wplacono, w, wynik.typ_kasy);

    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA_WYZ"), wynik.id_pb, 0, 0, QStringLiteral("P"), st.komp);
    // Needed only when other reservations were archived above, and so must follow that update.
    if (archiwizuj) Procedura(st, QStringLiteral("OVERBOOKING"));
    // The states of the stay's rooms (rows this unit holds locked); other rooms are not touched.
    Aktualizuj_stan_pokoi(st, lista, w.dzis, w.czas);
    Zwolnij_numer_pobytu(st);
    return wynik;
}

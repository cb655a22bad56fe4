/*
 * Joins several reservations of the same dates into the one the window was opened for. Otworz and
 * Dodaj store a snapshot of each chosen reservation next to its id, and the form's persons grow
 * and shrink with the choice. Up to that point nothing is written; Polacz locks the rooms, checks
 * each snapshot, locks the reservation rows and then lets zapisz rewrite the data. The chosen set,
 * the snapshots and the persons brought by each addition share the reservation id as key and have
 * to change together. The queries over rooms and plans take their ids from the chosen set.
 */
#include "reservations/Laczenie_rezerwacji.h"
#include "core/Bledy_bazy.h"

#include "core/Sortowanie.h"
#include "core/Zapytania.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/db/Procedure.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

QList<int> jako_lista(const std::set<int>& klucze) { return QList<int>(klucze.begin(), klucze.end()); }

const QString Wybrane_zajete =
    QStringLiteral("Wybrane rezerwacje są właśnie zmieniane na innym stanowisku. Spróbuj ponownie za chwilę.");

}  // namespace

// The refusal comes before the object is reset, so a failed opening leaves an earlier merge as it
// was. The base gets a snapshot but no entry in osoby_, because it cannot be taken out again.
void Laczenie_rezerwacji::Otworz(Stanowisko& st, int id_bazy) {
    Odczyt_formularza odczyt;
    Czytaj_rezerwacje_okna(st, odczyt, id_bazy);
    Rezerwacja r = Czytaj_rezerwacje(st, id_bazy);
    if (r.arch == QStringLiteral("T")) msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
    *this = Laczenie_rezerwacji();
    odczyty_[id_bazy] = std::move(odczyt);
    metoda = Nazwa_rozliczenia(r.rozl_osnoc);
    cena = Cena_rozliczenia(r);
    grupa = std::clamp(r.gr_cen, 1, 9);
    dorosli = r.ilosc;
    dzieci = r.ilosc_d;
    uwagi = r.uwagi_rez;
    wybrane_.insert(id_bazy);
    // Moved last, because the form fields above are still read from r. Otwarty() looks at the id
    // in baza_, so from here on the merge counts as open.
    baza_ = std::move(r);
}

// Both grids share the column list and the order, and differ only in the condition. The chosen
// list goes by id alone, so a reservation archived or moved meanwhile still shows there; the
// offered list asks for active ones on exactly the base's dates.
QList<Pozycja_laczenia> Laczenie_rezerwacji::pozycje(Stanowisko& st, bool wybrane) const {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    const QString warunek =
        wybrane ? QStringLiteral("R.ID_REZ in (%1)").arg(Lista_kluczy(wybrane_))
                : QStringLiteral("R.ARCH = 'N' and R.DATA_ROZ = :OD and R.DATA_ZAK = :DO and R.ID_REZ not in (%1)")
                      .arg(Lista_kluczy(wybrane_));
    q.setSql(QStringLiteral("select R.ID_REZ, R.CALY_NR_REZ, G.NAZWA_GO, cast(R.ZAL * 100 as bigint) ZAL_GR,"
                            " R.LISTA_POK, R.UWAGI_REZ, R.ILOSC, R.ILOSC_D"
                            " from L_REZERWA R left join L_GOSCIE G on G.ID_GO = R.ID_GO where ") +
             warunek + QStringLiteral(" order by R.ROK, R.NR_REZ"));
    // :OD and :DO occur only in the condition of the offered list, so the chosen list has nothing
    // to bind.
    if (!wybrane) q.bind({{QStringLiteral("OD"), baza_.data_roz}, {QStringLiteral("DO"), baza_.data_zak}});
    q.open();
    QList<Pozycja_laczenia> l;
    while (!q.eof()) {
        Pozycja_laczenia p;
        p.id_rez = int(q.asInt(QStringLiteral("ID_REZ")));
        p.caly_nr = q.asString(QStringLiteral("CALY_NR_REZ"));
        p.nazwa_go = q.asString(QStringLiteral("NAZWA_GO"));
        p.zal = Kwota::z_groszy(q.isNull(QStringLiteral("ZAL_GR")) ? 0 : q.asInt(QStringLiteral("ZAL_GR")));
        p.lista_pok = q.asString(QStringLiteral("LISTA_POK"));
        p.uwagi = q.asString(QStringLiteral("UWAGI_REZ"));
        p.ilosc = int(q.asInt(QStringLiteral("ILOSC")));
        p.ilosc_d = int(q.asInt(QStringLiteral("ILOSC_D")));
        l << p;
        q.next();
    }
    return l;
}

QList<Pozycja_laczenia> Laczenie_rezerwacji::Lista_wybranych(Stanowisko& st) const { return pozycje(st, true); }

QList<Pozycja_laczenia> Laczenie_rezerwacji::Lista_do_wyboru(Stanowisko& st) const { return pozycje(st, false); }

// The id is looked up in a fresh list of offered reservations, so one that was archived, moved or
// already chosen meanwhile is refused and changes nothing. The snapshot is read before that list
// and stored only on a match.
void Laczenie_rezerwacji::Dodaj(Stanowisko& st, int id_rez) {
    if (!Otwarty()) throw std::logic_error("Laczenie_rezerwacji: not open");
    Odczyt_formularza odczyt;
    Czytaj_rezerwacje_okna(st, odczyt, id_rez);
    for (const Pozycja_laczenia& p : Lista_do_wyboru(st))
        if (p.id_rez == id_rez) {
            wybrane_.insert(id_rez);
            odczyty_[id_rez] = std::move(odczyt);
            // The numbers are kept as added, so Usun takes off the same amount even if the
            // reservation's row changes later.
            osoby_[id_rez] = {p.ilosc, p.ilosc_d};
            dorosli += p.ilosc;
            dzieci += p.ilosc_d;
            return;
        }
    msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
}

// An id that was not chosen is ignored without a message. The base is refused first, as the merge
// writes into its row.
void Laczenie_rezerwacji::Usun(int id_rez) {
    if (id_rez == baza_.id_rez) msg::odmow(QStringLiteral("Nie można usunąć rezerwacji podstawowej !"));
    if (wybrane_.erase(id_rez) == 0) return;
    odczyty_.erase(id_rez);
    const auto [il, ild] = osoby_[id_rez];
    osoby_.erase(id_rez);
    // The window may have edited the persons since. With 2 from the base and 3 added the form
    // shows 5; if it was then edited to 1, removal gives max(0, 1 - 3) = 0 rather than a negative
    // count.
    dorosli = std::max(0, dorosli - il);
    dzieci = std::max(0, dzieci - ild);
}

void Laczenie_rezerwacji::Uzgodnij(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ID_REZ from L_REZERWA where ID_REZ in (%1) and ARCH = 'N' and DATA_ROZ = :OD"
                            " and DATA_ZAK = :DO")
                 .arg(Lista_kluczy(wybrane_)));
    q.bind({{QStringLiteral("OD"), baza_.data_roz}, {QStringLiteral("DO"), baza_.data_zak}});
    q.open();
    std::set<int> wazne;
    while (!q.eof()) {
        wazne.insert(int(q.asInt(QStringLiteral("ID_REZ"))));
        q.next();
    }
    // Usun erases from wybrane_, which would invalidate the iterator of a loop running over it, so
    // the loop runs over a copy.
    const std::set<int> wybrane = wybrane_;
    // The base is passed over even when it is no longer valid, since Usun would refuse it;
    // zablokuj reports that case when the merge is carried out.
    for (int id : wybrane)
        if (id != baza_.id_rez && !wazne.count(id)) Usun(id);
}

// A room held by two of the chosen reservations comes back once, so it is priced once and later
// inserted once for the base.
QList<int> Laczenie_rezerwacji::pokoje(Stanowisko& st) const {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select distinct NR_POK from L_POKREZ where ID_REZ in (%1) order by NR_POK")
                 .arg(Lista_kluczy(wybrane_)));
    q.open();
    QList<int> l;
    while (!q.eof()) {
        l << int(q.asInt(QStringLiteral("NR_POK")));
        q.next();
    }
    return l;
}

Kwota Laczenie_rezerwacji::Koszt(Stanowisko& st, bool kalkulacja_wyzywienia) const {
    if (!Otwarty()) return {};
    const QString kod = Kod_rozliczenia(metoda);
    // The persons come from the form, not from the rows, so a manual correction counts in the
    // price. The rooms are queried only for code 'N'; the other methods get an empty list.
    const Rozliczenie r{
        baza_.data_roz, baza_.data_zak, kod, cena, grupa, dorosli + dzieci, kod == "N" ? pokoje(st) : QList<int>()};
    const Kwota zakwaterowanie = Koszt_zakwaterowania(st, r);
    return zakwaterowanie + wyzywienie::Koszt_planow_rezerwacji(st, jako_lista(wybrane_), kalkulacja_wyzywienia);
}

// The caller commits or rolls back. The order matters: hold back the row events, lock the rooms,
// compare the snapshots, lock the reservations, write, then post the single event. A refusal at
// any check comes before zapisz has changed a row.
void Laczenie_rezerwacji::Polacz(Stanowisko& st, bool kalkulacja_wyzywienia, const QString& overbooking) {
    if (!Otwarty()) throw std::logic_error("Laczenie_rezerwacji: not open");
    if (wybrane_.size() < 2) msg::odmow(QStringLiteral("Musisz wybrać jeszcze jedną rezerwację !"));

    // The rows' own events wait: this unit of work posts one when it is done.
    Ustawienie_transakcji bez_zdarzen(st, "WIRU_BEZ_REZERWA");
    // The rooms first, as every booking's save takes them: their kept periods change owner here.
    {
        const QList<int> p = pokoje(st);
        Zablokuj_pokoje(st, std::vector<int>(p.begin(), p.end()));
    }
    // Every chosen reservation as the window read it, held from here on.
    Chroniony_zapis(QStringLiteral("Wybrane rezerwacje zostały w międzyczasie zmienione na innym stanowisku. Otwórz "
                                   "okno ponownie !"),
                    [&] {
                        // odczyty_ has the same ids as wybrane_, base included, so every chosen
                        // reservation is compared before the first write.
                        for (const auto& [id, odczyt] : odczyty_) Sprawdz_rezerwacje_okna(st, odczyt, Wybrane_zajete);
                        zapisz(st, zablokuj(st), kalkulacja_wyzywienia, overbooking);
                    });
    bez_zdarzen.zdejmij();
    // Firebird delivers posted events at commit, so other workstations hear of the merge only once
    // the caller commits.
    Wykonaj(st, QStringLiteral("execute block as begin post_event 'REZERWA'; end"));
}

// Every chosen reservation is taken and must still be active on the base's dates. While another
// workstation holds one of them (its own merge, an edit) this one waits a little.
std::set<int> Laczenie_rezerwacji::zablokuj(Stanowisko& st) const {
    const int baza = baza_.id_rez;
    std::set<int> inne;
    // One limit of ten seconds for the whole set, not for each reservation: time spent waiting for
    // the first row is gone for the next.
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    db::Query q(st.polaczenie, st.transakcja);
    // Setting ARCH to itself changes no value but takes the row lock until the transaction ends,
    // and the returned columns show the row as it stands under that lock.
    q.setSql(
        QStringLiteral("update L_REZERWA set ARCH = ARCH where ID_REZ = :ID"
                       " returning ARCH, DATA_ROZ, DATA_ZAK, CALY_NR_REZ"));
    // The set yields ids in ascending order, so two merges sharing reservations ask for the common
    // rows in the same order.
    for (int id : wybrane_) {
        for (int proba = 0;; ++proba) {
            try {
                q.bind(QStringLiteral("ID"), id);
                q.execute();
                break;
            } catch (const db::Error& e) {
                // Only a lock conflict is worth another try; other database errors go on to the
                // caller.
                if (!e.lockConflict()) throw;
                if (std::chrono::steady_clock::now() > koniec) msg::odmow(Wybrane_zajete);
                Przerwa_przed_ponowieniem(proba);
            }
        }
        // No affected row means the reservation was deleted. That is tested first, because ARCH
        // has a value only when a row came back.
        if (q.rowsAffected() == 0 || q.asString(QStringLiteral("ARCH")) != QStringLiteral("N"))
            msg::odmow(id == baza ? QStringLiteral("Wybrana rezerwacja już nie istnieje !")
                                  : QStringLiteral("Jedna z wybranych rezerwacji już nie istnieje !"));
        if (q.asString(QStringLiteral("DATA_ROZ")) != baza_.data_roz ||
            q.asString(QStringLiteral("DATA_ZAK")) != baza_.data_zak)
            msg::odmow(QStringLiteral("Rezerwacja nr %1 ma już inny okres pobytu !")
                           .arg(q.asString(QStringLiteral("CALY_NR_REZ"))));
        if (id != baza) inne.insert(id);
    }
    return inne;
}

// Expects the reservations in wybrane_ to be locked already; inne is the same set without the
// base. Rows of all of them are gathered first, then deleted and written anew under the base's id.
void Laczenie_rezerwacji::zapisz(Stanowisko& st, const std::set<int>& inne, bool kalkulacja_wyzywienia,
                                 const QString& overbooking) {
    const int baza = baza_.id_rez;
    // Rooms and cost are read here because both queries go by the chosen ids, and the rows they
    // need are deleted further down.
    const QList<int> wszystkie_pokoje = pokoje(st);
    const Kwota koszt = Koszt(st, kalkulacja_wyzywienia);

    // The joined board plan: counts summed per day, a meal charged when any plan charged it.
    QStringList kolumny, sumy;
    for (int k = 0; k < wyzywienie::kIlosci; ++k) {
        kolumny << wyzywienie::Kolumna(k);
        sumy << QStringLiteral("sum(coalesce(%1, 0))").arg(wyzywienie::Kolumna(k));
    }
    for (int n = 1; n <= wyzywienie::kPosilkow; ++n) {
        kolumny << QStringLiteral("PL_%1").arg(n);
        // A null flag counts as charged. Flags 0 and null for the same day give max(0, 1) = 1,
        // while 0 and 0 stay 0.
        sumy << QStringLiteral("max(iif(coalesce(PL_%1, 1) <> 0, 1, 0))").arg(n);
    }
    const QString klucze = Lista_kluczy(wybrane_);
    // The joined days are held in memory, since the rows they are summed from are deleted before
    // the new ones go in. Days with 2 and 3 breakfasts on the same date become one row with 5.
    std::vector<db::Params> dni;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select DATA, %1 from L_WYZYW where MENU = 'R' and ID_REZ in (%2) group by DATA")
                     .arg(sumy.join(QStringLiteral(", ")), klucze));
        q.open();
        for (int i = 0, n = q.fetchAll(); i < n; ++i) {
            db::Params p{{QStringLiteral("ID"), baza}, {QStringLiteral("DATA"), q.value(i, 0)}};
            // Result column 0 is DATA, so value k sits at k + 1. The names K0, K1 and so on follow
            // the order of kolumny, which the insert below uses as well.
            for (int k = 0; k < kolumny.size(); ++k) p.emplace_back(QStringLiteral("K%1").arg(k), q.value(i, k + 1));
            dni.push_back(std::move(p));
        }
    }
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_REZ in (%1)").arg(klucze));
    QStringList wartosci;
    for (int k = 0; k < kolumny.size(); ++k) wartosci << QStringLiteral(":K%1").arg(k);
    const QString wstaw =
        QStringLiteral("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, %1) values (0, 'R', :ID, :DATA, %2)")
            .arg(kolumny.join(QStringLiteral(", ")), wartosci.join(QStringLiteral(", ")));
    for (const db::Params& p : dni) Wykonaj(st, wstaw, p);

    Wykonaj(st, QStringLiteral("delete from L_POKREZ where ID_REZ in (%1)").arg(klucze));
    for (int p : wszystkie_pokoje)
        Wykonaj(st, QStringLiteral("insert into L_POKREZ (ID_REZ, NR_POK) values (:ID, :P)"),
                {{QStringLiteral("ID"), baza}, {QStringLiteral("P"), p}});

    // Advances of the others go to the base with their cash rows, so no money loses its reservation.
    Kwota zaliczki;
    if (!inne.empty()) {
        const QString k_inne = Lista_kluczy(inne);
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select cast(coalesce(sum(ZAL), 0) * 100 as bigint) GR from L_REZERWA"
                                " where ID_REZ in (%1)")
                     .arg(k_inne));
        q.open();
        // An aggregate without group by returns exactly one row and coalesce removes the null, so
        // no check for an empty result is needed.
        zaliczki = Kwota::z_groszy(q.asInt(QStringLiteral("GR")));
        q.close();
        Wykonaj(st, QStringLiteral("update L_KASA set ID_REZ = :ID where ID_REZ in (%1)").arg(k_inne),
                {{QStringLiteral("ID"), baza}});
        // Comes after the sum and the move of the cash rows, as both find their rows through these
        // reservations.
        Wykonaj(st, QStringLiteral("delete from L_REZERWA where ID_REZ in (%1)").arg(k_inne));
    }

    // The price goes into the one column its method uses: 'T' fills CENA_OSNOC, 'C' fills CENA,
    // and the other column gets zero. With 'N' or 'B' both are zero.
    const QString kod = Kod_rozliczenia(metoda);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "update L_REZERWA set PRZEWID = :PRZEWID, LISTA_POK = :LISTA, GR_CEN = :GR, ILOSC = :IL, ILOSC_D = :ILD,"
        " ROZL_OSNOC = :ROZL, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA, UWAGI_REZ = :UWAGI, KOD_UZYT = :KOD,"
        " ZAL = coalesce(ZAL, 0) + :ZAL where ID_REZ = :ID"));
    // ZAL is added to what the base already has, unlike the other columns, which are overwritten:
    // a base advance of 100,00 and others of 50,00 and 30,00 end as 100 + 80 = 180,00.
    q.bind({{QStringLiteral("ID"), baza},
            {QStringLiteral("PRZEWID"), koszt.parametr()},
            {QStringLiteral("LISTA"), Lista_pokoi_z(wszystkie_pokoje)},
            {QStringLiteral("GR"), grupa},
            {QStringLiteral("IL"), dorosli},
            {QStringLiteral("ILD"), dzieci},
            {QStringLiteral("ROZL"), kod},
            {QStringLiteral("CENA_OSNOC"), (kod == "T" ? cena : Kwota()).parametr()},
            {QStringLiteral("CENA"), (kod == "C" ? cena : Kwota()).parametr()},
            {QStringLiteral("KOD"), st.kod_uzytkownika},
            {QStringLiteral("ZAL"), zaliczki.parametr()}});
    q.bindBlob(QStringLiteral("UWAGI"), uwagi);
    q.execute();
    q.close();

    // Runs last, so the procedure finds the rooms already under the base.
    if (overbooking == QStringLiteral("T")) Procedura(st, QStringLiteral("OVERBOOKING"));
}

void Laczenie_rezerwacji::Zamknij() { *this = Laczenie_rezerwacji(); }

/*
 * Gives numbered parking places to guests' cars and ends their entries. A place counts as taken
 * while a row with STATUS 'N' holds it, and Zakoncz_parking frees it by setting 'Z'.
 * Pierwsze_wolne_stanowisko takes no guard, so its number is only a proposal; Zapisz_parking takes
 * the guard, checks the place and inserts the row in one unit of work. For an ending,
 * Czytaj_parking_do_konca supplies the reading that Zakoncz_parking can compare before it writes.
 */
#include "services/Parking.h"

#include "core/Numeracja.h"
#include "core/Sprawdzanie.h"
#include "platform/messages/Odmowa.h"
#include "services/Gosc_uslugi.h"

namespace uslugi {

int Pierwsze_wolne(const QList<int>& zajete, int maks) {
    int licznik = 1;
    // For 1, 2, 2, 4 the counter goes to 2 and 3, passes over the second 2 and stops at 4, giving
    // 3. The early stop is right only for ascending numbers.
    for (int s : zajete) {
        if (s < licznik) continue;
        if (s > licznik) break;
        ++licznik;
    }
    // With places 1 to 200 all taken the counter ends at 201, beyond maks, and the result is 0.
    return licznik > maks ? 0 : licznik;
}

int Pierwsze_wolne_stanowisko(Stanowisko& st, int maks) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The order is required by Pierwsze_wolne, which stops at the first gap it meets.
    q.setSql("select STANOW from L_PARKING where STATUS = 'N' order by STANOW");
    QList<int> zajete;
    for (q.open(); !q.eof(); q.next()) zajete << int(q.asInt("STANOW"));
    return Pierwsze_wolne(zajete, maks);
}

int Zapisz_parking(Stanowisko& st, const Nowy_parking& p) {
    if (p.nr_pok <= 0) msg::odmow("Musisz wybrać pokój !!!");
    if (p.id_ob <= 0) msg::odmow("Musisz wybrać gościa !!!");
    if (p.nr_rej.trimmed().isEmpty()) msg::odmow("Musisz podać nr rejestracyjny !!!");
    if (p.stanowisko < 1 || p.stanowisko > kMaks_stanowisko)
        msg::odmow(QString("Stanowisko musi mieć numer od 1 do %1 !").arg(kMaks_stanowisko));
    const Gosc_pokoju gosc = Gosc_do_zapisu(st, p.nr_pok, p.id_ob);
    // Checked before the place guard is taken, so a refused entry does not make other workstations
    // wait for it.
    Sprawdz_date(QStringLiteral("Od"), p.data_roz);
    Sprawdz_date(QStringLiteral("Do"), p.data_zak);
    Sprawdz_tekst(st, QStringLiteral("Nr rej."), QStringLiteral("L_PARKING"), QStringLiteral("PARKING"), p.nr_rej);

    // The place guard: held until the unit of work ends, so the check below cannot go stale
    // before the insert.
    numeracja::Zajmij_numeracje(st, "PRK");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select count(*) as N from L_PARKING where STATUS = 'N' and STANOW = :S");
    q.bind("S", p.stanowisko);
    q.open();
    if (q.asInt("N") > 0) msg::odmow(QString("Stanowisko nr %1 jest już zajęte !").arg(p.stanowisko));
    q.close();

    // The 'N' written here is what makes the place taken for the next count; ended rows with the
    // same STANOW do not matter.
    q.setSql(
        "insert into L_PARKING (ID_PB, ID_OB, PARKING, PARK_PL, GARAZ, STANOW, DATA_ROZ, DATA_ZAK, STATUS)"
        " values (:ID_PB, :ID_OB, :PARKING, :PARK_PL, :GARAZ, :STANOW, :DATA_ROZ, :DATA_ZAK, 'N')"
        " returning ID_PARK");
    q.bind({{"ID_PB", gosc.id_pb},
            {"ID_OB", gosc.id_ob},
            {"PARKING", p.nr_rej},
            {"PARK_PL", QString(p.platny ? "T" : "N")},
            {"GARAZ", QString(p.garaz ? "T" : "N")},
            {"STANOW", p.stanowisko},
            {"DATA_ROZ", p.data_roz},
            {"DATA_ZAK", p.data_zak}});
    q.execute();
    return int(q.asInt("ID_PARK"));
}

Odczyt_formularza Czytaj_parking_do_konca(Stanowisko& st, int id_park) {
    st.transakcja.ensureStarted();
    Odczyt_formularza o;
    o.Czytaj_rekord(st, "rekord", "L_PARKING", "ID_PARK", id_park,
                    "'Parkowanie samochodu ' || trim(coalesce(PARKING, ''))");
    if (o.Wiersze("rekord").empty()) msg::odmow("Tego parkowania już nie ma !");
    // Reached only for an existing entry, so a count of 0 means that it has ended.
    if (Liczba(st, "select count(*) from L_PARKING where ID_PARK = :ID and STATUS = 'N'", {{"ID", id_park}}) == 0)
        msg::odmow("To parkowanie zostało już zakończone !");
    return o;
}

void Zakoncz_parking(Stanowisko& st, int id_park, const Odczyt_formularza* odczyt) {
    st.transakcja.ensureStarted();
    const auto& w = odczyt ? odczyt->Wiersze("rekord") : std::vector<Wiersz_odczytany>{};
    // The gender makes the message agree with the name: "Parkowanie" is neuter, while a deposit is
    // masculine.
    const Nazwa_rekordu n{w.empty() ? QStringLiteral("Parkowanie") : w.front().opis, Nazwa_rekordu::Nijaki};
    if (odczyt) odczyt->Sprawdz_rekord(st, n, "rekord");
    db::Query q(st.polaczenie, st.transakcja);
    // Only the status changes: the row keeps its STANOW for the archive, and the place is free
    // because the checks look at 'N' rows alone.
    q.setSql("update L_PARKING set STATUS = 'Z' where ID_PARK = :ID");
    q.bind("ID", id_park);
    Chroniony_zapis(n.Zmieniony(), [&] { q.execute(); });
}

QString Sql_parking() {
    return "select L_PARKING.*, L_OBSADA.NR_POK, L_POKOJE.NR_TEL, L_GOSCIE.NAZWA_GO from L_PARKING"
           " left join L_OBSADA on L_PARKING.ID_OB = L_OBSADA.ID_OB"
           " left join L_POKOJE on L_OBSADA.NR_POK = L_POKOJE.NR_POK"
           " left join L_GOSCIE on L_OBSADA.ID_GO = L_GOSCIE.ID_GO";
}

}  // namespace uslugi

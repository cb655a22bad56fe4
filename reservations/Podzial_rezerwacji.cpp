/*
 * Splits one reservation into two, sharing out its rooms, persons and board plan. Otworz takes a
 * snapshot, reserves a number for the new reservation and prepares two sets of board rows in
 * TEMP_09, 'L' for side 1 and 'P' for side 2. The setters keep both sides adding up to the
 * original persons and rooms, and Koszt prices either side. Podziel locks the rooms, checks that
 * reservation and board rows are unchanged, inserts side 2 as a new reservation and cuts the
 * original down to side 1. Zamknij gives up the number and the state.
 */
#include "reservations/Podzial_rezerwacji.h"

#include "core/Numeracja.h"
#include "core/Sortowanie.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/db/Procedure.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Takes its list by value, so the caller's order is left alone; podziel uses it to compare rooms
// as sets.
QList<int> posortowane(QList<int> l) {
    std::sort(l.begin(), l.end());
    return l;
}

const QString kZmieniona = QStringLiteral("Rezerwacja została w międzyczasie zmieniona. Otwórz podział ponownie !");

// The board columns of L_WYZYW and TEMP_09 that a half carries.
QString kolumny_planu() {
    QStringList k;
    for (int i = 0; i < wyzywienie::kIlosci; ++i) k << wyzywienie::Kolumna(i);
    // DATA is part of the list, so the same text serves the insert and the select in podziel, with
    // the columns in matching order.
    k << QStringLiteral("DATA");
    for (int n = 1; n <= wyzywienie::kPosilkow; ++n) k << QStringLiteral("PL_%1").arg(n);
    return k.join(QStringLiteral(", "));
}

}  // namespace

// Sides are numbered 1 and 2 for callers and 0 and 1 in strony_. Any other number throws, which
// also protects the setters, as they ask for the given side before changing anything.
const Strona_podzialu& Podzial_rezerwacji::Strona(int strona) const {
    if (strona != 1 && strona != 2) throw std::invalid_argument("Podzial_rezerwacji: strona");
    return strony_[strona - 1];
}

Strona_podzialu& Podzial_rezerwacji::Strona(int strona) {
    // The range check stays in the const overload. Casting the const away is legal because this
    // overload runs only on a non-const object.
    return const_cast<Strona_podzialu&>(std::as_const(*this).Strona(strona));
}

void Podzial_rezerwacji::Otworz(Stanowisko& st, int id_rez, const QString& dzis) {
    *this = Podzial_rezerwacji();
    Odczyt_formularza odczyt;
    Czytaj_rezerwacje_okna(st, odczyt, id_rez);
    Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
    if (r.arch == QStringLiteral("T")) msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
    const QList<int> pokoje = Pokoje_rezerwacji(st, id_rez, true);
    if (pokoje.size() < 2)
        msg::odmow(QStringLiteral("Rezerwacji nie można podzielić, ponieważ obejmuje tylko jeden pokój !"));

    // Reserved only after the refusals above, so a reservation that cannot be split takes no
    // number.
    numer_ = numeracja::Przydziel_nr_rez_pb(st, QStringLiteral("REZ"), dzis);
    rok_ = dzis.left(4).toInt();

    const QString kod = r.rozl_osnoc;
    // Both sides start with the original's method, price and price group; persons and rooms all
    // begin on side 1, leaving side 2 empty until something is moved.
    for (Strona_podzialu& s : strony_) {
        s.metoda = Nazwa_rozliczenia(kod);
        s.cena = Cena_rozliczenia(r);
        s.grupa = std::clamp(r.gr_cen, 1, 9);
    }
    strony_[0].dorosli = r.ilosc;
    strony_[0].dzieci = r.ilosc_d;
    strony_[0].pokoje = pokoje;

    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    Wykonaj(st, QStringLiteral("delete from TEMP_09 where KOMP = :KOMP"), komp);
    Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_WYZ"), id_rez, 0, 0, QStringLiteral("R"), st.komp);
    // The number of rows marked here is kept, and podziel later uses it to tell whether TEMP_09
    // still holds this split.
    dni_planu_ = Wykonaj(st, QStringLiteral("update TEMP_09 set STR = 'L' where KOMP = :KOMP"), komp);
    // Side 2 gets the same days and charge flags but no meal counts, so the plan starts entirely
    // on side 1. The condition on 'L' copies each day once.
    Wykonaj(st,
            QStringLiteral("insert into TEMP_09 (DATA, KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)"
                           " select DATA, KOMP, 'P', PL_1, PL_2, PL_3, PL_4, PL_5 from TEMP_09"
                           " where KOMP = :KOMP and STR = 'L'"),
            komp);
    rez_ = std::move(r);
    odczyt_ = std::move(odczyt);
    pokoje_ = pokoje;
}

// The other side gets the remainder, so the sum stays at the original number. With 5 adults,
// setting side 1 to 3 leaves 2 on side 2; setting it to 7 is cut to 5 and leaves 0.
void Podzial_rezerwacji::Ustaw_doroslych(int strona, int wartosc) {
    const int v = std::clamp(wartosc, 0, rez_.ilosc);
    Strona(strona).dorosli = v;
    Strona(3 - strona).dorosli = rez_.ilosc - v;
}

void Podzial_rezerwacji::Ustaw_dzieci(int strona, int wartosc) {
    const int v = std::clamp(wartosc, 0, rez_.ilosc_d);
    Strona(strona).dzieci = v;
    Strona(3 - strona).dzieci = rez_.ilosc_d - v;
}

// Moves the room from whichever side has it to the other and keeps the target sorted. A number
// found on neither side changes nothing.
void Podzial_rezerwacji::Przenies(int nr_pok) {
    for (int s = 0; s < 2; ++s)
        if (strony_[s].pokoje.removeOne(nr_pok)) {
            QList<int>& cel = strony_[1 - s].pokoje;
            cel << nr_pok;
            std::sort(cel.begin(), cel.end());
            return;
        }
}

Kwota Podzial_rezerwacji::Koszt(Stanowisko& st, int strona, bool kalkulacja_wyzywienia) const {
    const Strona_podzialu& s = Strona(strona);
    // A side without rooms costs nothing, even if its board rows already hold meals.
    if (s.pokoje.isEmpty()) return {};
    // Accommodation is priced from the values on the side, the board from its rows in TEMP_09, so
    // edits to the plan have to be in that table before this is called.
    const int osoby = s.dorosli + s.dzieci;
    const Rozliczenie r{rez_.data_roz, rez_.data_zak, Kod_rozliczenia(s.metoda), s.cena, s.grupa, osoby, s.pokoje};
    const Kwota zakwaterowanie = Koszt_zakwaterowania(st, r);
    const QString czesc = strona == 1 ? QStringLiteral("L") : QStringLiteral("P");
    return zakwaterowanie + wyzywienie::Koszt_wyzywienia(st, czesc, kalkulacja_wyzywienia);
}

Wynik_podzialu Podzial_rezerwacji::Podziel(Stanowisko& st, bool przepisz_uwagi, bool kalkulacja_wyzywienia,
                                           const QString& dzis) {
    if (!Otwarty()) throw std::logic_error("Podzial_rezerwacji: not open");
    return Chroniony_zapis(Nazwa_rezerwacji(odczyt_, rez_.id_rez).Zmieniony(),
                           [&] { return podziel(st, przepisz_uwagi, kalkulacja_wyzywienia, dzis); });
}

// Everything is checked before the first write to the reservation's tables. The new row has to
// exist before rooms and plan can move to it, as its id comes from the insert.
Wynik_podzialu Podzial_rezerwacji::podziel(Stanowisko& st, bool przepisz_uwagi, bool kalkulacja_wyzywienia,
                                           const QString& dzis) {
    const Strona_podzialu& s1 = strony_[0];
    const Strona_podzialu& s2 = strony_[1];
    if (s1.pokoje.isEmpty()) msg::odmow(QStringLiteral("Musisz pozostawić przynajmniej jeden pokój !"));
    if (s2.pokoje.isEmpty()) msg::odmow(QStringLiteral("Musisz wybrać przynajmniej jeden pokój !"));

    // Its rooms first, as every booking's save takes them: their kept periods change owner here.
    {
        std::vector<int> pokoje(s1.pokoje.begin(), s1.pokoje.end());
        pokoje.insert(pokoje.end(), s2.pokoje.begin(), s2.pokoje.end());
        Zablokuj_pokoje(st, pokoje);
    }
    // The reservation is taken then, as the window read it: its row, rooms and board plan.
    const int id = rez_.id_rez;
    const db::Params klucz{{QStringLiteral("ID"), id}};
    Sprawdz_rezerwacje_okna(st, odczyt_, Nazwa_rezerwacji(odczyt_, id).Zajety());
    // Compared without regard to order, so only a room added or removed since opening refuses the
    // split.
    if (posortowane(Pokoje_rezerwacji(st, id, true)) != posortowane(pokoje_)) msg::odmow(kZmieniona);
    // The halves must still be this split's: another window of this workstation may have
    // refilled the board rows meanwhile.
    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    // For a plan of 7 days this expects 7 rows 'L', 7 rows 'P' and 14 in total. The total also
    // catches rows of this workstation marked with neither letter.
    if (Liczba(st, QStringLiteral("select count(*) from TEMP_09 where KOMP = :KOMP and STR = 'L'"), komp) !=
            dni_planu_ ||
        Liczba(st, QStringLiteral("select count(*) from TEMP_09 where KOMP = :KOMP and STR = 'P'"), komp) !=
            dni_planu_ ||
        Liczba(st, QStringLiteral("select count(*) from TEMP_09 where KOMP = :KOMP"), komp) != 2 * dni_planu_)
        msg::odmow(kZmieniona);

    // The number: the held one unless it was given meanwhile or the year has turned.
    const int rok = dzis.left(4).toInt();
    numeracja::Zajmij_numeracje(st, QStringLiteral("REZ"));
    int nr = numer_;
    // The year is compared too, because numbers are counted within a year: a split opened on the
    // last day of December and finished in January needs a number of the new year.
    if (rok != rok_ || Liczba(st, QStringLiteral("select count(*) from L_REZERWA where ROK = :ROK and NR_REZ = :NR"),
                              {{QStringLiteral("ROK"), rok}, {QStringLiteral("NR"), nr}}) > 0) {
        numeracja::Zablokuj_numer(st, QStringLiteral("REZ"), 0);
        nr = numeracja::Nastepny_nr_rez_pb(st, QStringLiteral("REZ"), dzis);
    }

    // Fills the parameters common to the insert of side 2 and the update of side 1, so both rows
    // are written by the same rules. The price lands in CENA_OSNOC for 'T' or CENA for 'C', and is
    // zero in the column not used.
    auto metoda = [&st](const Strona_podzialu& s, db::Params& p) {
        const QString kod = Kod_rozliczenia(s.metoda);
        p.emplace_back(QStringLiteral("ROZL"), kod);
        p.emplace_back(QStringLiteral("CENA_OSNOC"), (kod == "T" ? s.cena : Kwota()).parametr());
        p.emplace_back(QStringLiteral("CENA"), (kod == "C" ? s.cena : Kwota()).parametr());
        p.emplace_back(QStringLiteral("GR"), s.grupa);
        p.emplace_back(QStringLiteral("IL"), s.dorosli);
        p.emplace_back(QStringLiteral("ILD"), s.dzieci);
        p.emplace_back(QStringLiteral("LISTA"), Lista_pokoi_z(s.pokoje));
        p.emplace_back(QStringLiteral("KOD"), st.kod_uzytkownika);
    };

    Wynik_podzialu w;
    w.nr_rez = nr;
    w.caly_nr = QStringLiteral("%1/%2").arg(nr).arg(rok);
    db::Params p{{QStringLiteral("ID"), id},
                 {QStringLiteral("NR"), nr},
                 {QStringLiteral("CALY"), w.caly_nr},
                 {QStringLiteral("ROK"), rok},
                 {QStringLiteral("PRZEWID"), Koszt(st, 2, kalkulacja_wyzywienia).parametr()}};
    metoda(s2, p);
    db::Query q(st.polaczenie, st.transakcja);
    // Guest, dates, confirmation and NR_FO are copied from the original row inside the database.
    // ZAL starts at 0, and the later update leaves the original's ZAL alone, so the advance stays
    // with the original and is not counted twice.
    q.setSql(QStringLiteral(
        "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, UWAGI_REZ, ARCH, LISTA_POK,"
        " POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, ILOSC_D, ROZL_OSNOC, CENA_OSNOC, CENA, KOD_UZYT)"
        " select DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, 0, NR_FO, :PRZEWID, :UWAGI, 'N', :LISTA, POTWIERDZ, :GR, :NR,"
        " :CALY, :ROK, :IL, :ILD, :ROZL, :CENA_OSNOC, :CENA, :KOD from L_REZERWA where ID_REZ = :ID"
        " returning ID_REZ"));
    q.bind(p);
    q.bindBlob(QStringLiteral("UWAGI"), przepisz_uwagi ? rez_.uwagi_rez : QString());
    q.execute();
    // The generated id is needed by the statements below that move rooms and board rows to the new
    // reservation.
    w.id_rez = int(q.asInt(QStringLiteral("ID_REZ")));
    q.close();

    // The room rows change owner instead of being deleted and inserted; rooms of side 1 are not
    // touched.
    for (int pokoj : s2.pokoje)
        Wykonaj(st, QStringLiteral("update L_POKREZ set ID_REZ = :NOWA where ID_REZ = :ID and NR_POK = :P"),
                {{QStringLiteral("NOWA"), w.id_rez}, {QStringLiteral("ID"), id}, {QStringLiteral("P"), pokoj}});

    // The old plan can go, because both halves are written back from TEMP_09, where they were
    // checked above.
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_REZ = :ID"), klucz);
    const QString kolumny = kolumny_planu();
    // 'L' goes back to the original id and 'P' to the new one, each day of the plan getting a row
    // in both reservations.
    for (const auto& [czesc, klucz_czesci] : {std::pair{QStringLiteral("L"), id}, {QStringLiteral("P"), w.id_rez}})
        Wykonaj(
            st,
            QStringLiteral("insert into L_WYZYW (ID_PB, MENU, ID_REZ, %1) select 0, 'R', :ID, %1 from TEMP_09"
                           " where KOMP = :KOMP and STR = :STR order by DATA")
                .arg(kolumny),
            {{QStringLiteral("ID"), klucz_czesci}, {QStringLiteral("KOMP"), st.komp}, {QStringLiteral("STR"), czesc}});

    // Still correct after the plan was rewritten, since Koszt reads the board from TEMP_09 and not
    // from L_WYZYW.
    db::Params u{{QStringLiteral("ID"), id},
                 {QStringLiteral("PRZEWID"), Koszt(st, 1, kalkulacja_wyzywienia).parametr()}};
    metoda(s1, u);
    Wykonaj(st,
            QStringLiteral("update L_REZERWA set PRZEWID = :PRZEWID, LISTA_POK = :LISTA, GR_CEN = :GR, ILOSC = :IL,"
                           " ILOSC_D = :ILD, ROZL_OSNOC = :ROZL, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA,"
                           " KOD_UZYT = :KOD where ID_REZ = :ID"),
            u);

    numeracja::Zablokuj_numer(st, QStringLiteral("REZ"), 0);
    return w;
}

void Podzial_rezerwacji::Zamknij(Stanowisko& st) {
    // A number of 0 means none was reserved, so closing a window that was never opened leaves the
    // numbering alone.
    if (numer_ != 0) numeracja::Zablokuj_numer(st, QStringLiteral("REZ"), 0);
    *this = Podzial_rezerwacji();
}

#pragma once
// Free rooms for a period and the choice of rooms of a reservation or stay being entered.
//
// The marks REZ ('W' free, 'Z' taken) and STR ('L' chosen, 'P' to choose from) are read from the
// view ZN_POKOI under the caller's work area (core/Obszar_pracy.h), so two windows choosing rooms for
// different periods never see each other's marks. Room 0 (the whole property) never has marks.
// Behind it, the area's period row ZN_OKRESU holds the taken rooms and ZN_WYBORU its chosen rooms.
//
// Work tables of a booking being entered, all under the form's work area (KOMP):
// - ZN_OKRESU and ZN_WYBORU (marks, shown by ZN_POKOI): written here (Wyznacz_wolne_pokoje,
//   Wybierz_pokoj, Odrzuc_pokoj), read by the selection window's grids and by OK.
// - L_POZREZ (a reservation's chosen rooms): written by OK (Zapisz_wybor_rezerwacji) and by the
//   reservation forms' opening (reservations/Formularz_rezerwacji); read back by the cost and the
//   save (Pokoje_wyboru, Rezerwacje_w_okresie, Sprawdz_wylaczenia in guests_rooms/Rezerwacja_pokoi).
// - L_POZOB (a stay's beds): written by OK (Zapisz_wybor_pobytu), the check-in pick
//   (reservations/Rezerwacje), the stay forms' opening and guest picker (stays), and the stay
//   information (stays/Informacja_pobyt) for its own display; read back by the cost, the overlap
//   checks and the stay saves, which turn it into L_OBSADA, and by the occupant picker, which
//   leaves out the persons placed in its opener's area (guests_rooms/Goscie).
// - L_GOSCIE F 'Z' with KOMP: the guests the area's stay form placed (Zapisz_wybor_pobytu, the
//   stay edit's load); cleared when the area is freed.
//
// Every routine runs in the workstation's transaction and never commits, but the search
// (Wyznacz_wolne_pokoje): it reads the taken rooms and writes its marks in a snapshot of its own.
#include "core/Kwota.h"
#include "core/Numeracja.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace wolne_pokoje {

// The kind of caller; the window's silent codes map onto these.
enum Tryb { Nowa_rezerwacja = 1, Edycja_rezerwacji = 2, Nowy_pobyt = 3, Edycja_pobytu = 4 };

inline const char* const kBrak_wolnych = "Nie ma wolnych pokoi w wybranym okresie !";

struct Okres_wyboru {
    QString przyjazd, wyjazd;  // "yyyy-MM-dd"; the departure day is no night of the stay
    int tryb = Nowa_rezerwacja;
    int wybrana_rezerwacja = 0;                 // left out in modes 2 and 3
    int wybrany_pobyt = 0;                      // left out in mode 4
    QString overbooking = QStringLiteral("N");  // anything but "N": unconfirmed ones do not block
    QString dzis;                               // stays and closures ending on this day or earlier never block
};

// The overlap query: the taken rooms of the period (NR_POK). Both comparisons strict, so periods
// that only touch do not conflict. The procedure WOLNE_POKOJE_ZAJETE runs the same query with the
// same parameters, whose bounds Parametry_zajetosci asks the database for (WOLNE_POKOJE_GRANICE).
QString Sql_zajetosci();
db::Params Parametry_zajetosci(Stanowisko& st, const Okres_wyboru& o);

// Marks every room free or taken for the period and, when at least one is free, offers the free
// ones and marks the caller's current rooms (its work list of this workstation) as chosen.
// Returns 1 when a room is free; with none refuses with kBrak_wolnych (the choice untouched).
// It runs in one snapshot transaction of its own, which it commits (every booking as of one
// moment); the caller's transaction, when active, only gives the work list as it sees it.
int Wyznacz_wolne_pokoje(Stanowisko& st, const Okres_wyboru& o);

// One room of a grid of the selection window.
struct Pokoj_wyboru {
    int nr_pok = 0;
    QString stan_pok;
    int miejsca = 0;
    QString stand;
    int pietro = 0;
    Kwota cena_n, cena_b;  // of the caller's price group
    int tel = 0, laz = 0, tv = 0, internet = 0;
    QString opis;
};
// The chosen (wybrane) or offered (!wybrane) rooms, by room number.
std::vector<Pokoj_wyboru> Pokoje(Stanowisko& st, bool wybrane, int grupa);
// "Łącznie miejsc:   " and the sum of beds.
QString Suma_miejsc(const std::vector<Pokoj_wyboru>& pokoje);

// Price columns of a group 1-9 (Kolumny_grupy_cen): CENA_N_<g> and CENA_B_<g>.
QString Kolumna_ceny_netto(int grupa);
QString Kolumna_ceny_brutto(int grupa);

// Moves between the grids; the returned text is the room state's warning, or empty.
QString Ostrzezenie_stanu(Stanowisko& st, int nr_pok);
void Wybierz_pokoj(Stanowisko& st, int nr_pok);
void Odrzuc_pokoj(Stanowisko& st, int nr_pok);
// Every room of this workstation back to the side to choose from (a new reservation or stay).
void Odrzuc_wszystkie(Stanowisko& st);

// Prices of group 9 of one room (the room price change of a stay).
struct Ceny_pokoju {
    QString kod_vat;
    double vat_p = 0;
    Kwota cena_n_9, cena_b_9;
};
Ceny_pokoju Ceny_grupy_9(Stanowisko& st, int nr_pok);
void Zapisz_ceny_grupy_9(Stanowisko& st, int nr_pok, Kwota netto, Kwota brutto);

// OK of the selection window: writes the chosen rooms into this workstation's work list.
struct Wybor {
    QStringList pokoje;  // room numbers, in room order
    int miejsca = 0;     // beds of the chosen rooms
};
// Reservation: L_POZREZ holds one row per chosen room.
Wybor Zapisz_wybor_rezerwacji(Stanowisko& st);
// Stay: L_POZOB keeps the slots (and guests) of rooms still chosen, drops those of rooms no
// longer chosen, adds empty slots 1..MIEJSCA for rooms newly chosen; the guests of this
// workstation's slots are marked placed (F 'Z'), those it placed before and no longer holds free.
Wybor Zapisz_wybor_pobytu(Stanowisko& st);
// Only L_POZREZ emptied (OK for a stay empties the reservation list as well).
void Czysc_wybor_rezerwacji(Stanowisko& st);

// A person count above the beds of the chosen rooms comes down to them.
inline int Ogranicz_osoby(int liczba, int miejsca) { return liczba > miejsca ? miejsca : liczba; }

}  // namespace wolne_pokoje

#pragma once
// The rules a reservation and a stay share when they book rooms: the settlement methods and the
// accommodation cost by method, the overlap checks against other bookings and closures, and the
// room locks under which a save checks and writes.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The rooms of a booking being entered: this workstation's chosen rooms of a reservation
// (L_POZREZ) or the rooms of a stay's beds (L_POZOB, slot 1).
enum class Wybor_pokoi { Rezerwacja, Pobyt };

// ---- Settlement methods ----

// "brak", "wg osobonoclegów", "wg cen pokoi", "cena ustalona", in the combo's order.
const QStringList& Metody_rozliczenia();
// The method's code in ROZL_OSNOC: 'T', 'N', 'C', 'B' for any other text.
QString Kod_rozliczenia(const QString& metoda);
// The combo text of a code: 'T', 'N', 'C', anything else "brak".
QString Nazwa_rozliczenia(const QString& kod);
// Whether the method takes a price ("wg osobonoclegów", "cena ustalona"), by text or by code.
bool Metoda_z_cena(const QString& metoda);
bool Cena_rozliczenia_wlaczona(const QString& kod);

// The method a new form starts with, by the setting ROZL_OSNOC and its price CENA_OSNOC.
struct Metoda_formularza {
    QString metoda;
    Kwota cena;  // 0 unless the method is 'T'
    bool cena_wlaczona = false;
};
Metoda_formularza Metoda_domyslna(const QString& ustawienie, double cena_osnoc);

// ---- Accommodation cost, one function per method ----

// 'T': nights × persons × the price per person-night.
Kwota Koszt_osobonoclegow(const QString& od, const QString& do_, int osoby, Kwota cena);
// 'N': nights × the sum of the rooms' CENA_B_<grupa> (group 1-9, else 1), a room as often as
// the list names it.
Kwota Koszt_wg_cen_pokoi(Stanowisko& st, const QString& od, const QString& do_, int grupa, const QList<int>& pokoje);
// 'C' is the fixed price itself; 'B' and anything else cost nothing.

// What the accommodation of a booking is priced from.
struct Rozliczenie {
    QString od, do_;  // "yyyy-MM-dd"
    QString kod;      // T N C B
    Kwota cena;       // per person-night ('T') or fixed ('C')
    int grupa = 1;
    int osoby = 0;
    QList<int> pokoje;  // read for 'N' only
};
Kwota Koszt_zakwaterowania(Stanowisko& st, const Rozliczenie& r);

// What a booking being entered is priced from: the form's method (combo text), price, group and
// persons, and for "wg cen pokoi" the rooms of its work list (Pokoje_wyboru).
Rozliczenie Rozliczenie_wyboru(Stanowisko& st, Wybor_pokoi w, const QString& metoda, const QString& od,
                               const QString& do_, int grupa, int osoby, Kwota cena);

// The cut the forms show a cost computed in floating point with: fifteen significant digits,
// then the decimals beyond grosze dropped (2,675 gives 2,67).
Kwota Kwota_kosztu(double koszt);

// ---- The rooms of a booking being entered ----

// Its rooms, by number, each once.
QList<int> Pokoje_wyboru(Stanowisko& st, Wybor_pokoi w);

// ---- Overlaps ----

// Active reservations holding one of those rooms for a night of the period (the other period
// starts before our departure and ends after our arrival), `pomin` left out.
struct Nakladajace_rezerwacje {
    bool potwierdzone = false;
    std::vector<int> niepotwierdzone;
    bool puste() const { return !potwierdzone && niepotwierdzone.empty(); }
};
Nakladajace_rezerwacje Rezerwacje_w_okresie(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_,
                                            int pomin);
// The same for the rooms of stay `id_pb` (its first beds), as its end date moves.
Nakladajace_rezerwacje Rezerwacje_pobytu_w_okresie(Stanowisko& st, int id_pb, const QString& od, const QString& do_,
                                                   int pomin);
// A current (not checked-out) stay other than `pomin` holds one of those rooms for a night of the
// period.
bool Pobyt_w_okresie(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_, int pomin = 0);
// Refuses with "Pokój nr N jest w tym okresie wyłączony z użytku !" when a closure of one of those
// rooms (or of the whole property) takes a night of the period; as the free rooms count it, a
// closure ending by `dzis` no longer does.
void Sprawdz_wylaczenia(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_, const QString& dzis);

// ---- Locks ----

// Locks the rows of the rooms (all rooms when `wszystkie`) for the rest of the transaction, so a
// booking's overlap check and its write cannot go stale. Waits a few seconds while another
// workstation holds one, then refuses.
void Zablokuj_pokoje(Stanowisko& st, const std::vector<int>& pokoje, bool wszystkie = false);

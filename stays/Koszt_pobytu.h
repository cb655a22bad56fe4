#pragma once
// The money rules of a stay that several windows share: the climate fee of the stay in this
// workstation's work list, the cost of rooms by their price-group prices and the accommodation
// cost by the stay's settlement method. Amounts are exact (Kwota); nothing is written.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

// The fees per night of every bed of this workstation's L_POZOB times the nights; a stay of one
// night is charged only when `zwloka` is "N"; none for no nights or fewer.
Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_, const QString& zwloka);
// With the settings copy Zwloka_taksy.
Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_);

// Nights times the sum of the rooms' CENA_B_<grupa>: rodzaj "L" the rooms of this workstation's
// L_POZOB (each room once, bed slot 1), any other the rows of its L_POZREZ.
Kwota Koszt_wg_cen_pokoi(Stanowisko& st, const QString& od, const QString& do_, int grupa, const QString& rodzaj);

// Nights times persons times the price per person-night.
Kwota Koszt_osobonoclegow(const QString& od, const QString& do_, int osoby, Kwota cena);

// What the accommodation cost of a stored stay is computed from.
struct Rozliczenie_pobytu {
    int id_pb = 0;
    QString data_roz, data_zak;
    QString rozl_osnoc;  // T N C B
    int gr_cen = 1;
    int ilosc = 0, ilosc_d = 0;
    Kwota cena_osnoc, cena;
};
// 'T' person-nights, 'N' nights times the prices of the stay's rooms (its occupancy, slot 1),
// 'C' the fixed price, anything else 0.
Kwota Koszt_zakwaterowania(Stanowisko& st, const Rozliczenie_pobytu& p);

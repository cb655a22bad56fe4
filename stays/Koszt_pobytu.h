#pragma once
// The money rules of a stay that several windows share: the climate fee of the stay in this
// workstation's work list and the rooms a part of a stay is priced by; the cost by method is
// guests_rooms/Rezerwacja_pokoi.h. Amounts are exact (Kwota); nothing is written.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QList>
#include <QString>

// The fees per night of every bed of this workstation's L_POZOB times the nights; a stay of one
// night is charged only when `zwloka` is "N"; none for no nights or fewer.
Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_, const QString& zwloka);
// With the settings copy Zwloka_taksy.
Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_);

// The rooms a part of a stay being split is priced "wg cen pokoi" by: "L" the rooms of this
// workstation's L_POZOB (each room once, bed slot 1), any other the rows of its L_POZREZ.
QList<int> Pokoje_czesci(Stanowisko& st, const QString& strona);

// A stored stay's settlement method and prices (its rooms are its occupancy, slot 1).
struct Rozliczenie_pobytu {
    int id_pb = 0;
    QString data_roz, data_zak;
    QString rozl_osnoc;  // T N C B
    int gr_cen = 1;
    int ilosc = 0, ilosc_d = 0;
    Kwota cena_osnoc, cena;
};

#pragma once
// Rules of the guest list: the climate fee of a tariff and the placement of a picked person
// into a room slot of this workstation's occupancy rows.
#include "core/Stanowisko.h"

#include <QString>

// The person a pick hands to the form that opened the picker.
struct Wybrany_gosc {
    int id_go = 0;
    int id_fi = 0;
    int nr_tk = 0;
    QString nazwa;
    QString uwagi;
};

// Climate fee per night of a tariff (TK_1 ... TK_3 of the workstation); false for any other tariff.
bool Oplata_taryfy(const Stanowisko& st, int nr_tk, double& oplata);
// Frees the slot's previous occupant, puts the person (and the fee, when the tariff has one) into
// the slot's L_POZOB row, marks the person placed unless a group member, and returns the number
// of this workstation's occupied slots. Works in the caller's unit of work.
int Obsadz_miejsce(Stanowisko& st, int pokoj, int slot, const Wybrany_gosc& gosc);

// The same for the windows: this workstation's context; the placement as one unit of work.
bool Oplata_taryfy(int nr_tk, double& oplata);
int Obsadz_miejsce(int pokoj, int slot, const Wybrany_gosc& gosc);

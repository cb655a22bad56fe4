#pragma once
// The cash and bank rows of advances that reservations and stays book, until the cash subsystem
// takes them. Runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"

#include <QString>

// A cash or bank row of an advance or its refund, bound to a reservation or a stay.
struct Zaliczka_kasy {
    QString typ;  // KP, BP, KW, BW
    Kwota wart;
    QString tytul;
    int id_rez = 0, id_pb = 0;
    int id_fi = 0, id_go = 0;
};
// Books the row under the next number of its kind for the period of `dzis`; returns its key.
int Ksieguj_zaliczke(Stanowisko& st, const Zaliczka_kasy& z, const QString& dzis, const QString& czas);
// The kind of row that books a change of an advance by its form: more received KP (cash) or BP,
// given back KW or BW.
QString Rodzaj_kasy(bool wplata, const QString& forma);

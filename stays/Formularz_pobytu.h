#pragma once
// The edited stay: the form's values from the stay loaded for editing, and its save.
//
// The save is one unit of work: it locks the stay and its rooms, checks the stock and the period
// against reservations and other stays (never against itself), and only then writes the stay,
// keeps the occupancy rows of beds that stay (deposits, parking and wake-up calls point at them),
// replaces its lines and board plan, moves the stock by the difference and books the change of the
// advance against what the stay's cash rows hold.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Stanowisko.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Nowy_pobyt.h"

#include <QString>

// The form's values of a stay loaded by Wczytaj_pobyt_do_edycji; the cost is the recomputed total.
Dane_nowego_pobytu Dane_edycji(const Edycja_pobytu& e);

// The save of the stay `id_pb` from the form and the work rows. `ujemne_stany` "N": a line whose
// good lacks stock refuses.
Wynik_pobytu Zapisz_edycje_pobytu(Stanowisko& st, int id_pb, const Dane_nowego_pobytu& d, bool zgoda,
                                  const Warunki_pobytu& w, const QString& ujemne_stany);

#pragma once
// The stay information: one stay, current or archived, loaded into this workstation's work rows
// (beds, contents, board plan and, with the features on, bar and telephone charges) and read
// back for the read-only window. Nothing of the stay is written.
#include "core/Stanowisko.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>

struct Informacja_pobytu {
    Dane_pobytu p;
    QList<int> pokoje;  // by number
    QString tytul;      // "Informacja o zadeklarowanym pobycie nr " + CALY_NR_PB
    Kwota oplata;       // climate fee of the stay
    QString metoda;     // method text
    Kwota cena;         // its price, 0 for 'N' and 'B'
    bool cena_wlaczona = false;
};

struct Funkcje_informacji {
    bool gastronomia = false;  // SYSTEM_2.PR_GASTRO "T": bar charges gathered
    bool centrala = false;     // SYSTEM_2.CENTRALA "T": telephone calls gathered
    QString zwloka;            // SYSTEM_2.ZWLOKA_TK
};

// Loads the stay into this workstation's L_POZOB, TEMP_01, TEMP_09 and (when on) TEMP_11 and
// TEMP_12; an archived stay's charges come from the archive of charges.
Informacja_pobytu Informacja_o_pobycie(Stanowisko& st, int id_pb, const Funkcje_informacji& f);

// One bed of a room in this workstation's work list.
struct Miejsce_pobytu {
    int poz = 0;
    int id_go = 0;
    QString nazwa_go;
    Kwota oplata;  // fee per night, 0 for an empty bed
};
// The beds of the room, by slot.
QList<Miejsce_pobytu> Obsada_pokoju(Stanowisko& st, int nr_pok);

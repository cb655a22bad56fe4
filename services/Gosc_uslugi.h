#pragma once
// The guest a parking entry or a deposit belongs to: a room whose current stay's first bed is
// taken, then one of that room's current occupants. The occupant is kept by its key (ID_OB), so
// two guests of one name in one room stay apart.
#include "core/Stanowisko.h"

#include <QList>
#include <QString>

namespace uslugi {

struct Gosc_pokoju {
    int id_ob = 0;
    int id_pb = 0;
    int nr_pok = 0;
    QString nazwa;
    QString data_roz;  // the stay's first and last day
    QString data_zak;
};

// Rooms of stays running on `dzis` (first day <= dzis < last day) whose first bed is taken.
QList<int> Pokoje_biezacych_pobytow(Stanowisko& st, const QString& dzis);
// The occupants of the room in stays running on `dzis`, by bed.
QList<Gosc_pokoju> Goscie_pokoju(Stanowisko& st, int nr_pok, const QString& dzis);
// The occupant chosen in a dialog, read again at saving: refuses "Musisz wybrać gościa !!!" when
// the row is gone, has no guest or is not in the room.
Gosc_pokoju Gosc_do_zapisu(Stanowisko& st, int nr_pok, int id_ob);

}  // namespace uslugi

#pragma once
// The stay list's delete command: the cash received for the stay decides between deleting it
// for good and moving it to the archive.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

// Advances taken for the stay (KP, BP) and paid back (KW, BW).
struct Zaliczki_pobytu {
    Kwota przyjete, zwrocone;
    Kwota saldo() const { return przyjete - zwrocone; }
    // A stay that ever received an advance is archived, never deleted.
    bool do_archiwum() const { return przyjete > Kwota(); }
};
Zaliczki_pobytu Czytaj_zaliczki_pobytu(Stanowisko& st, int id_pb);

// The message shown before the archive question; empty when there is none.
QString Komunikat_zaliczek(int id_pb, const Zaliczki_pobytu& z);

inline const QString Pytanie_archiwum_pb_1 = QStringLiteral("Czy na pewno przenieść zadeklarowany");
inline const QString Pytanie_archiwum_pb_2 = QStringLiteral("pobyt do archiwum ?!");

// Deletes the stay: an unsettled stay's goods go back to stock first; then its occupancy, the
// stay row, its board plan and its goods lines. A stay gone meanwhile deletes nothing.
void Usun_pobyt(Stanowisko& st, int id_pb);
// Moves the stay to the archive without check-out.
void Archiwizuj_pobyt(Stanowisko& st, int id_pb);

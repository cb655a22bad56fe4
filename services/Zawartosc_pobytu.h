#pragma once
// A stay's bar charges and telephone calls gathered into the work rows (TEMP_11, TEMP_12) of the
// opening stay window's work area by the database's procedures, their totals and the stay cost the charges windows
// write back into the stay window that opened them.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

namespace uslugi {

// Replaces this workstation's TEMP_11 rows with the bar charges of stay id_pb (archiwum: of a
// checked-out stay, from the archive of charges).
void Zbierz_bar(Stanowisko& st, int id_pb, bool archiwum = false);
// The same for the calls (TEMP_12).
void Zbierz_tel(Stanowisko& st, int id_pb, bool archiwum = false);

// Totals of this workstation's work rows, settled charges included.
Kwota Suma_baru(Stanowisko& st);
Kwota Suma_telefonow(Stanowisko& st);

// The rooms of stay id_pb (its first slots), ascending, for the charge dialogs.
QStringList Numery_pokoi_pobytu(Stanowisko& st, int id_pb);

// The stay cost: contents, accommodation, bar, telephone and board.
struct Skladniki_kosztu {
    Kwota zawartosc;
    Kwota nocleg;
    Kwota bar;
    Kwota telefon;
    Kwota wyzywienie;
};
inline Kwota Koszt_pobytu(const Skladniki_kosztu& s) {
    return s.zawartosc + s.nocleg + s.bar + s.telefon + s.wyzywienie;
}

// Queries of the two windows over this workstation's rows (bind :KOMP).
QString Sql_zawartosc_bar();
QString Sql_zawartosc_tel();

}  // namespace uslugi

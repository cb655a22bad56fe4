#pragma once
// A stay's bar charges and telephone calls gathered into this workstation's work rows (TEMP_11,
// TEMP_12) by the database's procedures, their totals and the stay cost the charges windows
// write back into the stay window that opened them.
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

namespace uslugi {

// Replaces this workstation's TEMP_11 rows with the bar charges of stay id_pb (archiwum: of a
// checked-out stay, from the archive of charges).
void Zbierz_bar(Stanowisko& st, int id_pb, bool archiwum = false);
// The same for the calls (TEMP_12).
void Zbierz_tel(Stanowisko& st, int id_pb, bool archiwum = false);

// Totals of this workstation's work rows in grosze, settled charges included.
qint64 Suma_baru_gr(Stanowisko& st);
qint64 Suma_telefonow_gr(Stanowisko& st);

// The rooms of stay id_pb (its first slots), ascending, for the charge dialogs.
QStringList Numery_pokoi_pobytu(Stanowisko& st, int id_pb);

// The amount text of grosze ("1234,50").
QString Kwota_tekst(qint64 grosze);

// The stay cost: contents, accommodation, bar, telephone and board, in grosze.
struct Skladniki_kosztu {
    qint64 zawartosc = 0;
    qint64 nocleg = 0;
    qint64 bar = 0;
    qint64 telefon = 0;
    qint64 wyzywienie = 0;
};
inline qint64 Koszt_pobytu_gr(const Skladniki_kosztu& s) {
    return s.zawartosc + s.nocleg + s.bar + s.telefon + s.wyzywienie;
}

// Queries of the two windows over this workstation's rows (bind :KOMP).
QString Sql_zawartosc_bar();
QString Sql_zawartosc_tel();

}  // namespace uslugi

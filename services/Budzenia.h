#pragma once
// Wake-up calls: one row of L_BUDZENIA per guest and day ('N' pending, 'T' done), hung on the
// guest's occupant row. The row with key 0 is a placeholder and never listed.
#include "core/Stanowisko.h"

#include <QList>
#include <QString>

namespace uslugi {

struct Nowe_budzenie {
    int nr_pok = 0;  // 0: no room chosen
    int id_ob = 0;   // the chosen occupant; 0: none
    QString od;      // first and last day, "yyyy-MM-dd"
    QString do_;
    QString godz;  // as typed, "7:00" or "07:00"
};

// The hour of a call as "HH:MM" (" 7:00" and "7:00" give "07:00"); refuses "Musisz podać
// poprawnie godzinę !!!" for anything outside 00:00 to 23:59.
QString Godzina_budzenia(const QString& tekst);

// Checks the booking and writes one pending call per day from `od` through `do_`, all in the
// caller's unit of work; returns the number of rows. A first day after the last is refused.
int Zapisz_budzenia(Stanowisko& st, const Nowe_budzenie& b);
inline const QString Budzenie_zmienione =
    QStringLiteral("Budzenie zostało w międzyczasie zmienione na innym stanowisku. Odśwież listę i spróbuj ponownie !");
// Done becomes pending and pending done. `bylo`: the mark as the list showed it ("T" or "N"); a
// call another workstation marked, unmarked or deleted meanwhile is refused, not turned back.
void Przelacz_wykonanie(Stanowisko& st, qint64 id_bu, const QString& bylo = {});
// Marks a call done (a Yes to the prompt).
void Wykonaj_budzenie(Stanowisko& st, qint64 id_bu);

// A call due at the reception: its room, the room's telephone and the guest.
struct Budzenie_nalezne {
    qint64 id_bu = 0;
    QString godz;
    int nr_pok = 0;
    QString nr_tel;
    QString nazwa_go;
};
// Pending calls of `data` whose hour is not later than `czas` ("HH:MM"), earliest first; calls
// whose occupant, room or guest is gone are left out.
QList<Budzenie_nalezne> Nalezne_budzenia(Stanowisko& st, const QString& data, const QString& czas);
// Caption and text of the prompt: "Budzenie - godz.07:00", "Nr tel. 21, pokój 101, p.Jan Lis".
QString Tytul_budzenia(const Budzenie_nalezne& b);
QString Tekst_budzenia(const Budzenie_nalezne& b);

// The list query: every column of L_BUDZENIA with the room, its telephone and the guest's name,
// without the placeholder row.
QString Sql_budzenia();

}  // namespace uslugi

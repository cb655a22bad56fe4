#pragma once
// Deposits: items of guests of current stays kept by the reception, with one running number
// series over every deposit ever taken, their return and the two-copy confirmation.
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

namespace uslugi {

struct Nowy_depozyt {
    int nr_pok = 0;
    int id_ob = 0;
    QString opis;  // may be empty
    bool platny = false;
    QString data_roz;  // "yyyy-MM-dd"
    QString data_zak;
};

struct Zapisany_depozyt {
    int id_dep = 0;
    int nr_dep = 0;
};

// Checks the deposit and inserts it with the next free number, drawn under the number guard in
// this very unit of work (the number shown when the dialog opened is only a proposal: when
// another workstation took it meanwhile, the deposit gets the next one). The taker is st's user.
Zapisany_depozyt Zapisz_depozyt(Stanowisko& st, const Nowy_depozyt& d);
// What the return of deposit id_dep is booked against: the deposit as it is now, still held
// ("Ten depozyt został już wydany !" otherwise).
Odczyt_formularza Czytaj_depozyt_do_zwrotu(Stanowisko& st, int id_dep);
// Return: moves the deposit to the archive and records who gave it back. With `odczyt`: refused
// when the deposit changed or went since it was read, so who gave it back is never overwritten.
void Zwroc_depozyt(Stanowisko& st, int id_dep, const Odczyt_formularza* odczyt = nullptr);

// The list query: L_DEPOZYT with the taker's name and the guest's name.
QString Sql_depozyty();

// The confirmation: the owner's header lines, the deposit's number and what each copy says of it:
// the item, its owner with the room, the period it is kept for.
struct Potwierdzenie_depozytu {
    QStringList naglowek;  // LINIA_1 .. LINIA_3 of FIRMA
    int nr_dep = 0;
    QString przedmiot;  // DEPOZYT
    QString gosc;       // the occupant's NAZWA_GO
    int nr_pok = 0;
    QString od, do_;  // DATA_ROZ, DATA_ZAK, "yyyy-MM-dd"
};
Potwierdzenie_depozytu Czytaj_potwierdzenie(Stanowisko& st, int id_dep);
QString Tytul_depozytu(int nr_dep);  // "DEPOZYT nr N"
report::Report Uklad_potwierdzenia_depozytu(const Potwierdzenie_depozytu& p);
report::Document Potwierdzenie_depozytu_do_druku(const Potwierdzenie_depozytu& p);

}  // namespace uslugi

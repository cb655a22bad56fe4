#pragma once
// Parking: which car of which guest of a current stay stands on which numbered place. A place is
// taken while an active row (STATUS 'N') holds it; ended rows ('Z') form the archive.
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QList>
#include <QString>

namespace uslugi {

inline constexpr int kMaks_stanowisko = 200;

// The smallest place from 1 to `maks` that no number of `zajete` (ascending) holds; 0 when none.
int Pierwsze_wolne(const QList<int>& zajete, int maks = kMaks_stanowisko);
// The same over the active rows of L_PARKING.
int Pierwsze_wolne_stanowisko(Stanowisko& st, int maks = kMaks_stanowisko);

struct Nowy_parking {
    int nr_pok = 0;  // 0: no room chosen
    int id_ob = 0;   // the chosen occupant; 0: none
    QString nr_rej;
    bool platny = false;
    bool garaz = false;
    int stanowisko = 0;
    QString data_roz;  // "yyyy-MM-dd"
    QString data_zak;
};

// Checks the entry and inserts it; returns its ID_PARK. The place is checked and taken under the
// place guard, so two workstations can never both take one place; a taken place is refused with
// "Stanowisko nr N jest już zajęte !". Runs in the caller's unit of work.
int Zapisz_parking(Stanowisko& st, const Nowy_parking& p);
// What the end of entry id_park is booked against: the entry as the list shows it now, still
// active ("To parkowanie zostało już zakończone !" otherwise).
Odczyt_formularza Czytaj_parking_do_konca(Stanowisko& st, int id_park);
// Ends an entry: it moves to the archive and its place is free. With `odczyt`: refused when the
// entry changed or went since it was read ("Parkowanie samochodu WX 1234 zostało w międzyczasie
// zmienione na innym stanowisku. Otwórz okno ponownie !").
void Zakoncz_parking(Stanowisko& st, int id_park, const Odczyt_formularza* odczyt = nullptr);

// The list query: every column of L_PARKING with the room, its telephone and the guest's name;
// active rows or the archive. Binds :STATUS itself through the returned parameters.
QString Sql_parking();
inline QString Status_parking(bool archiwum) { return archiwum ? QStringLiteral("Z") : QStringLiteral("N"); }

}  // namespace uslugi

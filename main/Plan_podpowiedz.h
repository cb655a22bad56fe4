#pragma once
// What lies under the mouse on the room plan: the hint's four lines, the reservation and stay
// handed over to the popup, and which popup items fit.
#include "core/Kwota.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Rezerwacja_podp {
    int id_rez = 0;
    QString potwierdz, caly_nr;
    Kwota zal;
    QString data_roz, data_zak, nazwa, uwagi;
};
struct Pobyt_podp {
    int id_pb = 0;
    QString arch, rozlicz, caly_nr, data_roz, data_zak, nazwa, uwagi;
};
struct Overbooking_podp {
    QString data_roz, data_zak, lista_rez;
};
struct Bezczynnosc_podp {
    int nr_pok = 0;
    QString data_roz, data_zak;
};

// The records of one room on one day, in the order the database returned them.
struct Dane_podpowiedzi {
    std::vector<Rezerwacja_podp> rezerwacje;
    std::vector<Pobyt_podp> pobyty;
    std::vector<Overbooking_podp> overbooking;
    std::vector<Bezczynnosc_podp> bezczynnosc;
};

struct Podpowiedz_planu {
    bool widoczna = false;
    QString linia1, linia2, nazwa, uwagi;  // Label9, Label10, Label12, Label11
    int rezerwacja = 0;                    // ID_REZ found, 0 for none
    int pobyt = 0;                         // ID_PB found, 0 for none
    QStringList pozycje_menu;              // popup items to show, besides the ones always shown
};

// The popup items the mouse tracking shows and hides, in menu order.
const QStringList& Pozycje_menu_planu();

// Zone within the day cell: 1 departure morning, 2 middle, 3 arrival afternoon, 0 none.
Podpowiedz_planu Oblicz_podpowiedz(const Dane_podpowiedzi& dane, int nr_pok, const QString& data, int strefa,
                                   bool overbooking);

// Reads the four lookups of a room and a day (shared connection of the data module).
Dane_podpowiedzi Czytaj_podpowiedz(int nr_pok, const QString& data, bool overbooking);

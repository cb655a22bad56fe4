#pragma once
// The owner's data: the one row of FIRMA that the printouts' headers read.
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QMap>
#include <QString>

#include <vector>

struct Pole_wlasciciela {
    const char* kolumna;
    int dlugosc;  // the longest text the window accepts
};

// The edited columns in the order the save writes them (NAZWA_1 ... REGON, LINIA_1 ... LINIA_7,
// KONTO, BANK, TEL_1, FAX, MIEJSCE).
const std::vector<Pole_wlasciciela>& Pola_wlasciciela();

// The columns of the row as texts; empty texts when the table has no row. `odczyt`: what the
// window's save is booked against, read before the values.
QMap<QString, QString> Wczytaj_wlasciciela(Stanowisko& st, Odczyt_formularza* odczyt = nullptr);
// One update of the row (no condition: the table has one), every column as typed. With `odczyt`:
// refused when another workstation saved the owner's data meanwhile.
void Zapisz_wlasciciela(Stanowisko& st, const QMap<QString, QString>& dane, const Odczyt_formularza* odczyt = nullptr);

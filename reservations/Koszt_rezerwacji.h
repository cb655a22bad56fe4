#pragma once
// The expected cost of a reservation being entered: accommodation by its settlement method plus
// the charge of this workstation's board plan. Amounts are exact (Kwota); the forms show them
// with two decimals.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

// "brak", "wg osobonoclegów", "wg cen pokoi", "cena ustalona", in the combo's order.
const QStringList& Metody_rozliczenia();
// The method's code in ROZL_OSNOC: 'T', 'N', 'C', 'B' for any other text.
QString Kod_rozliczenia(const QString& metoda);
// Whether the method takes a price ("wg osobonoclegów", "cena ustalona").
bool Metoda_z_cena(const QString& metoda);

// The method a new form starts with, by the setting ROZL_OSNOC and its price CENA_OSNOC.
struct Metoda_formularza {
    QString metoda;
    QString cena;  // "0,00" unless the method is 'T'
    bool cena_wlaczona = false;
};
Metoda_formularza Metoda_domyslna(const QString& ustawienie, double cena_osnoc);

// Inputs of the cost as a form holds them.
struct Dane_kosztu {
    QString przyjazd, wyjazd;  // "yyyy-MM-dd"
    QString metoda;
    Kwota cena;  // per person and night, or the fixed price
    int grupa = 1;
    int dorosli = 0, dzieci = 0;
};

// Nights × the gross prices of the price group of the rooms in this workstation's L_POZREZ.
Kwota Koszt_pokoi_rezerwacji(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int grupa);
// Nights × the gross prices of the price group of the given rooms, each room once.
Kwota Koszt_pokoi(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int grupa, const QList<int>& pokoje);
// Accommodation by the method; 0 for "brak" or any other text.
Kwota Koszt_zakwaterowania(Stanowisko& st, const Dane_kosztu& d);
// Accommodation plus the board charge of this workstation's TEMP_09 (0 unless board is charged).
Kwota Koszt_rezerwacji(Stanowisko& st, const Dane_kosztu& d, bool kalkulacja_wyzywienia);

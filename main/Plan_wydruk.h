#pragma once
// The printed room plan of one month as read from the database: rooms down, days across, the
// bars of each kind; the window draws and prints it.
#include "core/Stanowisko.h"
#include "main/Plan_model.h"

#include <QString>

#include <array>
#include <vector>

// Kinds of the printout, in drawing order (no overbooking).
enum Rodzaj_wydruku {
    Wydr_rez_niepotwierdzona,
    Wydr_rez_potwierdzona,
    Wydr_pobyt_aktualny,
    Wydr_pobyt_zakonczony,
    Wydr_pokoj_nieczynny,
    Wydr_obiekt_nieczynny,  // records of room 0, drawn on every room
    Liczba_rodzajow_wydruku
};

struct Wydruk_planu {
    int rok = 0, miesiac = 1;
    int skala = 1;                    // Rozmiar_kalendarza
    QString dzis, teraz;              // printed top right; today decides current and finished stays
    std::vector<Pokoj_planu> pokoje;  // ascending room numbers, without room 0
    std::array<std::vector<Rekord_planu>, Liczba_rodzajow_wydruku> rekordy;

    static constexpr int Pokoi_na_stronie = 25;
    int Strony() const { return int((pokoje.size() + Pokoi_na_stronie - 1) / Pokoi_na_stronie); }
    QString Tytul() const;
};

// A day of the month as a date text; day 31 bounds every month from above in comparisons.
QString Dzien_wydruku(int rok, int miesiac, int dzien);

// Reads the month's rooms and bars.
Wydruk_planu Czytaj_wydruk_planu(Stanowisko& st, int rok, int miesiac, int skala);

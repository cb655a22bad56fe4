#pragma once
// The printed room plan of one month: rooms down, days across, 25 rooms to a job.
#include "main/Plan_model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QPainter;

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

// Reads the month's rooms and bars (shared connection of the data module).
Wydruk_planu Czytaj_wydruk_planu(int rok, int miesiac, int skala);

// Draws page `strona` (from 0) in device pixels.
void Rysuj_strone_planu(QPainter& p, const Wydruk_planu& w, int strona);

// Prints every page as a job of its own on the default printer; where no printer is set, or
// when `katalog_pdf` is given, writes each page to its own PDF file there instead. Returns the
// PDF files written. Throws std::runtime_error when a job cannot start.
QStringList Drukuj_plan(const Wydruk_planu& w, const QString& katalog_pdf = {});

// The menu item: prints the shown month of the plan and tells where PDF files went.
void Drukuj_plan_miesiaca(int rok, int miesiac);

#pragma once
// The printed room plan of one month: rooms down, days across, 25 rooms to a job; the
// month is read by the engine (main/Plan_wydruk.h).
#include "main/Plan_wydruk.h"

#include <QString>
#include <QStringList>

class QPainter;

// Reads the month's rooms and bars in a unit of work of this workstation.
Wydruk_planu Czytaj_wydruk_planu(int rok, int miesiac, int skala);

// Draws page `strona` (from 0) in device pixels.
void Rysuj_strone_planu(QPainter& p, const Wydruk_planu& w, int strona);

// Prints every page as a job of its own on the default printer; where no printer is set, or
// when `katalog_pdf` is given, writes each page to its own PDF file there instead. Returns the
// PDF files written. Throws std::runtime_error when a job cannot start.
QStringList Drukuj_plan(const Wydruk_planu& w, const QString& katalog_pdf = {});

// The menu item: prints the shown month of the plan and tells where PDF files went.
void Drukuj_plan_miesiaca(int rok, int miesiac);

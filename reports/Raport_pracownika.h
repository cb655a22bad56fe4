#pragma once
// The cash report by employee: the KP and KW documents one user, or every user, issued between a
// day and hour and another, with the takings, the payments and their difference, on the cash
// report's layout.
//
// Work rows: the lines in TEMP_08 and the header row in TEMP_07 under the preparing window's work
// area (Stanowisko::komp), replaced by its next preparation and deleted when the area is freed.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

inline const QString Wszyscy_pracownicy = QStringLiteral("Wszyscy");

struct Okres_godzinowy {
    QString od_dnia, od_godz, do_dnia, do_godz;  // "yyyy-MM-dd", "HH:MM"
};

struct Raport_pracownika {
    QStringList firma;  // LINIA_1 to LINIA_3
    QString b, c, i;    // city and today, title, period
    Kwota przychod, rozchod;
    Kwota stan() const { return przychod - rozchod; }
    std::vector<QStringList> wiersze;  // AA to II: KP before KW, each by day and hour
};

struct Pracownik {
    QString kod, nazwa;
};
// The users with a name, by name.
std::vector<Pracownik> Pracownicy(Stanowisko& st);

// kod_uzyt: the employee's code, empty for all. Refuses an hour that is no "HH:MM", a start after
// the end ("Nieprawidłowy okres !") and an employee deleted meanwhile; then nothing is written.
Raport_pracownika Przygotuj_raport_prac(Stanowisko& st, const QString& kod_uzyt, const Okres_godzinowy& o,
                                        const QString& dzis);

// Laid out. Throws report::Error.
report::Document Raport_prac_do_wydruku(const Raport_pracownika& r);

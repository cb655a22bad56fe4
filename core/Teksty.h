#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/Zaokraglanie.h"

// Dates travel as "yyyy-MM-dd", hours as "HH:MM", amounts with a decimal comma and
// two decimals ("1234,50", "-0,50"), rates with four ("4,1234").
// A malformed date or amount text throws std::invalid_argument with a Polish message.

bool Rok_przestepny(int rok);  // Gregorian calendar

QString Data_tekst(const QDate& data);     // "yyyy-MM-dd"
QString Godzina_tekst(const QTime& czas);  // "HH:MM"
QDate Data_z_tekstu(const QString& data);  // reads characters 1-4, 6-7 and 9-10

QString Data_dzis();   // today, local clock
QString Czas_teraz();  // now, local clock, without seconds

// The PDF file of a printout: its kind, its number and the day, joined by "_", a "/" of the number
// as "-" and nothing that would start a folder ("KP_2-2026_2026-07-01.pdf"); an empty number or
// day is left out.
QString Plik_wydruku(const QString& rodzaj, const QString& numer, const QString& dzien);

// The date part of a date or date-and-time text ("2004-05-01 12:00:00" gives "2004-05-01",
// "04-05-01" gives "2004-05-01"); the overload takes a date field's value.
QString Data_z_pola(const QString& tekst);
QString Data_z_pola(const QDate& data);

QString Nastepny_dzien(const QString& data);
QString Poprzedni_dzien(const QString& data);
int Liczba_dni(const QString& od_daty, const QString& do_daty);  // second minus first
int Dni_miesiaca(int miesiac, int rok);                          // 0 for a month outside 1-12

// The one month-name table: index 0 the empty text, 1-12 "Styczeń" ... "Grudzień".
extern const QStringList Nazwy_miesiecy;
// 1-12 for a month name of Nazwy_miesiecy (exact case), 0 for anything else.
int Numer_miesiaca(const QString& nazwa);

// First ("P") or last (anything else) day of a month given by its Polish name
// ("Styczeń" ... "Grudzień", exact case); empty for an unknown name.
QString Granica_miesiaca(const QString& miesiac, int rok, const QString& ktory);

QString Formatuj_kwote(const QString& tekst);    // exactly two decimals, cut without rounding
QString Formatuj_kwote_4(const QString& tekst);  // exactly four decimals, cut without rounding
QString Kwota_z_liczby(double wartosc);          // amount text, rounded half up to 0.01
QString Liczba_sql(const QString& tekst);        // first comma becomes a point
// A number as the database reads it ("22.00", "1.500") the way a user reads it ("22", "1,5").
QString Liczba_z_bazy(const QString& tekst);

#pragma once
// The checks of typed values that every save runs before it locks or writes anything. Each
// refusal names the field as its dialog labels it, so a value the database would store wrongly,
// or refuse with its own English error, never gets that far.
#include "core/Stanowisko.h"

#include <QString>

#include <initializer_list>

// The years of the suite's dates: its date routines agree with the calendar from 1901 to 2099.
inline constexpr int Rok_pierwszy = 1901;

// A date "yyyy-MM-dd": a day the calendar has, from Rok_pierwszy to Rok_graniczny. An empty text
// passes only where the field may stay empty.
void Sprawdz_date(const QString& pole, const QString& data, bool moze_byc_pusta = false);

// A text for the column tabela.kolumna: no control characters, only characters Windows-1250 has,
// and no more of them than the column holds. A memo (blob) column may hold line breaks and tabs.
void Sprawdz_tekst(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna,
                   const QString& tekst);

// Characters the text column tabela.kolumna holds, as the database declares it (0 for a column
// that is no text of a fixed length, or unknown). Windows limit their fields by it.
int Dlugosc_kolumny(Stanowisko& st, const QString& tabela, const QString& kolumna);

// The texts of one row of tabela: each field's caption, its column and what was typed.
struct Tekst_pola {
    QString pole, kolumna, tekst;
};
void Sprawdz_teksty(Stanowisko& st, const QString& tabela, std::initializer_list<Tekst_pola> teksty);

// A number of persons: from 0 to the most the column tabela.kolumna holds.
void Sprawdz_liczbe_osob(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna,
                         int liczba);

// An amount above zero, or with moze_byc_zero not below zero.
void Sprawdz_kwote_dodatnia(const QString& pole, Kwota kwota, bool moze_byc_zero = false);
// A number (a document's number, a quantity) above zero.
void Sprawdz_liczbe_dodatnia(const QString& pole, double liczba);

// A key that names a row of tabela (kolumna = klucz).
void Sprawdz_klucz(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna, qint64 klucz);

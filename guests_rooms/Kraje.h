#pragma once
// Countries: the list's statement, add, edit, and the removal that keeps countries in use.
#include "core/Numeracja.h"
#include "core/Odczyt_formularza.h"

#include <QString>

// ID_KR of the home country, which a new person starts with.
inline constexpr int Kraj_macierzysty = 1;

// The country list's statement: every country but the placeholder 0, then the filter and the
// order (by name when empty).
QString Zapytanie_kraje(const QString& filtr, const QString& porzadek);

// Refuses an empty name; inserts and returns the key the database gave the row.
int Dodaj_kraj(Stanowisko& st, const QString& nazwa);
// Refuses an empty name; renames the country id_kr.
void Popraw_kraj(Stanowisko& st, int id_kr, const QString& nazwa);
// What the edit dialog read of the country id_kr, for its save to book against; the row's
// description is the name as read. Refuses when the country is gone.
Odczyt_formularza Odczyt_kraju(Stanowisko& st, int id_kr);
// Popraw_kraj over the country as `odczyt` read it: changed or deleted meanwhile, or a conflict the
// database reports, refuses naming it, and nothing is written.
void Popraw_kraj(Stanowisko& st, int id_kr, const QString& nazwa, const Odczyt_formularza& odczyt);
// Refuses the home country and a country that persons name; nothing is deleted then.
void Sprawdz_usuwanie_kraju(Stanowisko& st, int id_kr);
// The check, then the deletion.
void Usun_kraj(Stanowisko& st, int id_kr);

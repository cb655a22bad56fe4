#pragma once
// Groups of goods and services (GRUPY): the list and the add and rename rules. A group is deleted
// through the shared delete confirmation (kind "GR"); its articles keep the key and every reader
// joins GRUPY as an outer join, so they show an empty group name.
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>

// Every group but the placeholder 0, by name.
inline const QString Zapytanie_grup = QStringLiteral("select * from GRUPY where ID_GR <> 0 order by NAZWA_GR, ID_GR");

// Adds a group; returns the key the database gave it.
int Dodaj_grupe(Stanowisko& st, const QString& nazwa);
// Renames group id_gr; the placeholder 0 is never renamed.
void Popraw_grupe(Stanowisko& st, int id_gr, const QString& nazwa);
// What the rename dialog read of group id_gr, for its save to book against; the row's description
// is the name as read. Refuses when the group is gone.
Odczyt_formularza Odczyt_grupy(Stanowisko& st, int id_gr);
// Popraw_grupe over the group as `odczyt` read it: renamed or deleted meanwhile, or a conflict the
// database reports, refuses naming it, and nothing is written.
void Popraw_grupe(Stanowisko& st, int id_gr, const QString& nazwa, const Odczyt_formularza& odczyt);
// The name of group id_gr; empty when there is none (or for 0).
QString Nazwa_grupy(Stanowisko& st, int id_gr);

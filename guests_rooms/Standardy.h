#pragma once
// Room standards (L_STANDARD): a one-character code and a name. "*" is a placeholder that no
// list shows and no dialog accepts. The routines run in the caller's transaction.
#include "core/Numeracja.h"

#include <QString>

// The list: every standard but the placeholder, by name.
QString Zapytanie_standardow();

// Adds a standard (the code upper-case); returns the stored code.
QString Dodaj_standard(Stanowisko& st, const QString& kod, const QString& nazwa);
// Changes code and name of the standard `edytowany`; keeping its own code is accepted.
QString Popraw_standard(Stanowisko& st, const QString& edytowany, const QString& kod, const QString& nazwa);
// Deletes a standard; rooms keep their code.
void Usun_standard(Stanowisko& st, const QString& kod);

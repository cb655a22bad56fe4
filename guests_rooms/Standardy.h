#pragma once
// Room standards (L_STANDARD): a one-character code and a name. "*" is a placeholder that no
// list shows and no dialog accepts. The routines run in the caller's transaction.
#include "core/Numeracja.h"
#include "core/Odczyt_formularza.h"

#include <QString>

// The list: every standard but the placeholder, by name.
QString Zapytanie_standardow();

// Adds a standard (the code upper-case); returns the stored code.
QString Dodaj_standard(Stanowisko& st, const QString& kod, const QString& nazwa);
// Changes code and name of the standard `edytowany`; keeping its own code is accepted.
QString Popraw_standard(Stanowisko& st, const QString& edytowany, const QString& kod, const QString& nazwa);
// What the edit dialog read of the standard `kod`, for its save to book against; the row's
// description is its name as read. Refuses when the standard is gone.
Odczyt_formularza Odczyt_standardu(Stanowisko& st, const QString& kod);
// Popraw_standard over the standard as `odczyt` read it (by the code it had then, whatever code the
// save gives it): changed or deleted meanwhile, or a conflict the database reports, refuses naming
// it, and nothing is written.
QString Popraw_standard(Stanowisko& st, const QString& edytowany, const QString& kod, const QString& nazwa,
                        const Odczyt_formularza& odczyt);
// Deletes a standard; rooms keep their code.
void Usun_standard(Stanowisko& st, const QString& kod);

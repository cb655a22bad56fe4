#pragma once
// Inserting a row and learning the key the database gave that very row.
#include "platform/db/Database.h"

#include <QString>

// Runs an INSERT (without a RETURNING clause) like Wykonaj_sql and returns the value of the key
// column of the inserted row, read from the insert itself ("returning"), so a row inserted by
// another workstation in between is never mistaken for it. A failed insert is reported as by
// Wykonaj_sql (a refusal carrying the statement).
qint64 Wstaw_i_podaj_klucz(const QString& sql, const db::Params& params, const QString& kolumna_klucza);

// The same with the text p1 bound as the blob parameter ":p1" (as Wykonaj_sql_blob).
qint64 Wstaw_i_podaj_klucz_blob(const QString& sql, const QString& p1, const db::Params& params,
                                const QString& kolumna_klucza);

#pragma once
// wiru.ini names the database: its text up to and including the first ".fdb".
#include <QByteArray>
#include <QString>

// The database name out of the file's bytes (Windows-1250): through the first ".fdb"
// (case-sensitive); without one, the first three characters, which name no database.
QString Nazwa_bazy_z_ini(const QByteArray& tresc);

// Reads wiru.ini of the folder (the current folder by default); a missing or unreadable file
// gives the empty text.
QString Czytaj_wiru_ini(const QString& folder = QStringLiteral("."));

#pragma once
// The two settings files of the program folder, each one value without a line end (Windows-1250):
// wiru.ini names the database (its text up to and including the first ".fdb"), arch.ini the
// backup file (the backup folder, "/" and "hotel.gbk").
#include <QByteArray>
#include <QString>

// The database name out of the file's bytes (Windows-1250): through the first ".fdb"
// (case-sensitive); without one, the first three characters, which name no database.
QString Nazwa_bazy_z_ini(const QByteArray& tresc);

// Reads wiru.ini of the folder (the current folder by default); a missing or unreadable file
// gives the empty text.
QString Czytaj_wiru_ini(const QString& folder = QStringLiteral("."));

// The backup folder out of arch.ini's bytes: the text before the first ".gbk" less the six
// characters in front of it ("/hotel"); empty without ".gbk" or with six characters or fewer before it.
QString Folder_archiwum_z_ini(const QByteArray& tresc);
QString Czytaj_arch_ini(const QString& folder = QStringLiteral("."));

// The backup file of a backup folder, and the text arch.ini holds for it.
QString Plik_archiwum(const QString& folder_archiwum);

// Creates or truncates the file in the folder and writes exactly the value's bytes; false when
// the file cannot be written.
bool Zapisz_wiru_ini(const QString& folder, const QString& nazwa_bazy);
bool Zapisz_arch_ini(const QString& folder, const QString& folder_archiwum);

// The backup folder a fresh installation names: Archiwum/Wiru in the user's home folder.
QString Domyslny_folder_archiwum();

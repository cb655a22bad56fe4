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
// The backup folder of the user who runs the program. An arch.ini whose folder begins with "~/"
// (an installation for every user) gives each user his own: the folder of his own arch.ini
// (Plik_wlasnego_arch_ini) once he chose one, else the text with "~" as his home folder.
QString Czytaj_arch_ini(const QString& folder = QStringLiteral("."));

// The backup folder of an installation for every user: each user's own, in his home folder.
inline const QString Folder_archiwum_kazdego = QStringLiteral("~/Archiwum/Wiru");
// A user's own arch.ini beside an installation for every user: Wiru/arch.ini in his
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
QString Plik_wlasnego_arch_ini();
// The backup folder the backup tool stores when it runs: into arch.ini of the program folder, or,
// beside an installation for every user, into the user's own arch.ini, so that one user's choice
// never moves another's backups.
bool Zapisz_wybrany_folder_archiwum(const QString& folder_programu, const QString& folder_archiwum);

// The backup file of a backup folder, and the text arch.ini holds for it.
QString Plik_archiwum(const QString& folder_archiwum);

// Creates or truncates the file in the folder and writes exactly the value's bytes; false when
// the file cannot be written.
bool Zapisz_wiru_ini(const QString& folder, const QString& nazwa_bazy);
bool Zapisz_arch_ini(const QString& folder, const QString& folder_archiwum);

// The backup folder a fresh installation names: Archiwum/Wiru in the user's home folder.
QString Domyslny_folder_archiwum();

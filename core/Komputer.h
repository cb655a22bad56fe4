#pragma once
#include <QString>

// The workstation name: the KOMP value under which this computer keeps its work rows.
// The host name's first label, at most 15 characters (a Windows computer name), cut
// before its first "-" when that is not the first character.
QString Nazwa_stanowiska(const QString& nazwa_hosta);

// Nazwa_stanowiska of this computer's host name.
QString Pobierz_nazwe_komputera();

#pragma once
// Users (UZYTKOWNICY): adding, editing, deleting and archiving, and the list statement of the users
// window. Passwords are stored only as hashes (core/Haslo.h). The built-in administrator is the
// row of Kod_administratora (core/Uprawnienia.h): never deleted or archived, edited only by
// itself and then only its password. Login, rights and mail choose users by name, so no two users
// share a name and nobody else takes the administrator's.
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

// The functions the dialogs offer, in their order; other text may be typed.
const QStringList& Funkcje_uzytkownikow();

// Longest code, name and password the dialogs accept.
inline constexpr int Dlugosc_kodu_uz = 3;
inline constexpr int Dlugosc_nazwy_uz = 30;
inline constexpr int Dlugosc_hasla_uz = 20;

// Every user but the placeholder row, ordered by the sort text: "KOD_UZYT", "NAME" or "STATUS",
// optionally followed by " DESC" (anything else sorts by name).
QString Zapytanie_uzytkownikow(const QString& sortowanie);

struct Dane_uzytkownika {
    QString kod;
    QString nazwa;
    QString funkcja;
    QString haslo;             // as typed; empty in an edit keeps the stored hash
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Przygotuj_edycje_uzytkownika)
};

// Adds a user (the code in upper case) with the hash of the password and runs DODAWANIE_UZYT for
// his rights rows. Refuses, in this order: "Musisz wpisać kod użytkownika !", "Jest już
// użytkownik o takim kodzie !" (archived users included, also when another workstation adds the
// code meanwhile), "Musisz podać nazwisko i imię użytkownika !", "Jest już użytkownik o takiej
// nazwie !" ("Admin" included). Returns the stored code.
QString Dodaj_uzytkownika(Stanowisko& st, const Dane_uzytkownika& d);

// Whether the logged-in user (by code) may edit the user of `kod`: every user may be edited but
// the administrator, whom only the administrator edits.
bool Moze_edytowac(const QString& kod, const QString& kod_zalogowanego);

// The user of `kod` for the edit dialog: what its save is booked against, then the name and
// function as they are now. Refused when the user is gone.
Dane_uzytkownika Przygotuj_edycje_uzytkownika(Stanowisko& st, const QString& kod);
// Updates the user of d.kod: name and function (the administrator's stay as they are), and the
// password only when one was typed. Refuses an empty name and a name of another user, and a user
// changed or gone since the dialog read him (d.odczyt).
void Popraw_uzytkownika(Stanowisko& st, const Dane_uzytkownika& d, const QString& kod_zalogowanego);

// Whether a row of L_DOKUMENTY, L_KART, L_KASA, L_POBYT, L_REZERWA or L_ZALEG carries the code.
bool Ma_dokumenty(Stanowisko& st, const QString& kod);

// Deletes the user and his three rights rows. The check for documents is made again by the delete
// itself: a user who has recorded one meanwhile is refused with "Ten użytkownik wystawiał już
// dokumenty. Zostanie on przeniesiony do archiwum !". The administrator is never deleted.
void Usun_uzytkownika(Stanowisko& st, const QString& kod);

// Marks the user archived (ARCH 'T'): he stays listed but cannot log in. Not the administrator.
void Archiwizuj_uzytkownika(Stanowisko& st, const QString& kod);

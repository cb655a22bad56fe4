#pragma once
// Login and change of user at this workstation, apart from the window that shows them.
#include <QString>

enum class Wynik_logowania { Zalogowany, Pusta_nazwa, Nieznany_uzytkownik, Zle_haslo };

// Checks the typed name and password against UZYTKOWNICY (PASS holds the Argon2id hash) and shows
// the refusal; an archived user is refused as an unknown one. On success sets Uzytkownik, Kod_uzytkownika and
// Status_uzytkownika.
Wynik_logowania Sprawdz_uzytkownika(const QString& nazwa, const QString& haslo);

// Records the login: this user's LOGIN and LOCK rows at this workstation replaced by fresh ones,
// in one unit of work.
void Zapisz_logowanie();

// Removes this user's LOGIN and LOCK rows at this workstation, in one unit of work.
void Usun_logowanie();

// Hands messages left for "the next user to log in" (empty ODB, another sender) to this user,
// then marks the user's unread messages received, in one unit of work; after its commit "Odbierz
// nowe wiadomości !". Returns whether there were any; sets Nowa_poczta. Another workstation
// holding a message row is waited for a few times; then, as after any other failure, the login
// goes on without mail and says so (the messages wait for the next login).
bool Odbierz_poczte();

// Rebuilds the overbooking periods (stored procedure OVERBOOKING) when Overbooking is "T".
// Returns whether it ran.
bool Ustal_overbooking();

// "Sprawdź zaległe płatności !" when Info_o_platnosciach is "T", the user is not a receptionist
// and an open item is past its due date. Returns whether it was shown.
bool Ostrzez_o_zaleglosciach();

// Ends the transactions of the data module (full commits) at a change of user; a failed commit
// rolls its transaction back and returns false.
bool Zakoncz_transakcje();

#pragma once
// The internal mail (L_POCZTA): sending, the inbox and the sent box, and removing a message from
// either box. A message is one row per recipient; STATUS 'W' stands in both boxes, 'N' only in the
// sender's (the recipient removed it), 'O' only in the recipient's. The login's steps (hand-over
// of messages for the next user, receipt stamps) are the main window's (main/Logowanie.h).
#include "core/Stanowisko.h"

#include <QString>

#include <vector>

inline const QString Adresat_nastepny = QStringLiteral("Następny zalogowany");
inline const QString Adresat_wszyscy = QStringLiteral("Wszyscy");
inline constexpr int Dlugosc_wiadomosci = 1000;

// An entry of the recipient list: a user (his code) or one of the two entries above (no code).
struct Adresat {
    QString nazwa;
    QString kod;
};

// Every other user (placeholder row left out), in the order the database returns them, then
// "Następny zalogowany" and "Wszyscy".
std::vector<Adresat> Adresaci(Stanowisko& st);

// Sends the text from st.kod_uzytkownika, every row with the same send date and hour, in one unit:
// to "Następny zalogowany" one row without recipient, to "Wszyscy" one row per other user, to a
// user one row under his code. Refuses "Musisz wybrać adresata wiadomości !" for no recipient and
// "Nie ma już takiego użytkownika !" for a user deleted meanwhile. Returns the rows written.
int Wyslij_wiadomosc(Stanowisko& st, const Adresat& adresat, const QString& tekst, const QString& data,
                     const QString& godzina);

// The inbox and the sent box of the user :KOD, newest first, with the other party's NAME.
QString Zapytanie_odebranych();
QString Zapytanie_wyslanych();

// Removing from a box acts on the stored status, so two removals at once (one on each side)
// delete the row and one on a row already gone does nothing: the inbox turns 'W' into 'N' and
// deletes an 'O'; the sent box turns 'W' into 'O' and deletes an 'N'.
void Usun_odebrana(Stanowisko& st, qint64 id_mes);
void Usun_wyslana(Stanowisko& st, qint64 id_mes);

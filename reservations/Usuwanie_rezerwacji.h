#pragma once
// Removal of a reservation: deleted with its rooms and board plan when no cash-in or bank-in
// document was booked to it, archived otherwise, so its cash rows keep the reservation they
// belong to. The stay's archive confirmation uses the same rule for stays.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Stanowisko.h"

#include <QString>

struct Rozstrzygniecie_usuniecia {
    bool archiwum = false;  // the archive confirmation, else the delete confirmation
    QString komunikat;      // shown first; empty for none
};
// By the sums of the reservation's cash rows: KP + BP above 0 archives (with the message of the
// net advance, or of documents that cancel out), else deletes.
Rozstrzygniecie_usuniecia Rozstrzygnij_usuniecie(Stanowisko& st, int id_rez);

inline const QString Pytanie_usuniecia = QStringLiteral("Czy na pewno usunąć rezerwację ?!");
inline const QString Pytanie_archiwum_rezerwacji = QStringLiteral("Czy na pewno przenieść rezerwację do archiwum ?!");
inline const QString Dokumenty_kasowe_rezerwacji =
    QStringLiteral("Do rezerwacji wystawiono dokumenty kasowe ! Rezerwacja zostanie przeniesiona do archiwum");

// Deletes the reservation, its rooms and its board plan and, with overbooking allowed, rebuilds
// the overbooking periods. Refuses when an advance was booked to it meanwhile.
void Usun_rezerwacje(Stanowisko& st, int id_rez, const QString& overbooking);
// ARCH 'T'; nothing else changes.
void Archiwizuj_rezerwacje(Stanowisko& st, int id_rez);

/*
 * Chooses between deleting and archiving a reservation, and carries out either. The choice shown
 * to the user may be out of date by the time it is confirmed, so Usun_rezerwacje reads the cash
 * sums again instead of relying on what Rozstrzygnij_usuniecie returned.
 */
#include "reservations/Usuwanie_rezerwacji.h"

#include "platform/db/Procedure.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"

Rozstrzygniecie_usuniecia Rozstrzygnij_usuniecie(Stanowisko& st, int id_rez) {
    const Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
    const Zaliczki_rezerwacji z = Zaliczki(st, id_rez);
    Rozstrzygniecie_usuniecia w;
    // Receipts alone decide, not the net advance: 100 paid in and 100 paid back net to zero, yet
    // the reservation is archived, with the message about cash documents. A net below zero leaves
    // the message empty.
    w.archiwum = z.wplaty > Kwota();
    if (z.netto() > Kwota())
        w.komunikat = QStringLiteral("Do rezerwacji nr ") + r.caly_nr + QStringLiteral(" przyjęto zaliczkę w kwocie ") +
                      z.netto().tekst() + QStringLiteral(" zł !  Rezerwacja ta zostanie przeniesiona do archiwum !");
    else if (z.netto() == Kwota() && w.archiwum)
        w.komunikat = Dokumenty_kasowe_rezerwacji;
    return w;
}

void Usun_rezerwacje(Stanowisko& st, int id_rez, const QString& overbooking) {
    // The row is taken first: an edit booking an advance on another workstation waits for us, or
    // we see its cash row below.
    if (Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = ARCH where ID_REZ = :ID"),
                {{QStringLiteral("ID"), id_rez}}) == 0)
        msg::odmow(QStringLiteral("Wybrana rezerwacja już nie istnieje !"));
    if (Zaliczki(st, id_rez).wplaty > Kwota())
        msg::odmow(QStringLiteral("Do rezerwacji przyjęto zaliczkę. Rezerwacji nie można usunąć !"));
    Wykonaj(st, QStringLiteral("delete from L_POKREZ where ID_REZ = :ID"), {{QStringLiteral("ID"), id_rez}});
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_REZ = :ID"), {{QStringLiteral("ID"), id_rez}});
    Wykonaj(st, QStringLiteral("delete from L_REZERWA where ID_REZ = :ID"), {{QStringLiteral("ID"), id_rez}});
    if (overbooking == QStringLiteral("T")) {
        // Runs after the deletes, so the procedure works on tables that no longer hold this
        // reservation.
        Procedura(st, QStringLiteral("OVERBOOKING"));
    }
}

void Archiwizuj_rezerwacje(Stanowisko& st, int id_rez) {
    Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = 'T' where ID_REZ = :ID"), {{QStringLiteral("ID"), id_rez}});
}

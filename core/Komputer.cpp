/*
 * Turns a host name into the workstation name: "BIURO-2.lan" becomes "BIURO-2", then "BIURO",
 * while "-A-B" stays whole.
 */
#include "core/Komputer.h"

#include "platform/os/Host.h"

QString Nazwa_stanowiska(const QString& nazwa_hosta) {
    const qsizetype kropka = nazwa_hosta.indexOf(u'.');
    QString nazwa = (kropka < 0 ? nazwa_hosta : nazwa_hosta.left(kropka)).left(15);
    const qsizetype minus = nazwa.indexOf(u'-');
    if (minus >= 1) nazwa.truncate(minus);
    return nazwa;
}

QString Pobierz_nazwe_komputera() { return Nazwa_stanowiska(os::hostName()); }

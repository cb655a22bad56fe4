#pragma once
// The document choice after a settlement: the buyer and price basis of the invoice, the card
// holders offered on the receipt, and the messages about the advance and what is left to pay.
//
// Every routine runs in the caller's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <vector>

inline const QString Brak_firmy_w_kartotece = QStringLiteral("Brak firmy w kartotece !");
inline const QString Gosc_bez_firmy =
    QStringLiteral("Gość nie jest powiązany z żadną firmą ! Dokument zostanie wystawiony wg cen brutto !!!");
inline const QString Wiele_wg_brutto = QStringLiteral("Dokument zostanie wystawiony wg cen brutto !!!");

// The invoice's buyer: the company of the one stay's renter, or none.
struct Nabywca_rachunku {
    int id_fi = 0;
    int sposob = 2;  // 1 net for a company that is not a retail client, else 2 gross
    QString nazwa, nip, miasto, ulica, nr;
    QStringList odbiorcy;  // the company's people for "Odbiera:"
    QString komunikat;     // shown before the lines are added; empty for a company found
};
// tryb 1: the renter of the stay; tryb 2 (several stays): no buyer, gross basis. A company row
// that is missing gives no buyer and the gross basis.
Nabywca_rachunku Nabywca_faktury(Stanowisko& st, int tryb, int id_pb);

// The occupants of the stays with a name, for the receipt's card holder list.
QStringList Wlasciciele_kart(Stanowisko& st, const std::vector<int>& pobyty);

// The advance warning of each choice: "Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w
// wysokości … zł !" (tryb 1) or "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w
// wysokości … zł !" (tryb 2); empty for an advance of 0.
QString Ostrzezenie_zaliczki(int tryb, Kwota zaliczka);
// What is left after the advance: "Uwaga ! Od gościa należy pobrać … zł !" above 0,
// "Uwaga ! Gościowi należy zwrócić … zł !" below; empty for 0.
QString Komunikat_rozrachunku(Kwota reszta);

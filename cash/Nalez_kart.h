#pragma once
// Card receivables (L_KART): a card payment is owed by the bank until it is settled with it.
// Open while ARCH is not 'T'. Settling books the whole amount as a BP, the bank's commission as a
// BW marked Znak_prowizji, and archives the payment, all in one unit of work; a payment settled
// meanwhile on another workstation is refused, so it is booked once.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

inline const QString Komunikat_karta_rozliczona =
    QStringLiteral("Ta należność z karty została już rozliczona (na innym stanowisku) !");
inline const QString Komunikat_prowizja = QStringLiteral("Prowizja musi mieścić się między 0,00 a kwotą należności !");
inline const QString Komunikat_brak_platnosci_karta =
    QStringLiteral("Tej płatności kartą nie ma już w bazie danych (usunięto ją na innym stanowisku) !");

// The list: every column of L_KART, the user's NAME, the document's TYP_DOK, CALY_NR and ID_FI.
extern const QString Lista_nalez_kart_z;
inline const QString Warunek_nalez_kart = QStringLiteral("coalesce(L_KART.ARCH, 'N') <> 'T'");

struct Platnosc_karta {
    int id_pl = 0, id_dok = 0, id_fi = 0;
    QString typ_dok, caly_nr, nr_karty, odb_k, data;
    Kwota wart;
};
// Refuses with Komunikat_brak_platnosci_karta when the payment is gone.
Platnosc_karta Czytaj_platnosc_karta(Stanowisko& st, int id_pl);

// The bank's commission percent of the settings (SYSTEM.PROWIZJA), to the hundredth.
Kwota Prowizja_banku(Stanowisko& st);

// The dialog's three figures. The percent is held as an amount: 2,10 % is Kwota 2,10.
struct Prowizja_karty {
    Kwota procent, prowizja, pozostalo;
};
// From the percent: the commission is that share of the amount, rounded half up to the grosz;
// a percent outside 0 ... 100 is taken as its nearest end.
Prowizja_karty Prowizja_z_procentu(Kwota wart, Kwota procent);
// From the amount that remains: the commission is the rest, the percent rounded half up to the
// hundredth; a remainder outside 0 ... the amount is taken as its nearest end. An amount of 0
// gives a commission of 0,00 and keeps the percent.
Prowizja_karty Prowizja_z_pozostalego(Kwota wart, Kwota pozostalo, Kwota procent);

struct Wynik_karty {
    int id_bp = 0, id_bw = 0;
};
// Settles the payment on `dzis`: the BP of its whole amount (bound to its document and company,
// marked Znak_karty as its open item was lowered when the card was taken), the payment archived
// with the percent and commission shown and the settling user, then the commission's BW. A
// commission outside 0 ... the stored amount is refused.
Wynik_karty Rozlicz_platnosc_karta(Stanowisko& st, int id_pl, const Prowizja_karty& p, const QString& dzis,
                                   const QString& czas);

// The printed list: every open payment, or (za_okres) those dated od ... do_ inclusive; ordered
// by date, document type and number, with the exact total. Fills the work area's TEMP_07 row.
report::Document Wydruk_nalez_kart(Stanowisko& st, bool za_okres, const QString& od, const QString& do_,
                                   const QString& dzis);

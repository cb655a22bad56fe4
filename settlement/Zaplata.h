#pragma once
// The two ends of a settlement without an invoice or receipt: the payment window's figures and
// save (a cash-in or cash-out document, or a card payment, and the stays marked settled without a
// sales document), and the binding of an existing sales document to a settled stay.
//
// Every routine runs in the caller's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "settlement/Rachunek.h"
#include "settlement/Rozliczenie.h"

#include <QString>
#include <QStringList>

#include <vector>

inline const QString Do_zaplaty_podpis = QStringLiteral("Do zapłaty:");
inline const QString Do_zwrotu_podpis = QStringLiteral("Do zwrotu:");

// The payment window's amounts: "Razem:" (the bill without the climate fee less the advance) and
// the climate fee the user may change. The mode follows the sign of their sum at every change.
struct Zaplata_rozliczenia {
    Kwota razem;
    Kwota taksa;
    Kwota suma() const { return razem + taksa; }
    bool zwrot() const { return suma() < Kwota(); }
    Kwota kwota() const { return suma().modul(); }  // beside the caption, never negative
    const QString& podpis() const { return zwrot() ? Do_zwrotu_podpis : Do_zaplaty_podpis; }
};

struct Przygotowana_zaplata {
    Zaplata_rozliczenia z;
    QStringList komunikaty;  // a missing deposit or parking service
    Kwota do_pobrania;       // the bill with the fee less the advance: above 0 collect, below refund
};
// The bill of the settled stays summed without a document, less the advance.
Przygotowana_zaplata Przygotuj_zaplate(Stanowisko& st, const Wynik_rozliczenia_pobytow& w,
                                       const Ustawienia_rachunku& u);

// How the window is paid when "&Zapisz" is pressed.
struct Platnosc_rozliczenia {
    bool karta = false;  // "Płatność kartą nr:" ticked (payment mode only)
    QString nr_karty, wlasciciel;
    QString dzis, godz;  // "yyyy-MM-dd", "HH:MM"
};

struct Wynik_zaplaty {
    QString typ;  // "KP", "KW"; empty for a card payment or nothing to pay
    int id_kasa = 0;
    int id_pl = 0;  // the card payment's key
};

// The save, one unit of work: refuses a card payment without its number or holder; the stays get
// ID_DOK -2; a card payment writes one L_KART row (no document, not archived), otherwise a KP of
// the amount to collect (none for 0,00) or a KW of the refund, numbered for today, titled with
// the stays' numbers (cut to the column) and paid by the payer; one stay's row carries its key.
Wynik_zaplaty Zapisz_zaplate(Stanowisko& st, const Wynik_rozliczenia_pobytow& w, const Zaplata_rozliczenia& z,
                             const Platnosc_rozliczenia& p);

// ------------------------------------------------------------------ binding a document

inline const QString Brak_rodzaju_dokumentu = QStringLiteral("Musisz wybrać rodzaj dokumentu !");
inline const QString Brak_nr_dokumentu = QStringLiteral("Musisz podać nr dokumentu !");
inline const QString Brak_wybranego_dokumentu = QStringLiteral("Brak wybranego dokumentu !");

// Binds the sales document of the kind ("Paragon" a receipt, any other an invoice) with the full
// number as typed to the stay; the first such document when several share it. Returns its key. A
// stay that is not settled, or is bound to a document already, is refused.
int Powiaz_dokument(Stanowisko& st, int id_pb, const QString& rodzaj, const QString& nr);

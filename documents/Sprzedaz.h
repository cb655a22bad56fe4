#pragma once
// The save of a sales document (invoice "FS", receipt "PA") with everything that goes with it, as
// one unit of work in the caller's transaction. In this order it:
// - takes the type's numbering and checks the number again (a number saved or held elsewhere
//   meanwhile is refused with "Dokument <typ> o takim numerze już istnieje !!!");
// - returns the goods of the settled stays' lines to stock (AKT_STANOW c 2) and checks the work
//   lines' goods against the stock, the goods rows held to the end of the unit;
// - inserts L_DOKUMENTY (its key from the insert);
// - binds the settled stays' cash rows (their advances) to the document, optionally with the payer;
// - books its payment (core/Platnosci_dokumentu.h): its open item, its own card row or the cash or
//   bank row of what was paid beyond the stays' advances, or the refund of what they exceed;
// - copies the work lines into L_POZDOK (KOP_ZAWART_BAZA) and writes L_PTU;
// - binds the settled stays (L_POBYT.ID_DOK): only stays settled and bound to no document, else
//   it refuses; takes the lines' goods out of stock (AKT_STANOW c 1);
// - releases the number the login held for the type.
// Each step may be left out where a document kind does not have it (ruch_towarow, zaplata).
// Nothing commits here: a refusal or a database error leaves the whole unit to roll back.
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

inline const QString Pobyt_rozliczony_innym = QStringLiteral("Pobyt został już rozliczony !");

// The settlement a document is issued for: the settled stays, passed by the settlement (its own
// marks, not L_POBYT.ZNAK), the paying guest, and the settlement's writes, which the save applies
// first so the stays are settled exactly when their document exists.
struct Rozliczenie_dokumentu {
    std::vector<int> pobyty;  // ID_PB; empty: the document does not come from a settlement
    int platnik = 0;          // ID_GO
    // Returns the messages of the charges it leaves open (their lines removed from the document).
    std::function<QStringList(Stanowisko&)> zapis;
    QString opis;  // the stays in words, for the messages
    bool pusty() const { return pobyty.empty(); }
};

// Binds the stays to the document: each must be settled and bound to no document yet.
void Powiaz_pobyty(Stanowisko& st, const std::vector<int>& pobyty, int id_dok);

// The advances the stays' cash rows hold that no document has taken yet (KP and BP minus KW and BW).
Kwota Zaliczki_pobytow(Stanowisko& st, const std::vector<int>& pobyty);

struct Dokument_sprzedazy {
    QString typ;  // "FS", "PA"
    int nr_dok = 0;
    QString data_wst, data_spr;  // "yyyy-MM-dd"
    QString data_okresu;         // ROK and MIESIAC come from it, and the period of the number
    QString godz;                // GODZ_WST
    int id_fi = 0, id_kor = 0;
    int sposob = 1;  // 1 net ('N'), 2 gross ('B')
    Kwota netto, brutto;
    std::optional<Kwota> taksa;  // TAKSA_KL; left at its default when empty
    Kwota zaplacono, pozostaje;  // ZAP, DOZAP
    int nr_fo = 1;
    QString odb, uwagi;
    QString status = QStringLiteral("N");
    QString df;

    // The payment: what the form says is paid in all (the advances in it) of what is to pay; the
    // document's key, kind, number and date are filled in by the save. None for an invoice made
    // from a receipt: the receipt keeps its payment.
    std::optional<Platnosc_dokumentu> platnosc;
    Rozliczenie_dokumentu rozliczenie;
    bool platnik_na_zaliczkach = false;  // the stays' advance rows also get ID_GO = the payer
    bool ruch_towarow = true;            // stock moves and the stock check
    bool ujemne_stany = false;           // a shortage is allowed (SYSTEM.ST_UJEM 'T')
    int tryb_ptu = 1;                    // Zapisz_ptu's basis
};

struct Zapisany_dokument {
    int id_dok = 0;
    QString caly_nr;
    QStringList komunikaty;  // the settlement's charges left open, told after the commit
};

Zapisany_dokument Zapisz_dokument_sprzedazy(Stanowisko& st, const Dokument_sprzedazy& d);

// The full number of a document of the period of `data` by the numbering mode of the context and
// the suffix SYSTEM.DODATKI_2 as it is now.
QString Pelny_numer_dokumentu(Stanowisko& st, int nr, const QString& data);

// Refuses ("Brak wymaganej ilości towaru !") when the goods of the area's work lines exceed their
// stock. The caller holds those goods first (Zablokuj_towary_dokumentu), so a concurrent sale cannot
// pass the same check.
void Sprawdz_stany_sprzedazy(Stanowisko& st);

inline const QString Komunikat_brak_towaru = QStringLiteral("Brak wymaganej ilości towaru !");

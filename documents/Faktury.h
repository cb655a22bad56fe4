#pragma once
// Sales invoices ("FS"): the new invoice in its three modes (ordinary, from a settlement, from a
// receipt), the edit, the delete, the information read, and what the list reads of an invoice
// (its payment history, its stays). The new invoice is saved through documents/Sprzedaz.h; the
// lines are the work lines (TEMP_01) of the form's work area (st.komp).
//
// Every routine runs in the caller's transaction and never commits; a refusal carries the
// Polish message and leaves the unit of work to roll back whole.
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"
#include "documents/Sprzedaz.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The payment forms of the documents' payment box, NR_FO 1, 2, 3; 0 for any other text.
inline const QString& Forma_gotowka_dok = Forma_gotowka;
inline const QString& Forma_przelew_dok = Forma_przelew;
inline const QString& Forma_karta_dok = Forma_karta;
int Numer_formy_platnosci(const QString& forma);
inline const QString Komunikat_ujemna_taksa = QStringLiteral("Taksa klimatyczna nie może być ujemna !");
// Lines whose total is below zero: the document's value is at fault, not what is paid of it.
inline const QString Komunikat_ujemna_wartosc_faktury =
    QStringLiteral("Wartość faktury nie może być ujemna ! Popraw pozycje faktury.");
QString Nazwa_formy_platnosci(int nr_fo);

// ------------------------------------------------------------------ the form's field rules

// The payment group of the form as its fields hold it.
struct Platnosc_faktury {
    Kwota brutto;     // "Brutto:"
    Kwota taksa;      // the climate fee
    Kwota zaplacono;  // "Zapłacono:"
    Kwota zaliczka;   // the advance of the settled stays (0 without one)
    QString forma;    // "gotówka", "przelew", "karta"
    Kwota do_zaplaty() const { return brutto + taksa; }
    Kwota pozostaje() const { return do_zaplaty() - zaplacono; }
};
// Leaving "Zapłacono:": below the advance it becomes the advance, above the amount to pay that
// amount (the edit passes no advance).
Platnosc_faktury Zmiana_zaplaty(Platnosc_faktury p);
// A new payment form: cash and card pay all, transfer nothing; then the rule above.
Platnosc_faktury Zmiana_formy(Platnosc_faktury p, const QString& forma);
// Leaving the climate fee: the amount to pay follows and what was paid is capped by it.
Platnosc_faktury Zmiana_taksy(Platnosc_faktury p, Kwota taksa);

// ------------------------------------------------------------------ the new invoice

struct Faktura_z_paragonu {
    int id_paragonu = 0;  // 0: not made from a receipt
    QString data_sprzedazy;
    QString odcisk;  // the receipt as the form read it: one corrected since refuses the save (Paragon_zmieniony)
};

// What the new-invoice form holds when "&Zapisz" is pressed.
struct Nowa_faktura {
    int nr_dok = 0;
    QString data;    // issue date, also the date of sale
    QString dzis;    // the day of saving
    QString godz;    // "HH:MM"
    int id_fi = 0;   // 0: no buyer chosen
    int sposob = 1;  // 1 net, 2 gross
    Kwota taksa;
    Kwota zaplacono;
    QString termin;  // due date
    QString forma;
    QString nr_karty;
    QString odb, uwagi;
    Rozliczenie_dokumentu rozliczenie;  // from a settlement
    Faktura_z_paragonu z_paragonu;      // from a receipt
};

struct Warunki_faktury {
    bool dane_karty_wymagane = false;  // SYSTEM_2.DANE_KART 'T'
    bool ujemne_stany = false;         // SYSTEM.ST_UJEM other than 'N'
};

struct Wynik_faktury {
    int id_dok = 0;
    QString caly_nr;
    // What to tell the cashier after an ordinary save: paid beyond the advance (> 0 collect, < 0
    // pay back); zero after an invoice made from a receipt.
    Kwota do_pobrania;
    QStringList komunikaty;  // the settlement's charges left open (their lines removed)
};

// The preparation: the area's work lines emptied, the next number for `dzis` proposed and held.
int Przygotuj_nowa_fakture(Stanowisko& st, const QString& dzis);

// "Należy pobrać od klienta 12,30 zł !", "Należy zwrócić klientowi 5,00 zł !", or empty for zero.
QString Komunikat_do_pobrania(Kwota d);

// The checks of the save, in the form's order, before anything is written: the buyer, then for a
// card the advance and the card data. The payment amounts follow the field rules.
void Sprawdz_nowa_fakture(const Nowa_faktura& f, Kwota brutto, Kwota zaliczka, const Warunki_faktury& w);

// The save in every mode, one unit of work: the totals come from the area's work lines (gross
// basis for an invoice made from a receipt), the advance from the settled stays' unbound cash rows.
Wynik_faktury Zapisz_fakture(Stanowisko& st, const Nowa_faktura& f, const Warunki_faktury& w);

// ------------------------------------------------------------------ from a receipt

// A receipt taken over by the new invoice: its lines are now the area's work lines.
struct Paragon_faktury {
    int id_dok = 0;
    QString data_sprzedazy;
    Kwota netto, brutto;  // the lines' totals in gross basis
    Kwota zaplacono;      // what is paid of it: all, less what its open item still asks
    QString forma;
    QString termin;
    QString nr_karty, odb_karty;
    QString odcisk;  // the receipt as read (Odcisk_paragonu)
};
// A receipt another workstation's save holds past a short wait.
inline const QString Paragon_zajety =
    QStringLiteral("Paragon jest w tej chwili zapisywany na innym stanowisku. Spróbuj ponownie za chwilę.");
inline const QString Paragon_zmieniony =
    QStringLiteral("Paragon został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !");
// "Z tego paragonu faktura została już wystawiona !!!" when an invoice exists for it.
Paragon_faktury Wczytaj_paragon_do_faktury(Stanowisko& st, int id_paragonu);

// ------------------------------------------------------------------ edit

// What the edit form shows of the invoice (the list row's values).
struct Dane_faktury {
    int id_dok = 0;
    int nr_dok = 0;
    QString caly_nr, data_wst, data_spr;
    int id_fi = 0;
    QString nazwa_fi, nip, miasto, ulica, nr;
    bool detal = false;  // the buyer's current retail setting
    QString cena_wst;
    Kwota netto, brutto, taksa, zaplacono, pozostaje, zaleglosc;
    int nr_fo = 1;
    QString forma, termin, nr_karty, odb, uwagi, status, df;
    // The edit: what is paid by other rows than the invoice's own ("Zapłacono:" never falls below
    // it), and what the form read of the invoice (Czytaj_dokument_formularza; the payments of the
    // receipt for an invoice made from one).
    Kwota zaplacono_obce;
    Odczyt_formularza odczyt;
};
Dane_faktury Czytaj_fakture(Stanowisko& st, int id_dok);

// Refusals of the edit and the delete of an invoice that has a correction.
inline const QString Korekta_nie_usunac =
    QStringLiteral("Do tej faktury została wystawiona korekta ! Faktura nie może zostać usunięta !");
inline const QString Korekta_nie_modyfikowac =
    QStringLiteral("Do tej faktury została wystawiona korekta ! Faktura nie może być modyfikowana !");
inline const QString Pytanie_fiskalna = QStringLiteral(
    "Uwaga ! Dokument był już rejestrowany na drukarce fiskalnej !!! Czy na pewno chcesz poprawiać ten dokument ?");

// The preparation: refuses an invoice with a correction; loads its lines into the area.
Dane_faktury Przygotuj_edycje_faktury(Stanowisko& st, int id_dok);

struct Poprawiona_faktura {
    int id_dok = 0;
    int nr_dok = 0;
    QString data;
    QString godz;
    int id_fi = 0;
    int sposob = 1;
    Kwota taksa;
    Kwota zaplacono;
    QString termin;
    QString forma;
    QString nr_karty;
    QString odb, uwagi;
    Odczyt_formularza odczyt;  // what the edit form read (Dane_faktury::odczyt)
};

// The edit's save, one unit of work: refused when the invoice is gone or it, its lines or its
// payments changed since the form read them (Sprawdz_dokument_formularza); the stock of the old
// lines returned and the new checked,
// the header, open item, the invoice's own card row and the payment beyond the stays' advances
// rewritten, lines and VAT rows written again, the new lines out of stock. An invoice made from a
// receipt keeps its lines and moves no stock and no cash (the receipt did both).
Wynik_faktury Popraw_fakture(Stanowisko& st, const Poprawiona_faktura& f, const Warunki_faktury& w);

// ------------------------------------------------------------------ delete

// Refuses an invoice with a correction or one on its way to the fiscal printer; returns the
// goods to stock and removes the invoice, its lines, VAT rows, open item, own cash rows and card
// rows; the stays' cash rows bound to it are unbound, not deleted.
void Usun_fakture(Stanowisko& st, int id_dok);

// ------------------------------------------------------------------ information and the list

struct Informacja_faktury {
    Dane_faktury d;
    Kwota do_zaplaty;  // gross + climate fee
};
// The invoice read for the information window; its lines loaded into the area.
Informacja_faktury Info_faktura(Stanowisko& st, int id_dok);

// The payment history: heading and the cash rows (of the receipt for an invoice made from one).
struct Wiersz_platnosci {
    QString typ, caly_nr, data, tytul, uzytkownik;
    Kwota wart;
};
struct Historia_platnosci {
    QString naglowek;  // "FS 5/2024       Wartość: 123,00 zł"
    std::vector<Wiersz_platnosci> wiersze;
};
Historia_platnosci Platnosci_faktury(Stanowisko& st, int id_dok);
// The same for any document (receipt, purchase invoice, correction): always its own cash rows.
Historia_platnosci Platnosci_dokumentu(Stanowisko& st, int id_dok);

// The stays an invoice was issued for: their keys and full numbers.
struct Lista_pobytow_faktury {
    std::vector<int> id_pb;
    QStringList numery;
};
Lista_pobytow_faktury Pobyty_faktury(Stanowisko& st, int id_dok);
inline const QString Brak_pobytu_faktury = QStringLiteral("Brak informacji o pobycie dla wybranego dokumentu !");
// "Ten dokument został wystawiony dla następujących pobytów:\n7/2024, 8/2024"
QString Komunikat_pobytow(const QStringList& numery);

// ------------------------------------------------------------------ the settlement's undo

// What the settlement leaves to undo when the invoice it began is closed unsaved: the settlement
// fills it (it alone knows what it changed); unset, nothing is undone here.
extern std::function<void(Stanowisko&, const Rozliczenie_dokumentu&)> Cofnij_rozliczenie_dokumentu;

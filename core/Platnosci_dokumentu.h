#pragma once
// The payments of a sales or purchase document or a correction: the one place that writes a
// document's cash and bank rows (L_KASA), its card row (L_KART) and its open item (L_ZALEG).
//
// Rows of a document, by who wrote them:
// - its own: the cash or bank row and the card row its save wrote (Z_DOK 'T'); a later save of the
//   document rewrites them, keeping the row's number while its kind stays;
// - its stays' advances bound to it (L_KASA.ID_PB <> 0);
// - later payments: the cash and bank rows and card rows of a settled receivable or payable, and
//   an own card row once it was settled with the bank. They are never deleted, renumbered,
//   re-dated or changed in kind by the document's save; its deletion is refused while they exist.
// The bank rows of a card settlement (P 'K') and its commission (P 'P') move the card's money; the
// card row is the payment, so they are not counted again.
//
// The open item keeps the amount the document asks (WART_POCZ); its open value (WART_ZAL) is that
// amount less every payment and less what its corrections set off against it. Every writer of
// payment rows recomputes it here, after taking the item's row, so two workstations paying and
// editing one document at once queue on that row.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>

inline const QString Forma_gotowka = QStringLiteral("gotówka");
inline const QString Forma_przelew = QStringLiteral("przelew");
inline const QString Forma_karta = QStringLiteral("karta");

// What a document's save says about its payment.
struct Platnosc_dokumentu {
    int id_dok = 0;
    QString rodzaj;    // FS, PA, FZ, KFS, KFZ
    QString pelny_nr;  // the number the rows' titles name
    QString data;      // date of the own cash or bank row, yyyy-MM-dd
    // 'N' the money comes in (a receivable), 'Z' it goes out (a payable).
    QString typ_nz = QStringLiteral("N");
    Kwota do_zaplaty;  // what the document asks, the fee in it
    // Of a correction lowering its invoice: the part set off against the invoice's open item, so it
    // is neither paid nor refunded (at most what the invoice has open).
    Kwota kompensata;
    int id_korygowanego = 0;  // that invoice
    // What the form says is paid on it in all: the stays' advances and the later payments in it.
    Kwota zaplacono;
    QString forma;   // Forma_gotowka, Forma_karta, anything else a bank transfer
    QString termin;  // due date of the open item
    int id_fi = 0, id_go = 0;
    QString nr_karty, odb_karty, data_karty;  // the own card row
    bool zaleglosc = true;                    // false: the open item is left as it is
    bool zwrot = false;                       // the own row returns an overpayment (its title says so)
    // A number of kind typ_kasy this attachment holds for a new own cash row
    // (numeracja::Trzymaj_nr_kasy_do_zapisu); 0 to draw it in the save.
    QString typ_kasy;
    int nr_kasy = 0;
};

// Brings the document's own rows in line with the form and recomputes its open item:
// - paid at least the advances: the own row carries what is paid beyond the advances and the later
//   payments (nothing when they cover it); by card as the own card row, else a cash row when part
//   of what is left is paid or the form is cash, a bank row otherwise;
// - the advances count as paid whatever the form says: only an amount below them makes the own row
//   return the difference ("Zwrot nadpłaty").
// Later payments that exceed the amount leave the open item below zero (an overpayment) rather
// than inventing a refund. One unit of work, the caller's.
void Zaplata_dokumentu(Stanowisko& st, const Platnosc_dokumentu& p);

// The document whose open item carries the payments of document id_dok: of an invoice made from a
// receipt the receipt (the invoice has no item of its own), else the document itself. A correction
// of the invoice is set off against that item.
int Dokument_zaleglosci(Stanowisko& st, int id_dok);

// The document's open value recomputed from its amount and payments; false when it has no item.
bool Przelicz_zaleglosc(Stanowisko& st, int id_dok);
// Takes the document's open item for the caller's unit of work (waits while another workstation
// holds it) and returns its open value; an item written before the amount was kept learns it now.
Kwota Zajmij_zaleglosc(Stanowisko& st, int id_dok);

// The payments booked on the document after its save (see above), as "KP 77/2026" texts.
QStringList Zaplaty_pozniejsze(Stanowisko& st, int id_dok);
// Deletes the document's own rows and open item and gives the stays' advances back to the stays.
// Refuses while later payments are booked on it: they are money received or paid.
void Usun_platnosci_dokumentu(Stanowisko& st, int id_dok);

// The amount paid on the document by its cash rows: KP and BP less KW and BW without a mark.
Kwota Kwota_zaplacona(Stanowisko& st, int id_dok);
// The part of it that the stays' cash rows bound to the document carry.
Kwota Wplaty_pobytow(Stanowisko& st, int id_dok);

// What an edit form read of its document's payments: every cash, bank and card row of it (its own,
// the stays' advances, later payments), keys, versions and what they pay: kind, amount, whose row
// and mark (a row renumbered or re-dated in its register pays the same).
void Czytaj_platnosci_dokumentu(Stanowisko& st, Odczyt_formularza& o, int id_dok);
// At the save, before the document's rows are written: the rows read again and held; refuses
// "Do dokumentu zaksięgowano w międzyczasie zapłatę …: otwórz go ponownie." when a payment was
// booked, changed or removed since the form read them. Nothing is checked for a form that read none.
void Sprawdz_platnosci_dokumentu(Stanowisko& st, const Odczyt_formularza& o);
// The refusal for the payments among `roznice` (booked, changed, removed, each named); empty when
// no payment differs.
QString Komunikat_platnosci_dokumentu(const std::vector<Roznica_odczytu>& roznice);
// What is paid on the document by other rows than its own (the stays' advances, later cash, bank
// and card payments), in the document's direction: "Zapłacono:" of an edit never falls below it.
Kwota Zaplacono_poza_wlasnymi(Stanowisko& st, int id_dok, const QString& typ_nz);
// What the document's own rows pay (its own cash, bank and open card rows), in its direction.
Kwota Zaplacono_wlasnymi(Stanowisko& st, int id_dok, const QString& typ_nz);

#pragma once
// Purchase invoices (FZ): goods and services bought from a supplier. Saving one raises the stock
// by its lines, books its unpaid part as a payable (L_ZALEG 'Z') and what was paid at once as a
// cash-out or bank-out row (KW, BW); its VAT summary is kept in net basis.
//
// Work lines: the forms keep the invoice's lines in TEMP_01 of their own work area (st.komp):
// Wczytaj_fakture_zakupu fills them, the contents editor changes them, the saves copy them.
//
// A save and an edit are each one unit of work that moves the stock once (an edit by the
// difference of the old and new lines); deletion is core/Usuwanie.h's kind "FZ", refused here
// for an invoice with a correction (Usun_fakture_zakupu).
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

inline const QString Typ_fz = QStringLiteral("FZ");
inline const QString& Forma_gotowka_fz = Forma_gotowka;
inline const QString& Forma_przelew_fz = Forma_przelew;
inline const QString Komunikat_korekta_edycji =
    QStringLiteral("Do tej faktury została wystawiona korekta ! Faktura nie może być modyfikowana !");
inline const QString Komunikat_korekta_usuwania =
    QStringLiteral("Do tej faktury została wystawiona korekta ! Faktura nie może zostać usunięta !");

// The form's fields as a save takes them.
struct Dane_faktury_zakupu {
    int nr_dok = 0;       // "Faktura VAT nr "
    QString data;         // "z dnia", "yyyy-MM-dd"
    QString termin;       // due date, "yyyy-MM-dd"
    int id_fi = 0;        // the supplier picked in this form
    QString nazwa_firmy;  // the supplier's name as shown: empty means none picked
    QString odb, uwagi, nr_orygin;
    QString forma;             // "gotówka" or "przelew"
    Kwota netto;               // "Netto:"; the saves take the totals of the work lines instead
    Kwota do_zaplaty;          // "Do zapłaty:" (the gross total); the same
    Kwota zaplacono;           // "Zapłacono:"
    Odczyt_formularza odczyt;  // an edit: what its form read of the invoice
};

// The paid box when it is left: empty is 0,00; a new invoice raises a value below `zaliczka` to
// it; a value above to pay becomes to pay. A text that is no amount is refused.
Kwota Zaplacono_po_zmianie(const QString& tekst, Kwota do_zaplaty, Kwota zaliczka, bool nowa);
// The paid box when the payment form changes: "gotówka" all, "przelew" nothing, else as it was.
Kwota Zaplacono_dla_formy(const QString& forma, Kwota do_zaplaty, Kwota zaplacono);

struct Zapisana_faktura_zakupu {
    int id_dok = 0;
    QString caly_nr;
    Kwota do_zaplacenia;  // the amount of "Należy zapłacić dostawcy ... zł !"; zero: no message
};

// "Należy zapłacić dostawcy " + the amount + " zł !".
QString Komunikat_zaplaty_dostawcy(Kwota kwota);

// A new purchase invoice: the number checked again for the period of today, the row (year, month
// and full number of today), the payable, the payment rows, the lines, the VAT summary, the
// stock; the number held by this login is released. dzis, czas: today and the time.
Zapisana_faktura_zakupu Zapisz_nowa_fakture_zakupu(Stanowisko& st, const Dane_faktury_zakupu& d, const QString& dzis,
                                                   const QString& czas);

// An edit of invoice id_dok: refused when a correction exists; the row locked, the number checked
// again for the period of the invoice's date, the stock moved by the difference of the old and new
// lines, the row rewritten (year, month and full number from its date; issue date and hour, kind,
// status and fiscal marks stay), the payable and the payment rows brought to the new amounts, the
// lines and VAT summary replaced. A payment form other than "gotówka" or "przelew" keeps the
// stored one. Refused when the invoice is gone or it, its lines or its payments changed since the
// form read them;
// paid never below what other rows than its own pay. The message amount is what the invoice's own
// payment grew by.
Zapisana_faktura_zakupu Zapisz_edycje_faktury_zakupu(Stanowisko& st, int id_dok, const Dane_faktury_zakupu& d);

// What the edit and information windows show of an invoice.
struct Faktura_zakupu_do_okna {
    int id_dok = 0;
    int nr_dok = 0;
    QString caly_nr, data_spr;
    int id_fi = 0;
    QString nazwa_fi, nip_fi, miasto_fi, ulica_fi, nr_fi;
    QString odb, uwagi, nr_orygin;
    QString forma;             // NAZWA_FO
    QString termin;            // the payable's DATA_ZAP
    Kwota netto, brutto;       // WART_NU, WART_BU
    Kwota zaplacono_zapisane;  // ZAP
    Kwota pozostaje_zapisane;  // DOZAP
    Kwota pozostaje;           // the payable's WART_ZAL
    Kwota zaliczka;            // Kwota_zaplacona of the invoice
    Kwota zaplacono_obce;      // paid by other rows than its own: "Zapłacono:" never falls below it
    Odczyt_formularza odczyt;  // what the edit is saved against (Czytaj_dokument_formularza)
    QStringList osoby;         // the names of the supplier's people
};

// Reads invoice id_dok for its windows and copies its lines into the work area. edycja: refused
// when a correction exists. A missing invoice is refused.
Faktura_zakupu_do_okna Wczytaj_fakture_zakupu(Stanowisko& st, int id_dok, bool edycja);

// The deletion behind TUsuw's "Tak" for kind "FZ": refused when a correction exists, else the
// stock taken back and the invoice deleted with its lines, VAT rows, payable and cash rows.
void Usun_fakture_zakupu(Stanowisko& st, int id_dok);

#pragma once
// External receipts (PZ): goods delivered by a supplier. A PZ is a stock document only: its row
// in L_DOKUMENTY, its lines in L_POZDOK and the stock they raise; no VAT rows, no open item, no
// cash rows.
//
// Work lines: the dialogs keep the lines of the PZ being added, edited or shown in TEMP_01 of
// their own work area (st.komp): Wczytaj_pz fills them from the document, the contents editor
// changes them, the saves copy them into L_POZDOK.
//
// A save, an edit and a deletion (core/Usuwanie.h, kind "PZ") are each one unit of work that
// moves the stock once: an edit moves each good by the difference between its old and new lines.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

inline const QString Typ_pz = QStringLiteral("PZ");
inline const QString Komunikat_brak_firmy = QStringLiteral("Musisz wybrać firmę !");

// The dialog's fields as a save takes them.
struct Dane_pz {
    int nr_dok = 0;       // "PZ nr "
    QString data;         // "z dnia", "yyyy-MM-dd"
    int id_fi = 0;        // the supplier picked in this dialog
    QString nazwa_firmy;  // the supplier's name as shown: empty means none picked
    QString nr_orygin;    // "Nr dok dost.:"
    QString odb;          // "Wystawił:"
    QString uwagi;        // "Uwagi:"
    Kwota netto, brutto;  // the contents editor's totals
};

struct Zapisany_pz {
    int id_dok = 0;
    QString caly_nr;
};

// A new PZ: the number checked again for the period of today (another workstation may have saved
// or be holding it meanwhile), the row (year and month of today, full number of the document's
// date), its lines from the work area and the stock raised by them; the number held by this
// login is released. dzis, czas: today and the time as the window gives them.
Zapisany_pz Zapisz_nowy_pz(Stanowisko& st, const Dane_pz& d, const QString& dzis, const QString& czas);

// An edit of PZ id_dok: the row locked, the number checked again for the period of the document's
// date, the stock moved by the difference of the old and new lines, the row rewritten (year,
// month and full number from the document's date; issue date and hour, paid amount and status
// stay) and the lines replaced by the work lines.
void Zapisz_edycje_pz(Stanowisko& st, int id_dok, const Dane_pz& d);

// What the edit and information windows show of a PZ.
struct Pz_do_okna {
    int id_dok = 0;
    int nr_dok = 0;
    QString caly_nr;
    QString data_spr;
    int id_fi = 0;
    QString nazwa_fi, nip_fi, miasto_fi, ulica_fi, nr_fi;
    QString nr_orygin, odb, uwagi;
    Kwota netto, brutto;
    QStringList osoby;  // the names of the supplier's people ("Wystawił:" list)
};

// Reads PZ id_dok with its supplier (a missing company gives empty fields) and copies its lines
// into the work area (its previous lines are dropped). A PZ that is gone is refused.
Pz_do_okna Wczytaj_pz(Stanowisko& st, int id_dok);

// Names (NAZWA_GO) of the guests bound to company id_fi.
QStringList Osoby_dostawcy(Stanowisko& st, int id_fi);

// ---- The warehouse document printout ----

// Rodzaj_dok_mag of the printout: 1 PZ, 2 WZ (only PZ is printed so far).
inline constexpr int Druk_pz = 1;

// The PZ printout: the supplier as seller, the property's owner (FIRMA) as buyer, the lines with
// their net unit price after discount, VAT and gross value, the gross total in words, and who
// issued and received it. kopia: the pieces after the first are titled "kopia", not "oryginał".
// uwagi_pozycji: each line prints the article's note under its name (SYSTEM.UW_FA "T").
report::Document Przygotuj_wydruk_pz(Stanowisko& st, int id_dok, bool kopia, bool uwagi_pozycji);

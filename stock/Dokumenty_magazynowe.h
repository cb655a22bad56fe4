#pragma once
// Warehouse documents: external receipts (PZ, goods from a supplier), external issues (WZ, goods to
// a company), internal receipts (PW) and internal issues (RW). Each is a stock document only: its
// row in L_DOKUMENTY, its lines in L_POZDOK and the stock they move; no VAT rows, no open item, no
// cash rows. The four kinds share one model and differ by the table below.
//
// Work lines: the dialogs keep the lines of the document being added, edited or shown in TEMP_01
// of their own work area (st.komp): Wczytaj_dok_mag fills them from the document, the contents
// editor changes them, the saves copy them into L_POZDOK.
//
// A save, an edit and a deletion (core/Usuwanie.h, kinds "PZ", "WZ", "PW", "RW") are each one unit
// of work that moves the stock once: an edit moves each good by the difference between its old and
// new lines.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

// The kinds by the number the printouts hand over (Rodzaj_dok_mag).
inline constexpr int Druk_pz = 1;
inline constexpr int Druk_wz = 2;
inline constexpr int Druk_pw = 3;
inline constexpr int Druk_rw = 4;

struct Opis_dok_mag {
    int rodzaj = 0;        // Druk_pz ... Druk_rw
    QString typ;           // TYP_DOK
    int znak = 1;          // stock: +1 a receipt, -1 an issue
    bool z_firma = false;  // a company and its person (ODB): the supplier of a PZ, the receiver of a WZ
    QString tytul;         // of the printout, before the full number

    bool wydanie() const { return znak < 0; }
    bool z_nr_dostawcy() const { return rodzaj == Druk_pz; }
    QString nie_istnieje() const;  // the refusal for a document deleted meanwhile
};
// The kind of a number 1-4; any other number gives the PZ.
const Opis_dok_mag& Rodzaj_mag(int rodzaj);

inline const QString Komunikat_brak_firmy = QStringLiteral("Musisz wybrać firmę !");
inline const QString Komunikat_brak_towaru_mag = QStringLiteral("Brak wymaganej ilości towaru !");
inline const QString Komunikat_edycja_ponizej_zera =
    QStringLiteral("Towar z tego dokumentu został już wydany. Zmniejszenie ilości dałoby ujemny stan !");

// The dialog's fields as a save takes them.
struct Dane_dok_mag {
    int nr_dok = 0;       // "PZ nr "
    QString data;         // "z dnia", "yyyy-MM-dd"
    int id_fi = 0;        // the company picked in this dialog (PZ, WZ)
    QString nazwa_firmy;  // the company's name as shown: empty means none picked
    QString nr_orygin;    // "Nr dok dost.:" (PZ)
    QString odb;          // "Wystawił:" of a PZ, "Odebrał:" of a WZ
    QString uwagi;        // "Uwagi:"
    Kwota netto, brutto;  // the contents editor's totals; the saves take their lines' totals instead
    // An issue may take the stock below zero (SYSTEM.ST_UJEM other than "N").
    bool ujemne_stany = false;
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Dok_mag_do_okna::odczyt)
};

struct Zapisany_dok_mag {
    int id_dok = 0;
    QString caly_nr;
};

// A new document: the company (PZ, WZ) and the date checked, the number checked again for the
// period of today (another workstation may have saved or be holding it meanwhile), for an issue
// the stock of its goods, then the row (year and month of today, full number of the document's
// date), its lines from the work area and the stock moved by them; the number held by this login
// is released. dzis, czas: today and the time as the window gives them.
Zapisany_dok_mag Zapisz_nowy_dok_mag(Stanowisko& st, int rodzaj, const Dane_dok_mag& d, const QString& dzis,
                                     const QString& czas);

// An edit of document id_dok: the row locked and refused when it or its lines changed since the
// dialog read them (Sprawdz_dokument_formularza), the number checked again for the period of the
// document's date, for an issue the stock checked as it will be once the old lines are back, for a
// receipt (unless d.ujemne_stany) a good lowered below what was issued of it since refused, the
// stock moved by the difference of the old and new lines, the row rewritten (year, month and full
// number from the document's date; issue date and hour, paid amount and status stay) and the lines
// replaced by the work lines.
void Zapisz_edycje_dok_mag(Stanowisko& st, int rodzaj, int id_dok, const Dane_dok_mag& d);

// What the edit and information windows show of a document.
struct Dok_mag_do_okna {
    int id_dok = 0;
    int nr_dok = 0;
    QString caly_nr;
    QString data_spr;
    int id_fi = 0;
    QString nazwa_fi, nip_fi, miasto_fi, ulica_fi, nr_fi;
    QString nr_orygin, odb, uwagi;
    Kwota netto, brutto;
    QStringList osoby;         // the names of the company's people (the person's list)
    Odczyt_formularza odczyt;  // for an edit: what it is saved against
};

// Reads document id_dok with its company (a missing company gives empty fields) and copies its
// lines into the work area (its previous lines are dropped). A document that is gone is refused.
// edycja: what the edit is saved against is read first (Czytaj_dokument_formularza).
Dok_mag_do_okna Wczytaj_dok_mag(Stanowisko& st, int rodzaj, int id_dok, bool edycja = false);

// ---- The warehouse document printout ----

// The lines with their net unit price after discount, VAT and gross value, the gross total in
// words, and who issued and received it. A PZ has the supplier as seller and the property's owner
// (FIRMA) as buyer, a WZ the other way round; PW and RW have neither. The user is named as the
// receiver of a receipt and the issuer of an issue; the document's person (ODB) on the other side.
// kopia: the pieces after the first are titled "kopia", not "oryginał". uwagi_pozycji: each line
// prints the article's note under its name (SYSTEM.UW_FA "T"). Its PDF file is named by the kind,
// the document's number and the day of printing `dzis`.
report::Document Przygotuj_wydruk_dok_mag(Stanowisko& st, int rodzaj, int id_dok, bool kopia, bool uwagi_pozycji,
                                          const QString& dzis = {});

// A quantity as the printout shows it: a decimal comma, at least two decimals and the third only
// when it is not 0 (3 "3,00", 2.125 "2,125").
QString Tekst_ilosci_mag(const QString& ilosc);

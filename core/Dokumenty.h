#pragma once
// VAT summaries, totals and payment posting of documents, and the small routines the document
// windows call around saving and deleting. Work tables are read for this workstation only.
//
// Each routine comes twice under one name: the rule, taking the workstation context, working in
// the caller's transaction and never committing; and the facade the windows call, on this
// program's workstation (Biezace_stanowisko), its writes as one unit of work.
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <utility>
#include <vector>

// ------------------------------------------------------------------ VAT summary and totals
// Price basis (tryb): 1 net, 2 gross.

// One VAT rate computed from the sums of its lines.
struct Suma_stawki_vat {
    QString kod;
    double vat_p = 0;
    Kwota netto = {};
    Kwota vat = {};
    Kwota brutto = {};
};

// The rate's values from the sum of its lines' net (tryb 1) or gross (tryb 2) values.
Suma_stawki_vat Licz_stawke(const QString& kod, double vat_p, Kwota suma_netto, Kwota suma_brutto, int tryb);

// Writes the L_PTU rows of a document from TEMP_01, in one unit of work. Old rows are not
// removed (Usun_ptu first when the document is saved again).
void Zapisz_ptu(int id_dok, int tryb);
// Writes the L_PTU rows of a correction from TEMP_02: after minus before, rates with a change only.
void Zapisz_ptu_korekty(int id_dok, int tryb);

// Running totals of the contents editor: lines of side "L", "P", or all for any other side.
struct Sumy_zawartosci {
    Kwota netto;
    Kwota brutto;
};
Sumy_zawartosci Pokaz_sumy_zawartosci(int tryb, const QString& strona);

// Totals of the correction editor: rows before, correction (after minus before), after.
struct Sumy_korekty {
    enum { Przed = 0, Korekta = 1, Po = 2 };
    Kwota netto[3];
    Kwota vat[3];
    Kwota brutto[3];
};
Sumy_korekty Pokaz_sumy_korekty(int tryb);

QString Suma_baru();                     // total of this workstation's TEMP_11 rows as an amount text
QString Suma_telefonow();                // total of TEMP_12
QStringList Wczytaj_kody_vat_korekty();  // every L_VAT.KOD_VAT
QString Typ_vat(const QString& kod);     // L_VAT.TYP, "N" for an unknown code

// ------------------------------------------------------------------ payment posting

// The payment posting's facade (core/Platnosci_dokumentu.h): the document's own cash or bank row
// brought in line with the paid amount; later payments stay. The open item is left as it is.
// kierunek "wpłata", "wypłata" or "wypłata_zwrot". One unit of work.
void Zaplata_dokumentu(const QString& kierunek, Kwota zaplacono, Kwota do_zaplaty, int id_dok, const QString& rodzaj,
                       const QString& pelny_nr, const QString& data, const QString& forma, int id_fi, int id_go);
Kwota Kwota_zaplacona(int id_dok);

void Usun_pozycje_dokumentu(int id_dok);
void Usun_dokument(int id_dok);
void Usun_ptu(int id_dok);
int Jest_korekta(int id_dok);

// 1 when the stock of every good covers the lines being entered (TEMP_01), the quantities of
// all lines of one good added up; else 0.
int Sprawdz_stany();
// The same for a correction (TEMP_02): "SP" tests goods whose quantity grows, "ZAK" goods whose
// quantity falls, by the sum of the changes of all lines of the good.
int Sprawdz_stany_korekty(const QString& tryb);

// Writes the days overdue of every open balance into L_ZALEG.PRZETER (one unit of work).
void Oblicz_przeterminowanie();
// 1 when the PESEL check digit is right; 0 also for a text that is not eleven digits.
int Sprawdz_pesel(const QString& pesel);
// Copies side "L" or "P" of this workstation's TEMP_01 lines as lines of the stay.
void Zapisz_pozycje_pobytu(const QString& strona, int id_pb);

// ------------------------------------------------------------------ the rules

// Empties the lines being entered in the caller's area (TEMP_01).
void Wyczysc_pozycje_obszaru(Stanowisko& st);
void Zapisz_ptu(Stanowisko& st, int id_dok, int tryb);
void Zapisz_ptu_korekty(Stanowisko& st, int id_dok, int tryb);
Sumy_zawartosci Pokaz_sumy_zawartosci(Stanowisko& st, int tryb, const QString& strona);
Sumy_korekty Pokaz_sumy_korekty(Stanowisko& st, int tryb);
QString Suma_baru(Stanowisko& st);
QString Suma_telefonow(Stanowisko& st);
QStringList Wczytaj_kody_vat_korekty(Stanowisko& st);
QString Typ_vat(Stanowisko& st, const QString& kod);
void Zaplata_dokumentu(Stanowisko& st, const QString& kierunek, Kwota zaplacono, Kwota do_zaplaty, int id_dok,
                       const QString& rodzaj, const QString& pelny_nr, const QString& data, const QString& forma,
                       int id_fi, int id_go);
void Usun_pozycje_dokumentu(Stanowisko& st, int id_dok);
// The document's lines printed on the fiscal printer (F not empty), by line number and article. A
// rewrite of the lines (an edit, a correction) takes them first and puts the marks back after,
// whatever the form's work lines say: a printed line stays printed, so a receipt printed while
// its correction was open is never sent to the printer again.
struct Wydrukowane_pozycje {
    struct Pozycja {
        int nr_poz = 0, id_tw = 0;
        QString f;
    };
    std::vector<Pozycja> pozycje;
};
Wydrukowane_pozycje Wydrukowane_pozycje_dokumentu(Stanowisko& st, int id_dok);
void Przywroc_wydrukowane(Stanowisko& st, int id_dok, const Wydrukowane_pozycje& w);
// Deletes the document row; stays billed with it keep their settlement without the document.
void Usun_dokument(Stanowisko& st, int id_dok);
// DF of a document whose receipt the fiscal print server is printing, whose marks wait, or whose
// print the operator has to settle; older programs see neither '' nor 'F' and offer no print.
inline constexpr const char* Df_drukowanie = "D";
// Refuses any change of a document that carries the printing mark. An editor calls it in its unit
// of work before it writes: it also holds the document row to the end of that unit, so the print
// server cannot begin printing the document meanwhile. A row another save or the print server
// holds is waited for up to Czekanie_na_dokument.
void Sprawdz_zmiane_dokumentu(Stanowisko& st, int id_dok);
extern std::chrono::milliseconds Czekanie_na_dokument;
// What an edit form read of its document, before the values it shows: the document's row, its
// lines, its VAT rows and the payments of `id_platnosci` (the document's own; for an invoice made
// from a receipt, the receipt's; 0 none). Compared are the columns the forms show or write back:
// not the print marks (DF, the lines' F), the euro rate of a printout nor the kept search texts,
// which others write while a form is open without changing what it edits.
void Czytaj_dokument_formularza(Stanowisko& st, Odczyt_formularza& o, int id_dok, int id_platnosci);
inline void Czytaj_dokument_formularza(Stanowisko& st, Odczyt_formularza& o, int id_dok) {
    Czytaj_dokument_formularza(st, o, id_dok, id_dok);
}
// At the save, after Sprawdz_zmiane_dokumentu and before any row of the document is written: every
// set read again and held. Refuses, naming what really changed, the first of: the document ("Faktura
// VAT sprzedaży nr 5/2024 została w międzyczasie zmieniona na innym stanowisku. Otwórz okno
// ponownie !"), its lines (each named by number and article), its VAT rows, its payments
// (Komunikat_platnosci_dokumentu). Nothing is checked for a form that read nothing.
void Sprawdz_dokument_formularza(Stanowisko& st, const Odczyt_formularza& o);
// The refusal of a save a conflict the engine reports stops (a row erased or changed under a
// statement): the document the form read changed (Komunikat_konfliktu when it read none).
QString Komunikat_zmiany_dokumentu(const Odczyt_formularza& o);
// The document of kind `typ` and full number as the refusals name it ("Paragon nr 7/2024").
Nazwa_rekordu Nazwa_dokumentu(const QString& typ, const QString& caly_nr);
// The operator's decision on a document left with the printing mark: printed (the lines recorded
// as sent, or all unprinted ones when an older program left no record, and the document are
// marked) or not (DF back to what it was). The mark goes either way.
// False when the document carries none.
bool Rozstrzygnij_druk_fisk(Stanowisko& st, int id_dok, bool wydrukowany);
void Usun_ptu(Stanowisko& st, int id_dok);
int Jest_korekta(Stanowisko& st, int id_dok);
int Sprawdz_stany(Stanowisko& st);
int Sprawdz_stany_korekty(Stanowisko& st, const QString& tryb);
// After the stock of document id_dok's stored lines was moved by znak (AKT_STANOW, a delete):
// whether a good the move lowered is now below zero.
bool Stan_ponizej_zera_po_cofnieciu(Stanowisko& st, int id_dok, int znak);

// How long a save waits for a good another workstation's save holds before it refuses.
extern std::chrono::milliseconds Czekanie_na_towary;
// Holds the stocked goods (TYP_TW 'T', 'X') whose keys `towary_sql` selects (with params p) to the
// end of the unit of work, in key order and up to 256 of them in one statement, so saves that move
// one good run one after the other and never meet in the stock update. A good held by another save
// is waited for up to Czekanie_na_towary, then refused naming it (Komunikat_towar_zajety).
void Zablokuj_towary_z(Stanowisko& st, const QString& towary_sql, const db::Params& p);
// The goods of the work lines of st.komp (TEMP_01, or TEMP_02 for a correction), of the stored
// lines of document id_dok and of the lines of the stays pobyty.
void Zablokuj_towary_dokumentu(Stanowisko& st, int id_dok, bool korekta = false, const std::vector<int>& pobyty = {});
QString Komunikat_towar_zajety(const QString& nazwa);
// dzis: today's date as the windows give it.
void Oblicz_przeterminowanie(Stanowisko& st, const QString& dzis);
void Zapisz_pozycje_pobytu(Stanowisko& st, const QString& strona, int id_pb);

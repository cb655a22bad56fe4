#pragma once
// The contents of the document or stay being edited: the work lines (TEMP_01) of the work area in
// the context (st.komp), the modes its callers open the contents editor in, the line changes of
// the quantity, discount, price and note dialogs, and the totals per VAT rate.
//
// Who writes and reads the work lines of an area:
// - the caller fills or empties them before the editor opens (KOP_BAZA_ZAWART from a document's
//   or stay's lines) and copies them back when it saves (KOP_ZAWART_BAZA);
// - the goods and services pickers insert a new line, which the quantity rule then prices;
// - the editor and its dialogs change one line at a time (the rules below);
// - the settlement inserts bill lines and prices each with Ustaw_ilosc, without a window.
#include "core/Dokumenty.h"
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

#include <vector>

// ------------------------------------------------------------------ the callers' modes

// What closing the editor hands back to the form that opened it.
enum class Zwrot_zawartosci {
    Brak,                   // a Tag outside the table: nothing
    Faktura,                // new sales invoice
    Faktura_edycja,         // sales invoice edit
    Paragon,                // new receipt and receipt edit
    Faktura_zakupu,         // new purchase invoice
    Faktura_zakupu_edycja,  // purchase invoice edit
    Magazyn,                // warehouse documents: the two totals only
    Koszt_pobytu,           // stay edit and settlement: the stay's cost
    Podzial,                // stay split: the split window recomputes both parts
    Odblokuj,               // read-only views: the buttons are enabled again, nothing else
};

// The side the price dialog edits and stores.
enum class Strona_ceny { Brak = 0, Sprzedaz = 1, Zakup = 2 };

struct Tryb_zawartosci {
    int tag = 0;
    QString podpis;         // the caption, before the document's or stay's number
    bool z_numerem = true;  // the caption ends with the caller's number
    int sposob = 0;         // price basis: 1 net, 2 gross; 0 the document's own (Tags 1-3)
    int ceny_towarow = 0;   // catalogue prices of picked goods: 1 purchase, 2 sale, 0 no picking
    Strona_ceny strona_ceny = Strona_ceny::Brak;
    bool tylko_odczyt = false;
    Zwrot_zawartosci zwrot = Zwrot_zawartosci::Brak;
    bool odblokuj = false;  // closing enables the buttons again
    QString strona = "C";   // lines shown and summed: "L", "P" or "C" (all)
};

// The mode of a Tag; nullptr for Tag 0 and the Tags the table does not use (4-10, 34 and above).
const Tryb_zawartosci* Tryb_zawartosci_dla(int tag);
// Every row of the table, in Tag order.
const std::vector<Tryb_zawartosci>& Tryby_zawartosci();

// The price basis of the lines for a Tag: the table's, or for Tags 1-3 the document's own
// (sposob_dokumentu), where a value other than 1 or 2 counts as net for Tag 1 and gross for 2, 3.
int Sposob_liczenia_dla(int tag, int sposob_dokumentu);
// The catalogue prices the goods picker copies: 1 purchase for the purchase and warehouse-receipt
// Tags, 2 sale for every other Tag.
int Ceny_zakupu_dla(int tag);
// The side of the price dialog: sale for Tags 1, 2, 11, 12, 20, 21, 29, purchase otherwise.
Strona_ceny Strona_ceny_dla(int tag);
// The window's caption: the mode's text and the caller's number (nr), or the text alone.
QString Podpis_zawartosci(int tag, const QString& nr);

// ------------------------------------------------------------------ the closing hand-back

// The payment group of an invoice or receipt form as closing the editor rewrites it.
struct Platnosc_formularza {
    Kwota netto, brutto;          // the two total labels
    Kwota do_zaplaty;             // "Do zapłaty:"
    Kwota zaplacono;              // "Zapłacono:"
    Kwota pozostaje;              // "Pozostaje:"
    QString forma;                // "gotówka", "przelew", "karta"
    bool termin_na_date = false;  // the due date becomes the document's date
};

// The form's payment group after closing the editor with totals n and g, by the rule of zwrot.
// taksa: the climate-fee field (sales forms); dzis: the document is dated today. Rules other
// than the invoice, receipt and purchase ones only set the totals.
Platnosc_formularza Zwrot_platnosci(Zwrot_zawartosci zwrot, Kwota n, Kwota g, Kwota taksa, bool dzis,
                                    Platnosc_formularza przed);

// ------------------------------------------------------------------ lines

struct Pozycja_zawartosci {
    int nr_poz = 0;
    int id_tw = 0;
    QString nazwa, typ, jm, grupa;
    double ilosc = 0;
    Kwota cena_jn, cena_jb;  // unit prices before discount
    QString kod_vat;
    double vat_p = 0;
    double upust_p = 0;
    Kwota upust_kw, wart_nu, wart_bu, wart_vu;
    QString uwagi, f, str;
    Kwota cena_zak_n, cena_zak_b, cena_sp_n, cena_sp_b;  // the article's card
};

// The shown lines of the area (NR_POZ <> 0), of side "L" or "P" or all, in NR_POZ order.
std::vector<Pozycja_zawartosci> Pozycje_zawartosci(Stanowisko& st, const QString& strona = "C");
// The totals of the area per VAT rate on the summed values (basis other than 1 counts as 2).
Sumy_zawartosci Sumy_zawartosci_obszaru(Stanowisko& st, int sposob, const QString& strona = "C");

// A quantity (three decimals) or discount (two) typed into a dialog, read by Liczba_wpisana;
// an empty text is refused as no number.
double Liczba_z_tekstu(const QString& tekst, int miejsca = 3);
// A quantity as the dialogs show it: its ordinary text with a decimal comma ("2,5", "3").
QString Tekst_ilosci(double ilosc);

// The quantity dialog's OK: ILOSC and the line's values from its unit net (sposob 1) or gross
// (sposob 2) price, its rate and its discount; UPUST_KW stays. The quantity is taken as its
// column keeps it (three decimals, half up), so the stored values recompute from the stored
// quantity. No range check. A line that is not there changes nothing.
void Ustaw_ilosc(Stanowisko& st, int nr_poz, double ilosc, int sposob);
// The discount dialog's OK: UPUST_P (two decimals), UPUST_KW and the values; the unit prices stay.
void Ustaw_upust(Stanowisko& st, int nr_poz, double upust_p, int sposob);
// The price dialog's OK on a line: the new unit prices, UPUST_KW and the values, computed from the
// net on the purchase side and in net basis, else from the gross.
void Ustaw_cene(Stanowisko& st, int nr_poz, Kwota netto, Kwota brutto, Strona_ceny strona, int sposob);
// The note's OK: UWAGI_POZ (at most 40 characters are kept).
void Ustaw_uwagi(Stanowisko& st, int nr_poz, const QString& uwagi);
// Deletes the line and renumbers the ones after it, so the numbers stay gapless.
void Usun_pozycje_zawartosci(Stanowisko& st, int nr_poz);
// "*" when it was empty, empty when it was "*".
void Przelacz_znak_fiskalny(Stanowisko& st, int nr_poz);
// The split views: the line of view 31 goes to the new stay ("P"), of view 32 back ("L"); any
// other Tag moves nothing.
void Przenies_pozycje_podzialu(Stanowisko& st, int nr_poz, int tag);
// Every line of the area (NR_POZ 0 too) recomputed from its unit net (sposob 1) or gross price;
// prices, quantity, discount and UPUST_KW stay.
void Przelicz_zawartosc(Stanowisko& st, int sposob);

// What the price dialog shows for a line.
struct Dane_ceny {
    int nr_poz = 0;
    Kwota ost_zak_n, ost_zak_b;      // last purchase invoice line of the article
    Kwota ost_sp_n, ost_sp_b;        // last sales invoice or receipt line
    Kwota zak_n, zak_b, sp_n, sp_b;  // the article's card
    QString kod_vat;
    double vat_p = 0;
    Kwota cena_jn;  // the line's unit net price
};
Dane_ceny Dane_do_zmiany_ceny(Stanowisko& st, int nr_poz);

// Copies of lines between the area and a document (tabela "L_POZDOK") or stay ("L_POZPB").
void Wczytaj_pozycje(Stanowisko& st, int id, const QString& tabela);
void Zapisz_pozycje(Stanowisko& st, int id, const QString& tabela);

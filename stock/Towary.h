#pragma once
// Goods and services (L_TOWARY): the lists' statements and filters, the dialogs' checks, add,
// edit, delete or withdrawal, and the pickers' insert of a document or correction line.
//
// Work tables: the pickers write a line into the caller's work area (st.komp) of TEMP_01 (document
// contents) or TEMP_02 (correction contents); the contents editors read those rows back and
// compute them. Nothing here reads them otherwise, save the count of lines for NR_POZ.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

// The two kinds of article, each with its withdrawn twin: goods 'T' / 'X', services 'U' / 'Y'.
enum class Rodzaj_artykulu { Towar, Usluga };
QString Typ_artykulu(Rodzaj_artykulu r);    // 'T' or 'U'
QString Typ_wycofanego(Rodzaj_artykulu r);  // 'X' or 'Y'

// An article as the add and edit dialogs save it (prices from the price calculator).
struct Dane_artykulu {
    QString kod;
    QString nazwa;
    QString sww;
    QString jednostka;
    QString uwagi;
    Kwota zak_n, zak_b, sp_n, sp_b;
    QString kod_vat;
    double vat_p = 0;
    int id_gr = 0;             // 0: no group
    bool polacz = false;       // services: "Połącz" (L = 'T')
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Czytaj_artykul_do_edycji)
};

// Checks in the dialogs' order, then the insert; a service is saved without purchase prices.
// Returns the key the database gave the row.
int Dodaj_artykul(Stanowisko& st, Rodzaj_artykulu r, const Dane_artykulu& d);
// What the edit dialog of article id_tw is saved against, read before the values it shows: the
// columns it shows and writes, not the stock (which every sale moves meanwhile) nor the kept
// search texts.
void Czytaj_artykul_do_edycji(Stanowisko& st, int id_tw, Odczyt_formularza& odczyt);
// The same checks (the code against the other rows only), then the update of row id_tw; TYP_TW
// and STAN_TW are not touched, L only for a service. Refused when the article changed or went
// since its dialog read it (d.odczyt): "Towar A został w międzyczasie zmieniony na innym
// stanowisku. Otwórz okno ponownie !"
void Popraw_artykul(Stanowisko& st, Rodzaj_artykulu r, int id_tw, const Dane_artykulu& d);

// Deleted when nothing names the article, else withdrawn ('X' / 'Y'): document and correction
// lines, stay lines, stocktaking rows and the lines of documents in work name it. An article whose
// code a setting names (the hotel service, parking, deposit, board, telephone, joined service,
// gastronomy codes) is refused, the setting named.
enum class Usuniecie_artykulu { Usuniety, Wycofany };
Usuniecie_artykulu Usun_artykul(Stanowisko& st, Rodzaj_artykulu r, int id_tw);

// ---- The lists ----

// Every column of L_TOWARY and the group's name (a missing group gives an empty name); the lean
// twin without the join counts and finds while no filter is set.
inline const QString Lista_towarow_z =
    QStringLiteral("select L_TOWARY.*, GRUPY.NAZWA_GR from L_TOWARY left join GRUPY on GRUPY.ID_GR = L_TOWARY.ID_GR");
inline const QString Lista_towarow_lekka_z = QStringLiteral("select L_TOWARY.* from L_TOWARY");
// The list's own condition: the current rows of the kind (binds :TYP_TW).
inline const QString Warunek_listy_towarow = QStringLiteral("L_TOWARY.TYP_TW = :TYP_TW");
// The goods and services lists' order by group reads the group's name each article keeps (trigger
// L_TOWARY_GRUPA), along an index; other columns are their own. Both ways: field to order, order
// to field.
QString Kolumna_sortowania_towarow(const QString& w);
// The row count of the list of the kind without a filter, kept by the database (trigger
// L_TOWARY_LICZ).
QString Licznik_listy_towarow(Rodzaj_artykulu r);
// The columns a find over the goods or services list searches, and the column the database keeps
// them in, joined in that order (trigger L_TOWARY_SZUKAJ).
inline const QStringList Kolumny_szukania_towarow = {QStringLiteral("KOD_TW"), QStringLiteral("NAZWA_TW"),
                                                     QStringLiteral("SWW_TW"), QStringLiteral("UWAGI")};
inline const QString Kolumna_szukania_towarow = QStringLiteral("SZUKAJ_TW");
// Its three-letter pieces (trigger L_TOWARY_TROJKI), upper-cased as the database does.
inline const QString Trojki_szukania_towarow = QStringLiteral("L_TOWARY_TRI");
inline const QString Duze_litery_szukania_towarow =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_TOWARY.SZUKAJ_TW))");

// "Stanów magaz.:" choices; "Ujemne" only where negative stock is allowed.
QStringList Stany_filtru_towarow(bool ujemne_stany);

struct Ustawienia_filtru_towarow {
    bool grupa = false;  // "Grupa:"
    QString nazwa_grupy;
    bool stan = false;  // "Stanów magaz.:" (goods only)
    QString tekst_stanu;
    bool dowolnie = false;  // "Dowolnie:"
    QString tekst_dowolny;
};
// The filter's conditions, each " and (...)", typed texts bound.
Warunek_listy Zbuduj_filtr_towarow(const Ustawienia_filtru_towarow& u);

// ---- The pickers ----

// Where a goods pick takes its prices from (a service always takes its sale prices).
enum class Ceny_pozycji { Zakupu = 1, Sprzedazy = 2 };

struct Wstawiona_pozycja {
    int nr_poz = 0;
    bool powtorzona = false;  // the work area held a line of this article already
    bool usluga = false;
};
// Adds article id_tw as a new line of the document in work (TEMP_01 of st.komp): NR_POZ the
// lines shown + 1 (pokazane < 0: the area's lines are counted), its net and gross price of the
// asked side, VAT, its notes as the line's note; quantity and values are left to the quantity
// dialog. A withdrawn or missing article is refused.
Wstawiona_pozycja Wstaw_pozycje_dokumentu(Stanowisko& st, int id_tw, Ceny_pozycji ceny, int pokazane = -1);
// Adds good id_tw as a new, changed line of the correction in work (TEMP_02 of st.komp): NR_POZ
// one above the highest, zero before-values, the sale prices as after-prices. Returns NR_POZ.
int Wstaw_pozycje_korekty(Stanowisko& st, int id_tw);

inline const QString Komunikat_powtorzony_towar = QStringLiteral("Towar został powtórzony !");
inline const QString Komunikat_powtorzona_usluga = QStringLiteral("Usługa została powtórzona !");

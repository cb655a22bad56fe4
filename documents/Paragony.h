#pragma once
// Receipts (L_DOKUMENTY.TYP_DOK "PA"): the list statement, one receipt as the windows read it,
// the stays a receipt was issued for, the pick of a receipt for a new invoice, and the delete.
// Every routine runs in the caller's transaction and never commits.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The receipt a window last worked on (list row, or the receipt just saved).
extern int Wybrany_paragon;

// ---- The list

// Every column of L_DOKUMENTY with its company, user, payment form, open balance and card row;
// all left joins, so every receipt lists.
inline const QString Lista_paragonow_z = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI, "
    "L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, UZYTKOWNICY.NAME, L_ZALEG.WART_ZAL, L_ZALEG.DATA_ZAP, "
    "FORMY.NAZWA_FO, L_KART.NR_KARTY, L_KART.ODB_K"
    " from ((((L_DOKUMENTY left join L_FIRMY on L_DOKUMENTY.ID_FI = L_FIRMY.ID_FI)"
    " left join UZYTKOWNICY on L_DOKUMENTY.KOD_UZYT = UZYTKOWNICY.KOD_UZYT)"
    " left join FORMY on L_DOKUMENTY.NR_FO = FORMY.NR_FO)"
    " left join L_ZALEG on L_DOKUMENTY.ID_DOK = L_ZALEG.ID_DOK)"
    " left join L_KART on L_DOKUMENTY.ID_DOK = L_KART.ID_DOK and L_KART.Z_DOK = 'T'");
inline const QString Lista_paragonow_lekka_z = QStringLiteral("select L_DOKUMENTY.* from L_DOKUMENTY");
// The receipts of the year :ROK.
inline const QString Warunek_paragonow = QStringLiteral("L_DOKUMENTY.TYP_DOK = 'PA' and L_DOKUMENTY.ROK = :ROK");
// The count of the documents of a kind (a fixed code, never typed text) and year that the database
// keeps: a list of the year with no filter counts through it.
inline QString Licznik_listy_dokumentow(const char* typ, int rok) {
    return QStringLiteral("select ILE from L_DOKUMENTY_ILE_ZBIERZ('%1', %2)").arg(QLatin1String(typ)).arg(rok);
}
// The columns a find of the sales invoice and correction lists searches ("FS", "KFS"), which
// L_DOKUMENTY.S_SZUKAJ keeps joined.
inline const QStringList Kolumny_szukania_dokumentow = {
    QStringLiteral("NAZWA_FI_1"), QStringLiteral("NAZWA_FI_2"), QStringLiteral("MIASTO_FI"), QStringLiteral("ULICA_FI"),
    QStringLiteral("TEL_FI"),     QStringLiteral("NIP_FI"),     QStringLiteral("FAX_FI"),    QStringLiteral("CALY_NR"),
    QStringLiteral("DATA_SPR"),   QStringLiteral("UWAGI")};
// The three-letter pieces of each document's own texts in S_SZUKAJ (number, sale date, notes) after
// the last two letters of its company's texts (trigger L_DOKUMENTY_TROJKI), upper-cased as the
// database does.
inline const QString Trojki_szukania_dokumentow = QStringLiteral("L_DOKUMENTY_TRI");
// The sale date, whose pieces wholly inside it L_DOKUMENTY_TRI leaves out, and the earliest one.
inline const QString Data_szukania_dokumentow = QStringLiteral("DATA_SPR");
inline const QString Najwczesniejsza_data_dokumentow = QStringLiteral("select min(DATA_SPR) from L_DOKUMENTY");
inline const QString Duze_litery_szukania_dokumentow =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_DOKUMENTY.S_SZUKAJ))");
// The documents whose company's texts (the start of S_SZUKAJ) hold `tekst` or end in a start of it
// of three letters or more, found through the companies holding its first three letters
// (L_FIRMY_TRI): a statement of their keys and its values, none when there are none. Every document
// whose S_SZUKAJ holds the text is among them or holds its pieces in L_DOKUMENTY_TRI.
std::pair<QString, db::Params> Dokumenty_firm_z_tekstem(const QString& tekst);
// The picker's extra condition: receipts no invoice was made from.
inline const QString Warunek_paragonow_do_faktury = QStringLiteral("L_DOKUMENTY.STATUS = 'N'");

// ---- One receipt

inline const QStringList Formy_platnosci = {QStringLiteral("gotówka"), QStringLiteral("przelew"),
                                            QStringLiteral("karta")};
// NR_FO of a payment form text: 1, 2, 3; 0 for any other text.
int Numer_formy(const QString& forma);

struct Dane_paragonu {
    int id_dok = 0;
    int nr_dok = 0;
    QString caly_nr;
    QString data_spr;
    QString uwagi;
    Kwota netto, brutto, taksa;
    QString forma;                 // FORMY.NAZWA_FO
    QString termin;                // L_ZALEG.DATA_ZAP
    QString nr_karty, wlasciciel;  // L_KART
    QString df;
    Odczyt_formularza odczyt;  // of an edit: what its form read (Przygotuj_edycje_paragonu)
    Kwota do_zaplaty() const { return brutto + taksa; }
    bool karta() const { return forma == QLatin1String("karta"); }
};
// The receipt with its payment form, open balance and card row; refused when it is gone.
Dane_paragonu Czytaj_paragon(Stanowisko& st, int id_dok);
// The receipt for its edit form: what the form is saved against (Czytaj_dokument_formularza), then
// its values, its lines copied into the context's work area.
Dane_paragonu Przygotuj_edycje_paragonu(Stanowisko& st, int id_dok);

// The receipt's lines copied into the context's work area (its TEMP_01 rows replaced).
void Wczytaj_pozycje_paragonu(Stanowisko& st, int id_dok);

// ---- Stays of a receipt

struct Pobyt_dokumentu {
    int id_pb = 0;
    QString caly_nr;
};
std::vector<Pobyt_dokumentu> Pobyty_dokumentu(Stanowisko& st, int id_dok);
inline const QString Brak_pobytu_dokumentu = QStringLiteral("Brak informacji o pobycie dla wybranego dokumentu !");
// "Ten dokument został wystawiony dla następujących pobytów:" and the numbers, for several stays.
QString Tekst_pobytow_dokumentu(const std::vector<Pobyt_dokumentu>& pobyty);

// ---- A new invoice from a receipt

inline const QString Paragon_z_faktura = QStringLiteral("Z tego paragonu faktura została już wystawiona !!!");
// The receipt picked for a new invoice: refused when an invoice was already made from it; else
// its lines in the context's work area and what the invoice form takes from it.
Dane_paragonu Paragon_do_faktury(Stanowisko& st, int id_dok);

// ---- Edit

// A receipt an invoice was made from is not corrected, as it is not deleted: the invoice carries
// its lines and amount, and its payments are the receipt's.
inline const QString Paragon_z_faktura_popraw =
    QStringLiteral("Z tego paragonu została wystawiona faktura ! Paragon nie może zostać poprawiony !");
// The receipt as its edit form shows it; refused (Paragon_z_faktura_popraw) when an invoice was
// made from it. The save refuses the same, holding the receipt.
Dane_paragonu Czytaj_paragon_do_poprawy(Stanowisko& st, int id_dok);

// What an invoice made from the receipt takes of it: its amounts, form, date and lines. Two equal
// prints: the receipt was not corrected in between.
QString Odcisk_paragonu(Stanowisko& st, int id_dok);

// ---- Delete

inline const QString Paragon_z_faktura_usun =
    QStringLiteral("Z tego paragonu została wystawiona faktura ! Paragon nie może zostać usunięty !");
// The receipt with its lines (stock returned), VAT rows, open balance, cash and card rows. A
// receipt an invoice was made from, or whose print is not settled, is refused. The advance rows
// of stays bound to it are unbound, not deleted: they are the stays' cash documents.
void Usun_paragon(Stanowisko& st, int id_dok);

// ---- Saving a new or corrected receipt

// The form's header.
struct Naglowek_paragonu {
    QString nr;        // the number as typed
    QString data_spr;  // "yyyy-MM-dd"
    Kwota netto, brutto, taksa;
    QString forma;   // "gotówka", "przelew", "karta"
    QString termin;  // due date, "yyyy-MM-dd"
    QString nr_karty, wlasciciel, uwagi;
    Odczyt_formularza odczyt;  // a corrected receipt: what its form read (Dane_paragonu::odczyt)
    Kwota do_zaplaty() const { return brutto + taksa; }
};

// What a settlement hands the new receipt: the settled stays it chose (pobyty), else the one stay
// settled (pobyt) or the stays marked ZNAK 'R' (wiele), the paying guest and the advance already
// paid for them.
struct Rozliczenie_paragonu {
    std::vector<int> pobyty;
    int pobyt = 0;
    bool wiele = false;
    int platnik = 0;
    Kwota zaliczka;
    std::function<QStringList(Stanowisko&)> zapis;  // the settlement's writes, applied by the save
    QString opis;                                   // the stays in words, for the messages
    bool jest() const { return !pobyty.empty() || pobyt > 0 || wiele; }
};

inline const QString Wartosc_zerowa = QStringLiteral("Wartość paragonu nie może być zerowa !");
inline const QString Wartosc_ujemna = QStringLiteral("Wartość paragonu nie może być ujemna ! Popraw pozycje paragonu.");
inline const QString Zaliczka_na_karte =
    QStringLiteral("Zaliczka była większa od kwoty do zapłaty ! Zwrotu nadpłaty nie można dokonać na kartę !!!");
inline const QString Brak_nr_karty = QStringLiteral("Musisz podać nr karty płatniczej !");
inline const QString Brak_wlasciciela_karty = QStringLiteral("Musisz podać nazwisko właściciela karty !");
inline const QString Brak_towaru = QStringLiteral("Brak wymaganej ilości towaru !");

struct Zapisany_paragon {
    int id_dok = 0;
    QString caly_nr;
    Kwota reszta;  // to pay after the advance: above 0 to take, below 0 to give back
    QString df;
    QStringList komunikaty;  // the settlement's charges left open (their lines removed)
};
// "Należy pobrać od klienta … zł !", "Należy zwrócić klientowi … zł !", or nothing for 0.
QString Komunikat_reszty(Kwota reszta);

// The new receipt with its lines (the context's work area), VAT rows, open balance, card row,
// cash rows, the settled stays bound and the stock moved, in the caller's unit of work. The
// number is checked again here. dzis: today.
Zapisany_paragon Zapisz_nowy_paragon(Stanowisko& st, const Naglowek_paragonu& n, const Rozliczenie_paragonu& r,
                                     const QString& dzis);
// The receipt id_dok rewritten from the form and the work area, in the caller's unit of work:
// refused when it, its lines or its payments changed since the form read them. Its stays' advance
// rows stay bound and only the amount beyond them is booked.
Zapisany_paragon Zapisz_poprawiony_paragon(Stanowisko& st, int id_dok, const Naglowek_paragonu& n);
// Closing the new receipt unsaved after a settlement: the settled stays open again.
void Cofnij_rozliczenie_paragonu(Stanowisko& st, const Rozliczenie_paragonu& r);
// Whether the fiscal question follows a correction: never printed, or printed and the reprint
// setting is 'T'.
bool Pytanie_fisk_po_poprawie(const QString& df, const QString& powtorny_wydruk);

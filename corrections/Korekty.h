#pragma once
// Correcting invoices: KFS corrects a sales invoice (FS), KFZ a purchase invoice (FZ).
//
// Work rows: a correction in hand keeps one TEMP_02 row per line of the corrected invoice in the
// work area of its window (st.komp): the line before the correction (_1), the change (_2) and the
// line after it (_3). Wczytaj_korekte fills them, the line dialog rewrites one row
// (Zapisz_pozycje_korekty), the saves copy them; the printout reads the lines in memory.
//
// Stored lines: a correction keeps only its changed lines in L_POZDOK, each pointing at the
// corrected invoice's line through NR_POZ_KOR (its ID_POZDOK), with the quantity change in ILOSC
// (so AKT_STANOW with the correction's sign moves the stock by it), the unit prices, VAT code,
// rate and discount after the correction, and the value changes in WART_NU, WART_BU, WART_VU.
//
// A save, an edit and a delete are each one unit of work in the caller's transaction; a refusal
// carries the Polish message and leaves the unit to roll back whole.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "documents/Paragony.h"  // Brak_nr_karty

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline const QString Typ_kfs = QStringLiteral("KFS");
inline const QString Typ_kfz = QStringLiteral("KFZ");
inline const QString Etykieta_do_zaplaty = QStringLiteral("Do zapłaty:");
inline const QString Etykieta_do_zwrotu = QStringLiteral("Do zwrotu:");
inline const QString Zla_stawka_vat = QStringLiteral("Zła stawka VAT !!!");
inline const QString Zwrot_na_karte = QStringLiteral("Nie można dokonać zwrotu na kartę płatniczą !");
inline const QString Brak_odbierajacego = QStringLiteral("Musisz podać nazwisko odbierającego fakturę !");
inline const QString Forma_spoza_listy = QStringLiteral("Wybierz formę płatności z listy !");
inline const QString Ilosc_ponizej_zera = QStringLiteral("ilość po korekcie nie może być mniejsza od zera !");
inline const QString Wartosc_ponizej_zera = QStringLiteral("wartość po korekcie nie może być mniejsza od zera !");
inline const QString Stan_faktury_zmieniony =
    QStringLiteral("Do faktury zapisano w międzyczasie inną korektę: otwórz korektę ponownie.");
// The invoice's open item moved since the form showed the set-off of a refund against it.
inline QString Komunikat_kompensaty(const QString& caly_nr, Kwota teraz, Kwota pokazana) {
    return QStringLiteral(
               "Otwarta kwota faktury nr %1 zmieniła się w międzyczasie na innym stanowisku: z fakturą zostanie "
               "rozliczone %2 zł, a nie %3 zł, jak pokazuje korekta. Otwórz korektę ponownie !")
        .arg(caly_nr, teraz.tekst(), pokazana.tekst());
}
inline QString Komunikat_pozniejsza_korekta(const QString& caly_nr) {
    return QStringLiteral("Do faktury wystawiono później korektę nr %1: pozycji tej korekty nie można już zmienić.")
        .arg(caly_nr);
}

// An edit turning the correction's money the other way while later payments are booked on it.
inline QString Komunikat_odwrocenia_korekty(bool byl_zwrot, const QStringList& zaplaty) {
    return QStringLiteral(
               "Do korekty zaksięgowano już zapłaty: %1. Dopóki są z nią związane, korekta %2 nie może "
               "stać się korektą %3.")
        .arg(zaplaty.join(QStringLiteral(", ")), byl_zwrot ? QStringLiteral("do zwrotu") : QStringLiteral("do zapłaty"),
             byl_zwrot ? QStringLiteral("do zapłaty") : QStringLiteral("do zwrotu"));
}

// The payment forms a correction of the kind offers: "gotówka", "przelew" (and "karta" for KFS).
QStringList Formy_platnosci_korekty(const QString& typ);

// ------------------------------------------------------------------ lines

// One line of a correction: [0] before, [1] change, [2] after.
struct Linia_korekty {
    int id_pozdok = 0;  // the corrected invoice's line
    int nr_poz = 0;
    int zmieniona = 0;  // NR_POZ_KOR of the work row: 1 once a save of the line changed a value
    int id_tw = 0;
    QString nazwa, jednostka, sww;
    double ilosc[3] = {0, 0, 0};
    Kwota cena_netto[3], cena_brutto[3];
    QString kod_vat[3];  // [1] unused
    double vat_p[3] = {0, 0, 0};
    double upust_p[3] = {0, 0, 0};
    Kwota upust_kw[3];
    Kwota netto[3], brutto[3], vat[3];
    QString uwagi, f;
};

// The lines of invoice id_faktury, in line order with the article's name, unit and code joined:
// "before" is the invoice as the corrections entered before correction id_korekty left it (every
// correction of the invoice for a new one, id_korekty 0), "after" adds the changes id_korekty stored.
std::vector<Linia_korekty> Linie_korekty(Stanowisko& st, int id_faktury, int id_korekty);

// Empties the area's work rows and writes the lines above into them.
void Wczytaj_korekte(Stanowisko& st, int id_faktury, int id_korekty);

// The area's work rows, lines with NR_POZ 0 left out, in line order.
std::vector<Linia_korekty> Linie_obszaru(Stanowisko& st);

// ------------------------------------------------------------------ the line dialog

// The line under correction with the rules of its fields; sposob: 1 net, 2 gross basis.
struct Pozycja_korekty {
    Linia_korekty l;
    int sposob = 1;

    void Zmiana_ilosci_2(double zmiana);  // after = before + change
    void Zmiana_ilosci_3(double po);      // change = after - before
    // The typed unit price of the basis: two decimals, cut ("12,345" is 12,34); refused when no amount.
    void Zmiana_ceny_3(const QString& tekst);
    void Zmiana_upustu_3(double upust_p);
    // A code of L_VAT becomes the after code with its rate; any other is refused (Zla_stawka_vat).
    void Zmiana_kodu_vat_3(Stanowisko& st, const QString& kod);
    // After values from the after quantity, price, rate and discount; changes = after - before.
    void Przelicz();
    Kwota Cena(int i) const { return sposob == 1 ? l.cena_netto[i] : l.cena_brutto[i]; }
};

// Why the line cannot be saved: its quantity, or a value that was not below zero before, taken
// below zero ("Pozycja 2 (Nocleg): ilość po korekcie …"); empty when it can.
QString Linia_ponizej_zera(const Linia_korekty& l);
// Writes the line's change and after columns into its work row; the row is marked changed when
// the quantity, a unit price or a value after differs from before (and never unmarked). Refuses
// a line taken below zero.
void Zapisz_pozycje_korekty(Stanowisko& st, const Linia_korekty& l);

// ------------------------------------------------------------------ the payment block

// The dialog's payment group: the gross change of the totals and what was paid.
struct Platnosc_korekty {
    Kwota zmiana;     // the gross change ("Korekta:" row); < 0: a refund
    Kwota zaplacono;  // "Zapłacono:"
    QString forma;
    QString termin;  // payment date
    // What the invoice still has open: a refund is first set off against it (Kompensata).
    Kwota otwarte_faktury;
    bool zwrot() const { return zmiana < Kwota(); }
    // The part of a refund set off against the invoice's open item: neither paid back nor owed.
    Kwota kompensata() const {
        if (!zwrot() || otwarte_faktury <= Kwota()) return {};
        return otwarte_faktury < zmiana.modul() ? otwarte_faktury : zmiana.modul();
    }
    Kwota do_zaplaty() const { return zmiana.modul() - kompensata(); }
    Kwota pozostaje() const { return do_zaplaty() - zaplacono; }
    QString etykieta() const { return zwrot() ? Etykieta_do_zwrotu : Etykieta_do_zaplaty; }
};

// The contents window closed on a new correction with gross change g: cash dated today pays it
// all, transfer or another day nothing, a card today keeps what was paid.
Platnosc_korekty Po_zawartosci_nowej(Platnosc_korekty p, Kwota g, const QString& data_korekty, const QString& dzis);
// The same on an edited correction: one that was settled in full stays so; what was paid beyond
// the new amount is cut to it, the form becomes cash and the payment date the correction date.
// One whose money turns the other way (or that asked nothing) is paid as its form says: in cash or
// by card all of it, by transfer all when something was paid before (its own row turns into the
// other kind), nothing when nothing was.
Platnosc_korekty Po_zawartosci_edycji(Platnosc_korekty p, Kwota g, const QString& data_korekty);
// Leaving "Zapłacono:": empty is 0,00, two decimals cut, at most the amount due; refused when no amount.
Platnosc_korekty Zmiana_zaplaty_korekty(Platnosc_korekty p, const QString& tekst);
// A new payment form: cash and card pay all, transfer nothing.
Platnosc_korekty Zmiana_formy_korekty(Platnosc_korekty p, const QString& forma);

// ------------------------------------------------------------------ the invoice and the correction

// What a correction shows of the invoice it corrects.
struct Faktura_korygowana {
    int id_dok = 0;
    int id_zaleglosci = 0;  // the document whose open item the invoice's payments are on (Dokument_zaleglosci)
    QString typ, caly_nr, nr_orygin, data_wst, data_spr;
    int id_fi = 0;
    QString nazwa_fi;
    int sposob = 1;  // CENA_WST 'N' 1, else 2
    // The invoice's totals as the corrections entered before the one in hand left them.
    Kwota netto, vat, brutto;
    QString forma;  // the invoice's payment form: a new correction's default
    // The invoice's open item, without what a correction being edited set off against it.
    Kwota otwarte;
};
// Refuses a document that is no invoice of the kind a correction of `typ` corrects. id_korekty: the
// correction being edited, whose set-off the invoice's open item is read without.
Faktura_korygowana Czytaj_fakture_korygowana(Stanowisko& st, int id_faktury, const QString& typ, int id_korekty = 0);

// A stored correction as its edit and information windows show it.
struct Dane_korekty {
    int id_dok = 0;
    QString typ;
    int nr_dok = 0;
    QString caly_nr, data_spr, data_wst;
    int rok = 0, miesiac = 0;
    Faktura_korygowana faktura;
    int sposob = 1;
    Kwota netto, vat, brutto;                      // the change
    Kwota zaplacono_zapisane, pozostaje_zapisane;  // ZAP, DOZAP
    Kwota zaleglosc;                               // L_ZALEG.WART_ZAL
    QString forma, termin, nr_karty, odb, uwagi, nr_orygin;
};
Dane_korekty Czytaj_korekte(Stanowisko& st, int id_dok);
// An edit's payment block as it opens: the stored change, and as paid what its open item no longer asks.
Platnosc_korekty Platnosc_edycji(const Dane_korekty& d);

// ------------------------------------------------------------------ saving

// The number for a new correction of `typ` in the period of `dzis`, proposed and held.
int Przygotuj_nowa_korekte(Stanowisko& st, const QString& typ, const QString& dzis);

// What the add or edit dialog holds when "&Zapisz" is pressed; the lines are the area's work rows.
struct Korekta_do_zapisu {
    QString typ;         // "KFS", "KFZ"
    int id_faktury = 0;  // the corrected invoice
    int nr_dok = 0;
    QString data;        // the correction date
    QString dzis, godz;  // the day and time of saving
    QString forma;
    Kwota zaplacono;
    QString termin;
    QString nr_karty;  // KFS
    QString odb, uwagi;
    QString nr_orygin;         // KFZ: the supplier's number of the correcting invoice
    Odczyt_formularza odczyt;  // an edit: what its form read (Czytaj_dokument_formularza)
    // The invoice's open item the form computed the set-off it shows from; none: not checked.
    std::optional<Kwota> otwarte_faktury;
};

struct Warunki_korekty {
    bool ujemne_stany = false;         // SYSTEM.ST_UJEM other than 'N'
    bool dane_karty_wymagane = false;  // SYSTEM_2.DANE_KART 'T'
};

struct Wynik_korekty {
    int id_dok = 0;
    QString caly_nr;
    Kwota netto, vat, brutto;  // the change saved, from the work rows
    Kwota zaplacono;
    QString komunikat;  // what to collect or pay back; empty when nothing was paid
};

// A new correction: the work rows' "before" checked against the invoice as its corrections left
// it now (refused with Stan_faktury_zmieniony when another was saved since they were read), no
// line below zero, the totals recomputed from the work rows, the payment checked against them,
// the number checked again, the row (year and month of the day of saving, full number of the
// correction date), its open item, card row, payment rows, lines, VAT rows and stock.
Wynik_korekty Zapisz_korekte(Stanowisko& st, const Korekta_do_zapisu& k, const Warunki_korekty& w);
// An edit of correction id_dok in place: the same checks; year, month and price basis stay; the
// stock moves by the difference of the stored and the new changes. No message. Once a later
// correction of the invoice exists, the lines stay as stored (Komunikat_pozniejsza_korekta); while
// later payments are booked on it, its money cannot turn the other way (Komunikat_odwrocenia_korekty).
Wynik_korekty Popraw_korekte(Stanowisko& st, int id_dok, const Korekta_do_zapisu& k, const Warunki_korekty& w);

// "Należy pobrać od klienta 5,00 zł !" and the like for what was paid on a correction.
QString Komunikat_korekty(const QString& typ, bool zwrot, Kwota zaplacono);

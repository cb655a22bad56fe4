#pragma once
// Open items of documents (L_ZALEG): receivables (TYP_NZ 'N') and payables ('Z'). The lists'
// statement, the settlement of one item by a cash or bank document or a card payment, and the
// printed list.
//
// The sales, purchase and correction saves write one L_ZALEG row per document; a settlement here
// books a later payment of it, a deleted cash document tied to the document gives its amount back
// (cash/Kasa.h). The open value is the document's amount less every payment, recomputed by
// core/Platnosci_dokumentu.h. The item's row is taken first and the payment checked against what
// is open then, so two cashiers paying one item at once never pay more than it is worth.
#include "core/Kwota.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <optional>

inline const QString Komunikat_kwota_zaplaty = QStringLiteral("Kwota zapłaty musi być większa od zera !!!");
inline const QString Komunikat_nr_karty = QStringLiteral("Musisz podać nr karty !");
inline const QString Komunikat_odbierajacy = QStringLiteral("Musisz podać nazwisko odbierającego !");
inline const QString Komunikat_forma_rozliczenia = QStringLiteral("Wybierz formę rozliczenia z listy !");
inline const QString Komunikat_brak_zaleglosci =
    QStringLiteral("Tej pozycji nie ma już w bazie danych (usunięto ją na innym stanowisku) !");

// ---- The lists ----

// Every column of the list: ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP, PRZETER, KOD_UZYT, TYP_DOK,
// CALY_NR, NR_ORYGIN, ID_FI, NAZWA_FI_1, NAZWA_FO. An item without its document or company still
// shows, with those columns empty.
extern const QString Lista_zaleglosci_z;
// The list's own condition: items of :TYP_NZ whose open value is not zero.
inline const QString Warunek_zaleglosci = QStringLiteral("L_ZALEG.TYP_NZ = :TYP_NZ and L_ZALEG.WART_ZAL <> 0");
// The overdue view: PRZETER as the last recomputation (Oblicz_przeterminowanie) wrote it.
inline const QString Warunek_przeterminowanych = QStringLiteral("coalesce(L_ZALEG.PRZETER, '') <> ''");
// The whole statement of a view ordered by the sort text (a column, optionally " DESC"); binds :TYP_NZ.
QString Zapytanie_zaleglosci(bool przeterminowane, const QString& sortowanie);

// ---- Settling one item ----

// An item as the settle dialog shows it.
struct Pozycja_zaleglosci {
    int id_nz = 0, id_dok = 0, id_fi = 0;
    QString typ_nz, typ_dok, caly_nr, nr_orygin, nazwa_fi, nazwa_fo, data_zap, przeter;
    Kwota wart_zal;
};
// Refuses with Komunikat_brak_zaleglosci when the item is gone.
Pozycja_zaleglosci Czytaj_zaleglosc(Stanowisko& st, int id_nz);

// "Należność do FS 1/2024", "Zobowiązanie do FZ 3/2024".
QString Naglowek_zaleglosci(const Pozycja_zaleglosci& p);
// The second line: the supplier's number of a purchase correction (receivable) or a purchase
// invoice (payable); czerwona when it is missing. Empty for other documents.
struct Linia_dostawcy {
    QString tekst;
    bool czerwona = false;
};
Linia_dostawcy Druga_linia_zaleglosci(const Pozycja_zaleglosci& p);
// "gotówka", "przelew" and for receivables "karta".
QStringList Formy_rozliczenia(const QString& typ_nz);

// The amount typed into "Zapłacono:" (read by Kwota_wpisana) capped at the amount due.
Kwota Kwota_zaplaty(Kwota wpisana, Kwota do_zaplaty);

struct Rozliczenie_zaleglosci {
    int id_nz = 0;
    Kwota kwota;
    QString data;   // settlement date "yyyy-MM-dd"
    QString forma;  // one of Formy_rozliczenia
    QString nr_karty;
    QString osoba;  // "Wpłacił:" / "Pobrał:"
    // What the window showed as open when it was read; unset: unknown.
    std::optional<Kwota> otwarte_w_oknie;
};
struct Wynik_rozliczenia {
    QString typ;  // KP, BP, KW, BW, or "karta"
    int id = 0;   // ID_KASA of the cash or bank document, ID_PL of the card payment
    Kwota pozostaje;
};
// Records the payment in one unit of work: cash "gotówka" as KP (payables KW), transfer as BP
// (BW), both numbered in the settlement date's period and titled "Zapłata do dokumentu ..."; a
// card as an open L_KART row; then the stored open value is lowered by the amount. The item's row
// is taken first; an amount above what is still open (another workstation paid meanwhile) is
// refused and nothing is written.
Wynik_rozliczenia Rozlicz_zaleglosc(Stanowisko& st, const Rozliczenie_zaleglosci& r, const QString& czas);

// ---- The printed list ----

// Fills this work area's TEMP_07 header row and lays out the list of all items of typ_nz, or of
// those due before `dzis`, ordered by due date, with their exact total.
report::Document Wydruk_zaleglosci(Stanowisko& st, const QString& typ_nz, bool przeterminowane, const QString& dzis);
// An open value as the list prints it: decimal comma, no trailing zeros ("150,5", "150").
QString Kwota_bez_zer(Kwota k);

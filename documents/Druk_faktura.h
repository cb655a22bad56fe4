#pragma once
// The VAT invoice printout (sales and purchase, also converted to euro). A reader gathers the
// invoice from the document tables into Faktura_do_druku, texts and amounts ready to print; the
// layout lays that out on A4 as the original and its copies. The pieces of the layout (page
// header and footer, title band, summary with the VAT table) are public for the printouts that
// share the form, such as the correction invoice's.
//
// No work rows: the reader hands its structure straight to the layout, so two printouts of one
// workstation or of two never meet.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/db/Decimal.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

inline const QString Tytul_oryginalu = QStringLiteral("  oryginał");
inline const QString Tytul_kopii = QStringLiteral("  kopia");
inline const QString Dalsza_na_nastepnej = QStringLiteral("część dalsza na następnej stronie");
inline const QString Dalsza_z_poprzedniej = QStringLiteral("część dalsza z poprzedniej strony");

// One printed line of the invoice.
struct Pozycja_faktury_druk {
    int nr = 0;
    QString nazwa, jednostka, sww;
    QString uwagi;  // the line's own note
    db::Decimal ilosc;
    QString kod_vat;
    QString stawka;                 // "23,00", "zw." or "ex"
    Kwota cena_netto, cena_brutto;  // per unit, after the per-unit discount
    Kwota netto, vat, brutto;
};

// One row of the VAT table.
struct Stawka_faktury_druk {
    QString opis;
    Kwota netto, vat, brutto;
};

struct Faktura_do_druku {
    bool zakup = false;      // a purchase invoice: the supplier sells to the owner
    bool ceny_netto = true;  // price and value columns net (CENA_WST 'N'), else gross
    QString tytul;           // "Faktura VAT sprzedaży nr 7/2026", without "  oryginał"
    QString caly_nr;
    QString data_wystawienia, data_sprzedazy;  // "Data wystawienia: ...", "Data sprzedaży: ..."
    QString nr_dostawcy;                       // "Nr dokumentu dostawcy: ..." of a purchase invoice
    QString tekst_dodatkowy;                   // centred under the summary (sales)
    std::array<QString, 7> naglowek;           // the owner's letterhead lines (sales)
    QString miejsce;
    std::array<QString, 5> sprzedawca, nabywca;  // name 1, name 2, postcode and city, street, NIP line
    QString forma_platnosci, termin_platnosci;
    Kwota zaplacono, pozostaje;
    Kwota netto, vat, brutto;
    Kwota taksa;  // the climate fee, printed only under pokaz_taksy
    bool pokaz_taksy = false;
    QString slownie_zl, slownie_gr;  // " sto pięć zł", " zero gr"
    QString wystawil, odebral;
    QString uwagi;               // "Uwagi: ..." or empty
    QStringList stopka;          // the footer memo's lines (sales)
    bool uwagi_pozycji = false;  // the line notes are printed
    std::vector<Pozycja_faktury_druk> pozycje;
    std::vector<Stawka_faktury_druk> stawki;  // five at most
};

// Reads the invoice with its lines and VAT rows, under the settings copies of the printout
// (Drukuj_uwagi_pozycji, Tekst_dodatkowy_fa, Drukuj_kod_kraju, Drukuj_uwagi_fa,
// Taksa_na_dokumentach). TYP_DOK "FZ" prints as a purchase invoice, any other as a sales one.
// Refuses when the document does not exist.
Faktura_do_druku Czytaj_fakture_do_druku(Stanowisko& st, int id_dok);
// Only the header and parties of any document as the invoice prints them (KFZ as a purchase):
// title, dates, the supplier's number, letterhead, seller and buyer, payment texts, who issued and
// received it; no lines, amounts or VAT rows. Refuses when the document does not exist.
Faktura_do_druku Czytaj_naglowek_do_druku(Stanowisko& st, int id_dok);

// ---- euro

// A rate of euro in ten-thousandths of a złoty (4,1234 is 41234).
using Kurs_euro_4 = qint64;
// "4,1234" (a point is taken too); refuses a text that is no number, and a rate of zero or less.
Kurs_euro_4 Kurs_z_tekstu(const QString& tekst);
QString Tekst_kursu(Kurs_euro_4 kurs);  // "4,1234"
// The amount in euro at the rate, to the nearest cent, a half cent going up.
Kwota Na_euro(Kwota zlote, Kurs_euro_4 kurs);
// The rate last stored with the invoice (L_DOKUMENTY.EURO); 0 when none.
Kurs_euro_4 Kurs_faktury(Stanowisko& st, int id_dok);
// Stores the rate with the invoice.
void Zapisz_kurs_faktury(Stanowisko& st, int id_dok, Kurs_euro_4 kurs);
// The sales invoice with every amount converted and recomputed in euro: the lines by the line
// calculator from their converted unit prices, the VAT table from the sums of its rates' lines
// (first five rates), paid and remaining within the euro total, words in euro and cents, no fee.
Faktura_do_druku Czytaj_fakture_w_euro(Stanowisko& st, int id_dok, Kurs_euro_4 kurs);

// ---- texts

// A quantity on a printout: two decimals, the third only where it is not zero ("2,00", "1,125").
QString Ilosc_druk(const db::Decimal& ilosc);
// The złoty and grosz words of an amount (a negative one begins with " minus").
QString Slownie_zl(Kwota k);
QString Slownie_gr(Kwota k);

// ---- layout

// The parts of the form, for the printouts that share it; tytul is the page set's full title.
report::Band Naglowek_strony_faktury(const QString& tytul, const QString& nabywca);
report::Band Stopka_strony_faktury();
report::Band Pasmo_tytulowe_faktury(const Faktura_do_druku& f, const QString& tytul, const QString& logo);
report::Band Podsumowanie_faktury(const Faktura_do_druku& f);

// One page set of the invoice; logo: the picture file, empty for none.
report::Report Uklad_faktury(const Faktura_do_druku& f, const QString& tytul, const QString& logo);
report::TableRows Wiersze_faktury(const Faktura_do_druku& f);
// The original and egzemplarze - 1 copies, one page set after another. Throws report::Error.
report::Document Faktura_do_wydruku(const Faktura_do_druku& f, int egzemplarze, const QString& logo);
// The name of the invoice's PDF file: sales or purchase, its number ("/" as "-") and the day; a
// purchase and a sales invoice of one number never share it.
QString Plik_faktury(const Faktura_do_druku& f, const QString& dzis);
// The same of the sales invoice in euro.
QString Plik_faktury_w_euro(const Faktura_do_druku& f, const QString& dzis);

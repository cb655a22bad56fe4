#pragma once
// The correcting invoice printout (KFS and KFZ). The reader gathers the correction into
// Korekta_do_druku: the header and parties as the invoice printout reads them, the changed lines
// with their before, change and after values, the VAT table of the three states per rate as the
// stored VAT rows hold them, what was paid, is left and was set off against the invoice; the
// layout prints it on the invoice's page header, title band and page footer, with its own lines
// and summary.
//
// No work rows: the lines are read straight from the invoice and the correction, so printing
// never touches the work rows of a correction open in a window of the same workstation.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "corrections/Korekty.h"
#include "documents/Druk_faktura.h"
#include "platform/report/Report.h"

#include <QString>

#include <array>
#include <vector>

// One printed line: [0] before, [1] change, [2] after, as texts.
struct Linia_korekty_druk {
    QString nazwa, jednostka, sww;
    std::array<QString, 3> ilosc, cena, stawka, vat, wartosc;  // stawka[1] unused
};

// One rate of the VAT table: its label and before, change, after of net, VAT and gross.
struct Stawka_korekty_druk {
    QString opis;
    std::array<Kwota, 9> kwoty;
};

struct Korekta_do_druku {
    Faktura_do_druku f;                       // header, parties, payment texts
    QString odniesienie;                      // "Korekta dotyczy faktury VAT nr ..."
    std::vector<Linia_korekty_druk> linie;    // the changed lines
    std::vector<Stawka_korekty_druk> stawki;  // five at most
    std::array<Kwota, 9> sumy;                // over every rate with an amount, the sixth and later too
    Kwota wartosc;                            // the gross change
    QString razem;                            // "Do zapłaty:  24,40" or "Do zwrotu:  30,00"
    // The part of a refund set off against the invoice's open item (L_ZALEG.WART_KOMP): it, "Zapłacono:"
    // and "Pozostaje:" add up to the refund.
    Kwota kompensata;
};

inline const QString Rozliczono_z_faktura = QStringLiteral("Rozliczono z fakturą:");

// Reads correction id_dok; refuses one that does not exist.
Korekta_do_druku Czytaj_korekte_do_druku(Stanowisko& st, int id_dok);

// The printed lines, changed lines only.
std::vector<Linia_korekty_druk> Linie_do_druku(Stanowisko& st, const std::vector<Linia_korekty>& linie, bool netto);
// The VAT table of correction id_korekty of invoice id_faktury from the stored VAT rows, never from
// the lines: "before" the invoice's rows with those of the corrections entered before it, the
// change its own rows, "after" their sum; rates in the order of L_VAT (codes it lacks after them),
// five rows, the totals over every rate.
void Licz_tabele_vat(Stanowisko& st, int id_faktury, int id_korekty, Korekta_do_druku& k);

// One page set; tytul ends "  oryginał" or "  kopia"; logo: the picture file, empty for none.
report::Report Uklad_korekty(const Korekta_do_druku& k, const QString& tytul, const QString& logo);
// The original and egzemplarze - 1 copies. Throws report::Error.
report::Document Korekta_do_wydruku(const Korekta_do_druku& k, int egzemplarze, const QString& logo);
// The name of the correction's PDF file: of a sales or a purchase invoice, its number and the day.
QString Plik_korekty(const Korekta_do_druku& k, const QString& dzis);

#pragma once
// Sales or purchases by assortment: the lines of the sales documents (invoices, receipts, invoice
// corrections) or of the purchase documents (invoices, invoice corrections) of a period bounded
// by a day and an hour at each end, summed per article name, unit and group, with their total.
// Only documents of status 'N' count: an invoice made from a receipt counts through the receipt.
//
// Work rows: one row per article in TEMP_07 under the preparing window's work area
// (Stanowisko::komp), columns A B C D E F L; replaced by the area's next printout that fills
// TEMP_07 and deleted when the area is freed. The printout lays out the rows the engine returns.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

inline const QString Wszystkie_grupy = QStringLiteral("Wszystkie");

struct Opcje_asortymentu {
    QString od_dnia, od_godz, do_dnia, do_godz;  // "yyyy-MM-dd", the hour fields' texts as they stand
    bool sprzedaz = true;                        // "Sprzedaż", else "Zakup"
    bool towary = true, uslugi = true;
    QString grupa = Wszystkie_grupy;  // a group name, or every group and no group
};

struct Raport_asortymentu {
    QStringList firma;  // LINIA_1 to LINIA_3
    QString tytul, okres, data;
    Kwota netto, vat, brutto;
    std::vector<QStringList> wiersze;  // name, group, unit, quantity, net, VAT, gross
};

// The group names, by name.
QStringList Grupy_asortymentu(Stanowisko& st);

// Refuses a period whose end lies before its start ("Nieprawidłowy okres !") and a choice of
// neither goods nor services ("Musisz wybrać rodzaj asortymentu !"); then nothing is written.
Raport_asortymentu Przygotuj_raport_asort(Stanowisko& st, const Opcje_asortymentu& o, const QString& dzis);

// A4 portrait; column heads on every page. Throws report::Error.
report::Document Raport_asort_do_wydruku(const Raport_asortymentu& r);

#pragma once
// Filters of the document lists and of the stays archive: conditions with bound values.
#include "core/Filtr_listy.h"
#include "core/Ustawienia.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <map>

// A filter is built as a Warunek_listy (core/Filtr_listy.h): conditions, each beginning " and ",
// with ":F_..." placeholders, and their values; stored into the list's Filtr_listy, whose refresh
// binds them. The conditions name columns by their tables (L_DOKUMENTY.DATA_WST, L_KASA.DATA, ...),
// so the list queries name those tables without aliases.

// The filter values themselves (Filtr_faktury ... Filtr_bw, Filtr_pobyt_ar) are in core/Ustawienia.h.

// The filter value of a list code ("FS" ... "BW"); nullptr for an unknown code.
Filtr_listy* Filtr_dla(const QString& kod);

// What the dialog holds when OK is pressed.
struct Ustawienia_filtra {
    bool data = false;           // CB1
    QString od_daty, do_daty;    // "yyyy-MM-dd"
    bool kwota = false;          // CB2
    QString kwota_od, kwota_do;  // texts of the amount boxes, decimal comma
    bool tekst = false;          // CB3
    QString szukany;             // as typed
};

// An amount box's text as an exact decimal with a point ("200.50"); throws std::invalid_argument
// with a Polish message when the text is not an amount.
QString Kwota_filtra(const QString& tekst);

// Builds the filter of list `kod` from the settings; throws std::invalid_argument for a bad
// amount (whether the amount box is ticked or not) and for an unknown code.
Warunek_listy Zbuduj_filtr(const QString& kod, const Ustawienia_filtra& u);

// The stays-archive filter: `rozliczone` is the text of the settled/unsettled box.
Warunek_listy Zbuduj_filtr_pobyt_ar(bool stan, const QString& rozliczone, bool tekst, const QString& szukany);

// Where the list windows leave their refresh functions (Odswiez_faktury and so on).
void Zarejestruj_odswiezanie_filtru(const QString& kod, std::function<void()> odswiez);
// False when no refresh is registered for the code.
bool Odswiez_po_filtrze(const QString& kod);  // "PBAR" stands for the stays archive

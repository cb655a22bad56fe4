#pragma once
// The VAT rate dictionary L_VAT: its readers and the rules of adding, changing and deleting a
// rate. The routines run in the caller's transaction and never commit.
#include "core/Numeracja.h"
#include "core/Odczyt_formularza.h"

#include <QString>
#include <QStringList>

#include <map>

// The list: every rate but the placeholder '0', by code.
QString Zapytanie_stawek_vat();

// Every code of L_VAT in the database's order, the placeholder '0' included.
QStringList Wczytaj_stawki_vat(Stanowisko& st);
// Every code of L_VAT ordered by code, trimmed, the placeholder '0' included (the charge dialogs).
QStringList Kody_stawek_vat(Stanowisko& st);
// The percent of a code; a code without a row is refused.
double Stawka_vat(Stanowisko& st, const QString& kod);

// What a box of VAT codes shows for each code of L_VAT: the rate as the lists and printouts show it,
// and the code it is chosen by ("23,00 (A)", "zw. (Z)", "ex (X)").
std::map<QString, QString> Teksty_stawek_vat(Stanowisko& st);

// The rate a new article starts with: code "A" as the table holds it, else the first code of the
// table after the placeholder '0'; an empty table gives "A" at 0.
struct Domyslna_stawka_vat {
    QString kod;
    double procent = 0;
};
Domyslna_stawka_vat Stawka_nowego_artykulu(Stanowisko& st);

// The three kinds in the order of the type lists, and their stored values.
const QStringList& Typy_stawek_vat();               // "normalna", "zwolniona", "eksportowa"
QString Typ_stawki_vat(const QString& tekst);       // 'Z', 'X', anything else 'N'
QString Tekst_typu_stawki_vat(const QString& typ);  // the list text, empty for an unknown value

// What the dialogs gather.
// The length of L_VAT.OPIS.
inline constexpr int Dlugosc_opisu_vat = 20;

struct Dane_stawki_vat {
    QString kod;
    QString procent;  // decimal comma
    QString opis;
    QString typ;  // the type list's text
};

// Checks of a rate in the dialogs' order; the code check (one character) only for a new rate.
void Sprawdz_stawke_vat(const Dane_stawki_vat& d, bool nowa);

// Adds a rate: the code upper-case, refused when it exists. Returns the stored code.
QString Dodaj_stawke_vat(Stanowisko& st, Dane_stawki_vat d);
// Changes percent, description and kind of the rate `kod`; the code never changes.
void Popraw_stawke_vat(Stanowisko& st, const QString& kod, Dane_stawki_vat d);
// What the edit dialog read of the rate `kod`, for its save to book against. Refuses when the rate
// is gone.
Odczyt_formularza Odczyt_stawki_vat(Stanowisko& st, const QString& kod);
// The rate `kod` as the edit dialog shows it (the percent with a decimal comma, the type's text);
// refuses when it is gone.
Dane_stawki_vat Czytaj_stawke_vat(Stanowisko& st, const QString& kod);
// Popraw_stawke_vat over the rate as `odczyt` read it: changed or deleted meanwhile, or a conflict
// the database reports, refuses naming it, and nothing is written.
void Popraw_stawke_vat(Stanowisko& st, const QString& kod, const Dane_stawki_vat& d, const Odczyt_formularza& odczyt);
// Deletes a rate that no article and no room uses.
void Usun_stawke_vat(Stanowisko& st, const QString& kod);

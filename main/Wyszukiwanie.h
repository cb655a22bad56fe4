#pragma once
// The find dialog shared by the list windows, and the scanners that walk a list's rows.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

// Text upper-cased with the Windows-1250 map, as bytes of that code page. A character outside
// the code page cannot occur in the database, so the result then is empty and *poza is set.
QByteArray Duze_litery(const QString& tekst, bool* poza = nullptr);

// The row text of a row's values: each as text, joined with no separator, upper-cased.
QByteArray Tekst_wartosci(const std::vector<QVariant>& wartosci);
// The row text of one fetched row: the columns' values as text, joined with no separator,
// upper-cased. A null gives empty text; a missing column is an error of the list's query.
QByteArray Tekst_wiersza(const db::Query& lista, int wiersz, const QStringList& kolumny);

// Walks the fetched rows of the list from row `od` to its last row and returns the first
// whose row text contains `szukany`, or -1. An empty text is never found.
int Skanuj(const db::Query& lista, const QStringList& kolumny, const QByteArray& szukany, int od);

// The scanners of the list windows: each walks its window's list over its own columns.
using Skaner = int (*)(const db::Query& lista, const QByteArray& szukany, int od);
int Szukaj_bp(const db::Query&, const QByteArray&, int);
int Szukaj_bw(const db::Query&, const QByteArray&, int);
int Szukaj_kp(const db::Query&, const QByteArray&, int);
int Szukaj_kw(const db::Query&, const QByteArray&, int);
int Szukaj_depozyt(const db::Query&, const QByteArray&, int);
int Szukaj_depozyt_ar(const db::Query&, const QByteArray&, int);
int Szukaj_pw(const db::Query&, const QByteArray&, int);
int Szukaj_rw(const db::Query&, const QByteArray&, int);
int Szukaj_pz(const db::Query&, const QByteArray&, int);
int Szukaj_wz(const db::Query&, const QByteArray&, int);
int Szukaj_faktury(const db::Query&, const QByteArray&, int);
int Szukaj_faktury_za(const db::Query&, const QByteArray&, int);
int Szukaj_firmy(const db::Query&, const QByteArray&, int);
int Szukaj_goscie(const db::Query&, const QByteArray&, int);
int Szukaj_kor_fs(const db::Query&, const QByteArray&, int);
int Szukaj_kor_fz(const db::Query&, const QByteArray&, int);
int Szukaj_paragony(const db::Query&, const QByteArray&, int);
int Szukaj_parking(const db::Query&, const QByteArray&, int);
int Szukaj_parking_ar(const db::Query&, const QByteArray&, int);
int Szukaj_rezerwa(const db::Query&, const QByteArray&, int);
int Szukaj_rezerwa_ar(const db::Query&, const QByteArray&, int);
int Szukaj_pobyt(const db::Query&, const QByteArray&, int);
int Szukaj_pobyt_ar(const db::Query&, const QByteArray&, int);
int Szukaj_towary(const db::Query&, const QByteArray&, int);
int Szukaj_uslugi(const db::Query&, const QByteArray&, int);

// One search code: the window's dialog caption, its search columns, its scanner, find next.
struct Kod_szukania {
    QString kod;
    QString tytul;
    QStringList kolumny;
    Skaner skaner;
    bool dalej;
};
const std::vector<Kod_szukania>& Kody_szukania();
const Kod_szukania* Znajdz_kod_szukania(const QString& kod);  // nullptr for an unknown code

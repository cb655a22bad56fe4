#pragma once
// Stocktaking: the one list INWENT of the installation (its row of key 0 is a fixed row of the
// database, never listed, printed or deleted), the counts typed into it, its printouts and its
// execution, which books the shortages as one RW and the surpluses as one PW at the articles'
// purchase prices, marks the list executed (WYK 'T') and moves the stock, in one unit of work.
//
// The list's row of key 0 is held by creation and execution to the end of their unit of work, so
// two workstations never create two lists nor execute one list twice.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

inline const QString Komunikat_lista_istnieje = QStringLiteral("Lista już istnieje !");
inline const QString Komunikat_brak_towarow = QStringLiteral("Brak towarów w kartotece !");
inline const QString Komunikat_inwentaryzacja_wykonana = QStringLiteral("Inwentaryzacja została wykonana !");
inline const QString Komunikat_juz_wykonana =
    QStringLiteral("Ta inwentaryzacja została już wykonana ! Usuń ją i utwórz nową listę.");

// With negative stock off (SYSTEM.ST_UJEM "N"): the goods the shortages would take below zero,
// because more was issued of them after their count than the count left on the book.
inline const QString Komunikat_inwentaryzacja_ponizej_zera = QStringLiteral(
    "Po spisie wydano część towarów: %1. Wykonanie inwentaryzacji dałoby ujemny stan – wpisz ich ilość ponownie !");

// The list's rows as the window shows them.
inline const QString Lista_inwentaryzacji_z = QStringLiteral("select * from INWENT");
inline const QString Warunek_inwentaryzacji = QStringLiteral("ID_INW <> 0");
// Its row count, kept by the database (LISTY_ILE).
inline const QString Licznik_inwentaryzacji =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('INWENT') where ARCH = 'N'");

// A list from the goods file (TYP_TW 'T'): each article's book stock copied as its book and counted
// quantity. Refused while a list exists or when there are no goods. The number of rows.
int Tworz_liste_inwentaryzacji(Stanowisko& st);

// The counted quantity as typed: digits with a decimal comma and at most three decimals.
db::Decimal Ilosc_inwentaryzacji(const QString& tekst);

// What the count dialog offers for row id_inw when it opens, and the row as it read it: the count
// typed for the row, or for a row never counted the article's book stock as it is now (the list's
// for an article gone from the file), never the book of the list's making.
struct Liczenie_inwentaryzacji {
    int id_inw = 0;
    QString nazwa;
    bool policzona = false;  // a count was typed for the row
    db::Decimal ilosc;       // offered
    Odczyt_formularza odczyt;
    // The offer as the field shows it: a decimal comma, no trailing zeros ("10", "7,5").
    QString Tekst() const;
};
Liczenie_inwentaryzacji Do_liczenia_inwentaryzacji(Stanowisko& st, int id_inw);

inline const QString Komunikat_pozycji_brak = QStringLiteral("Tej pozycji nie ma już na liście inwentaryzacji !");
// "Ilość towaru A wpisano w międzyczasie na innym stanowisku. Otwórz okno ponownie !"
QString Komunikat_pozycji_zmienionej(const QString& nazwa);
// "Stan towaru A zmienił się w międzyczasie z 10 na 9. Sprawdź ilość i zatwierdź ją ponownie !"
QString Komunikat_stanu_zmienionego(const QString& nazwa, const QString& bylo, const QString& jest);

// Books the count of row id_inw: the counted quantity, the article's book stock at this moment
// (STAN_TW, the list's until then) and the difference between them, which the execution books.
// Refused for an executed list or a row that is gone. With the dialog's `oferta`: refused when the
// row changed since the dialog read it (another count typed); the offer confirmed unchanged writes
// nothing for a row already counted, and for a row never counted books the count equal to the
// book, refused when the book moved since it was offered (the offer then is stale).
void Zapisz_ilosc_inwentaryzacji(Stanowisko& st, int id_inw, const QString& tekst,
                                 const Liczenie_inwentaryzacji* oferta = nullptr);

// Deletes the list (every row but the fixed one).
void Usun_inwentaryzacje(Stanowisko& st);

struct Wykonana_inwentaryzacja {
    int id_rw = 0, id_pw = 0;  // 0: no document of that kind
    QString nr_rw, nr_pw;
    QStringList usuniete;  // codes of the differences left out: their article is no longer in the goods file
    QStringList bez_ceny;  // codes of the articles without a purchase price, valued at zero
};

// Executes the list: each counted row's difference as its count left it (the count less the book
// stock when it was typed), so goods moved before the count and after it both end with the book at
// the shelf: moves after the count stay booked. The shortages as one RW, the surpluses as one PW,
// dated dzis at czas, numbered in turn, "INWENTARYZACJA" as their remarks, their lines valued at
// the articles' net purchase prices and VAT rates; the stock moved by them; the list marked
// executed. A list executed already is refused, also when another workstation executed it
// meanwhile. A row whose article was deleted meanwhile has nothing to move and is left out; an
// article without a purchase price is valued at zero, its stock moved all the same.
Wykonana_inwentaryzacja Wykonaj_inwentaryzacje(Stanowisko& st, const QString& dzis, const QString& czas);

// What the user is told after an execution besides its message: the rows left out and the
// articles valued at zero. Empty when there are none.
QString Uwagi_do_wykonania(const Wykonana_inwentaryzacja& w);

// The printout of the list: the counting sheet (roznice false: the counted and difference
// columns left blank for the counter's hand) or the differences; every row, by article code.
report::Document Przygotuj_wydruk_inwentaryzacji(Stanowisko& st, bool roznice, const QString& data_wydruku);

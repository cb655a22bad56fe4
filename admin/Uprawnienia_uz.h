#pragma once
// The rights editor's rules: which users it offers, a user's rights as the editor shows them and
// their save. The 90 rights and their columns are core's (Prawa(), core/Uprawnienia.h).
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QSet>
#include <QString>

#include <vector>

struct Uzytkownik_uprawnien {
    QString kod;
    QString nazwa;
};

// Every user but the administrator and the placeholder row, archived users included, in the order
// the database returns them.
std::vector<Uzytkownik_uprawnien> Uzytkownicy_uprawnien(Stanowisko& st);

// The user's function (STATUS); empty when there is no such user.
QString Funkcja_uzytkownika(Stanowisko& st, const QString& kod);

// What the rights editor's save of the user's rights is booked against: his three rows, every
// right column, read before the rights it shows.
Odczyt_formularza Czytaj_prawa_do_edycji(Stanowisko& st, const QString& kod);
// Writes every right column of the user's three rows: "1" for the columns in `prawa` ("A1" ...
// "C27"), "0" for the others, in one unit. The administrator's rights are never written; a user
// without his rows (deleted meanwhile) is refused with "Tego użytkownika już nie ma !". With
// `odczyt`: refused when another workstation saved his rights since the editor read them.
void Zapisz_prawa(Stanowisko& st, const QString& kod, const QSet<QString>& prawa,
                  const Odczyt_formularza* odczyt = nullptr);

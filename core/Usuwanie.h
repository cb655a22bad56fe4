#pragma once
// The one delete confirmation of the list windows and the deletions behind it.
#include "core/Stanowisko.h"

#include <QString>

#include <functional>
#include <vector>

// One kind of row that the confirmation deletes: its code, the window caption and the question.
struct Rodzaj_usuwania {
    QString kod;
    QString tytul;
    QString pytanie;
};
const std::vector<Rodzaj_usuwania>& Rodzaje_usuwania();
const Rodzaj_usuwania* Znajdz_rodzaj_usuwania(const QString& kod);  // nullptr for an unknown code

// A receipt (PZ, PW, a purchase invoice or its correction) whose goods were issued since cannot
// be deleted while the stock may not fall below zero (SYSTEM.ST_UJEM "N").
inline const QString Komunikat_usuniecie_ponizej_zera =
    QStringLiteral("Towar z tego dokumentu został już wydany. Usunięcie dokumentu dałoby ujemny stan !");
// A document whose lines returned goods to stock (a sales correction's return) likewise.
inline const QString Komunikat_usuniecie_zwrotu_ponizej_zera =
    QStringLiteral("Towar zwrócony tym dokumentem został już wydany. Usunięcie dokumentu dałoby ujemny stan !");

// Deletes the row `id` of kind `kod` with everything that goes with it (stock reversal,
// lines, VAT summary, open items, cash and card rows; for "ZAW_TE"/"ZAW_BA" the charges of
// stay `pobyt` are gathered again into the work area `obszar` of the window showing them), all
// in one unit of work, then runs the
// list refresh registered for the kind. A failed statement rolls the whole deletion back, shows
// its message and aborts silently. False for an unknown code (nothing is done).
bool Usun(const QString& kod, int id, int pobyt = 0, const QString& obszar = {});
// The deletion itself, in the caller's transaction (no refresh, no commit); false for an
// unknown code.
bool Usun_wiersze(Stanowisko& st, const QString& kod, int id, int pobyt = 0);

// A kind whose deletion is a rule of a higher subsystem that checks again before it deletes (a
// company, a country): the subsystem leaves it here and the confirmation runs it; empty removes it.
void Zarejestruj_usuwanie(const QString& kod, std::function<void(Stanowisko&, int id)> usun);

// Where the list windows leave the refresh the deletion of a kind runs ("BA": Odswiez_bar, ...).
void Zarejestruj_odswiezanie_po_usunieciu(const QString& kod, std::function<void()> odswiez);

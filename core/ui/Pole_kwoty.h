#pragma once
// Amounts, quantities and percentages in the fields of forms: the one reading of what was typed
// (core/Liczba_wpisana) and the one text a field shows. Engines take and give Kwota;
// text exists only here, at the widgets.
#include "core/Liczba_wpisana.h"

#include <QString>

class QLineEdit;

// The amount typed ("1 234,56", "1.234,56", "1234.56"; empty is 0). A text that is no amount,
// can be read two ways or has more than two decimals ends the handler with a message naming it.
Kwota Kwota_pola(const QString& tekst);
Kwota Kwota_pola(const QLineEdit* pole);
// The text of an amount in a field ("1234,50").
QString Tekst_kwoty(Kwota kwota);
// The field rewritten as it is read (on leaving it); returns the amount.
Kwota Popraw_pole_kwoty(QLineEdit* pole);

// A quantity or percentage typed, with at most `miejsca` decimals, read as amounts are.
double Liczba_pola(const QString& tekst, int miejsca);
double Liczba_pola(const QLineEdit* pole, int miejsca);

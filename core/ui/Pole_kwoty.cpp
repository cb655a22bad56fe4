/*
 * Reads and writes amounts in form fields, with the QLineEdit overloads passing their text to the
 * QString ones.
 */
#include "core/ui/Pole_kwoty.h"

#include <QLineEdit>

Kwota Kwota_pola(const QString& tekst) { return Kwota_wpisana(tekst); }

Kwota Kwota_pola(const QLineEdit* pole) { return Kwota_pola(pole->text()); }

QString Tekst_kwoty(Kwota kwota) { return kwota.tekst(); }

// The text is read before it is replaced, so a refused one stays in the field.
Kwota Popraw_pole_kwoty(QLineEdit* pole) {
    const Kwota k = Kwota_pola(pole->text());
    pole->setText(Tekst_kwoty(k));
    return k;
}

double Liczba_pola(const QString& tekst, int miejsca) { return Liczba_wpisana(tekst, miejsca).toDouble(); }

double Liczba_pola(const QLineEdit* pole, int miejsca) { return Liczba_pola(pole->text(), miejsca); }

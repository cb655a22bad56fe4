#pragma once
// Amounts in the fields of forms: the one parser of what was typed and the one text a field
// shows. Engines take and give Kwota; text exists only here, at the widgets.
#include "core/Kwota.h"

#include <QString>

class QLineEdit;

// The amount typed: empty is 0, a decimal point counts as a comma, decimals beyond grosze are cut
// (as the field shows them once left). A text that is no amount ends the handler with "'…' nie
// jest poprawną wartością liczbową.".
Kwota Kwota_pola(const QString& tekst);
Kwota Kwota_pola(const QLineEdit* pole);
// The text of an amount in a field ("1234,50").
QString Tekst_kwoty(Kwota kwota);
// The field rewritten as it is read (on leaving it); returns the amount.
Kwota Popraw_pole_kwoty(QLineEdit* pole);

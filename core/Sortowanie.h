#pragma once
// Sort values of the list windows and the room-list text of reservations and stays.
#include <QString>

// A list's sort value (the grid field name, optionally followed by " DESC") and its ORDER BY
// text translate into each other; a value of neither side passes unchanged. The number column
// follows the numbering mode; the way back does not depend on it.
QString Kolumna_sortowania(const QString& wartosc, const QString& sposob_numeracji);
QString Kolumna_sortowania(const QString& wartosc);  // with the settings copy Sposob_numeracji
// The same for the sales document lists (invoices, corrections), whose rows keep their company's
// name (S_NAZWA_FI) for the order by the company.
QString Kolumna_sortowania_dokumentow(const QString& wartosc);
// The cash and bank lists, whose query is a union and orders by column positions.
QString Kolumna_sortowania_kasy(const QString& wartosc, const QString& sposob_numeracji);
QString Kolumna_sortowania_kasy(const QString& wartosc);

// The rooms as a comma list of at most 100 characters; a list cut short ends with ",,...".
QString Lista_pokoi_z(const QList<int>& pokoje);
// "R": the rooms chosen for the reservation being edited (L_POZREZ); anything else: the rooms
// of the stay being edited (L_POZOB, first bed slot). The rows of the work area `obszar` only.
QString Lista_pokoi(const QString& rodzaj, const QString& obszar);

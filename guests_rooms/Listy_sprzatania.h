#pragma once
// The cleaning list (rooms to clean, rooms whose stay ends today) and the repair list (rooms
// with a fault), laid out for printing. Reads only; prints nothing itself.
#include "platform/report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Transaction;
}  // namespace db

inline const QString Brak_do_sprzatania = QStringLiteral("Brak pokoi, które należy posprzątać !");
inline const QString Brak_do_naprawy = QStringLiteral("Brak pokoi, w których trzeba coś naprawić !");

struct Lista_sprzatania {
    QString dzis;               // "yyyy-MM-dd"
    QList<int> do_sprzatania;   // rooms in "Sprzątanie", ascending
    QList<int> konczace_pobyt;  // rooms with a stay that ends today, ascending, each once
    bool Pusta() const { return do_sprzatania.isEmpty() && konczace_pobyt.isEmpty(); }
};

Lista_sprzatania Czytaj_liste_sprzatania(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis);

// Ten rooms to a line, parted by ", " (none after the last); at least five lines. Rooms past the
// fiftieth go on to further lines.
QStringList Linie_pokoi(const QList<int>& pokoje);

report::Report Uklad_listy_sprzatania(const Lista_sprzatania& lista);
// Pages of the cleaning list; none when both parts are empty.
report::Document Lista_sprzatania_do_druku(const Lista_sprzatania& lista);

report::Report Uklad_listy_awarii();
// Pages of the repair list: one detail band per room in "Awaria" with what to repair, read by a
// query of its own; none when no room has a fault.
report::Document Lista_awarii_do_druku(db::Connection& polaczenie, db::Transaction& transakcja);

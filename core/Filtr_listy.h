#pragma once
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

// A condition of a list: a fragment with placeholders and the values they stand for. A filter's
// fragment is a row of conditions, each " and (...)"; typed text never enters it, only its
// placeholders do.
struct Warunek_listy {
    QString sql;
    db::Params wartosci;
    bool pusty() const { return sql.isEmpty(); }
};

// The filter of a list window: the conditions its filter dialog set, which the list's refresh
// adds to its own condition and whose values it binds.
class Filtr_listy {
public:
    // Keeps a value and returns a fresh placeholder for it (":F1", ":F2", ...).
    QString wartosc(const QVariant& value);
    // Appends " and " followed by the condition (over placeholders from wartosc()).
    void dodaj(const QString& warunek);
    // The conditions and their values at once, as a filter dialog built them.
    void ustaw(const Warunek_listy& warunek);
    void czysc();

    const QString& tekst() const { return warunek_.sql; }
    const db::Params& wartosci() const { return warunek_.wartosci; }
    bool pusty() const { return warunek_.pusty(); }

private:
    Warunek_listy warunek_;
};

// The WHERE clause of a list: " where (" + its own condition + ")" and the filter's conditions.
QString Gdzie_listy(const QString& warunek, const QString& filtr = {});

#pragma once
// Small statement helpers the rules share beside those of core/Stanowisko.h.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Opens the statement in the query's transaction and fetches every row; the number of rows.
int Otworz(db::Query& q, const QString& sql, const db::Params& p = {});

// Keys for an "in (...)" list: numbers only, never typed text; "0" (no key) for none.
template <class Klucze>
QString Lista_kluczy(const Klucze& klucze) {
    QStringList t;
    for (int k : klucze) t << QString::number(k);
    return t.isEmpty() ? QStringLiteral("0") : t.join(u',');
}

#pragma once
// The keys of a list read in pages, forwards from its first row and backwards from its last, and
// the keys of a plain statement: tests of the lists compare them.
#include "platform/data/DataSet.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace testlist {

inline QList<qint64> forwards(data::DataSet& list, const QString& key) {
    QList<qint64> out;
    const int n = list.fetchAll();
    const int column = list.fieldIndex(key);
    for (int row = 0; row < n; ++row) out << list.value(row, column).toLongLong();
    return out;
}

// The last page first, then each page before the ones held.
inline QList<qint64> backwards(data::DataSet& list, const QString& key) {
    QList<qint64> out;
    if (list.isEmpty()) return out;
    list.last();
    for (;;) {
        out.prepend(list.asInt(key));
        if (list.currentRow() <= 0) break;
        list.prior();
    }
    return out;
}

inline QList<qint64> plain(db::Connection& c, db::Transaction& t, const QString& sql, const QString& key) {
    t.ensureStarted();
    db::Query q(c, t);
    q.setSql(sql);
    q.open();
    QList<qint64> out;
    for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asInt(key);
    return out;
}

}  // namespace testlist

/*
 * Sets the text before binding, then fetches every row so the count is complete.
 */
#include "core/Zapytania.h"

int Otworz(db::Query& q, const QString& sql, const db::Params& p) {
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.fetchAll();
}

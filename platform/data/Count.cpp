#include "platform/data/DataSet.h"

// Counting the rows of a list on the server: before or after a row, all of them, or the count the
// database keeps; and a row's place in the order from the nearer end.
namespace data {
namespace {
// Rows a count from one end reads at most before it tries the other end: a page's worth from
// each end first, then more.
constexpr int kCountCaps[] = {64, 1024};
}  // namespace

int DataSet::count(const Row* anchor, bool after, int cap) const {
    // Rows before (or after) the anchor in the order, or all rows: counted on the server. The
    // server reads every row it counts, so a capped count walks an index of the sort column
    // (ascending, as most are) within the range and stops after cap rows.
    QStringList ranges = rangesFrom(anchor, !after, true);
    // The rows without a sort value before those of smaller values: the ascending walk of the
    // smaller values passes them first, so a capped count stops sooner when they are many.
    if (cap > 0 && ranges.size() == 3) ranges.swapItemsAt(1, 2);
    const QString from = "(" + source() + ") " + kAlias;
    const QString s = kAlias + "." + sortField_;
    int total = 0;
    for (const QString& where : ranges) {
        if (!holdsRows(where)) continue;
        const QString filtered = from + (where.isEmpty() ? QString() : " where " + where);
        db::Query q(connection_, transaction_);
        // Rows without a sort value (DataSet::nullSide), when few: the first rows of the ascending
        // order, counted among those; filtered by the null test, a capped walk would go on to the end
        // of the list when fewer than the cap are on the anchor's side.
        if (nullSide(where) && nullRows() < kNullProbe)
            q.setSql(QString("select count(*) from (select first %1 %2.* from %3 order by %4, %2.%5) %2 where %6")
                         .arg(nullRows())
                         .arg(kAlias, from, s, key_, where));
        else if (cap > 0)
            q.setSql(QString("select count(*) from (select first %1 1 as WIRU_X from %2%3)")
                         .arg(cap - total)
                         .arg(filtered, " order by " + kAlias + "." + sortField_));
        else
            q.setSql("select count(*) from " + filtered);
        q.bind(params_);
        bindAnchor(q, where, anchor);
        q.open();
        total += int(q.value(0).toLongLong());
        if (cap > 0 && total >= cap) break;
    }
    return total;
}

int DataSet::position(const Row& row) {
    // Counted from the nearer end: the rows before the row when they are few, else the rows after
    // it against the whole count; only a row far from both ends costs a long count. A row at
    // either end (a title click that keeps the current row, a find that reaches the last) costs
    // a short count from each.
    rowsAfter_ = -1;
    for (const int cap : kCountCaps) {
        const int before = count(&row, false, cap);
        if (before < cap) return before;
        const int after = count(&row, true, cap);
        if (after >= cap) continue;
        rowsAfter_ = after;
        if (total_ < 0) {
            const int shown = fetchedRows();
            setTotal(countAll());
            announce(shown);
        }
        return total_ - 1 - after;
    }
    return count(&row, false, 0);
}

const QString& DataSet::source(const QStringList& columns) const {
    if (lean_.isEmpty()) return base_;
    if (leanProbed_ != lean_) {
        // Its result columns, once per statement: a probe that reads no row.
        db::Query q(connection_, transaction_);
        q.setSql("select first 0 * from (" + lean_ + ") " + kAlias);
        q.bind(params_);
        q.open();
        leanColumns_.clear();
        for (int c = 0; c < q.fieldCount(); ++c) leanColumns_ << q.fieldName(c);
        leanProbed_ = lean_;
    }
    for (const QString& c : columns + QStringList{sortField_, key_})
        if (!leanColumns_.contains(c, Qt::CaseInsensitive)) return base_;
    return lean_;
}

int DataSet::countAll() const {
    if (countSql_.isEmpty() || lean_.isEmpty()) return count(nullptr, false, 0);
    db::Query q(connection_, transaction_);
    q.setSql(countSql_);
    q.open();
    return q.isEmpty() ? 0 : int(q.value(0).toLongLong());
}

void DataSet::setTotal(int total) {
    total_ = total;
    known_ = total;
    for (auto it = pages_.begin(); it != pages_.end();)
        it = it->first * kPage >= total ? pages_.erase(it) : std::next(it);
}

}  // namespace data

#include "platform/data/DataSet.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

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
        if (!holdsRows(where, anchor)) continue;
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
    // a short count from each. Past the first short counts, a row whose sort value lies in the
    // later half of the order's values is counted from the end first when the count of all rows is
    // at hand (known, or kept by the database): a find's hit near the end of a long list then costs
    // a count of the rows after it, up to half the list.
    rowsAfter_ = -1;
    // A row placed anew: the rows numbered from an earlier guess go (their count with them).
    leaveGuess();
    auto fromEnd = [&](int after) {
        rowsAfter_ = after;
        knowTotal();
        return total_ - 1 - after;
    };
    bool late = false;
    for (const int cap : kCountCaps) {
        if (cap != kCountCaps[0]) {
            // Past the first short counts, a list that shows a guessed number counts no more now.
            if (const int at = guessPlace(row); at >= 0) return at;
            late = totalAtHand() && placeGuess(row) > 0.5;
        }
        for (const bool after : {late, !late}) {
            const int n = count(&row, after, cap);
            if (n < cap) return after ? fromEnd(n) : n;
        }
    }
    if (late) {
        knowTotal();
        const int cap = total_ / 2 + 1;
        const int after = count(&row, true, cap);
        if (after < cap) return fromEnd(after);
    }
    return count(&row, false, 0);
}

namespace {
// A value as a number that grows with it in the order: numbers, dates, and texts by their first
// letters after those every value shares (prefix).
std::optional<double> ordinal(const QVariant& v, const QString& prefix) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDate: return double(v.toDate().toJulianDay());
    case QMetaType::QDateTime: return double(v.toDateTime().toMSecsSinceEpoch());
    case QMetaType::QString: {
        const QString s = v.toString();
        double x = 0, scale = 1;
        for (int i = int(prefix.size()); i < int(prefix.size()) + 6; ++i) {
            scale /= 65536;
            x += scale * (i < s.size() ? s[i].unicode() + 1 : 0);
        }
        return x;
    }
    default: return std::nullopt;
    }
}
}  // namespace

double DataSet::placeGuess(const Row& row) const {
    // Between the order's lowest and highest values, as if the values were spread evenly; nothing
    // known is the middle's left side.
    const QVariant& v = row[size_t(sortColumn_)];
    if (v.isNull()) return desc_ ? 1 : 0;
    const std::optional<QVariant> low = endValue(false), high = endValue(true);
    if (!low || !high || low->isNull() || high->isNull()) return 0;
    QString prefix;
    if (v.typeId() == QMetaType::QString) {
        const QString a = low->toString(), b = high->toString();
        while (prefix.size() < a.size() && prefix.size() < b.size() && a[prefix.size()] == b[prefix.size()])
            prefix += a[prefix.size()];
    }
    const auto x = ordinal(v, prefix), a = ordinal(*low, prefix), b = ordinal(*high, prefix);
    if (!x || !a || !b || *b <= *a) return 0;
    const double f = std::clamp((*x - *a) / (*b - *a), 0.0, 1.0);
    return desc_ ? 1 - f : f;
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

void DataSet::knowTotal() {
    if (total_ >= 0) return;
    const int shown = fetchedRows();
    setTotal(countAll());
    announce(shown);
}

void DataSet::setTotal(int total) {
    total_ = total;
    known_ = total;
    for (auto it = pages_.begin(); it != pages_.end();)
        it = it->first * kPage >= total ? pages_.erase(it) : std::next(it);
}

}  // namespace data

#include "platform/data/DataSet.h"

#include <algorithm>

// The pages of a list: the order and the ranges after a row, reading rows after an anchor, the
// page of a row, and the window of pages kept.
namespace data {
QString DataSet::orderBy(bool reverse) const {
    const bool down = desc_ != reverse;
    const QString dir = down ? " desc" : "";
    return " order by " + kAlias + "." + sortField_ + dir + ", " + kAlias + "." + key_ + dir;
}

QStringList DataSet::rangesFrom(const Row* anchor, bool reverse, bool split) const {
    // Rows after the anchor in the order (before it when reverse). Nulls of the sort column
    // come first in ascending order; the rows past the anchor lie in at most two ranges, each of
    // which the server can walk on an index of (sort column, key). Joined with an "or", the key's
    // test is kept off the key's own index: a bitmap of every key below the anchor's costs more
    // than the walk. Split, the rows of the anchor's own value make a range of their own with the
    // key compared plainly, next to an equality on the sort column: the walk of the index of
    // (sort column, key) then starts and stops at the anchor however many rows share its value
    // (a third of the guests have no city); the other values follow in one or two more ranges.
    const QString s = kAlias + "." + sortField_;
    const bool greater = desc_ == reverse;  // towards larger values in ascending terms
    const QString kcmp = greater ? " > " : " < ";
    const QString k = kAlias + "." + key_ + (split ? QString() : QStringLiteral(" + 0"));
    QStringList ranges;
    if (!anchor) {
        ranges << QString();
    } else {
        const QVariant& v = (*anchor)[size_t(sortColumn_)];
        if (v.isNull()) {
            ranges << "(" + s + " is null and " + k + kcmp + ":WIRU_K)";
            if (greater) ranges << "(" + s + " is not null)";
        } else if (split) {
            ranges << "(" + s + " = :WIRU_V and " + k + kcmp + ":WIRU_K)";
            ranges << "(" + s + kcmp + ":WIRU_V)";
            if (!greater) ranges << "(" + s + " is null)";
        } else {
            const QString sle = greater ? " >= " : " <= ";
            ranges << "(" + s + sle + ":WIRU_V and (" + s + kcmp + ":WIRU_V or " + k + kcmp + ":WIRU_K))";
            if (!greater) ranges << "(" + s + " is null)";
        }
    }
    return ranges;
}

bool DataSet::holdsRows(const QString& range, const Row* anchor) const {
    const QString s = kAlias + "." + sortField_;
    if (range == "(" + s + " is null)") return nullRows() > 0;
    // The values beyond the anchor's: none when it holds the order's last (first) value. The server
    // keeps no index bound beyond a value exact, so it would walk every row of the anchor's value
    // to find none: all of the list when every row has the same price.
    if (anchor) {
        const bool above = range == "(" + s + " > :WIRU_V)";
        if (above || range == "(" + s + " < :WIRU_V)") {
            const std::optional<QVariant> end = endValue(above);
            return !end || end->isNull() || *end != (*anchor)[size_t(sortColumn_)];
        }
    }
    if (range != "(" + s + " is not null)") return true;
    // The rows with a sort value, asked once per opening: a walk of them would read every row
    // without one when there are none (a list whose every row lacks the value). Nulls come last
    // in descending order: the first row along the index that way tells.
    if (values_ < 0) {
        db::Query q(connection_, transaction_);
        q.setSql("select first 1 " + s + " from (" + source() + ") " + kAlias + " order by " + s + " desc");
        q.bind(params_);
        q.open();
        values_ = !q.isEmpty() && !q.value(0).isNull() ? 1 : 0;
    }
    return values_ == 1;
}

std::optional<QVariant> DataSet::endValue(bool top) const {
    int& along = ends_[top ? 1 : 0];
    if (along == 0 || (!top && nullRows() >= kNullProbe)) return std::nullopt;
    // The highest value is the first of the descending order (nulls come last); the lowest the
    // least of the first rows of the ascending order, past its few nulls.
    const QString s = kAlias + "." + sortField_;
    db::Query q(connection_, transaction_);
    if (top)
        q.setSql("select first 1 " + s + " from (" + source() + ") " + kAlias + " order by " + s + " desc");
    else
        q.setSql(QString("select min(WIRU_S) from (select first %1 %2 as WIRU_S from (%3) %4 order by %2)")
                     .arg(nullRows() + 1)
                     .arg(s, source(), kAlias));
    q.bind(params_);
    // Asked once per opening: read along an index, or not at all.
    if (along < 0) along = q.plan().contains(QLatin1String("SORT")) ? 0 : 1;
    if (along == 0) return std::nullopt;
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

int DataSet::nullRows() const {
    if (nulls_ < 0) {
        // Nulls come first in ascending order: the first rows along the index tell.
        db::Query q(connection_, transaction_);
        q.setSql(QString("select count(*) from (select first %1 %2.%3 as WIRU_S from (%4) %2 order by %2.%3)"
                         " where WIRU_S is null")
                     .arg(kNullProbe)
                     .arg(kAlias, sortField_, source()));
        q.bind(params_);
        q.open();
        nulls_ = int(q.value(0).toLongLong());
    }
    return nulls_;
}

bool DataSet::nullSide(const QString& range) const {
    const QString s = kAlias + "." + sortField_, k = kAlias + "." + key_;
    return range == "(" + s + " is null)" || range == "(" + s + " is null and " + k + " < :WIRU_K)" ||
           range == "(" + s + " is null and " + k + " > :WIRU_K)";
}

void DataSet::bindAnchor(db::Query& q, const QString& range, const Row* anchor) const {
    if (!anchor) return;
    if (range.contains(":WIRU_V")) q.bind("WIRU_V", (*anchor)[size_t(sortColumn_)]);
    if (range.contains(":WIRU_K")) q.bind("WIRU_K", (*anchor)[size_t(keyColumn_)]);
}

DataSet::Row DataSet::rowOf(const db::Query& q) {
    Row r(size_t(q.fieldCount()));
    for (int c = 0; c < q.fieldCount(); ++c) r[size_t(c)] = q.value(c);
    return r;
}

void DataSet::readAfter(const Row* anchor, bool reverse, const Condition& extra, int limit,
                        const std::function<bool(Row&&)>& take, const QString& source, const QString& select) {
    // A search reads the first range only: the whole of it, not just the anchor's value.
    const QStringList ranges = rangesFrom(anchor, reverse, extra.sql.isEmpty());
    int read = 0;
    for (const QString& range : ranges) {
        if (!holdsRows(range, anchor)) continue;
        QStringList where;
        if (!range.isEmpty()) where << range;
        if (!extra.sql.isEmpty()) where << extra.sql;
        const QString from = "(" + (source.isEmpty() ? base_ : source) + ") " + kAlias;
        QStringList statements;
        // The rows without a sort value (of one side of the anchor's key), when few: the first rows of
        // the ascending order, read and sorted. Filtered by the null test, which the server bounds
        // no walk by, a read would go on to the end of the list when fewer than wanted are there.
        if (extra.sql.isEmpty() && nullSide(range) && nullRows() < kNullProbe)
            statements << QString("select %1 from (select first %2 %3.* from %4 order by %3.%5, %3.%6) %3 where %7%8")
                              .arg(select)
                              .arg(nullRows())
                              .arg(kAlias, from, sortField_, key_, range, orderBy(reverse));
        if (statements.isEmpty() && extra.sql.isEmpty()) {
            QString sql = "select " + select + " from " + from;
            if (!where.isEmpty()) sql += " where " + where.join(" and ");
            statements << sql + orderBy(reverse);
        } else if (statements.isEmpty()) {
            // A search looks only at the next rows along the index, in the first range (rows of a
            // later range come after all of its rows); find goes on from there.
            if (range != ranges.front()) return;
            const QString dir = desc_ != reverse ? " desc" : "";
            const QString sorted = " order by coalesce(" + kAlias + "." + sortField_ + ", " + kAlias + "." +
                                   sortField_ + ")" + dir + ", " + kAlias + "." + key_ + " + 0" + dir;
            statements << QString("select %1 from (select first %2 * from %3%4%5) %6 where %7%8")
                              .arg(select)
                              .arg(searchWindow_)
                              .arg(from, range.isEmpty() ? QString() : " where " + range, orderBy(reverse), kAlias,
                                   extra.sql, sorted);
        }
        for (QString sql : statements) {
            if (limit > 0) sql += QString(" rows %1").arg(limit - read);
            db::Query q(connection_, transaction_);
            q.setSql(sql);
            q.bind(params_);
            q.bind(extra.params);
            bindAnchor(q, range, anchor);
            q.open();
            if (fields_.empty() && source.isEmpty()) {
                for (int c = 0; c < q.fieldCount(); ++c) fields_.push_back(q.fieldName(c));
                sortColumn_ = fieldIndex(sortField_);
                keyColumn_ = fieldIndex(key_);
                if (sortColumn_ < 0 || keyColumn_ < 0)
                    throw db::Error("Brak pola " + (sortColumn_ < 0 ? sortField_ : key_));
            }
            for (bool row = !q.isEmpty(); row; row = q.next()) {
                ++read;
                if (!take(rowOf(q))) return;
                if (limit > 0 && read >= limit) return;
            }
        }
    }
}

void DataSet::loadLastPage() {
    const int lastPage = (total_ - 1) / kPage;
    if (pages_.count(lastPage)) return;
    // The end of the order read backwards: the last rows without walking to them.
    std::vector<Row> rows;
    const int n = total_ - lastPage * kPage;
    readAfter(nullptr, true, {}, n, [&](Row&& r) {
        rows.push_back(std::move(r));
        return true;
    });
    std::reverse(rows.begin(), rows.end());
    pages_[lastPage] = Page{std::move(rows), ++clock_};
}

int DataSet::placeKey(const QVariant& key, int from, const Row* anchor) {
    // The key's row and the number of rows before it in this order: both from the server.
    db::Query q(connection_, transaction_);
    q.setSql("select * from (" + base_ + ") " + kAlias + " where " + kAlias + "." + key_ + " = :WIRU_K");
    q.bind(params_);
    q.bind("WIRU_K", key);
    q.open();
    if (q.isEmpty()) return -1;
    const Row row = rowOf(q);
    q.close();
    // A row shortly after the anchor (row from - 1, or the start of the list): the keys between
    // them read along the index tell its place, with no count from an end of a long list.
    int at = -1;
    rowsAfter_ = -1;
    if (from >= 0 && searchWindow_ > 0) {
        int between = 0;
        readAfter(
            anchor, false, {}, searchWindow_,
            [&](Row&& r) {
                if (r[0] == key) {
                    at = from + between;
                    return false;
                }
                ++between;
                return true;
            },
            source(), kAlias + "." + key_);
    }
    if (at < 0) at = position(row);
    placeAround(row, at, rowsAfter_ == 0);
    return at;
}

void DataSet::placeAround(const Row& row, int at, bool last) {
    // The page that holds the row, read outwards from it (no walk from the start).
    const int page = at / kPage;
    const int offset = at % kPage;
    std::vector<Row> rows;
    if (offset > 0)
        readAfter(&row, true, {}, offset, [&](Row&& r) {
            rows.push_back(std::move(r));
            return true;
        });
    std::reverse(rows.begin(), rows.end());
    rows.push_back(row);
    const int after = kPage - offset;  // the rest of the page and one row more
    int more = 0;
    // The last row, as just counted: nothing after it to read.
    if (!last)
        readAfter(&row, false, {}, after, [&](Row&& r) {
            if (++more < after) rows.push_back(std::move(r));
            return true;
        });
    const int before = fetchedRows();
    if (more < after)
        setTotal(page * kPage + int(rows.size()));  // the order ends on this page
    else
        known_ = std::max(known_, (page + 1) * kPage);
    pages_[page] = Page{std::move(rows), ++clock_};
    announce(before);
}

const DataSet::Row* DataSet::listRow(int row) {
    // Numbered from a guess, the rows may run past the count until the end is reached.
    if (!listOpen_ || row < 0 || (total_ >= 0 && row >= total_ && !guess_)) return nullptr;
    int page = row / kPage;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        const quint64 guess = guessId_;
        if (!read([&] { loadPage(page); })) return nullptr;
        // Renumbered on the way (a guessed number counted, or an end of the list reached): the
        // row asked for under its old number.
        if (guess != guessId_ && renumberedBy_ != 0) {
            row += renumberedBy_;
            if (row < 0 || (total_ >= 0 && row >= total_)) return nullptr;
            page = row / kPage;
            if (!pages_.count(page) && !read([&] { loadPage(page); })) return nullptr;
        }
        it = pages_.find(page);
        if (it == pages_.end()) return nullptr;
    }
    it->second.used = ++clock_;
    const size_t at = size_t(row % kPage);
    return at < it->second.rows.size() ? &it->second.rows[at] : nullptr;
}

void DataSet::loadPage(int page) {
    std::vector<Row> rows;
    bool more = false;
    auto collect = [&](Row&& r) {
        if (int(rows.size()) == kPage) {
            more = true;
            return false;
        }
        rows.push_back(std::move(r));
        return true;
    };
    auto prev = pages_.find(page - 1);
    auto nextPage = pages_.find(page + 1);
    const bool afterPrev = prev != pages_.end() && int(prev->second.rows.size()) == kPage;
    const bool beforeNext = nextPage != pages_.end() && !nextPage->second.rows.empty();
    if (guess_ && (page == 0 || (!afterPrev && !beforeNext))) {
        // Not next to a row numbered from the guess: the pages between read when they are few (a
        // screen of rows), else the exact numbers first.
        const auto near = std::min_element(pages_.begin(), pages_.end(), [&](const auto& a, const auto& b) {
            return std::abs(a.first - page) < std::abs(b.first - page);
        });
        if (page > 0 && near != pages_.end() && std::abs(near->first - page) <= kNearPages) {
            for (int p = near->first + (page > near->first ? 1 : -1); p != page; p += page > near->first ? 1 : -1)
                if (!pages_.count(p)) loadPage(p);
            if (guess_ && pages_.count(page + (page > near->first ? -1 : 1))) return loadPage(page);
        }
        settle();
        if (pages_.count(page)) return;
        prev = pages_.find(page - 1);
        nextPage = pages_.find(page + 1);
    }
    if (page == 0) {
        readAfter(nullptr, false, {}, kPage + 1, collect);
    } else if (prev != pages_.end() && int(prev->second.rows.size()) == kPage) {
        const Row anchor = prev->second.rows.back();
        readAfter(&anchor, false, {}, kPage + 1, collect);
    } else if (nextPage != pages_.end() && !nextPage->second.rows.empty()) {
        const Row anchor = nextPage->second.rows.front();
        readAfter(&anchor, true, {}, kPage, collect);
        std::reverse(rows.begin(), rows.end());
        more = true;
        if (guess_ && int(rows.size()) < kPage) {
            // The start of the list, reached from a guessed number: the first row is row 0.
            renumber(guess_->placed - ((page + 1) * kPage - int(rows.size())));
            if (renumberedBy_ != 0) return;
        }
    } else {
        // Nothing near: the server skips to the page (a drag of the scroll bar far down).
        db::Query q(connection_, transaction_);
        q.setSql(QString("select * from (%1) %2%3 rows %4 to %5")
                     .arg(base_, kAlias, orderBy(false))
                     .arg(page * kPage + 1)
                     .arg(page * kPage + kPage + 1));
        q.bind(params_);
        q.open();
        for (bool more_rows = !q.isEmpty(); more_rows; more_rows = q.next())
            if (!collect(rowOf(q))) break;
    }
    if (!more && guess_) {
        // The end of the list, reached from a guessed number: the last row is the count's last.
        renumber(guess_->placed + total_ - page * kPage - int(rows.size()));
        if (renumberedBy_ != 0) return;
    }
    if (!more) {
        total_ = page * kPage + int(rows.size());
        known_ = std::min(known_, total_);
    }
    if (page == 0 && known_ == 0) known_ = int(rows.size());
    if (rows.empty()) return;
    pages_[page] = Page{std::move(rows), ++clock_};
    trim();
}

void DataSet::trim() {
    // A window of pages: the ones farthest from the current row go first.
    const int here = std::max(current_, 0) / kPage;
    while (int(pages_.size()) > kMaxPages) {
        auto far = pages_.begin();
        for (auto it = pages_.begin(); it != pages_.end(); ++it)
            if (std::abs(it->first - here) > std::abs(far->first - here)) far = it;
        if (far->first == here) break;
        pages_.erase(far);
    }
}
}  // namespace data

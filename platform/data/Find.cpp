#include "platform/data/DataSet.h"

#include "platform/text/Cp1250.h"

#include <algorithm>
#include <string_view>

// Server-side find in a list: the next rows along the index, else the rows holding every
// three-letter piece of the text, else (a common text) a walk along the index to the next hit, else
// one pass that also learns the row count.
namespace data {

int DataSet::find(const QStringList& columns, const QString& text,
                  const std::function<bool(const std::vector<QVariant>&)>& matches, int from) {
    if (!isOpen() || text.isEmpty()) return -1;
    from = std::max(from, 0);
    if (!list_) {
        fetchAll();
        std::vector<int> index;
        for (const QString& c : columns) index.push_back(fieldIndex(c));
        std::vector<QVariant> values(columns.size());
        for (int r = from; r < query_->rowCount(); ++r) {
            for (size_t i = 0; i < index.size(); ++i)
                values[i] = index[i] < 0 ? QVariant() : query_->value(r, index[i]);
            if (matches(values)) return r;
        }
        return -1;
    }
    // A text outside the code page cannot occur in the database.
    if (text::fromCp1250(text::toCp1250(text)) != text) return -1;
    QStringList joined;
    for (const QString& c : columns) joined << "coalesce(" + kAlias + "." + c + " || '', '')";
    QString containing = "(" + joined.join(" || ") + ") containing :WIRU_TXT";
    if (!searchColumn_.isEmpty() && columns == searchColumns_) {
        const QString column = kAlias + "." + searchColumn_;
        containing = searchOrNull_
                         ? "(" + column + " containing :WIRU_TXT or (" + column + " is null and " + containing + "))"
                         : column + " containing :WIRU_TXT";
    }
    // A kept column that holds the joined texts stands for the columns: the search reads it alone.
    const bool alone = searchAlone_ && columns == searchColumns_;
    const QStringList read = alone ? QStringList{searchColumn_} : columns;
    findSource_ = source(read);
    Row anchor;
    if (from > 0) {
        const Row* a = listRow(from - 1);
        if (!a) return -1;
        anchor = *a;
    }
    // The search reads only the key, the sort column and the searched columns; the hit's page is
    // then placed by its key.
    const Condition search{containing, {{"WIRU_TXT", text}}};
    QStringList selected{kAlias + "." + key_, kAlias + "." + sortField_};
    for (const QString& c : read) selected << kAlias + "." + c;
    const QString select = selected.join(", ");
    std::vector<QVariant> values(read.size());
    auto accepted = [&](const Row& r) {
        for (size_t i = 0; i < values.size(); ++i) values[i] = r[i + 2];
        return matches(values);
    };
    // The next rows along the index: a near hit costs no pass over the list.
    QVariant hit;
    if (searchWindow_ > 0)
        readAfter(
            from > 0 ? &anchor : nullptr, false, search, 0,
            [&](Row&& r) {
                if (!accepted(r)) return true;
                hit = r[0];
                return false;
            },
            findSource_, select);
    // Its place: the rows between it and the anchor, read again.
    if (!hit.isNull()) return placeKey(hit, from, from > 0 ? &anchor : nullptr);
    if (!trigrams_.isEmpty() && containing.contains(searchColumn_ + " containing")) {
        // The rows that hold every piece of the text, when the text has pieces and few rows hold
        // them: they hold every hit.
        if (const auto key = indexedHit(from > 0 ? &anchor : nullptr, text, search, select, accepted))
            return key->isNull() ? -1 : placeKey(*key);
        // Else the text is common (or too short for pieces): its next hit is near, and a walk along
        // the index stops there.
        if (const auto key = walkedHit(from > 0 ? &anchor : nullptr, search, select, accepted))
            return key->isNull() ? -1 : placeKey(*key);
    }
    // Else one pass over the list.
    Row r;
    if (!firstHit(from > 0 ? &anchor : nullptr, search, select, r)) return -1;
    if (accepted(r)) return placeKey(r[0]);
    // The server's test let through a row the comparison here refuses: the rest of the hits are
    // read in the table's order, sorted, and compared one by one.
    Row after(fields_.size());
    after[size_t(sortColumn_)] = r[1];
    after[size_t(keyColumn_)] = r[0];
    const QString dir = desc_ ? " desc" : "";
    const QString sorted = " order by coalesce(" + kAlias + "." + sortField_ + ", " + kAlias + "." + sortField_ + ")" +
                           dir + ", " + kAlias + "." + key_ + " + 0" + dir;
    for (const QString& range : rangesFrom(&after, false)) {
        db::Query q(connection_, transaction_);
        q.setSql("select " + select + " from (" + findSource_ + ") " + kAlias + " where " + range + " and " +
                 search.sql + sorted);
        q.bind(params_);
        q.bind(search.params);
        bindAnchor(q, range, &after);
        q.open();
        for (bool more = !q.isEmpty(); more; more = q.next()) {
            const Row h = rowOf(q);
            if (accepted(h)) return placeKey(h[0]);
        }
    }
    return -1;
}

bool DataSet::firstHit(const Row* anchor, const Condition& search, const QString& select, Row& hit) {
    // Per range after the anchor: the first sort value among its hits, and the first key among its
    // hits without a sort value; the same pass counts the list.
    const QStringList ranges = rangesFrom(anchor, false);
    const QString agg = desc_ ? "max" : "min";
    const QString s = kAlias + "." + sortField_;
    const QString k = kAlias + "." + key_;
    // A count the database keeps gives the row count: the pass then reads only the search's hits.
    if (!countSql_.isEmpty() && findSource_ == lean_) knowTotal();
    const bool counting = total_ < 0;
    QStringList parts;
    if (counting) parts << "count(*)";
    for (const QString& range : ranges) {
        // The search's test first: few rows pass it, and only those are compared with the anchor.
        const QString in = counting ? search.sql + (range.isEmpty() ? QString() : " and " + range)
                                    : (range.isEmpty() ? QStringLiteral("1 = 1") : range);
        parts << agg + "(iif(" + s + " is null and " + in + ", " + k + ", null))";
        parts << agg + "(iif(" + in + ", " + s + ", null))";
    }
    const QString from = "(" + findSource_ + ") " + kAlias;
    auto bindAll = [&](db::Query& q) {
        q.bind(params_);
        q.bind(search.params);
        bindAnchor(q, q.sql(), anchor);
    };
    db::Query q(connection_, transaction_);
    q.setSql("select " + parts.join(", ") + " from " + from + (counting ? QString() : " where " + search.sql));
    bindAll(q);
    q.open();
    const int first = counting ? 1 : 0;
    if (counting) {
        const int shown = fetchedRows();
        setTotal(int(q.value(0).toLongLong()));
        announce(shown);
    }
    std::vector<std::pair<QVariant, QVariant>> firsts;  // (key without a sort value, sort value)
    for (int i = 0; i < int(ranges.size()); ++i)
        firsts.emplace_back(q.value(first + 2 * i), q.value(first + 1 + 2 * i));
    q.close();
    for (int i = 0; i < int(ranges.size()); ++i) {
        const auto& [nullKey, value] = firsts[size_t(i)];
        // Nulls of the sort column come first in ascending order, last in descending.
        const bool byKey = !nullKey.isNull() && (!desc_ || value.isNull());
        if (!byKey && value.isNull()) continue;
        db::Query h(connection_, transaction_);
        const QString range = ranges[i].isEmpty() ? QString() : ranges[i] + " and ";
        if (byKey) {
            h.setSql("select " + select + " from " + from + " where " + k + " = :WIRU_HIT");
            h.bind(params_);
            h.bind("WIRU_HIT", nullKey);
        } else {
            h.setSql("select first 1 " + select + " from " + from + " where " + range + s + " = :WIRU_HIT and " +
                     search.sql + orderBy(false));
            bindAll(h);
            h.bind("WIRU_HIT", value);
        }
        h.open();
        if (h.isEmpty()) continue;  // changed meanwhile
        hit = rowOf(h);
        return true;
    }
    return false;
}

std::optional<QVariant> DataSet::indexedHit(const Row* anchor, const QString& text, const Condition& search,
                                            const QString& select, const std::function<bool(const Row&)>& accepted) {
    if (text.size() < 3) return std::nullopt;
    QString upper;
    try {
        db::Query q(connection_, transaction_);
        q.setSql("select " + upper_ + " from RDB$DATABASE");
        q.bind("WIRU_TXT", text);
        q.open();
        upper = q.value(0).toString();
    } catch (const db::Error&) {
        return std::nullopt;  // longer than the column: the pass answers
    }
    QStringList pieces;
    for (int i = 0; i + 3 <= upper.size(); ++i)
        if (!pieces.contains(upper.mid(i, 3))) pieces << upper.mid(i, 3);
    Days days;
    if (!searchDate_.isEmpty() && !datePieces(upper, pieces, days)) return std::nullopt;
    if (pieces.isEmpty()) return std::nullopt;
    // The rarest piece leads; the others are looked up by key. Each piece's holders are counted
    // along the index up to the fewest counted so far: a count that gathered the holders first
    // would read every holder of a common piece. Pieces of digits alone (years, numbers) are
    // counted last: they are the common ones.
    std::stable_partition(pieces.begin(), pieces.end(), [](const QString& p) {
        return std::any_of(p.begin(), p.end(), [](QChar c) { return !c.isDigit(); });
    });
    {
        int rarest = -1;
        qint64 fewest = searchHolders_;
        db::Query q(connection_, transaction_);
        q.setSql("select count(*) from (select first (:WIRU_N) 1 as WIRU_X from " + trigrams_ +
                 " where TRI = :WIRU_P order by TRI)");
        for (int i = 0; i < pieces.size() && fewest > 0; ++i) {
            q.bind("WIRU_N", fewest);
            q.bind("WIRU_P", pieces[i]);
            q.open();
            const qint64 n = q.value(0).toLongLong();
            q.close();
            if (n < fewest) fewest = n, rarest = i;
        }
        if (rarest < 0) return std::nullopt;
        pieces.swapItemsAt(0, rarest);
    }
    QString holders = "select D." + key_ + " as WIRU_C from " + trigrams_ + " D where D.TRI = :WIRU_P0";
    for (int i = 1; i < pieces.size(); ++i)
        holders += QString(" and exists(select 1 from %1 E where E.%2 = D.%2 and E.TRI = :WIRU_P%3)")
                       .arg(trigrams_, key_)
                       .arg(i);
    // The rows whose pieces are not written yet join the holders, unless they are many.
    if (!pending_.isEmpty()) {
        db::Query q(connection_, transaction_);
        q.setSql(QString("select count(*) from (select first %1 1 as WIRU_X from (%2) WIRU_Z)")
                     .arg(searchHolders_)
                     .arg(pending_));
        q.open();
        const qint64 n = q.value(0).toLongLong();
        if (n >= searchHolders_) return std::nullopt;
        if (n > 0) holders += " union " + pending_;
    }
    // The rows whose pieces leave part of the column out join the holders, unless they are many.
    const SearchOwners owners = owners_ ? owners_(text) : SearchOwners{};
    if (!owners.sql.isEmpty()) {
        db::Query q(connection_, transaction_);
        q.setSql(QString("select count(*) from (select first %1 1 as WIRU_X from (%2) WIRU_O)")
                     .arg(searchHolders_)
                     .arg(owners.sql));
        q.bind(owners.params);
        q.open();
        const qint64 n = q.value(0).toLongLong();
        if (n >= searchHolders_) return std::nullopt;
        if (n > 0) holders += " union " + owners.sql;
    }
    // The holders lead the join (an outer join keeps its order); each is read by its key.
    const QString from = "(" + holders + ") WIRU_D left join (" + findSource_ + ") " + kAlias + " on " + kAlias + "." +
                         key_ + " = WIRU_D.WIRU_C";
    for (const QString& range : rangesFrom(anchor, false)) {
        std::optional<Row> hit;
        {
            db::Query q(connection_, transaction_);
            q.setSql("select " + select + " from " + from + " where " + kAlias + "." + key_ + " is not null and " +
                     (range.isEmpty() ? QString() : range + " and ") + search.sql + orderBy(false));
            q.bind(params_);
            q.bind(search.params);
            q.bind(owners.params);
            for (int i = 0; i < pieces.size(); ++i) q.bind(QString("WIRU_P%1").arg(i), pieces[i]);
            bindAnchor(q, range, anchor);
            q.open();
            for (bool more = !q.isEmpty(); more && !hit; more = q.next()) {
                Row h = rowOf(q);
                if (accepted(h)) hit = std::move(h);
            }
        }
        // The rows of the text's days, read by the date's index: the nearer of the two hits.
        if (days.beyond.isValid())
            if (std::optional<Row> d = datedHit(range, anchor, days, search, select, accepted))
                if (!hit || ((*d)[0] != (*hit)[0] && comesBefore(*d, *hit))) hit = std::move(d);
        if (hit) return (*hit)[0];
    }
    return QVariant();
}

bool DataSet::datePieces(const QString& text, QStringList& pieces, Days& days) {
    // The text laid over a date at each offset that overlaps it: where its letters there fit the
    // date's shape, a row may hold it so, and then its pieces wholly inside the date are not kept.
    static const QString shape = QStringLiteral("0000-00-00");
    const int n = int(text.size()), w = int(shape.size());
    auto fits = [&](int at, QChar c) { return shape[at] == u'-' ? c == u'-' : (c >= u'0' && c <= u'9'); };
    QStringList kept = pieces;
    bool inside = false;
    for (int o = 1 - n; o < w; ++o) {
        const int a = std::max(0, -o), b = std::min(n, w - o);
        bool ok = true;
        for (int i = a; i < b && ok; ++i) ok = fits(o + i, text[i]);
        if (!ok) continue;
        if (a == 0 && b == n) {
            inside = true;
            continue;
        }
        QStringList outside;
        for (int i = 0; i + 3 <= n; ++i)
            if (i < a || i + 3 > b) outside << text.mid(i, 3);
        kept.removeIf([&](const QString& p) { return !outside.contains(p); });
    }
    pieces = kept;
    days = {};
    if (pieces.isEmpty()) return false;
    if (!inside) return true;
    // The days whose text holds it, from the earliest date held to the end of next year; any
    // later date counts.
    const QDate today = QDate::currentDate();
    days.beyond = QDate(today.year() + 2, 1, 1);
    QDate day;
    {
        db::Query q(connection_, transaction_);
        q.setSql(searchDateLowest_);
        q.open();
        if (!q.isEmpty()) day = q.value(0).toDate();
    }
    if (!day.isValid() || day > days.beyond) day = days.beyond;
    char t[11] = "0000-00-00";
    const QByteArray wanted = text.toLatin1();
    for (; day < days.beyond; day = day.addDays(1)) {
        const int y = day.year(), m = day.month(), d = day.day();
        t[0] = char('0' + y / 1000 % 10), t[1] = char('0' + y / 100 % 10), t[2] = char('0' + y / 10 % 10);
        t[3] = char('0' + y % 10), t[5] = char('0' + m / 10), t[6] = char('0' + m % 10);
        t[8] = char('0' + d / 10), t[9] = char('0' + d % 10);
        if (std::string_view(t, 10).find(std::string_view(wanted.constData(), size_t(wanted.size()))) ==
            std::string_view::npos)
            continue;
        if (!days.ranges.empty() && days.ranges.back().second.addDays(1) == day)
            days.ranges.back().second = day;
        else if (int(days.ranges.size()) == kDateRanges)
            return false;
        else
            days.ranges.emplace_back(day, day);
    }
    return true;
}

std::optional<DataSet::Row> DataSet::datedHit(const QString& range, const Row* anchor, const Days& days,
                                              const Condition& search, const QString& select,
                                              const std::function<bool(const Row&)>& accepted) {
    const QString column = kAlias + "." + searchDate_;
    QStringList any;
    db::Params values;
    for (size_t i = 0; i < days.ranges.size(); ++i) {
        any << QString("%1 between :WIRU_DA%2 and :WIRU_DB%2").arg(column).arg(i);
        values.push_back({QString("WIRU_DA%1").arg(i), days.ranges[i].first});
        values.push_back({QString("WIRU_DB%1").arg(i), days.ranges[i].second});
    }
    any << column + " >= :WIRU_DZ";
    values.push_back({"WIRU_DZ", days.beyond});
    db::Query q(connection_, transaction_);
    q.setSql("select " + select + " from (" + findSource_ + ") " + kAlias + " where " +
             (range.isEmpty() ? QString() : range + " and ") + "(" + any.join(" or ") + ") and " + search.sql +
             orderBy(false));
    q.bind(params_);
    q.bind(search.params);
    q.bind(values);
    bindAnchor(q, range, anchor);
    q.open();
    for (bool more = !q.isEmpty(); more; more = q.next()) {
        Row h = rowOf(q);
        if (accepted(h)) return h;
    }
    return std::nullopt;
}

bool DataSet::comesBefore(const Row& a, const Row& b) {
    // Asked of the server: its order of the sort values is the list's.
    Row at(fields_.size());
    at[size_t(sortColumn_)] = b[1];
    at[size_t(keyColumn_)] = b[0];
    QStringList before;
    for (const QString& range : rangesFrom(&at, true)) before << "(" + (range.isEmpty() ? "1 = 1" : range) + ")";
    if (before.isEmpty()) return false;
    db::Query q(connection_, transaction_);
    q.setSql("select count(*) from (" + findSource_ + ") " + kAlias + " where " + kAlias + "." + key_ +
             " = :WIRU_HIT and (" + before.join(" or ") + ")");
    q.bind(params_);
    q.bind("WIRU_HIT", a[0]);
    bindAnchor(q, q.sql(), &at);
    q.open();
    return q.value(0).toLongLong() > 0;
}

std::optional<QVariant> DataSet::walkedHit(const Row* anchor, const Condition& search, const QString& select,
                                           const std::function<bool(const Row&)>& accepted) {
    // Per range after the anchor, the first row the search holds along the index of the order; a
    // row the comparison here refuses becomes the anchor of the next step.
    Row after;
    for (;;) {
        bool refused = false;
        for (const QString& range : rangesFrom(anchor, false)) {
            if (!holdsRows(range)) continue;
            const QString from = "(" + findSource_ + ") " + kAlias;
            QString sql;
            if (nullSide(range)) {
                // The rows without a sort value, as readAfter reads them; the server bounds no walk
                // by the null test, so many of them are left to the pass.
                if (nullRows() >= kNullProbe) return std::nullopt;
                sql = QString(
                          "select first 1 %1 from (select first %2 %3.* from %4 order by %3.%5, %3.%6) %3"
                          " where %7 and %8%9")
                          .arg(select)
                          .arg(nullRows())
                          .arg(kAlias, from, sortField_, key_, range, search.sql, orderBy(false));
            } else {
                sql = "select first 1 " + select + " from " + from + " where " +
                      (range.isEmpty() ? QString() : range + " and ") + search.sql + orderBy(false);
            }
            db::Query q(connection_, transaction_);
            q.setSql(sql);
            q.bind(params_);
            q.bind(search.params);
            bindAnchor(q, range, anchor);
            q.open();
            if (q.isEmpty()) continue;
            const Row h = rowOf(q);
            if (accepted(h)) return h[0];
            after.assign(fields_.size(), QVariant());
            after[size_t(sortColumn_)] = h[1];
            after[size_t(keyColumn_)] = h[0];
            anchor = &after;
            refused = true;
            break;
        }
        if (!refused) return QVariant();
    }
}

}  // namespace data

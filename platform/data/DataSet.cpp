#include "platform/ui/DataSet.h"

#include <climits>

#include "platform/text/Cp1250.h"

#include <algorithm>

namespace ui {
namespace {
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a == b;
}

const QString kAlias = QStringLiteral("WIRU_T");
// Rows a search looks at along the index before it reads the rest of the range in bulk.
constexpr int kSearchWindow = 512;
// Rows a count from one end reads at most before it tries the other end.
constexpr int kCountCap = 1024;
}  // namespace

DataSet::DataSet(db::Connection& connection, db::Transaction& transaction, QObject* parent)
    : QObject(parent),
      connection_(connection),
      transaction_(transaction),
      query_(std::make_unique<db::Query>(connection, transaction)) {}

DataSet::~DataSet() = default;

void DataSet::setSql(const QString& sql) {
    lost_ = false;
    const bool wasOpen = isOpen();
    list_ = false;
    listOpen_ = false;
    pages_.clear();
    fields_.clear();
    query_->setSql(sql);
    current_ = -1;
    bof_ = eof_ = true;
    if (wasOpen) emit reopened();
}

void DataSet::setList(const QString& selectWhere, const QString& sortText, const QString& key) {
    lost_ = false;
    const bool wasOpen = isOpen();
    query_->close();
    list_ = true;
    listOpen_ = false;
    base_ = selectWhere;
    lean_.clear();
    searchColumns_.clear();
    searchColumn_.clear();
    countSql_.clear();
    trigrams_.clear();
    upper_.clear();
    QString sort = sortText.trimmed();
    desc_ = sort.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
    if (desc_) sort.chop(5);
    sortField_ = sort.trimmed();
    key_ = key;
    params_.clear();
    pages_.clear();
    fields_.clear();
    total_ = -1;
    known_ = 0;
    current_ = -1;
    bof_ = eof_ = true;
    if (wasOpen) emit reopened();
}

QString DataSet::sql() const {
    if (!list_) return query_->sql();
    return base_ + " order by " + sortField_ + (desc_ ? " DESC" : "") + ", " + key_ + (desc_ ? " DESC" : "");
}

void DataSet::bind(const db::Params& params) {
    if (!list_) {
        query_->bind(params);
        return;
    }
    for (const auto& p : params) {
        auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& q) { return q.first == p.first; });
        if (it != params_.end())
            it->second = p.second;
        else
            params_.push_back(p);
    }
}

void DataSet::open() {
    lost_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    if (list_) {
        pages_.clear();
        total_ = -1;
        known_ = 0;
        listOpen_ = true;
        try {
            loadPage(0);
        } catch (...) {
            listOpen_ = false;
            pages_.clear();
            emit reopened();
            throw;
        }
        if (total_ != 0) {
            current_ = 0;
            eof_ = false;
        }
        emit reopened();
        emit currentChanged(current_);
        return;
    }
    try {
        query_->open();
        query_->seek(kFirstScreen - 1);  // reads the first screen; leaves the query where it stops
    } catch (...) {
        query_->close();
        emit reopened();
        throw;
    }
    if (!query_->isEmpty()) {
        current_ = 0;
        query_->seek(0);
        eof_ = false;
    }
    emit reopened();
    emit currentChanged(current_);
}

void DataSet::close() {
    lost_ = false;
    query_->close();
    listOpen_ = false;
    pages_.clear();
    total_ = -1;
    known_ = 0;
    current_ = -1;
    bof_ = eof_ = true;
    emit reopened();
    emit currentChanged(current_);
}

int DataSet::fetchedRows() const { return list_ ? known_ : query_->rowCount(); }

void DataSet::announce(int before) {
    const int after = fetchedRows();
    if (after > before) emit rowsFetched(before, after - 1);
}

bool DataSet::read(const std::function<void()>& work) {
    if (lost_) return false;
    try {
        work();
        return true;
    } catch (const db::Error& e) {
        lost_ = true;
        emit fetchFailed(e.message());
        return false;
    }
}

void DataSet::fetchTo(int row) {
    if (!query_->isOpen() || query_->allFetched() || row < query_->rowCount()) return;
    read([&] { query_->seek(row); });
}

int DataSet::fetchAll() {
    const int before = fetchedRows();
    if (list_) {
        if (!listOpen_) return 0;
        if (total_ < 0) read([&] { setTotal(countAll()); });
        announce(before);
        return total_;
    }
    fetchTo(INT_MAX);
    announce(before);
    if (current_ >= 0) query_->seek(current_);
    return query_->rowCount();
}

int DataSet::fetchMore(int count) {
    const int before = fetchedRows();
    if (!isOpen() || allFetched()) return 0;
    if (list_) {
        const int want = before + count;
        known_ = listRow(want - 1) ? want : std::max(before, total_);
        announce(before);
        return fetchedRows() - before;
    }
    fetchTo(before + count - 1);
    announce(before);
    if (current_ >= 0) query_->seek(current_);
    return query_->rowCount() - before;
}

void DataSet::setCurrent(int row) {
    if (row == current_) return;
    current_ = row;
    if (row >= 0 && !list_) query_->seek(row);
    emit currentChanged(row);
}

void DataSet::first() {
    if (isEmpty() || !isOpen()) {
        bof_ = eof_ = true;
        return;
    }
    setCurrent(0);
    bof_ = true;
    eof_ = false;
}

void DataSet::last() {
    if (isEmpty() || !isOpen()) {
        bof_ = eof_ = true;
        return;
    }
    if (list_) {
        const int before = fetchedRows();
        if (total_ < 0) setTotal(countAll());
        const int lastPage = (total_ - 1) / kPage;
        if (!pages_.count(lastPage)) {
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
        announce(before);
        setCurrent(total_ - 1);
        trim();
    } else {
        fetchAll();
        setCurrent(query_->rowCount() - 1);
    }
    eof_ = true;
    bof_ = false;
}

void DataSet::next() {
    if (eof_) return;
    bof_ = false;
    const int before = fetchedRows();
    bool exists;
    if (list_) {
        exists = listRow(current_ + 1) != nullptr;
        if (exists) known_ = std::max(known_, current_ + 2);
    } else {
        fetchTo(current_ + 1);
        exists = current_ + 1 < query_->rowCount();
    }
    announce(before);
    if (exists) {
        setCurrent(current_ + 1);
    } else {
        eof_ = true;
        if (current_ >= 0 && !list_) query_->seek(current_);
    }
}

void DataSet::prior() {
    if (bof_) return;
    eof_ = false;
    if (current_ > 0)
        setCurrent(current_ - 1);
    else
        bof_ = true;
}

bool DataSet::moveTo(int row) {
    if (row < 0 || !isOpen()) return false;
    const int before = fetchedRows();
    bool exists;
    if (list_) {
        exists = listRow(row) != nullptr;
        if (exists) known_ = std::max(known_, row + 1);
    } else {
        fetchTo(row);
        exists = row < query_->rowCount();
    }
    announce(before);
    if (!exists) {
        if (current_ >= 0 && !list_) query_->seek(current_);
        return false;
    }
    setCurrent(row);
    bof_ = eof_ = false;
    trim();
    return true;
}

bool DataSet::locate(const QString& field, const QVariant& value) {
    if (!isOpen()) return false;
    int found = -1;
    if (list_ && field.compare(key_, Qt::CaseInsensitive) == 0) {
        found = placeKey(value);
    } else {
        const int column = fieldIndex(field);
        if (column < 0) return false;
        const int before = fetchedRows();
        for (int row = 0;; ++row) {
            if (list_) {
                const Row* r = listRow(row);
                if (!r) break;
                known_ = std::max(known_, row + 1);
                if (sameValue((*r)[size_t(column)], value)) {
                    found = row;
                    break;
                }
                continue;
            }
            if (row >= query_->rowCount()) {
                fetchTo(row);  // reads one more row when there is one
                if (row >= query_->rowCount()) break;
            }
            if (sameValue(query_->value(row, column), value)) {
                found = row;
                break;
            }
        }
        announce(before);
    }
    if (found < 0) {
        if (current_ >= 0 && !list_) query_->seek(current_);
        return false;
    }
    setCurrent(found);
    // Landing on the first row counts as standing at the beginning, as first() does.
    bof_ = found == 0;
    eof_ = false;
    trim();
    return true;
}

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
    QString containing;
    if (!searchColumn_.isEmpty() && columns == searchColumns_) {
        containing = kAlias + "." + searchColumn_ + " containing :WIRU_TXT";
    } else {
        QStringList joined;
        for (const QString& c : columns) joined << "coalesce(" + kAlias + "." + c + " || '', '')";
        containing = "(" + joined.join(" || ") + ") containing :WIRU_TXT";
    }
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
    for (const QString& c : columns) selected << kAlias + "." + c;
    const QString select = selected.join(", ");
    std::vector<QVariant> values(columns.size());
    auto accepted = [&](const Row& r) {
        for (size_t i = 0; i < values.size(); ++i) values[i] = r[i + 2];
        return matches(values);
    };
    // The next rows along the index first: a near hit costs no pass over the list.
    QVariant hit;
    readAfter(
        from > 0 ? &anchor : nullptr, false, search, 0,
        [&](Row&& r) {
            if (!accepted(r)) return true;
            hit = r[0];
            return false;
        },
        lean_, select);
    if (!hit.isNull()) return placeKey(hit);
    // Then the rows that hold every piece of the text, when the text has pieces.
    if (!trigrams_.isEmpty() && containing.contains(searchColumn_ + " containing")) {
        if (const auto key = indexedHit(from > 0 ? &anchor : nullptr, text, search, select, accepted))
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
        q.setSql("select " + select + " from (" + (lean_.isEmpty() ? base_ : lean_) + ") " + kAlias + " where " +
                 range + " and " + search.sql + sorted);
        q.bind(params_);
        q.bind(search.params);
        if (range.contains(":WIRU_V")) q.bind("WIRU_V", after[size_t(sortColumn_)]);
        if (range.contains(":WIRU_K")) q.bind("WIRU_K", after[size_t(keyColumn_)]);
        q.open();
        for (bool more = !q.isEmpty(); more; more = q.next()) {
            Row h(size_t(q.fieldCount()));
            for (int c = 0; c < q.fieldCount(); ++c) h[size_t(c)] = q.value(c);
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
    QStringList parts{"count(*)"};
    for (const QString& range : ranges) {
        // The search's test first: few rows pass it, and only those are compared with the anchor.
        const QString in = search.sql + (range.isEmpty() ? QString() : " and " + range);
        parts << agg + "(iif(" + s + " is null and " + in + ", " + k + ", null))";
        parts << agg + "(iif(" + in + ", " + s + ", null))";
    }
    const QString from = "(" + (lean_.isEmpty() ? base_ : lean_) + ") " + kAlias;
    auto bindAnchor = [&](db::Query& q) {
        q.bind(params_);
        q.bind(search.params);
        if (anchor) {
            const QString sql = q.sql();
            if (sql.contains(":WIRU_V")) q.bind("WIRU_V", (*anchor)[size_t(sortColumn_)]);
            if (sql.contains(":WIRU_K")) q.bind("WIRU_K", (*anchor)[size_t(keyColumn_)]);
        }
    };
    db::Query q(connection_, transaction_);
    q.setSql("select " + parts.join(", ") + " from " + from);
    bindAnchor(q);
    q.open();
    if (total_ < 0) {
        const int shown = fetchedRows();
        setTotal(int(q.value(0).toLongLong()));
        announce(shown);
    }
    std::vector<std::pair<QVariant, QVariant>> firsts;  // (key without a sort value, sort value)
    for (int i = 0; i < int(ranges.size()); ++i) firsts.emplace_back(q.value(1 + 2 * i), q.value(2 + 2 * i));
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
            bindAnchor(h);
            h.bind("WIRU_HIT", value);
        }
        h.open();
        if (h.isEmpty()) continue;  // changed meanwhile
        hit.resize(size_t(h.fieldCount()));
        for (int c = 0; c < h.fieldCount(); ++c) hit[size_t(c)] = h.value(c);
        return true;
    }
    return false;
}

std::optional<QVariant> DataSet::indexedHit(const Row* anchor, const QString& text, const Condition& search,
                                            const QString& select, const std::function<bool(const Row&)>& accepted) {
    // Rows past this many holders of the rarest piece are found sooner by one pass.
    constexpr int kHolders = 4096;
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
    if (pieces.isEmpty()) return std::nullopt;
    // The rarest piece leads; the others are looked up by key.
    {
        QStringList counts;
        for (int i = 0; i < pieces.size(); ++i)
            counts << QString("(select count(*) from (select first %1 1 as WIRU_X from %2 where TRI = :WIRU_P%3))")
                          .arg(kHolders)
                          .arg(trigrams_)
                          .arg(i);
        db::Query q(connection_, transaction_);
        q.setSql("select " + counts.join(", ") + " from RDB$DATABASE");
        for (int i = 0; i < pieces.size(); ++i) q.bind(QString("WIRU_P%1").arg(i), pieces[i]);
        q.open();
        int rarest = 0;
        for (int i = 1; i < pieces.size(); ++i)
            if (q.value(i).toLongLong() < q.value(rarest).toLongLong()) rarest = i;
        if (q.value(rarest).toLongLong() >= kHolders) return std::nullopt;
        pieces.swapItemsAt(0, rarest);
    }
    QString holders = "select D." + key_ + " as WIRU_C from " + trigrams_ + " D where D.TRI = :WIRU_P0";
    for (int i = 1; i < pieces.size(); ++i)
        holders += QString(" and exists(select 1 from %1 E where E.%2 = D.%2 and E.TRI = :WIRU_P%3)")
                       .arg(trigrams_, key_)
                       .arg(i);
    // The holders lead the join (an outer join keeps its order); each is read by its key.
    const QString from = "(" + holders + ") WIRU_D left join (" + (lean_.isEmpty() ? base_ : lean_) + ") " + kAlias +
                         " on " + kAlias + "." + key_ + " = WIRU_D.WIRU_C";
    for (const QString& range : rangesFrom(anchor, false)) {
        db::Query q(connection_, transaction_);
        q.setSql("select " + select + " from " + from + " where " + kAlias + "." + key_ + " is not null and " +
                 (range.isEmpty() ? QString() : range + " and ") + search.sql + orderBy(false));
        q.bind(params_);
        q.bind(search.params);
        for (int i = 0; i < pieces.size(); ++i) q.bind(QString("WIRU_P%1").arg(i), pieces[i]);
        if (anchor) {
            if (range.contains(":WIRU_V")) q.bind("WIRU_V", (*anchor)[size_t(sortColumn_)]);
            if (range.contains(":WIRU_K")) q.bind("WIRU_K", (*anchor)[size_t(keyColumn_)]);
        }
        q.open();
        for (bool more = !q.isEmpty(); more; more = q.next()) {
            Row h(size_t(q.fieldCount()));
            for (int c = 0; c < q.fieldCount(); ++c) h[size_t(c)] = q.value(c);
            if (accepted(h)) return h[0];
        }
    }
    return QVariant();
}

int DataSet::placeKey(const QVariant& key) {
    // The key's row and the number of rows before it in this order: both from the server.
    db::Query q(connection_, transaction_);
    q.setSql("select * from (" + base_ + ") " + kAlias + " where " + kAlias + "." + key_ + " = :WIRU_K");
    q.bind(params_);
    q.bind("WIRU_K", key);
    q.open();
    if (q.isEmpty()) return -1;
    Row row(size_t(q.fieldCount()));
    for (int c = 0; c < q.fieldCount(); ++c) row[size_t(c)] = q.value(c);
    q.close();
    const int at = position(row);
    placeAround(row, at);
    return at;
}

int DataSet::fieldIndex(const QString& name) const {
    if (!list_) return query_->fieldIndex(name);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant DataSet::value(int row, int column) const {
    if (!list_) return query_->value(row, column);
    const Row* r = const_cast<DataSet*>(this)->listRow(row);
    if (!r || column < 0 || column >= int(r->size())) return {};
    return (*r)[size_t(column)];
}

QVariant DataSet::value(const QString& field) const {
    if (current_ < 0) return {};
    const int column = fieldIndex(field);
    if (column < 0) throw db::Error("Brak pola " + field);
    return value(current_, column);
}

QString DataSet::asString(const QString& field) const {
    if (current_ < 0) return {};
    if (!list_) return query_->asString(field);
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 DataSet::asInt(const QString& field) const {
    if (current_ < 0) return 0;
    if (!list_) return query_->asInt(field);
    return value(field).toLongLong();
}

double DataSet::asDouble(const QString& field) const {
    if (current_ < 0) return 0;
    if (!list_) return query_->asDouble(field);
    return value(field).toDouble();
}

bool DataSet::isNull(const QString& field) const {
    if (current_ < 0) return true;
    if (!list_) return query_->isNull(field);
    return value(field).isNull();
}

// ---------------------------------------------------------------- pages of a list

QString DataSet::orderBy(bool reverse) const {
    const bool down = desc_ != reverse;
    const QString dir = down ? " desc" : "";
    return " order by " + kAlias + "." + sortField_ + dir + ", " + kAlias + "." + key_ + dir;
}

QStringList DataSet::rangesFrom(const Row* anchor, bool reverse) const {
    // Rows after the anchor in the order (before it when reverse). Nulls of the sort column
    // come first in ascending order; the rows past the anchor lie in at most two ranges, each of
    // which the server can walk on an index of (sort column, key). The key's test is kept off the
    // key's own index: a bitmap of every key below the anchor's costs more than the walk.
    const QString s = kAlias + "." + sortField_;
    const QString k = kAlias + "." + key_ + " + 0";
    const bool greater = desc_ == reverse;  // towards larger values in ascending terms
    const QString kcmp = greater ? " > " : " < ";
    QStringList ranges;
    if (!anchor) {
        ranges << QString();
    } else {
        const QVariant& v = (*anchor)[size_t(sortColumn_)];
        if (v.isNull()) {
            ranges << "(" + s + " is null and " + k + kcmp + ":WIRU_K)";
            if (greater) ranges << "(" + s + " is not null)";
        } else {
            const QString scmp = greater ? " > " : " < ";
            const QString sle = greater ? " >= " : " <= ";
            ranges << "(" + s + sle + ":WIRU_V and (" + s + scmp + ":WIRU_V or " + k + kcmp + ":WIRU_K))";
            if (!greater) ranges << "(" + s + " is null)";
        }
    }
    return ranges;
}

void DataSet::readAfter(const Row* anchor, bool reverse, const Condition& extra, int limit,
                        const std::function<bool(Row&&)>& take, const QString& source, const QString& select) {
    const QStringList ranges = rangesFrom(anchor, reverse);
    int read = 0;
    for (const QString& range : ranges) {
        QStringList where;
        if (!range.isEmpty()) where << range;
        if (!extra.sql.isEmpty()) where << extra.sql;
        const QString from = "(" + (source.isEmpty() ? base_ : source) + ") " + kAlias;
        QStringList statements;
        if (extra.sql.isEmpty()) {
            QString sql = "select " + select + " from " + from;
            if (!where.isEmpty()) sql += " where " + where.join(" and ");
            statements << sql + orderBy(reverse);
        } else {
            // A search looks only at the next rows along the index, in the first range (rows of a
            // later range come after all of its rows); find goes on from there.
            if (range != ranges.front()) return;
            const QString dir = desc_ != reverse ? " desc" : "";
            const QString sorted = " order by coalesce(" + kAlias + "." + sortField_ + ", " + kAlias + "." +
                                   sortField_ + ")" + dir + ", " + kAlias + "." + key_ + " + 0" + dir;
            statements << QString("select %1 from (select first %2 * from %3%4%5) %6 where %7%8")
                              .arg(select)
                              .arg(kSearchWindow)
                              .arg(from, range.isEmpty() ? QString() : " where " + range, orderBy(reverse), kAlias,
                                   extra.sql, sorted);
        }
        for (QString sql : statements) {
            if (limit > 0) sql += QString(" rows %1").arg(limit - read);
            db::Query q(connection_, transaction_);
            q.setSql(sql);
            q.bind(params_);
            q.bind(extra.params);
            if (anchor) {
                if (range.contains(":WIRU_V")) q.bind("WIRU_V", (*anchor)[size_t(sortColumn_)]);
                if (range.contains(":WIRU_K")) q.bind("WIRU_K", (*anchor)[size_t(keyColumn_)]);
            }
            q.open();
            if (fields_.empty() && source.isEmpty()) {
                for (int c = 0; c < q.fieldCount(); ++c) fields_.push_back(q.fieldName(c));
                sortColumn_ = fieldIndex(sortField_);
                keyColumn_ = fieldIndex(key_);
                if (sortColumn_ < 0 || keyColumn_ < 0)
                    throw db::Error("Brak pola " + (sortColumn_ < 0 ? sortField_ : key_));
            }
            for (bool row = !q.isEmpty(); row; row = q.next()) {
                Row r(size_t(q.fieldCount()));
                for (int c = 0; c < q.fieldCount(); ++c) r[size_t(c)] = q.value(c);
                ++read;
                if (!take(std::move(r))) return;
                if (limit > 0 && read >= limit) return;
            }
        }
    }
}

int DataSet::count(const Row* anchor, bool after, int cap) const {
    // Rows before (or after) the anchor in the order, or all rows: counted on the server. The
    // server reads every row it counts, so a capped count walks an index of the sort column
    // (ascending, as most are) within the range and stops after cap rows.
    const QStringList ranges = rangesFrom(anchor, !after);
    const QString from = "(" + (lean_.isEmpty() ? base_ : lean_) + ") " + kAlias;
    int total = 0;
    for (const QString& where : ranges) {
        const QString filtered = from + (where.isEmpty() ? QString() : " where " + where);
        db::Query q(connection_, transaction_);
        if (cap > 0)
            q.setSql(QString("select count(*) from (select first %1 1 as WIRU_X from %2%3)")
                         .arg(cap - total)
                         .arg(filtered, " order by " + kAlias + "." + sortField_));
        else
            q.setSql("select count(*) from " + filtered);
        q.bind(params_);
        if (anchor) {
            if (where.contains(":WIRU_V")) q.bind("WIRU_V", (*anchor)[size_t(sortColumn_)]);
            if (where.contains(":WIRU_K")) q.bind("WIRU_K", (*anchor)[size_t(keyColumn_)]);
        }
        q.open();
        total += int(q.value(0).toLongLong());
        if (cap > 0 && total >= cap) break;
    }
    return total;
}

int DataSet::position(const Row& row) {
    // Counted from the nearer end: the rows before the row when they are few, else the rows after
    // it against the whole count; only a row far from both ends costs a long count.
    const int before = count(&row, false, kCountCap);
    if (before < kCountCap) return before;
    const int after = count(&row, true, kCountCap);
    if (after >= kCountCap) return count(&row, false, 0);
    if (total_ < 0) {
        const int shown = fetchedRows();
        setTotal(countAll());
        announce(shown);
    }
    return total_ - 1 - after;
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

void DataSet::placeAround(const Row& row, int at) {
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
    if (!listOpen_ || row < 0 || (total_ >= 0 && row >= total_)) return nullptr;
    const int page = row / kPage;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        if (!read([&] { loadPage(page); })) return nullptr;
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
    } else {
        // Nothing near: the server skips to the page (a drag of the scroll bar far down).
        db::Query q(connection_, transaction_);
        q.setSql(QString("select * from (%1) %2%3 rows %4 to %5")
                     .arg(base_, kAlias, orderBy(false))
                     .arg(page * kPage + 1)
                     .arg(page * kPage + kPage + 1));
        q.bind(params_);
        q.open();
        for (bool more_rows = !q.isEmpty(); more_rows; more_rows = q.next()) {
            Row r(size_t(q.fieldCount()));
            for (int c = 0; c < q.fieldCount(); ++c) r[size_t(c)] = q.value(c);
            if (!collect(std::move(r))) break;
        }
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

}  // namespace ui

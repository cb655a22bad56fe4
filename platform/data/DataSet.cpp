/*
 * Moves a current row through either a plain statement, whose rows stay in query_, or a list,
 * whose rows are held in numbered pages. A move first makes sure the target row is read, announces
 * rows that became known, then changes the current row and sets the BOF and EOF flags. Setting a
 * statement closes the set, and open() reads the first rows. A database error while reading
 * further rows through read() marks the cursor lost, which stops such reads until the set is
 * opened, closed or given a new statement.
 */
#include "platform/data/DataSet.h"

#include <climits>

#include <algorithm>
#include <chrono>

// Navigation: the statement, opening and closing, the moves with their flags, finding a row by a
// field's value, and the current row's fields.
namespace data {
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

// Nulls match nothing, not even each other. Numbers of different types are compared as doubles, so
// an integer 5 finds a stored 5.0.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a == b;
}
}  // namespace

DataSet::DataSet(db::Connection& connection, db::Transaction& transaction, QObject* parent)
    : QObject(parent),
      connection_(connection),
      transaction_(transaction),
      query_(std::make_unique<db::Query>(connection, transaction)) {}

DataSet::~DataSet() = default;

void DataSet::setSql(const QString& sql) {
    lost_ = false;
    // Asked before list_ changes, because isOpen() looks at a different state for a list than for
    // a plain statement.
    const bool wasOpen = isOpen();
    list_ = false;
    listOpen_ = false;
    dropGuess();
    pages_.clear();
    fields_.clear();
    query_->setSql(sql);
    current_ = -1;
    bof_ = eof_ = true;
    if (wasOpen) emit reopened();
}

// The lean statement, search settings and count statement belong to the former list and are
// cleared, so they have to be set after this call.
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
    searchDate_.clear();
    searchDateLowest_.clear();
    QString sort = sortText.trimmed();
    desc_ = sort.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
    // Cuts the blank and the word, five characters: "DATA DESC" leaves "DATA" with desc_ set.
    if (desc_) sort.chop(5);
    sortField_ = sort.trimmed();
    key_ = key;
    params_.clear();
    dropGuess();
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
    // The key takes the same direction as the sort column, so a descending list is the exact
    // reverse of the ascending one, also among equal sort values.
    return base_ + " order by " + sortField_ + (desc_ ? " DESC" : "") + ", " + key_ + (desc_ ? " DESC" : "");
}

void DataSet::bind(const db::Params& params) {
    if (!list_) {
        query_->bind(params);
        return;
    }
    // A list runs many statements of its own, so its values are kept here for each of them; a name
    // bound again replaces its value.
    for (const auto& p : params) {
        auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& q) { return q.first == p.first; });
        if (it != params_.end())
            it->second = p.second;
        else
            params_.push_back(p);
    }
}

void DataSet::open() {
    openedAt_ =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    lost_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    if (list_) {
        dropGuess();
        pages_.clear();
        total_ = -1;
        // What was learned about nulls and end values holds for one opening only.
        nulls_ = values_ = -1;
        ends_[0] = ends_[1] = -1;
        known_ = 0;
        listOpen_ = true;
        try {
            loadPage(0);
        } catch (...) {
            // Closed again before the signal, so that whoever handles reopened() finds no
            // half-open list.
            listOpen_ = false;
            pages_.clear();
            emit reopened();
            throw;
        }
        // The count may still be unknown (-1) after the first page; only 0 means an empty list.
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
        query_->seek(firstRead_ - 1);  // reads the first rows; leaves the query where it stops
    } catch (...) {
        query_->close();
        emit reopened();
        throw;
    }
    if (!query_->isEmpty()) {
        current_ = 0;
        // Reading ahead left the query on a later row, while the field readers of a plain
        // statement take the row it stands on.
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
    dropGuess();
    pages_.clear();
    total_ = -1;
    known_ = 0;
    current_ = -1;
    bof_ = eof_ = true;
    emit reopened();
    emit currentChanged(current_);
}

int DataSet::fetchedRows() const { return list_ ? known_ : query_->rowCount(); }

// Row 130 lies in page 2 at place 2 (130 / 64, 130 % 64); the size test covers a page with fewer
// rows than kPage.
bool DataSet::holds(int row) const {
    if (row < 0) return false;
    if (!list_) return row < query_->rowCount();
    const auto it = pages_.find(row / kPage);
    return it != pages_.end() && row % kPage < int(it->second.rows.size());
}

// Takes the row count from before the read: growth from 64 to 128 is announced as rows 64 to 127.
void DataSet::announce(int before) {
    if (quiet_) return;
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

// A failed read is not returned to the caller, who must compare rowCount() afterwards.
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
        // With 64 rows known and 64 more wanted, row 127 is tried. If it is missing, the total is
        // used, and max keeps the known count from shrinking while the total is -1.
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
    // The query moves before the signal, so slots read the new row's fields. first(), last() and
    // moveTo() set their flags only after this call.
    if (row >= 0 && !list_) query_->seek(row);
    emit currentChanged(row);
}

void DataSet::first() {
    if (isEmpty() || !isOpen()) {
        bof_ = eof_ = true;
        return;
    }
    leaveGuess();  // the start is numbered from the start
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
        leaveGuess();
        const int before = fetchedRows();
        // The last row's number is the total less one, so the total must be known before the move.
        if (total_ < 0) setTotal(countAll());
        loadLastPage();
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
    // Cleared even when no row follows: in a one-row set next() leaves row 0 current with only EOF
    // set.
    bof_ = false;
    const int before = fetchedRows();
    bool exists;
    if (list_) {
        // A guessed number renumbered on the way (an end of the list reached) moves the row too.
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
    // Numbered from a guess, the row before is read: the start of the list, reached on the way,
    // renumbers the rows; at the guess's first number the list may go on before it.
    if (guess_ && current_ == 0)
        settle();
    else if (guess_)
        listRow(current_ - 1);
    // The number is read again because settling may have changed it: a guessed 0 found to be 300
    // moves to 299, while a true 0 sets BOF.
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
        // The attempt may have moved the query, so it goes back to the row that stays current.
        if (current_ >= 0 && !list_) query_->seek(current_);
        return false;
    }
    setCurrent(row);
    bof_ = eof_ = false;
    trim();
    return true;
}

// A list's key is placed through the server; another field is compared row by row from the start,
// reading as it goes. An unknown field gives false, where value() throws.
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
                // Still no such row after the read: the end was reached or reading failed.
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

int DataSet::fieldIndex(const QString& name) const {
    if (!list_) return query_->fieldIndex(name);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant DataSet::value(int row, int column) const {
    if (!list_) return query_->value(row, column);
    // Reading a value may have to load its page, hence the cast; holds() tells beforehand whether
    // the row is at hand.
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
    // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3", not "0.30000000000000004".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 DataSet::asInt(const QString& field) const {
    if (current_ < 0) return 0;
    if (!list_) return query_->asInt(field);
    // A null reads as 0 here; isNull() tells the two apart.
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
}  // namespace data

/*
 * Keeps one current row over a query that is read forward in pieces, and tells listeners about new
 * rows and moves through signals. Calls that may need unread rows note the row count, read through
 * fetchTo, then announce what was added before the current row changes, so a view knows of a row
 * before it becomes current. Reading moves the query's own position as well, so a call that ends
 * without a move seeks back to current_. Once a read fails, lost_ stops further reading until
 * open(), close() or setSql() clears it.
 */
#include "platform/ui/DataSet.h"

#include <climits>

namespace ui {
namespace {
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Null equals nothing here, not even null. Numbers of different types compare as doubles, so an
// int 5 matches a double 5.0.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a == b;
}
}  // namespace

DataSet::DataSet(db::Connection& connection, db::Transaction& transaction, QObject* parent)
    : QObject(parent), query_(std::make_unique<db::Query>(connection, transaction)) {}

DataSet::~DataSet() = default;

void DataSet::setSql(const QString& sql) {
    const bool wasOpen = query_->isOpen();
    query_->setSql(sql);
    lost_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    if (wasOpen) emit reopened();
}

void DataSet::bind(const db::Params& params) { query_->bind(params); }

void DataSet::open() {
    lost_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    try {
        query_->open();
        // Rows 0 to 63 are asked for; a shorter result just ends earlier.
        query_->seek(kFirstScreen - 1);  // reads the first screen; leaves the query where it stops
    } catch (...) {
        // The row and flags already describe an empty list, so listeners to reopened() find a
        // consistent state before the error goes on to the caller.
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
    query_->close();
    lost_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    emit reopened();
    emit currentChanged(current_);
}

void DataSet::fetchTo(int row) {
    // INT_MAX is never below the row count, so it passes this test and reads on to the end.
    if (lost_ || !query_->isOpen() || query_->allFetched() || row < query_->rowCount()) return;
    try {
        query_->seek(row);
    } catch (const db::Error& e) {
        // Set before the signal, so a slot that asks allFetched() already gets true.
        lost_ = true;
        emit fetchFailed(e.message());
    }
}

void DataSet::announce(int before) {
    const int after = query_->rowCount();
    // With 64 rows before and 100 after, this reports rows 64 to 99; nothing is emitted when none
    // arrived.
    if (after > before) emit rowsFetched(before, after - 1);
}

int DataSet::fetchAll() {
    const int before = query_->rowCount();
    fetchTo(INT_MAX);
    announce(before);
    if (current_ >= 0) query_->seek(current_);
    return query_->rowCount();
}

int DataSet::fetchMore(int count) {
    const int before = query_->rowCount();
    if (!query_->isOpen() || allFetched()) return 0;
    // With 64 rows held and a count of 50, the target is row 113, the fiftieth new one.
    fetchTo(before + count - 1);
    announce(before);
    if (current_ >= 0) query_->seek(current_);
    return query_->rowCount() - before;
}

void DataSet::setCurrent(int row) {
    if (row == current_) return;
    current_ = row;
    if (row >= 0) query_->seek(row);
    emit currentChanged(row);
}

void DataSet::first() {
    if (query_->isEmpty()) {
        bof_ = eof_ = true;
        return;
    }
    setCurrent(0);
    bof_ = true;
    eof_ = false;
}

void DataSet::last() {
    if (query_->isEmpty()) {
        bof_ = eof_ = true;
        return;
    }
    fetchAll();
    setCurrent(query_->rowCount() - 1);
    eof_ = true;
    bof_ = false;
}

void DataSet::next() {
    if (eof_) return;
    bof_ = false;
    const int before = query_->rowCount();
    fetchTo(current_ + 1);
    announce(before);
    if (current_ + 1 < query_->rowCount()) {
        setCurrent(current_ + 1);
    } else {
        // Reached at the last row, and also when reading failed; the current row stays.
        eof_ = true;
        if (current_ >= 0) query_->seek(current_);
    }
}

void DataSet::prior() {
    if (bof_) return;
    eof_ = false;
    // Arriving at row 0 leaves BOF clear; only a further prior() from there sets it.
    if (current_ > 0)
        setCurrent(current_ - 1);
    else
        bof_ = true;
}

bool DataSet::moveTo(int row) {
    if (row < 0) return false;
    const int before = query_->rowCount();
    fetchTo(row);
    announce(before);
    if (row >= query_->rowCount()) {
        if (current_ >= 0) query_->seek(current_);
        return false;
    }
    setCurrent(row);
    bof_ = eof_ = false;
    return true;
}

bool DataSet::locate(const QString& field, const QVariant& value) {
    const int column = query_->fieldIndex(field);
    if (column < 0 || !query_->isOpen()) return false;
    const int before = query_->rowCount();
    int found = -1;
    // The search starts at row 0 whatever row is current, and a miss reads the whole result.
    for (int row = 0;; ++row) {
        if (row >= query_->rowCount()) {
            fetchTo(row);  // reads one more row when there is one
            if (row >= query_->rowCount()) break;
        }
        const QVariant v = query_->value(row, column);
        if (sameValue(v, value)) {
            found = row;
            break;
        }
    }
    announce(before);
    if (found < 0) {
        if (current_ >= 0) query_->seek(current_);
        return false;
    }
    setCurrent(found);
    // Landing on the first row counts as standing at the beginning, as first() does.
    bof_ = found == 0;
    eof_ = false;
    return true;
}

QVariant DataSet::value(const QString& field) const {
    if (current_ < 0) return {};
    const int column = query_->fieldIndex(field);
    // An unknown field throws only when there is a current row; without one the result is null.
    if (column < 0) throw db::Error("Brak pola " + field);
    return query_->value(current_, column);
}

QString DataSet::asString(const QString& field) const {
    if (current_ < 0) return {};
    return query_->asString(field);
}

qint64 DataSet::asInt(const QString& field) const {
    if (current_ < 0) return 0;
    return query_->asInt(field);
}

double DataSet::asDouble(const QString& field) const {
    if (current_ < 0) return 0;
    return query_->asDouble(field);
}

bool DataSet::isNull(const QString& field) const {
    if (current_ < 0) return true;
    return query_->isNull(field);
}

}  // namespace ui

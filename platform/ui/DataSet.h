#pragma once
// A list's query with a current row and the beginning/end flags that navigation reads.
#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace ui {

// Rows arrive on demand: open() reads the first screen, moves and locate read further as needed.
//
// Flags follow the data-set rules the list windows rely on:
//  - open() and first() set BOF; a prior() that finds no previous row sets BOF and stays;
//  - last() sets EOF; a next() that finds no next row sets EOF and stays; an empty list has both;
//  - a next() tried while EOF is clear clears BOF; a prior() tried while BOF is clear clears EOF;
//  - next() while EOF, or prior() while BOF, does nothing.
class DataSet : public QObject {
    Q_OBJECT
public:
    DataSet(db::Connection& connection, db::Transaction& transaction, QObject* parent = nullptr);
    ~DataSet() override;

    // Rows read by open() before it returns: enough to fill a grid's first screen.
    static constexpr int kFirstScreen = 64;

    db::Query& query() { return *query_; }
    const db::Query& query() const { return *query_; }

    // Closes and sets a new statement; values are bound by name (":NAME").
    void setSql(const QString& sql);
    const QString& sql() const { return query_->sql(); }
    void bind(const db::Params& params);
    void open();
    void close();

    bool isOpen() const { return query_->isOpen(); }
    bool isEmpty() const { return query_->isEmpty(); }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int currentRow() const { return current_; }  // 0-based, -1 for none
    int recNo() const { return current_ + 1; }    // 1-based, 0 for none
    int fetchedRows() const { return query_->rowCount(); }
    bool allFetched() const { return lost_ || query_->allFetched(); }
    // True once reading further rows failed (the cursor was closed under the list by a commit,
    // or the connection was lost): the rows read stay, no more are read until open().
    bool cursorLost() const { return lost_; }
    // Reads every remaining row; the current row stays; returns the row count.
    int fetchAll();
    // Reads up to count more rows; returns how many arrived.
    int fetchMore(int count);

    void first();
    void prior();
    void next();
    void last();
    // Makes the row current (reading up to it) as a move in the grid does: both flags clear.
    // False, and nothing moves, when there is no such row.
    bool moveTo(int row);
    // Finds the first row whose field equals value (reading rows as needed) and makes it current;
    // BOF is then set when that is the first row, EOF is clear.
    bool locate(const QString& field, const QVariant& value);

    int fieldIndex(const QString& name) const { return query_->fieldIndex(name); }
    int fieldCount() const { return query_->fieldCount(); }
    QString fieldName(int index) const { return query_->fieldName(index); }
    QVariant value(const QString& field) const;  // current row; null when none
    QVariant value(int row, int column) const { return query_->value(row, column); }
    QString asString(const QString& field) const;
    qint64 asInt(const QString& field) const;
    double asDouble(const QString& field) const;
    bool isNull(const QString& field) const;

signals:
    void reopened();                      // new statement or new rows from the start
    void rowsFetched(int first, int last);  // rows appended at the end
    void currentChanged(int row);
    // Reading further rows failed; the owner reopens the list (the rows read so far stay).
    // Moves and scrolling never throw such a failure: they may run where nothing catches it.
    void fetchFailed(const QString& message);

private:
    void setCurrent(int row);
    void announce(int before);
    // Reads up to the row (to the end for INT_MAX); a failure marks the cursor lost.
    void fetchTo(int row);

    std::unique_ptr<db::Query> query_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool lost_ = false;
};

}  // namespace ui

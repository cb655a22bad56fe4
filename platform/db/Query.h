#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Params.h"
#include "platform/db/StatementCache.h"
#include "platform/db/Transaction.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace db {

class Query {
public:
    Query(Connection& connection, Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Closes the query and sets a new statement; ":NAME" marks a parameter.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Texts must be storable in Windows-1250 (db::Error names the characters that are not);
    // a text for a VARCHAR/CHAR parameter holds at most 32,765 bytes. QDateTime binds as a
    // timestamp, db::Decimal exactly in the parameter's own scale, db::Blob as a blob.
    void bind(const QString& name, const QVariant& value);
    void bindBlob(const QString& name, const QString& text);
    void bind(const Params& params);
    void clearBindings();

    // Runs a statement that returns no rows (or one, for EXECUTE PROCEDURE and RETURNING).
    void execute();
    // Opens a SELECT; rows arrive on demand through next(), or all at once through fetchAll().
    void open();
    // Moves to the next row, fetching it when needed; false past the last row.
    bool next();
    // Fetches every remaining row, goes to the first and returns the row count.
    int fetchAll();
    void close();

    bool isOpen() const { return open_; }
    bool isEmpty() const { return rowStart_.empty(); }
    bool eof() const { return eof_; }
    int rowCount() const { return int(rowStart_.size()); }  // rows fetched so far
    bool allFetched() const { return exhausted_; }
    int currentRow() const { return current_; }
    void first();
    void last();  // fetches every row
    void seek(int row);
    long rowsAffected() const { return rowsAffected_; }
    // The server's plan of the statement (prepares it when needed).
    QString plan();

    int fieldCount() const { return int(fields_.size()); }
    QString fieldName(int index) const { return fields_.at(index).name; }
    int fieldIndex(const QString& name) const;  // -1 when missing
    bool isNull(const QString& name) const;
    QVariant value(const QString& name) const;  // NUMERIC/DECIMAL as double
    QVariant value(int index) const;
    QVariant value(int row, int index) const;
    QString asString(const QString& name) const;  // numbers in the C locale, NUMERIC exactly
    qint64 asInt(const QString& name) const;
    double asDouble(const QString& name) const;
    // The value in units of 10^-scale, exact for NUMERIC/DECIMAL and integers; fewer decimals
    // round half up (ties towards plus infinity). NULL gives 0.
    qint64 asScaled(const QString& name, int scale) const;
    // The value exactly, in the column's own scale. NULL gives {0, 0}.
    Decimal asDecimal(const QString& name) const;
    // The same by the field's place (fieldIndex), for loops over many rows.
    Decimal asDecimal(int index) const;
    qint64 asScaled(int index, int scale) const { return asDecimal(index).rescaled(scale).units; }
    std::vector<QVariant> row(int index) const;
    // A text field of the current row as stored: its Windows-1250 bytes (a CHAR without its
    // trailing blanks), valid until the query moves on or closes. False for NULL or no text field;
    // a reader that meets the same texts again and again can keep one QString per stored text.
    bool textBytes(int index, QByteArrayView& bytes) const;

private:
    using Field = detail::PreparedField;
    struct Param {
        QString name;
        QVariant value;
        bool blob = false;
    };
    void prepare();
    bool prepared() const;
    void freeStatement();
    void dropStatement();  // without closing its cursor first
    void run();
    void bindInput(void* sqlda, std::vector<QByteArray>& storage);
    bool fetchOne(bool fromCursor = true);
    // The stored value of a field of a row; nullptr for NULL.
    const char* locate(int row, int index, int& size) const;
    QVariant decode(int row, int index) const;
    Decimal decimalAt(int index, const QString& name) const;
    static int fixedSize(short type);
    void clearRows();
    int requireField(const QString& name) const;

    Connection& connection_;
    Transaction& transaction_;
    QString sql_;
    QString prepared_;
    std::vector<QString> paramOrder_;  // names in order of the placeholders
    std::vector<Param> params_;
    unsigned int stmt_ = 0;
    unsigned long generation_ = 0;  // of the connection's attachment the statement belongs to
    int statementType_ = 0;
    std::unique_ptr<void, detail::SqldaDeleter> outSqlda_;
    std::vector<char> outData_;
    std::vector<Field> fields_;
    std::vector<char> arena_;       // fetched rows, compact
    std::vector<size_t> rowStart_;  // offset of each row in arena_
    std::vector<QVariant> blobs_;   // blob values, read while fetching
    // Where each field of the row last read starts in arena_ (0 for NULL): reading its fields one
    // after another walks the row once.
    mutable int offsetsRow_ = -1;
    mutable std::vector<size_t> offsets_;
    int current_ = -1;
    bool open_ = false;
    bool cursorOpen_ = false;
    bool eof_ = true;
    bool exhausted_ = true;
    long rowsAffected_ = 0;
    int traceIndex_ = -1;  // this statement's entry in the running db::Trace
    unsigned long traceId_ = 0;
};

}  // namespace db

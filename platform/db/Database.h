#pragma once
// Thin layer over the Firebird client C API (ibase.h). Texts cross it as UTF-8 QString;
// the database holds Windows-1250.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace db {

// A database failure with the server's message and codes.
class Error : public std::runtime_error {
public:
    Error(const QString& message, long sqlcode = 0, long gdscode = 0);
    QString message() const { return message_; }
    long sqlcode() const { return sqlcode_; }
    long gdscode() const { return gdscode_; }

private:
    QString message_;
    long sqlcode_;
    long gdscode_;
};

struct ConnectParams {
    QString database;  // local path (embedded engine) or host:/path (server)
    QString user;      // empty: none is sent (the embedded engine needs none)
    QString password;
    QString role;
};

// True when the database name points at a server ("host:/path", not a drive letter).
bool isRemote(const QString& database);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void attach(const ConnectParams& params);
    void detach();
    bool isAttached() const;
    const ConnectParams& params() const { return params_; }
    // The client library's handle (isc_db_handle*).
    void* handle();

    // Creates a new empty database with the WIN1250 character set and attaches to it.
    void create(const ConnectParams& params, int pageSize = 8192);
    // Drops the attached database.
    void drop();

private:
    unsigned int handle_ = 0;
    ConnectParams params_;
};

// Read committed, record versions, no wait.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();  // rolls back work that was left open
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    void ensureStarted() { if (!isActive()) start(); }
    bool isActive() const { return handle_ != 0; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    Connection& connection() { return connection_; }
    void* handle();

private:
    Connection& connection_;
    unsigned int handle_ = 0;
};

// Named parameter values; a null QVariant binds NULL.
using Params = std::vector<std::pair<QString, QVariant>>;

// Text to be bound as a blob parameter.
struct Blob {
    QString text;
};

class Query {
public:
    Query(Connection& connection, Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Closes the query and sets a new statement; ":NAME" marks a parameter.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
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
    void last();       // fetches every row
    void seek(int row);
    long rowsAffected() const { return rowsAffected_; }

    int fieldCount() const { return int(fields_.size()); }
    QString fieldName(int index) const { return fields_.at(index).name; }
    int fieldIndex(const QString& name) const;  // -1 when missing
    bool isNull(const QString& name) const;
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    QVariant value(int row, int index) const;
    QString asString(const QString& name) const;  // numbers in the C locale
    qint64 asInt(const QString& name) const;
    double asDouble(const QString& name) const;
    std::vector<QVariant> row(int index) const;

private:
    struct Field {
        QString name;
        short type = 0;
        short subtype = 0;
        short scale = 0;
    };
    struct Param {
        QString name;
        QVariant value;
        bool blob = false;
    };
    void prepare();
    void freeStatement();
    void bindInput(void* sqlda, std::vector<QByteArray>& storage);
    bool fetchOne(bool fromCursor = true);
    QVariant decode(int row, int index) const;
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
    int statementType_ = 0;
    std::unique_ptr<char[]> outBuf_;
    std::vector<char> outData_;
    std::vector<Field> fields_;
    std::vector<char> arena_;        // fetched rows, compact
    std::vector<size_t> rowStart_;   // offset of each row in arena_
    std::vector<QVariant> blobs_;    // blob values, read while fetching
    int current_ = -1;
    bool open_ = false;
    bool cursorOpen_ = false;
    bool eof_ = true;
    bool exhausted_ = true;
    long rowsAffected_ = 0;
};

// Runs the named stored procedure with its input parameters given by name,
// in parameter order of the database.
void executeProcedure(Connection& connection, Transaction& transaction, const QString& name,
                      const Params& inputs);

// Splits a script into statements at the terminator; empty statements are dropped.
QStringList splitScript(const QString& script, const QString& terminator);
// Runs each statement of a script in the transaction.
void runScript(Connection& connection, Transaction& transaction, const QString& script,
               const QString& terminator);

// Listens for up to fifteen events; deliveries reach the receiver's thread as signals.
class EventListener : public QObject {
    Q_OBJECT
public:
    // The listener attaches its own connection, so it never competes with the caller's statements.
    EventListener(const ConnectParams& params, const QStringList& names, QObject* parent = nullptr);
    ~EventListener() override;
    void start();
    void stop();
    bool isRunning() const;
    const QStringList& names() const { return names_; }

signals:
    void eventPosted(const QString& name, int count);

private:
    struct State;
    QStringList names_;
    ConnectParams params_;
    std::shared_ptr<State> state_;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Blob)

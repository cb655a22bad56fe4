#pragma once
// Private to platform/db: the prepared statements a connection keeps for their next run. The
// server compiles a statement anew for every prepare, and through a server each prepare and free
// is another round trip; a query that prepares a text its connection ran before takes the kept
// statement instead, and gives its statement back when it lets it go. A DDL statement run by this
// process frees every kept statement of every connection first: they hold the objects they read
// and would still see the old columns.
#include <QHash>
#include <QString>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace db {

class Connection;

namespace detail {

struct SqldaDeleter {
    void operator()(void* sqlda) const noexcept;
};

struct PreparedField {
    QString name;
    short type = 0;
    short subtype = 0;
    short scale = 0;
};

// A statement prepared on an attachment, with what a query needs to run it and read its rows.
struct Prepared {
    unsigned int stmt = 0;
    int statementType = 0;
    std::vector<QString> paramOrder;
    std::unique_ptr<void, SqldaDeleter> outSqlda;
    std::vector<char> outData;  // the output descriptor's values point into it
    std::vector<PreparedField> fields;
};

class StatementCache {
public:
    static constexpr int kLimit = 128;  // statements kept per connection; the oldest goes first

    explicit StatementCache(Connection& connection);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement of this text, taken out, or null.
    std::unique_ptr<Prepared> take(const QString& sql);
    // Keeps a statement whose cursor is closed.
    void keep(const QString& sql, std::unique_ptr<Prepared> statement);
    // Forgets every kept statement: the attachment they belong to is gone.
    void forget();
    // Frees every kept statement of this connection.
    void freeAll();
    // Frees every kept statement of every connection of the process, before a DDL statement runs.
    static void beforeDdl();
    // Whether a statement of this type may be kept (not DDL, transaction control and the like).
    static bool keepable(int statementType);

private:
    struct Entry {
        QString sql;
        std::unique_ptr<Prepared> statement;
    };
    // Takes every kept statement out, for freeing outside the lock.
    std::vector<unsigned int> takeAll();
    static void free(Connection& connection, const std::vector<unsigned int>& handles);

    Connection& connection_;
    std::list<Entry> entries_;  // the most recently kept first
    QMultiHash<QString, std::list<Entry>::iterator> bySql_;
};

}  // namespace detail
}  // namespace db

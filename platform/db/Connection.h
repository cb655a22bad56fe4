#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace db {

namespace detail {
class StatementCache;
}

struct ConnectParams {
    QString database;  // local path (embedded engine) or host:/path (server)
    QString user;      // empty: none is sent (the embedded engine needs none)
    QString password;
    QString role;
};

// True when the database name points at a server ("host:/path" or "host/port:/path", not a
// drive letter).
bool isRemote(const QString& database);

// The account a local database is opened under when the installation names none: the engine's
// administrator, owner of every database the suite makes. The embedded engine takes the name
// without a password. Without a name it would take the operating-system user's, which has no
// rights in the suite's schema (only root passes, as the engine maps root to this account).
inline const QString kSuiteAccount = QStringLiteral("SYSDBA");

// The user name an attachment sends: the given one, else the suite's account for a local
// database; empty (none sent) for a server.
QString userFor(const ConnectParams& params);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void attach(const ConnectParams& params);
    // Keeps the handle and throws when the server refuses; a handle whose connection is
    // already lost is dropped.
    void detach();
    // Attaches again with the same parameters after a lost connection. The old attachment is
    // given up even when it refuses to detach; its transactions and prepared statements are
    // forgotten and queries prepare again.
    void reattach();
    bool isAttached() const;
    const ConnectParams& params() const { return params_; }
    // Changes with every attachment, so transactions and queries can tell that their
    // handles belong to an attachment that is gone.
    unsigned long generation() const { return generation_; }
    // The client library's handle (isc_db_handle*).
    void* handle();

    // Creates a new empty database with the WIN1250 character set and attaches to it.
    void create(const ConnectParams& params, int pageSize = 8192);
    // Drops the attached database.
    void drop();

    // The prepared statements kept for their next run (platform/db/StatementCache.h).
    detail::StatementCache& statements() { return *statements_; }
    // The input parameters of the stored procedures this attachment has called, by name
    // (platform/db/Procedure.h).
    QHash<QString, QStringList>& procedureInputs() { return procedureInputs_; }

private:
    // A new attachment, or none: its statements, kept or not, belong to the one before.
    void nextGeneration();

    unsigned int handle_ = 0;
    unsigned long generation_ = 0;
    ConnectParams params_;
    std::unique_ptr<detail::StatementCache> statements_;
    QHash<QString, QStringList> procedureInputs_;
};

}  // namespace db

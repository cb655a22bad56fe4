#pragma once
#include "platform/db/Connection.h"

namespace db {

// Read committed, record versions, no wait; or a snapshot (concurrency, no wait), read-only or
// writing, for work that must see every row as of one moment.
class Transaction {
public:
    enum class Mode { ReadCommitted, ReadOnlySnapshot, Snapshot };
    explicit Transaction(Connection& connection, Mode mode = Mode::ReadCommitted);
    ~Transaction();  // rolls back work that was left open
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    void ensureStarted() {
        if (!isActive()) start();
    }
    // False as well when the connection has attached anew since the start.
    bool isActive() const { return handle_ != 0 && generation_ == connection_.generation(); }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    Connection& connection() { return connection_; }
    void* handle();

private:
    Connection& connection_;
    Mode mode_;
    unsigned int handle_ = 0;
    unsigned long generation_ = 0;
};

}  // namespace db

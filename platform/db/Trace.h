#pragma once
// A record of the statements run through db::Query while a trace is on: each with its values, the
// rows read from it, and the transactions' ends between them. Benchmarks run a window's step with a
// trace on and play the record back bare on the same connection, to show the database's share.
#include "platform/db/Params.h"

#include <QString>

#include <vector>

namespace db {

struct TracedStatement {
    enum Kind { Statement, Commit, CommitRetaining, Rollback, RollbackRetaining };
    Kind kind = Statement;
    QString sql;
    Params params;
    bool cursor = false;  // a SELECT: rows read through a cursor
    int rows = 0;         // rows read from the cursor
    qint64 nanos = 0;     // its own time while traced: prepare, execute and the fetches
};

// One trace at a time, on the thread that turns it on (the UI thread).
class Trace {
public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    const std::vector<TracedStatement>& statements() const { return statements_; }

    // The running trace, or nullptr; used by db::Query and db::Transaction.
    static Trace* current();
    // A new entry; its index, which stays valid for rows() while this trace runs.
    int add(TracedStatement s);
    void row(int index) { ++statements_[size_t(index)].rows; }
    void time(int index, qint64 nanos) { statements_[size_t(index)].nanos += nanos; }
    // Tells an index of this trace from one of an earlier trace.
    unsigned long id() const { return id_; }

private:
    std::vector<TracedStatement> statements_;
    unsigned long id_;
    Trace* previous_;
};

}  // namespace db

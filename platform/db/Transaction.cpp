/*
 * Owns one Firebird transaction handle and starts, ends or continues it on a connection. The
 * handle counts only together with the connection's generation noted at the start: after a new
 * attachment the two no longer match and the transaction reads as inactive. Explicit ends are
 * reported to the thread's running trace, if there is one, once they have succeeded.
 */
#include "platform/db/Transaction.h"

#include "platform/db/ClientApi.h"
#include "platform/db/Trace.h"

#include <utility>

namespace db {
using namespace client;

namespace {
void trace(TracedStatement::Kind kind) {
    if (Trace* t = Trace::current()) {
        TracedStatement e;
        e.kind = kind;
        t->add(std::move(e));
    }
}
}  // namespace

Transaction::Transaction(Connection& connection, Mode mode) : connection_(connection), mode_(mode) {}

Transaction::~Transaction() {
    // The connection may be gone already: only the own handle is used here.
    if (handle_) {
        ISC_STATUS_ARRAY st;
        isc_tr_handle t = handle_;
        isc_rollback_transaction(st, &t);
    }
}

// Returns the address of the member, not a copy, so client calls work on handle_ itself; the
// pointer must not outlive this object.
void* Transaction::handle() {
    if (!isActive()) handle_ = 0;  // a handle of an earlier attachment
    return &handle_;
}

void Transaction::start() {
    if (isActive()) return;
    handle_ = 0;
    static const char committed[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_nowait};
    static const char read_only_snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    static const char snapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
    // Each array is paired with its size, since the pointer no longer knows it: 5 bytes for read
    // committed, 4 for either snapshot.
    const auto [tpb, size] = mode_ == Mode::ReadOnlySnapshot ? std::pair{read_only_snapshot, sizeof read_only_snapshot}
                             : mode_ == Mode::Snapshot       ? std::pair{snapshot, sizeof snapshot}
                                                             : std::pair{committed, sizeof committed};
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = 0;
    if (isc_start_transaction(st, &t, 1, static_cast<isc_db_handle*>(connection_.handle()), short(size), tpb))
        raise(st);
    handle_ = t;
    generation_ = connection_.generation();
}

void Transaction::commit() {
    if (!isActive()) return;
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = handle_;
    // On failure handle_ stays set, so the transaction is still active and can be rolled back.
    if (isc_commit_transaction(st, &t)) raise(st);
    handle_ = 0;
    trace(TracedStatement::Commit);
}

void Transaction::commitRetaining() {
    if (!isActive()) return;
    ISC_STATUS_ARRAY st;
    // Commits the work but keeps the handle, so later statements go on without a new start.
    if (isc_commit_retaining(st, static_cast<isc_tr_handle*>(handle()))) raise(st);
    trace(TracedStatement::CommitRetaining);
}

void Transaction::rollback() {
    if (!isActive()) {
        handle_ = 0;
        return;
    }
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = handle_;
    const ISC_STATUS r = isc_rollback_transaction(st, &t);
    // Cleared before the result is checked, unlike in commit: even after a failed rollback the
    // object is inactive and can start again.
    handle_ = 0;
    if (r) raise(st);
    trace(TracedStatement::Rollback);
}

void Transaction::rollbackRetaining() {
    if (!isActive()) return;
    ISC_STATUS_ARRAY st;
    if (isc_rollback_retaining(st, static_cast<isc_tr_handle*>(handle()))) raise(st);
    trace(TracedStatement::RollbackRetaining);
}

}  // namespace db

/*
 * Keeps prepared statements by SQL text so that a later run can skip the prepare. A list holds
 * them in the order they were kept and a hash points into it, so the two must change together. One
 * lock guards the caches of the process, and handles are copied out under it and dropped on the
 * server after its release. A taken statement belongs to the caller and is in no cache until it is
 * given back.
 */
#include "platform/db/StatementCache.h"

#include "platform/db/ClientApi.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <set>

namespace db::detail {
using namespace client;

namespace {

// Every cache of the process, and the lock of all of them: connections may live on several threads.
std::mutex g_lock;
std::set<StatementCache*>& caches() {
    static std::set<StatementCache*> all;
    return all;
}

}  // namespace

void SqldaDeleter::operator()(void* sqlda) const noexcept { client::SqldaFree()(static_cast<XSQLDA*>(sqlda)); }

StatementCache::StatementCache(Connection& connection) : connection_(connection) {
    std::lock_guard lock(g_lock);
    caches().insert(this);
}

StatementCache::~StatementCache() {
    std::lock_guard lock(g_lock);
    caches().erase(this);
}

std::unique_ptr<Prepared> StatementCache::take(const QString& sql) {
    std::lock_guard lock(g_lock);
    const auto found = bySql_.find(sql);
    if (found == bySql_.end()) return nullptr;
    const auto entry = found.value();
    bySql_.erase(found);
    std::unique_ptr<Prepared> statement = std::move(entry->statement);
    entries_.erase(entry);
    return statement;
}

void StatementCache::keep(const QString& sql, std::unique_ptr<Prepared> statement) {
    std::vector<unsigned int> old;
    {
        std::lock_guard lock(g_lock);
        entries_.push_front(Entry{sql, std::move(statement)});
        // The same text may be kept more than once, hence the multi-hash; list iterators stay
        // valid while other entries come and go.
        bySql_.insert(sql, entries_.begin());
        while (int(entries_.size()) > kLimit) {
            auto last = std::prev(entries_.end());
            // Equal texts share a key, so the range is searched for the iterator to this very
            // entry; erasing another would leave one that dangles.
            const auto range = bySql_.equal_range(last->sql);
            for (auto i = range.first; i != range.second; ++i)
                if (i.value() == last) {
                    bySql_.erase(i);
                    break;
                }
            // The handle is copied first, because erasing the entry destroys its Prepared.
            old.push_back(last->statement->stmt);
            entries_.erase(last);
        }
    }
    free(connection_, old);
}

// Makes no server call: the handles died with the attachment, so only local memory is released.
void StatementCache::forget() {
    std::lock_guard lock(g_lock);
    entries_.clear();
    bySql_.clear();
}

void StatementCache::freeAll() {
    std::vector<unsigned int> handles;
    {
        std::lock_guard lock(g_lock);
        handles = takeAll();
    }
    free(connection_, handles);
}

// The caller must hold g_lock; locking it here again would be undefined for a std::mutex.
std::vector<unsigned int> StatementCache::takeAll() {
    std::vector<unsigned int> handles;
    for (const Entry& e : entries_) handles.push_back(e.statement->stmt);
    entries_.clear();
    bySql_.clear();
    return handles;
}

void StatementCache::beforeDdl() {
    std::vector<std::pair<Connection*, std::vector<unsigned int>>> all;
    {
        std::lock_guard lock(g_lock);
        for (StatementCache* c : caches()) all.emplace_back(&c->connection_, c->takeAll());
    }
    // Runs after the lock is released, so these round trips do not hold up take and keep on other
    // threads.
    for (const auto& [connection, handles] : all) free(*connection, handles);
}

void StatementCache::free(Connection& connection, const std::vector<unsigned int>& handles) {
    if (!connection.isAttached()) return;
    for (unsigned int h : handles) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = h;
        isc_dsql_free_statement(st, &s, DSQL_drop);  // a lost connection frees them anyway
    }
}

bool StatementCache::keepable(int statementType) {
    switch (statementType) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure: return true;
    default: return false;
    }
}

}  // namespace db::detail

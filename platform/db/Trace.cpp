#include "platform/db/Trace.h"

namespace db {

namespace {
// Per thread: statements another thread runs meanwhile (a worker with its own attachment) stay out.
thread_local Trace* g_current = nullptr;
unsigned long g_next_id = 0;
}  // namespace

Trace::Trace() : id_(++g_next_id), previous_(g_current) { g_current = this; }

Trace::~Trace() { g_current = previous_; }

Trace* Trace::current() { return g_current; }

int Trace::add(TracedStatement s) {
    statements_.push_back(std::move(s));
    return int(statements_.size()) - 1;
}

}  // namespace db

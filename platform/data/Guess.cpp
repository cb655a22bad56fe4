#include "platform/data/DataSet.h"

#include <QElapsedTimer>
#include <QTimer>

#include <climits>
#include <limits>

// Guessed numbers: a row far from both ends of a long list placed at once, its exact number
// counted a stretch at a time between the application's events.
namespace data {
namespace {
// Rows from either end within which a place is always counted exactly (the first short counts reach
// them).
constexpr int kExactEdge = 64;
// The time one step of the count may take: the application's events wait no longer.
constexpr qint64 kStepNs = 8'000'000;
// The first steps' share of the keys, and the delay of the first: the row shown first.
constexpr int kFirstSteps = 256;
constexpr int kFirstStepMs = 20;
}  // namespace

int DataSet::guessPlace(const Row& row) {
    if (!guessing_ || !totalAtHand()) return -1;
    knowTotal();
    if (total_ < 2 * kExactEdge + 2) return -1;
    const QString k = kAlias + "." + key_;
    Guess guess;
    guess.row = row;
    guess.up = row[size_t(keyColumn_)].toLongLong();
    guess.down = guess.up - 1;
    guess.spanUp = guess.spanDown = std::max<qint64>(1, total_ / kFirstSteps / 2);
    // The rows before it: in ascending terms those below it (nulls first), in descending those above.
    // The sort column is read as an expression, kept off its index: each step reads its keys' rows.
    const QString c = "coalesce(" + kAlias + "." + sortField_ + ", " + kAlias + "." + sortField_ + ")";
    const bool isNull = row[size_t(sortColumn_)].isNull();
    if (!desc_)
        guess.before =
            isNull ? c + " is null and " + k + " < :WIRU_AK"
                   : "(" + c + " is null or " + c + " < :WIRU_AV or (" + c + " = :WIRU_AV and " + k + " < :WIRU_AK))";
    else
        guess.before = isNull ? "(" + c + " is not null or " + k + " > :WIRU_AK)"
                              : "(" + c + " > :WIRU_AV or (" + c + " = :WIRU_AV and " + k + " > :WIRU_AK))";
    double g = placeGuess(row);
    if (g <= 0 || g >= 1) g = 0.5;
    const int at = std::clamp(int(g * total_), kExactEdge, total_ - 1 - kExactEdge);
    guess.placed = at;
    // Rows numbered from the start (the first page of the opening) do not mix with the guess's.
    pages_.clear();
    guess_ = std::move(guess);
    ++guessId_;
    renumberedBy_ = 0;
    scheduleStep(kFirstStepMs);
    return at;
}

bool DataSet::countStep() {
    Guess& g = *guess_;
    // The widest integer bounds the ways (its keys bound as such, whatever the key's own type).
    constexpr qint64 top = std::numeric_limits<qint64>::max(), bottom = std::numeric_limits<qint64>::min();
    if (g.upDone) g.upwards = false;
    if (g.downDone) g.upwards = true;
    qint64& span = g.upwards ? g.spanUp : g.spanDown;
    qint64 lo, hi;
    if (g.upwards) {
        lo = g.up;
        hi = lo > top - span ? top : lo + span - 1;
    } else {
        hi = g.down;
        lo = hi < bottom + span ? bottom : hi - span + 1;
    }
    const QString k = kAlias + "." + key_;
    db::Query q(connection_, transaction_);
    q.setSql("select count(*), count(iif(" + g.before + ", 1, null)) from (" + source() + ") " + kAlias + " where " +
             k + " >= cast(:WIRU_KA as bigint) and " + k + " <= cast(:WIRU_KB as bigint)");
    q.bind(params_);
    q.bind("WIRU_KA", lo);
    q.bind("WIRU_KB", hi);
    if (g.before.contains(":WIRU_AV")) q.bind("WIRU_AV", g.row[size_t(sortColumn_)]);
    q.bind("WIRU_AK", g.row[size_t(keyColumn_)]);
    QElapsedTimer clock;
    clock.start();
    q.open();
    const qint64 rows = q.value(0).toLongLong();
    g.seen += rows;
    g.counted += q.value(1).toLongLong();
    const qint64 ns = std::max<qint64>(clock.nsecsElapsed(), 1);
    // Keys without rows: the next step of this way takes four times as many.
    const double fit = rows == 0 ? 4.0 : std::clamp(double(kStepNs) / double(ns), 0.25, 4.0);
    span = std::max<qint64>(1, qint64(std::min(double(span) * fit, 1e18)));
    if (g.upwards) {
        g.upDone = hi == top;
        if (!g.upDone) g.up = hi + 1;
    } else {
        g.downDone = lo == bottom;
        if (!g.downDone) g.down = lo - 1;
    }
    g.upwards = !g.upwards;
    return g.seen >= total_ || (g.upDone && g.downDone);
}

bool DataSet::advanceGuess() {
    bool done = false;
    if (!read([&] { done = countStep(); })) {
        dropGuess();
        return false;
    }
    if (!done) return true;
    read([&] { renumber(int(guess_->counted)); });
    return false;
}

void DataSet::scheduleStep(int ms) {
    QTimer::singleShot(ms, this, [this, id = guessId_] {
        if (guess_ && id == guessId_ && advanceGuess()) scheduleStep();
    });
}

void DataSet::settle() {
    while (guess_ && advanceGuess()) {
    }
}

void DataSet::renumber(int exact) {
    const int delta = exact - guess_->placed;
    dropGuess();
    renumberedBy_ = delta;
    if (delta == 0) return;
    // The current row stays current under its exact number; the page around it is read again.
    const Row* held = nullptr;
    if (current_ >= 0) {
        const auto it = pages_.find(current_ / kPage);
        if (it != pages_.end() && current_ % kPage < int(it->second.rows.size()))
            held = &it->second.rows[size_t(current_ % kPage)];
    }
    if (held) {
        const Row row = *held;
        const int at = current_ + delta;
        pages_.clear();
        known_ = std::clamp(known_ + delta, at + 1, total_ >= 0 ? total_ : INT_MAX);
        quiet_ = true;
        try {
            placeAround(row, at);
        } catch (...) {
            quiet_ = false;
            throw;
        }
        quiet_ = false;
        current_ = at;
    } else {
        pages_.clear();
        known_ = std::max(0, std::min(known_ + delta, total_ >= 0 ? total_ : INT_MAX));
        if (current_ >= 0) current_ = std::max(0, current_ + delta);
    }
    announceRenumbered();
}

void DataSet::leaveGuess() {
    if (!guess_) return;
    dropGuess();
    renumberedBy_ = 0;
    pages_.clear();
    announceRenumbered();
}

void DataSet::announceRenumbered() {
    QTimer::singleShot(0, this, [this] {
        emit reopened();
        emit currentChanged(current_);
    });
}
}  // namespace data

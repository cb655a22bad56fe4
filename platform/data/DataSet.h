#pragma once
// A list's query with a current row and the beginning/end flags that navigation reads. No widgets:
// engines and benchmarks use it as the grids do. Its parts: navigation (DataSet.cpp), the pages of a
// list (Pages.cpp), counting rows (Count.cpp) and the server-side find (Find.cpp).
#include "platform/db/Database.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace data {

// Two ways to read rows:
//  - setSql(): a plain statement; rows arrive on demand and stay (small lists, fixed orders);
//  - setList(): a list ordered by one column with the integer key as tiebreak. Rows are read in
//    pages where the grid looks, only a window of pages is kept, and a row is found by its key
//    through counting on the server the rows between it and the nearer end of the list.
//
// Flags follow the data-set rules the list windows rely on:
//  - open() and first() set BOF; a prior() that finds no previous row sets BOF and stays;
//  - last() sets EOF; a next() that finds no next row sets EOF and stays; an empty list has both;
//  - a next() tried while EOF is clear clears BOF; a prior() tried while BOF is clear clears EOF;
//  - next() while EOF, or prior() while BOF, does nothing.
class DataSet : public QObject {
    Q_OBJECT
public:
    DataSet(db::Connection& connection, db::Transaction& transaction, QObject* parent = nullptr);
    ~DataSet() override;

    // Rows read by open() before it returns: enough to fill a grid's first screen.
    static constexpr int kFirstScreen = 64;
    // Rows of one page of a list, and the most pages a list keeps.
    static constexpr int kPage = 64;
    static constexpr int kMaxPages = 48;
    // Pages read one after another to reach a page near those numbered from a guess.
    static constexpr int kNearPages = 4;

    // The plain statement's query (rows of a list live in pages, not here).
    db::Query& query() { return *query_; }
    const db::Query& query() const { return *query_; }

    // Closes and sets a new plain statement; values are bound by name (":NAME").
    void setSql(const QString& sql);
    // Closes and sets a list: selectWhere is a SELECT with its WHERE and no ORDER BY, whose result
    // columns have unique names; sortText is a result column, optionally followed by " DESC";
    // key is the result column of the unique integer key.
    void setList(const QString& selectWhere, const QString& sortText, const QString& key);
    // A statement of the same rows as the list's (after setList, with the same parameters) that is
    // cheaper to walk, e.g. without joins that only add shown columns. It must have the sort and key
    // columns and every column a find searches; counting and finding use it.
    void setLean(const QString& selectWhere) { lean_ = selectWhere; }
    // A column of the list's rows that holds the texts of these columns joined (kept so by the
    // database): a find over exactly these columns searches that one column. orNull: the column is
    // null where the texts did not fit, and such rows are searched in the columns themselves.
    void setSearchColumn(const QStringList& columns, const QString& column, bool orNull = false) {
        searchColumns_ = columns;
        searchColumn_ = column;
        searchOrNull_ = orNull;
        searchAlone_ = false;
    }
    // A column that always holds exactly the texts of these columns joined, as the find compares
    // them (nulls as empty texts): a find over these columns reads that column alone, through the
    // lean statement when that has it, and compares its one value.
    void setKeptSearchColumn(const QStringList& columns, const QString& column) {
        setSearchColumn(columns, column);
        searchAlone_ = true;
    }
    // The keys of rows that may hold a text in a part of the search column their pieces leave out
    // (a statement of one key column, with its parameters, none named WIRU_*): every row whose
    // column holds the text is either among them or holds all of the text's pieces.
    struct SearchOwners {
        QString sql;
        db::Params params;
    };
    // A table of (key, TRI) rows holding the distinct three-letter pieces of the search column,
    // upper-cased as `upper` (an expression of :WIRU_TXT) does, kept so by the database: a find of
    // three letters or more then reads only the rows that hold all of the text's pieces. `owners`,
    // when set, gives for a text the rows whose pieces in the table do not cover the whole column.
    // `pending`, when set, is a statement of one key column: the rows whose pieces the database has
    // not written yet, each taken for a row that may hold the text.
    void setSearchIndex(const QString& table, const QString& upper,
                        std::function<SearchOwners(const QString&)> owners = {}, const QString& pending = {}) {
        trigrams_ = table;
        upper_ = upper;
        owners_ = std::move(owners);
        pending_ = pending;
    }
    // A date column whose text ("YYYY-MM-DD") the search column holds and whose pieces the table of
    // pieces keeps only where they reach past the date: a text that may lie in the date is read
    // through the column's index. `lowest` is a statement of one value, the earliest date the
    // table holds.
    void setSearchDate(const QString& column, const QString& lowest) {
        searchDate_ = column;
        searchDateLowest_ = lowest;
    }
    // The day ranges a date's find reads at most: a text that lies in the dates of more (a day of
    // every month, say) counts as common.
    static constexpr int kDateRanges = 64;
    // How far a find's cheap steps reach: the rows it looks at along the index before anything
    // else (0: none), and the holders of a text's rarest piece from which on the text counts as
    // common and is walked along the index instead of read through the pieces. Tests set them low
    // to take each way on a few rows.
    static constexpr int kSearchWindow = 512;
    static constexpr int kSearchHolders = 4096;
    void setSearchLimits(int window, int holders) {
        searchWindow_ = std::max(window, 0);
        searchHolders_ = std::max(holders, 1);
    }
    // A statement of one row and one integer column: the row count of the lean statement, kept by
    // the database so that nothing counts the rows one by one. Used while the list has a lean
    // statement (no extra conditions); set after setList.
    void setCount(const QString& sql) { countSql_ = sql; }
    // A row placed far from both ends of a long list (a title click, a find, a refresh standing on
    // it) is shown at once at a guessed number when the row count is at hand; its exact number is
    // then counted a stretch at a time between the application's events, and the rows are
    // renumbered when it is known (reopened(), then currentChanged(), both queued). The rows around
    // it are the list's own from the start; only their numbers wait. Off: a number is exact when
    // the call that placed it returns.
    void setGuessedPlaces(bool on) { guessing_ = on; }
    // True while a guessed number is being counted.
    bool guessed() const { return guess_.has_value(); }
    // Counts the rest of a guessed number now and renumbers.
    void settle();
    bool isList() const { return list_; }
    // The statement as it orders its rows.
    QString sql() const;
    void bind(const db::Params& params);
    // Rows of a plain statement that open() reads before it announces them (kFirstScreen unless
    // set; INT_MAX reads every row, so that a grid takes the final row count in one step).
    void setFirstRead(int rows) { firstRead_ = std::max(rows, 1); }
    void open();
    // When the last open() began (steady clock, nanoseconds; 0 before the first): its rows hold
    // every commit made before then.
    qint64 openedAt() const { return openedAt_; }
    void close();

    bool isOpen() const { return list_ ? listOpen_ : query_->isOpen(); }
    bool isEmpty() const { return list_ ? total_ == 0 : query_->isEmpty(); }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int currentRow() const { return current_; }  // 0-based, -1 for none
    int recNo() const { return current_ + 1; }   // 1-based, 0 for none
    // Rows known so far: the grid shows this many (a list knows all once it counted them).
    int fetchedRows() const;
    // True when the row's values are at hand, so that reading them asks nothing of the server.
    bool holds(int row) const;
    bool allFetched() const { return lost_ || (list_ ? total_ >= 0 : query_->allFetched()); }
    // True once reading further rows failed (the cursor was closed under the list by a commit,
    // or the connection was lost): the rows read stay, no more are read until open().
    bool cursorLost() const { return lost_; }
    // Learns the row count (a list counts on the server; a plain statement reads every row);
    // the current row stays.
    int fetchAll();
    // Makes up to count more rows known; returns how many.
    int fetchMore(int count);
    // Pages a list holds now (memory is bounded by kMaxPages).
    int pagesHeld() const { return int(pages_.size()); }

    void first();
    void prior();
    void next();
    void last();
    // Makes the row current (reading up to it) as a move in the grid does: both flags clear.
    // False, and nothing moves, when there is no such row.
    bool moveTo(int row);
    // Finds the first row whose field equals value and makes it current; BOF is then set when
    // that is the first row, EOF is clear. A list finds its key on the server.
    bool locate(const QString& field, const QVariant& value);
    // The first row from `from` on whose values of the columns satisfy `matches`; -1 when none.
    // A list asks the server only for rows whose joined columns contain `text` (letter case
    // ignored) and checks those with `matches`, which must accept no row without that text. With a
    // kept search column (setKeptSearchColumn) `matches` gets that column's one value instead.
    int find(const QStringList& columns, const QString& text,
             const std::function<bool(const std::vector<QVariant>&)>& matches, int from);

    int fieldIndex(const QString& name) const;
    int fieldCount() const { return list_ ? int(fields_.size()) : query_->fieldCount(); }
    QString fieldName(int index) const { return list_ ? fields_.at(size_t(index)) : query_->fieldName(index); }
    QVariant value(const QString& field) const;  // current row; null when none
    QVariant value(int row, int column) const;
    QString asString(const QString& field) const;
    qint64 asInt(const QString& field) const;
    double asDouble(const QString& field) const;
    bool isNull(const QString& field) const;

signals:
    void reopened();                        // new statement or new rows from the start
    void rowsFetched(int first, int last);  // rows appended at the end
    void currentChanged(int row);
    // Reading further rows failed; the owner reopens the list (the rows read so far stay).
    // Moves, scrolling and painting never throw such a failure: they may run where nothing
    // catches it.
    void fetchFailed(const QString& message);

private:
    using Row = std::vector<QVariant>;
    struct Page {
        std::vector<Row> rows;
        quint64 used = 0;
    };
    struct Condition {
        QString sql;
        db::Params params;
    };
    static inline const QString kAlias = QStringLiteral("WIRU_T");

    // Navigation.
    void setCurrent(int row);
    void announce(int before);
    // Runs a read of further rows; a failure marks the cursor lost and is reported by signal.
    bool read(const std::function<void()>& work);
    // Reads a plain statement up to the row (to the end for INT_MAX).
    void fetchTo(int row);

    // Pages of a list.
    QString orderBy(bool reverse) const;
    // The ranges of rows after the anchor (before it when reverse), as conditions on the source,
    // in the order the rows follow; split: the anchor's own sort value a range of its own.
    QStringList rangesFrom(const Row* anchor, bool reverse, bool split = false) const;
    // False when the range is the rows without a sort value and the list has none, or the rows
    // with one and the list has none: the server cannot bound either null test on an index and
    // would walk all of the list. Also false for the values beyond the anchor's (after: above in
    // ascending terms) when the anchor holds the last such value.
    bool holdsRows(const QString& range, const Row* anchor = nullptr) const;
    // The sort column's highest value (top) or lowest one besides nulls, now; nothing when the
    // server cannot read it along an index or the list has many rows without a value.
    std::optional<QVariant> endValue(bool top) const;
    // The rows without a sort value, asked once per opening: their number, kNullProbe when that
    // many or more.
    static constexpr int kNullProbe = 256;
    int nullRows() const;
    // True for a range of the rows without a sort value (all of them, or those on one side of the
    // anchor's key).
    bool nullSide(const QString& range) const;
    // Binds the anchor's sort value and key where the statement's range asks for them.
    void bindAnchor(db::Query& q, const QString& range, const Row* anchor) const;
    static Row rowOf(const db::Query& q);
    // Rows of the source (the list's statement by default) after the anchor; select lists the
    // result columns. With an extra condition only the next rows along the index are looked at.
    void readAfter(const Row* anchor, bool reverse, const Condition& extra, int limit,
                   const std::function<bool(Row&&)>& take, const QString& source = {},
                   const QString& select = QStringLiteral("*"));
    // Places the page of the row with this key; its position, or -1 when there is none. from: the
    // row is known to lie among the first rows a search looks at from that row on, whose
    // predecessor is the anchor (none: from 0).
    int placeKey(const QVariant& key, int from = -1, const Row* anchor = nullptr);
    // last: the row is known to be the last of the order.
    void placeAround(const Row& row, int at, bool last = false);
    const Row* listRow(int row);
    void loadPage(int page);
    void loadLastPage();
    void trim();

    // The lean statement when it has every one of these columns besides the sort column and the
    // key, else the list's own: a lean statement leaves out joined columns, which a sort or a find
    // may name.
    const QString& source(const QStringList& columns = {}) const;

    // Counting.
    // Rows before the anchor (after it), or all rows without one; at most cap when cap > 0.
    int count(const Row* anchor, bool after, int cap) const;
    int countAll() const;
    // The row's place in the order (it must be a row of the list).
    int position(const Row& row);
    // Where the row's sort value lies in the order, 0 (first) to 1 (last), guessed from the order's
    // end values; 0 when the values tell nothing.
    double placeGuess(const Row& row) const;
    void setTotal(int total);
    // The row count is known, or kept by the database for the lean statement.
    bool totalAtHand() const { return total_ >= 0 || (!countSql_.isEmpty() && !lean_.isEmpty()); }
    // The row count, when not yet known: counted (or read where the database keeps it) and announced.
    void knowTotal();

    // Guessed numbers (setGuessedPlaces). The rows before the row in the list's order are counted
    // a stretch of keys at a time, outwards from the row's key in turn up and down: each step reads
    // the rows of its keys in the order they lie in the database, as one count of them all would,
    // not along the sort column's index. Done when every row of the count is met, or both ways
    // reach the ends of the key's type (keys without rows cost a look into the key's index).
    struct Guess {
        Row row;                          // the row placed
        int placed = 0;                   // its number as placed
        QString before;                   // the condition of the rows before it
        qint64 up = 0, down = 0;          // the next key to count upwards, downwards
        qint64 spanUp = 1, spanDown = 1;  // keys a step counts each way, fitted to the time it takes
        bool upDone = false, downDone = false;
        bool upwards = true;  // the way of the next step
        qint64 seen = 0;      // rows counted
        qint64 counted = 0;   // of them before the row
    };
    // The guessed number of a row beyond the first short counts from both ends, its count started;
    // -1 when the list does not guess, is short, or its row count is not at hand.
    int guessPlace(const Row& row);
    // Counts the next stretch of keys: true when the count is complete.
    bool countStep();
    // One step of the count, the rows renumbered when it completes: true while it goes on (false
    // also when a step failed, which drops the guess).
    bool advanceGuess();
    void scheduleStep(int ms = 0);
    // The guess's exact number is known: the current row and the rows around it renumbered.
    void renumber(int exact);
    // The rows numbered from a guess dropped (the current row leaves for a place counted exactly).
    void leaveGuess();
    // Queued: the grids read the renumbered rows from the start.
    void announceRenumbered();
    // A new statement or opening: the guess is forgotten.
    void dropGuess() {
        guess_.reset();
        ++guessId_;
    }

    // Server-side find.
    // The first row after the anchor that the search's condition holds for (select: the key, the
    // sort column, then the searched columns), in one pass that also learns the row count.
    bool firstHit(const Row* anchor, const Condition& search, const QString& select, Row& hit);
    // The key of the first row after the anchor that the search holds and `accepted` takes, read
    // through the search index; null when none, nothing when the index cannot narrow the search.
    std::optional<QVariant> indexedHit(const Row* anchor, const QString& text, const Condition& search,
                                       const QString& select, const std::function<bool(const Row&)>& accepted);
    // For a date column: the text's pieces that the piece table keeps wherever the text lies
    // (`pieces` cut to them) and, when the text may lie wholly inside a date, the days of such dates
    // from the table's earliest on (`days`, ranges of consecutive days) and the first day after
    // them (`beyond`: every later date counts). False when no piece is kept everywhere or the days
    // make too many ranges.
    struct Days {
        std::vector<std::pair<QDate, QDate>> ranges;
        QDate beyond;  // null: the text lies in no date
    };
    bool datePieces(const QString& text, QStringList& pieces, Days& days);
    // The first row of the range after the anchor, among the rows of those days, that the search
    // holds and `accepted` takes.
    std::optional<Row> datedHit(const QString& range, const Row* anchor, const Days& days, const Condition& search,
                                const QString& select, const std::function<bool(const Row&)>& accepted);
    // True when the row `a` (key, sort value, ...) comes before the row `b` in the list's order.
    bool comesBefore(const Row& a, const Row& b);
    // The key of the first row after the anchor that the search holds and `accepted` takes, walked
    // along the index of the order (a common text's hit is near); null when none, nothing when a
    // range cannot be walked.
    std::optional<QVariant> walkedHit(const Row* anchor, const Condition& search, const QString& select,
                                      const std::function<bool(const Row&)>& accepted);

    db::Connection& connection_;
    db::Transaction& transaction_;
    std::unique_ptr<db::Query> query_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool lost_ = false;
    int firstRead_ = kFirstScreen;

    bool list_ = false;
    bool listOpen_ = false;
    QString base_, lean_, sortField_, key_;
    QStringList searchColumns_;
    QString searchColumn_;
    bool searchOrNull_ = false;
    bool searchAlone_ = false;
    QString countSql_;
    mutable QString leanProbed_;  // the lean statement whose columns are known
    mutable QStringList leanColumns_;
    QString findSource_;  // what the current find reads
    QString trigrams_, upper_;
    int searchWindow_ = kSearchWindow;
    int searchHolders_ = kSearchHolders;
    std::function<SearchOwners(const QString&)> owners_;
    QString pending_;
    QString searchDate_, searchDateLowest_;
    bool desc_ = false;
    db::Params params_;
    std::vector<QString> fields_;
    int sortColumn_ = -1, keyColumn_ = -1;
    std::map<int, Page> pages_;
    qint64 openedAt_ = 0;
    int total_ = -1;                  // -1 while unknown
    mutable int nulls_ = -1;          // rows without a sort value (nullRows), -1 not asked yet
    mutable int values_ = -1;         // rows with one: 1 some, 0 none, -1 not asked yet
    mutable int ends_[2] = {-1, -1};  // endValue (lowest, highest) along an index: 1, 0 not, -1 not asked
    int rowsAfter_ = -1;              // rows after the row position() last placed, when it counted them
    bool guessing_ = false;
    std::optional<Guess> guess_;
    quint64 guessId_ = 0;   // changes with every guess made, renumbered or dropped
    int renumberedBy_ = 0;  // the last renumbering's shift
    bool quiet_ = false;    // renumbering: no rows announced (the grids are reset after)
    int known_ = 0;         // rows the grid may show
    quint64 clock_ = 0;
};

}  // namespace data

/*
 * Runs one SQL statement at a time through Firebird's isc_ client API and serves its rows from
 * memory. execute() and open() go through run(), which closes the previous result, prepares the
 * text or takes it ready from the connection's statement cache, binds the parameters and executes.
 * Rows pass from the output buffers through fetchOne() into a compact byte arena; locate() finds a
 * field there and decode() or decimalAt() turns it into a value. fetchOne(), locate() and decode()
 * share one byte layout and have to change together. A handle counts only while the connection's
 * generation is the one it was prepared under, so a reconnect makes it void.
 */
#include "platform/db/Query.h"

#include "platform/db/ClientApi.h"
#include "platform/db/Error.h"
#include "platform/db/SqlScanner.h"
#include "platform/db/Trace.h"
#include "platform/text/Cp1250.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QTime>

#include <cmath>
#include <cstring>

namespace db {
using namespace client;

namespace {

// Gives 1 for zero or a negative n. The largest power that fits a qint64 is 10^18.
qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

bool isScaledInteger(short type) { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }

}  // namespace

Query::Query(Connection& connection, Transaction& transaction) : connection_(connection), transaction_(transaction) {}

// An exception leaving a destructor would end the program, so a failure while giving the statement
// up is swallowed here.
Query::~Query() {
    try {
        freeStatement();
    } catch (...) {
    }
}

// The statement handle is alive: prepared on the connection's current attachment.
bool Query::prepared() const { return stmt_ && generation_ == connection_.generation(); }

// Gives up the handle: a keepable statement moves into the connection's cache with its buffers,
// another one is dropped on the server. If the attachment is gone or replaced, the handle is
// merely forgotten.
void Query::freeStatement() {
    // The cursor has to be closed before the statement can be kept for reuse. A refused close
    // drops the handle inside close(), and prepared() below is then false.
    close();
    if (prepared() && connection_.isAttached()) {
        if (detail::StatementCache::keepable(statementType_)) {
            auto kept = std::make_unique<detail::Prepared>();
            kept->stmt = stmt_;
            kept->statementType = statementType_;
            kept->paramOrder = std::move(paramOrder_);
            kept->outSqlda = std::move(outSqlda_);
            // Moving the vector keeps its heap block in place, so the sqldata and sqlind pointers
            // inside the moved descriptor still point into it.
            kept->outData = std::move(outData_);
            kept->fields = std::move(fields_);
            // The key is prepared_, the text this handle was prepared from; setSql() may already
            // have put another text into sql_.
            connection_.statements().keep(prepared_, std::move(kept));
        } else {
            ISC_STATUS_ARRAY st;
            isc_stmt_handle s = stmt_;
            isc_dsql_free_statement(st, &s, DSQL_drop);
        }
    }
    stmt_ = 0;
    paramOrder_.clear();
    outData_.clear();
    prepared_.clear();
    outSqlda_.reset();
    fields_.clear();
}

// Leaves the prepared handle alone: prepare() compares the texts later, so setting the same SQL
// again costs no new prepare. The bindings are lost even then.
void Query::setSql(const QString& sql) {
    close();
    sql_ = sql;
    params_.clear();
}

// Makes stmt_ match sql_ by the cheapest way: the handle already held, one from the cache, or a
// new prepare on the server. Changing to another text ends the current result, since
// freeStatement() closes it.
void Query::prepare() {
    if (prepared() && prepared_ == sql_) return;
    freeStatement();
    // take() hands over ownership, so the kept statement now belongs to this query until
    // freeStatement() returns or drops it.
    if (std::unique_ptr<detail::Prepared> kept = connection_.statements().take(sql_)) {
        stmt_ = kept->stmt;
        generation_ = connection_.generation();
        statementType_ = kept->statementType;
        paramOrder_ = std::move(kept->paramOrder);
        outSqlda_ = std::move(kept->outSqlda);
        outData_ = std::move(kept->outData);
        fields_ = std::move(kept->fields);
        prepared_ = sql_;
        return;
    }
    transaction_.ensureStarted();
    // The API knows placeholders by position only; paramOrder_ receives their names in that order,
    // and bindInput() relies on it.
    const QString text = sql::positionalParameters(sql_, paramOrder_);
    const QByteArray bytes = storableText(text);
    auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    ISC_STATUS_ARRAY st;
    isc_stmt_handle s = 0;
    if (isc_dsql_allocate_statement(st, dbh, &s)) raise(st);
    stmt_ = s;
    generation_ = connection_.generation();
    // Room for 20 columns spares most statements a second call. With 25 columns sqld comes back as
    // 25 against sqln 20, and the describe below repeats the work with enough room.
    SqldaPtr out = newSqlda(20);
    if (isc_dsql_prepare(st, trh, &s, 0, bytes.constData(), kDialect, out.get())) {
        // The cleanup call gets its own status array, because st still holds the prepare error
        // that raise() has to report.
        ISC_STATUS_ARRAY st2;
        isc_dsql_free_statement(st2, &s, DSQL_drop);
        stmt_ = 0;
        raise(st);
    }
    if (out->sqld > out->sqln) {
        out = newSqlda(out->sqld);
        if (isc_dsql_describe(st, &s, kDialect, out.get())) raise(st);
    }
    char info[] = {isc_info_sql_stmt_type};
    char res[16];
    if (isc_dsql_sql_info(st, &s, sizeof info, info, sizeof res, res)) raise(st);
    // The reply is one item byte, a two-byte length and then the value, hence the offsets 1 and 3.
    const int len = isc_vax_integer(res + 1, 2);
    statementType_ = isc_vax_integer(res + 3, short(len));

    // Output buffers: one block holding every field's value and null flag.
    const int n = out->sqld;
    fields_.clear();
    size_t size = 0;
    std::vector<size_t> offsets(n);
    // Lays the values out on 8-byte boundaries. For an INTEGER and a VARCHAR of 10 bytes: the
    // first sits at 0, the second at 8 and takes 2 + 10 bytes up to 20; the null flags start at
    // 24.
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        Field f;
        f.name = text::fromCp1250(v.aliasname, v.aliasname_length).toUpper();
        // The lowest bit of sqltype only says that the column may be NULL; without it the type
        // compares directly with the SQL_ constants.
        f.type = short(v.sqltype & ~1);
        f.subtype = v.sqlsubtype;
        f.scale = v.sqlscale;
        fields_.push_back(f);
        size = (size + 7) & ~size_t(7);
        offsets[i] = size;
        size += v.sqllen + (f.type == SQL_VARYING ? 2 : 0);
    }
    size = (size + 7) & ~size_t(7);
    const size_t indOffset = size;
    size += sizeof(short) * n;
    // The 8 spare bytes also keep the block from being empty when the statement has no output
    // columns.
    outData_.assign(size + 8, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        v.sqldata = outData_.data() + offsets[i];
        v.sqlind = reinterpret_cast<short*>(outData_.data() + indOffset) + i;
        // Marks each column as nullable so that its null flag is used; fetchOne() reads that flag
        // for every field.
        v.sqltype |= 1;
    }
    outSqlda_.reset(out.release());
    // Set last, so that a prepare that failed on the way is not taken for a finished one of this
    // text.
    prepared_ = sql_;
}

void Query::execute() {
    try {
        run();
    } catch (const Error& e) {
        // "Attempt to reopen an open cursor": the cursor's last close was refused. A server shutting
        // the attachment down (stopping, or the attachment deleted from MON$ATTACHMENTS) refuses it
        // and keeps the cursor; the client library sends that close along with this statement and
        // drops its answer, so this refusal is the first word of it. Nothing ran: the statement is
        // given up and prepared anew, once, and then meets the shutdown itself.
        if (e.sqlcode() != -502) throw;
        qWarning().noquote() << "Polecenie przygotowane ponownie po odmowie zamknięcia kursora (-502):" << sql_;
        // freeStatement() would put the refused handle into the cache, from where the next
        // prepare() could take it back. The bindings stay, so run() can repeat the statement as it
        // was.
        dropStatement();
        run();
    }
}

// Does the work of execute(), and may be called twice for one statement. The order matters: the
// old cursor closes first, the description of the parameters comes before their binding, and the
// trace entry exists before the server is asked to execute.
void Query::run() {
    close();
    QElapsedTimer clock;
    if (Trace::current()) clock.start();
    prepare();
    // Statements kept prepared can hold on to the objects a DDL statement is about to change, so
    // the cache is told before the execute.
    if (statementType_ == isc_info_sql_stmt_ddl) detail::StatementCache::beforeDdl();
    // Needed although prepare() does the same: with a statement already prepared or taken from the
    // cache it returns before starting a transaction.
    transaction_.ensureStarted();
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    isc_stmt_handle s = stmt_;
    ISC_STATUS_ARRAY st;
    SqldaPtr in;
    // Owns the bytes the input descriptor points to, so it has to live until the execute call has
    // returned.
    std::vector<QByteArray> storage;
    storage.reserve(paramOrder_.size() * 2 + 2);
    if (!paramOrder_.empty()) {
        in = newSqlda(int(paramOrder_.size()));
        // Fills in the type, scale and length the server expects for each placeholder; bindInput()
        // reads them for NULLs, blobs and decimals.
        if (isc_dsql_describe_bind(st, &s, kDialect, in.get())) raise(st);
        bindInput(in.get(), storage);
    }
    auto* out = static_cast<XSQLDA*>(outSqlda_.get());
    clearRows();
    // Stays -1 for a SELECT, and when the server gives no record counts.
    rowsAffected_ = -1;
    traceIndex_ = -1;
    if (Trace* t = Trace::current()) {
        TracedStatement e;
        e.sql = sql_;
        for (const Param& p : params_)
            e.params.emplace_back(p.name, p.blob ? QVariant::fromValue(Blob{p.value.toString()}) : p.value);
        e.cursor = statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd;
        traceIndex_ = t->add(std::move(e));
        // The id is kept beside the index because another trace may be running by the time rows
        // are fetched; an index alone could then hit a foreign entry.
        traceId_ = t->id();
    }
    // The statement's own time reaches the trace however run() leaves.
    struct Timed {
        QElapsedTimer& clock;
        int index;
        unsigned long id;
        ~Timed() {
            if (Trace* t = Trace::current(); t && index >= 0 && t->id() == id) t->time(index, clock.nsecsElapsed());
        }
    } timed{clock, traceIndex_, traceId_};
    if (statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd) {
        if (isc_dsql_execute(st, trh, &s, kDialect, in.get())) raise(st);
        // The time is written before the first fetch and the destructor disarmed with -1,
        // otherwise the fetch below would be counted twice. Only the copy in timed changes;
        // fetchOne() still uses traceIndex_.
        if (timed.index >= 0) {  // the fetches add their own time
            if (Trace* t = Trace::current(); t && t->id() == timed.id) t->time(timed.index, clock.nsecsElapsed());
            timed.index = -1;
        }
        cursorOpen_ = true;
        open_ = true;
        exhausted_ = false;
        eof_ = false;
        // Steps onto the first row at once, so an empty result shows as eof() right after opening.
        // A caller that begins with next() starts at the second row.
        next();
        return;
    }
    // EXECUTE PROCEDURE and RETURNING deliver their one row with the execute itself, with no
    // cursor to fetch from. The row can be read, but open_ stays false, so next() reports the end.
    const bool singleton = out && out->sqld > 0;
    if (isc_dsql_execute2(st, trh, &s, kDialect, in.get(), singleton ? out : nullptr)) raise(st);
    if (singleton) {
        fetchOne(false);  // the returned row is already in the buffers
        current_ = 0;
        eof_ = false;
    }
    char info[] = {isc_info_sql_records};
    char res[64];
    // After the item byte and a two-byte length come groups of item, two-byte length and value, up
    // to isc_info_end. Inserts, updates and deletes are added up: 2 inserted and 3 updated rows
    // give 5, while other counts, such as rows read, are passed over.
    if (isc_dsql_sql_info(st, &s, sizeof info, info, sizeof res, res) == 0 && res[0] == isc_info_sql_records) {
        long total = 0;
        const char* p = res + 3;
        while (*p != isc_info_end) {
            const char item = *p++;
            const short l = short(isc_vax_integer(p, 2));
            p += 2;
            const long count = isc_vax_integer(p, l);
            p += l;
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
                item == isc_info_req_delete_count)
                total += count;
        }
        rowsAffected_ = total;
    }
}

// Returns an empty string when the reply does not start with the plan item, as for a statement
// without a plan or one too long for the buffer.
QString Query::plan() {
    prepare();
    ISC_STATUS_ARRAY st;
    isc_stmt_handle s = stmt_;
    char info[] = {isc_info_sql_get_plan};
    std::vector<char> res(16384);
    if (isc_dsql_sql_info(st, &s, sizeof info, info, short(res.size()), res.data())) raise(st);
    if (res[0] != isc_info_sql_get_plan) return {};
    const int len = isc_vax_integer(res.data() + 1, 2);
    return QString::fromLatin1(res.data() + 3, len).trimmed();
}

void Query::open() {
    execute();
    // A statement without rows still counts as open, but exhausted, so next() simply returns false
    // instead of fetching from a cursor that does not exist.
    if (!open_ && rowStart_.empty()) {
        open_ = true;
        exhausted_ = true;
    }
}

// Appends one row to the arena, from the cursor or, with false, from buffers the execute has
// already filled. It does not move current_; that is left to the callers.
bool Query::fetchOne(bool fromCursor) {
    auto* out = static_cast<XSQLDA*>(outSqlda_.get());
    if (fromCursor) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        QElapsedTimer clock;
        if (traceIndex_ >= 0) clock.start();
        const ISC_STATUS r = isc_dsql_fetch(st, &s, kDialect, out);
        if (traceIndex_ >= 0)
            if (Trace* t = Trace::current(); t && t->id() == traceId_) t->time(traceIndex_, clock.nsecsElapsed());
        // 100 is the API's code for the end of the cursor, not an error. exhausted_ keeps the
        // callers from fetching again.
        if (r == 100) {
            exhausted_ = true;
            return false;
        }
        if (r) raise(st);
        if (traceIndex_ >= 0)
            if (Trace* t = Trace::current(); t && t->id() == traceId_) t->row(traceIndex_);
    }
    // Rows are kept compact (raw values, texts trimmed) and decoded when read.
    rowStart_.push_back(arena_.size());
    // Each field takes a byte, 1 for a value or 0 for NULL, and then the value. SMALLINT 5, a NULL
    // and CHAR(5) 'AB' take 1 + 8, 1 and 1 + 2 + 2 bytes, 15 together.
    for (int i = 0; i < out->sqld; ++i) {
        const XSQLVAR& v = out->sqlvar[i];
        if (*v.sqlind < 0) {
            arena_.push_back(0);
            continue;
        }
        arena_.push_back(1);
        const Field& f = fields_[size_t(i)];
        const char* d = v.sqldata;
        switch (f.type) {
        case SQL_TEXT:
        case SQL_VARYING: {
            unsigned short len;
            if (f.type == SQL_TEXT) {
                // CHAR arrives padded with blanks to its full length and loses them here. VARCHAR
                // brings its own two-byte length, and its trailing blanks are kept.
                len = static_cast<unsigned short>(v.sqllen);
                while (len > 0 && d[len - 1] == ' ') --len;
            } else {
                std::memcpy(&len, d, 2);
                d += 2;
            }
            const char* l = reinterpret_cast<const char*>(&len);
            arena_.insert(arena_.end(), l, l + 2);
            arena_.insert(arena_.end(), d, d + len);
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // All three integer widths are stored as 8 bytes, so that decode() and decimalAt()
            // need just one way of reading them.
            qint64 x = 0;
            if (f.type == SQL_SHORT) {
                short y;
                std::memcpy(&y, d, 2);
                x = y;
            } else if (f.type == SQL_LONG) {
                ISC_LONG y;
                std::memcpy(&y, d, 4);
                x = y;
            } else
                std::memcpy(&x, d, 8);
            const char* b = reinterpret_cast<const char*>(&x);
            arena_.insert(arena_.end(), b, b + 8);
            break;
        }
        case SQL_FLOAT: {
            float y;
            std::memcpy(&y, d, 4);
            const double x = y;
            const char* b = reinterpret_cast<const char*>(&x);
            arena_.insert(arena_.end(), b, b + 8);
            break;
        }
        case SQL_BLOB: {
            auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
            auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
            ISC_QUAD id;
            std::memcpy(&id, d, sizeof id);
            // The content is read during the fetch, while the transaction is at hand; the arena
            // keeps only a 4-byte index into blobs_.
            const QByteArray data = readBlob(dbh, trh, id);
            blobs_.push_back(f.subtype == 1 ? QVariant(text::fromCp1250(data)) : QVariant(data));
            const quint32 index = quint32(blobs_.size() - 1);
            const char* b = reinterpret_cast<const char*>(&index);
            arena_.insert(arena_.end(), b, b + 4);
            break;
        }
        default: arena_.insert(arena_.end(), d, d + fixedSize(f.type)); break;
        }
    }
    return true;
}

// Bytes of the types stored as they come. fetchOne() and locate() both use it, so that writing and
// walking a row agree; a type it does not know takes 0 bytes and decodes to an empty value.
int Query::fixedSize(short type) {
    switch (type) {
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_TIMESTAMP: return 8;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: return 4;
    case SQL_BOOLEAN: return 1;
    default: return 0;
    }
}

// Expects a fetched row and a valid field index; the check is up to the callers.
const char* Query::locate(int row, int index, int& size) const {
    if (row != offsetsRow_) {
        // One walk over the row: each field's start and size (a field is present when its size
        // is stored as size + 1, so that 0 stands for NULL).
        offsets_.assign(fields_.size() * 2, 0);
        const char* base = arena_.data();
        const char* p = base + rowStart_[size_t(row)];
        for (size_t i = 0; i < fields_.size(); ++i) {
            const Field& f = fields_[i];
            const bool present = *p++;
            int n = 0;
            if (present) {
                switch (f.type) {
                case SQL_TEXT:
                case SQL_VARYING: {
                    unsigned short len;
                    std::memcpy(&len, p, 2);
                    n = 2 + len;
                    break;
                }
                case SQL_SHORT:
                case SQL_LONG:
                case SQL_INT64:
                case SQL_FLOAT: n = 8; break;
                case SQL_BLOB: n = 4; break;
                default: n = fixedSize(f.type); break;
                }
                // Kept as offsets, not pointers, because the arena may move when more rows arrive.
                // The 15-byte row SMALLINT 5, NULL, 'AB' at the start of the arena gives the pairs
                // 1 and 9, 0 and 0, 11 and 5.
                offsets_[2 * i] = size_t(p - base);
                offsets_[2 * i + 1] = size_t(n) + 1;
            }
            p += n;
        }
        offsetsRow_ = row;
    }
    const size_t stored = offsets_[2 * size_t(index) + 1];
    if (stored == 0) {
        size = 0;
        return nullptr;
    }
    size = int(stored - 1);
    return arena_.data() + offsets_[2 * size_t(index)];
}

QVariant Query::decode(int row, int index) const {
    int size = 0;
    const char* p = locate(row, index, size);
    if (!p) return {};
    const Field& f = fields_[size_t(index)];
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING: return text::fromCp1250(p + 2, size - 2);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 x;
        // Values lie in the arena without alignment, so they are copied out instead of being read
        // through a cast pointer.
        std::memcpy(&x, p, 8);
        // The stored integer 12345 with scale -2 becomes the double 123.45; exact digits come from
        // decimalAt() instead.
        if (f.scale < 0) return double(x) / double(pow10(-f.scale));
        return x * pow10(f.scale);
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double y;
        std::memcpy(&y, p, 8);
        return y;
    }
    case SQL_BOOLEAN: return bool(*p);
    case SQL_TYPE_DATE: {
        struct tm t {};
        isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(p), &t);
        return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
        struct tm t {};
        isc_decode_sql_time(reinterpret_cast<const ISC_TIME*>(p), &t);
        return QTime(t.tm_hour, t.tm_min, t.tm_sec);
    }
    case SQL_TIMESTAMP: {
        struct tm t {};
        isc_decode_timestamp(reinterpret_cast<const ISC_TIMESTAMP*>(p), &t);
        return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec));
    }
    case SQL_BLOB: {
        quint32 b;
        std::memcpy(&b, p, 4);
        return blobs_[b];
    }
    default: return {};
    }
}

// Skips decode() and points straight into the arena. Any fetch that appends a row may move that
// memory, even when the current row stays the same.
bool Query::textBytes(int index, QByteArrayView& bytes) const {
    if (current_ < 0 || current_ >= int(rowStart_.size()) || index < 0 || index >= int(fields_.size())) return false;
    const short type = fields_[size_t(index)].type;
    if (type != SQL_TEXT && type != SQL_VARYING) return false;
    int size = 0;
    const char* p = locate(current_, index, size);
    if (!p) return false;
    bytes = QByteArrayView(p + 2, size - 2);
    return true;
}

// The row number is not checked here, unlike in value(): it must be that of a row already fetched.
std::vector<QVariant> Query::row(int index) const {
    std::vector<QVariant> out;
    out.reserve(fields_.size());
    for (int i = 0; i < int(fields_.size()); ++i) out.push_back(decode(index, i));
    return out;
}

bool Query::next() {
    if (!open_) {
        eof_ = true;
        return false;
    }
    // After first() or seek() there may be fetched rows ahead; these are used up before the server
    // is asked for another.
    if (current_ + 1 < int(rowStart_.size())) {
        ++current_;
        eof_ = false;
        return true;
    }
    if (!exhausted_ && fetchOne()) {
        current_ = int(rowStart_.size()) - 1;
        eof_ = false;
        return true;
    }
    // current_ stays on the last row, so its values remain readable although eof() is true.
    eof_ = true;
    return false;
}

int Query::fetchAll() {
    if (open_)
        while (!exhausted_ && fetchOne()) {
        }
    current_ = rowStart_.empty() ? -1 : 0;
    eof_ = rowStart_.empty();
    return int(rowStart_.size());
}

void Query::first() {
    current_ = rowStart_.empty() ? -1 : 0;
    eof_ = rowStart_.empty();
}

void Query::last() {
    fetchAll();
    current_ = int(rowStart_.size()) - 1;
    eof_ = rowStart_.empty();
}

// Fetches only as far as needed: with 3 rows in memory, seek(5) fetches up to 3 more. A row that
// does not exist sets eof_ and leaves the current row where it was.
void Query::seek(int row) {
    while (row >= int(rowStart_.size()) && open_ && !exhausted_ && fetchOne()) {
    }
    if (row < 0 || row >= int(rowStart_.size())) {
        eof_ = true;
        return;
    }
    current_ = row;
    eof_ = false;
}

// For a handle whose cursor the server or the client library will not close. The answer to the
// drop is ignored, as the handle is given up either way; the field list and buffers are cleared by
// the next prepare().
void Query::dropStatement() {
    if (prepared() && connection_.isAttached()) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        isc_dsql_free_statement(st, &s, DSQL_drop);
    }
    stmt_ = 0;
    prepared_.clear();
    cursorOpen_ = false;
}

// Ends the result but keeps the statement prepared for another run. The bindings, the field list
// and rowsAffected_ survive as well.
void Query::close() {
    if (cursorOpen_ && prepared() && connection_.isAttached()) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        // The client library keeps a cursor whose close failed (the connection lost while rows
        // were still on their way) open, and would refuse the next execute of this statement
        // with "Attempt to reopen an open cursor" instead of the lost connection.
        if (isc_dsql_free_statement(st, &s, DSQL_close)) dropStatement();
    }
    cursorOpen_ = false;
    open_ = false;
    exhausted_ = true;
    eof_ = true;
    clearRows();
    current_ = -1;
}

// Ignores case, since prepare() stores the names in upper case. If two columns share a name, the
// first one is found.
int Query::fieldIndex(const QString& name) const {
    const QString key = name.toUpper();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == key) return int(i);
    return -1;
}

int Query::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QString("Brak pola %1").arg(name));
    return i;
}

void Query::clearRows() {
    // Without this, locate() would apply the old offsets to a new row that has the same number.
    offsetsRow_ = -1;
    arena_.clear();
    rowStart_.clear();
    blobs_.clear();
}

// With no current row or an index out of range the result is an invalid QVariant, the same as for
// NULL. Only access by name throws for a missing field.
QVariant Query::value(int index) const {
    if (current_ < 0 || current_ >= int(rowStart_.size()) || index < 0 || index >= int(fields_.size())) return {};
    return decode(current_, index);
}

QVariant Query::value(int row, int index) const {
    if (row < 0 || row >= int(rowStart_.size()) || index < 0 || index >= int(fields_.size())) return {};
    return decode(row, index);
}

QVariant Query::value(const QString& name) const { return value(requireField(name)); }

bool Query::isNull(const QString& name) const { return value(name).isNull(); }

QString Query::asString(const QString& name) const {
    const int i = requireField(name);
    const QVariant v = value(i);
    if (v.isNull()) return {};
    const Field& f = fields_[size_t(i)];
    // Avoids the detour through double that value() takes, so the digits of a NUMERIC stay exact.
    if (isScaledInteger(f.type) && f.scale < 0) return decimalAt(i, name).toString();
    if (v.typeId() == QMetaType::Double) {
        // A NUMERIC may also be stored as a double; its scale then fixes the decimals, so 1.5 with
        // scale -2 reads "1.50". Without a scale, 15 significant digits turn 0.30000000000000004
        // into "0.3".
        if (f.scale < 0) return QString::number(v.toDouble(), 'f', -f.scale);
        return QString::number(v.toDouble(), 'g', 15);
    }
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd");
    return v.toString();
}

qint64 Query::asInt(const QString& name) const {
    const QVariant v = value(name);
    // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3. Texts that are not whole
    // numbers, and NULL, give 0.
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double Query::asDouble(const QString& name) const {
    const QVariant v = value(name);
    // Accepts a decimal comma, so "12,5" gives 12.5. A text that is no number gives 0, whereas
    // asDecimal() throws for it.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().replace(',', '.').toDouble();
    return v.toDouble();
}

Decimal Query::decimalAt(int index, const QString& name) const {
    if (current_ < 0 || current_ >= int(rowStart_.size())) return {};
    int size = 0;
    const char* p = locate(current_, index, size);
    if (!p) return {};
    const Field& f = fields_[size_t(index)];
    if (isScaledInteger(f.type)) {
        qint64 x;
        std::memcpy(&x, p, 8);
        // The stored units pass through untouched: 12345 with scale -2 becomes {12345, 2}.
        if (f.scale <= 0) return {x, -f.scale};
        return {rescale(x, 0, f.scale), 0};
    }
    const QVariant v = decode(current_, index);
    if (v.typeId() == QMetaType::Double) return Decimal::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        if (const auto d = Decimal::parse(v.toString().replace(',', '.'))) return *d;
    }
    throw Error(QString("Pole %1 nie zawiera liczby: %2").arg(name, v.toString()));
}

Decimal Query::asDecimal(const QString& name) const { return decimalAt(requireField(name), name); }

Decimal Query::asDecimal(int index) const {
    if (index < 0 || index >= int(fields_.size())) throw Error(QString("Brak pola %1").arg(index));
    return decimalAt(index, fields_[size_t(index)].name);
}

qint64 Query::asScaled(const QString& name, int scale) const { return asDecimal(name).rescaled(scale).units; }

}  // namespace db

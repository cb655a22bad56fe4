/*
 * Runs SQL on a Firebird database through the C client API and hands the results over as Qt values
 * and signals. A Connection holds the attachment, a Transaction is started on it when first
 * needed, and a Query prepares its text, sends the bound values and copies fetched rows into a
 * byte arena that is decoded when a value is read. Procedure calls and scripts are built on these
 * classes and helpers. Event listening uses an attachment and a worker thread of its own, and
 * posts counts back to the listener's thread.
 */
#include "platform/db/Database.h"

#include "platform/text/Cp1250.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTime>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace db {
namespace {

constexpr short kDialect = 3;
constexpr short kCharsetWin1250 = 51;

// Each fb_interpret call writes one message and moves p along the status vector, returning 0 at
// its end. The messages are joined with newlines, and the caller's pointer is left as it was.
QString statusText(const ISC_STATUS* status) {
    QString out;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!out.isEmpty()) out += '\n';
        out += text::fromCp1250(buf, int(std::strlen(buf)));
    }
    return out;
}

// Element 1 of the vector is the primary error code, and isc_sqlcode derives the SQLCODE from the
// whole vector. Both travel in the Error so that callers can tell failures apart without reading
// the text.
[[noreturn]] void raise(const ISC_STATUS* status, const QString& context = {}) {
    QString message = statusText(status);
    if (!context.isEmpty()) message = context + ": " + message;
    throw Error(message, isc_sqlcode(status), status[1]);
}

// Allocates a descriptor area with room for n columns or parameters. sqln tells the client library
// how many fit, and the library reports the number it needs in sqld. Zeroing leaves the data and
// null-flag pointers null until the caller sets them.
XSQLDA* newSqlda(int n) {
    auto* d = static_cast<XSQLDA*>(::operator new(XSQLDA_LENGTH(n)));
    std::memset(d, 0, XSQLDA_LENGTH(n));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

void freeSqlda(void* d) { ::operator delete(d); }

// Owns one descriptor area. A copy would free the same area twice, so it is kept as a local and
// the raw pointer is what gets passed on. To hand over ownership, set p to null afterwards, as
// prepare does.
struct SqldaPtr {
    XSQLDA* p = nullptr;
    ~SqldaPtr() { if (p) freeSqlda(p); }
    void reset(XSQLDA* n) { if (p) freeSqlda(p); p = n; }
};

// Writes tag, one length byte and the bytes. The same 255 limit must apply to the length and to
// the append, or the next tag would be read from the wrong place.
void addDpbString(std::string& dpb, char tag, const QByteArray& value) {
    dpb.push_back(tag);
    dpb.push_back(char(std::min<int>(value.size(), 255)));
    dpb.append(value.constData(), std::min<int>(value.size(), 255));
}

std::string buildDpb(const ConnectParams& p) {
    std::string dpb;
    dpb.push_back(char(isc_dpb_version1));
    if (!p.user.isEmpty()) addDpbString(dpb, isc_dpb_user_name, p.user.toUtf8());
    if (!p.password.isEmpty()) addDpbString(dpb, isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty()) addDpbString(dpb, isc_dpb_sql_role_name, p.role.toUtf8());
    addDpbString(dpb, isc_dpb_lc_ctype, "WIN1250");
    // An item of length zero that marks the strings of the attach call as UTF-8, which matches the
    // toUtf8 calls here and in attach.
    dpb.push_back(char(isc_dpb_utf8_filename));
    dpb.push_back(0);
    return dpb;
}

// Doubles the quotes inside the text so that it stays one SQL literal: a'b becomes 'a''b'. CREATE
// DATABASE takes its values as text and not as parameters.
QString quoteLiteral(QString s) { return "'" + s.replace('\'', "''") + "'"; }

// Tests how the trimmed, uppercased text begins. parseParams uses the answer to leave colons
// alone, since bodies of triggers and blocks use them for variables, and runScript uses it to
// decide when to commit.
bool isDdl(const QString& sql) {
    static const char* const heads[] = {"CREATE", "ALTER", "RECREATE", "DROP", "DECLARE", "GRANT",
                                        "REVOKE", "COMMENT", "EXECUTE BLOCK", "SET "};
    const QString s = sql.trimmed().toUpper();
    for (const char* h : heads)
        if (s.startsWith(QLatin1String(h))) return true;
    return false;
}

// Replaces ":NAME" placeholders outside literals and comments with '?'.
QString parseParams(const QString& sql, std::vector<QString>& names) {
    // names receives one entry for each placeholder, in order and with repeats, because the server
    // knows parameters by position alone. For example "A = :x or B = :X" becomes "A = ? or B = ?"
    // with the names X, X, and bindInput then looks the same value up twice.
    names.clear();
    if (isDdl(sql)) return sql;
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A doubled quote is part of the literal, so 'it''s :x' is copied whole and yields no
        // parameter. If the closing quote is missing, the rest of the text is copied and the loop
        // ends.
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The newline is copied along with the comment. Without it the comment would swallow
            // the code after it.
            int j = sql.indexOf('\n', i);
            if (j < 0) j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int j = sql.indexOf("*/", i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_')) {
            // A colon counts as a placeholder when a letter or underscore follows it, so array
            // bounds such as [1:5] pass through. i is set to the name's last character because the
            // loop adds one.
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$')) ++j;
            names.push_back(sql.mid(i + 1, j - i - 1).toUpper());
            out += '?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Ten to the power n, and 1 for n of zero or less. The result fits a qint64 up to n = 18, the
// largest scale a 64-bit NUMERIC can have.
qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Reads a whole blob into memory. isc_segment means that the buffer took part of a longer segment,
// so it counts as data just like 0, and isc_segstr_eof ends the loop.
QByteArray readBlob(isc_db_handle* dbh, isc_tr_handle* trh, ISC_QUAD id) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    if (isc_open_blob2(st, dbh, trh, &bh, &id, 0, nullptr)) raise(st);
    QByteArray out;
    char seg[32768];
    for (;;) {
        unsigned short got = 0;
        ISC_STATUS r = isc_get_segment(st, &bh, &got, sizeof seg, seg);
        if (r == 0 || r == isc_segment) {
            out.append(seg, got);
            continue;
        }
        if (r == isc_segstr_eof) break;
        // Closing uses a second status vector so that the error in st is still there for raise.
        ISC_STATUS_ARRAY st2;
        isc_close_blob(st2, &bh);
        raise(st);
    }
    if (isc_close_blob(st, &bh)) raise(st);
    return out;
}

// Stores data as a new blob and returns the id to put into a row. Segment lengths are 16-bit, so
// the data goes in pieces of 32000 bytes: 70000 bytes are sent as 32000, 32000 and 6000. Empty
// data writes no segment and gives an empty blob, not a null.
ISC_QUAD writeBlob(isc_db_handle* dbh, isc_tr_handle* trh, const QByteArray& data) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    ISC_QUAD id{};
    if (isc_create_blob2(st, dbh, trh, &bh, &id, 0, nullptr)) raise(st);
    for (qsizetype off = 0; off < data.size(); off += 32000) {
        const auto len = static_cast<unsigned short>(std::min<qsizetype>(32000, data.size() - off));
        if (isc_put_segment(st, &bh, len, data.constData() + off)) {
            ISC_STATUS_ARRAY st2;
            // Cancelling discards the half-written blob, where closing would keep it.
            isc_cancel_blob(st2, &bh);
            raise(st);
        }
    }
    if (isc_close_blob(st, &bh)) raise(st);
    return id;
}

}  // namespace

// The message is held twice: as UTF-8 for what(), and as a QString so that Qt code needs no
// conversion.
Error::Error(const QString& message, long sqlcode, long gdscode)
    : std::runtime_error(message.toStdString()), message_(message), sqlcode_(sqlcode), gdscode_(gdscode) {}

bool isRemote(const QString& database) {
    const int colon = int(database.indexOf(':'));
    if (colon <= 0) return false;
    if (colon == 1 && database.size() > 2 && (database[2] == '\\' || database[2] == '/')) return false;  // C:\...
    return !database.left(colon).contains('/');
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

// detach can throw, and an exception must not leave a destructor.
Connection::~Connection() {
    try {
        detach();
    } catch (...) {
    }
}

void* Connection::handle() { return &handle_; }

bool Connection::isAttached() const { return handle_ != 0; }

// Gives up the current attachment first. params_ is replaced before the call, so it holds the new
// values even if attaching fails, while handle_ is set after success.
void Connection::attach(const ConnectParams& params) {
    detach();
    params_ = params;
    const std::string dpb = buildDpb(params);
    const QByteArray name = params.database.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    if (isc_attach_database(st, short(name.size()), name.constData(), &h, short(dpb.size()), dpb.data()))
        raise(st);
    handle_ = h;
}

void Connection::detach() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    isc_db_handle h = handle_;
    handle_ = 0;
    if (isc_detach_database(st, &h)) raise(st);
}

void Connection::create(const ConnectParams& params, int pageSize) {
    detach();
    params_ = params;
    QString sql = "CREATE DATABASE " + quoteLiteral(params.database);
    if (!params.user.isEmpty()) sql += " USER " + quoteLiteral(params.user);
    if (!params.password.isEmpty()) sql += " PASSWORD " + quoteLiteral(params.password);
    sql += QString(" PAGE_SIZE %1 DEFAULT CHARACTER SET WIN1250").arg(pageSize);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    isc_tr_handle t = 0;
    // No attachment exists yet, so both handles start at 0 and the call fills h with the
    // attachment to the new database.
    if (isc_dsql_execute_immediate(st, &h, &t, 0, text.constData(), kDialect, nullptr)) raise(st);
    // Reattach with the suite's character set.
    if (isc_detach_database(st, &h)) raise(st);
    attach(params);
}

void Connection::drop() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    isc_db_handle h = handle_;
    // handle_ is cleared after success, so a refused drop leaves the attachment in place.
    if (isc_drop_database(st, &h)) raise(st);
    handle_ = 0;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : connection_(connection) {}

// An unfinished transaction is rolled back, so work has to be committed explicitly. The result is
// ignored because a destructor cannot report it.
Transaction::~Transaction() {
    if (handle_) {
        ISC_STATUS_ARRAY st;
        isc_tr_handle t = handle_;
        isc_rollback_transaction(st, &t);
    }
}

void* Transaction::handle() { return &handle_; }

// Does nothing when a transaction is already active. Reads see the latest committed version of a
// row even while another transaction has a newer uncommitted one, and a lock conflict fails at
// once instead of waiting.
void Transaction::start() {
    if (handle_) return;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = 0;
    if (isc_start_transaction(st, &t, 1, static_cast<isc_db_handle*>(connection_.handle()), short(sizeof tpb),
                              tpb))
        raise(st);
    handle_ = t;
}

// On failure handle_ is kept, so the transaction is still there to be rolled back.
void Transaction::commit() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = handle_;
    if (isc_commit_transaction(st, &t)) raise(st);
    handle_ = 0;
}

// Makes the work permanent but keeps the transaction and its handle, so open cursors and prepared
// statements go on working. runScript uses it after each DDL statement.
void Transaction::commitRetaining() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    if (isc_commit_retaining(st, static_cast<isc_tr_handle*>(handle()))) raise(st);
}

void Transaction::rollback() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    isc_tr_handle t = handle_;
    const ISC_STATUS r = isc_rollback_transaction(st, &t);
    // Cleared before the result is checked: unlike a failed commit, a failed rollback leaves
    // nothing for the caller to do with the handle.
    handle_ = 0;
    if (r) raise(st);
}

// Undoes the work but keeps the transaction going under the same handle.
void Transaction::rollbackRetaining() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    if (isc_rollback_retaining(st, static_cast<isc_tr_handle*>(handle()))) raise(st);
}

// ---------------------------------------------------------------- Query

Query::Query(Connection& connection, Transaction& transaction)
    : connection_(connection), transaction_(transaction) {}

Query::~Query() {
    try {
        freeStatement();
    } catch (...) {
    }
}

// Closes the cursor, then drops the statement. With no attachment the handle is just forgotten,
// since it ended with the attachment. Emptying prepared_ makes the next prepare start from
// scratch.
void Query::freeStatement() {
    close();
    if (stmt_ && connection_.isAttached()) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        isc_dsql_free_statement(st, &s, DSQL_drop);
    }
    stmt_ = 0;
    prepared_.clear();
    outBuf_.reset();
    fields_.clear();
}

// Clears the bindings, so bind after setting the text and not before. The prepared statement is
// kept, because prepare compares texts and can reuse it when the same SQL is set again.
void Query::setSql(const QString& sql) {
    close();
    sql_ = sql;
    params_.clear();
}

void Query::clearBindings() { params_.clear(); }

// Names are matched without regard to case, and binding a name again replaces its value and
// removes a blob mark. A name the SQL does not use raises no error, because bindInput looks up the
// names found in the text and not the other way round.
void Query::bind(const QString& name, const QVariant& value) {
    const QString key = name.toUpper();
    for (auto& p : params_)
        if (p.name == key) {
            p.value = value;
            p.blob = false;
            return;
        }
    params_.push_back({key, value, false});
}

void Query::bindBlob(const QString& name, const QString& text) {
    bind(name, text);
    params_.back().blob = true;
    for (auto& p : params_)
        if (p.name == name.toUpper()) p.blob = true;
}

void Query::bind(const Params& params) {
    for (const auto& [name, value] : params) {
        // The exact type is compared as well, so that a plain string which might convert to Blob
        // is still bound as ordinary text.
        if (value.canConvert<Blob>() && value.userType() == qMetaTypeId<Blob>())
            bindBlob(name, value.value<Blob>().text);
        else
            bind(name, value);
    }
}

// Prepares sql_ unless that same text is already prepared, and builds the buffers that fetchOne
// reads from. The transaction must be active before the text is sent, which ensureStarted sees to.
void Query::prepare() {
    if (stmt_ && prepared_ == sql_) return;
    freeStatement();
    transaction_.ensureStarted();
    const QString text = parseParams(sql_, paramOrder_);
    const QByteArray bytes = text::toCp1250(text);
    auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    ISC_STATUS_ARRAY st;
    isc_stmt_handle s = 0;
    if (isc_dsql_allocate_statement(st, dbh, &s)) raise(st);
    // Stored straight away so that freeStatement can drop the statement if one of the later steps
    // throws.
    stmt_ = s;
    SqldaPtr out;
    // Room for 20 columns is a first try. For a select of 35 columns sqld comes back as 35, and
    // the statement is described again into an area of that size.
    out.reset(newSqlda(20));
    if (isc_dsql_prepare(st, trh, &s, 0, bytes.constData(), kDialect, out.p)) {
        ISC_STATUS_ARRAY st2;
        isc_dsql_free_statement(st2, &s, DSQL_drop);
        stmt_ = 0;
        raise(st);
    }
    if (out.p->sqld > out.p->sqln) {
        const int n = out.p->sqld;
        out.reset(newSqlda(n));
        if (isc_dsql_describe(st, &s, kDialect, out.p)) raise(st);
    }
    char info[] = {isc_info_sql_stmt_type};
    char res[16];
    if (isc_dsql_sql_info(st, &s, sizeof info, info, sizeof res, res)) raise(st);
    // The answer holds one item byte, a two-byte length and then the value, both numbers low byte
    // first. That is why the length is read at offset 1 and the type at offset 3.
    const int len = isc_vax_integer(res + 1, 2);
    statementType_ = isc_vax_integer(res + 3, short(len));

    // Output buffers: one block holding every field's value and null flag.
    const int n = out.p->sqld;
    fields_.clear();
    size_t size = 0;
    std::vector<size_t> offsets(n);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out.p->sqlvar[i];
        Field f;
        f.name = text::fromCp1250(v.aliasname, v.aliasname_length).toUpper();
        // The lowest bit of sqltype says that nulls are allowed. It is masked off so that the type
        // can be compared with the SQL_ constants.
        f.type = short(v.sqltype & ~1);
        f.subtype = v.sqlsubtype;
        f.scale = v.sqlscale;
        fields_.push_back(f);
        // Rounds the offset up to a multiple of 8 so that numbers are aligned in the block. After
        // a 5-byte column at offset 0, the next starts at (5 + 7) & ~7 = 8. A VARCHAR needs two
        // bytes more than sqllen for its length prefix.
        size = (size + 7) & ~size_t(7);
        offsets[i] = size;
        size += v.sqllen + (f.type == SQL_VARYING ? 2 : 0);
    }
    size = (size + 7) & ~size_t(7);
    const size_t indOffset = size;
    size += sizeof(short) * n;
    // The spare 8 bytes keep the block non-empty for a statement without columns. The descriptors
    // set below point into this vector, so it must not be resized while they are in use.
    outData_.assign(size + 8, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out.p->sqlvar[i];
        v.sqldata = outData_.data() + offsets[i];
        v.sqlind = reinterpret_cast<short*>(outData_.data() + indOffset) + i;
        // Allows a null in each column, so that sqlind is filled in and fetchOne can test it.
        v.sqltype |= 1;
    }
    // outBuf_ takes over the descriptor area. Clearing out.p stops the local owner from freeing it
    // at the end of the function.
    outBuf_.reset(reinterpret_cast<char*>(out.p));
    out.p = nullptr;
    // Set last: if anything above throws, prepared_ is still empty and the next call prepares
    // again.
    prepared_ = sql_;
}

// Points each input descriptor at a value in a type that suits the QVariant, and leaves the
// conversion to the column's type to the server. The bytes live in storage, which must therefore
// outlive the execute call.
void Query::bindInput(void* sqldaPtr, std::vector<QByteArray>& storage) {
    auto* in = static_cast<XSQLDA*>(sqldaPtr);
    auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    // The two flags are shared by all parameters, as the descriptors just need an address to read
    // 0 or -1 from.
    static short nullFlag = -1;
    static short notNull = 0;
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        const QString& name = paramOrder_.at(i);
        const Param* param = nullptr;
        for (const auto& p : params_)
            if (p.name == name) param = &p;
        if (!param) throw Error(QString("Brak wartości parametru %1").arg(name));
        const QVariant& value = param->value;
        const short described = short(v.sqltype & ~1);
        // A null keeps the described type with the null bit added. sqldata still gets a zeroed
        // buffer of the described size, so the pointer is valid even though the value is not used.
        if (value.isNull() || !value.isValid()) {
            v.sqltype = short(described | 1);
            storage.emplace_back(QByteArray(v.sqllen + 8, '\0'));
            v.sqldata = storage.back().data();
            v.sqlind = &nullFlag;
            continue;
        }
        v.sqlind = &notNull;
        // A blob is written first, within the same transaction, and the parameter then carries
        // just its id. Byte arrays go in unchanged, and other values are stored as Windows-1250
        // text.
        if (described == SQL_BLOB || param->blob) {
            const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                             : text::toCp1250(value.toString());
            const ISC_QUAD id = writeBlob(dbh, trh, data);
            storage.emplace_back(reinterpret_cast<const char*>(&id), int(sizeof id));
            v.sqltype = SQL_BLOB | 1;
            v.sqlsubtype = 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(ISC_QUAD);
            v.sqldata = storage.back().data();
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            // The scale must be reset because the description carries the column's own. With -2
            // left in place, the value 5 would be taken as 0.05. With 0 the server scales it
            // itself and stores 5.00.
            const qint64 x = value.toLongLong();
            storage.emplace_back(reinterpret_cast<const char*>(&x), int(sizeof x));
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(qint64);
            v.sqldata = storage.back().data();
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double x = value.toDouble();
            storage.emplace_back(reinterpret_cast<const char*>(&x), int(sizeof x));
            v.sqltype = SQL_DOUBLE | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(double);
            v.sqldata = storage.back().data();
            break;
        }
        default: {
            QString s;
            // The remaining types travel as text: a date as 2024-03-05, a bool as T or N.
            if (value.typeId() == QMetaType::QDate)
                s = value.toDate().toString("yyyy-MM-dd");
            else if (value.typeId() == QMetaType::Bool)
                s = value.toBool() ? "T" : "N";
            else
                s = value.toString();
            QByteArray bytes = text::toCp1250(s);
            // sqllen is a signed 16-bit number, so longer text is cut here. Text bound with
            // bindBlob takes the branch above and has no such limit.
            if (bytes.size() > 32765) bytes.truncate(32765);
            storage.push_back(bytes);
            v.sqltype = SQL_TEXT | 1;
            v.sqlsubtype = kCharsetWin1250;
            v.sqlscale = 0;
            v.sqllen = short(bytes.size());
            v.sqldata = storage.back().data();
            break;
        }
        }
    }
}

// Runs the statement from the start, dropping rows of an earlier run. A select opens a cursor and
// reads its first row. Other statements run to completion, store the row they may return, and have
// their changed rows counted.
void Query::execute() {
    close();
    prepare();
    transaction_.ensureStarted();
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    isc_stmt_handle s = stmt_;
    ISC_STATUS_ARRAY st;
    SqldaPtr in;
    std::vector<QByteArray> storage;
    // bindInput adds one item per parameter, so with this much reserved the vector does not move
    // while descriptors point at its contents.
    storage.reserve(paramOrder_.size() * 2 + 2);
    if (!paramOrder_.empty()) {
        in.reset(newSqlda(int(paramOrder_.size())));
        if (isc_dsql_describe_bind(st, &s, kDialect, in.p)) raise(st);
        bindInput(in.p, storage);
    }
    auto* out = reinterpret_cast<XSQLDA*>(outBuf_.get());
    clearRows();
    rowsAffected_ = -1;
    // next() follows at once, so eof is already right when execute returns: true for an empty
    // result, otherwise false with row 0 current.
    if (statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd) {
        if (isc_dsql_execute(st, trh, &s, kDialect, in.p)) raise(st);
        cursorOpen_ = true;
        open_ = true;
        exhausted_ = false;
        eof_ = false;
        next();
        return;
    }
    // Output columns without a cursor come from EXECUTE PROCEDURE or a RETURNING clause. Their one
    // row is delivered by the execute call itself.
    const bool singleton = out && out->sqld > 0;
    if (isc_dsql_execute2(st, trh, &s, kDialect, in.p, singleton ? out : nullptr)) raise(st);
    if (singleton) {
        fetchOne(false);  // the returned row is already in the buffers
        current_ = 0;
        eof_ = false;
    }
    char info[] = {isc_info_sql_records};
    char res[64];
    if (isc_dsql_sql_info(st, &s, sizeof info, info, sizeof res, res) == 0 && res[0] == isc_info_sql_records) {
        // The counts start after one item byte and two length bytes. Each entry is an item byte, a
        // two-byte length and the number, up to isc_info_end. Inserts, updates and deletes are
        // added up, so 3 updated and 1 inserted give 4, while select counts are skipped. If the
        // request fails, rowsAffected_ stays at -1.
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

// After a statement that opens no cursor and returns no row, the query is marked open but
// exhausted, so that reading it simply reports the end.
void Query::open() {
    execute();
    if (!open_ && rowStart_.empty()) {
        open_ = true;
        exhausted_ = true;
    }
}

// Appends one row to the arena. With fromCursor it first fetches into the shared buffers and
// returns false at the end of the cursor, which the client reports as 100. Otherwise it stores
// what the buffers already hold.
bool Query::fetchOne(bool fromCursor) {
    auto* out = reinterpret_cast<XSQLDA*>(outBuf_.get());
    if (fromCursor) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        const ISC_STATUS r = isc_dsql_fetch(st, &s, kDialect, out);
        if (r == 100) {
            exhausted_ = true;
            return false;
        }
        if (r) raise(st);
    }
    // Rows are kept compact (raw values, texts trimmed) and decoded when read.
    rowStart_.push_back(arena_.size());
    // Each value starts with a marker byte, 0 for null and 1 for present, and a null has nothing
    // after it. A row with a null and an integer thus takes 1 + 1 + 8 = 10 bytes. decode walks the
    // same layout, so the two must be changed together.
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
            // CHAR arrives padded with spaces to its full width, and these are removed here.
            // VARCHAR brings its own length in the first two bytes and keeps its trailing spaces.
            if (f.type == SQL_TEXT) {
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
            // All integer widths are stored as 8 bytes, so that decode has one case for them. The
            // scale is applied there, not here.
            qint64 x = 0;
            if (f.type == SQL_SHORT) { short y; std::memcpy(&y, d, 2); x = y; }
            else if (f.type == SQL_LONG) { ISC_LONG y; std::memcpy(&y, d, 4); x = y; }
            else std::memcpy(&x, d, 8);
            const char* b = reinterpret_cast<const char*>(&x);
            arena_.insert(arena_.end(), b, b + 8);
            break;
        }
        case SQL_FLOAT: {
            float y;
            std::memcpy(&y, d, 4);
            // Widened to double so that decode can treat it like the other floating types.
            const double x = y;
            const char* b = reinterpret_cast<const char*>(&x);
            arena_.insert(arena_.end(), b, b + 8);
            break;
        }
        case SQL_BLOB: {
            // The content is read now, with the row's transaction at hand, so later reads of the
            // value need no server call. The arena gets just a 4-byte index into blobs_. Subtype 1
            // is text and is decoded, while other subtypes stay raw bytes.
            auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
            auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
            ISC_QUAD id;
            std::memcpy(&id, d, sizeof id);
            const QByteArray data = readBlob(dbh, trh, id);
            blobs_.push_back(f.subtype == 1 ? QVariant(text::fromCp1250(data)) : QVariant(data));
            const quint32 index = quint32(blobs_.size() - 1);
            const char* b = reinterpret_cast<const char*>(&index);
            arena_.insert(arena_.end(), b, b + 4);
            break;
        }
        default:
            arena_.insert(arena_.end(), d, d + fixedSize(f.type));
            break;
        }
    }
    return true;
}

// The stored size of types copied unchanged. fetchOne and decode both rely on it. A type not
// listed takes no bytes after its marker, and decode returns an empty value for it.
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

// Stored values differ in length, so the walk starts at the row's first column and skips up to the
// one wanted. Row and index are not checked here: value() checks both before calling.
QVariant Query::decode(int row, int index) const {
    const char* p = arena_.data() + rowStart_[size_t(row)];
    for (int i = 0;; ++i) {
        const Field& f = fields_[size_t(i)];
        const bool present = *p++;
        int size = 0;
        if (present) {
            switch (f.type) {
            case SQL_TEXT:
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, 2);
                // Counts the two length bytes too, which is why the text is later taken from p + 2
                // with size - 2.
                size = 2 + len;
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
            case SQL_FLOAT: size = 8; break;
            case SQL_BLOB: size = 4; break;
            default: size = fixedSize(f.type); break;
            }
        }
        if (i < index) {
            p += size;
            continue;
        }
        if (!present) return {};
        switch (f.type) {
        case SQL_TEXT:
        case SQL_VARYING: return text::fromCp1250(p + 2, size - 2);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, p, 8);
            // A NUMERIC is an integer with a negative scale: 12345 with scale -2 becomes 123.45 as
            // a double. With scale 0 the factor is 1 and the value stays a qint64.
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
            struct tm t{};
            isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(p), &t);
            // struct tm counts years from 1900 and months from 0, so 5 March 2024 arrives as 124,
            // 2, 5.
            return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        }
        case SQL_TYPE_TIME: {
            struct tm t{};
            isc_decode_sql_time(reinterpret_cast<const ISC_TIME*>(p), &t);
            return QTime(t.tm_hour, t.tm_min, t.tm_sec);
        }
        case SQL_TIMESTAMP: {
            struct tm t{};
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
}

// index must be a row that is already kept, as it is passed to decode unchecked.
std::vector<QVariant> Query::row(int index) const {
    std::vector<QVariant> out;
    out.reserve(fields_.size());
    for (int i = 0; i < int(fields_.size()); ++i) out.push_back(decode(index, i));
    return out;
}

// Steps to a kept row if there is one, and otherwise fetches the next. At the end current_ stays
// on the last row, so its values remain readable and eof_ is what tells a loop to stop.
bool Query::next() {
    if (!open_) {
        eof_ = true;
        return false;
    }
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
    eof_ = true;
    return false;
}

// Reads the rest of the cursor, then goes back to the first row. A loop that follows must read a
// row before it calls next, or it misses row 0.
int Query::fetchAll() {
    if (open_)
        while (!exhausted_ && fetchOne()) {
        }
    current_ = rowStart_.empty() ? -1 : 0;
    eof_ = rowStart_.empty();
    return int(rowStart_.size());
}

// Rows stay in memory after fetching, so going back does not run the statement again.
void Query::first() {
    current_ = rowStart_.empty() ? -1 : 0;
    eof_ = rowStart_.empty();
}

void Query::last() {
    fetchAll();
    current_ = int(rowStart_.size()) - 1;
    eof_ = rowStart_.empty();
}

// Fetches until the wanted row is kept or the cursor ends. For a row out of range eof_ is set and
// current_ stays where it was.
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

// Ends the cursor but keeps the statement prepared, so the next execute can skip that step. The
// server is not called once the attachment is gone, but the rows and position are reset in either
// case.
void Query::close() {
    if (stmt_ && cursorOpen_ && connection_.isAttached()) {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle s = stmt_;
        isc_dsql_free_statement(st, &s, DSQL_close);
    }
    cursorOpen_ = false;
    open_ = false;
    exhausted_ = true;
    eof_ = true;
    clearRows();
    current_ = -1;
}

// Stored names are uppercase, so the lookup ignores case. If two columns share a name, the first
// one is found.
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

// The arena holds indexes into blobs_ and rowStart_ holds offsets into the arena, so the three are
// emptied together.
void Query::clearRows() {
    arena_.clear();
    rowStart_.clear();
    blobs_.clear();
}

// No current row or a bad index gives an empty QVariant, which callers see as null. The lookup by
// name is stricter and throws for an unknown field.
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
    if (v.typeId() == QMetaType::Double) {
        // Shows as many decimals as the column's scale, so 12.5 from a NUMERIC with scale -2 reads
        // "12.50". A plain double gets up to 15 significant digits, which hides binary rounding
        // noise.
        if (f.scale < 0) return QString::number(v.toDouble(), 'f', -f.scale);
        return QString::number(v.toDouble(), 'g', 15);
    }
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd");
    return v.toString();
}

qint64 Query::asInt(const QString& name) const {
    const QVariant v = value(name);
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
    // null or a text that is no number gives 0.
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double Query::asDouble(const QString& name) const {
    const QVariant v = value(name);
    // Text may use a decimal comma: " 12,5 " gives 12.5.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().replace(',', '.').toDouble();
    return v.toDouble();
}

// ---------------------------------------------------------------- procedures and scripts

void executeProcedure(Connection& connection, Transaction& transaction, const QString& name,
                      const Params& inputs) {
    // The name is put into the SQL text itself, where a parameter cannot stand, so just plain
    // identifiers are let through. The system tables hold such names in uppercase, hence the
    // conversion below.
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_$]*$");
    if (!identifier.match(name).hasMatch()) throw Error("Niepoprawna nazwa procedury: " + name);
    const QString upper = name.toUpper();
    Query meta(connection, transaction);
    // Parameter type 0 means input. The order matters because the call passes its arguments by
    // position.
    meta.setSql(
        "select trim(RDB$PARAMETER_NAME) as N from RDB$PROCEDURE_PARAMETERS "
        "where RDB$PROCEDURE_NAME = :P and RDB$PARAMETER_TYPE = 0 and RDB$PACKAGE_NAME is null "
        "order by RDB$PARAMETER_NUMBER");
    meta.bind("P", upper);
    meta.open();
    QStringList declared;
    for (int n = meta.fetchAll(); n > 0 && !meta.eof(); meta.next()) declared << meta.asString("N");
    // A procedure without inputs and a missing one both give an empty list above, so its existence
    // is checked separately.
    meta.setSql("select 1 as X from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :P and RDB$PACKAGE_NAME is null");
    meta.bind("P", upper);
    meta.open();
    if (meta.fetchAll() == 0) throw Error("Procedura nie istnieje: " + upper);
    // A misspelt input must be refused here, because bind would accept the name and the value
    // would silently go unused.
    for (const auto& input : inputs)
        if (!declared.contains(input.first.toUpper()))
            throw Error(QString("Procedura %1 nie ma parametru %2").arg(upper, input.first));
    QString sql = "EXECUTE PROCEDURE " + upper;
    if (!declared.isEmpty()) {
        QStringList marks;
        for (const QString& p : declared) marks << ":" + p;
        sql += " (" + marks.join(", ") + ")";
    }
    Query call(connection, transaction);
    call.setSql(sql);
    // Each declared input is first bound to null and then overwritten by what the caller gave.
    // With inputs A and B declared and just B = 5 passed, the call gets null and 5.
    for (const QString& p : declared) call.bind(p, QVariant());
    call.bind(inputs);
    call.execute();
}

QStringList splitScript(const QString& script, const QString& terminator) {
    QStringList out;
    QString current;
    const int n = int(script.size());
    auto flush = [&] {
        // Keep a statement only when something besides comments is left.
        QString probe = current;
        // Comments are removed from the copy alone. The statement that is returned keeps them.
        probe.remove(QRegularExpression("--[^\n]*"));
        probe.remove(QRegularExpression("/\\*.*?\\*/", QRegularExpression::DotMatchesEverythingOption));
        if (!probe.trimmed().isEmpty()) out << current.trimmed();
        current.clear();
    };
    // The loop header does not advance i. Each branch has to, by the length of what it took.
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        // Quoted text is taken whole, so a terminator inside it does not cut the statement: with
        // ";" the text values ('a;b') stays in one piece. Comments are handled the same way below.
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            current += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            int j = script.indexOf('\n', i);
            if (j < 0) j = n;
            current += script.mid(i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            int j = script.indexOf("*/", i + 2);
            j = j < 0 ? n : j + 2;
            current += script.mid(i, j - i);
            i = j;
        } else if (script.mid(i, terminator.size()) == terminator) {
            // The terminator may be longer than one character and is left out of the result: "a;
            // b;" with ";" gives a and b. It must not be empty, or i would stop advancing.
            flush();
            i += int(terminator.size());
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement needs no terminator.
    flush();
    return out;
}

void runScript(Connection& connection, Transaction& transaction, const QString& script,
               const QString& terminator) {
    // Statements run in order, and the first failure throws with up to 200 characters of its text.
    // Changes up to the last DDL statement are then already committed, and later ones are left to
    // the caller's transaction.
    for (const QString& statement : splitScript(script, terminator)) {
        transaction.ensureStarted();
        const QByteArray bytes = text::toCp1250(statement);
        ISC_STATUS_ARRAY st;
        if (isc_dsql_execute_immediate(st, static_cast<isc_db_handle*>(connection.handle()),
                                       static_cast<isc_tr_handle*>(transaction.handle()), 0, bytes.constData(),
                                       kDialect, nullptr))
            raise(st, statement.left(200));
        // Later statements of the script may use what a DDL statement made.
        if (isDdl(statement)) transaction.commitRetaining();
    }
}

// ---------------------------------------------------------------- events

struct EventListener::State {
    // An attachment of its own, so that listening does not depend on the caller's connection being
    // open.
    Connection connection;
    // Guards updated, delivered and stopping, which the callback, the worker and stop() share.
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<ISC_UCHAR> updated;
    bool delivered = false;
    bool stopping = false;
    ISC_UCHAR* eventBuffer = nullptr;
    ISC_UCHAR* resultBuffer = nullptr;
    ISC_LONG length = 0;
    ISC_LONG eventId = 0;
    std::thread thread;

    // Called by the client library on a thread of its own. It just copies the counts and wakes the
    // worker, which then does the work that needs client calls.
    static void callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updatedBuffer) {
        auto* self = static_cast<State*>(arg);
        std::lock_guard lock(self->mutex);
        if (length && updatedBuffer) self->updated.assign(updatedBuffer, updatedBuffer + length);
        self->delivered = true;
        self->wake.notify_all();
    }
};

// One event block takes at most 15 names, so further ones are dropped.
EventListener::EventListener(const ConnectParams& params, const QStringList& names, QObject* parent)
    : QObject(parent), names_(names.mid(0, 15)), params_(params) {}

EventListener::~EventListener() { stop(); }

bool EventListener::isRunning() const { return state_ != nullptr; }

void EventListener::start() {
    if (state_) return;
    auto state = std::make_shared<State>();
    // Throws if the server cannot be reached. state_ is still null then, so the listener counts as
    // not running.
    state->connection.attach(params_);
    std::vector<QByteArray> bytes;
    // Keeps the converted names alive, since the pointers passed to isc_event_block point into
    // these arrays. Slots beyond the count stay null.
    for (const QString& n : names_) bytes.push_back(text::toCp1250(n));
    const char* p[15] = {};
    for (size_t i = 0; i < bytes.size(); ++i) p[i] = bytes[i].constData();
    state->length = isc_event_block(&state->eventBuffer, &state->resultBuffer, ISC_USHORT(bytes.size()), p[0], p[1],
                                    p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14]);
    ISC_STATUS_ARRAY st;
    if (isc_que_events(st, static_cast<isc_db_handle*>(state->connection.handle()), &state->eventId, state->length,
                       state->eventBuffer, &State::callback, state.get()))
        raise(st);
    // The worker gets a plain pointer to the state, which stays valid because stop() joins the
    // thread before letting go of it. The names are copied and the listener is held through a
    // QPointer, so the thread uses none of the listener's members.
    State* s = state.get();
    const QStringList names = names_;
    QPointer<EventListener> self(this);
    state->thread = std::thread([s, names, self] {
        bool first = true;
        for (;;) {
            {
                std::unique_lock lock(s->mutex);
                // Testing the flags also covers a delivery that came before the wait began, and a
                // wake-up without cause.
                s->wake.wait(lock, [s] { return s->delivered || s->stopping; });
                if (s->stopping) return;
                s->delivered = false;
                std::memcpy(s->resultBuffer, s->updated.data(), std::min<size_t>(s->updated.size(), size_t(s->length)));
            }
            ISC_ULONG counts[20] = {};
            // Gives the difference between the two buffers for each name and brings eventBuffer up
            // to date, so that the next round counts from here.
            isc_event_counts(counts, short(s->length), s->eventBuffer, s->resultBuffer);
            // The first delivery comes right after queueing and reports the counts so far, so it
            // serves as the baseline. If an event stood at 7 and later at 9, the 7 is not posted
            // and the next delivery posts 2.
            if (!first) {
                for (int i = 0; i < names.size(); ++i) {
                    if (!counts[i]) continue;
                    const QString name = names[i];
                    const int count = int(counts[i]);
                    // The signal is emitted in the listener's own thread. self is tested again
                    // there, because the listener may be gone by the time the queued call runs.
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self, name, count] {
                            if (self) emit self->eventPosted(name, count);
                        },
                        Qt::QueuedConnection);
                }
            }
            first = false;
            // Events are reported once per request, so the request is made anew each time. Holding
            // the lock keeps stop() from setting its flag between the check and the request, so
            // that its cancel works on the latest eventId.
            std::lock_guard lock(s->mutex);
            if (s->stopping) return;
            ISC_STATUS_ARRAY st2;
            isc_que_events(st2, static_cast<isc_db_handle*>(s->connection.handle()), &s->eventId, s->length,
                           s->eventBuffer, &State::callback, s);
        }
    });
    state_ = state;
}

// The order matters: set the flag, cancel the request, join the worker, and then detach and free
// the buffers that the worker was using. A second call finds state_ empty and does nothing.
void EventListener::stop() {
    if (!state_) return;
    auto s = state_;
    state_.reset();
    {
        std::lock_guard lock(s->mutex);
        s->stopping = true;
        s->wake.notify_all();
    }
    ISC_STATUS_ARRAY st;
    isc_cancel_events(st, static_cast<isc_db_handle*>(s->connection.handle()), &s->eventId);
    if (s->thread.joinable()) s->thread.join();
    try {
        s->connection.detach();
    } catch (...) {
    }
    // Both buffers were allocated by isc_event_block, so they go back through the library's own
    // isc_free.
    isc_free(reinterpret_cast<ISC_SCHAR*>(s->eventBuffer));
    isc_free(reinterpret_cast<ISC_SCHAR*>(s->resultBuffer));
}

}  // namespace db

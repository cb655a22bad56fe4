/*
 * Manages one Firebird attachment through the C client API: opening, closing, reopening, creating
 * and dropping a database. create and reattach both finish in attach, which packs the connect
 * parameters into a byte buffer and stores the handle once the server has accepted it. Each time
 * the handle is gained or given up, nextGeneration runs, so that statements and procedure data
 * from the earlier attachment are not used again. Failed client calls are thrown as Error.
 */
#include "platform/db/Connection.h"

#include "platform/db/ClientApi.h"
#include "platform/db/Error.h"
#include "platform/db/StatementCache.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace db {
using namespace client;

namespace {

// The length has one byte, so longer values are cut at 255. Uncut, a length of 300 would be stored
// as 44 and the rest of the value read as further tags.
void addDpbString(std::string& dpb, char tag, const QByteArray& value) {
    dpb.push_back(tag);
    dpb.push_back(char(std::min<int>(value.size(), 255)));
    dpb.append(value.constData(), std::min<int>(value.size(), 255));
}

QByteArray processName() {
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return path.toUtf8();
}

std::string buildDpb(const ConnectParams& p) {
    std::string dpb;
    dpb.push_back(char(isc_dpb_version1));
    if (const QString user = userFor(p); !user.isEmpty()) addDpbString(dpb, isc_dpb_user_name, user.toUtf8());
    if (!p.password.isEmpty()) addDpbString(dpb, isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty()) addDpbString(dpb, isc_dpb_sql_role_name, p.role.toUtf8());
    addDpbString(dpb, isc_dpb_lc_ctype, "WIN1250");
    // Who is attached, for the monitoring tables (the embedded engine learns it from nowhere else).
    addDpbString(dpb, isc_dpb_process_name, processName());
    const quint32 pid = quint32(QCoreApplication::applicationPid());
    dpb.push_back(char(isc_dpb_process_id));
    dpb.push_back(char(4));
    // Low byte first, as the buffer expects: pid 0x1234 goes out as 34 12 00 00.
    for (int i = 0; i < 4; ++i) dpb.push_back(char((pid >> (8 * i)) & 0xFF));
    dpb.push_back(char(isc_dpb_utf8_filename));
    dpb.push_back(0);
    return dpb;
}

QString quoteLiteral(QString s) { return "'" + s.replace('\'', "''") + "'"; }

}  // namespace

bool isRemote(const QString& database) {
    const int colon = int(database.indexOf(':'));
    if (colon <= 0) return false;
    if (colon == 1 && database.size() > 2 && (database[2] == '\\' || database[2] == '/')) return false;  // C:\...
    // "host:/path" and "host/port:/path"; a local path with a colon starts with '/'.
    return !database.left(colon).startsWith('/');
}

QString userFor(const ConnectParams& params) {
    if (!params.user.isEmpty() || isRemote(params.database)) return params.user;
    return kSuiteAccount;
}

Connection::Connection() : statements_(std::make_unique<detail::StatementCache>(*this)) {}

// Call it after handle_ has changed. The statements are forgotten rather than freed, because their
// handles mean nothing to another attachment.
void Connection::nextGeneration() {
    ++generation_;
    statements_->forget();
    procedureInputs_.clear();
}

Connection::~Connection() {
    try {
        detach();
    } catch (...) {
    }
}

void* Connection::handle() { return &handle_; }

bool Connection::isAttached() const { return handle_ != 0; }

void Connection::attach(const ConnectParams& params) {
    detach();
    params_ = params;
    const std::string dpb = buildDpb(params);
    const QByteArray name = params.database.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    if (isc_attach_database(st, short(name.size()), name.constData(), &h, short(dpb.size()), dpb.data())) raise(st);
    handle_ = h;
    nextGeneration();
}

void Connection::detach() {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    // The client call clears the handle it is given, so it works on a copy and handle_ stays valid
    // if the server refuses.
    isc_db_handle h = handle_;
    if (isc_detach_database(st, &h) == 0) {
        handle_ = 0;
        nextGeneration();
        return;
    }
    // raise is used here to build the Error, whose connectionLost tells a dead connection from a
    // refusal.
    try {
        raise(st);
    } catch (const Error& e) {
        // Nothing is left on the server to detach from.
        if (e.connectionLost()) {
            handle_ = 0;
            nextGeneration();
        }
        throw;
    }
}

void Connection::reattach() {
    try {
        detach();
    } catch (const Error&) {
        // Lost, or refused for open transactions: the old attachment is given up either way.
        handle_ = 0;
        nextGeneration();
    }
    // Passes a copy because attach takes a reference and assigns it to params_. Its own detach
    // does nothing here, as handle_ is already 0.
    attach(ConnectParams(params_));
}

void Connection::create(const ConnectParams& params, int pageSize) {
    detach();
    params_ = params;
    QString sql = "CREATE DATABASE " + quoteLiteral(params.database);
    if (const QString user = userFor(params); !user.isEmpty()) sql += " USER " + quoteLiteral(user);
    if (!params.password.isEmpty()) sql += " PASSWORD " + quoteLiteral(params.password);
    sql += QString(" PAGE_SIZE %1 DEFAULT CHARACTER SET WIN1250").arg(pageSize);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    isc_tr_handle t = 0;
    if (isc_dsql_execute_immediate(st, &h, &t, 0, text.constData(), kDialect, nullptr)) raise(st);
    // Reattach with the suite's character set.
    if (isc_detach_database(st, &h)) raise(st);
    attach(ConnectParams(params));
}

void Connection::drop() {
    if (!handle_) return;
    // The kept statements must go while their attachment still exists.
    statements_->freeAll();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = handle_;
    // A refused drop throws with handle_ untouched, so the attachment stays usable.
    if (isc_drop_database(st, &h)) raise(st);
    handle_ = 0;
    nextGeneration();
}

}  // namespace db

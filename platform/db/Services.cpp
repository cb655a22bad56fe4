/*
 * Talks to a Firebird service manager: packs backup and restore requests into tagged byte blocks
 * and carries one service attachment through its life. A caller attaches, starts a block, then
 * reads the output to its end, where a failure of the work itself shows up. These calls share
 * handle_, which is zero while nothing is attached, and errors of attaching, starting and reading
 * leave through client::raise.
 */
#include "platform/db/Services.h"

#include "platform/db/ClientApi.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QFile>

namespace db {
namespace {

// The length takes one byte, so a longer value is cut: 300 bytes go in as length 255 and the first
// 255 bytes.
void addShortString(QByteArray& spb, char tag, const QByteArray& value) {
    spb.append(tag);
    spb.append(char(std::min<int>(value.size(), 255)));
    spb.append(value.left(255));
}

// Items of a request carry a two-byte length, little end first.
void addString(QByteArray& spb, char tag, const QByteArray& value) {
    // 300 bytes is 0x012C and is written as 2C 01; a value over 65535 bytes is cut to what the
    // length can hold.
    const int n = std::min<int>(value.size(), 0xFFFF);
    spb.append(tag);
    spb.append(char(n & 0xFF));
    spb.append(char((n >> 8) & 0xFF));
    spb.append(value.left(n));
}

// Four bytes, lowest first: 4096 (0x1000) becomes 00 10 00 00.
void addInt(QByteArray& spb, char tag, quint32 value) {
    spb.append(tag);
    for (int i = 0; i < 4; ++i) spb.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray fileName(const QString& name) { return QFile::encodeName(name); }

}  // namespace

QByteArray backupRequestBlock(const BackupRequest& r) {
    QByteArray spb;
    spb.append(char(isc_action_svc_backup));
    addString(spb, isc_spb_dbname, fileName(r.database));
    addInt(spb, isc_spb_options, r.options);
    if (r.verbose) spb.append(char(isc_spb_verbose));
    addString(spb, isc_spb_bkp_file, fileName(r.backupFile));
    if (r.length > 0) addInt(spb, isc_spb_bkp_length, quint32(r.length));
    return spb;
}

QByteArray restoreRequestBlock(const RestoreRequest& r) {
    QByteArray spb;
    spb.append(char(isc_action_svc_restore));
    addInt(spb, isc_spb_options, r.options);
    if (r.verbose) spb.append(char(isc_spb_verbose));
    // Zero means unset here: the item is left out of the block instead of being sent as 0.
    if (r.pageSize > 0) addInt(spb, isc_spb_res_page_size, quint32(r.pageSize));
    if (r.buffers > 0) addInt(spb, isc_spb_res_buffers, quint32(r.buffers));
    addString(spb, isc_spb_bkp_file, fileName(r.backupFile));
    addString(spb, isc_spb_dbname, fileName(r.database));
    if (r.length > 0) addInt(spb, isc_spb_res_length, quint32(r.length));
    return spb;
}

ServiceManager::~ServiceManager() { detach(); }

// An earlier attachment is dropped first and handle_ is set only after success, so a failed attach
// leaves the manager detached.
void ServiceManager::attach(const ServiceParams& p) {
    detach();
    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    // The embedded engine's manager, like a local database, under the suite's account.
    const QString user = p.user.isEmpty() && p.host.isEmpty() ? kSuiteAccount : p.user;
    if (!user.isEmpty()) addShortString(spb, isc_spb_user_name, user.toUtf8());
    if (!p.password.isEmpty()) addShortString(spb, isc_spb_password, p.password.toUtf8());
    const QByteArray name = p.host.isEmpty() ? QByteArray("service_mgr") : p.host.toUtf8() + ":service_mgr";
    ISC_STATUS_ARRAY st;
    isc_svc_handle h = 0;
    if (isc_service_attach(st, 0, name.constData(), &h, ushort(spb.size()), spb.constData())) client::raise(st);
    handle_ = h;
}

void ServiceManager::start(const QByteArray& request) {
    ISC_STATUS_ARRAY st;
    isc_svc_handle h = handle_;
    if (isc_service_start(st, &h, nullptr, ushort(request.size()), request.constData())) client::raise(st);
}

// Queries again and again until an answer brings neither a line with text nor a sign that more is
// to come.
void ServiceManager::readToEnd(const std::function<void(const QString&)>& onLine) {
    const char items[] = {char(isc_info_svc_line)};
    QByteArray buffer(16 * 1024, 0);
    for (;;) {
        ISC_STATUS_ARRAY st;
        isc_svc_handle h = handle_;
        // The service's own failure arrives here, once its output has been read.
        if (isc_service_query(st, &h, nullptr, 0, nullptr, sizeof items, items, ushort(buffer.size()), buffer.data()))
            client::raise(st);
        const char* p = buffer.constData();
        const char* end = p + buffer.size();
        bool more = false;
        while (p < end && *p != char(isc_info_end)) {
            const char item = *p++;
            if (item == char(isc_info_svc_line)) {
                if (end - p < 2) break;
                // The length comes from the answer, so it is held to the bytes left in the buffer.
                const int n = std::min<int>(int(isc_vax_integer(p, 2)), int(end - p - 2));
                p += 2;
                // An empty line does not set more, so an answer with nothing else ends the
                // reading.
                if (n <= 0) continue;
                more = true;
                if (onLine) onLine(QString::fromLocal8Bit(p, n));
                p += n;
            } else if (item == char(isc_info_truncated) || item == char(isc_info_data_not_ready) ||
                       item == char(isc_info_svc_timeout)) {
                // Output cut short or not ready yet is not the end: the outer loop asks again.
                more = true;
            } else {
                break;
            }
        }
        if (!more) return;
    }
}

// The status is ignored because this also runs from the destructor; the handle is cleared either
// way, so a second call does nothing.
void ServiceManager::detach() noexcept {
    if (!handle_) return;
    ISC_STATUS_ARRAY st;
    isc_svc_handle h = handle_;
    isc_service_detach(st, &h);
    handle_ = 0;
}

}  // namespace db

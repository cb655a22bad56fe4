/*
 * Wraps the Firebird client's C calls: failures become thrown db::Error, and blobs move whole
 * between the server and a QByteArray. The blob functions work on the caller's database and
 * transaction handles, and pass a failed status vector to raise, which never returns. Text bound
 * for the database is checked and encoded as CP1250 here, and server messages are decoded from it.
 */
#include "platform/db/ClientApi.h"

#include "platform/db/Error.h"
#include "platform/text/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace db::client {

QString statusText(const ISC_STATUS* status) {
    QString out;
    char buf[1024];
    const ISC_STATUS* p = status;
    // Each call moves p on to the next message of the vector and returns 0 after the last.
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!out.isEmpty()) out += '\n';
        out += text::fromCp1250(buf, int(std::strlen(buf)));
    }
    return out;
}

void raise(const ISC_STATUS* status, const QString& context) {
    QString message = statusText(status);
    if (!context.isEmpty()) message = context + ": " + message;
    throw Error(message, isc_sqlcode(status), status[1]);
}

SqldaPtr newSqlda(int n) {
    SqldaPtr d(static_cast<XSQLDA*>(::operator new(XSQLDA_LENGTH(n))));
    std::memset(d.get(), 0, XSQLDA_LENGTH(n));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

}  // namespace db::client

namespace db::client {

QByteArray readBlob(isc_db_handle* dbh, isc_tr_handle* trh, ISC_QUAD id) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    if (isc_open_blob2(st, dbh, trh, &bh, &id, 0, nullptr)) raise(st);
    QByteArray out;
    char seg[32768];
    for (;;) {
        unsigned short got = 0;
        ISC_STATUS r = isc_get_segment(st, &bh, &got, sizeof seg, seg);
        // isc_segment means the segment was longer than the buffer: the piece is kept and the next
        // call brings the rest.
        if (r == 0 || r == isc_segment) {
            out.append(seg, got);
            continue;
        }
        if (r == isc_segstr_eof) break;
        // A second vector, so that closing does not overwrite the error about to be raised.
        ISC_STATUS_ARRAY st2;
        isc_close_blob(st2, &bh);
        raise(st);
    }
    if (isc_close_blob(st, &bh)) raise(st);
    return out;
}

ISC_QUAD writeBlob(isc_db_handle* dbh, isc_tr_handle* trh, const QByteArray& data) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    ISC_QUAD id{};
    if (isc_create_blob2(st, dbh, trh, &bh, &id, 0, nullptr)) raise(st);
    // A segment's length is an unsigned short, at most 65535: 70000 bytes go as 32000, 32000 and
    // 6000. Empty data writes no segment but still yields a blob id.
    for (qsizetype off = 0; off < data.size(); off += 32000) {
        const auto len = static_cast<unsigned short>(std::min<qsizetype>(32000, data.size() - off));
        if (isc_put_segment(st, &bh, len, data.constData() + off)) {
            ISC_STATUS_ARRAY st2;
            isc_cancel_blob(st2, &bh);
            raise(st);
        }
    }
    if (isc_close_blob(st, &bh)) raise(st);
    return id;
}

QByteArray storableText(const QString& text) {
    const QStringList bad = text::unstorableInCp1250(text);
    if (!bad.isEmpty())
        throw Error(QString("Znaków %1 nie można zapisać w bazie danych.").arg("„" + bad.join("”, „") + "”"));
    return text::toCp1250(text);
}

}  // namespace db::client

#pragma once
// Private to platform/db: the client library's C API and the helpers every part of the layer
// shares. Public headers hold the handles as plain unsigned integers and never include this.
#include <ibase.h>

#include <QString>

#include <memory>
#include <type_traits>

namespace db::client {

static_assert(std::is_same_v<FB_API_HANDLE, unsigned int>, "handles are kept as unsigned int");

constexpr short kDialect = 3;
constexpr short kCharsetWin1250 = 51;

// The server's message for a failed call.
QString statusText(const ISC_STATUS* status);
// Throws the failure as db::Error; the context (a statement) goes in front of the message.
[[noreturn]] void raise(const ISC_STATUS* status, const QString& context = {});

// Descriptor areas come from operator new and go back through operator delete.
struct SqldaFree {
    void operator()(XSQLDA* d) const noexcept { ::operator delete(d); }
};
using SqldaPtr = std::unique_ptr<XSQLDA, SqldaFree>;
SqldaPtr newSqlda(int n);

}  // namespace db::client

namespace db::client {
QByteArray readBlob(isc_db_handle* dbh, isc_tr_handle* trh, ISC_QUAD id);
ISC_QUAD writeBlob(isc_db_handle* dbh, isc_tr_handle* trh, const QByteArray& data);
// The text in Windows-1250; db::Error naming the characters the code page cannot hold.
QByteArray storableText(const QString& text);
}  // namespace db::client

#include "platform/db/Script.h"

#include "platform/db/ClientApi.h"
#include "platform/db/SqlScanner.h"
#include "platform/db/StatementCache.h"

namespace db {
using namespace client;

QStringList splitScript(const QString& script, const QString& terminator) {
    return sql::splitStatements(script, terminator);
}

void runScript(Connection& connection, Transaction& transaction, const QString& script, const QString& terminator) {
    // A script's blocks may change objects through EXECUTE STATEMENT too.
    detail::StatementCache::beforeDdl();
    for (const QString& statement : splitScript(script, terminator)) {
        transaction.ensureStarted();
        const QByteArray bytes = storableText(statement);
        if (sql::isDdl(statement)) detail::StatementCache::beforeDdl();
        ISC_STATUS_ARRAY st;
        if (isc_dsql_execute_immediate(st, static_cast<isc_db_handle*>(connection.handle()),
                                       static_cast<isc_tr_handle*>(transaction.handle()), 0, bytes.constData(),
                                       kDialect, nullptr))
            raise(st, statement.left(200));
        // Later statements of the script may use what a DDL statement made.
        if (sql::isDdl(statement)) transaction.commitRetaining();
    }
}

}  // namespace db

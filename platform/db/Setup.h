#pragma once
#include "platform/db/Database.h"

namespace db {
// Points the client library at the suite's own configuration folder (SuperClassic, so that
// several programs open one local database at once): $FIREBIRD when set, else the folder
// "firebird" beside the program or a few levels up. Call before the first connection.
void useSuiteConfig();

// The database account of the installation: a file readable by its owner only, with the lines
// "user=..." and "password=...". A local database needs none; a missing file gives no account.
ConnectParams connectParams(const QString& database, const QString& accountFile);
}  // namespace db

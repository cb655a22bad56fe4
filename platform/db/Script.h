#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>

namespace db {

// Splits a script into statements at the terminator; empty statements are dropped.
QStringList splitScript(const QString& script, const QString& terminator);
// Runs each statement of a script in the transaction.
void runScript(Connection& connection, Transaction& transaction, const QString& script, const QString& terminator);

}  // namespace db

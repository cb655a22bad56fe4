#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/db/Transaction.h"

namespace db {

// Runs the named stored procedure with its input parameters given by name,
// in parameter order of the database.
void executeProcedure(Connection& connection, Transaction& transaction, const QString& name, const Params& inputs);

}  // namespace db

#pragma once
// The database layer over the Firebird client library. Texts cross it as UTF-8 QString;
// the database holds Windows-1250. Include the part you need, or this header for all of them.
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Events.h"
#include "platform/db/Params.h"
#include "platform/db/Procedure.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"

/*
 * Carries a failure's text and codes, and sorts it by gdscode alone into lost connections and lock
 * conflicts. An error built from just a message has code 0 and belongs to neither group.
 */
#include "platform/db/Error.h"

#include "platform/db/ClientApi.h"

namespace db {

// The base class keeps a UTF-8 copy for what(), while message_ holds the QString.
Error::Error(const QString& message, long sqlcode, long gdscode)
    : std::runtime_error(message.toStdString()), message_(message), sqlcode_(sqlcode), gdscode_(gdscode) {}

bool Error::connectionLost() const {
    switch (gdscode_) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_shutdown:
    case isc_att_shutdown:
    case isc_shutinprog:
    case isc_bad_db_handle: return true;
    default: return false;
    }
}

bool Error::lockConflict() const {
    switch (gdscode_) {
    case isc_lock_conflict:
    case isc_deadlock:
    case isc_update_conflict:
    case isc_concurrent_transaction: return true;
    default: return false;
    }
}

}  // namespace db

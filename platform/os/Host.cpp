/*
 * Hands on the machine's host name as Qt reads it.
 */
#include "platform/os/Host.h"

#include <QSysInfo>

namespace os {
QString hostName() { return QSysInfo::machineHostName(); }
}  // namespace os

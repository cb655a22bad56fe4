#pragma once
#include <QString>

namespace os {
// The computer's host name as the system reports it (empty when it cannot be read).
QString hostName();
}  // namespace os

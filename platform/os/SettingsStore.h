#pragma once
// The suite's settings store in place of a registry key: Wiru/Wiru.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) or in the machine's (the first of
// $XDG_CONFIG_DIRS, else /etc/xdg), groups and keys as an ini file.
#include "platform/os/Scope.h"

#include <QString>

namespace os {

QString settingsStorePath(Scope scope = Scope::User);
// False when the store cannot be written.
bool writeSetting(const QString& group, const QString& key, const QString& value, Scope scope = Scope::User);
QString readSetting(const QString& group, const QString& key, Scope scope = Scope::User);

}  // namespace os

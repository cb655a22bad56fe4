#pragma once
// The suite's settings store in place of a registry key: Wiru/Wiru.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), groups and keys as an ini file.
#include <QString>

namespace os {

QString settingsStorePath();
// False when the store cannot be written.
bool writeSetting(const QString& group, const QString& key, const QString& value);
QString readSetting(const QString& group, const QString& key);

}  // namespace os

/*
 * Keeps text values in one ini file per scope, each call opening its own QSettings on the path
 * from settingsStorePath. A missing key reads as an empty string, which callers cannot tell from a
 * stored empty value.
 */
#include "platform/os/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace os {

QString settingsStorePath(Scope scope) {
    const QString folder = scope == Scope::Machine
                               ? firstXdgFolder("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"))
                               : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/Wiru/Wiru.conf");
}

bool writeSetting(const QString& group, const QString& key, const QString& value, Scope scope) {
    const QString path = settingsStorePath(scope);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSettings s(path, QSettings::IniFormat);
    s.setValue(group + QLatin1Char('/') + key, value);
    // QSettings would otherwise put the writing off, and status() could not yet tell of a failure.
    s.sync();
    return s.status() == QSettings::NoError;
}

QString readSetting(const QString& group, const QString& key, Scope scope) {
    QSettings s(settingsStorePath(scope), QSettings::IniFormat);
    return s.value(group + QLatin1Char('/') + key).toString();
}

}  // namespace os

#include "platform/os/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace os {

QString settingsStorePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Wiru/Wiru.conf");
}

bool writeSetting(const QString& group, const QString& key, const QString& value) {
    const QString path = settingsStorePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSettings s(path, QSettings::IniFormat);
    s.setValue(group + QLatin1Char('/') + key, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString readSetting(const QString& group, const QString& key) {
    QSettings s(settingsStorePath(), QSettings::IniFormat);
    return s.value(group + QLatin1Char('/') + key).toString();
}

}  // namespace os

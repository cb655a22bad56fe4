/*
 * Prepares what a connection needs before it opens: the environment variables that lead the
 * Firebird client to its configuration and lock folders, and the account read from a key=value
 * file. The two functions share no state, but the environment has to be set before the client
 * library reads it.
 */
#include "platform/db/Setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace db {

void useSuiteConfig() {
    QString root = qEnvironmentVariable("FIREBIRD");
    if (root.isEmpty()) {
        const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        // Beside the program, or in a folder above it (programs of the build tree).
        QDir dir(app);
        // Looks in the start folder and at most three above it: from /a/b/c/d it tries d, c, b and
        // a, and the first match wins.
        for (int up = 0; up < 4 && root.isEmpty(); ++up) {
            if (QFileInfo::exists(dir.filePath("firebird/firebird.conf")))
                root = QDir(dir.filePath("firebird")).canonicalPath();
            if (!dir.cdUp()) break;
        }
        // With no folder found both variables stay as they are, and no lock folder is made.
        if (root.isEmpty()) return;
        qputenv("FIREBIRD", root.toUtf8());
    }
    // Lock files of the suite's own engine stay apart from a system server's.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = root + "/lock";
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toUtf8());
    }
}

ConnectParams connectParams(const QString& database, const QString& accountFile) {
    ConnectParams params;
    params.database = database;
    QFile file(accountFile);
    if (!file.exists()) return params;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Checked before the file is opened, so an account file that others can read is refused, not
    // used.
    if (file.permissions() & others)
        throw Error(QString("Plik konta bazy danych %1 może czytać tylko jego właściciel.").arg(accountFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QString("Nie mogę odczytać pliku konta bazy danych %1.").arg(accountFile));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = int(line.indexOf('='));
        // Lines without '=' or with nothing before it are skipped. The first '=' splits, so
        // "password=a=b" gives "a=b".
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == "user")
            params.user = value;
        else if (key == "password")
            params.password = value;
        else if (key == "role")
            params.role = value;
    }
    return params;
}

}  // namespace db

/*
 * Searches a fixed order of folders for another program of the suite and starts the first match
 * detached, so that it can outlive this process. A candidate must be a file the user may execute,
 * so a folder of the same name is passed over.
 */
#include "platform/os/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace os {
namespace {
bool executable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
}  // namespace

QString findSuiteProgram(const QString& name) {
    const QString own = QCoreApplication::applicationDirPath();
    for (const QString& dir : {own, QDir::currentPath()}) {
        const QString path = QDir(dir).filePath(name);
        if (executable(path)) return QFileInfo(path).absoluteFilePath();
    }
    QDir up(own);
    // Subfolders are tried in order of name, each one before the folders inside it, so that
    // several matches give the same choice on every run.
    if (up.cdUp()) {
        // build/programs/wiru/Wiru beside build/programs/bonkas/Bonkas
        for (const QString& sub : up.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir dir(up.filePath(sub));
            if (executable(dir.filePath(name))) return dir.filePath(name);
            for (const QString& sub2 : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                if (executable(dir.filePath(sub2 + QLatin1Char('/') + name)))
                    return dir.filePath(sub2 + QLatin1Char('/') + name);
        }
    }
    return {};
}

bool startSuiteProgram(const QString& name, const QStringList& arguments,
                       const QList<std::pair<QString, QString>>& environment) {
    const QString path = findSuiteProgram(name);
    if (path.isEmpty()) return false;
    QProcess p;
    p.setProgram(path);
    p.setArguments(arguments);
    p.setWorkingDirectory(QDir::currentPath());
    if (!environment.isEmpty()) {
        // A process environment replaces the inherited one, so the variables go into a copy of it;
        // a name already there takes the new value.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [k, v] : environment) env.insert(k, v);
        p.setProcessEnvironment(env);
    }
    return p.startDetached();
}

}  // namespace os

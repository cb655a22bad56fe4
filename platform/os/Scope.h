#pragma once
// Whose places an installation uses: the running user's ($XDG_DATA_HOME, $XDG_CONFIG_HOME) or
// the machine's (the first folder of $XDG_DATA_DIRS, $XDG_CONFIG_DIRS).
#include <QDir>
#include <QString>

namespace os {

enum class Scope { User, Machine };

// The first absolute folder of a $XDG_*_DIRS list; `fallback` when the list names none.
inline QString firstXdgFolder(const char* variable, const QString& fallback) {
    for (const QString& folder : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) return QDir::cleanPath(folder);
    return fallback;
}

}  // namespace os

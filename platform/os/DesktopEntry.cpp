/*
 * Builds the text of a .desktop entry in memory, writes it in one go, and finds the folders such
 * entries go to. The Exec value passes three stages in a fixed order: quoting, doubling of percent
 * signs, then the escaping the other values get too. The file is replaced only on commit, so a
 * failed write leaves an earlier entry as it was.
 */
#include "platform/os/DesktopEntry.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace os {
namespace {
// A value of Exec: quoted when it holds a space or a reserved character.
QString execArgument(const QString& arg) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : arg) quote = quote || reserved.contains(c);
    if (!quote) return arg;
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        // These four keep a meaning inside the quotes, so each needs a backslash; for the other
        // reserved characters the quotes are enough.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// A string value: backslashes and line ends escaped; "%" doubled in Exec.
QString escaped(QString v) {
    // Backslashes go first, or the one put in for a line end would be doubled as well.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return v;
}
}  // namespace

QString desktopFolder() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

QString applicationsFolder(Scope scope) {
    if (scope == Scope::Machine)
        return firstXdgFolder("XDG_DATA_DIRS", QStringLiteral("/usr/share")) + QStringLiteral("/applications");
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

bool writeDesktopEntry(const QString& file, const DesktopEntry& e) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=%1\n").arg(escaped(e.name));
    if (!e.comment.isEmpty()) text += QStringLiteral("Comment=%1\n").arg(escaped(e.comment));
    QString exec = execArgument(e.program);
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The program /opt/a$b is quoted as "/opt/a\$b" and stands in the file as "/opt/a\\$b",
    // because a reader undoes the string escaping before the quoting.
    text += QStringLiteral("Exec=%1\n").arg(escaped(exec));
    if (!e.workingFolder.isEmpty()) text += QStringLiteral("Path=%1\n").arg(escaped(e.workingFolder));
    if (!e.icon.isEmpty()) text += QStringLiteral("Icon=%1\n").arg(escaped(e.icon));
    text += QStringLiteral("Terminal=false\nCategories=Office;\n");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text.toUtf8());
    if (!out.commit()) return false;
    // Desktops start only entries marked as programs.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

}  // namespace os

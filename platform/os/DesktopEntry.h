#pragma once
// Desktop and menu entries (freedesktop .desktop files) in place of shortcuts.
#include <QString>

namespace os {

struct DesktopEntry {
    QString name;     // shown under the icon and in the menu
    QString program;  // full path of the program started
    QString icon;     // icon file, may be empty
    QString workingFolder;
    QString comment;  // the tool tip
};

// The user's desktop folder and the folder of the user's menu entries.
QString desktopFolder();
QString applicationsFolder();

// Writes the entry to `file`, replacing one of that name; false when it cannot be written.
bool writeDesktopEntry(const QString& file, const DesktopEntry& entry);

}  // namespace os

#pragma once
// Desktop and menu entries (freedesktop .desktop files) in place of shortcuts.
#include "platform/os/Scope.h"

#include <QString>

namespace os {

struct DesktopEntry {
    QString name;     // shown under the icon and in the menu
    QString program;  // full path of the program started
    QString icon;     // icon file, may be empty
    QString workingFolder;
    QString comment;  // the tool tip
};

// The user's desktop folder, and the folder of the user's or the machine's menu entries
// ($XDG_DATA_HOME/applications, or the first of $XDG_DATA_DIRS, /usr/share by default).
QString desktopFolder();
QString applicationsFolder(Scope scope = Scope::User);

// Writes the entry to `file`, replacing one of that name; false when it cannot be written.
bool writeDesktopEntry(const QString& file, const DesktopEntry& entry);

}  // namespace os

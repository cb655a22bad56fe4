#pragma once
// Starting the other programs of the suite.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace os {

// The file of a program of the suite: beside this program, else in the current folder, else
// (in a build tree) in a folder up to two levels below the parent of this program's folder. Empty when none is found.
QString findSuiteProgram(const QString& name);

// Starts the program with the arguments (none: an empty command line) in the current folder,
// without waiting for it, its environment this one's with the variables given added. False when
// it is not found or cannot be started.
bool startSuiteProgram(const QString& name, const QStringList& arguments = {},
                       const QList<std::pair<QString, QString>>& environment = {});

}  // namespace os

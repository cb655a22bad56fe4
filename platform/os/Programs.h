#pragma once
// Starting the other programs of the suite.
#include <QString>
#include <QStringList>

namespace os {

// The file of a program of the suite: beside this program, else in the current folder, else
// (in a build tree) in a folder up to two levels below the parent of this program's folder. Empty when none is found.
QString findSuiteProgram(const QString& name);

// Starts the program with the arguments (none: an empty command line) in the current folder,
// without waiting for it. False when it is not found or cannot be started.
bool startSuiteProgram(const QString& name, const QStringList& arguments = {});

}  // namespace os

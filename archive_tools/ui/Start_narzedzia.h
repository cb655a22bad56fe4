#pragma once
// The start of the backup and of the restore tool.
#include <QString>

#include <functional>

class TOkno_narzedzia;

// One of the two tools at a time (a second start brings the running one to the front); the
// tool's name on its windows and messages, the suite's database settings; then the window made
// by `okno` until it closes. Returns the program's exit code.
int Uruchom_narzedzie(int& argc, char** argv, const QString& nazwa, const std::function<TOkno_narzedzia*()>& okno);

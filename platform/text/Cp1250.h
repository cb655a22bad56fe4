#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1250 is the code page of the database and of every file the suite shares.
namespace text {
QByteArray toCp1250(const QString& s);  // characters outside the code page become '?'
// The characters of a text that the code page cannot hold, each once, in order of appearance
// (a character outside the basic plane, such as an emoji, is one entry).
QStringList unstorableInCp1250(const QString& s);
QString fromCp1250(const QByteArray& bytes);
QString fromCp1250(const char* data, int size);
// The code page's own upper-case mapping of one byte (Polish letters fold too).
unsigned char upperCp1250(unsigned char c);
}  // namespace text

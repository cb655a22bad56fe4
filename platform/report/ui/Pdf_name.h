#pragma once
#include <QString>

namespace report {

// The file name a document is proposed under: its name, the number in it kept whole (a "/" of
// "nr 7/2026" would start a folder), ".pdf" added.
QString pdfFileName(const QString& documentName);

}  // namespace report

#pragma once
#include <QString>

namespace report {

struct Document;

// The file name a document is proposed under: its name, the number in it kept whole (a "/" of
// "nr 7/2026" would start a folder), ".pdf" added.
QString pdfFileName(const QString& documentName);
// Where "Zapisz PDF" proposes to save the document: its file name (else one from its name) in the
// user's documents folder (the home folder where there is none).
QString proposedPdfPath(const Document& document);

}  // namespace report

#pragma once
// Sending a laid-out report to a printer.
#include "platform/report/Report.h"

class QPrinter;

namespace report {

// Prints every page on the printer as it is set up (chosen in a dialog, or the default one).
// Throws Error when the job cannot start or does not finish.
void print(const Document& document, QPrinter& printer);

// Prints on the default printer. Where no printer is set, writes the PDF file `pdfName` into
// `pdfFolder` (empty: the user's documents folder) instead and returns its path; returns an
// empty text when the printer took the job. An existing file is never overwritten: the name gets
// "_2", "_3" ... before its extension. Throws Error.
QString printOnDefault(const Document& document, const QString& pdfName, const QString& pdfFolder = {});

}  // namespace report

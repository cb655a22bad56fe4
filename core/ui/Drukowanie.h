#pragma once
// Printing a finished printout: on the default printer, or into a PDF file where no printer is set;
// and laying one out with its failure shown.
#include <QString>

#include <functional>

namespace report {
class Document;
}

// "Nie ustawiono drukarki. Wydruk zapisano w pliku:" and the file.
QString Komunikat_wydruku_pdf(const QString& plik);

// Prints on the default printer, or into a PDF file of its own where none is set; returns where the
// file went ("Nie ustawiono drukarki. ..."), empty when the printer took the job. Throws report::Error.
QString Drukuj_lub_pdf(const report::Document& d, const QString& plik, const QString& katalog = {});

// Prints on the default printer, or into a PDF file of its own where none is set (and says where);
// a failure is shown and the handler ends.
void Drukuj_dokument(const report::Document& d, const QString& plik, const QString& katalog = {});

// Lays a printout out; a layout failure is shown and the handler ends.
report::Document Uloz_wydruk(const std::function<report::Document()>& uloz);

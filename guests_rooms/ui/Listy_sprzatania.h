#pragma once
// The room list's print commands for the cleaning and the repair list: straight to the default
// printer, without preview; where no printer is set, into a PDF file.
#include <QString>

namespace report {
class Document;
}
namespace db {
class Connection;
class Transaction;
}  // namespace db

// Each returns the message to show: that there is nothing to print, or where the PDF file went;
// empty when the printer took the job. `katalog_pdf` sends the printout to a PDF file there
// whether a printer is set or not. Throws report::Error when printing fails.
QString Drukuj_do_sprzatania(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                             const QString& katalog_pdf = {});
QString Drukuj_awarie(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                      const QString& katalog_pdf = {});

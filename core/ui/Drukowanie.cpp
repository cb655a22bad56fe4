/*
 * Sends a report to the default printer or into a PDF, and shows a report::Error as a message
 * before ending the work with msg::abortSilently. Drukuj_dokument wraps Drukuj_lub_pdf, which lets
 * the error through to its caller.
 */
#include "core/ui/Drukowanie.h"

#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Print.h"

QString Komunikat_wydruku_pdf(const QString& plik) {
    return QStringLiteral("Nie ustawiono drukarki. Wydruk zapisano w pliku:\n") + plik;
}

QString Drukuj_lub_pdf(const report::Document& d, const QString& plik, const QString& katalog) {
    // An empty path means no PDF was written, so there is nothing to tell the operator.
    const QString pdf = report::printOnDefault(d, plik, katalog);
    return pdf.isEmpty() ? QString() : Komunikat_wydruku_pdf(pdf);
}

void Drukuj_dokument(const report::Document& d, const QString& plik, const QString& katalog) {
    QString komunikat;
    try {
        komunikat = Drukuj_lub_pdf(d, plik, katalog);
    } catch (const report::Error& e) {
        msg::showMessage(e.message());
        msg::abortSilently();
    }
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
}

report::Document Uloz_wydruk(const std::function<report::Document()>& uloz) {
    try {
        return uloz();
    } catch (const report::Error& e) {
        msg::showMessage(e.message());
        // This must not return: there is no document to give back here.
        msg::abortSilently();
    }
}

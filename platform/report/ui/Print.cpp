/*
 * Sends a document to a printer page by page, or writes it to a PDF file under a name not yet
 * taken. printOnDefault() chooses between the two and uses print() for paper; failures leave as
 * Error.
 */
#include "platform/report/ui/Print.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace report {

void print(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);  // the layout places everything from the sheet's corner
    // Set before the painter begins, so that it holds from the first page; it replaces the size,
    // orientation and margins chosen in a print dialog.
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    document.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(document.name);
    QPainter painter;
    if (!painter.begin(&printer)) throw Error(QStringLiteral("Nie można rozpocząć wydruku."));
    // Dots per millimetre: 600 dpi gives about 23.6.
    const double ppm = printer.resolution() / 25.4;
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first page, so a new one is asked for from the second on.
        if (i > 0 && !printer.newPage()) throw Error(QStringLiteral("Wydruk nie powiódł się."));
        paint(document, i, painter, ppm);
    }
    if (!painter.end()) throw Error(QStringLiteral("Wydruk nie powiódł się."));
}

QString printOnDefault(const Document& document, const QString& pdfName, const QString& pdfFolder) {
    // A given folder leads to the PDF even where a default printer exists.
    if (pdfFolder.isEmpty() && !QPrinterInfo::defaultPrinter().isNull()) {
        QPrinter printer(QPrinter::HighResolution);
        print(document, printer);
        return {};
    }
    QString folder = pdfFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty()) folder = QDir::homePath();
    }
    QDir().mkpath(folder);
    // An earlier printout of the same name is kept: the new one gets the next free suffix.
    QString file = QDir(folder).filePath(pdfName);
    const QFileInfo name(pdfName);
    // With "a.b.pdf" taken, "a.b_2.pdf" is tried next, as completeBaseName() keeps the inner dots.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(QStringLiteral("%1_%2.%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    writePdf(document, file);
    return file;
}

}  // namespace report

/*
 * Shows a laid-out document one sheet at a time and hands the same document on to a printer or a
 * PDF file. The window keeps its own copy of it, with the page index and the zoom as its view
 * state; the paging and zoom methods change these and then call render(), which redraws the label,
 * the buttons and the sheet. The zoom follows the window's width, measured again on show and
 * resize, until setZoom() is called.
 */
#include "platform/report/ui/Preview.h"

#include "platform/report/ui/Pdf_name.h"
#include "platform/report/ui/Print.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace report {

namespace {
// Must stay in ascending order: the zoom buttons search it by bisection, and its two ends are the
// limits of setZoom().
constexpr std::array kZooms{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
}

// "nr 7/2026" gives "nr 7-2026.pdf"; a name that is empty or all blanks gives "Wydruk.pdf".
QString pdfFileName(const QString& documentName) {
    QString name = documentName.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'-';
    return (name.isEmpty() ? QStringLiteral("Wydruk") : name) + QStringLiteral(".pdf");
}

PreviewWindow::PreviewWindow(Document document, QWidget* parent) : QDialog(parent), document_(std::move(document)) {
    setWindowTitle(document_.name.isEmpty() ? QStringLiteral("Podgląd wydruku") : document_.name);
    auto* bar = new QHBoxLayout;
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("|<"), [this] { showPage(0); });
    previous_ = button(QStringLiteral("<"), [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    next_ = button(QStringLiteral(">"), [this] { showPage(page_ + 1); });
    last_ = button(QStringLiteral(">|"), [this] { showPage(document_.pageCount() - 1); });
    bar->addSpacing(12);
    button(QStringLiteral("Pomniejsz"), &PreviewWindow::zoomOut);
    button(QStringLiteral("Powiększ"), &PreviewWindow::zoomIn);
    bar->addSpacing(12);
    button(QStringLiteral("Drukuj"), &PreviewWindow::printDocument);
    button(QStringLiteral("Zapisz PDF"), &PreviewWindow::saveDocument);
    bar->addStretch();
    button(QStringLiteral("Zamknij"), &QDialog::accept);

    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    sheet_ = new QLabel;
    sheet_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(sheet_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    // Wide enough for the sheet at its own size with the frame and a scroll bar; the window's
    // habits keep it within the screen, and the sheet is then fitted to the width there is.
    resize(std::max(900, int(document_.page.width() / 25.4 * 96.0) + 80), 1000);
    render();
}

double PreviewWindow::widthZoom() const {
    const double sheet = document_.page.width() / 25.4 * 96.0;
    // The room a vertical scroll bar takes is kept: a long page always has one.
    const int room = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width() - 8;
    // A very narrow window can leave no room or a negative one, so the lower limit keeps the zoom
    // positive. With 600 pixels of room a 210 mm sheet gets 600 / 793.7, about 0.76.
    return std::clamp(room / sheet, 0.1, 1.0);
}

void PreviewWindow::fitWidth() {
    if (!fitWidth_ || !isVisible()) return;
    const double z = widthZoom();
    // Without a real change the page is not drawn again, as when a wide window grows and the zoom
    // stays at 1.
    if (std::abs(z - zoom_) < 1e-3) return;
    zoom_ = z;
    render();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The layout is brought up to date first, because widthZoom() measures the viewport.
    if (layout()) layout()->activate();
    fitWidth();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitWidth();
}

QString PreviewWindow::pageText() const {
    return QStringLiteral("Strona %1 z %2").arg(document_.pageCount() ? page_ + 1 : 0).arg(document_.pageCount());
}

void PreviewWindow::showPage(int page) {
    // An index past either end lands on the nearest page. The inner max keeps the upper bound at 0
    // for an empty document; std::clamp must not get bounds in reverse order.
    page_ = std::clamp(page, 0, std::max(0, document_.pageCount() - 1));
    render();
}

void PreviewWindow::setZoom(double zoom) {
    // Nothing sets this again, so later resizes leave the chosen zoom alone.
    fitWidth_ = false;
    zoom_ = std::clamp(zoom, kZooms.front(), kZooms.back());
    render();
}

void PreviewWindow::zoomIn() {
    // Finds the first step above the present zoom: a fitted 0.83 goes to 1.0, and 1.0 to 1.25. The
    // small addition keeps a rounding error from finding the same step again.
    auto it = std::upper_bound(kZooms.begin(), kZooms.end(), zoom_ + 1e-9);
    setZoom(it == kZooms.end() ? kZooms.back() : *it);
}

void PreviewWindow::zoomOut() {
    // Finds the first step not below the present zoom and takes the one before it: both 0.83 and
    // 1.0 go to 0.75.
    auto it = std::lower_bound(kZooms.begin(), kZooms.end(), zoom_ - 1e-9);
    setZoom(it == kZooms.begin() ? kZooms.front() : *(it - 1));
}

void PreviewWindow::render() {
    const int n = document_.pageCount();
    pageLabel_->setText(pageText());
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < n);
    last_->setEnabled(page_ + 1 < n);
    if (n == 0) {
        sheet_->clear();
        return;
    }
    const double ratio = devicePixelRatioF();
    // Drawn in device pixels to stay sharp on scaled screens: zoom 1.5 at ratio 2 asks for 96 *
    // 1.5 * 2 = 288. Setting the ratio on the image then brings it back to its intended size in
    // the label.
    QImage img = pageImage(document_, page_, 96.0 * zoom_ * ratio);
    img.setDevicePixelRatio(ratio);
    sheet_->setPixmap(QPixmap::fromImage(img));
}

void PreviewWindow::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        print(document_, printer);
    } catch (const Error& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
    }
}

QString proposedPdfPath(const Document& document) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(document.fileName.isEmpty() ? pdfFileName(document.name) : document.fileName);
}

void PreviewWindow::saveDocument() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz jako PDF"),
                                                      proposedPdfPath(document_), QStringLiteral("Pliki PDF (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty()) saveAsPdf(file);
}

bool PreviewWindow::saveAsPdf(const QString& file) {
    try {
        writePdf(document_, file);
        return true;
    } catch (const Error& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
        return false;
    }
}

void preview(const Document& document, QWidget* parent) {
    PreviewWindow w(document, parent);
    w.exec();
}

}  // namespace report

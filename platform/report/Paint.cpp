/*
 * Draws the pages of a laid-out document with a QPainter; the image and PDF functions set up their
 * device and share the same paint. Positions are millimetres that pixelsPerMm turns into device
 * units, so one layout serves different resolutions. Font sizes are points and must also be
 * corrected for the resolution the device reports.
 */
#include "platform/report/Report.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace report {

namespace {

int flags(Align a) {
    const int h = a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
}

}  // namespace

void paint(const Document& document, int page, QPainter& painter, double pixelsPerMm) {
    // A page outside the document draws nothing, so pageImage returns a blank white sheet for it.
    if (page < 0 || page >= document.pageCount()) return;
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    auto px = [pixelsPerMm](const QRectF& r) {
        return QRectF(r.x() * pixelsPerMm, r.y() * pixelsPerMm, r.width() * pixelsPerMm, r.height() * pixelsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBrush(Qt::NoBrush);
    for (const Item& it : document.pages[size_t(page)]) {
        switch (it.kind) {
        case Item::Kind::Text: {
            if (it.text.isEmpty()) break;
            // For 10 pt drawn at 300 dpi, a device reporting 300 keeps 10 pt and one reporting 96
            // gets 31.25 pt; both give the same height in pixels.
            QFont f = it.font;
            // Point sizes as on the sheet, whatever resolution the device reports.
            f.setPointSizeF(it.font.pointSizeF() * pixelsPerMm * 25.4 / deviceDpi);
            painter.setFont(f);
            painter.setPen(Qt::black);
            painter.drawText(px(it.rect), flags(it.align), it.text);
            break;
        }
        case Item::Kind::Line:
        case Item::Kind::Frame:
        case Item::Kind::Ellipse: {
            QPen pen(Qt::black);
            // At least one device unit, so that thin lines stay visible: 0.1 mm at 96 dpi would be
            // 0.38 of a pixel.
            pen.setWidthF(std::max(1.0, it.pen * pixelsPerMm));
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            // A line is the diagonal of its rectangle from top left to bottom right; height 0
            // makes it horizontal, width 0 vertical.
            if (it.kind == Item::Kind::Line)
                painter.drawLine(QPointF(it.rect.left(), it.rect.top()) * pixelsPerMm,
                                 QPointF(it.rect.right(), it.rect.bottom()) * pixelsPerMm);
            else if (it.kind == Item::Kind::Frame)
                painter.drawRect(px(it.rect));
            else
                painter.drawEllipse(px(it.rect));
            break;
        }
        case Item::Kind::Image: painter.drawImage(px(it.rect), it.image); break;
        }
    }
    painter.restore();
}

QImage pageImage(const Document& document, int page, double dpi) {
    const double ppm = dpi / 25.4;
    QImage img(int(std::lround(document.page.width() * ppm)), int(std::lround(document.page.height() * ppm)),
               QImage::Format_RGB32);
    // Set before painting, because paint reads the image's resolution to size the fonts; 96 dpi
    // gives 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(document, page, p, ppm);
    return img;
}

void writePdf(const Document& document, const QString& file) {
    QPdfWriter writer(file);
    writer.setCreator(QStringLiteral("Wiru"));
    writer.setTitle(document.name);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    document.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("Nie można zapisać pliku %1.").arg(file));
    const double ppm = writer.resolution() / 25.4;
    for (int i = 0; i < document.pageCount(); ++i) {
        // The writer begins with its first page open, so only the later ones are asked for.
        if (i > 0) writer.newPage();
        paint(document, i, painter, ppm);
    }
    if (!painter.end()) throw Error(QStringLiteral("Nie można zapisać pliku %1.").arg(file));
}

}  // namespace report

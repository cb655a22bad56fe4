/*
 * Turns a banded report description into pages of positioned, measured items, and checks finished
 * pages for texts that collide or do not fit. The builders fill in elements; Layouter then walks
 * the rows, builds each band at its own origin and moves it to a vertical cursor, opening a new
 * page when the band would pass the lower limit. Page numbers are filled in at the end, once the
 * page count is known. Every measurement goes through one 1200 dpi device, and lengths are kept in
 * millimetres, so pixels appear only while text is being measured.
 */
#include "platform/report/Report.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace report {

namespace {
// Position of the first field whose name matches regardless of case, or -1 when there is none;
// callers must test for -1 before indexing.
int index_of(const QStringList& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

// The base class gets the text as UTF-8 for what(), while message_ keeps the QString for
// message().
Error::Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString installedFamily(const QString& family) {
    // The family list is read once, on the first call, so a font registered with the application
    // later is not seen here.
    static const QStringList installed = QFontDatabase::families();
    auto has = [](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
    if (has(family)) return family;
    QString base = family.trimmed();
    // "Arial CE" loses three characters and is tried again as "Arial". The shortened name is also
    // what the keyword tests below look at.
    if (base.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive)) base.chop(3);
    if (has(base)) return base;
    const QString l = base.toLower();
    // Keyword tests run in order and the first match wins: "Courier New" gives DejaVu Sans Mono,
    // "Times New Roman" gives DejaVu Serif, and a name matching nothing falls through to DejaVu
    // Sans.
    if (l.contains(QLatin1String("courier")) || l.contains(QLatin1String("mono")) ||
        l.contains(QLatin1String("console")) || l.contains(QLatin1String("consolas")))
        return QStringLiteral("DejaVu Sans Mono");
    if (l.contains(QLatin1String("times")) || l.contains(QLatin1String("roman")) ||
        l.contains(QLatin1String("serif")) || l.contains(QLatin1String("georgia")) ||
        l.contains(QLatin1String("garamond")) || l.contains(QLatin1String("book")))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont qfont(const Font& font) {
    QFont f(installedFamily(font.family));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);  // widths measured once must hold on every device
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Gives an empty string when no row is attached, when the field is unknown, or when the row holds
// fewer values than there are fields. A Field element differs: an unknown name there makes
// Layouter::field_value throw.
QString Context::value(const QString& field) const {
    if (!fields || !values) return {};
    const int i = index_of(*fields, field);
    return i < 0 ? QString() : values->value(i);
}

// --- builders ---------------------------------------------------------------------------------

namespace {
Element text_element(Element::Kind kind, double x, double y, double w, double h, const QString& text, const Font& font,
                     Align align) {
    Element e;
    e.kind = kind;
    e.rect = QRectF(x, y, w, h);
    e.text = text;
    e.font = font;
    e.align = align;
    return e;
}
}  // namespace

// Height 0 asks build() for one line of the element's font, and a width of 0 for the measured
// width of the text. The other one-line builders rely on the same convention.
Element label(double x, double y, const QString& text, const Font& font, Align align, double w) {
    return text_element(Element::Kind::Label, x, y, w, 0, text, font, align);
}

// The element carries the field's name in its text; the value is looked up for each row at layout
// time and only then passed through format.
Element field(double x, double y, const QString& name, const Font& font, Align align, double w,
              std::function<QString(const QString&)> format) {
    Element e = text_element(Element::Kind::Field, x, y, w, 0, name, font, align);
    e.format = std::move(format);
    return e;
}

Element memo(double x, double y, double w, double h, const QString& text, const Font& font, bool stretch) {
    Element e = text_element(Element::Kind::Memo, x, y, w, h, text, font, Align::Left);
    e.stretch = stretch;
    return e;
}

Element memoField(double x, double y, double w, double h, const QString& name, const Font& font, bool stretch) {
    Element e = text_element(Element::Kind::MemoField, x, y, w, h, name, font, Align::Left);
    e.stretch = stretch;
    return e;
}

// The rectangle is built from the two end points and not normalised, so a line drawn upwards or
// leftwards has a negative height or width and still keeps both its ends.
Element line(double x1, double y1, double x2, double y2, double pen) {
    Element e;
    e.kind = Element::Kind::Line;
    e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.pen = pen;
    return e;
}

Element frame(double x, double y, double w, double h, double pen) {
    Element e;
    e.kind = Element::Kind::Frame;
    e.rect = QRectF(x, y, w, h);
    e.pen = pen;
    return e;
}

Element ellipse(double x, double y, double w, double h, double pen) {
    Element e = frame(x, y, w, h, pen);
    e.kind = Element::Kind::Ellipse;
    return e;
}

// Only the file name is stored here. The picture is read when a Layouter is constructed, so an
// unreadable file shows up as an Error from layout().
Element image(double x, double y, double w, double h, const QString& file) {
    Element e;
    e.kind = Element::Kind::Image;
    e.rect = QRectF(x, y, w, h);
    e.text = file;
    return e;
}

Element pageNumber(double x, double y, const QString& pattern, const Font& font, Align align, double w) {
    return text_element(Element::Kind::PageNumber, x, y, w, 0, pattern, font, align);
}

// The text stays empty because the date belongs to the report: build() puts in the one date chosen
// for the whole document.
Element date(double x, double y, const Font& font, Align align, double w) {
    return text_element(Element::Kind::Date, x, y, w, 0, {}, font, align);
}

Element rowNumber(double x, double y, const Font& font, Align align, double w, const QString& pattern) {
    return text_element(Element::Kind::RowNumber, x, y, w, 0, pattern, font, align);
}

Element computed(double x, double y, std::function<QString(const Context&)> compute, const Font& font, Align align,
                 double w) {
    Element e = text_element(Element::Kind::Computed, x, y, w, 0, {}, font, align);
    e.compute = std::move(compute);
    return e;
}

// --- rows -------------------------------------------------------------------------------------

QueryRows::QueryRows(db::Query& query) : query_(query) {
    // Names are taken once, in column order, so that the index passed to value() can be turned
    // back into a name for the query.
    for (int i = 0; i < query.fieldCount(); ++i) fields_.append(query.fieldName(i));
}

QStringList QueryRows::fields() const { return fields_; }

// The first call only reports whether the query stands on a row and does not move it; advancing at
// that point would lose the first row. Later calls advance the query.
bool QueryRows::next() {
    if (!started_) {
        started_ = true;
        return query_.isOpen() && !query_.eof() && query_.currentRow() >= 0;
    }
    return query_.next();
}

QString QueryRows::value(int field) const { return query_.asString(fields_.value(field)); }

// The cursor starts before the first row, so value() may be called only after next() has returned
// true.
TableRows::TableRows(QStringList fields, std::vector<QStringList> rows)
    : fields_(std::move(fields)), rows_(std::move(rows)) {}

// --- layout -----------------------------------------------------------------------------------

namespace {

constexpr double kMeasureDpi = 1200;

// Fonts are measured on one device of fixed resolution, so that a page breaks the same way on
// paper, in PDF and in the preview.
const QPaintDevice* measure_device() {
    // Built on first use and kept for the life of the program, since the returned pointer is
    // handed to every font measurement. The 8 by 8 pixels do not matter, only the resolution: 1200
    // / 0.0254 rounds to 47244 dots per metre.
    static QImage device = [] {
        QImage i(8, 8, QImage::Format_Mono);
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &device;
}

double px_to_mm(double px) { return px * 25.4 / kMeasureDpi; }
double mm_to_px(double mm) { return mm * kMeasureDpi / 25.4; }

// The smallest size a text shrinks to in its box; a text that still does not fit wraps or is
// drawn at this size (never cut).
constexpr double kSmallest = 3;

// A one-line text given a width: the font shrinks until the text fits in it.
void fit(QFont& f, const QString& text, double widthMm) {
    // A width of 0 means the box will take the text's own width, so there is nothing to shrink to.
    if (widthMm <= 0 || text.isEmpty()) return;
    const double available = mm_to_px(widthMm);
    const double wide = QFontMetricsF(f, measure_device()).horizontalAdvance(text);
    if (wide <= available) return;
    // First guess by proportion: a text 60 mm wide at 12 pt in a 40 mm box starts at 12 * 40 / 60
    // = 8 pt.
    double size = std::max(kSmallest, f.pointSizeF() * available / wide);
    f.setPointSizeF(size);
    // Widths do not scale exactly with the size: step down until it fits.
    while (size > kSmallest && QFontMetricsF(f, measure_device()).horizontalAdvance(text) > available) {
        size = std::max(kSmallest, size - 0.1);
        f.setPointSizeF(size);
    }
}

// Greedy word wrap; a word wider than the line is broken between characters.
QStringList wrap(const QString& text, const QFontMetricsF& fm, double width) {
    QStringList lines;
    QString t = text;
    t.remove(u'\r');
    for (const QString& paragraph : t.split(u'\n')) {
        QString current;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = current.isEmpty() ? word : current + u' ' + word;
            if (fm.horizontalAdvance(candidate) <= width || candidate.isEmpty()) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty()) {
                lines.append(current);
                current.clear();
            }
            QString rest = word;
            // Each pass removes at least one character, even when that character alone is too
            // wide, so the loop ends for any width. If four letters fit, "abcdefghij" gives the
            // lines "abcd" and "efgh", and "ij" stays open for the next word to join.
            while (fm.horizontalAdvance(rest) > width && rest.size() > 1) {
                int n = 1;
                while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) <= width) ++n;
                lines.append(rest.left(n));
                rest = rest.mid(n);
            }
            current = rest;
        }
        lines.append(current);
    }
    return lines;
}

// A band built but not yet put on a page. Item positions are relative to the band's corner, the
// page number indexes point into items, and height may exceed the band's declared height when a
// memo stretched.
struct Placed {
    std::vector<Item> items;
    std::vector<std::pair<size_t, QString>> pageNumbers;  // item index, pattern
    double height = 0;
};

// Lays out one report, once: run() moves the document out at the end. The report and the rows are
// held by reference and pointer, so both must outlive the object.
class Layouter {
public:
    Layouter(const Report& report, Rows* rows) : r_(report), rows_(rows) {
        doc_.name = report.name;
        doc_.fileName = report.fileName;
        doc_.page = report.page;
        date_ = report.date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : report.date;
        if (rows_) fields_ = rows_->fields();
        // Group fields are resolved before any page is made, so an unknown one fails early.
        // Without rows the field list is empty, and a report with groups therefore throws.
        for (const Group& g : r_.groups) {
            const int i = index_of(fields_, g.field);
            if (i < 0) throw Error(QStringLiteral("Brak pola %1 w danych wydruku.").arg(g.field));
            groupFields_.push_back(i);
        }
        // Every band of the report has to pass through load_images, because build() fetches
        // pictures with images_.at(), which throws for a file that was not loaded. A band added to
        // Report must be added here too.
        load_images(r_.pageHeader);
        load_images(r_.title);
        load_images(r_.columnHeader);
        for (const Group& g : r_.groups) {
            load_images(g.header);
            load_images(g.footer);
        }
        load_images(r_.detail);
        load_images(r_.summary);
        load_images(r_.pageFooter);
        load_images(r_.continuedFooter);
        load_images(r_.continuedHeader);
    }

    Document run() {
        // The first page opens before any row is read, so a known field in its header or title
        // prints as empty text.
        start_page(false);
        if (rows_) {
            QStringList previous;
            bool any = false;
            const size_t n = r_.groups.size();
            while (rows_->next()) {
                current_.clear();
                for (int i = 0; i < fields_.size(); ++i) current_.append(rows_->value(i));
                // The outermost group that has to be reopened. It is 0 for the first row, so all
                // headers print, and n when no group value changed. With groups region and city, a
                // new city alone gives 1, while a new region gives 0 and restarts the city as
                // well, even if its name is the same.
                size_t level = 0;
                if (any) {
                    level = n;
                    for (size_t g = 0; g < n; ++g)
                        if (current_[groupFields_[g]] != previous[groupFields_[g]]) {
                            level = g;
                            break;
                        }
                    // Footers close from the innermost group outwards and take the previous row,
                    // since current_ already holds the first row of the next group. Testing before
                    // decrementing lets the unsigned counter stop at level 0.
                    for (size_t g = n; g-- > level;) put(r_.groups[g].footer, previous, true);
                }
                for (size_t g = level; g < n; ++g) put(r_.groups[g].header, current_, true);
                // Counted after the group headers, so a header sees the number of the last printed
                // row and the first detail band sees 1.
                ++row_;
                put(r_.detail, current_, true);
                previous = current_;
                any = true;
            }
            // The last row closes every open group. With no rows nothing was opened, so no group
            // band is printed at all.
            if (any)
                for (size_t g = n; g-- > 0;) put(r_.groups[g].footer, previous, true);
            current_ = previous;
        }
        // The summary reads the last row, or no values when there were no rows. It is placed
        // outside the run, so it may use the room kept for the continued footer.
        put(r_.summary, current_, false);
        end_page(false, true);
        // Must follow end_page: only now is the number of pages final, and the last page footer
        // may hold a page number too.
        resolve_page_numbers();
        return std::move(doc_);
    }

private:
    void load_images(const Band& band) {
        for (const Element& e : band.elements) {
            // Pictures are keyed by file name, so a logo used in several bands is read once.
            if (e.kind != Element::Kind::Image || images_.count(e.text)) continue;
            QImageReader reader(e.text);
            QImage img = reader.read();
            if (img.isNull()) throw Error(QStringLiteral("Nie można odczytać obrazu z pliku %1.").arg(e.text));
            images_.emplace(e.text, img);
        }
    }

    // The context points at fields_ and at the caller's row instead of copying them, so a compute
    // function must not keep it beyond the call. The page is the one being filled, because
    // start_page appends it before any band is built.
    Context context(const QStringList& values) const {
        Context c;
        c.page = doc_.pageCount();
        c.row = row_;
        c.fields = &fields_;
        c.values = &values;
        return c;
    }

    // An unknown name throws even when the row is empty; a known name missing from a short row
    // gives empty text.
    QString field_value(const QString& name, const QStringList& values) const {
        const int i = index_of(fields_, name);
        if (i < 0) throw Error(QStringLiteral("Brak pola %1 w danych wydruku.").arg(name));
        return values.value(i);
    }

    // The band's items at the band's own origin, and its height.
    Placed build(const Band& band, const QStringList& values) {
        Placed p;
        p.height = band.height;
        for (const Element& e : band.elements) {
            using K = Element::Kind;
            switch (e.kind) {
            case K::Line:
            case K::Frame:
            case K::Ellipse: {
                Item it;
                it.kind = e.kind == K::Line    ? Item::Kind::Line
                          : e.kind == K::Frame ? Item::Kind::Frame
                                               : Item::Kind::Ellipse;
                it.rect = e.rect;
                it.pen = e.pen;
                p.items.push_back(std::move(it));
                break;
            }
            case K::Image: {
                const QImage& img = images_.at(e.text);
                // The picture is scaled to fit and centred in its box: 400 by 200 pixels in a 40
                // by 40 mm box becomes 40 by 20 mm, placed 10 mm below the top of the box.
                QSizeF s = QSizeF(img.size()).scaled(e.rect.size(), Qt::KeepAspectRatio);
                Item it;
                it.kind = Item::Kind::Image;
                it.rect = QRectF(e.rect.x() + (e.rect.width() - s.width()) / 2,
                                 e.rect.y() + (e.rect.height() - s.height()) / 2, s.width(), s.height());
                it.image = img;
                p.items.push_back(std::move(it));
                break;
            }
            case K::Memo:
            case K::MemoField: {
                QString text = e.kind == K::Memo ? e.text : field_value(e.text, values);
                if (e.format) text = e.format(text);
                // A copy of the cached font, so shrinking it for this memo does not change other
                // texts that use the same font.
                QFont f = font(e.font);
                QStringList lines = wrap(text, QFontMetricsF(f, measure_device()), mm_to_px(e.rect.width()));
                // A memo of fixed height takes a smaller font rather than lose its last lines.
                if (!e.stretch && e.rect.height() > 0)
                    while (lines.size() * line_height(f) > e.rect.height() + 1e-6 && f.pointSizeF() > kSmallest) {
                        // Each step takes 5% off, for example 10, 9.5, 9.025 pt, and wraps again,
                        // since smaller letters also put more words on a line. The loop stops at
                        // kSmallest even if the text is still too tall.
                        f.setPointSizeF(std::max(kSmallest, f.pointSizeF() * 0.95));
                        lines = wrap(text, QFontMetricsF(f, measure_device()), mm_to_px(e.rect.width()));
                    }
                const double lh = line_height(f);
                double y = e.rect.y();
                int placed = 0;
                for (const QString& l : lines) {
                    // Only a fixed memo with a height stops here; a height of 0 sets no limit, and
                    // a stretching memo places every line.
                    if (!e.stretch && e.rect.height() > 0 && y + lh > e.rect.bottom() + 1e-6) break;
                    p.items.push_back(text_item(f, QRectF(e.rect.x(), y, e.rect.width(), lh), l, e.align));
                    y += lh;
                    ++placed;
                }
                // Even the smallest print did not hold it all: the layout says so.
                if (placed < lines.size()) {
                    // When not even one line fits, an empty item is added to carry the cut mark,
                    // which would otherwise land on another element's item or on none.
                    if (placed == 0)
                        p.items.push_back(text_item(f, QRectF(e.rect.x(), y, e.rect.width(), lh), {}, e.align));
                    p.items.back().cut = true;
                }
                if (e.stretch) {
                    // The space the band leaves under the memo stays under its last line.
                    const double under = std::max(0.0, band.height - std::max(e.rect.bottom(), e.rect.y() + lh));
                    p.height = std::max(p.height, y + under);
                }
                break;
            }
            default: {
                QString text;
                bool pageNumber = false;
                switch (e.kind) {
                case K::Label: text = e.text; break;
                case K::Field:
                    text = field_value(e.text, values);
                    if (e.format) text = e.format(text);
                    break;
                case K::PageNumber: pageNumber = true; break;
                case K::Date: text = date_; break;
                case K::RowNumber: text = QString(e.text).replace(QLatin1String("%1"), QString::number(row_)); break;
                case K::Computed: text = e.compute ? e.compute(context(values)) : QString(); break;
                default: break;
                }
                QFont f = font(e.font);
                // The box height comes from the font as requested, before fit() may shrink it, so
                // a narrowed text keeps the line height of its neighbours.
                QRectF rect(e.rect.x(), e.rect.y(), e.rect.width(),
                            e.rect.height() > 0 ? e.rect.height() : line_height(f));
                // The item's index is noted just before the item is added, so it must stay ahead
                // of the push_back below. Fitting waits for resolve_page_numbers, because the
                // final text is not known yet.
                if (pageNumber)
                    p.pageNumbers.emplace_back(p.items.size(), e.text);
                else
                    fit(f, text, e.rect.width());
                p.items.push_back(text_item(f, rect, text, e.align));
                break;
            }
            }
        }
        return p;
    }

    // Ascent plus descent in millimetres, without the font's extra leading; memo lines are stacked
    // at exactly this distance.
    static double line_height(const QFont& f) { return px_to_mm(QFontMetricsF(f, measure_device()).height()); }

    // A box without a width takes the measured width of the text, starting at x, so alignment has
    // no room to shift it. A page number is still empty here and keeps width 0, which tells
    // resolve_page_numbers to widen it later.
    Item text_item(const QFont& f, const QRectF& rect, const QString& text, Align align) {
        Item it;
        it.kind = Item::Kind::Text;
        it.font = f;
        it.text = text;
        it.align = align;
        it.rect = rect;
        if (rect.width() <= 0) it.rect.setWidth(px_to_mm(QFontMetricsF(f, measure_device()).horizontalAdvance(text)));
        return it;
    }

    QFont font(const Font& f) {
        // The key joins everything qfont() reads, so a new attribute in Font has to be added here
        // or two different fonts would share one entry. Bold 10 pt Arial gives "Arial|10|100".
        const QString key = f.family + u'|' + QString::number(f.size) + u'|' + QChar(u'0' + f.bold) +
                            QChar(u'0' + f.italic) + QChar(u'0' + f.underline);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) it = fonts_.emplace(key, qfont(f)).first;
        return it->second;
    }

    // Places the band at the cursor, breaking the page first when it does not fit.
    // The summary fits down to the page footer, but a summary that breaks onto a page of its own
    // carries on the document as the rows do: continued footer before, continued header after.
    void put(const Band& band, const QStringList& values, bool inRun) {
        if (band.isEmpty()) return;
        Placed p = build(band, values);
        const double limit = inRun ? runBottom_ : pageBottom_;
        // The second test keeps a band taller than the page from breaking again and again: on a
        // page with nothing below its headers it is placed anyway and runs past the limit.
        if (y_ + p.height > limit + 1e-6 && y_ > bodyTop_ + 1e-6) {
            // The old page must be finished first, since bands are always added to the last page
            // of the document.
            end_page(true, false);
            start_page(true);
            p = build(band, values);  // computed texts see the new page
        }
        place(std::move(p));
    }

    // Moves a band from its own origin to the sheet: the left margin across, y down. It leaves the
    // cursor alone, which lets the page footer go to a fixed place.
    void place(Placed p, double y) {
        auto& page = doc_.pages.back();
        // Items already on the page shift the new ones, so band indexes become page indexes by
        // adding this count, taken before anything is appended.
        const size_t base = page.size();
        for (Item& it : p.items) {
            it.rect.translate(r_.page.left, y);
            page.push_back(std::move(it));
        }
        for (auto& [index, pattern] : p.pageNumbers)
            pageNumbers_.push_back({doc_.pages.size() - 1, base + index, pattern});
    }
    // Places the band at the cursor and moves the cursor down by the height actually built,
    // stretched memos included.
    void place(Placed p) {
        const double h = p.height;
        place(std::move(p), y_);
        y_ += h;
    }

    void start_page(bool continued) {
        doc_.pages.emplace_back();
        // On portrait A4 with 10 mm margins, an 8 mm page footer and a 6 mm continued footer, the
        // sheet ends at 287, pageBottom_ is 279 and runBottom_ is 273. The room is reserved from
        // the declared heights, not from stretched ones.
        const double sheet = r_.page.height() - r_.page.bottom;
        pageBottom_ = sheet - r_.pageFooter.height;
        runBottom_ = pageBottom_ - (r_.continuedFooter.isEmpty() ? 0 : r_.continuedFooter.height);
        y_ = r_.page.top;
        const bool first = doc_.pages.size() == 1;
        if (!first || r_.pageHeaderOnFirst) place_plain(r_.pageHeader);
        if (first) place_plain(r_.title);
        place_plain(r_.columnHeader);
        if (continued) place_plain(r_.continuedHeader);
        // Where the body begins after the headers; put() compares the cursor with it to tell
        // whether the page has taken any band yet.
        bodyTop_ = y_;
    }

    // The continued footer follows directly under the last band, while the page footer stands at a
    // fixed height above the bottom margin, however full the page is.
    void end_page(bool continued, bool last) {
        if (continued) place_plain(r_.continuedFooter);
        if (!r_.pageFooter.isEmpty() && (!last || r_.pageFooterOnLast)) {
            Placed p = build(r_.pageFooter, current_);
            place(std::move(p), r_.page.height() - r_.page.bottom - r_.pageFooter.height);
        }
    }

    // Goes straight to place() without checking for room. Going through put() could start another
    // page break from inside start_page or end_page. Fields are read from current_, the row read
    // last.
    void place_plain(const Band& band) {
        if (!band.isEmpty()) place(build(band, current_));
    }

    void resolve_page_numbers() {
        const QString pages = QString::number(doc_.pageCount());
        for (const auto& n : pageNumbers_) {
            // The text is written into the item already on the page: on the third of 12 pages
            // "%1/%2" becomes "3/12". Only then can it be fitted, or its box widened if it had no
            // width.
            Item& it = doc_.pages[n.page][n.item];
            it.text = QString(n.pattern)
                          .replace(QLatin1String("%1"), QString::number(n.page + 1))
                          .replace(QLatin1String("%2"), pages);
            fit(it.font, it.text, it.rect.width());
            if (it.rect.width() <= 0)
                it.rect.setWidth(px_to_mm(QFontMetricsF(it.font, measure_device()).horizontalAdvance(it.text)));
        }
    }

    // Refers to an item by indexes, page counted from 0, because pointers would break when the
    // page vectors grow. The indexes hold as long as items are only appended.
    struct PageNumberRef {
        size_t page;
        size_t item;
        QString pattern;
    };

    const Report& r_;
    Rows* rows_;
    Document doc_;
    QString date_;
    QStringList fields_;
    QStringList current_;
    // For each group, outermost first, the position of its field in fields_ and so in every row
    // copied from rows_.
    std::vector<int> groupFields_;
    std::map<QString, QImage> images_;
    std::map<QString, QFont> fonts_;
    std::vector<PageNumberRef> pageNumbers_;
    int row_ = 0;
    // Millimetres from the top of the sheet: the cursor, the start of the body, and the lower
    // limits for the summary and for the rows of the run.
    double y_ = 0, bodyTop_ = 0, pageBottom_ = 0, runBottom_ = 0;
};

}  // namespace

// Measures at the requested size, without the shrinking that a narrow box would cause during
// layout.
double textWidth(const QString& text, const Font& font) {
    return px_to_mm(QFontMetricsF(qfont(font), measure_device()).horizontalAdvance(text));
}

Document layout(const Report& report, Rows* rows) { return Layouter(report, rows).run(); }

// In a box from 10 to 50 mm, a 30 mm text starts at 10 when left-aligned, 15 when centred and 20
// when right-aligned. A text wider than its box sticks out to the right, on both sides or to the
// left, respectively.
QRectF textExtent(const Item& item) {
    const QFontMetricsF fm(item.font, measure_device());
    const double w = px_to_mm(fm.horizontalAdvance(item.text));
    double x = item.rect.x();
    if (item.align == Align::Right) x = item.rect.right() - w;
    if (item.align == Align::Center) x = item.rect.center().x() - w / 2;
    return QRectF(x, item.rect.y(), w, px_to_mm(fm.ascent() + fm.descent()));
}

QStringList layoutFaults(const Document& document) {
    QStringList faults;
    // The band a line of text really covers: between the tops of the small letters and the
    // baseline's descenders, so that lines of a list set close together do not count as touching.
    const auto core = [](const Item& it) {
        const QRectF e = textExtent(it);
        const QFontMetricsF fm(it.font, measure_device());
        const double top = e.top() + px_to_mm(fm.ascent() - fm.xHeight());
        const double bottom = e.top() + px_to_mm(fm.ascent() + fm.descent() * 0.5);
        return QRectF(QPointF(e.left(), top), QPointF(e.right(), bottom));
    };
    const auto quote = [](const Item& it) { return u'"' + it.text + u'"'; };
    constexpr double kGap = 0.15;  // mm: two texts closer than this read as one
    for (int p = 0; p < document.pageCount(); ++p) {
        const auto& items = document.pages[size_t(p)];
        std::vector<std::pair<const Item*, QRectF>> texts;
        std::vector<std::pair<QPointF, QPointF>> rules;
        for (const Item& it : items) {
            // Blank texts are left out, so they cannot collide with anything. The stored pointers
            // stay valid because the page is not changed here.
            if (it.kind == Item::Kind::Text && !it.text.trimmed().isEmpty()) texts.push_back({&it, core(it)});
            if (it.kind == Item::Kind::Line) rules.push_back({it.rect.topLeft(), it.rect.bottomRight()});
            // A frame counts as its four sides, so a text lying wholly inside it is no fault, but
            // one crossing a side is.
            if (it.kind == Item::Kind::Frame) {
                const QRectF& r = it.rect;
                rules.push_back({r.topLeft(), r.topRight()});
                rules.push_back({r.bottomLeft(), r.bottomRight()});
                rules.push_back({r.topLeft(), r.bottomLeft()});
                rules.push_back({r.topRight(), r.bottomRight()});
            }
        }
        const QString page = QStringLiteral("strona %1: ").arg(p + 1);
        const QRectF sheet(0, 0, document.page.width(), document.page.height());
        // Runs over all items and not over texts, because the mark of a cut memo may sit on an
        // empty item.
        for (const Item& it : items)
            if (it.kind == Item::Kind::Text && it.cut) faults << page + quote(it) + QStringLiteral(" ucięty");
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto& [a, ra] = texts[i];
            // Measured against the whole sheet, so a text that reaches into the margins is not
            // reported.
            if (!sheet.contains(textExtent(*a))) faults << page + quote(*a) + QStringLiteral(" poza kartką");
            if (textExtent(*a).width() > a->rect.width() + kGap)
                faults << page + quote(*a) + QStringLiteral(" szerszy niż jego pole");
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const auto& [b, rb] = texts[j];
                // One text is widened by kGap on both sides: if it ends at 50 mm, a neighbour on
                // the same line starting at 50.1 is reported and one at 50.2 is not. Starting j
                // after i reports each pair once.
                if (ra.adjusted(-kGap, 0, kGap, 0).intersects(rb))
                    faults << page + quote(*a) + QStringLiteral(" na ") + quote(*b);
            }
            // Only upright and level rules are tested; a slanted line matches neither case. The
            // kGap margin lets a rule touch the end of a text: for a text from 20 to 40 mm, an
            // upright rule at 20.1 passes and one at 20.5 that crosses its height is reported.
            for (const auto& [from, to] : rules) {
                const bool vertical = std::abs(from.x() - to.x()) < 1e-6;
                const bool horizontal = std::abs(from.y() - to.y()) < 1e-6;
                if (vertical && from.x() > ra.left() + kGap && from.x() < ra.right() - kGap &&
                    std::max(from.y(), to.y()) > ra.top() && std::min(from.y(), to.y()) < ra.bottom())
                    faults << page + quote(*a) + QStringLiteral(" przez linię x=%1").arg(from.x(), 0, 'f', 1);
                if (horizontal && from.y() > ra.top() && from.y() < ra.bottom() &&
                    std::max(from.x(), to.x()) > ra.left() + kGap && std::min(from.x(), to.x()) < ra.right() - kGap)
                    faults << page + quote(*a) + QStringLiteral(" przez linię y=%1").arg(from.y(), 0, 'f', 1);
            }
        }
    }
    return faults;
}

}  // namespace report

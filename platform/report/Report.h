#pragma once
// Band reports. A layout in millimetres (bands holding elements) is laid out over rows into a
// Document of pages; the Document is then painted onto a PDF file, a printer or the preview.
// Layout and painting need a QGuiApplication (fonts).
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class QPainter;

namespace db {
class Query;
}

namespace report {

// A layout that cannot be printed (missing image, unknown field, unwritable file); Polish text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

enum class Orientation { Portrait, Landscape };

// An A4 sheet and its margins, in millimetres.
struct Page {
    Orientation orientation = Orientation::Portrait;
    double left = 10, top = 10, right = 10, bottom = 10;
    double width() const { return orientation == Orientation::Portrait ? 210.0 : 297.0; }
    double height() const { return orientation == Orientation::Portrait ? 297.0 : 210.0; }
    double bodyWidth() const { return width() - left - right; }
};

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The installed family for a requested one: the family itself, else the same name without the
// " CE" suffix, else DejaVu Serif, DejaVu Sans Mono or DejaVu Sans for the Windows families.
QString installedFamily(const QString& family);
QFont qfont(const Font& font);
// Width of a one-line text in millimetres, as the layout measures it.
double textWidth(const QString& text, const Font& font);

enum class Align { Left, Center, Right };

// What a computed text sees while its band is laid out.
struct Context {
    int page = 0;  // from 1
    int row = 0;   // running number of the last detail row, from 1; 0 before the first
    const QStringList* fields = nullptr;
    const QStringList* values = nullptr;  // the current row (in a group footer: the group's last row)
    QString value(const QString& field) const;
};

struct Element {
    enum class Kind {
        Label,       // text
        Field,       // value of the field named by text
        Memo,        // text, word-wrapped in the rectangle's width
        MemoField,   // value of the field named by text, word-wrapped
        Line,        // from rect's top-left to its bottom-right
        Frame,       // rect's outline
        Ellipse,     // the outline of the ellipse inscribed in rect
        Image,       // file named by text, scaled into rect keeping its proportions
        PageNumber,  // text is a pattern: "%1" the page, "%2" the number of pages
        Date,        // the report's date
        RowNumber,   // running number of the detail row; text is a pattern with "%1"
        Computed,    // compute(context)
    };
    Kind kind = Kind::Label;
    // Millimetres from the band's top-left corner. Texts: width 0 is as wide as the text,
    // height 0 is one line.
    QRectF rect;
    QString text;
    Font font;
    Align align = Align::Left;
    double pen = 0.2;      // lines and frames, mm
    bool stretch = false;  // memos: the band grows to hold every line (else lines are cut at the height)
    std::function<QString(const QString&)> format;   // fields and memos: value -> printed text
    std::function<QString(const Context&)> compute;  // Computed
};

// Element builders; x, y, w, h in millimetres.
Element label(double x, double y, const QString& text, const Font& font = {}, Align align = Align::Left, double w = 0);
Element field(double x, double y, const QString& name, const Font& font = {}, Align align = Align::Left, double w = 0,
              std::function<QString(const QString&)> format = {});
Element memo(double x, double y, double w, double h, const QString& text, const Font& font = {}, bool stretch = true);
Element memoField(double x, double y, double w, double h, const QString& name, const Font& font = {},
                  bool stretch = true);
Element line(double x1, double y1, double x2, double y2, double pen = 0.2);
Element frame(double x, double y, double w, double h, double pen = 0.2);
Element ellipse(double x, double y, double w, double h, double pen = 0.2);
Element image(double x, double y, double w, double h, const QString& file);
Element pageNumber(double x, double y, const QString& pattern = QStringLiteral("%1/%2"), const Font& font = {},
                   Align align = Align::Left, double w = 0);
Element date(double x, double y, const Font& font = {}, Align align = Align::Left, double w = 0);
Element rowNumber(double x, double y, const Font& font = {}, Align align = Align::Left, double w = 0,
                  const QString& pattern = QStringLiteral("%1"));
Element computed(double x, double y, std::function<QString(const Context&)> compute, const Font& font = {},
                 Align align = Align::Left, double w = 0);

struct Band {
    double height = 0;  // mm; a stretching memo may make the band taller
    std::vector<Element> elements;
    bool isEmpty() const { return height <= 0 && elements.empty(); }
};

// Rows break into groups where the field's value changes.
struct Group {
    QString field;
    Band header;
    Band footer;
};

struct Report {
    QString name;      // the print job's name
    QString fileName;  // the name its PDF file is given ("KP_2-2026_2026-07-01.pdf"); empty: from name
    Page page;
    Band pageHeader;            // top of every page (but the first, unless pageHeaderOnFirst)
    Band title;                 // first page only, under the page header
    Band columnHeader;          // every page, under the title
    std::vector<Group> groups;  // outermost first
    Band detail;                // once per row
    Band summary;               // after the last row
    Band pageFooter;            // bottom of every page (but the last, unless pageFooterOnLast)
    bool pageHeaderOnFirst = true;
    bool pageFooterOnLast = true;  // its room is kept on the last page too
    // Where a detail run breaks onto a new page: printed at the foot of the page left and under
    // the column header of the page that carries on.
    Band continuedFooter;
    Band continuedHeader;
    QString date;  // text of date elements; empty: today, "yyyy-MM-dd"
};

// Rows of a report: names of the fields and the values of the current row as text.
class Rows {
public:
    virtual ~Rows() = default;
    virtual QStringList fields() const = 0;
    virtual bool next() = 0;  // the first call moves onto the first row; false past the last
    virtual QString value(int field) const = 0;
};

// An open query, from its current row on (a freshly opened query stands on its first row).
class QueryRows final : public Rows {
public:
    explicit QueryRows(db::Query& query);
    QStringList fields() const override;
    bool next() override;
    QString value(int field) const override;

private:
    db::Query& query_;
    QStringList fields_;
    bool started_ = false;
};

// Rows held in memory.
class TableRows final : public Rows {
public:
    TableRows(QStringList fields, std::vector<QStringList> rows);
    QStringList fields() const override { return fields_; }
    bool next() override { return ++current_ < int(rows_.size()); }
    QString value(int field) const override { return rows_[size_t(current_)].value(field); }

private:
    QStringList fields_;
    std::vector<QStringList> rows_;
    int current_ = -1;
};

// One piece of a laid-out page; millimetres from the sheet's top-left corner.
struct Item {
    enum class Kind { Text, Line, Frame, Ellipse, Image };
    Kind kind = Kind::Text;
    QRectF rect;  // Text: one line's box; Line: from top-left to bottom-right
    QString text;
    QFont font;  // installed family, size in points
    Align align = Align::Left;
    double pen = 0;
    QImage image;
    bool cut = false;  // Text: a memo's last line, after which text did not fit into the memo
};

struct Document {
    QString name;
    QString fileName;  // as the report's
    Page page;
    std::vector<std::vector<Item>> pages;
    int pageCount() const { return int(pages.size()); }
};

// Lays the report out over the rows (none: no detail bands). Throws Error.
Document layout(const Report& report, Rows* rows = nullptr);

// Where a laid-out text's letters lie: its measured width placed in its box by its alignment,
// from the top of its line to the bottom of its descenders.
QRectF textExtent(const Item& item);
// What a reader would see as a fault of the laid-out document: a text over another text, a text
// that leaves the sheet or its box, one that runs across a line or out of a frame, or a memo cut
// short. One description per fault, with the page and the texts; empty when there is none.
QStringList layoutFaults(const Document& document);

// Paints one page (from 0) onto a painter whose device has `pixelsPerMm` pixels to the
// millimetre, the sheet's corner at the origin.
void paint(const Document& document, int page, QPainter& painter, double pixelsPerMm);
// One page as a white image of the given resolution.
QImage pageImage(const Document& document, int page, double dpi);
// Writes every page into one PDF file. Throws Error when the file cannot be written.
void writePdf(const Document& document, const QString& file);

}  // namespace report

#include "PdfText.h"
#include "core/Teksty.h"
#include "platform/report/Report.h"
#include "platform/report/ui/Pdf_name.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace report;

namespace {

const QString kPolish = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");

// A list with every kind of band: title, column header, numbered detail rows, "continued"
// texts, summary and "n/m" page numbers.
Report listReport() {
    Report r;
    r.name = QStringLiteral("Zestawienie");
    const Font bold{QStringLiteral("Arial CE"), 12, true};
    r.title.height = 20;
    r.title.elements = {
        label(0, 5, QStringLiteral("Zestawienie pozycji"), {QStringLiteral("Times New Roman CE"), 14, true})};
    r.columnHeader.height = 8;
    r.columnHeader.elements = {label(0, 1, QStringLiteral("Lp."), bold), label(20, 1, QStringLiteral("Nazwa"), bold),
                               label(150, 1, QStringLiteral("Kwota"), bold, Align::Right, 40),
                               line(0, 7.5, 190, 7.5, 0.3)};
    r.detail.height = 6;
    r.detail.elements = {rowNumber(0, 0, {}, Align::Right, 10), field(20, 0, QStringLiteral("NAZWA")),
                         field(150, 0, QStringLiteral("KWOTA"), {}, Align::Right, 40,
                               [](QString v) { return Formatuj_kwote(v.replace(u'.', u',')); })};
    r.continuedFooter.height = 6;
    r.continuedFooter.elements = {label(0, 1, QStringLiteral("ciąg dalszy na następnej stronie"))};
    r.continuedHeader.height = 6;
    r.continuedHeader.elements = {label(0, 0, QStringLiteral("ciąg dalszy"))};
    r.summary.height = 10;
    r.summary.elements = {label(100, 2, QStringLiteral("Razem pozycji:")),
                          computed(
                              150, 2, [](const Context& c) { return QString::number(c.row); }, {}, Align::Right, 40)};
    r.pageFooter.height = 8;
    r.pageFooter.elements = {pageNumber(0, 2, QStringLiteral("%1/%2"), {}, Align::Center, 190)};
    return r;
}

TableRows listRows(int n) {
    std::vector<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("Pozycja %1").arg(i), QString::number(i * 1.5, 'f', 1)});
    return TableRows({QStringLiteral("NAZWA"), QStringLiteral("KWOTA")}, std::move(rows));
}

QStringList texts(const Document& d, int page) {
    QStringList t;
    for (const Item& it : d.pages[size_t(page)])
        if (it.kind == Item::Kind::Text) t.append(it.text);
    return t;
}

}  // namespace

TEST(Report, ThreePageRunReadsBackFromPdf) {
    TableRows rows = listRows(100);
    const Document d = layout(listReport(), &rows);
    ASSERT_EQ(d.pageCount(), 3);
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.pdf");
    writePdf(d, file);
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);

    QList<int> numbers;
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+Pozycja (\\d+)\\s+([\\d,]+)\\s*$"));
    for (int p = 0; p < 3; ++p) {
        const QString& t = pages[p];
        EXPECT_EQ(t.count(QStringLiteral("Zestawienie pozycji")), p == 0 ? 1 : 0) << p;
        EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("Lp\\.\\s+Nazwa\\s+Kwota"))), 1) << p;
        EXPECT_EQ(t.count(QStringLiteral("Razem pozycji:")), p == 2 ? 1 : 0) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("%1/3").arg(p + 1))) << p;
        EXPECT_EQ(t.count(QStringLiteral("ciąg dalszy na następnej stronie")), p < 2 ? 1 : 0) << p;
        EXPECT_EQ(
            t.count(QRegularExpression(QStringLiteral("^\\s*ciąg dalszy\\s*$"), QRegularExpression::MultilineOption)),
            p > 0 ? 1 : 0)
            << p;
        for (const QString& l : t.split(u'\n')) {
            const auto m = row.match(l);
            if (!m.hasMatch()) continue;
            numbers.append(m.captured(1).toInt());
            EXPECT_EQ(m.captured(1), m.captured(2));
            EXPECT_EQ(m.captured(3),
                      Formatuj_kwote(QString::number(m.captured(1).toInt() * 1.5, 'f', 1).replace(u'.', u',')));
        }
    }
    QList<int> expected;
    for (int i = 1; i <= 100; ++i) expected.append(i);
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(pages[2].contains(QRegularExpression(QStringLiteral("Razem pozycji:\\s+100"))));
}

TEST(Report, PolishLettersSurviveInEveryFamily) {
    Report r;
    r.title.height = 40;
    r.title.elements = {label(0, 0, kPolish, {QStringLiteral("Arial CE"), 12}),
                        label(0, 10, kPolish, {QStringLiteral("Times New Roman CE"), 12, true}),
                        label(0, 20, kPolish, {QStringLiteral("Courier New"), 10})};
    r.detail.height = 8;
    r.detail.elements = {field(0, 0, QStringLiteral("T"))};
    TableRows rows({QStringLiteral("T")}, {{QStringLiteral("Łódź, Żółć, Świętokrzyska")}});
    QTemporaryDir dir;
    writePdf(layout(r, &rows), dir.filePath("pl.pdf"));
    const QString t = pdfPages(dir.filePath("pl.pdf")).join(u'\n');
    EXPECT_EQ(t.count(kPolish), 3) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Łódź, Żółć, Świętokrzyska")));
}

TEST(Report, WindowsFamiliesFallBackToInstalledFonts) {
    const QStringList installed = QFontDatabase::families();
    for (const char* f : {"Arial CE", "Times New Roman CE", "Courier New", "MS Sans Serif", "DejaVu Sans"})
        EXPECT_TRUE(installed.contains(installedFamily(f), Qt::CaseInsensitive)) << f;
    if (!installed.contains(QStringLiteral("Times New Roman"), Qt::CaseInsensitive)) {
        EXPECT_EQ(installedFamily(QStringLiteral("Times New Roman CE")), QStringLiteral("DejaVu Serif"));
    }
    if (!installed.contains(QStringLiteral("Arial"), Qt::CaseInsensitive)) {
        EXPECT_EQ(installedFamily(QStringLiteral("Arial CE")), QStringLiteral("DejaVu Sans"));
    }
}

TEST(Report, MissingImageFileGivesAnErrorAndNoOutput) {
    QTemporaryDir dir;
    Report r;
    r.title.height = 30;
    r.title.elements = {label(0, 0, QStringLiteral("Faktura")), image(150, 0, 40, 20, dir.filePath("logo.bmp"))};
    const QString file = dir.filePath("out.pdf");
    try {
        writePdf(layout(r), file);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(dir.filePath("logo.bmp")));
    }
    EXPECT_FALSE(QFile::exists(file));

    // The same layout with the logo present: scaled into the rectangle, proportions kept.
    QImage logo(200, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath("logo.bmp"), "BMP"));
    const Document d = layout(r);
    const Item* img = nullptr;
    for (const Item& it : d.pages[0])
        if (it.kind == Item::Kind::Image) img = &it;
    ASSERT_TRUE(img);
    EXPECT_NEAR(img->rect.left(), 160, 1e-6);
    EXPECT_NEAR(img->rect.width(), 40, 1e-6);
    EXPECT_NEAR(img->rect.height(), 10, 1e-6);
    EXPECT_NEAR(img->rect.top(), 15, 1e-6);  // centred in the 20 mm height below the 10 mm margin
}

TEST(Report, ElementsLandWhereTheLayoutPutsThem) {
    Report r;
    r.page.left = 10;
    r.page.top = 15;
    r.title.height = 30;
    r.title.elements = {line(10, 0, 10, 20, 0.3), label(10, 25, QStringLiteral("H"), {QStringLiteral("Arial"), 20})};
    const Document d = layout(r);
    ASSERT_EQ(d.pages[0].size(), 2u);
    EXPECT_NEAR(d.pages[0][0].rect.left(), 20.0, 1e-9);
    EXPECT_NEAR(d.pages[0][1].rect.left(), 20.0, 1e-9);
    EXPECT_NEAR(d.pages[0][1].rect.top(), 40.0, 1e-9);

    // On the painted sheet: the line's middle column and the letter's left edge.
    const double dpi = 300, ppmm = dpi / 25.4;
    const QImage img = pageImage(d, 0, dpi);
    auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    const int yLine = int(25 * ppmm);
    int from = -1, to = -1;
    for (int x = 0; x < img.width(); ++x)
        if (dark(x, yLine)) {
            if (from < 0) from = x;
            to = x;
        }
    ASSERT_GE(from, 0);
    EXPECT_NEAR((from + to + 1) / 2.0 / ppmm, 20.0, 0.5);
    int left = img.width();
    for (int y = int(40 * ppmm); y < int(50 * ppmm); ++y)
        for (int x = 0; x < left; ++x)
            if (dark(x, y)) left = x;
    // The glyph starts its own side bearing to the right of the element's edge.
    const double bearing = QFontMetricsF(qfont({QStringLiteral("Arial"), 20}), &img).leftBearing(u'H');
    EXPECT_NEAR((left - bearing) / ppmm, 20.0, 0.5);
}

TEST(Report, GroupsAndStretchingMemos) {
    Report r;
    r.title.height = 0;
    r.groups.push_back({QStringLiteral("MIASTO"),
                        Band{6,
                             {computed(0, 0,
                                       [](const Context& c) {
                                           return QStringLiteral("Miasto ") + c.value(QStringLiteral("MIASTO"));
                                       })}},
                        Band{6, {computed(0, 0, [](const Context& c) {
                                 return QStringLiteral("Koniec ") + c.value(QStringLiteral("MIASTO"));
                             })}}});
    r.detail.height = 6;
    r.detail.elements = {rowNumber(0, 0), memoField(10, 0, 30, 5, QStringLiteral("OPIS"))};
    TableRows rows(
        {QStringLiteral("MIASTO"), QStringLiteral("OPIS")},
        {{QStringLiteral("Kraków"), QStringLiteral("krótki")},
         {QStringLiteral("Kraków"), QStringLiteral("bardzo długi opis pokoju, który nie mieści się w jednym wierszu")},
         {QStringLiteral("Łódź"), QStringLiteral("trzeci")}});
    const Document d = layout(r, &rows);
    const QStringList t = texts(d, 0);
    const int longLines = int(t.size()) - 9;  // 4 group texts, 3 numbers, 2 one-line memos
    ASSERT_GE(longLines, 2);
    EXPECT_EQ(t.first(), QStringLiteral("Miasto Kraków"));
    EXPECT_EQ(t.mid(1, 3), QStringList({"1", "krótki", "2"}));
    EXPECT_TRUE(t[4].startsWith(QStringLiteral("bardzo")));
    EXPECT_EQ(t.mid(4 + longLines), QStringList({"Koniec Kraków", "Miasto Łódź", "3", "trzeci", "Koniec Łódź"}));
    // Each wrapped line fits the memo; the band under it moved down by the extra lines.
    double lastLineBottom = 0;
    for (const Item& it : d.pages[0]) {
        if (it.text == QStringLiteral("Koniec Kraków")) {
            EXPECT_GE(it.rect.top() + 1e-6, lastLineBottom);
        }
        if (it.rect.left() == 20 && it.rect.width() == 30) lastLineBottom = std::max(lastLineBottom, it.rect.bottom());
    }
    EXPECT_GT(lastLineBottom, 10 + 6 + 6 + 6);  // margin, header, first row, more than one row's height
}

// A page header left off the first page and a page footer left off the last, even where the
// page breaks before the summary.
TEST(Report, PageHeaderAndFooterCanSkipTheFirstAndLastPage) {
    for (const int n : {100, 40}) {
        SCOPED_TRACE(n);
        Report r = listReport();
        r.continuedFooter = r.continuedHeader = {};
        r.pageHeader.height = 6;
        r.pageHeader.elements = {pageNumber(0, 0, QStringLiteral("Strona %1"))};
        r.pageHeaderOnFirst = false;
        r.pageFooter.elements = {label(0, 2, QStringLiteral("dalej"))};
        r.pageFooterOnLast = false;
        r.summary.height = 40;
        TableRows rows = listRows(n);
        const Document d = layout(r, &rows);
        ASSERT_GE(d.pageCount(), 2);
        for (int p = 0; p < d.pageCount(); ++p) {
            const QStringList t = texts(d, p);
            EXPECT_EQ(t.contains(QStringLiteral("Strona %1").arg(p + 1)), p > 0) << p;
            EXPECT_EQ(t.contains(QStringLiteral("dalej")), p + 1 < d.pageCount()) << p;
            if (p > 0) EXPECT_EQ(t.first(), QStringLiteral("Strona %1").arg(p + 1));
        }
        // The summary alone on the last page (40 rows fill the first).
        if (n == 40) EXPECT_FALSE(texts(d, d.pageCount() - 1).contains(QStringLiteral("Pozycja 40")));
    }
}

// The file a printout is proposed under keeps the document's number whole: no part of the name
// becomes a folder.
TEST(Report, PdfFileNameKeepsTheNumberWhole) {
    const std::vector<std::pair<QString, QString>> przypadki = {
        {"Faktura VAT sprzedaży nr 7/2026", "Faktura VAT sprzedaży nr 7-2026.pdf"},
        {"Paragon nr 12/2026 ", "Paragon nr 12-2026.pdf"},
        {"Korekta nr 1\\2026: \"pilne\"", "Korekta nr 1-2026- -pilne-.pdf"},
        {"Raport kasowy", "Raport kasowy.pdf"},
        {"", "Wydruk.pdf"}};
    for (const auto& [nazwa, plik] : przypadki) EXPECT_EQ(pdfFileName(nazwa), plik) << nazwa.toStdString();
}

TEST(Report, PreviewPagesZoomsAndSaves) {
    TableRows rows = listRows(100);
    PreviewWindow w(layout(listReport(), &rows));
    EXPECT_EQ(w.pageText(), QStringLiteral("Strona 1 z 3"));
    w.showPage(5);
    EXPECT_EQ(w.pageText(), QStringLiteral("Strona 3 z 3"));
    const double z = w.zoom();
    w.zoomIn();
    EXPECT_GT(w.zoom(), z);
    QTemporaryDir dir;
    ASSERT_TRUE(w.saveAsPdf(dir.filePath("podglad.pdf")));
    EXPECT_EQ(pdfPages(dir.filePath("podglad.pdf")).size(), 3);
    // Print without a printer: the PDF file in the given folder.
    const QString f = printOnDefault(w.document(), QStringLiteral("wydruk.pdf"), dir.path());
    EXPECT_EQ(f, dir.filePath("wydruk.pdf"));
    EXPECT_EQ(pdfPages(f).size(), 3);
    // A second printout of the same name keeps the first.
    EXPECT_EQ(printOnDefault(w.document(), QStringLiteral("wydruk.pdf"), dir.path()), dir.filePath("wydruk_2.pdf"));
    EXPECT_EQ(printOnDefault(w.document(), QStringLiteral("wydruk.pdf"), dir.path()), dir.filePath("wydruk_3.pdf"));
    EXPECT_EQ(pdfPages(f).size(), 3);
}

// The preview opens with the sheet's whole width in view, on a 1366x768 screen a landscape sheet
// too (the VAT register): at its own size where the window holds it, smaller where the window is
// narrower, at most its own size; a zoom of the reader's own stays as he set it.
TEST(Report, PreviewShowsTheWholeWidthOfTheSheetAtFirst) {
    for (const Orientation o : {Orientation::Landscape, Orientation::Portrait}) {
        SCOPED_TRACE(o == Orientation::Landscape ? "landscape" : "portrait");
        Report r = listReport();
        r.page.orientation = o;
        TableRows rows = listRows(60);
        PreviewWindow w(layout(r, &rows));
        auto* widok = w.findChild<QScrollArea*>();
        ASSERT_TRUE(widok);
        const auto cala_szerokosc = [&] {
            QApplication::processEvents();
            return widok->horizontalScrollBar()->maximum() == 0;
        };
        w.show();
        EXPECT_TRUE(w.fitsWidth());
        EXPECT_TRUE(cala_szerokosc());
        EXPECT_LE(w.frameGeometry().width(), 1366);
        EXPECT_DOUBLE_EQ(w.zoom(), 1.0);  // the screen holds the sheet at its own size
        w.resize(600, 500);
        EXPECT_TRUE(cala_szerokosc());
        EXPECT_LT(w.zoom(), 1.0);
        const double z = w.zoom();
        w.resize(1200, 700);
        EXPECT_TRUE(cala_szerokosc());
        EXPECT_GT(w.zoom(), z);
        EXPECT_LE(w.zoom(), 1.0);
        w.zoomIn();
        EXPECT_FALSE(w.fitsWidth());
        const double wlasny = w.zoom();
        w.resize(600, 500);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(w.zoom(), wlasny);
        w.hide();
    }
}

// "Zapisz PDF" proposes the document's file name in the documents folder, a name made of its name
// where it has none.
TEST(Report, SaveProposesTheDocumentsFileInTheDocumentsFolder) {
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(dokumenty.isEmpty());
    Document d;
    d.name = QStringLiteral("Kasa przyjmie");
    d.fileName = QStringLiteral("KP_2-2026_2026-07-01.pdf");
    EXPECT_EQ(proposedPdfPath(d), QDir(dokumenty).filePath(QStringLiteral("KP_2-2026_2026-07-01.pdf")));
    d.fileName.clear();
    EXPECT_EQ(proposedPdfPath(d), QDir(dokumenty).filePath(QStringLiteral("Kasa przyjmie.pdf")));
    EXPECT_NE(QFileInfo(proposedPdfPath(d)).absolutePath(), QDir::currentPath());
}

// Totals that fall onto a page of their own carry on the document as the rows do: the page left
// ends with the continued footer, the totals' page starts with the continued header.
TEST(Report, TotalsOnAPageOfTheirOwnAreAContinuedPage) {
    Report r = listReport();
    r.summary.height = 60;
    for (const int n : {38, 10}) {
        SCOPED_TRACE(n);
        TableRows rows = listRows(n);
        const Document d = layout(r, &rows);
        const int last = d.pageCount() - 1;
        const QStringList t = texts(d, last);
        EXPECT_TRUE(t.contains(QStringLiteral("Razem pozycji:")));
        EXPECT_EQ(t.contains(QStringLiteral("Pozycja %1").arg(n)), n == 10);
        EXPECT_EQ(t.contains(QStringLiteral("ciąg dalszy")), n == 38);
        if (last > 0) EXPECT_TRUE(texts(d, last - 1).contains(QStringLiteral("ciąg dalszy na następnej stronie")));
        EXPECT_FALSE(t.contains(QStringLiteral("ciąg dalszy na następnej stronie")));
        EXPECT_TRUE(layoutFaults(d).isEmpty()) << layoutFaults(d).join('\n').toStdString();
    }
}

// A text given a width keeps inside it at any length: one line shrinks, a memo of fixed height
// wraps and shrinks; nothing is cut. The fault check sees texts run into each other or a line.
TEST(Report, TextsKeepToTheirWidthAndTheFaultCheckSeesWhatDoesNot) {
    const QString dlugi = QStringLiteral(
        "dziewięćset dziewięćdziesiąt dziewięć mln dziewięćset dziewięćdziesiąt "
        "dziewięć tys. dziewięćset dziewięćdziesiąt dziewięć zł");
    const Font f{QStringLiteral("Arial"), 12};
    Report r;
    r.title.height = 40;
    r.title.elements = {field(0, 0, QStringLiteral("A"), f, Align::Left, 100),
                        label(101, 0, QStringLiteral("Winien:"), f),
                        memoField(0, 10, 60, 8, QStringLiteral("A"), f, false), line(61, 10, 61, 20),
                        field(100, 25, QStringLiteral("B"), f, Align::Right, 40)};
    TableRows rows({QStringLiteral("A"), QStringLiteral("B")}, {{dlugi, QStringLiteral("999999999,99")}});
    r.summary = r.title;
    r.title = {};
    const Document d = layout(r, &rows);
    QString memo;
    for (const Item& it : d.pages[0]) {
        if (it.kind != Item::Kind::Text) continue;
        const QRectF e = textExtent(it);
        if (it.rect.left() < 11) {
            EXPECT_LE(e.right(), 10 + it.rect.width() + 1e-6) << it.text.toStdString();
            EXPECT_LT(it.font.pointSizeF(), 12);
        }
        if (it.rect.top() >= 20 && it.rect.top() < 30 && it.rect.left() < 20) memo += it.text + u' ';
    }
    EXPECT_EQ(memo.trimmed(), dlugi);
    EXPECT_TRUE(layoutFaults(d).isEmpty()) << layoutFaults(d).join('\n').toStdString();

    // Without widths the same texts run into "Winien:" and across the line.
    Report zle = r;
    zle.summary.elements[0].rect.setWidth(0);
    zle.summary.elements[2].stretch = true;
    zle.summary.elements[2].rect.setWidth(120);
    TableRows znowu({QStringLiteral("A"), QStringLiteral("B")}, {{dlugi, QStringLiteral("999999999,99")}});
    const QStringList bledy = layoutFaults(layout(zle, &znowu));
    EXPECT_TRUE(bledy.filter(QStringLiteral("na \"Winien:\"")).size() == 1) << bledy.join('\n').toStdString();
    EXPECT_FALSE(bledy.filter(QStringLiteral("przez linię x=71.0")).isEmpty()) << bledy.join('\n').toStdString();

    // Boxes too small even for the smallest print: a line wider than its box, a memo cut short
    // (one with room for no line at all too).
    Report ciasny;
    ciasny.summary.height = 40;
    ciasny.summary.elements = {label(0, 0, dlugi, f, Align::Left, 20), report::memo(0, 10, 20, 3, dlugi, f, false),
                               report::memo(0, 20, 20, 0.5, dlugi, f, false)};
    const QStringList ciasne = layoutFaults(layout(ciasny));
    EXPECT_EQ(ciasne.filter(QStringLiteral("szerszy niż jego pole")).size(), 1) << ciasne.join('\n').toStdString();
    EXPECT_EQ(ciasne.filter(QStringLiteral("ucięty")).size(), 2) << ciasne.join('\n').toStdString();
}

// Rows never reach into the strip the "continued" footer takes at a page's foot, nor does that
// footer into the page footer: the rows' heights and counts put a page's last row exactly at the
// strip's top (47 rows of 5 mm fill the first page's 235 mm), just short of it, just into it, and
// a stretching memo row across it. Every row prints once, in order.
TEST(Report, RowsStayAboveTheContinuedFooter) {
    struct Przypadek {
        double wysokosc;  // the detail band, mm
        bool memo;        // a memo row of 3 lines every 7th row
        int wierszy;
    } przypadki[] = {
        {5.0, false, 47},  {5.0, false, 48},    {5.0, false, 95}, {4.7, false, 51}, {4.99, false, 48},
        {5.01, false, 47}, {5.0001, false, 47}, {6.0, true, 60},  {5.0, true, 120}, {7.3, false, 33},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(
            QStringLiteral("%1 mm x %2%3").arg(c.wysokosc).arg(c.wierszy).arg(c.memo ? " memo" : "").toStdString());
        Report r = listReport();
        r.detail.height = c.wysokosc;
        if (c.memo) r.detail.elements.push_back(memoField(60, 0, 25, c.wysokosc, QStringLiteral("OPIS")));
        std::vector<QStringList> w;
        for (int i = 1; i <= c.wierszy; ++i)
            w.push_back({QStringLiteral("Pozycja %1").arg(i), QStringLiteral("1.5"),
                         i % 7 ? QStringLiteral("krótki") : QStringLiteral("opis w trzech wierszach tej pozycji")});
        TableRows rows({QStringLiteral("NAZWA"), QStringLiteral("KWOTA"), QStringLiteral("OPIS")}, std::move(w));
        const Document d = layout(r, &rows);
        int nastepny = 1;
        for (int p = 0; p < d.pageCount(); ++p) {
            SCOPED_TRACE(p + 1);
            double dol_wierszy = 0, pasek = 297, stopka = 297;
            for (const Item& it : d.pages[size_t(p)]) {
                if (it.kind != Item::Kind::Text) continue;
                if (it.text == QStringLiteral("ciąg dalszy na następnej stronie")) pasek = it.rect.top() - 1;
                if (it.text.contains(u'/') && it.rect.width() == 190) stopka = it.rect.top() - 2;
                if (it.text.startsWith(QStringLiteral("Pozycja ")) || it.text == QStringLiteral("krótki") ||
                    (it.rect.left() == 70 && it.rect.width() == 25))
                    dol_wierszy = std::max(dol_wierszy, it.rect.bottom());
                if (it.text.startsWith(QStringLiteral("Pozycja "))) {
                    EXPECT_EQ(it.text, QStringLiteral("Pozycja %1").arg(nastepny));
                    ++nastepny;
                }
            }
            EXPECT_EQ(pasek < 297, p + 1 < d.pageCount());
            EXPECT_LE(dol_wierszy, pasek + 1e-6);
            if (pasek < 297) EXPECT_LE(pasek + 6, stopka + 1e-6);
        }
        EXPECT_EQ(nastepny, c.wierszy + 1);
        EXPECT_TRUE(layoutFaults(d).isEmpty()) << layoutFaults(d).join('\n').toStdString();
    }
}

/*
 * Measures how long it takes to lay out a tabular report and to write it as a PDF. A fixed report
 * definition and generated rows go into layout, and one benchmark also passes the resulting
 * document to writePdf, so the difference between the two shows the cost of the PDF step. Both
 * build their rows inside the timed loop, so that work counts in each result.
 */
#include <benchmark/benchmark.h>

#include "platform/report/Report.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace report;

Report list() {
    Report r;
    r.name = QStringLiteral("Lista");
    r.title.height = 15;
    // Positions and widths share one scale across all bands: the amount column starts at 150 and
    // is 40 wide, so its right edge meets the end of the 190-long header line.
    r.title.elements = {
        label(0, 3, QStringLiteral("Zestawienie sprzedaży"), {QStringLiteral("Times New Roman CE"), 14, true})};
    const Font bold{QStringLiteral("Arial CE"), 10, true};
    r.columnHeader.height = 7;
    r.columnHeader.elements = {
        label(0, 1, QStringLiteral("Lp."), bold), label(12, 1, QStringLiteral("Nazwa / opis"), bold),
        label(150, 1, QStringLiteral("Wartość"), bold, Align::Right, 40), line(0, 6.5, 190, 6.5)};
    r.detail.height = 9;
    // Each row prints two lines of text, at 0.5 and 4.5 within a height of 9. The field names must
    // match the column names given in rows().
    r.detail.elements = {rowNumber(0, 0.5, {}, Align::Right, 9), field(12, 0.5, QStringLiteral("NAZWA")),
                         field(12, 4.5, QStringLiteral("OPIS"), {QStringLiteral("Arial CE"), 8, false, true}),
                         field(150, 0.5, QStringLiteral("KWOTA"), {}, Align::Right, 40)};
    r.summary.height = 10;
    // The total is fixed text, not a sum of the KWOTA column.
    r.summary.elements = {line(120, 1, 190, 1), label(120, 3, QStringLiteral("Razem:"), bold),
                          label(150, 3, QStringLiteral("1 234 567,89"), bold, Align::Right, 40)};
    r.pageFooter.height = 8;
    r.pageFooter.elements = {date(0, 2), pageNumber(0, 2, QStringLiteral("Strona %1 z %2"), {}, Align::Right, 190)};
    return r;
}

// Row 1000 gets day 1 + 1000 % 28 = 21 and amount 37000,00; the modulo keeps days within 01-28. n
// must not be negative, as it is converted to size_t for reserve.
TableRows rows(int n) {
    std::vector<QStringList> v;
    v.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        v.push_back({QStringLiteral("Usługa hotelowa nr %1 – pokój dwuosobowy").arg(i),
                     QStringLiteral("Pobyt od 2024-03-%1, śniadanie, parking, opłata miejscowa")
                         .arg(1 + i % 28, 2, 10, QChar(u'0')),
                     QStringLiteral("%1,%2").arg(i * 37).arg(i % 100, 2, 10, QChar(u'0'))});
    return TableRows({QStringLiteral("NAZWA"), QStringLiteral("OPIS"), QStringLiteral("KWOTA")}, std::move(v));
}

// Layout of 1,000 rows and writing every page into a PDF file.
void BM_Report_list_1000_rows_pdf(benchmark::State& state) {
    const Report r = list();
    QTemporaryDir dir;
    // Each pass overwrites this one file. The directory vanishes with dir at the end of the
    // function, so the size is read before that.
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    int pages = 0;
    for (auto _ : state) {
        TableRows data = rows(int(state.range(0)));
        const Document d = layout(r, &data);
        writePdf(d, file);
        pages = d.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["kB"] = double(QFile(file).size()) / 1024;
}
BENCHMARK(BM_Report_list_1000_rows_pdf)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The layout alone.
void BM_Report_list_1000_rows_layout(benchmark::State& state) {
    const Report r = list();
    for (auto _ : state) {
        TableRows data = rows(int(state.range(0)));
        benchmark::DoNotOptimize(layout(r, &data).pageCount());
    }
}
BENCHMARK(BM_Report_list_1000_rows_layout)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object, which picks the platform plugin; a value given by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

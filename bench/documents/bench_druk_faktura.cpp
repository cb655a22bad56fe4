/*
 * Measures how long a long sales invoice takes to become a PDF. An invoice with made-up lines and
 * matching totals is built once, outside the timed loop; each run then lays it out as a report
 * document and writes it to the same file in a temporary folder. The page count and file size are
 * reported beside the time, so a change in the output shows next to a change in speed.
 */
#include <benchmark/benchmark.h>

#include "documents/Druk_faktura.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Builds an invoice of n equal lines whose totals agree. A line is twice 187.50, so 375.00 net,
// 30.00 VAT at 8% and 405.00 gross; 1,000 lines give 405,000.00 gross. The amounts in words are
// made last, from the finished total.
Faktura_do_druku faktura(int n) {
    Faktura_do_druku f;
    f.tytul = QStringLiteral("Faktura VAT sprzedaży nr 1234/2026");
    f.caly_nr = QStringLiteral("1234/2026");
    f.data_wystawienia = QStringLiteral("Data wystawienia: 2026-12-15");
    f.data_sprzedazy = QStringLiteral("Data sprzedaży: 2026-12-14");
    f.naglowek = {QStringLiteral("HOTEL POD LIPAMI"), QStringLiteral("ul. Długa 5, 00-950 Warszawa")};
    f.sprzedawca = {QStringLiteral("Hotel Pod Lipami"),
                    {},
                    QStringLiteral("00-950 Warszawa"),
                    QStringLiteral("ul.Długa 5"),
                    QStringLiteral("NIP: 5250001009")};
    f.nabywca = {QStringLiteral("Biuro Podróży Żagiel"),
                 {},
                 QStringLiteral("30-001 Kraków"),
                 QStringLiteral("ul.Floriańska 12"),
                 QStringLiteral("NIP: 6760001234")};
    f.uwagi_pozycji = true;
    const Kwota cena = Kwota::z_tekstu(QStringLiteral("187,50"));
    for (int i = 1; i <= n; ++i) {
        Pozycja_faktury_druk p;
        p.nr = i;
        p.nazwa = QStringLiteral("Nocleg w pokoju dwuosobowym nr %1").arg(100 + i % 60);
        p.jednostka = QStringLiteral("doba");
        p.sww = QStringLiteral("55.10.10");
        p.uwagi = QStringLiteral("pobyt od 2026-12-%1").arg(1 + i % 28, 2, 10, QChar(u'0'));
        p.ilosc = {2000, 3};
        p.stawka = QStringLiteral("8,00");
        p.cena_netto = cena;
        p.netto = cena + cena;
        p.vat = Kwota::z_tekstu(QStringLiteral("30,00"));
        p.brutto = p.netto + p.vat;
        f.netto += p.netto;
        f.vat += p.vat;
        f.pozycje.push_back(p);
    }
    f.brutto = f.netto + f.vat;
    f.stawki = {{QStringLiteral("8%"), f.netto, f.vat, f.brutto}};
    f.slownie_zl = Slownie_zl(f.brutto);
    f.slownie_gr = Slownie_gr(f.brutto);
    return f;
}

// One page set of a 1,000-line invoice, laid out and written into a PDF file.
void BM_Faktura_1000_pozycji_pdf(benchmark::State& state) {
    const Faktura_do_druku f = faktura(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("faktura.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const report::Document d = Faktura_do_wydruku(f, 1, {});
        report::writePdf(d, file);
        pages = d.pageCount();
    }
    state.counters["pages"] = pages;
    // Read after the loop, so it is the size of the file the last run wrote.
    state.counters["kB"] = double(QFile(file).size()) / 1024;
}
BENCHMARK(BM_Faktura_1000_pozycji_pdf)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Laying out text with Qt's fonts needs a QGuiApplication; a QCoreApplication would not do.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The occupancy chart of 2004 per month on the large hotel (300 rooms, 10,000 stays, 200
// closures) with guests in six beds of seven: by the engine (person-nights and bed-nights offered
// per month) and by a bare fetch of the same queries.
#include "bench/Duzy_hotel.h"
#include "bench/Lista.h"
#include "platform/db/Setup.h"
#include "reports/Statystyka.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// Shared by both benchmarks and set up once. They remain null if main skips the preparation, so
// nothing may use them then.
QString sciezka;
db::Connection* polaczenie = nullptr;
db::Transaction* transakcja = nullptr;

void Przygotuj_baze() {
    sciezka = testdb::freshCopy();
    polaczenie = new db::Connection;
    polaczenie->attach(testdb::localParams(sciezka));
    transakcja = new db::Transaction(*polaczenie);
    Zbuduj_duzy_hotel(*polaczenie, *transakcja);
    db::Query q(*polaczenie, *transakcja);
    // Every guest here has country 1, as the chart's statements below never read the country. Bed
    // row 14 is divisible by 7 and stays empty with guest 0, while row 1 gets guest 1 + 13 = 14.
    q.setSql(
        "execute block as declare i int = 1; begin"
        " while (i <= 3000) do begin insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_KR) values (:i, 'Gość ' || :i, 1);"
        "  i = i + 1; end"
        " update L_OBSADA set ID_GO = iif(mod(ID_OB, 7) = 0, 0, 1 + mod(ID_OB * 13, 3000));"
        " end");
    try {
        q.execute();
        transakcja->commit();
    } catch (const db::Error& e) {
        qFatal("%s", qPrintable(e.message()));
    }
}

void BM_Oblozenie_roku(benchmark::State& state) {
    Stanowisko st{*polaczenie, *transakcja, "", "BENCH.1", "N"};
    qint64 osobonoclegi = 0;
    for (auto _ : state) {
        // The counter takes the total over the months of the last pass. The commit after it is
        // inside the timed loop here and in the bare variant, so both carry that cost.
        osobonoclegi = Oblozenie_miesiecy(st, 2004).razem();
        transakcja->commit();
    }
    state.counters["osobonoclegi"] = double(osobonoclegi);
}

// The engine's reads as they are: every row fetched, nothing computed.
void BM_Oblozenie_roku_bare(benchmark::State& state) {
    // Periods are half-open: a stay leaving on 1 January has no night in the year and is left out,
    // one arriving on 31 December is kept. Stays with equal dates are grouped, so fewer rows than
    // stays may come back. A closure whose room has no record counts zero beds.
    const QStringList zapytania = {
        "select coalesce(sum(MIEJSCA), 0) from L_POKOJE where NR_POK <> 0",
        "select B.NR_POK, B.DATA_ROZ, B.DATA_ZAK, coalesce(P.MIEJSCA, 0) from L_BEZCZYN B"
        " left join L_POKOJE P on P.NR_POK = B.NR_POK where B.DATA_ROZ <= :L and B.DATA_ZAK > :F",
        "select P.DATA_ROZ, P.DATA_ZAK, count(*) from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
        " where O.ID_GO <> 0 and P.DATA_ZAK > :F and P.DATA_ROZ <= :L and P.DATA_ROZ < P.DATA_ZAK"
        " group by P.DATA_ROZ, P.DATA_ZAK"};
    db::Query q(*polaczenie, *transakcja);
    int wierszy = 0;
    for (auto _ : state) {
        wierszy = 0;
        for (const QString& z : zapytania) {
            q.setSql(z);
            // The first statement sums all rooms and takes no dates, so it is run without a
            // binding.
            if (z.contains(":F")) q.bind({{"F", "2004-01-01"}, {"L", "2004-12-31"}});
            q.open();
            wierszy += q.fetchAll();
            q.close();
        }
        transakcja->commit();
    }
    state.counters["wierszy"] = wierszy;
}

}  // namespace

BENCHMARK(BM_Oblozenie_roku)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Oblozenie_roku_bare)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE_DIR_DEFAULT);
    db::useSuiteConfig();
    // Read while argv is still whole, because Initialize takes out the flags it knows.
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!lista) Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lista) return 0;
    // Order matters: transaction, detach, connection, and only then the file they were using.
    delete transakcja;
    polaczenie->detach();
    delete polaczenie;
    QFile::remove(sciezka);
    return 0;
}

// The KT-1 figures of December 2004 on the large hotel (300 rooms, 20,000 bookings, 200 closures)
// with 3,000 guests of 31 countries in its beds: by the engine (the area's KT rows written,
// committed) and by a bare fetch of the same queries, nothing written.
#include "bench/Duzy_hotel.h"
#include "bench/Lista.h"
#include "platform/db/Setup.h"
#include "reports/Kt1.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// The three globals are filled once by Przygotuj_baze and read by both benchmarks, so the two
// timings cover the same rows. They are raw pointers because main has to end them in a fixed
// order. They stay null when main skips the preparation.
QString sciezka;
db::Connection* polaczenie = nullptr;
db::Transaction* transakcja = nullptr;

void Przygotuj_baze() {
    sciezka = testdb::freshCopy();
    polaczenie = new db::Connection;
    polaczenie->attach(testdb::localParams(sciezka));
    transakcja = new db::Transaction(*polaczenie);
    Zbuduj_duzy_hotel(*polaczenie, *transakcja);
    // Guests in the beds: a third from home, the others from 30 foreign countries; one bed in
    // seven left empty.
    db::Query q(*polaczenie, *transakcja);
    // The colon names are variables of the block, not parameters to bind. Guest 3 gets country 1
    // and guest 4 gets 101 + 4 = 105. Bed row 7 gets guest 0, which means empty, and row 8 gets 1
    // + 104 = 105. The leading 1 keeps guest numbers within 1..3000, the range just inserted.
    q.setSql(
        "execute block as declare i int = 1; begin"
        " while (i <= 30) do begin update or insert into L_KRAJE (ID_KR, NAZWA_KR) values (100 + :i, 'Kraj ' || :i)"
        "  matching (ID_KR); i = i + 1; end"
        " i = 1; while (i <= 3000) do begin insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_KR) values (:i, 'Gość ' || :i,"
        "  iif(mod(:i, 3) = 0, 1, 101 + mod(:i, 30))); i = i + 1; end"
        " update L_OBSADA set ID_GO = iif(mod(ID_OB, 7) = 0, 0, 1 + mod(ID_OB * 13, 3000));"
        " end");
    // The commit stands inside the try too, so a failure in either step ends the process instead
    // of timing a half-filled database.
    try {
        q.execute();
        transakcja->commit();
    } catch (const db::Error& e) {
        qFatal("%s", qPrintable(e.message()));
    }
}

void BM_Kt1(benchmark::State& state) {
    Stanowisko st{*polaczenie, *transakcja, "", "BENCH.1", "N"};
    int osob = 0;
    for (auto _ : state) {
        // Column 3 is dereferenced, so December must yield a value there. The last pass's figure
        // becomes the counter.
        osob = *Oblicz_strone_2(st, 2004, 12).kolumny[3];
        transakcja->commit();
    }
    state.counters["osob"] = osob;
}

// The engine's reads as they are: every row fetched, nothing computed or written.
void BM_Kt1_bare(benchmark::State& state) {
    // This shared tail takes arrivals from :F to :L inclusive and drops stays that end on their
    // day of arrival. The statements below append their own conditions, hence the leading " and"
    // in them.
    const QString obsada =
        " from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB left join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " where P.DATA_ROZ >= :F and P.DATA_ROZ <= :L and P.DATA_ROZ <> P.DATA_ZAK";
    const QStringList zapytania = {
        "select RODZAJ_OBIEKTU from GUS",
        "select count(*), coalesce(sum(MIEJSCA), 0) from L_POKOJE where NR_POK <> 0",
        "select B.NR_POK, B.DATA_ROZ, B.DATA_ZAK, P.MIEJSCA from L_BEZCZYN B left join L_POKOJE P on P.NR_POK = "
        "B.NR_POK where B.DATA_ROZ <= :L and B.DATA_ZAK > :F",
        "select G.ID_KR, P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + obsada +
            " and O.ID_GO <> 0 group by G.ID_KR, P.DATA_ROZ, P.DATA_ZAK",
        "select P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + obsada + " and O.POZ = 1 group by P.DATA_ROZ, P.DATA_ZAK",
        "select distinct G.ID_KR, O.ID_PB, O.NR_POK, P.DATA_ROZ, P.DATA_ZAK" + obsada +
            " and O.ID_GO <> 0 and G.ID_KR <> 1"};
    db::Query q(*polaczenie, *transakcja);
    int wierszy = 0;
    for (auto _ : state) {
        wierszy = 0;
        for (const QString& z : zapytania) {
            q.setSql(z);
            // The first two statements have no parameters. The others that name :F also name :L,
            // so one test covers both.
            if (z.contains(":F")) q.bind({{"F", "2004-12-01"}, {"L", "2004-12-31"}});
            q.open();
            wierszy += q.fetchAll();
            q.close();
        }
        transakcja->commit();
    }
    state.counters["wierszy"] = wierszy;
}

}  // namespace

BENCHMARK(BM_Kt1)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Kt1_bare)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE_DIR_DEFAULT);
    db::useSuiteConfig();
    // This must precede Initialize, which removes the flags it recognises from argv.
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!lista) Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without the preparation the pointers are null, so the return has to come before detach is
    // called through one of them.
    if (lista) return 0;
    // The transaction was built on the connection and goes first. The file is removed last, after
    // the detach.
    delete transakcja;
    polaczenie->detach();
    delete polaczenie;
    QFile::remove(sciezka);
    return 0;
}

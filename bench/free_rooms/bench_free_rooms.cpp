// 300 rooms, 20,000 reservations and stays and 200 closures from January 2003 to April 2005;
// free rooms for a 7-night period from today, 2005-01-10 (two years of history behind it, three
// months of bookings ahead), by the engine (marks written, committed) and by a bare fetch of the
// same overlap query.
#include "bench/Duzy_hotel.h"
#include "bench/Lista.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

namespace {

QString sciezka;
db::Connection* polaczenie = nullptr;
db::Transaction* transakcja = nullptr;

// Two neighbouring periods in turn, so that every run rewrites marks as a real change of dates does.
wolne_pokoje::Okres_wyboru okres(int i) {
    return i % 2 ? wolne_pokoje::Okres_wyboru{"2005-01-11", "2005-01-18", 1, 0, 0, "N", "2005-01-10"}
                 : wolne_pokoje::Okres_wyboru{"2005-01-10", "2005-01-17", 1, 0, 0, "N", "2005-01-10"};
}

void Przygotuj_baze() {
    sciezka = testdb::freshCopy();
    polaczenie = new db::Connection;
    polaczenie->attach(testdb::localParams(sciezka));
    transakcja = new db::Transaction(*polaczenie);
    Zbuduj_duzy_hotel(*polaczenie, *transakcja);
}

void BM_Wolne_pokoje(benchmark::State& state) {
    Stanowisko st{*polaczenie, *transakcja, "", "BENCH", "N"};
    int i = 0, wolne = 0;
    for (auto _ : state) {
        wolne = wolne_pokoje::Wyznacz_wolne_pokoje(st, okres(i++));
        transakcja->commit();
    }
    state.counters["wolne"] = wolne;
}

// The same overlap query (the taken rooms) with its bounds, fetched whole and read, nothing written.
void BM_Wolne_pokoje_bare(benchmark::State& state) {
    Stanowisko s{*polaczenie, *transakcja, "", "BENCH", "N"};
    db::Query q(*polaczenie, *transakcja);
    q.setSql(wolne_pokoje::Sql_zajetosci());
    int i = 0, zajete = 0;
    for (auto _ : state) {
        const auto o = okres(i++);
        q.clearBindings();
        q.bind(wolne_pokoje::Parametry_zajetosci(s, o));
        q.open();
        const int n = q.fetchAll();
        zajete = 0;
        for (int r = 0; r < n; ++r) zajete += q.value(r, 0).toInt() != 0;
        q.close();
        transakcja->commit();
    }
    state.counters["zajete"] = zajete;
}

}  // namespace

BENCHMARK(BM_Wolne_pokoje)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Wolne_pokoje_bare)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE_DIR_DEFAULT);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!lista) Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lista) return 0;
    delete transakcja;
    polaczenie->detach();
    delete polaczenie;
    QFile::remove(sciezka);
    return 0;
}

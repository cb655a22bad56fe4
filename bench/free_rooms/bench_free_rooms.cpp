// 300 rooms, 20,000 reservations and stays and 200 closures from January 2003 to April 2005;
// free rooms for a 7-night period from today, 2005-01-10 (two years of history behind it, three
// months of bookings ahead), by the engine (marks written, committed) and by a bare fetch of the
// same overlap query.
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
    db::Query q(*polaczenie, *transakcja);
    // Rooms 101-400; 10,000 reservations (a room each, half confirmed, a tenth archived) and
    // 10,000 stays (slot 1 and 2 of a room, a third archived) of 1-6 nights; 198 closures of
    // single rooms and two of the whole property outside the period.
    q.setSql(
        "execute block as declare i int = 0; declare d date; begin"
        " while (i < 300) do begin insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA) values (101 + :i, '1', 2); i = i + 1; "
        "end"
        " i = 1; while (i <= 10000) do begin"
        "  d = dateadd(mod(i * 7919, 830) day to date '2003-01-01');"
        "  insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 6) day to :d) as varchar(10)),"
        "   iif(mod(:i, 2) = 0, 'Tak', 'Nie'), iif(mod(:i, 10) = 0, 'T', 'N'));"
        "  insert into L_POKREZ (ID_REZ, NR_POK) values (:i, 101 + mod(:i * 31, 300));"
        "  d = dateadd(mod(i * 104729, 830) day to date '2003-01-01');"
        "  insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, GODZ_ZAK, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 5) day to :d) as varchar(10)), '10:00',"
        "   iif(mod(:i, 3) = 0, 'T', 'N'));"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:i, 101 + mod(:i * 17, 300), 1);"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:i, 101 + mod(:i * 17, 300), 2);"
        "  i = i + 1; end"
        " i = 1; while (i <= 198) do begin"
        "  d = dateadd(mod(i * 13, 830) day to date '2003-01-01');"
        "  insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (101 + mod(:i * 37, 300),"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 7) day to :d) as varchar(10)));"
        "  i = i + 1; end"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2004-12-24', '2004-12-27');"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2005-02-01', '2005-02-03');"
        " end");
    try {
        q.execute();
        transakcja->commit();
        // Index statistics for the new rows, as a restored database has them.
        q.setSql(
            "execute block as declare n varchar(63); begin"
            " for select rdb$index_name from rdb$indices where rdb$system_flag = 0 into :n do"
            "  execute statement 'set statistics index ' || trim(n); end");
        q.execute();
        transakcja->commit();
    } catch (const db::Error& e) {
        qFatal("%s", qPrintable(e.message()));
    }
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

// The same overlap query (the taken rooms), fetched whole and read, nothing written.
void BM_Wolne_pokoje_bare(benchmark::State& state) {
    db::Query q(*polaczenie, *transakcja);
    int i = 0, zajete = 0;
    for (auto _ : state) {
        const auto o = okres(i++);
        q.setSql(wolne_pokoje::Sql_zajetosci(o));
        q.clearBindings();
        q.bind(wolne_pokoje::Parametry_zajetosci(o));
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
    benchmark::Initialize(&argc, argv);
    Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete transakcja;
    polaczenie->detach();
    delete polaczenie;
    QFile::remove(sciezka);
    return 0;
}

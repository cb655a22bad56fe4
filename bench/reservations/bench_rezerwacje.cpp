// The reservation list over 20,000 reservations: refresh to its first screen, by arrival (the
// start order) and by the full number (year and number).
#include <benchmark/benchmark.h>

#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/db/Setup.h"
#include "reservations/ui/Rezerwacje.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QFile>

namespace {

constexpr int kRezerwacje = 20000;
QString g_path;

void przygotuj() {
    if (Rezerwa) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    db::Query wstaw(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    wstaw.setSql(QString("execute block as declare i integer = 0; declare g integer; begin"
                         " while (i < %1) do begin"
                         " insert into L_GOSCIE (NAZWA_GO, TEL_GO) values ('Gość ' || mod(:i * 7919, %1), '600' || :i)"
                         " returning ID_GO into :g;"
                         " insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ARCH, LISTA_POK, POTWIERDZ,"
                         " NR_REZ, CALY_NR_REZ, ROK, KOD_UZYT, UWAGI_REZ) values ("
                         " dateadd(mod(:i * 31, 700) day to date '2004-01-01'),"
                         " dateadd(mod(:i * 31, 700) + 3 day to date '2004-01-01'), :g, '2004-01-01',"
                         " iif(mod(:i, 5) = 0, 'T', 'N'), mod(:i, 300), 'Tak', :i, :i || '/2004', 2004, ' ', 'uwagi');"
                         " i = i + 1; end end")
                     .arg(kRezerwacje));
    wstaw.execute();
    Proc->IBTransaction1.commitRetaining();
    Rezerwa = new TRezerwa;
    Rezerwa->show();
    QApplication::processEvents();
}

void BM_Odswiez_rezerwacje(benchmark::State& state) {
    przygotuj();
    Sortowanie_rezerwa = state.range(0) ? "CALY_NR_REZ" : "DATA_ROZ";
    for (auto _ : state) {
        Odswiez_rezerwacje();
        QApplication::processEvents();
    }
    state.counters["wiersze"] = Rezerwa->Query1.fetchedRows();
}
BENCHMARK(BM_Odswiez_rezerwacje)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_BENCH_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) qputenv("FIREBIRD", WIRU_BENCH_BINARY_DIR "/firebird");
    QApplication app(argc, argv);
    db::useSuiteConfig();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete Rezerwa;
    Rezerwa = nullptr;
    delete Proc;
    Proc = nullptr;
    QFile::remove(g_path);
    return 0;
}

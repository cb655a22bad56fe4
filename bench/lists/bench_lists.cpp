// The guest list over 50,000 persons: refresh to its first screen, and a title-click re-sort.
#include <benchmark/benchmark.h>

#include "core/Procedury.h"
#include "guests_rooms/ui/Okno_goscie.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QFile>

namespace {

constexpr int kGoscie = 50000;
QString g_path;

void przygotuj() {
    if (Goscie) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    // Names and cities in an order unrelated to the keys.
    db::Query wstaw(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    wstaw.setSql(QString("execute block as declare i integer = 0; begin"
                        " while (i < %1) do begin"
                        " insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, UWAGI, NR_TK)"
                        " values ('Nazwisko ' || lpad(mod(:i * 7919, %1), 5, '0') || ' Imię',"
                        " '00-' || lpad(mod(:i, 1000), 3, '0'), 'Miasto ' || mod(:i * 31, 997), 'Ulica Długa',"
                        " mod(:i, 200), '+48 ' || (600000000 + :i), iif(mod(:i, 10) = 0, 'Stały gość', ''), 1);"
                        " i = i + 1; end end")
                    .arg(kGoscie));
    wstaw.execute();
    Proc->IBTransaction1.commitRetaining();
    Goscie = new TGoscie;
    Odswiez_goscie();
    Goscie->show();
    QApplication::processEvents();
}

// The refresh of the list, ready to show its first screen: arg 0 by name (the start order),
// arg 1 by the company name (a joined column: the server sorts every row).
void BM_Odswiez_goscie(benchmark::State& state) {
    przygotuj();
    Sortowanie_goscie = state.range(0) ? "NAZWA_FI_1" : "NAZWA_GO";
    for (auto _ : state) {
        Odswiez_goscie();
        QApplication::processEvents();
    }
    state.counters["wiersze"] = Goscie->Query1.fetchedRows();
}
BENCHMARK(BM_Odswiez_goscie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A click on a column title: the server's re-sort, the way back to the same guest, the buttons.
// Arg 0: the guest lands within the first screen of the new order; arg 1: at its very end
// (the whole list is read to find it).
void BM_Sortowanie_tytulem(benchmark::State& state) {
    przygotuj();
    for (auto _ : state) {
        state.PauseTiming();
        // Where the guest will be in the new order (MIASTO_GO ascending).
        Sortowanie_goscie = "MIASTO_GO";
        Odswiez_goscie();
        if (state.range(0)) Goscie->Query1.last(); else Goscie->Query1.moveTo(10);
        const qint64 klucz = Goscie->Query1.asInt("ID_GO");
        Sortowanie_goscie = "NAZWA_GO";
        Odswiez_goscie();
        Goscie->Query1.locate("ID_GO", klucz);
        state.ResumeTiming();
        Goscie->RxDBGrid1TitleBtnClick("MIASTO_GO");
        QApplication::processEvents();
        if (Goscie->Query1.asInt("ID_GO") != klucz) state.SkipWithError("lost the current guest");
    }
}
BENCHMARK(BM_Sortowanie_tytulem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE);
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) qputenv("FIREBIRD", WIRU_BINARY "/firebird");
    QApplication app(argc, argv);
    db::useSuiteConfig();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete Goscie;
    Goscie = nullptr;
    delete Proc;
    Proc = nullptr;
    QFile::remove(g_path);
    return 0;
}

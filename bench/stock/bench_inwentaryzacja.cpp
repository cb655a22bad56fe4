// Executing a stocktaking of 5,000 articles (2,500 shortages into one RW, 2,500 surpluses into one
// PW), beside BM_Inwentaryzacja_wykonaj_bare: the bare client playing back every statement the
// execution ran (the list's lock and check, the goods' locks, the differences read, the numbering,
// the document rows, each line, the totals, the stock procedure and the mark). Every iteration rolls
// its work back, so each starts alike.
#include <benchmark/benchmark.h>

#include "bench/Odtworzenie.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/db/Setup.h"
#include "stock/Inwentaryzacja.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

namespace {

constexpr int kTowary = 5000;
QString g_path;

void koniec() {
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

Stanowisko stanowisko() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "BENCH", "N"}; }

void przygotuj() {
    if (!g_path.isEmpty()) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Proc->IBTransaction1.ensureStarted();
    Stanowisko st = stanowisko();
    Wykonaj(st, QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                        " insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, KOD_VAT,"
                        " VAT_P, STAN_TW) values ('T', 'K' || lpad(:i, 6, '0'), 'Towar ' || :i, 'szt.',"
                        " 1 + mod(:i, 97) / 10.0, 1.23, 'A', 23, 20); i = i + 1; end end")
                    .arg(kTowary));
    Tworz_liste_inwentaryzacji(st);
    // Every article counted: one in two short by 1,5, the other over by 2.
    Wykonaj(st,
            "update INWENT set STAN_MAG = STAN_TW + iif(mod(ID_TW, 2) = 0, -1.5, 2),"
            " ROZNICA = iif(mod(ID_TW, 2) = 0, -1.5, 2) where ID_INW <> 0");
    Proc->IBTransaction1.commit();
}

void BM_Inwentaryzacja_wykonaj(benchmark::State& state) {
    przygotuj();
    for (auto _ : state) {
        Proc->IBTransaction1.ensureStarted();
        Stanowisko st = stanowisko();
        const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(st, "2026-03-11", "10:00");
        if (w.id_rw == 0 || w.id_pw == 0) state.SkipWithError("no documents");
        state.PauseTiming();
        Proc->IBTransaction1.rollback();
        state.ResumeTiming();
    }
}

// The statements the execution ran, recorded once in a unit of work that was rolled back, played
// back bare (bench/Odtworzenie.h) and rolled back untimed as the execution is.
void BM_Inwentaryzacja_wykonaj_bare(benchmark::State& state) {
    przygotuj();
    Odtworzenie o(Proc->IBDatabase1);
    o.Nagraj([] {
        Stanowisko st = stanowisko();
        Wykonaj_inwentaryzacje(st, "2026-03-11", "10:00");
    });
    int bledy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        o.Przywroc_generatory();
        state.ResumeTiming();
        bledy += o.Odtworz(false);
        state.PauseTiming();
        o.Wycofaj();
        state.ResumeTiming();
    }
    state.counters["instrukcje"] = o.Instrukcje();
    if (bledy) state.counters["bledy"] = bledy;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    for (auto [nazwa, f] : {std::pair{"BM_Inwentaryzacja_wykonaj", &BM_Inwentaryzacja_wykonaj},
                            std::pair{"BM_Inwentaryzacja_wykonaj_bare", &BM_Inwentaryzacja_wykonaj_bare}})
        benchmark::RegisterBenchmark(nazwa, f)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    koniec();
    return 0;
}

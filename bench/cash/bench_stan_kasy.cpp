// The cash and bank state report over 200,000 cash rows of four kinds across three years, beside
// the bare client summing the amounts of every row (what no report of them can beat). The report
// is checked to the grosz against per-kind SQL sums.
#include <benchmark/benchmark.h>

#include "cash/Stan_kasy.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

namespace {

constexpr int kWiersze = 200000;
// An empty path means that no database has been prepared; przygotuj tests it, so both benchmarks
// share one set of rows.
QString g_path;

// The connection goes before the file, so that the database is no longer attached when it is
// removed.
void koniec() {
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

// Built anew at each call from the live Proc, so przygotuj must have run. Callers keep the result
// in a named variable to pass it on.
Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "BENCH", "N"}; }

void sql(const QString& s) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    q.setSql(s);
    q.execute();
    Proc->IBTransaction1.commitRetaining();
}

Kwota suma(const QString& s) {
    Stanowisko x = st();
    return Suma_kwot(x, s);
}

// 200,000 rows over 2023-2025, kinds in turn, amounts with odd grosze up to 99,999.99.
void przygotuj() {
    if (!g_path.isEmpty()) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    // Integer division spreads the rows evenly, about 183 a day: row 100,000 falls 547 days in, on
    // 2024-07-01, and the last row on 2025-12-30. Row 1263 is of kind BW (remainder 3) and its
    // amount is 10,001,697 mod 9,999,999 = 1698, so 16.98 + 0.01 = 16.99. The added grosz keeps
    // every amount above zero.
    sql(QString("execute block as declare i integer = 0; declare d date; begin while (i < %1) do begin"
                " d = dateadd(:i * 1095 / %1 day to date '2023-01-01');"
                " insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, NR_DK, CALY_NR_DK, WART, KOD_UZYT)"
                " values (extract(year from :d), extract(month from :d),"
                " decode(mod(:i, 4), 0, 'KP', 1, 'KW', 2, 'BP', 'BW'), :d, :i + 1, (:i + 1) || '/x',"
                " mod(:i * 7919, 9999999) / 100.00 + 0.01, 'ADM'); i = i + 1; end end")
            .arg(kWiersze));
}

// Recomputes the report from eight plain sums: what came before the first day, and the balance
// from the first to the last day, both included. Cash is KP less KW and the bank is BP less BW.
// The comparison is exact, with no tolerance.
bool sprawdz(const Stan_kasy_konta& s, const QString& od, const QString& do_) {
    auto sum = [&](const char* typ, const QString& warunek) {
        return suma(QString("select sum(WART) from L_KASA where TYP_DK = '%1' and %2").arg(typ, warunek));
    };
    const QString przed = "DATA < '" + od + "'", w = "DATA >= '" + od + "' and DATA <= '" + do_ + "'";
    return s.kasa.poprzedni == sum("KP", przed) - sum("KW", przed) && s.kasa.bilans == sum("KP", w) - sum("KW", w) &&
           s.bank.poprzedni == sum("BP", przed) - sum("BW", przed) && s.bank.bilans == sum("BP", w) - sum("BW", w);
}

void BM_Stan_kasy(benchmark::State& state) {
    przygotuj();
    // The period lies inside the three years, so there are earlier rows to carry forward and later
    // rows that must be left out.
    const QString od = "2024-03-01", do_ = "2024-08-31";
    Stan_kasy_konta s;
    for (auto _ : state) {
        Stanowisko x = st();
        s = Oblicz_stan_kasy(x, od, do_);
        benchmark::DoNotOptimize(s);
    }
    // Checked once after the loop, on the last result, so the SQL sums add nothing to the measured
    // time.
    if (!sprawdz(s, od, do_)) state.SkipWithError("the report differs from the SQL sums");
    state.counters["kasa_koncowy_gr"] = double(s.kasa.koncowy().grosze());
}

void BM_Stan_kasy_bare(benchmark::State& state) {
    przygotuj();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select sum(WART) from L_KASA");
    for (auto _ : state) {
        q.open();
        q.fetchAll();
        // Closing lets the next iteration execute the statement again instead of staying on an
        // open result.
        q.close();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> programy[] = {{"BM_Stan_kasy", BM_Stan_kasy},
                                                      {"BM_Stan_kasy_bare", BM_Stan_kasy_bare}};
    for (const auto& [nazwa, f] : programy)
        benchmark::RegisterBenchmark(nazwa, f)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the last benchmark, because the database is shared by all of them; with none run
    // it finds nothing to remove.
    koniec();
    return 0;
}

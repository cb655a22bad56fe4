#include <benchmark/benchmark.h>

#include "core/Haslo.h"
#include "core/Klasy.h"
#include "core/Kwota.h"
#include "core/Slownie.h"
#include "core/Teksty.h"
#include "core/Zaokraglanie.h"

namespace {

constexpr int kMilion = 1000000;

// One million document lines computed from the gross price.
void BM_Licz_od_brutto(benchmark::State& state) {
    for (auto _ : state) {
        Pozycja p;
        Kwota suma;
        for (int i = 0; i < kMilion; ++i) {
            p.Ustaw_cene_brutto(Kwota::z_groszy(i % 100000));
            p.Ustaw_upust_p(i % 7);
            p.Ustaw_ilosc(1 + i % 5);
            p.Ustaw_vat_p(i % 2 ? 23 : 8);
            p.Licz_od_brutto();
            suma += p.Wart_netto();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kMilion);
}
BENCHMARK(BM_Licz_od_brutto)->Unit(benchmark::kMillisecond);

// One million amounts in words, from amount texts made beforehand.
void BM_Kwota_slownie(benchmark::State& state) {
    QStringList kwoty;
    for (int i = 0; i < 1000; ++i) kwoty << Kwota_z_liczby(i * 1234.56 + 0.07);
    for (auto _ : state) {
        qsizetype dlugosc = 0;
        for (int i = 0; i < kMilion; ++i) dlugosc += Kwota_slownie(kwoty[i % 1000]).size();
        benchmark::DoNotOptimize(dlugosc);
    }
    state.SetItemsProcessed(state.iterations() * kMilion);
}
BENCHMARK(BM_Kwota_slownie)->Unit(benchmark::kMillisecond);

void BM_Kwota_z_liczby(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Kwota_z_liczby(++i * 0.37));
}
BENCHMARK(BM_Kwota_z_liczby);

// The same text made with plain Qt from the same rounding, without the money type.
void BM_Kwota_z_liczby_bare(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const long long h = Grosze(++i * 0.37);
        const unsigned long long modul = h < 0 ? 0ULL - static_cast<unsigned long long>(h) : h;
        QString cyfry = QString::number(modul).rightJustified(3, u'0');
        cyfry.insert(cyfry.size() - 2, u',');
        if (h < 0) cyfry.prepend(u'-');
        benchmark::DoNotOptimize(cyfry);
    }
}
BENCHMARK(BM_Kwota_z_liczby_bare);

// An amount as the lists and prints show it, with its group blanks.
void BM_Kwota_z_odstepami(benchmark::State& state) {
    long long i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Kwota::z_groszy(++i * 3701).tekst_z_odstepami());
}
BENCHMARK(BM_Kwota_z_odstepami);

// What a login costs.
void BM_Sprawdz_haslo(benchmark::State& state) {
    const QString hasz = Hasz_hasla("tajne");
    for (auto _ : state) benchmark::DoNotOptimize(Sprawdz_haslo("tajne", hasz));
}
BENCHMARK(BM_Sprawdz_haslo)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

// 300 rooms, 20,000 reservations and stays around January 2005.
// scripts/bench runs it; run by hand it finds the source and build folders by itself.
#include "bench/Lista.h"
#include "core/Procedury.h"
#include "main/Plan_model.h"
#include "main/ui/Plan_widok.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Stays empty until Przygotuj_baze stores the path of the fresh database copy; main removes the
// file only when this is set.
QString sciezka;

// Proc has to exist and be connected before the query can be built on its database and
// transaction. The benchmarks then share this one connection and transaction, and main deletes
// Proc at the end.
void Przygotuj_baze() {
    sciezka = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(sciezka));
    Nazwa_komputera = "BENCH";
    // Generated inside the database: rooms 101-400, 1000 guests, 10,000 reservations (a room
    // each) and 10,000 stays (slot 1 in a room) of 1-6 nights from mid-November to mid-March.
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    // All values come from the loop counter, so each run measures the same data. Reservation 1
    // starts mod(7919, 120) = 119 days after 2004-11-15, on 2005-03-14, lasts 1 + mod(1, 6) = 2
    // nights and takes room 101 + 31 = 132. Overlaps do occur: reservations i and i + 600 get the
    // same room and the same first day. Dates are stored as text, hence the casts. Rooms use
    // update or insert, so a number already present in the copy is not added twice.
    q.setSql(
        "execute block as declare i int = 0; declare a int; declare d date; begin"
        " while (i < 300) do begin update or insert into L_POKOJE (NR_POK, MIEJSCA) values (101 + :i, 2) matching "
        "(NR_POK); i = i + 1; end"
        " i = 1; while (i <= 1000) do begin insert into L_GOSCIE (ID_GO, NAZWA_GO) values (:i, 'Gość numer ' || :i); i "
        "= i + 1; end"
        " i = 1; while (i <= 10000) do begin"
        "  d = dateadd(mod(i * 7919, 120) day to date '2004-11-15');"
        "  insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ID_GO, POTWIERDZ, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 6) day to :d) as varchar(10)), 1 + mod(:i, 1000),"
        "   iif(mod(:i, 2) = 0, 'Tak', 'Nie'), 'N');"
        "  insert into L_POKREZ (ID_REZ, NR_POK) values (:i, 101 + mod(:i * 31, 300));"
        "  d = dateadd(mod(i * 104729, 120) day to date '2004-11-15');"
        "  insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 5) day to :d) as varchar(10)), '10:00', 1 + mod(:i, "
        "1000),"
        "   iif(mod(:i, 3) = 0, 'T', 'N'));"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:i, 101 + mod(:i * 17, 300), 1, 1 + mod(:i, 1000));"
        "  i = i + 1; end"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2005-01-20', '2005-01-22');"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (150, '2005-01-02', '2005-01-09');"
        " end");
    try {
        q.execute();
    } catch (const db::Error& e) {
        // qFatal ends the program, so nothing is measured on a database that failed to fill.
        qFatal("%s", qPrintable(e.message()));
    }
    // Makes the rows permanent but keeps the transaction context open for the benchmarks that
    // follow.
    Proc->IBTransaction1.commitRetaining();
}

void BM_Wczytanie_modelu(benchmark::State& state) {
    TPlan_model m;
    m.Ustaw_miesiac(2005, 1);
    for (auto _ : state) {
        // The month is set once above; each pass loads into the same model object, so the timing
        // covers repeated reloads rather than construction.
        m.Wczytaj(QStringLiteral("2005-01-15"), QStringLiteral("12:00"));
        benchmark::DoNotOptimize(m.Paski(Pobyt_aktualny).size());
    }
    // Counted after the timed loop, from the last load: the bars of all kinds added up, a quick
    // check that two runs drew on equal data.
    size_t ile = 0;
    for (int r = 0; r < Liczba_rodzajow; ++r) ile += m.Paski(r).size();
    state.counters["paski"] = double(ile);
}

// The same statements fetched whole and every value read once, nothing kept.
void BM_Wczytanie_modelu_bare(benchmark::State& state) {
    // Same month, day and hour as in BM_Wczytanie_modelu, so the gap between the two results shows
    // what the model adds on top of fetching.
    const Okres_planu o = Okres_planu::Dla(2005, 1);
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    for (auto _ : state) {
        q.setSql(TPlan_model::Sql_pokoi());
        q.clearBindings();
        q.open();
        int n = q.fetchAll();
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < q.fieldCount(); ++j) benchmark::DoNotOptimize(q.value(i, j));
        q.close();
        // Only the kinds numbered below Overbooking_plan are queried here.
        for (int r = 0; r < Overbooking_plan; ++r) {
            q.setSql(TPlan_model::Sql_rodzaju(r));
            q.clearBindings();
            q.bind(TPlan_model::Parametry(r, o, QStringLiteral("2005-01-15"), QStringLiteral("12:00")));
            q.open();
            n = q.fetchAll();
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < q.fieldCount(); ++j) benchmark::DoNotOptimize(q.value(i, j));
            q.close();
        }
    }
}

// Loading and grid layout happen before the loop, so only painting is timed. The two range
// arguments are the width and height in pixels.
void BM_Rysowanie(benchmark::State& state) {
    TPlan_widok plan;
    plan.Model().Ustaw_miesiac(2005, 1);
    plan.Model().Wczytaj(QStringLiteral("2005-01-15"), QStringLiteral("12:00"));
    plan.Uloz_siatke();
    const QSize rozmiar(int(state.range(0)), int(state.range(1)));
    QImage img(rozmiar, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter is created inside the loop because its destructor must end painting on the
        // image before the next pass opens another one.
        QPainter p(&img);
        plan.Rysuj(p, rozmiar);
    }
}

}  // namespace

BENCHMARK(BM_Wczytanie_modelu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Wczytanie_modelu_bare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The main window's plan area at 800 x 600 and on a full-HD screen, and the whole plan at once.
BENCHMARK(BM_Rysowanie)
    ->Args({760, 440})
    ->Args({1840, 900})
    ->Args({2200, 5200})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Tylko_lista looks at the arguments before Initialize, which removes the flags it recognises from
// argv. When only listing, no database is prepared and sciezka stays empty.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!lista) Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Proc holds the connection, so it goes before the database file is removed.
    delete Proc;
    Proc = nullptr;
    if (!sciezka.isEmpty()) QFile::remove(sciezka);
    return 0;
}

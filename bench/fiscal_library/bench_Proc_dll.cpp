// A three-line receipt through libTikpar against the printer simulator; the library keeps the printer's pacing.
#include "tests/fiscal_library/TikparLib.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Given to the library as its message callback; what arrives here is dropped.
void cisza(const char*, const char*) {}

void BM_ThreeLineReceipt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tikpar-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so from here on dir holds the folder that was
    // made.
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    printer_sim::PrinterSim sim;
    if (!sim.start(dir, 1)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // Names the folder the simulator was started in. Set before the library is loaded and the port
    // opened.
    setenv("TIKPAR_DEV_DIR", dir.c_str(), 1);
    TikparLib lib(TIKPAR_SO);
    lib.ustaw_komunikaty(&cisza);
    if (lib.otwarcie_portu(1, 1) != 1) {
        state.SkipWithError("port not opened");
        return;
    }
    // Gathers the results without stopping at a refusal, so the whole receipt is still sent; the
    // error is raised after the loop.
    bool wszystko = true;
    for (auto _ : state) {
        wszystko &= lib.poczatek_paragonu(1) == 1;
        for (int nr = 1; nr <= 3; ++nr) {
            std::string nazwa =
                            "Nocleg \xB3\xF3\xBF"
                            "ko",
                        ilosc = "1 szt", vat = "A", cena = "120,00", wartosc = "120,00";
            wszystko &=
                lib.linia_paragonu(nr, nazwa.data(), ilosc.data(), vat.data(), cena.data(), wartosc.data(), 1) == 1;
        }
        // Three lines of 120,00 each.
        std::string suma = "360,00";
        wszystko &= lib.koniec_paragonu_std(suma.data(), 1) == 1;
    }
    // Five commands a receipt: the start, three lines and the end. Waits up to two seconds for
    // their frames before they are counted.
    sim.wait_for_frames(5 * state.iterations(), std::chrono::seconds(2));
    state.counters["frames"] = static_cast<double>(sim.frames().size());
    if (!wszystko) state.SkipWithError("a command was refused");
    sim.stop();
    std::filesystem::remove_all(dir);
}
// Real time, because pauses between commands take no processor time.
BENCHMARK(BM_ThreeLineReceipt)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

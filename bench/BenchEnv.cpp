// Linked into every benchmark: what the tests get from ctest, set before main unless the caller
// set it already, so that a benchmark runs as it is.
#include <cstdlib>

namespace {
const bool kSet = [] {
    setenv("WIRU_SOURCE_DIR", WIRU_BENCH_SOURCE_DIR, 0);
    setenv("WIRU_BINARY_DIR", WIRU_BENCH_BINARY_DIR, 0);
    setenv("FIREBIRD", WIRU_BENCH_BINARY_DIR "/firebird", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();
}  // namespace

#pragma once
// True when the program is asked only to list its benchmarks (--benchmark_list_tests): a program
// then makes no database and attaches none, and lists what it would run.
#include <cstring>

inline bool Tylko_lista(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* flaga = "--benchmark_list_tests";
        if (std::strncmp(a, flaga, std::strlen(flaga)) != 0) continue;
        const char* reszta = a + std::strlen(flaga);
        if (*reszta == '\0') return true;
        if (*reszta == '=') return std::strcmp(reszta + 1, "false") != 0 && std::strcmp(reszta + 1, "0") != 0;
    }
    return false;
}

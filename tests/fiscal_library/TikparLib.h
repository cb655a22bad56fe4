// Loads a private copy of libTikpar.so, so that every user starts from a library that has opened no port.
#pragma once

#include "fiscal_library/Proc_dll.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

// Each object copies the library file under a name of its own, loads the copy, looks up the
// exports by name and keeps them as public function pointers, so a caller writes
// lib.raport_dobowy(1). The pointers are valid only while the object lives, because the destructor
// closes the port, unloads the copy and deletes its file in that order. Copying is disabled, since
// two owners would unload the same handle twice.
class TikparLib {
public:
    explicit TikparLib(const std::string& so_path) {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once and the counter separates objects
        // within one, for example a second library opened beside the fixture's. The loader hands
        // back the already loaded object for the same file, with its static state, so a distinct
        // file is what gives a fresh state.
        copy_ = std::filesystem::temp_directory_path() /
                ("libTikpar-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".so");
        std::filesystem::copy_file(so_path, copy_, std::filesystem::copy_options::overwrite_existing);
        handle_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(dlerror());
        bind(otwarcie_portu, "_otwarcie_portu");
        bind(zamkniecie_portu, "_zamkniecie_portu");
        bind(raport_dobowy, "_raport_dobowy");
        bind(raport_okresowy, "_raport_okresowy");
        bind(poczatek_paragonu, "_poczatek_paragonu");
        bind(linia_paragonu, "_linia_paragonu");
        bind(koniec_paragonu_std, "_koniec_paragonu_std");
        bind(koniec_paragonu_formy_1, "_koniec_paragonu_formy_1");
        bind(koniec_paragonu_formy_2, "_koniec_paragonu_formy_2");
        bind(plat_euro, "_plat_euro");
        bind(ustaw_komunikaty, "_ustaw_komunikaty");
        bind(potwierdzenie_paragonu, "_potwierdzenie_paragonu");
        bind(anulowanie_paragonu, "_anulowanie_paragonu");
    }
    ~TikparLib() {
        // The port must be closed before dlclose, which takes away the code this pointer leads to.
        if (zamkniecie_portu) zamkniecie_portu(1);
        if (handle_) dlclose(handle_);
        std::error_code ignored;
        std::filesystem::remove(copy_, ignored);
    }
    TikparLib(const TikparLib&) = delete;
    TikparLib& operator=(const TikparLib&) = delete;

    T_otwarcie_portu otwarcie_portu = nullptr;
    T_zamkniecie_portu zamkniecie_portu = nullptr;
    T_raport_dobowy raport_dobowy = nullptr;
    T_raport_okresowy raport_okresowy = nullptr;
    T_poczatek_paragonu poczatek_paragonu = nullptr;
    T_linia_paragonu linia_paragonu = nullptr;
    T_koniec_paragonu_std koniec_paragonu_std = nullptr;
    T_koniec_paragonu_formy_1 koniec_paragonu_formy_1 = nullptr;
    T_koniec_paragonu_formy_2 koniec_paragonu_formy_2 = nullptr;
    T_plat_euro plat_euro = nullptr;
    T_ustaw_komunikaty ustaw_komunikaty = nullptr;
    T_potwierdzenie_paragonu potwierdzenie_paragonu = nullptr;
    T_anulowanie_paragonu anulowanie_paragonu = nullptr;

private:
    template <typename F>
    void bind(F& f, const char* name) {
        // A missing export stops the construction with its name, so no test gets to call through a
        // null pointer.
        f = reinterpret_cast<F>(dlsym(handle_, name));
        if (!f) throw std::runtime_error(std::string("missing export ") + name);
    }
    std::filesystem::path copy_;
    void* handle_ = nullptr;
};

#pragma once
// The end of a test program built with the leak checker. Its usual check runs from exit(), while
// the client library's static objects are torn down and join their threads; a thread that ends
// while the checker has stopped the others can crash the checker's tracer. So the check runs
// here instead, once every thread we started is joined and the ones left are idle.
#include <QDir>

#include <chrono>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define WIRU_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIRU_LEAK_CHECK 1
#endif
#endif

#ifdef WIRU_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace wiru_test {

// Waits (up to two seconds) until the process's threads have stayed the same for a while, so
// none is still on its way out.
inline void wait_for_threads_to_settle() {
    using namespace std::chrono_literals;
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot); };
    QStringList last = threads();
    int same = 0;
    for (int i = 0; i < 200 && same < 5; ++i) {
        std::this_thread::sleep_for(10ms);
        const QStringList now = threads();
        same = now == last ? same + 1 : 0;
        last = now;
    }
}

// Call after the database engine is shut down and the Qt application object is gone (it joins
// Qt's pooled threads). Ends the program with a failure if memory leaked.
inline int quiet_exit(int result) {
#ifdef WIRU_LEAK_CHECK
    wait_for_threads_to_settle();
    __lsan_do_leak_check();  // also turns off the check at exit
#endif
    return result;
}

}  // namespace wiru_test

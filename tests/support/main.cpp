// main() of the engine test programs: a Qt application without windows, so queued signals and
// timers work and nothing can show a widget.
#include "tests/support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    wiru_test::install_signal_handlers();
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        result = wiru_test::run_all(argc, argv);
    }
    return wiru_test::quiet_exit(result);
}

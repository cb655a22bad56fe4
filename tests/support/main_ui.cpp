// main() of the window test programs: a widget application (offscreen unless told otherwise)
// with the real box presenter; tests answer the boxes with a MessageRecorder.
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Translation.h"
#include "tests/support/TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    wiru_test::install_signal_handlers();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        ui::installBoxPresenter();
        ui::loadQtTranslation(app);
        result = wiru_test::run_all(argc, argv);
    }
    return wiru_test::quiet_exit(result);
}

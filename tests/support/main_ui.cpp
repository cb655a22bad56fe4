// main() of the window test programs: a widget application (offscreen unless told otherwise, on
// one 1366x768 screen, the smallest the program is made for) with the real box presenter and
// window habits; tests answer the boxes with a MessageRecorder.
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Translation.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

int main(int argc, char** argv) {
    wiru_test::install_signal_handlers();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QString screen;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        screen = QDir::temp().filePath(QStringLiteral("wiru-screen-%1.json").arg(getpid()));
        QFile f(screen);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toLocal8Bit());
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        if (!screen.isEmpty()) QFile::remove(screen);  // read when the application started
        ui::installBoxPresenter();
        ui::installWindowHabits(app);
        ui::loadQtTranslation(app);
        result = wiru_test::run_all(argc, argv);
    }
    return wiru_test::quiet_exit(result);
}

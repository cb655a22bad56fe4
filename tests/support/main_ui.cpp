// main() of the window test programs: a widget application (offscreen unless told otherwise)
// with the real box presenter; tests answer the boxes with a MessageRecorder.
#include "platform/ui/BoxPresenter.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installBoxPresenter();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
// Qt's own texts (standard buttons, dialogs) in Polish.
class QCoreApplication;

namespace ui {

// Installs Qt's Polish translation on the application; false when its file is missing (the
// texts then stay English). Call once, after the application object exists.
bool loadQtTranslation(QCoreApplication& app);

}  // namespace ui

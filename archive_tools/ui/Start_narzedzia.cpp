/*
 * Carries a tool from start to exit code: it claims the single-instance name, sets up messages and
 * database settings, then makes the window and runs the event loop. A second start gives 0 after
 * passing its message on, a standard exception gives 1 after a message box.
 */
#include "archive_tools/ui/Start_narzedzia.h"

#include "archive_tools/ui/Okno_narzedzia.h"
#include "core/ui/Okno_nr_4.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/os/SingleInstance.h"
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Translation.h"

#include <QApplication>

int Uruchom_narzedzie(int& argc, char** argv, const QString& nazwa, const std::function<TOkno_narzedzia*()>& okno) {
    QApplication app(argc, argv);
    // One of the two tools at a time: a second start brings the running one to the front.
    os::SingleInstance kopia(os::SingleInstance::userScopedName(kTylkoJeden_2));
    if (!kopia.acquire()) {
        // Przywroc_program answers to this text alone.
        kopia.send(kTylkoTy_2);
        return 0;
    }
    QApplication::setApplicationName(nazwa);
    ui::loadQtTranslation(app);
    msg::setApplicationCaption(nazwa);
    ui::installBoxPresenter();
    try {
        db::useSuiteConfig();
        TOkno_narzedzia* glowne = okno();
        Okno_4 = new TOkno_4;
        QObject::connect(&kopia, &os::SingleInstance::messageReceived, glowne,
                         [glowne](const QString& m) { glowne->Przywroc_program(m); });
        glowne->show();
        const int wynik = app.exec();
        // The chooser goes first, as its callback may still hold the window's pointer.
        delete Okno_4;
        delete glowne;
        return wynik;
    } catch (const std::exception& e) {
        msg::showMessage(QString::fromUtf8(e.what()), msg::Kind::Error);
        return 1;
    }
}

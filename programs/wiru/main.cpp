// The main program: one copy per user, the title screen while the windows are created, then
// the main window until it closes.
#include "core/Procedury.h"
#include "core/ui/Uprawnienia.h"
#include "main/Okna.h"
#include "main/ui/Ekran_tytul.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Terminate.h"
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Translation.h"
#include "programs/wiru/Okna_programu.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    os::blockTerminateSignals();  // before any thread starts
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Wiru"));
    app.setQuitOnLastWindowClosed(false);
    ui::loadQtTranslation(app);

    os::SingleInstance jedna_kopia(os::SingleInstance::userScopedName(QStringLiteral("TylkoJedenEgzemplarz")));
    if (!jedna_kopia.acquire()) {
        jedna_kopia.send(QStringLiteral("TylkoTy"));
        return 0;
    }

    auto ekran = std::make_unique<TEkran_tyt>();
    ekran->show();
    app.processEvents();
    msg::setApplicationCaption(QStringLiteral("Wiru"));
    ui::installBoxPresenter();  // messages and questions as real boxes
    ui::installWindowHabits(app);

    // The connection and its event listener end before the process does. Everything is
    // committed by then; should the client library's detach not return, the program ends anyway.
    auto zakoncz = [&](int kod) {
        std::thread([kod] {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            std::_Exit(kod);
        }).detach();
        delete Okno_gl;
        delete Proc;
        Proc = nullptr;
        jedna_kopia.release();
        return kod;
    };

    Rejestruj_okna_programu();
    bool utworzone = false;
    int kod = 1;
    msg::guarded([&] {  // a failure other than a reported stop is shown here
        try {
            Utworz_okna();
            Wylacz_uprawnienia();  // every bound control waits for the rights of a login
            utworzone = true;
        } catch (const Przerwanie_startu& p) {
            kod = p.kod;
        }
    });
    ekran.reset();
    if (!utworzone) return zakoncz(kod);

    QObject::connect(&jedna_kopia, &os::SingleInstance::messageReceived, Okno_gl, [](const QString& tekst) {
        if (tekst == QLatin1String("TylkoTy")) Okno_gl->Na_wierzch();
    });
    os::onTerminateRequest([] { Okno_gl->Zakoncz_bez_pytania(); });
    Okno_gl->showMaximized();  // the room plan takes the whole screen
    return zakoncz(app.exec());
}

// Bonkas: takes fiscal print requests over TCP and prints them through libTikpar.so.
#include "core/Wiru_ini.h"
#include "fiscal_server/Klienci.h"
#include "fiscal_server/ui/Okno_server.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/os/SingleInstance.h"
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Translation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QTimer>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace {
void Zakoncz_program() {
    if (Serv)
        Serv->Zakoncz();
    else
        QApplication::exit(0);
}

// The end signals (session end, kill) are blocked in every thread and taken by one thread with
// sigwait: a handler interrupting the database engine's threads leaves its detach spinning, and
// the engine would otherwise take them for itself and not end the program.
sigset_t Sygnaly_konca() {
    sigset_t s;
    sigemptyset(&s);
    for (int n : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&s, n);
    return s;
}

void Czekaj_na_koniec() {
    std::thread([] {
        const sigset_t s = Sygnaly_konca();
        int n = 0;
        sigwait(&s, &n);
        QMetaObject::invokeMethod(
            qApp, [] { Zakoncz_program(); }, Qt::QueuedConnection);
    }).detach();
}
// The workstation that starts Bonkas names its own process in WIRU_BONKAS_RODZIC: Bonkas ends
// when that process ends, instead of staying behind unseen.
void Koncz_z_rodzicem() {
    bool ok = false;
    const qint64 pid = qEnvironmentVariable("WIRU_BONKAS_RODZIC").toLongLong(&ok);
    if (!ok || pid <= 0) return;
    const auto koniec = [pid] {
        if (Serv) Serv->Dopisz(QStringLiteral("Program %1, z którym pracował Bonkas, zakończył się.").arg(pid));
        Zakoncz_program();
    };
#ifdef SYS_pidfd_open
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd >= 0) {
        // Readable once the process has ended.
        auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
        QObject::connect(n, &QSocketNotifier::activated, qApp, [n, koniec] {
            n->setEnabled(false);
            koniec();
        });
        return;
    }
#endif
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, qApp, [t, pid, koniec] {
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return;
        t->stop();
        koniec();
    });
    t->start(1000);
}
}  // namespace

int main(int argc, char** argv) {
    const sigset_t konca = Sygnaly_konca();
    pthread_sigmask(SIG_BLOCK, &konca, nullptr);  // before any thread starts
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bonkas"));
    QApplication::setQuitOnLastWindowClosed(false);
    ui::loadQtTranslation(app);
    msg::setApplicationCaption(QStringLiteral("Bonkas"));
    ui::installBoxPresenter();  // messages and questions as real boxes

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port TCP zadań (domyślnie 1924)."),
                                  QStringLiteral("numer"), QStringLiteral("1924"));
    parser.addOption(portOption);
    parser.process(app);
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        msg::showMessage(QStringLiteral("Nieprawidłowy numer portu TCP: %1").arg(parser.value(portOption)),
                         msg::Kind::Error);
        return 2;
    }

    // A second start tells the running copy, which changes nothing, and ends.
    os::SingleInstance kopia(os::SingleInstance::userScopedName(QStringLiteral("TylkoJedenBonkas")));
    if (!kopia.acquire()) {
        kopia.send(QStringLiteral("TylkoBonkas"));
        return 0;
    }

    db::useSuiteConfig();
    Ustawienia_bonkas ustawienia;
    try {
        ustawienia.baza = db::connectParams(Czytaj_wiru_ini(), QStringLiteral("wiru-konto.ini"));
    } catch (const db::Error& e) {
        msg::showMessage(e.message(), msg::Kind::Error);
        msg::showMessage(QStringLiteral("Nie mogę połączyć się z bazą danych !!!"), msg::Kind::Error);
        return 1;
    }
    ustawienia.port_tcp = quint16(port);
    Czytaj_ustawienia_bonkas(QStringLiteral("bonkas.ini"), ustawienia);
    ustawienia.biblioteka = QCoreApplication::applicationDirPath() + QStringLiteral("/libTikpar.so");
    QStringList bledne;
    ustawienia.klienci = Czytaj_klientow(QStringLiteral("bonkas-klienci.ini"), &bledne);

    Serv = new TServ(ustawienia);
    for (const QString& b : bledne) Serv->Dopisz(QStringLiteral("Nieprawidłowy adres w bonkas-klienci.ini: %1").arg(b));
    if (!Serv->Uruchom()) {
        delete Serv;
        return 1;
    }
    Czekaj_na_koniec();
    Koncz_z_rodzicem();
    // Minimised it lives in the tray; without a tray it stays in sight, so the operator sees it runs.
    if (Serv->TrayIcon1)
        Serv->showMinimized();
    else
        Serv->show();
    const int wynik = app.exec();
    delete Serv;
    return wynik;
}

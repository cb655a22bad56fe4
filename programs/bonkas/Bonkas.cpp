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

#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
void Zakoncz_program() {
    if (Serv)
        Serv->Zakoncz();
    else
        QApplication::exit(0);
}

// The end signals (session end, kill) are blocked in every thread and taken by one thread: a
// handler interrupting the database engine's threads leaves its detach spinning, and the engine
// would otherwise take them for itself and not end the program.
sigset_t Sygnaly_konca() {
    sigset_t s;
    sigemptyset(&s);
    for (int n : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&s, n);
    return s;
}

// How long a loop that stands still is waited for, when no job holds it (a start waiting for the
// database server's answer).
constexpr int kCzekanie_na_petle_ms = 5000;

// One thread, from the program's first instant, waits for an end signal and for the end of the
// process named in WIRU_BONKAS_RODZIC (the workstation that started Bonkas, so that it does not
// stay behind unseen). The program then ends through its loop, after a job in progress; a loop
// that stands still with no job (a connection attempt that hangs) is not waited for long.
void Pilnuj_konca() {
    bool ok = false;
    const qint64 rodzic = qEnvironmentVariable("WIRU_BONKAS_RODZIC").toLongLong(&ok);
    std::thread([rodzic = ok && rodzic > 0 ? pid_t(rodzic) : pid_t(0)] {
        const sigset_t s = Sygnaly_konca();
        int pidfd = -1;
#ifdef SYS_pidfd_open
        if (rodzic) pidfd = int(::syscall(SYS_pidfd_open, rodzic, 0));
#endif
        QString powod;
        for (;;) {
            const timespec chwila{0, 200'000'000};
            const int n = sigtimedwait(&s, nullptr, &chwila);
            if (n > 0) {
                powod = QStringLiteral("Bonkas kończy pracę na sygnał %1.").arg(n);
                break;
            }
            if (!rodzic) continue;
            bool koniec = false;
            if (pidfd >= 0) {
                pollfd p{pidfd, POLLIN, 0};  // readable once the process has ended
                koniec = ::poll(&p, 1, 0) > 0;
            } else {
                koniec = ::kill(rodzic, 0) != 0 && errno == ESRCH;
            }
            if (koniec) {
                powod = QStringLiteral("Program %1, z którym pracował Bonkas, zakończył się.").arg(rodzic);
                break;
            }
        }
        Koniec_pracy() = true;
        std::fprintf(stderr, "Bonkas: %s\n", powod.toUtf8().constData());
        std::atomic<bool> obsluzony{false};
        QMetaObject::invokeMethod(
            qApp,
            [powod, &obsluzony] {
                obsluzony = true;
                if (Serv) Serv->Dopisz(powod);
                Zakoncz_program();
            },
            Qt::QueuedConnection);
        // The loop ends the program at once, or after the job in progress.
        for (int ms = 0; ms < kCzekanie_na_petle_ms || Trwa_zadanie(); ms += 50) {
            if (obsluzony) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (obsluzony) return;
        std::fprintf(stderr, "Bonkas: program nie odpowiada; kończę go.\n");
        std::_Exit(0);
    }).detach();
}
}  // namespace

int main(int argc, char** argv) {
    const sigset_t konca = Sygnaly_konca();
    pthread_sigmask(SIG_BLOCK, &konca, nullptr);  // before any thread starts
    QApplication app(argc, argv);
    Pilnuj_konca();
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

    // A second start tells the running copy, which only tries its database again if it has none, and ends.
    os::SingleInstance kopia(os::SingleInstance::userScopedName(QStringLiteral("TylkoJedenBonkas")));
    if (!kopia.acquire()) {
        kopia.send(QStringLiteral("TylkoBonkas"));
        return 0;
    }
    QObject::connect(&kopia, &os::SingleInstance::messageReceived, &app, [] {
        if (Serv && !Serv->Z_baza()) Serv->Polacz_teraz();
    });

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
    QObject::connect(Serv, &TServ::Koniec_programu, &app, [](int kod) { QApplication::exit(kod); });
    for (const QString& b : bledne) Serv->Dopisz(QStringLiteral("Nieprawidłowy adres w bonkas-klienci.ini: %1").arg(b));
    if (Koniec_pracy() || !Serv->Uruchom()) {
        delete Serv;
        Serv = nullptr;
        return Koniec_pracy() ? 0 : 1;
    }
    // Minimised it lives in the tray; without a tray it stays in sight, so the operator sees it runs.
    if (Serv->TrayIcon1)
        Serv->showMinimized();
    else
        Serv->show();
    const int wynik = app.exec();
    delete Serv;
    Serv = nullptr;
    return wynik;
}

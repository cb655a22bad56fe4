// Runs the restore of the tool's folder (argument 1) answering its question with Yes, and prints
// each line of the service's output. After the number of lines in argument 2 it stops reading
// and waits, so that a test can kill it while the restore is under way.
#include "archive_tools/Archiwizacja.h"
#include "core/Wiru_ini.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    db::useSuiteConfig();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int stop = atoi(argv[2]);
    msg::MessageRecorder odpowiedzi(msg::Answer::Yes);
    Archiwum a{folder, Czytaj_wiru_ini(folder), Czytaj_arch_ini(folder)};
    int n = 0;
    const Wynik_runu w = Dearchiwizuj(a, [&](const QString& l) {
        std::printf("%s\n", l.toLocal8Bit().constData());
        std::fflush(stdout);
        if (++n == stop) {
            std::printf("PAUZA\n");
            std::fflush(stdout);
            for (;;) pause();
        }
    });
    return w == Wynik_runu::Wykonany ? 0 : 1;
}

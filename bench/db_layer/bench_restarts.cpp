// Two workstations, each its own process, save in a loop through every way into the database while
// a private server is restarted under them many times (WIRU_BENCH_RESTARTS, default 30). Counted:
// the saves, the boxes, the slowest return after a restart, and "Attempt to reopen an open cursor"
// (SQLCODE -502): refusals that reached the user, and statements that met a cursor the database
// had kept open and were prepared again. Every way reads with a kept statement before it saves,
// the read after which a restart used to give -502.
//   bench_restarts [benchmark flags]
#include <benchmark/benchmark.h>

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Ustawienia_dokumentow.h"
#include "platform/data/DataSet.h"
#include "platform/db/Setup.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<long> g_502_odmowy{0};     // -502 passed on to the caller
std::atomic<long> g_502_ponowione{0};  // -502 met and the statement prepared again
QtMessageHandler g_poprzedni = nullptr;

// Qt calls the handler on whichever thread logs, hence the atomic counters. The text is then
// handed on to the handler this one replaced.
void licz_ostrzezenia(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("(SQLCODE -502")) ++g_502_odmowy;
    if (text.contains("odmowie zamknięcia kursora")) ++g_502_ponowione;
    if (g_poprzedni) g_poprzedni(type, context, text);
}

// An unset variable, text that is not a number, zero and negative values all give 30.
int restarty() {
    const int n = qEnvironmentVariableIntValue("WIRU_BENCH_RESTARTS");
    return n > 0 ? n : 30;
}

// One workstation: "OK" for each save, "MSG <text>" for each box; at the stop file
// "END <saves> <-502 refused> <-502 prepared again>".
int stanowisko(const QString& baza, const QString& konto, int nr, const QString& stop) {
    // Installed before the connection is made, so that messages logged while connecting are
    // counted too.
    g_poprzedni = qInstallMessageHandler(licz_ostrzezenia);
    Proc = new TProc;
    Proc->Polacz(db::connectParams(baza, konto));
    Nazwa_komputera = QString("ZAPIS%1").arg(nr);
    Kod_uzytkownika = "ADM";
    Sposob_numeracji = "N";
    long zapisy = 0;
    // The stop file is looked for between passes, so a save under way is finished before the loop
    // ends. Starting at 1, the ways come in the order 1, 2, 3, 4, 0.
    for (int i = 1; !QFile::exists(stop); ++i) {
        // Keeps the two processes' keys apart: workstation 1 writes 1000001, 1000002 and so on,
        // workstation 2 starts at 2000001. The ranges would meet only after a million passes.
        const int id = nr * 1000000 + i;
        const QString nazwa = QString("zapis %1").arg(nr);
        const db::Params wiersz{{"ID", id}, {"N", nazwa}};
        const QString wstaw = "insert into TEST_T (ID, NAZWA) values (:ID, :N)";
        msg::MessageRecorder boxes;
        bool ok = false;
        msg::guarded([&] {
            // A window's list: a kept statement whose cursor stays open until the next reading.
            Otworz_Query1("select count(*) as N from TEST_T where NAZWA = :N", {{"N", nazwa}});
            switch (i % 5) {
            case 0:
                // Here ok is set inside the action, before Wykonaj_akcje has returned; the other
                // ways set it after their save call has returned.
                Wykonaj_akcje([&](Stanowisko& s) {
                    db::Query q(s.polaczenie, s.transakcja);
                    q.setSql(wstaw);
                    q.bind(wiersz);
                    q.execute();
                    ok = true;
                });
                break;
            case 1:
                Wykonaj_sql(wstaw, wiersz);
                ok = true;
                break;
            case 2:
                Wykonaj_procedure("TEST_DODAJ", id, 0, 0, nazwa);
                ok = true;
                break;
            case 3: {
                // The data set is still open while the insert runs, and is destroyed only at the
                // end of this case.
                data::DataSet zbior(Proc->IBDatabase1, Proc->IBTransaction1);
                zbior.setSql("select ID, NAZWA from TEST_T where NAZWA = :N");
                zbior.bind({{"N", nazwa}});
                Otworz_zbior(zbior);
                Wykonaj_sql(wstaw, wiersz);
                ok = true;
                break;
            }
            case 4:
                // Called for its reading alone; the answer is not used.
                Jest_korekta(id);
                Wykonaj_sql(wstaw, wiersz);
                ok = true;
                break;
            }
        });
        for (const QString& t : boxes.texts()) {
            if (t.contains("reopen an open cursor")) ++g_502_odmowy;
            // The parent reads one message per line, so line breaks inside a box's text become
            // spaces.
            std::printf("MSG %s\n", QString(t).replace('\n', ' ').toUtf8().constData());
        }
        // ok alone would not show a failure that comes after the action's body has set it, so a
        // pass that raised a box is not counted as a save.
        if (ok && boxes.texts().isEmpty()) {
            ++zapisy;
            std::printf("OK\n");
        }
        // Standard output is a pipe here and would be buffered in blocks. The parent times the
        // return after a restart by these lines, so each pass must send them at once.
        std::fflush(stdout);
        QThread::msleep(10);
    }
    // The parent splits this line at spaces and takes the workstation as finished only when it
    // finds exactly three numbers.
    std::printf("END %ld %ld %ld\n", zapisy, g_502_odmowy.load(), g_502_ponowione.load());
    std::fflush(stdout);
    delete Proc;
    Proc = nullptr;
    return 0;
}

// The parent's side of one workstation: the process, the output not yet split into lines, and what
// its lines have reported so far. koniec stays empty until the END line arrives.
struct Stanowisko_w_procesie {
    QProcess proces;
    QByteArray wyjscie;
    int zapisy = 0;
    QStringList komunikaty;
    QList<QByteArray> koniec;
    // Waits at most 10 ms for output, then takes in whole lines only. After "OK\nMS" one save is
    // counted and "MS" stays in wyjscie until the rest of its line arrives. The short wait also
    // keeps the loops that call this from spinning.
    void czytaj() {
        proces.waitForReadyRead(10);
        wyjscie += proces.readAllStandardOutput();
        while (wyjscie.contains('\n')) {
            const int n = int(wyjscie.indexOf('\n'));
            const QByteArray linia = wyjscie.left(n);
            wyjscie.remove(0, n + 1);
            if (linia == "OK")
                ++zapisy;
            else if (linia.startsWith("MSG "))
                komunikaty << QString::fromUtf8(linia.mid(4));
            else if (linia.startsWith("END "))
                koniec = linia.mid(4).split(' ');
        }
    }
};

void BM_Restarty_pod_dwoma_stanowiskami(benchmark::State& state) {
    testdb::OwnServer serwer;
    if (!serwer.started()) {
        state.SkipWithError("no Firebird server on 127.0.0.1");
        for (auto _ : state) {
        }
        return;
    }
    const QString baza = serwer.freshCopy();
    QTemporaryDir katalog;
    const QString stop = katalog.path() + "/stop";
    Stanowisko_w_procesie st[2];
    long restarty_wykonane = 0, bez_powrotu = 0;
    qint64 najdluzszy_powrot = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            // Standard output carries the OK, MSG and END lines and must stay a pipe; only the
            // error output is passed through to the console.
            st[k].proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same program again. The five arguments and their order must match the
            // argc == 6 branch in main.
            st[k].proces.start(QCoreApplication::applicationFilePath(),
                               {"--stanowisko", baza, serwer.accountFile(), QString::number(k + 1), stop});
        }
        // Waits until both workstations have saved ile more times than at the call, and returns
        // the milliseconds taken, or -1 when ms runs out. From 40 and 38 saves, one more means
        // reaching 41 and 39. It reads both pipes all the while.
        auto czekaj = [&](int ile, qint64 ms) {
            const int od[2] = {st[0].zapisy, st[1].zapisy};
            QElapsedTimer zegar;
            zegar.start();
            while (zegar.elapsed() < ms) {
                for (auto& s : st) s.czytaj();
                if (st[0].zapisy >= od[0] + ile && st[1].zapisy >= od[1] + ile) return zegar.elapsed();
            }
            return qint64(-1);
        };
        // Twenty saves are four rounds of the five ways, so each way has normally been used before
        // the first restart.
        if (czekaj(20, 60000) < 0) {
            state.SkipWithError("the workstations did not start saving");
            break;
        }
        for (int r = 0; r < restarty(); ++r) {
            // Every third outage lasts longer than a plain restart.
            if (r % 3 == 2) {
                // With r at 2, 5, 8 and so on the server stays down for at least 1.5 seconds. The
                // output is read meanwhile, so boxes raised during the outage are taken in.
                serwer.halt();
                QElapsedTimer przerwa;
                przerwa.start();
                while (przerwa.elapsed() < 1500)
                    for (auto& s : st) s.czytaj();
            }
            if (!serwer.restart()) {
                state.SkipWithError("the server did not start again");
                break;
            }
            ++restarty_wykonane;
            // Timed from the moment restart() has returned, so the outage itself is not in the
            // figure. It ends when the slower of the two has saved.
            const qint64 powrot = czekaj(1, 30000);
            if (powrot < 0)
                ++bez_powrotu;
            else
                najdluzszy_powrot = std::max(najdluzszy_powrot, powrot);
            // Ten to sixteen saves, depending on r, so that restarts do not keep striking at the
            // same point of the five-way cycle. The result is not needed.
            czekaj(10 + r % 7, 30000);  // saves between restarts, their number varied
        }
        // Creating the empty file is the signal to stop. It is also reached when a restart failed,
        // since that break leaves only the inner loop.
        QFile(stop).open(QIODevice::WriteOnly);
        for (auto& s : st) {
            // The last lines, END among them, may arrive just before the process exits, so the
            // output is read once more after the wait.
            s.proces.waitForFinished(60000);
            s.czytaj();
        }
    }
    long zapisy = 0, odmowy_502 = 0, ponowione_502 = 0, komunikaty = 0, inne = 0;
    for (auto& s : st) {
        zapisy += s.zapisy;
        komunikaty += s.komunikaty.size();
        // Boxes about the connection being lost or restored are expected under restarts. Another
        // text counts in inne and makes the benchmark end in an error.
        for (const QString& t : s.komunikaty)
            if (t != Komunikat_polaczenie_przywrocone && t != Komunikat_polaczenie_utracone) {
                ++inne;
                std::fprintf(stderr, "box: %s\n", t.toUtf8().constData());
            }
        // koniec[0], the workstation's own count of saves, is left aside: the total comes from the
        // OK lines.
        if (s.koniec.size() == 3) {
            odmowy_502 += s.koniec[1].toLong();
            ponowione_502 += s.koniec[2].toLong();
        } else {
            state.SkipWithError("a workstation did not finish");
        }
    }
    state.counters["restarty"] = double(restarty_wykonane);
    state.counters["zapisy"] = double(zapisy);
    state.counters["komunikaty"] = double(komunikaty);
    state.counters["inne_komunikaty"] = double(inne);
    state.counters["bez_powrotu"] = double(bez_powrotu);
    state.counters["powrot_max_ms"] = double(najdluzszy_powrot);
    state.counters["odmowy_502"] = double(odmowy_502);
    state.counters["ponowione_502"] = double(ponowione_502);
    // Statements prepared again are only reported; they do not make the run an error.
    if (odmowy_502 != 0 || bez_powrotu != 0 || inne != 0)
        state.SkipWithError("a refusal other than the lost connection, or a workstation that did not save again");
}
// One iteration holds the whole series of restarts. Real time is used because the work is done in
// other processes.
BENCHMARK(BM_Restarty_pod_dwoma_stanowiskami)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    // Must be decided before the benchmark library sees the arguments: a workstation process runs
    // its loop and returns without registering as a benchmark run.
    if (argc == 6 && std::strcmp(argv[1], "--stanowisko") == 0)
        return stanowisko(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                          QString::fromLocal8Bit(argv[5]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Two workstations, each its own process, save reservations of one room for random periods as
// fast as they can for a minute (WIRU_BENCH_SECONDS sets another length). Counted: the saves, the
// refusals (overlap, or the room being saved on the other workstation) and the overlapping active
// reservations of the room afterwards, which must stay 0. On the embedded engine, and through
// the test server when WIRU_FB_SERVER names one.
#include <benchmark/benchmark.h>

#include "core/Kasa_zaliczek.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "platform/db/Setup.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

// An unset, unreadable, zero or negative setting reads as no positive number and gives 60.
int sekundy() {
    const int s = qEnvironmentVariableIntValue("WIRU_BENCH_SECONDS");
    return s > 0 ? s : 60;
}

// Reads the first column of the first row without testing for one, so the statement must always
// return a row, as count and min do. A transaction of its own lets it see what was committed
// before the call.
qint64 liczba(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    t.start();
    db::Query q(c, t);
    q.setSql(sql);
    q.open();
    return q.value(0).toLongLong();
}

// One workstation: "<saves> <refusals> <other failures>" on its standard output.
int stanowisko(const QString& baza, const QString& konto, int nr, int czas_s) {
    // If the account yields no user, the database is opened with the local parameters instead.
    db::ConnectParams params = db::connectParams(baza, konto);
    if (params.user.isEmpty()) params = testdb::localParams(baza);
    db::Connection c;
    c.attach(params);
    db::Transaction tr(c);
    const QString komp = QStringLiteral("STAN_%1").arg(nr);
    Stanowisko st{c, tr, QStringLiteral("ADM"), komp, QStringLiteral("N")};
    tr.start();
    db::Query q(c, tr);
    // Links room 101 to this workstation's name, which differs between the two processes. It is
    // committed before the loop, so a rollback there cannot undo it.
    q.setSql(QStringLiteral("insert into L_POZREZ (NR_POK, KOMP) values (101, :K)"));
    q.bind(QStringLiteral("K"), komp);
    q.execute();
    tr.commit();
    const int id_go = int(liczba(c, QStringLiteral("select min(ID_GO) from L_GOSCIE where NAZWA_GO = 'Bench'")));

    // The seed depends only on the workstation number: each process repeats its own sequence in
    // every run, and the two sequences differ.
    std::mt19937 los(unsigned(nr) * 7919u);
    Warunki_zapisu w;
    w.dzis = QStringLiteral("2024-01-01"), w.czas = QStringLiteral("12:00");
    long zapisy = 0, odmowy = 0, bledy = 0;
    QElapsedTimer zegar;
    zegar.start();
    // The clock is read between attempts, so the last save may end a little after the limit.
    while (zegar.elapsed() < qint64(czas_s) * 1000) {
        // Arrivals run from 1 February to 26 November 2024, all after the fixed "today" above, and
        // stays last 1 to 5 nights. With one room the free periods run out, so refusals become
        // frequent.
        const QDate od = QDate(2024, 2, 1).addDays(int(los() % 300));
        Dane_rezerwacji d;
        d.przyjazd = Data_tekst(od), d.wyjazd = Data_tekst(od.addDays(1 + int(los() % 5)));
        d.id_go = id_go, d.nazwa_go = QStringLiteral("Bench");
        d.forma = Forma_gotowka, d.metoda = QStringLiteral("brak"), d.dorosli = 2;
        try {
            tr.start();
            Zapisz_rezerwacje(st, d, false, w);
            tr.commit();
            // Counted only after the commit has succeeded, because the parent compares this sum
            // with the rows in the table.
            ++zapisy;
        } catch (const msg::Odmowa&) {
            // The rollback ends the transaction that the next attempt starts again.
            tr.rollback();
            ++odmowy;
        } catch (const db::Error& e) {
            tr.rollback();
            // Only the first four messages are printed, so a lasting failure does not flood the
            // output.
            if (++bledy < 5) std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        }
    }
    // Standard output must carry just these three numbers, since the parent splits it at spaces.
    // Messages go to the error channel.
    std::printf("%ld %ld %ld\n", zapisy, odmowy, bledy);
    return 0;
}

void BM_Dwa_stanowiska_jeden_pokoj(benchmark::State& state) {
    const bool serwer = state.range(0) != 0;
    if (serwer && !testdb::server().available) {
        // After SkipWithError the empty loop makes no pass, and the return keeps the rest from
        // asking for a server copy.
        state.SkipWithError("no test server (WIRU_FB_SERVER)");
        for (auto _ : state) {
        }
        return;
    }
    const QString baza = serwer ? testdb::freshServerCopy() : testdb::freshCopy();
    {
        // The block ends this connection before the workstations start. The room and the guest
        // they look up are committed by then.
        db::Connection c;
        c.attach(serwer ? testdb::serverParams(baza) : testdb::localParams(baza));
        db::Transaction t(c);
        t.start();
        db::Query q(c, t);
        q.setSql(QStringLiteral("insert into L_POKOJE (NR_POK, MIEJSCA, CENA_B_3) values (101, 2, 100)"));
        q.execute();
        q.setSql(QStringLiteral("insert into L_GOSCIE (NAZWA_GO) values ('Bench')"));
        q.execute();
        t.commit();
    }
    long zapisy = 0, odmowy = 0, bledy = 0;
    for (auto _ : state) {
        QProcess p[2];
        for (int k = 0; k < 2; ++k) {
            p[k].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The program starts itself. With its own name these five arguments make the six that
            // main tests for. Both processes are started before either is awaited, otherwise they
            // would run in turn and never compete.
            p[k].start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--stanowisko"), baza, serwer ? testdb::server().accountFile : QString("-"),
                        QString::number(k + 1), QString::number(sekundy())});
        }
        for (auto& x : p) {
            // Allows a minute beyond the run for start and finish, 120 seconds at the default
            // length.
            x.waitForFinished(qint64(sekundy()) * 1000 + 60000);
            const QList<QByteArray> liczby = x.readAllStandardOutput().trimmed().split(' ');
            // A process that printed nothing gives a list of one empty item, so it fails this test
            // as well.
            if (liczby.size() != 3 || x.exitCode() != 0) {
                state.SkipWithError("a workstation failed");
                break;
            }
            zapisy += liczby[0].toLong(), odmowy += liczby[1].toLong(), bledy += liczby[2].toLong();
        }
    }
    db::Connection c;
    c.attach(serwer ? testdb::serverParams(baza) : testdb::localParams(baza));
    // The ID comparison counts each pair once and never pairs a reservation with itself. Departure
    // day may equal arrival day: 3 to 5 March and 5 to 7 March do not overlap, 3 to 6 and 5 to 7
    // do.
    const qint64 nakladki =
        liczba(c, QStringLiteral("select count(*) from L_POKREZ K1 join L_REZERWA R1 on R1.ID_REZ = K1.ID_REZ"
                                 " join L_POKREZ K2 on K2.NR_POK = K1.NR_POK join L_REZERWA R2 on R2.ID_REZ = K2.ID_REZ"
                                 " where R1.ID_REZ < R2.ID_REZ and R1.ARCH = 'N' and R2.ARCH = 'N'"
                                 " and R1.DATA_ROZ < R2.DATA_ZAK and R2.DATA_ROZ < R1.DATA_ZAK"));
    const qint64 wiersze = liczba(c, QStringLiteral("select count(*) from L_REZERWA"));
    c.detach();
    if (!serwer) QFile::remove(baza);
    state.counters["zapisy"] = double(zapisy);
    state.counters["odmowy"] = double(odmowy);
    state.counters["bledy"] = double(bledy);
    state.counters["nakladki"] = double(nakladki);
    state.counters["wiersze"] = double(wiersze);
    state.counters["zapisy_na_s"] = double(zapisy) / sekundy();
    // The row count must equal the reported saves, which relies on the copy starting without
    // reservations. It catches a save that was lost as well as a refused one that was kept.
    if (nakladki != 0 || wiersze != zapisy) state.SkipWithError("overlapping or unreported reservations");
}
// One iteration is already a full timed run. Real time is used because the work happens in child
// processes, whose processor time is not this process's own.
BENCHMARK(BM_Dwa_stanowiska_jeden_pokoj)
    ->ArgName("serwer")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    // The workstation branch comes before the benchmark library is initialised, so a child only
    // saves and never starts benchmarks of its own. A "-" as account stands for none.
    if (argc == 6 && std::strcmp(argv[1], "--stanowisko") == 0) {
        const QString konto = QString::fromLocal8Bit(argv[3]);
        return stanowisko(QString::fromLocal8Bit(argv[2]), konto == "-" ? QString() : konto, std::atoi(argv[4]),
                          std::atoi(argv[5]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

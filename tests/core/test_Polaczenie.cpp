// The program under database faults: a server restarted under it, a workstation killed while it
// holds a number.
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/db/Setup.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// The data module of one workstation for the length of a test.
struct Stanowisko_testu {
    explicit Stanowisko_testu(const db::ConnectParams& params, const QString& komp = "ZYWY") {
        db::useSuiteConfig();
        Proc = new TProc;
        Proc->Polacz(params);
        Nazwa_komputera = komp;
        Kod_uzytkownika = "ADM";
        Sposob_numeracji = "N";
    }
    ~Stanowisko_testu() {
        delete Proc;
        Proc = nullptr;
        Kod_uzytkownika.clear();
    }
};

int rows() {
    Otworz_Query2("select count(*) as N from TEST_T");
    return int(Proc->Query2.asInt("N"));
}

// Every way a window reaches the database finds the connection lost after a restart, says so,
// attaches again, and the repeated action succeeds; events of another workstation arrive again.
TEST(Polaczenie, ServerRestartedBetweenTwoSaves) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    const QString baza = serwer.freshCopy();
    Stanowisko_testu st(serwer.params(baza));
    QStringList heard;
    QObject::connect(Proc, &TProc::Zdarzenie, Proc, [&](const QString& e) { heard << e; });

    int id = 0;
    const struct {
        const char* way;
        std::function<void()> save;
    } ways[] = {
        {"statement",
         [&] {
             Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, 'x')", {{"ID", id}});
         }},
        {"rule in a unit of work",
         [&] {
             Wykonaj_akcje([&](Stanowisko& s) {
                 db::Query q(s.polaczenie, s.transakcja);
                 q.setSql("insert into TEST_T (ID, NAZWA) values (:ID, 'x')");
                 q.bind({{"ID", id}});
                 q.execute();
             });
         }},
        {"query",
         [&] {
             Otworz_Query1("select count(*) as N from TEST_T");
             Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, 'x')", {{"ID", id}});
         }},
    };
    for (const auto& w : ways) {
        ++id;
        msg::guarded(w.save);
        ASSERT_EQ(rows(), id) << w.way;
        ASSERT_TRUE(serwer.restart());
        ++id;
        {
            msg::MessageRecorder boxes;
            msg::guarded(w.save);
            EXPECT_EQ(boxes.texts(), QStringList{Komunikat_polaczenie_przywrocone}) << w.way;
        }
        msg::guarded(w.save);  // the user repeats it
        EXPECT_EQ(rows(), id) << w.way;

        heard.clear();
        ASSERT_TRUE(Proc->Zdarzenia_dzialaja()) << w.way;
        ASSERT_TRUE(
            testdb::runWithAccount(baza, serwer.accountFile(), "execute block as begin post_event 'POBYT'; end"));
        EXPECT_TRUE(waitFor([&] { return heard.contains("POBYT"); })) << w.way;
    }
}

// The other workstation of the test below: holds an invoice number and waits to be killed.
TEST(Polaczenie, HoldsAnInvoiceNumberUntilKilled) {
    const QString baza = qEnvironmentVariable("WIRU_TEST_HOLDER_DB");
    if (baza.isEmpty()) GTEST_SKIP() << "the workstation that the next test kills";
    const QString konto = qEnvironmentVariable("WIRU_TEST_HOLDER_ACCOUNT");
    db::ConnectParams params = db::connectParams(baza, konto);
    if (params.user.isEmpty()) params = testdb::localParams(baza);
    Stanowisko_testu st(params, "UBITY");
    const int n = Przydziel_nr_dokumentu("FS");
    std::printf("HELD=%d\n", n);
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

// A workstation killed while holding a number: the others skip it while the holder lives and get
// it next once it is dead, so the series has no gap.
TEST(Polaczenie, NumberHeldByAKilledWorkstationIsFree) {
    const struct {
        const char* where;
        bool server;
    } cases[] = {{"local database", false}, {"server", true}};
    for (const auto& c : cases) {
        if (c.server && !testdb::server().available) continue;
        db::useSuiteConfig();
        const QString baza = c.server ? testdb::freshServerCopy() : testdb::freshCopy();
        Stanowisko_testu st(c.server ? testdb::serverParams(baza) : testdb::localParams(baza));
        Wykonaj_sql(
            "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, DATA_SPR) "
            "values (1, 'FS', :R, 1, 1, '')",
            {{"R", Data_dzis().left(4).toInt()}});

        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WIRU_TEST_HOLDER_DB", baza);
        env.insert("WIRU_TEST_HOLDER_ACCOUNT", c.server ? testdb::server().accountFile : QString());
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=Polaczenie.HoldsAnInvoiceNumberUntilKilled"});
        QByteArray out;
        ASSERT_TRUE(waitFor([&] {
            holder.waitForReadyRead(50);
            out += holder.readAllStandardOutput();
            return out.contains("HELD=") && out.indexOf('\n', out.indexOf("HELD=")) > 0;
        })) << c.where
            << ": " << out.constData();
        const int held = out.mid(out.indexOf("HELD=") + 5).split('\n').first().toInt();
        EXPECT_EQ(held, 2) << c.where;
        EXPECT_EQ(Nastepny_nr_dokumentu("FS"), held + 1) << c.where;

        ::kill(pid_t(holder.processId()), SIGKILL);
        ASSERT_TRUE(holder.waitForFinished(10000));
        // An embedded engine may take several seconds to learn that the holder died.
        EXPECT_TRUE(waitFor([&] { return Nastepny_nr_dokumentu("FS") == held; }, 60000)) << c.where;
        EXPECT_EQ(Przydziel_nr_dokumentu("FS"), held) << c.where;
    }
}

}  // namespace

// The program under database faults: a server restarted under it, a workstation killed while it
// holds a number.
#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/data/DataSet.h"
#include "platform/db/Setup.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

// Every way a window reaches the database (the list refresh: core/ui) finds the connection lost
// after a restart, says so, attaches again, and the repeated action succeeds; events of another
// workstation arrive again.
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
        {"procedure", [&] { Wykonaj_procedure("TEST_DODAJ", id, 0, 0, "x"); }},
        {"query",
         [&] {
             Otworz_Query1("select count(*) as N from TEST_T");
             Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, 'x')", {{"ID", id}});
         }},
        {"a window's own data set",
         [&] {
             data::DataSet zbior(Proc->IBDatabase1, Proc->IBTransaction1);
             zbior.setSql("select count(*) as N from TEST_T");
             Otworz_zbior(zbior);
             Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, 'x')", {{"ID", id}});
         }},
        {"a read of the document facades",
         [&] {
             Jest_korekta(id);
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

// The numbering guard on a connection the server dropped reports the lost connection, not a
// numbering busy on another workstation.
TEST(Polaczenie, NumberingGuardReportsALostConnection) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    db::useSuiteConfig();
    db::Connection c;
    c.attach(serwer.params(serwer.freshCopy()));
    db::Transaction t(c);
    t.start();
    Stanowisko st{c, t, "ADM", "ZYWY", "N"};
    numeracja::Zajmij_numeracje(st, "FS");
    t.commit();
    for (const bool zatrzymany : {false, true}) {
        t.start();
        ASSERT_TRUE(zatrzymany ? serwer.halt() : serwer.restart());
        try {
            numeracja::Zajmij_numeracje(st, "FS");
            ADD_FAILURE() << "the guard was taken on a lost connection";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("zajęta")) << e.message().toStdString();
        }
        ASSERT_TRUE(serwer.restart());
        c.reattach();
    }
}

// One of the two workstations of the test below: saves in a loop through the ways into the
// database by turns (a rule's unit of work, a statement, a procedure, a query, a window's own data
// set or a read of the document facades before a statement) and prints "OK" for each save and "MSG <text>" for each
// box, until the stop file appears.
TEST(Polaczenie, SavesInALoopUntilStopped) {
    const QString baza = qEnvironmentVariable("WIRU_TEST_SAVER_DB");
    if (baza.isEmpty()) GTEST_SKIP() << "a workstation of the restart test";
    const int nr = qEnvironmentVariableIntValue("WIRU_TEST_SAVER_NR");
    const QString stop = qEnvironmentVariable("WIRU_TEST_SAVER_STOP");
    Stanowisko_testu st(db::connectParams(baza, qEnvironmentVariable("WIRU_TEST_SAVER_ACCOUNT")),
                        QString("ZAPIS%1").arg(nr));
    if (qEnvironmentVariableIsSet("WIRU_TEST_SAVER_WAIT"))
        Proc->Czekaj_na_serwer_ms = qEnvironmentVariableIntValue("WIRU_TEST_SAVER_WAIT");
    QElapsedTimer zegar;
    zegar.start();
    for (int i = 1; !QFile::exists(stop) && zegar.elapsed() < 120000; ++i) {
        const int id = nr * 1000000 + i;
        const QString nazwa = QString("zapis %1").arg(nr);
        msg::MessageRecorder boxes;
        bool ok = false;
        msg::guarded([&] {
            switch (i % 6) {
            case 0:
                Wykonaj_akcje([&](Stanowisko& s) {
                    db::Query q(s.polaczenie, s.transakcja);
                    q.setSql("insert into TEST_T (ID, NAZWA) values (:ID, :N)");
                    q.bind({{"ID", id}, {"N", nazwa}});
                    q.execute();
                    ok = true;
                });
                break;
            case 1:
                Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, :N)", {{"ID", id}, {"N", nazwa}});
                ok = true;
                break;
            case 2:
                Wykonaj_procedure("TEST_DODAJ", id, 0, 0, nazwa);
                ok = true;
                break;
            case 3:
                Otworz_Query1("select count(*) as N from TEST_T where NAZWA = :N", {{"N", nazwa}});
                Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, :N)", {{"ID", id}, {"N", nazwa}});
                ok = true;
                break;
            case 4: {
                data::DataSet zbior(Proc->IBDatabase1, Proc->IBTransaction1);
                zbior.setSql("select ID, NAZWA from TEST_T where NAZWA = :N");
                zbior.bind({{"N", nazwa}});
                Otworz_zbior(zbior);
                Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, :N)", {{"ID", id}, {"N", nazwa}});
                ok = true;
                break;
            }
            case 5:
                Jest_korekta(id);
                Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, :N)", {{"ID", id}, {"N", nazwa}});
                ok = true;
                break;
            }
        });
        for (const QString& t : boxes.texts()) std::printf("MSG %s\n", t.toUtf8().constData());
        if (ok && boxes.texts().isEmpty()) std::printf("OK %lld\n", static_cast<long long>(zegar.elapsed()));
        std::fflush(stdout);
        QThread::msleep(20);
    }
}

// Two workstations save in a loop while the server is stopped and started again: once it is back
// both save again within seconds and every save that reported success is in the database. A
// restart within the program's wait for the server is told once; a longer outage refuses each
// action while it lasts (the first re-attach fails), and the next action after it attaches again.
TEST(Polaczenie, TwoWorkstationsSaveAgainAfterTheServerIsBack) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    struct Stanowisko_w_procesie {
        QProcess proces;
        QByteArray wyjscie;
        QStringList linie;
        void czytaj() {
            wyjscie += proces.readAllStandardOutput();
            while (wyjscie.contains('\n')) {
                const int n = int(wyjscie.indexOf('\n'));
                linie << QString::fromUtf8(wyjscie.left(n));
                wyjscie.remove(0, n + 1);
            }
        }
        int zapisy() const { return int(linie.filter(QRegularExpression("^OK ")).size()); }
        QStringList komunikaty() const { return linie.filter(QRegularExpression("^MSG ")); }
    };
    const struct {
        const char* nazwa;
        int czekaj_ms;  // the program's wait for the server; 0: its own
        int przerwa_ms;
    } przypadki[] = {{"restart", 0, 2000}, {"outage longer than the wait", 300, 3000}};
    for (const auto& c : przypadki) {
        const QString baza = serwer.freshCopy();
        QTemporaryDir katalog;
        const QString stop = katalog.path() + "/stop";
        Stanowisko_w_procesie stanowiska[2];
        for (int k = 0; k < 2; ++k) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("WIRU_TEST_SAVER_DB", baza);
            env.insert("WIRU_TEST_SAVER_ACCOUNT", serwer.accountFile());
            env.insert("WIRU_TEST_SAVER_NR", QString::number(k + 1));
            env.insert("WIRU_TEST_SAVER_STOP", stop);
            if (c.czekaj_ms) env.insert("WIRU_TEST_SAVER_WAIT", QString::number(c.czekaj_ms));
            stanowiska[k].proces.setProcessEnvironment(env);
            stanowiska[k].proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            stanowiska[k].proces.start(QCoreApplication::applicationFilePath(),
                                       {"--gtest_filter=Polaczenie.SavesInALoopUntilStopped"});
        }
        auto czytaj = [&] {
            for (auto& s : stanowiska) {
                s.proces.waitForReadyRead(20);
                s.czytaj();
            }
        };
        ASSERT_TRUE(waitFor(
            [&] {
                czytaj();
                return stanowiska[0].zapisy() >= 20 && stanowiska[1].zapisy() >= 20;
            },
            90000))
            << c.nazwa;

        ASSERT_TRUE(serwer.halt()) << c.nazwa;
        QElapsedTimer przerwa;
        przerwa.start();
        while (przerwa.elapsed() < c.przerwa_ms) czytaj();
        int przed[2];
        for (int k = 0; k < 2; ++k) przed[k] = stanowiska[k].zapisy();
        ASSERT_TRUE(serwer.restart()) << c.nazwa;
        QElapsedTimer od_powrotu;
        od_powrotu.start();
        qint64 powrot[2] = {-1, -1};
        EXPECT_TRUE(waitFor(
            [&] {
                czytaj();
                for (int k = 0; k < 2; ++k)
                    if (powrot[k] < 0 && stanowiska[k].zapisy() > przed[k]) powrot[k] = od_powrotu.elapsed();
                return powrot[0] >= 0 && powrot[1] >= 0;
            },
            20000))
            << c.nazwa;
        // A few more saves after the first, then both stop.
        const int po[2] = {stanowiska[0].zapisy(), stanowiska[1].zapisy()};
        EXPECT_TRUE(waitFor(
            [&] {
                czytaj();
                return stanowiska[0].zapisy() >= po[0] + 10 && stanowiska[1].zapisy() >= po[1] + 10;
            },
            20000))
            << c.nazwa;
        QFile(stop).open(QIODevice::WriteOnly);
        for (auto& s : stanowiska) {
            EXPECT_TRUE(s.proces.waitForFinished(30000)) << c.nazwa;
            s.czytaj();
        }
        for (int k = 0; k < 2; ++k) {
            const QStringList boxes = stanowiska[k].komunikaty();
            std::printf("%s, workstation %d: %d saves, back %lld ms after the server, %d boxes, the last: %s\n",
                        c.nazwa, k + 1, stanowiska[k].zapisy(), static_cast<long long>(powrot[k]), int(boxes.size()),
                        boxes.isEmpty() ? "" : boxes.last().toUtf8().constData());
            EXPECT_GE(powrot[k], 0) << c.nazwa << k;
            EXPECT_LT(powrot[k], 10000) << c.nazwa << k;
            ASSERT_FALSE(boxes.isEmpty()) << c.nazwa << k;
            EXPECT_EQ(boxes.last(), "MSG " + Komunikat_polaczenie_przywrocone) << c.nazwa << k;
            if (!c.czekaj_ms)
                EXPECT_EQ(boxes.size(), 1) << c.nazwa << k;
            else
                EXPECT_EQ(boxes.mid(0, boxes.size() - 1),
                          QStringList(boxes.size() - 1, "MSG " + Komunikat_polaczenie_utracone))
                    << c.nazwa << k;
        }
        Stanowisko_testu st(serwer.params(baza));
        for (int k = 0; k < 2; ++k) {
            Otworz_Query2("select count(*) as N from TEST_T where NAZWA = :N", {{"N", QString("zapis %1").arg(k + 1)}});
            // A commit whose answer the stopped server never sent may have gone through unreported.
            EXPECT_GE(Proc->Query2.asInt("N"), stanowiska[k].zapisy()) << c.nazwa << k;
            EXPECT_LE(Proc->Query2.asInt("N"), stanowiska[k].zapisy() + 1) << c.nazwa << k;
        }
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
// it next once it is dead, so the series has no gap. How soon is part of the rule: on this
// computer the dead process is asked at once; a server ends the killed client's attachment as its
// socket closes, and the end is counted, so the next proposal reads the attachments again.
TEST(Polaczenie, NumberHeldByAKilledWorkstationIsFree) {
    const struct {
        const char* where;
        bool server;
        int within_ms;  // from the holder's death to its number proposed again
    } cases[] = {{"local database", false, 1000}, {"server", true, 5000}};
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
        QElapsedTimer since_death;
        since_death.start();
        EXPECT_TRUE(waitFor([&] { return Nastepny_nr_dokumentu("FS") == held; }, 60000)) << c.where;
        EXPECT_LE(since_death.elapsed(), c.within_ms) << c.where;
        EXPECT_EQ(Przydziel_nr_dokumentu("FS"), held) << c.where;
    }
}

}  // namespace

#include "core/Procedury.h"
#include "core/Update.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

namespace {

const QStringList kSkrypty = {"118", "119", "120", "121", "122", "123", "124", "125",
                              "126", "127", "128", "129", "130", "201", "202", "203", "204"};

// Runs the chain in a folder of scripts, as the program does from its own folder.
class Chain : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A lock that is never released fails the test within seconds, not the program's minutes.
        Upgrade_lock_wait = std::chrono::seconds(20);
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        Upgrade_lock_wait = std::chrono::minutes(10);
        DbTest::TearDown();
    }
    // Scripts that record themselves in TEST_T and move the version as the shipped ones do.
    void writeLoggingScripts() {
        const QStringList from = {"1.17", "1.18", "1.19", "1.20", "1.21", "1.22", "1.23", "1.24",
                                  "1.25", "1.26", "1.27", "1.28", "1.29", "2.00", "2.01", "2.02", "2.03"};
        for (int i = 0; i < kSkrypty.size(); ++i) {
            const QString to = i + 1 < from.size() ? from[i + 1] : "2.04";
            QFile f(kSkrypty[i] + ".sql");
            f.open(QIODevice::WriteOnly);
            f.write(QString("insert into TEST_T (ID, NAZWA) select count(*) + 1, '%1' from TEST_T???\n"
                            "update PROGRAM set VER_BASE = '%2'???\n")
                        .arg(kSkrypty[i], to)
                        .toLatin1());
        }
    }
    void setVersion(const QString& v) { Wykonaj_sql("update PROGRAM set VER_BASE = :V", {{"V", v}}); }
    QStringList ran() {
        QStringList out;
        const int n = Otworz_Query7("select NAZWA from TEST_T order by ID");
        for (int i = 0; i < n; ++i, Proc->Query7.next()) out << Proc->Query7.asString("NAZWA");
        return out;
    }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(Chain, RunsTheStepsFromTheDatabasesVersionAndTellsOnce) {
    writeLoggingScripts();
    const QString upgraded = "Baza danych została uaktualniona do nowej wersji !";
    const QString newer = "Wersja bazy danych jest nowsza niż wersja programu ! Nie możesz dalej pracować !";
    struct Case {
        QString version;
        QStringList scripts;
        QStringList messages;
        bool goesOn;
    };
    const Case cases[] = {
        {"2.04", {}, {}, true},
        {"1.17", kSkrypty, {upgraded}, true},
        {"1.29", {"130", "201", "202", "203", "204"}, {upgraded}, true},
        {"2.05", {}, {newer}, false},
        {"2.1", {}, {newer}, false},
        {"2.04 ", {}, {newer}, false},
        {"1.10", {}, {}, true},
        {"", {}, {}, true},
    };
    for (const Case& c : cases) {
        Wykonaj_sql("delete from TEST_T");
        setVersion(c.version);
        msg::MessageRecorder boxes;
        EXPECT_EQ(Aktualizuj_baze(), c.goesOn) << c.version.toStdString();
        EXPECT_EQ(ran(), c.scripts) << c.version.toStdString();
        EXPECT_EQ(boxes.texts(), c.messages) << c.version.toStdString();
    }
}

TEST_F(Chain, AMissingScriptStopsTheChainAfterTheStepsBeforeIt) {
    writeLoggingScripts();
    QFile::remove("123.sql");
    setVersion("1.21");
    msg::MessageRecorder boxes;
    EXPECT_FALSE(Aktualizuj_baze());
    EXPECT_EQ(ran(), QStringList{"122"});
    EXPECT_EQ(boxes.texts(), QStringList{"Nieudane wykonanie skryptu 123.sql !!!"});
    EXPECT_EQ(Wersja_bazy(), "1.22");
}

TEST_F(Chain, ShippedScriptsBringVersion117To204) {
    const QDir shipped(qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql/upgrade");
    for (const QString& s : kSkrypty) ASSERT_TRUE(QFile::copy(shipped.filePath(s + ".sql"), s + ".sql")) << s.toStdString();
    setVersion("1.17");
    msg::MessageRecorder boxes;
    EXPECT_TRUE(Aktualizuj_baze());
    EXPECT_EQ(Wersja_bazy(), "2.04");
    EXPECT_EQ(boxes.texts(), QStringList{"Baza danych została uaktualniona do nowej wersji !"});
}

TEST_F(Chain, AWorkstationThatWaitedForTheLockRunsNothingTheOtherAlreadyRan) {
    writeLoggingScripts();
    setVersion("2.02");
    // The other workstation holds the PROGRAM row while it upgrades, then records 2.04.
    std::promise<void> locked;
    std::thread other([&] {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        db::Query q(c, tr);
        q.setSql("select VER_BASE from PROGRAM with lock");
        q.open();
        q.fetchAll();
        q.close();
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        q.setSql("update PROGRAM set VER_BASE = '2.04'");
        q.execute();
        tr.commit();
        c.detach();
    });
    locked.get_future().wait();
    msg::MessageRecorder boxes;
    EXPECT_TRUE(Aktualizuj_baze());
    other.join();
    EXPECT_TRUE(ran().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

}  // namespace

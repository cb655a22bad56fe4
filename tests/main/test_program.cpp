// The program Wiru as a process: one copy per user, a settings file without a database, and
// the settings file rule itself.
#include "core/Komputer.h"
#include "core/Wiru_ini.h"
#include "platform/os/SingleInstance.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString program() { return qEnvironmentVariable("WIRU_BINARY_DIR") + "/app/Wiru"; }

// Starts Wiru in the folder with its own temporary folder (the single-instance lock and socket)
// and without message boxes.
void start(QProcess& p, const QString& folder, const QString& tmp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("WIRU_NO_BOXES", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(program(), {});
}

// Runs Wiru to its end; returns the exit code, or -1 when it did not end.
int uruchom(const QString& folder, const QString& tmp, QString* bledy = nullptr, int ms = 30000) {
    QProcess p;
    start(p, folder, tmp);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (bledy) *bledy = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

void zapisz(const QString& sciezka, const QByteArray& tresc) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc);
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(program())) GTEST_SKIP() << "no Wiru binary";
        ASSERT_TRUE(folder.isValid() && tmp.isValid());
    }
    QTemporaryDir folder, tmp;
};

TEST_F(Program, SecondStartHandsTylkoTyToTheRunningCopyAndEnds) {
    // This process is the running copy, under the same per-user name the program uses.
    const QByteArray stary = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    os::SingleInstance pierwsza(os::SingleInstance::userScopedName("TylkoJedenEgzemplarz"));
    const bool zajeta = pierwsza.acquire();
    qputenv("TMPDIR", stary);
    ASSERT_TRUE(zajeta);
    QStringList odebrane;
    QObject::connect(&pierwsza, &os::SingleInstance::messageReceived, [&](const QString& m) { odebrane << m; });
    auto czekaj = [&](int ms, const std::function<bool()>& koniec) {
        QElapsedTimer t;
        t.start();
        while (!koniec() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };

    zapisz(folder.filePath("wiru.ini"), "/nie/ma/takiej/bazy.fdb");
    QProcess p;
    start(p, folder.path(), tmp.path());
    ASSERT_TRUE(p.waitForStarted(10000));
    // The socket is served by this thread's event loop while the second copy runs.
    czekaj(30000, [&] { return p.state() == QProcess::NotRunning; });
    ASSERT_EQ(p.state(), QProcess::NotRunning);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // It shows nothing and does not even reach the database.
    EXPECT_FALSE(QString::fromUtf8(p.readAllStandardError()).contains("Wiru:"));
    czekaj(3000, [&] { return !odebrane.isEmpty(); });
    EXPECT_EQ(odebrane, QStringList{"TylkoTy"});

    // Once the first copy is gone, a start proceeds (and fails here on the database).
    pierwsza.release();
    EXPECT_EQ(uruchom(folder.path(), tmp.path()), 1);
}

TEST_F(Program, SettingsFileWithoutADatabaseEndsWithTheMessageAndNonZeroCode) {
    const QString komunikat = "Nie mogę połączyć się z bazą danych !!!";
    struct Przypadek {
        const char* opis;
        QByteArray tresc;  // null: no wiru.ini at all
    };
    const Przypadek przypadki[] = {
        {"missing database", "/nie/ma/takiej/bazy.fdb\r\ndruga linia"},
        {"upper-case extension", "/nie/ma/HOTEL.FDB"},
        {"no file", QByteArray()},
    };
    for (const Przypadek& p : przypadki) {
        QFile::remove(folder.filePath("wiru.ini"));
        if (!p.tresc.isNull()) zapisz(folder.filePath("wiru.ini"), p.tresc);
        QString bledy;
        EXPECT_EQ(uruchom(folder.path(), tmp.path(), &bledy), 1) << p.opis;
        EXPECT_TRUE(bledy.contains(komunikat)) << p.opis << ": " << bledy.toStdString();
    }
}

TEST_F(Program, StartsOnAGoodDatabaseWaitsAtTheLoginAndEndsOnRequest) {
    const QString baza = testdb::freshCopy();
    zapisz(folder.filePath("wiru.ini"), baza.toUtf8() + "\n");
    QProcess p;
    start(p, folder.path(), tmp.path());
    ASSERT_TRUE(p.waitForStarted(10000));
    // Still running after the start-up means it passed every step and waits at the login.
    EXPECT_FALSE(p.waitForFinished(6000)) << p.readAllStandardError().toStdString();
    p.terminate();  // the end of the desktop session
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    const QString bledy = QString::fromLocal8Bit(p.readAllStandardError());
    // Under the leak checker its tracer can crash after the program ended cleanly, which turns the
    // exit code into 1; scripts/test lets the same crash through for the test programs.
    const bool tracer = bledy.contains("Tracer caught signal") && bledy.contains("LeakSanitizer has encountered");
    if (!tracer) EXPECT_EQ(p.exitCode(), 0) << bledy.toStdString();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    QFile::remove(baza);
}

TEST_F(Program, NewerDatabaseEndsTheStartAndKeepsTheLoginRows) {
    const QString baza = testdb::freshCopy();
    auto wykonaj = [&](const QString& sql) {
        db::Connection c;
        c.attach(testdb::localParams(baza));
        db::Transaction t(c);
        t.start();
        db::Query q(c, t);
        q.setSql(sql);
        q.execute();
        const long n = q.rowsAffected();
        t.commit();
        c.detach();
        return n;
    };
    wykonaj("update PROGRAM set VER_BASE = '9.99'");
    wykonaj("insert into LOGIN (KOD_UZYT, KOMP) values ('ABC', '" + Pobierz_nazwe_komputera() + "')");
    zapisz(folder.filePath("wiru.ini"), baza.toUtf8());
    QString bledy;
    EXPECT_EQ(uruchom(folder.path(), tmp.path(), &bledy), 1);
    EXPECT_TRUE(bledy.contains("Wersja bazy danych jest nowsza niż wersja programu ! Nie możesz dalej pracować !"))
        << bledy.toStdString();
    EXPECT_EQ(wykonaj("delete from LOGIN"), 1);  // the row was still there
    QFile::remove(baza);
}

TEST(Wiru_ini, DatabaseNameRunsThroughTheFirstFdb) {
    struct Przypadek {
        QByteArray tresc;
        QString nazwa;
    };
    const Przypadek przypadki[] = {
        {"D:\\Dane\\hotel.fdb\r\nD:\\inna.fdb", "D:\\Dane\\hotel.fdb"},
        {"serwer:/srv/wiru/hotel.fdb", "serwer:/srv/wiru/hotel.fdb"},
        {"srv:/d/hotel.fdb\r\n", "srv:/d/hotel.fdb"},
        {"/dane.fdb/hotel.fdb", "/dane.fdb"},  // an earlier ".fdb" cuts there
        {"/dane/HOTEL.FDB", "/da"},            // no ".fdb": three characters, no database
        {"ab", "ab"},
        {"", ""},
        {" /x.fdb", " /x.fdb"},                            // nothing trimmed
        {"/dane/\xb3\xf3\x64\x9f.fdb", "/dane/łódź.fdb"},  // Windows-1250
    };
    for (const Przypadek& p : przypadki) EXPECT_EQ(Nazwa_bazy_z_ini(p.tresc), p.nazwa) << p.tresc.toStdString();
}

}  // namespace

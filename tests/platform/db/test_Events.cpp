/*
 * Exercises db::EventListener against real databases: a second process or thread commits, Firebird
 * posts the event, and the test runs the Qt event loop until the handler has recorded its name.
 * The same exchange is run on a shared local file and through a server. Other tests restart the
 * listener under a steady stream of events and start it on a database that does not exist.
 */
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// Waits in the event loop until the listener has heard the event or the time is up.
bool waitFor(const QStringList& heard, const QString& name, int ms = 10000) {
    // The caller's handler fills the list while processEvents runs, so the reference changes
    // during the loop.
    QElapsedTimer timer;
    timer.start();
    while (!heard.contains(name) && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return heard.contains(name);
}

// Expects params to name a database that the other process can open in the way throughServer
// selects. A failed ASSERT returns only from this helper, so the caller still removes its file.
void expectEventFromOtherProcess(const db::ConnectParams& params, bool throughServer) {
    db::EventListener listener(params, {"TEST", "POBYT"});
    QStringList heard;
    Qt::HANDLE uiThread = QThread::currentThreadId();
    bool inUiThread = true;
    QObject::connect(&listener, &db::EventListener::eventPosted, [&](const QString& name, int) {
        heard << name;
        inUiThread = inUiThread && QThread::currentThreadId() == uiThread;
    });
    listener.start();
    ASSERT_TRUE(
        testdb::runInOtherProcess(params.database, "insert into TEST_T (ID, NAZWA) values (1, 'x')", throughServer));
    EXPECT_TRUE(waitFor(heard, "TEST"));
    EXPECT_TRUE(inUiThread);
    // Looked at after TEST has come in; a listener that reported each registered name would fail
    // here.
    EXPECT_FALSE(heard.contains("POBYT"));
    // The listener is queued again after each delivery.
    heard.clear();
    ASSERT_TRUE(testdb::runInOtherProcess(params.database, "update TEST_T set NAZWA = 'y'", throughServer));
    // Without the clear above, the first delivery would satisfy this wait at once.
    EXPECT_TRUE(waitFor(heard, "TEST"));
    listener.stop();
}

TEST(Events, CommitInAnotherProcessReachesListenerOnSharedLocalDatabase) {
    db::useSuiteConfig();
    const QString path = testdb::freshCopy();
    expectEventFromOtherProcess(testdb::localParams(path), false);
    QFile::remove(path);
}

TEST(Events, CommitInAnotherProcessReachesListenerThroughServer) {
    if (!testdb::server().available) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    db::useSuiteConfig();
    const QString database = testdb::freshServerCopy();
    expectEventFromOtherProcess(testdb::serverParams(database), true);
}

// Stopping while another connection posts must never meet a delivery inside the client library.
TEST(Events, StopWhileEventsArriveNeverCrashes) {
    db::useSuiteConfig();
    const QString path = testdb::freshCopy();
    const db::ConnectParams params = testdb::localParams(path);
    std::atomic<bool> done{false};
    std::atomic<int> posted{0};
    std::thread poster([&] {
        db::Connection c;
        c.attach(params);
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql("execute block as begin post_event 'TEST'; end");
        while (!done) {
            q.execute();
            // Firebird delivers a posted event only when its transaction commits, so each round
            // needs its own commit.
            t.commit();
            ++posted;
        }
    });
    db::EventListener listener(params, {"TEST"});
    // Bounded in time as well, so a loaded machine does not stretch the suite.
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 3000 && clock.elapsed() < 60000; ++round) {
        listener.start();
        // Most rounds stop without running the event loop, so deliveries may still be pending when
        // the next start comes.
        if (round % 100 == 0) QCoreApplication::processEvents();
        listener.stop();
    }
    done = true;
    poster.join();
    // Shows that the poster did commit during the rounds; with no events the loop would prove
    // nothing.
    EXPECT_GT(posted.load(), 0);
    // Still hears events after all that.
    QStringList names;
    QObject::connect(&listener, &db::EventListener::eventPosted, [&](const QString& name, int) { names << name; });
    listener.start();
    ASSERT_TRUE(testdb::runInOtherProcess(path, "insert into TEST_T (ID, NAZWA) values (1, 'x')"));
    EXPECT_TRUE(waitFor(names, "TEST"));
    listener.stop();
    QFile::remove(path);
}

TEST(Events, FailedRegistrationLeavesNothingRunning) {
    db::EventListener listener(testdb::localParams("/nonexistent/folder/none.fdb"), {"TEST"});
    // The failure must reach the caller of start itself, not surface later in the background.
    EXPECT_THROW(listener.start(), db::Error);
    EXPECT_FALSE(listener.isRunning());
}

}  // namespace

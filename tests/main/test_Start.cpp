/*
 * Tests two steps of the program's start against real processes: connecting to a Firebird server
 * whose event port is taken, and launching the print server. Both end in something that happens
 * later, so the tests poll with waitFor, which also turns the Qt event loop. The first test works
 * through the global Proc, which must exist before Polacz_z_baza and is deleted at the end.
 */
#include "core/Procedury.h"
#include "main/Start.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// Timers and signals of this thread are delivered only while events are processed, so a plain
// sleep would never let the awaited change happen. The condition is tested before the deadline, so
// one already met returns true at once.
bool waitFor(const std::function<bool()>& condition, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// The server cannot open its event port: the program starts all the same, warns that other
// workstations' changes will not show by themselves, and registers once the port is free.
TEST(Start, BlockedEventPortStartsWithAWarningAndKeepsTrying) {
    QTcpServer blocker;
    // Port 0 lets the system pick a free port. The blocker keeps it while the server is told to
    // use the same one for events.
    ASSERT_TRUE(blocker.listen(QHostAddress::LocalHost, 0));
    testdb::OwnServer serwer(blocker.serverPort());
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    const QString baza = serwer.freshCopy();
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath("wiru.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(baza.toUtf8());
    }
    ASSERT_TRUE(QFile::copy(serwer.accountFile(), folder.filePath("wiru-konto.ini")));
    QFile::setPermissions(folder.filePath("wiru-konto.ini"), QFile::ReadOwner | QFile::WriteOwner);

    Proc = new TProc;
    Proc->Timer2.setInterval(200);
    QStringList heard;
    QObject::connect(Proc, &TProc::Zdarzenie, Proc, [&](const QString& e) { heard << e; });
    {
        msg::MessageRecorder boxes;
        EXPECT_TRUE(Polacz_z_baza(folder.path()));
        EXPECT_EQ(boxes.texts(), QStringList{Komunikat_bez_zdarzen});
    }
    EXPECT_FALSE(Proc->Zdarzenia_dzialaja());
    EXPECT_EQ(Otworz_Query1("select 1 from RDB$DATABASE"), 1);

    blocker.close();
    // Nothing here asks for a new registration; it has to come from the event loop that waitFor
    // turns.
    EXPECT_TRUE(waitFor([] { return Proc->Zdarzenia_dzialaja(); }));
    ASSERT_TRUE(testdb::runWithAccount(baza, serwer.accountFile(), "execute block as begin post_event 'POBYT'; end"));
    EXPECT_TRUE(waitFor([&] { return heard.contains("POBYT"); }));
    delete Proc;
    Proc = nullptr;
}

// The print server the workstation starts is told the workstation's process, which it watches to
// end with it, installed or not.
TEST(Start, BonkasIsStartedWithTheProcessItEndsWith) {
    QTemporaryDir folder;
    const QString slad = folder.filePath("rodzic.txt");
    {
        // The scope closes the script before it is launched, which writes out its buffered text.
        QFile program(folder.filePath("Bonkas"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QStringLiteral("#!/bin/sh\necho \"$WIRU_BONKAS_RODZIC\" > '%1'\n").arg(slad).toUtf8());
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    }
    const QString dawny = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const bool uruchomiony = Uruchom_bonkas();
    // The current folder belongs to the whole process, so it is restored before an assertion can
    // leave the test.
    QDir::setCurrent(dawny);
    ASSERT_TRUE(uruchomiony);
    // The shell creates the file before echo fills it, so the wait is for content, not for
    // existence.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(slad).size() > 0; }));
    QFile f(slad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed().toLongLong(), QCoreApplication::applicationPid());
}

}  // namespace

#pragma once
// Test databases: a template made once per test program from sql/, copied for each test.
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

namespace testdb {

// Path of a fresh copy of the template database (a new file in a temporary folder).
QString freshCopy();
// Connection parameters for a local database file.
db::ConnectParams localParams(const QString& path);

// The private Firebird server that scripts/fb-server starts for a test run (its folder in
// $WIRU_FB_SERVER, else build/fbserver); unavailable outside such runs.
struct Server {
    bool available = false;
    QString user, password, dataDir, accountFile;
    QString host;  // "127.0.0.1/port" as the client library reads it
};
const Server& server();
// A fresh copy of the template placed where the server can open it; returns "127.0.0.1/port:/path".
QString freshServerCopy();
db::ConnectParams serverParams(const QString& database);

// Each test gets its own database, attached through the global data module Proc, with the
// workstation name "TESTKOMP".
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path;
};

}  // namespace testdb

namespace testdb {
// Runs one statement in a separate process (another workstation) and waits for it; true on success.
bool runInOtherProcess(const QString& database, const QString& statement, bool throughServer = false);
// The same through a server with the account in `accountFile`.
bool runWithAccount(const QString& database, const QString& accountFile, const QString& statement);

// A server of one test only, in its own folder (scripts/fb-server), so the test may restart it or
// fix its event port without disturbing others. Started only in runs that have a test server.
class OwnServer {
public:
    explicit OwnServer(int auxPort = 0);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;
    bool started() const { return started_; }
    // Stops the server's process and starts it again on the same port.
    bool restart();
    // Stops the server's process only; restart() starts it again.
    bool halt();
    // A fresh copy of the template on this server: "127.0.0.1/port:/path".
    QString freshCopy();
    db::ConnectParams params(const QString& database) const;
    QString accountFile() const { return dir_.path() + "/s/account"; }

private:
    bool script(const QStringList& arguments);
    QTemporaryDir dir_;
    bool started_ = false;
    QString host_, dataDir_;
    db::ConnectParams account_;
};
}  // namespace testdb

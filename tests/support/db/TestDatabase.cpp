/*
 * Builds one template database per process from the schema scripts and hands out file copies of
 * it, either in a temporary folder or in a test server's data folder. The template path, the work
 * folder and the server description are function-local statics, so each is made at its first use
 * and then kept. The fixture attaches Proc to a new copy and removes both after the test. The
 * process helpers run statements through the SQL tool, and OwnServer drives scripts/fb-server for
 * a server with a folder of its own.
 */
#include "tests/support/db/TestDatabase.h"

#include "core/Procedury.h"
#include "platform/db/Setup.h"
#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace testdb {
namespace {

QString sourceDir() {
    const QString s = qEnvironmentVariable("WIRU_SOURCE_DIR");
    return s.isEmpty() ? QDir::currentPath() : s;
}

// The folder lives until the static is destroyed at program exit, which deletes it with the
// template and any copies left in it.
QTemporaryDir& workDir() {
    static QTemporaryDir dir(QDir::tempPath() + "/wiru-test-XXXXXX");
    return dir;
}

// Every schema script of sql/create in name order; a minimal schema until that folder exists.
QStringList schemaScripts() {
    QDir create(sourceDir() + "/sql/create");
    QStringList files;
    for (const QString& f : create.entryList({"*.sql"}, QDir::Files, QDir::Name)) files << create.filePath(f);
    if (files.isEmpty()) files << sourceDir() + "/tests/support/db/minimal.sql";
    // Comes last, so its objects are created on top of whichever schema was chosen.
    files << sourceDir() + "/tests/support/db/test_objects.sql";
    return files;
}

QString makeTemplate() {
    db::useSuiteConfig();
    const QString path = workDir().path() + "/template.fdb";
    db::Connection connection;
    connection.create(localParams(path));
    db::Transaction transaction(connection);
    for (const QString& file : schemaScripts()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) throw db::Error("Brak skryptu " + file);
        db::runScript(connection, transaction, text::fromCp1250(f.readAll()), "???");
        // Firebird lets data statements use a new table only after its creation is committed, so
        // each script is committed before the next one runs.
        transaction.commitRetaining();
    }
    transaction.commit();
    // Detached before the path is returned, because the file is then copied with plain file
    // operations.
    connection.detach();
    return path;
}

const QString& templatePath() {
    static const QString path = makeTemplate();
    return path;
}

QString copyTemplateTo(const QString& dir) {
    // A new UUID keeps names apart; QFile::copy refuses to overwrite an existing file.
    const QString target = dir + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".fdb";
    if (!QFile::copy(templatePath(), target)) throw db::Error("Nie mogę skopiować bazy wzorcowej do " + target);
    // Group access lets a server running under another account of the same group open the copy.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}
}  // namespace

db::ConnectParams localParams(const QString& path) {
    db::ConnectParams p;
    p.database = path;
    p.user = "SYSDBA";
    return p;
}

QString freshCopy() { return copyTemplateTo(workDir().path()); }

// The lambda runs once. Each early return leaves available false, possibly with some fields
// already filled, so test available before using the others.
const Server& server() {
    static const Server s = [] {
        Server out;
        QString dir = qEnvironmentVariable("WIRU_FB_SERVER");
        if (dir.isEmpty()) dir = qEnvironmentVariable("WIRU_BINARY_DIR") + "/fbserver";
        // An error in reading the account means "no server here" and must not fail the test
        // program.
        try {
            out.accountFile = dir + "/account";
            const db::ConnectParams p = db::connectParams("", out.accountFile);
            if (p.user.isEmpty()) return out;
            out.user = p.user;
            out.password = p.password;
            // The lines the account parser skips: where the server listens and what it may open.
            QFile file(out.accountFile);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
            QString host = "127.0.0.1", port;
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.startsWith("host=")) host = QString::fromUtf8(line.mid(5)).trimmed();
                if (line.startsWith("port=")) port = QString::fromUtf8(line.mid(5)).trimmed();
                if (line.startsWith("data=")) out.dataDir = QString::fromUtf8(line.mid(5)).trimmed();
            }
            out.host = port.isEmpty() ? host : host + "/" + port;
            out.available = !out.dataDir.isEmpty() && QFileInfo(out.dataDir).isDir();
        } catch (const db::Error&) {
        }
        return out;
    }();
    return s;
}

// Call it only when server().available is true, since the copy goes into dataDir.
QString freshServerCopy() { return server().host + ":" + copyTemplateTo(server().dataDir); }

db::ConnectParams serverParams(const QString& database) {
    db::ConnectParams p;
    p.database = database;
    p.user = server().user;
    p.password = server().password;
    return p;
}

// The copy must exist before Polacz attaches to it. Proc is global, so only one such test can run
// at a time in a process.
void DbTest::SetUp() {
    path = freshCopy();
    Proc = new TProc;
    Proc->Polacz(localParams(path));
    Nazwa_komputera = "TESTKOMP";
}

void DbTest::TearDown() {
    // The data module goes first, so the file is removed only after its user is gone.
    delete Proc;
    Proc = nullptr;
    QFile::remove(path);
}

}  // namespace testdb

#include <QProcess>

namespace testdb {
// The tool takes "-" in place of an account file when no server is used. A tool that can't start
// or runs over 30 seconds gives false.
bool runInOtherProcess(const QString& database, const QString& statement, bool throughServer) {
    const QString tool = qEnvironmentVariable("WIRU_BINARY_DIR") + "/tests/support/sql_tool/wiru_test_sql";
    const QString account = throughServer ? server().accountFile : QStringLiteral("-");
    QProcess p;
    p.start(tool, {database, account, statement});
    if (!p.waitForFinished(30000)) return false;
    if (p.exitCode() != 0) qWarning("%s", p.readAllStandardError().constData());
    // The exit code means something only after a normal exit, so a crash is ruled out as well.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace testdb

namespace testdb {
bool runWithAccount(const QString& database, const QString& accountFile, const QString& statement) {
    const QString tool = qEnvironmentVariable("WIRU_BINARY_DIR") + "/tests/support/sql_tool/wiru_test_sql";
    QProcess p;
    p.start(tool, {database, accountFile, statement});
    if (!p.waitForFinished(30000)) return false;
    if (p.exitCode() != 0) qWarning("%s", p.readAllStandardError().constData());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Every early return leaves started_ false. An auxPort of 0 passes no port argument to the script.
OwnServer::OwnServer(int auxPort) : dir_(QDir::tempPath() + "/wiru-own-server-XXXXXX") {
    if (!server().available || !dir_.isValid()) return;
    QStringList arguments{"start", dir_.path() + "/s"};
    if (auxPort) arguments << QString::number(auxPort);
    if (!script(arguments)) return;
    QFile file(accountFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QString port;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("port=")) port = QString::fromUtf8(line.mid(5)).trimmed();
        if (line.startsWith("data=")) dataDir_ = QString::fromUtf8(line.mid(5)).trimmed();
    }
    host_ = "127.0.0.1/" + port;
    account_ = db::connectParams("", accountFile());
    started_ = !port.isEmpty() && !dataDir_.isEmpty();
}

OwnServer::~OwnServer() {
    // Runs before the members are destroyed, so the server is stopped while its folder still
    // exists.
    if (QFile::exists(dir_.path() + "/s/pid")) script({"stop", dir_.path() + "/s"});
}

bool OwnServer::script(const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(sourceDir() + "/scripts/fb-server", arguments);
    if (!p.waitForFinished(120000)) return false;
    const QByteArray out = p.readAllStandardOutput();
    if (!out.isEmpty()) qWarning("%s", out.constData());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// host_ is not read again, so copies made earlier stay reachable only because the port is kept.
bool OwnServer::restart() { return script({"restart", dir_.path() + "/s"}); }

bool OwnServer::halt() { return script({"halt", dir_.path() + "/s"}); }

QString OwnServer::freshCopy() { return host_ + ":" + copyTemplateTo(dataDir_); }

db::ConnectParams OwnServer::params(const QString& database) const {
    db::ConnectParams p = account_;
    p.database = database;
    return p;
}
}  // namespace testdb

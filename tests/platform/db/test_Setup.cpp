// A database tool run beside a program on the same local file: with the suite's engine settings
// (scripts/isql) both see each other's committed rows; with the machine's own settings (another
// engine, another lock directory) the tool is refused instead of reading stale pages.
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Isql {
    int exitCode = -1;
    QString output;
};

Isql runIsql(const QString& database, const QString& script, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("isql-fb", {"-q", "-user", "SYSDBA", database});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    Isql out;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        out.output = "isql-fb did not finish";
        return out;
    }
    out.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    out.output = QString::fromLocal8Bit(p.readAll());
    return out;
}

int count(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::Query q(connection, transaction);
    q.setSql("select count(*) as N from TEST_T");
    q.open();
    q.fetchAll();
    return int(q.asInt("N"));
}

class LockDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("isql-fb").isEmpty()) GTEST_SKIP() << "isql-fb is not installed";
        db::useSuiteConfig();
        path = testdb::freshCopy();
        program.attach(testdb::localParams(path));
        db::Transaction transaction(program);
        db::Query q(program, transaction);
        q.setSql("insert into TEST_T (ID, NAZWA) values (1, 'program')");
        q.execute();
        transaction.commit();
    }
    void TearDown() override {
        if (program.isAttached()) program.detach();
        if (!path.isEmpty()) QFile::remove(path);
    }
    QString path;
    db::Connection program;
};

TEST_F(LockDirectory, ToolWithTheSuiteSettingsSharesTheFile) {
    // What scripts/isql sets: the suite's folder and its lock directory (this process has both).
    const Isql isql = runIsql(path,
                              "select 'rows=' || count(*) from TEST_T;\n"
                              "insert into TEST_T (ID, NAZWA) values (2, 'isql');\ncommit;\n",
                              QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(isql.exitCode, 0) << isql.output.toStdString();
    EXPECT_TRUE(isql.output.contains("rows=1")) << isql.output.toStdString();
    EXPECT_EQ(count(program), 2);
}

TEST_F(LockDirectory, ToolWithTheMachineSettingsIsRefused) {
    // The machine's default settings (ServerMode Super) and a lock directory of their own: another
    // engine on the same file. Only the embedded engine, so that the tool never falls back to
    // logging in at a server of the machine.
    QTemporaryDir other;
    const QString suite = qEnvironmentVariable("FIREBIRD");
    for (const char* item : {"plugins", "plugins.conf", "firebird.msg", "intl"})
        ASSERT_TRUE(QFile::link(suite + "/" + item, other.filePath(item)));
    QFile conf(other.filePath("firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("ServerMode = Super\nProviders = Engine12\n");
    conf.close();
    QDir().mkpath(other.filePath("lock"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", other.path());
    env.insert("FIREBIRD_LOCK", other.filePath("lock"));
    const Isql isql = runIsql(path, "insert into TEST_T (ID, NAZWA) values (2, 'isql');\ncommit;\n", env);
    EXPECT_NE(isql.exitCode, 0) << isql.output.toStdString();
    EXPECT_TRUE(isql.output.contains("Database already opened with engine instance, incompatible with current"))
        << isql.output.toStdString();
    EXPECT_EQ(count(program), 1);
}

}  // namespace

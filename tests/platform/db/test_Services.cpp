// Backup and restore through the service manager: the embedded engine and the private server.
// A failed service must never be taken for success, whether start or readToEnd reports it.
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each call opens its own connection, so a count taken after a restore comes through a new
// attachment, not one made before the file was replaced.
int rows(const db::ConnectParams& params) {
    db::Connection c;
    c.attach(params);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("select count(*) as N from TEST_T");
    q.open();
    q.fetchAll();
    return int(q.asInt("N"));
}

void insertRow(const db::ConnectParams& params) {
    db::Connection c;
    c.attach(params);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("insert into TEST_T (ID, NAZWA) values (77, 'po archiwum')");
    q.execute();
    // The callers count rows through another connection, which sees this row only once it is
    // committed.
    t.commit();
}

// Runs one request to its end; the lines of its output go to `lines`.
void run(const db::ServiceParams& sp, const QByteArray& request, QStringList* lines = nullptr) {
    db::ServiceManager m;
    m.attach(sp);
    m.start(request);
    // The output is read to its end even when the caller wants no lines, because a failure may be
    // reported only here; the callback then drops each line.
    m.readToEnd([&](const QString& l) {
        if (lines) *lines << l;
    });
}

db::BackupRequest backupOf(const QString& database, const QString& file) {
    db::BackupRequest r;
    r.database = database;
    r.backupFile = file;
    r.length = 2000000000;
    // The two flags together make 0x22, the options value that the block test expects.
    r.options = db::svc::kBackupIgnoreLimbo | db::svc::kBackupNonTransportable;
    return r;
}

db::RestoreRequest restoreOf(const QString& file, const QString& database) {
    db::RestoreRequest r;
    r.backupFile = file;
    r.database = database;
    r.length = 4096;
    r.pageSize = 2048;
    r.buffers = 3000;
    // Both flags are set because the tests restore over an existing database as well as to a path
    // where none exists yet; together they make 0x3000.
    r.options = db::svc::kRestoreReplace | db::svc::kRestoreCreate;
    return r;
}

TEST(Services, RequestBlocksCarryTheItemsInOrder) {
    // A name is written as its tag, a two-byte length with the low byte first, and the characters
    // without a closing zero: "/d/h.fdb" has 8 characters, so 08 00, and 1 + 2 + 8 = 11 bytes.
    // Numbers take four bytes, low byte first: 2000000000 is 0x77359400, hence 00 94 35 77. The
    // explicit sizes are needed because the literals contain zero bytes, at which a QByteArray
    // built without a size would stop.
    const QByteArray b = db::backupRequestBlock(backupOf("/d/h.fdb", "/a/h.gbk"));
    const QByteArray expectedBackup = QByteArray("\x01", 1) +                   // backup
                                      QByteArray("\x6a\x08\x00/d/h.fdb", 11) +  // dbname
                                      QByteArray("\x6c\x22\x00\x00\x00", 5) +   // options 0x22
                                      QByteArray("\x6b", 1) +                   // verbose
                                      QByteArray("\x05\x08\x00/a/h.gbk", 11) +  // backup file
                                      QByteArray("\x07\x00\x94\x35\x77", 5);    // 2000000000
    EXPECT_EQ(b.toHex(' '), expectedBackup.toHex(' '));

    // Here the backup file comes before the database, the reverse of the backup block. In both
    // blocks the length directly follows the second name.
    const QByteArray r = db::restoreRequestBlock(restoreOf("/a/h.gbk", "/d/h.fdb"));
    const QByteArray expectedRestore = QByteArray("\x02", 1) +                   // restore
                                       QByteArray("\x6c\x00\x30\x00\x00", 5) +   // options 0x3000
                                       QByteArray("\x6b", 1) +                   // verbose
                                       QByteArray("\x0a\x00\x08\x00\x00", 5) +   // page size 2048
                                       QByteArray("\x09\xb8\x0b\x00\x00", 5) +   // buffers 3000
                                       QByteArray("\x05\x08\x00/a/h.gbk", 11) +  // backup file
                                       QByteArray("\x6a\x08\x00/d/h.fdb", 11) +  // dbname
                                       QByteArray("\x0b\x00\x10\x00\x00", 5);    // 4096 pages
    EXPECT_EQ(r.toHex(' '), expectedRestore.toHex(' '));
}

class ServicesEmbedded : public ::testing::Test {
protected:
    void SetUp() override {
        db::useSuiteConfig();
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in a folder that was not created.
        ASSERT_TRUE(dir.isValid());
        sp.user = "SYSDBA";
    }
    // Removed with its contents when the fixture goes, so the tests need not delete their
    // archives.
    QTemporaryDir dir;
    db::ServiceParams sp;
};

TEST_F(ServicesEmbedded, BackupThenRestoreTakesTheDatabaseBack) {
    const QString path = testdb::freshCopy();
    const QString gbk = dir.filePath("hotel.gbk");
    QStringList lines;
    run(sp, db::backupRequestBlock(backupOf(path, gbk)), &lines);
    EXPECT_FALSE(lines.isEmpty());
    ASSERT_TRUE(QFile::exists(gbk));
    // Counted after the backup but before the insert, so it equals what the archive holds.
    const int before = rows(testdb::localParams(path));
    insertRow(testdb::localParams(path));
    // Without this check, an insert that added nothing would let the final comparison pass even if
    // the restore had changed nothing.
    ASSERT_EQ(rows(testdb::localParams(path)), before + 1);

    run(sp, db::restoreRequestBlock(restoreOf(gbk, path)));
    EXPECT_EQ(rows(testdb::localParams(path)), before);
}

TEST_F(ServicesEmbedded, FailuresAreNeverTakenForSuccess) {
    QFile text(dir.filePath("hotel.fdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("to nie jest baza\n");
    // Closing flushes the buffered text, so the engine meets a file with content. The same file
    // serves below both as a database and as a backup.
    text.close();
    const struct {
        const char* name;
        QByteArray request;
    } cases[] = {
        {"text file as database", db::backupRequestBlock(backupOf(dir.filePath("hotel.fdb"), dir.filePath("a.gbk")))},
        {"missing database", db::backupRequestBlock(backupOf(dir.filePath("brak.fdb"), dir.filePath("b.gbk")))},
        {"unwritable folder", db::backupRequestBlock(backupOf(testdb::freshCopy(), dir.filePath("brak/folder/c.gbk")))},
        {"text file as backup", db::restoreRequestBlock(restoreOf(dir.filePath("hotel.fdb"), dir.filePath("d.fdb")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine may refuse at start or report at the end of the output, as it happens to run;
        // either way the request must not pass for success.
        db::ServiceManager m;
        // Attaching stays outside the expected throw: a failure here is an error of the test, not
        // the refusal it looks for.
        m.attach(sp);
        EXPECT_THROW(
            {
                m.start(c.request);
                m.readToEnd();
            },
            db::Error);
    }
}

TEST(ServicesServer, BackupThenRestoreThroughTheServer) {
    const testdb::Server& server = testdb::server();
    if (!server.available) GTEST_SKIP() << "no test server";
    const QString database = testdb::freshServerCopy();
    // The service gets its host from the ServiceParams, so the request carries only the part after
    // the first colon: "host:/data/x.fdb" gives "/data/x.fdb". Without a colon, indexOf returns -1
    // and the whole string is kept.
    const QString path = database.mid(database.indexOf(':') + 1);
    const QString gbk = server.dataDir + "/services-" + QFileInfo(path).baseName() + ".gbk";
    db::ServiceParams sp{server.host, server.user, server.password};
    run(sp, db::backupRequestBlock(backupOf(path, gbk)));
    const int before = rows(testdb::serverParams(database));
    insertRow(testdb::serverParams(database));
    run(sp, db::restoreRequestBlock(restoreOf(gbk, path)));
    EXPECT_EQ(rows(testdb::serverParams(database)), before);
    // The archive must be gone before the failing backup below uses the same name, or the last
    // check would find the old file.
    QFile::remove(gbk);

    db::ServiceManager m;
    m.attach(sp);
    EXPECT_THROW(
        {
            m.start(db::backupRequestBlock(backupOf(server.dataDir + "/brak.fdb", gbk)));
            m.readToEnd();
        },
        db::Error);
    EXPECT_FALSE(QFile::exists(gbk));
}

TEST(ServicesServer, WrongPasswordFailsAtAttach) {
    const testdb::Server& server = testdb::server();
    if (!server.available) GTEST_SKIP() << "no test server";
    db::ServiceManager m;
    // The right host and user with one character added to the password leave the password as the
    // only reason for the refusal.
    EXPECT_THROW(m.attach({server.host, server.user, server.password + "x"}), db::Error);
    EXPECT_FALSE(m.attached());
}

}  // namespace

#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "platform/db/Trace.h"
#include "platform/text/Cp1250.h"
#include "tests/support/db/TestDatabase.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <limits>

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::useSuiteConfig();
        path = testdb::freshCopy();
        connection.attach(testdb::localParams(path));
        db::runScript(connection, transaction,
                      "create table T_LICZBY (ID integer, K numeric(18,2), K4 numeric(9,4), K0 smallint, "
                      "S varchar(40), D timestamp, B blob sub_type text)",
                      ";");
        transaction.commit();
    }
    void TearDown() override {
        transaction.rollback();
        connection.detach();
        QFile::remove(path);
    }
    // Inserts one row of T_LICZBY with the given column bound to the value, reads it back.
    void insert(const QString& column, const QVariant& value) {
        db::Query q(connection, transaction);
        q.setSql("delete from T_LICZBY");
        q.execute();
        q.setSql(QString("insert into T_LICZBY (ID, %1) values (1, :V)").arg(column));
        q.bind("V", value);
        q.execute();
    }
    void read(db::Query& q) {
        q.setSql("select * from T_LICZBY");
        q.open();
        ASSERT_FALSE(q.eof());
    }
    QString path;
    db::Connection connection;
    db::Transaction transaction{connection};
};

TEST_F(QueryTest, NumericColumnsReadAndBindExactly) {
    const qint64 max = std::numeric_limits<qint64>::max();
    struct Case {
        db::Decimal bound;
        qint64 units;  // read back at scale 2
        QString text;
    };
    const Case cases[] = {
        {{9999999999999999, 2}, 9999999999999999, "99999999999999.99"},  // 99 999 999 999 999,99
        {{9007199254740993, 2}, 9007199254740993, "90071992547409.93"},  // beyond 2^53
        {{-125, 3}, -12, "-0.12"},                                       // the server would give -0.13
        {{125, 3}, 13, "0.13"},
        {{2147483648, 2}, 2147483648, "21474836.48"},
        {{-5, 0}, -500, "-5.00"},
        {{max, 2}, max, db::Decimal({max, 2}).toString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        insert("K", QVariant::fromValue(c.bound));
        db::Query q(connection, transaction);
        read(q);
        EXPECT_EQ(q.asScaled("K", 2), c.units);
        EXPECT_EQ(q.asDecimal("K"), db::Decimal({c.units, 2}));
        EXPECT_EQ(q.asString("K"), c.text);
    }
    // Fewer decimals than the column: read rounding, same rule.
    insert("K", QVariant::fromValue(db::Decimal{-125, 2}));
    db::Query q(connection, transaction);
    read(q);
    EXPECT_EQ(q.asScaled("K", 1), -12);
    EXPECT_EQ(q.asScaled("K", 0), -1);
    // A value beyond 64 bits at the column's scale is refused, not wrapped.
    EXPECT_THROW(insert("K", QVariant::fromValue(db::Decimal{std::numeric_limits<qint64>::max(), 0})), db::Error);
    // A narrow column refuses what it cannot hold.
    EXPECT_THROW(insert("K0", QVariant::fromValue(db::Decimal{40000, 0})), db::Error);
    insert("K4", QVariant::fromValue(db::Decimal{-1, 5}));
    read(q);
    EXPECT_EQ(q.asDecimal("K4"), db::Decimal({0, 4}));
    // Doubles still bind as doubles; the NULL reads as zero.
    insert("K4", 1.5);
    read(q);
    EXPECT_EQ(q.asScaled("K4", 4), 15000);
    EXPECT_EQ(q.asScaled("K", 2), 0);
    EXPECT_TRUE(q.isNull("K"));
}

// Rows of texts of different lengths and NULLs read field by field in any order, back and forth
// between rows and after a new statement: each value is its own row's.
TEST_F(QueryTest, FieldsOfEveryRowReadInAnyOrder) {
    db::runScript(connection, transaction,
                  "insert into T_LICZBY (ID, K, S) values (1, 1.25, 'a');"
                  "insert into T_LICZBY (ID, K, S) values (2, null, 'dłuższy tekst');"
                  "insert into T_LICZBY (ID, K, S) values (3, -7.5, null);"
                  "insert into T_LICZBY (ID, K, S) values (4, 300, '')",
                  ";");
    const QVariant none;
    const std::vector<std::tuple<qint64, QVariant, qint64>> rows = {
        {1, "a", 125}, {2, QStringLiteral("dłuższy tekst"), 0}, {3, none, -750}, {4, "", 30000}};
    db::Query q(connection, transaction);
    for (int pass = 0; pass < 2; ++pass) {
        q.setSql("select S, K, ID, cast(S as char(20)) as C from T_LICZBY order by ID");
        q.open();
        ASSERT_EQ(q.fetchAll(), 4);
        for (const int r : {3, 0, 2, 1, 2, 0, 3}) {
            const auto& [id, s, k] = rows[size_t(r)];
            SCOPED_TRACE(r);
            EXPECT_EQ(q.value(r, 2).toLongLong(), id);
            EXPECT_EQ(q.value(r, 0), s);
            q.seek(r);
            EXPECT_EQ(q.asScaled(1, 2), k);
            EXPECT_EQ(q.asDecimal(1), q.asDecimal("K"));
            EXPECT_EQ(q.isNull("S"), s.isNull());
            // The stored bytes of texts (a CHAR without its blanks); none for NULL or a number.
            for (const int f : {0, 3}) {
                QByteArrayView b;
                ASSERT_EQ(q.textBytes(f, b), !s.isNull()) << f;
                if (!s.isNull()) EXPECT_EQ(text::fromCp1250(b.data(), int(b.size())), s.toString()) << f;
            }
            QByteArrayView b;
            EXPECT_FALSE(q.textBytes(1, b));
        }
    }
    EXPECT_THROW(q.asDecimal(3), db::Error);
}

TEST_F(QueryTest, TextsTheCodePageCannotHoldAreRefused) {
    for (const QString& name : {QString("José Muñoz"), QString("Иван"), QString("Zoë 😀")}) {
        try {
            insert("S", name);
            ADD_FAILURE() << "stored " << name.toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().startsWith("Znaków „")) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith("nie można zapisać w bazie danych.")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(text::unstorableInCp1250("José Muñoz, Иван"), (QStringList{"ñ", "И", "в", "а", "н"}));
    EXPECT_EQ(text::unstorableInCp1250("Zażółć gęślą jaźń – „€”"), QStringList{});
    EXPECT_EQ(text::unstorableInCp1250("a😀b😀"), QStringList{"😀"});
    EXPECT_THROW(insert("B", QVariant::fromValue(db::Blob{"Søren"})), db::Error);
    db::Query q(connection, transaction);
    q.setSql("select count(*) as N from T_LICZBY");
    q.open();
    EXPECT_EQ(q.asInt("N"), 0);
}

TEST_F(QueryTest, LongTextsBlobsAndDates) {
    const QString big = QString("ąbc").repeated(13334).left(40000);
    EXPECT_THROW(insert("S", big), db::Error);  // never cut silently
    db::Query q(connection, transaction);
    q.setSql("select cast(:T as varchar(32765)) as T from RDB$DATABASE");
    q.bind("T", QString(32766, 'x'));
    EXPECT_THROW(q.open(), db::Error);

    insert("B", big);
    read(q);
    EXPECT_EQ(q.asString("B"), big);

    // Re-binding a name as a blob marks that name, not the last one bound.
    q.setSql("insert into T_LICZBY (ID, S, B) values (2, :S, :B)");
    q.bind("B", "x");
    q.bind("S", "krótki");
    q.bindBlob("B", big);
    q.execute();
    q.setSql("select S, B from T_LICZBY where ID = 2");
    q.open();
    EXPECT_EQ(q.asString("S"), "krótki");
    EXPECT_EQ(q.asString("B"), big);

    const QDateTime when(QDate(2026, 12, 14), QTime(18, 30, 15, 250));
    insert("D", when);
    read(q);
    EXPECT_EQ(q.value("D").toDateTime(), QDateTime(when.date(), QTime(18, 30, 15)));
}

TEST_F(QueryTest, ReattachPreparesStatementsAgain) {
    db::Query q(connection, transaction);
    q.setSql("select count(*) as N from T_LICZBY where ID = :ID");
    q.bind("ID", 1);
    q.open();
    EXPECT_EQ(q.asInt("N"), 0);
    const unsigned long before = connection.generation();
    connection.reattach();
    EXPECT_NE(connection.generation(), before);
    EXPECT_FALSE(transaction.isActive());
    q.open();  // the old statement handle belongs to the old attachment
    EXPECT_EQ(q.asInt("N"), 0);
    insert("S", "po");
    transaction.commit();
    read(q);
    EXPECT_EQ(q.asString("S"), "po");
}

// The server's plan names how each table is read.
TEST_F(QueryTest, PlanNamesTheWayTablesAreRead) {
    db::Query q(connection, transaction);
    const std::pair<const char*, const char*> cases[] = {
        {"select * from T_LICZBY where ID = :ID", "PLAN (T_LICZBY NATURAL)"},
        {"select * from RDB$RELATIONS where RDB$RELATION_NAME = :N", "PLAN (RDB$RELATIONS INDEX (RDB$INDEX_0))"},
    };
    for (const auto& [sql, plan] : cases) {
        q.setSql(sql);
        EXPECT_EQ(q.plan(), plan) << sql;
    }
}

// A cursor whose close failed with the connection must not stay open in the client library:
// the statement opened again reports the lost connection, never "Attempt to reopen an open
// cursor", and works again after a re-attach.
TEST(LostConnection, StatementOpenedAgainReportsTheLostConnection) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    db::useSuiteConfig();
    db::Connection connection;
    connection.attach(serwer.params(serwer.freshCopy()));
    db::Transaction transaction(connection);
    db::Query q(connection, transaction);
    // Many rows: the client library still waits for a batch of them when the connection goes.
    const QString sql = "select A.RDB$FIELD_NAME as N from RDB$FIELDS A, RDB$FIELDS B";
    for (const bool halted : {false, true}) {
        q.setSql(sql);
        q.open();
        ASSERT_FALSE(q.isEmpty());
        ASSERT_TRUE(halted ? serwer.halt() : serwer.restart());
        if (halted) {
            ASSERT_TRUE(serwer.restart());
        }
        for (int i = 0; i < 3; ++i) {
            try {
                q.setSql(sql);
                q.open();
                ADD_FAILURE() << "opened on a lost connection";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.connectionLost()) << e.message().toStdString() << " " << e.gdscode();
            }
        }
        connection.reattach();
        q.setSql(sql);
        q.open();
        EXPECT_FALSE(q.isEmpty());
    }
}

// A server that shuts an attachment down (stopping, or the attachment deleted from
// MON$ATTACHMENTS) refuses to close its cursors and keeps them open. Its client library sends the
// close along with the next statement and drops the answer, and the server then refuses that
// statement with "Attempt to reopen an open cursor" before it tells of the shutdown. The statement
// opened again reports the lost connection, and works after a re-attach; on the embedded engine as
// well, where the next statement meets the shutdown first.
TEST(AttachmentShutDown, StatementOpenedAgainReportsTheLostConnection) {
    db::useSuiteConfig();
    const struct {
        const char* where;
        bool server;
    } cases[] = {{"embedded engine", false}, {"server", true}};
    for (const auto& c : cases) {
        if (c.server && !testdb::server().available) continue;
        const QString path = c.server ? testdb::freshServerCopy() : testdb::freshCopy();
        const db::ConnectParams params = c.server ? testdb::serverParams(path) : testdb::localParams(path);
        db::Connection connection;
        connection.attach(params);
        db::Transaction transaction(connection);
        db::Query q(connection, transaction);
        const QString sql = "select CURRENT_CONNECTION as ID from RDB$RELATIONS where RDB$RELATION_ID < :ID";
        const int rows = 3;
        for (int round = 0; round < 2; ++round) {  // the second on the attachment made again
            SCOPED_TRACE(std::string(c.where) + ", round " + std::to_string(round));
            q.setSql(sql);
            q.bind("ID", rows);
            q.open();
            ASSERT_EQ(q.fetchAll(), rows);
            {
                db::Connection other;
                other.attach(params);
                db::Transaction t(other);
                db::Query kill(other, t);
                kill.setSql("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID");
                kill.bind("ID", q.asInt("ID"));
                kill.execute();
                t.commit();
                // The engine ends the attachment after the commit, not at it: wait until it is gone,
                // or a statement of the loaded machine may still run on it.
                QDeadlineTimer limit(10000);
                for (;;) {
                    db::Transaction look(other);
                    db::Query gone(other, look);
                    gone.setSql("select count(*) as N from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID");
                    gone.bind("ID", q.asInt("ID"));
                    gone.open();
                    const bool left = gone.asInt("N") == 0;
                    gone.close();
                    look.commit();
                    if (left || limit.hasExpired()) break;
                    QThread::msleep(20);
                }
            }
            for (int i = 0; i < 2; ++i) {
                try {
                    q.setSql(sql);
                    q.bind("ID", rows);
                    q.open();
                    ADD_FAILURE() << "opened on an attachment shut down";
                } catch (const db::Error& e) {
                    EXPECT_TRUE(e.connectionLost()) << e.message().toStdString() << " (" << e.sqlcode() << ")";
                }
            }
            connection.reattach();
            q.setSql(sql);
            q.bind("ID", rows);
            q.open();
            EXPECT_EQ(q.fetchAll(), rows);
        }
        transaction.rollback();
        connection.detach();
        if (!c.server) QFile::remove(path);
    }
}

TEST(Errors, LostConnectionIsRecognised) {
    EXPECT_TRUE(db::Error("x", -902, 335544721).connectionLost());   // network_error
    EXPECT_TRUE(db::Error("x", -902, 335544528).connectionLost());   // shutdown
    EXPECT_TRUE(db::Error("x", -902, 335544648).connectionLost());   // conn_lost
    EXPECT_FALSE(db::Error("x", -803, 335544665).connectionLost());  // unique key
    EXPECT_FALSE(db::Error("x").connectionLost());
}

}  // namespace

namespace {
// A trace records what ran while it was on: statements with their values, the rows read from a
// cursor (also those read after the next statement started), and the transactions' ends.
TEST_F(QueryTest, TraceRecordsStatementsValuesRowsAndCommits) {
    db::Query q(connection, transaction);
    q.setSql("insert into T_LICZBY (ID, S) select 1, 'a' from rdb$database union all select 2, 'b' from rdb$database");
    q.execute();  // before the trace: not recorded
    db::Query wiersze(connection, transaction);
    {
        db::Trace trace;
        wiersze.setSql("select ID from T_LICZBY where ID >= :OD order by ID");
        wiersze.bind("od", 1);
        wiersze.open();
        q.setSql("update T_LICZBY set B = :B where ID = 2");
        q.bindBlob("B", "tekst");
        q.execute();
        wiersze.next();
        wiersze.next();  // past the last row
        transaction.commitRetaining();
        transaction.commit();
        const auto& s = trace.statements();
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0].kind, db::TracedStatement::Statement);
        EXPECT_EQ(s[0].sql, "select ID from T_LICZBY where ID >= :OD order by ID");
        ASSERT_EQ(s[0].params.size(), 1u);
        EXPECT_EQ(s[0].params[0].first, "OD");
        EXPECT_EQ(s[0].params[0].second.toInt(), 1);
        EXPECT_TRUE(s[0].cursor);
        EXPECT_EQ(s[0].rows, 2);
        EXPECT_FALSE(s[1].cursor);
        ASSERT_EQ(s[1].params.size(), 1u);
        EXPECT_EQ(s[1].params[0].second.value<db::Blob>().text, "tekst");
        EXPECT_EQ(s[2].kind, db::TracedStatement::CommitRetaining);
        EXPECT_EQ(s[3].kind, db::TracedStatement::Commit);
    }
    EXPECT_EQ(db::Trace::current(), nullptr);
    // Rows read after the trace ended belong to no trace, a later one included.
    wiersze.open();
    db::Trace later;
    wiersze.next();
    EXPECT_TRUE(later.statements().empty());
}

// Statements a connection ran are kept prepared for their next run: one per text however often
// it runs, two at once when two queries read the same text together, and no more than the limit.
TEST_F(QueryTest, StatementsAreKeptForTheirNextRun) {
    // Monitoring tables are read afresh by each transaction.
    auto prepared = [&](const QString& text) {
        db::Transaction mt(connection);
        db::Query m(connection, mt);
        m.setSql(text.isEmpty()
                     ? "select count(*) as N from MON$STATEMENTS where MON$ATTACHMENT_ID = current_connection"
                     : "select count(*) as N from MON$STATEMENTS where MON$ATTACHMENT_ID = current_connection"
                       " and MON$SQL_TEXT = :T");
        if (!text.isEmpty()) m.bind("T", text);
        m.open();
        const qint64 n = m.asInt("N");
        m.close();
        mt.commit();
        return n;
    };
    const QString text = "select ID from T_LICZBY where ID >= ? order by ID";
    insert("S", "a");
    for (int i = 0; i < 20; ++i) {
        db::Query q(connection, transaction);
        q.setSql("select ID from T_LICZBY where ID >= :OD order by ID");
        q.bind("OD", i % 2);
        q.open();
        EXPECT_EQ(q.asInt("ID"), 1);
    }
    EXPECT_EQ(prepared(text), 1);
    {
        db::Query a(connection, transaction), b(connection, transaction);
        for (db::Query* q : {&a, &b}) {
            q->setSql("select ID from T_LICZBY where ID >= :OD order by ID");
            q->bind("OD", 0);
        }
        a.open();
        b.open();  // a's cursor stays where it was
        EXPECT_EQ(a.asInt("ID"), 1);
        EXPECT_EQ(b.asInt("ID"), 1);
        EXPECT_FALSE(a.next());
        EXPECT_FALSE(b.next());
    }
    EXPECT_EQ(prepared(text), 2);
    for (int i = 0; i < 2 * db::detail::StatementCache::kLimit; ++i) {
        db::Query q(connection, transaction);
        q.setSql(QString("select %1 as N from RDB$DATABASE").arg(i));
        q.open();
        EXPECT_EQ(q.asInt("N"), i);
    }
    EXPECT_LE(prepared({}), db::detail::StatementCache::kLimit + 2);
}

// A change of a table, by a statement or a script on any connection of the process, reaches the
// statements kept by every connection, and its own kept statements never keep a connection from
// dropping a table.
TEST_F(QueryTest, KeptStatementsFollowChangedAndDroppedTables) {
    db::Connection other;
    other.attach(testdb::localParams(path));
    db::Transaction t2(other);
    auto columns = [&] {
        db::Query q(other, t2);
        q.setSql("select * from T_LICZBY");
        q.open();
        const int n = q.fieldCount();
        t2.commit();
        return n;
    };
    const int before = columns();
    {
        db::Query q(connection, transaction);
        q.setSql("alter table T_LICZBY add NOWA integer");
        q.execute();
        transaction.commit();
    }
    EXPECT_EQ(columns(), before + 1);
    db::runScript(connection, transaction, "alter table T_LICZBY add NOWA2 integer", ";");
    transaction.commit();
    EXPECT_EQ(columns(), before + 2);
    other.detach();
    insert("S", "a");
    {
        db::Query mine(connection, transaction);
        read(mine);  // kept by this connection once it goes
    }
    transaction.commit();
    EXPECT_NO_THROW(db::runScript(connection, transaction, "drop table T_LICZBY", ";"));
    transaction.commit();
    db::Query q(connection, transaction);
    q.setSql("select * from T_LICZBY");
    EXPECT_THROW(q.open(), db::Error);
}
// Parameters of a procedure are read once per attachment; a procedure changed or dropped
// afterwards (an upgrade) is called as it is declared now.
TEST_F(QueryTest, ProceduresChangedAfterTheirFirstCallAreCalledAsTheyAreNow) {
    db::runScript(connection, transaction,
                  "create table T_WYWOLANIA (A integer, B integer)^"
                  "create procedure P_ZAPISZ (A integer) as begin insert into T_WYWOLANIA (A) values (:A); end^",
                  "^");
    transaction.commit();
    auto rows = [&] {
        db::Query q(connection, transaction);
        q.setSql("select coalesce(A, -1) || ':' || coalesce(B, -1) as W from T_WYWOLANIA order by 1");
        q.open();
        QStringList w;
        for (int n = q.fetchAll(), i = 0; i < n; ++i, q.next()) w << q.asString("W");
        return w;
    };
    db::executeProcedure(connection, transaction, "P_ZAPISZ", {{"A", 1}});
    transaction.commit();
    auto alter = [&](const QString& sql) {
        db::runScript(connection, transaction, sql + "^", "^");
        transaction.commit();
    };
    // A parameter added: the old list would leave it out.
    alter(
        "alter procedure P_ZAPISZ (A integer, B integer) as begin insert into T_WYWOLANIA (A, B) values (:A, :B); end");
    db::executeProcedure(connection, transaction, "P_ZAPISZ", {{"A", 2}, {"B", 3}});
    // A parameter taken away: the old list would name it.
    alter("alter procedure P_ZAPISZ (B integer) as begin insert into T_WYWOLANIA (B) values (:B); end");
    db::executeProcedure(connection, transaction, "P_ZAPISZ", {{"B", 4}});
    EXPECT_EQ(rows(), (QStringList{"-1:4", "1:-1", "2:3"}));
    EXPECT_THROW(db::executeProcedure(connection, transaction, "P_ZAPISZ", {{"A", 5}}), db::Error);
    transaction.commit();
    alter("drop procedure P_ZAPISZ");
    try {
        db::executeProcedure(connection, transaction, "P_ZAPISZ", {{"B", 6}});
        ADD_FAILURE() << "a dropped procedure was called";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "Procedura nie istnieje: P_ZAPISZ");
    }
}
}  // namespace

/*
 * Runs the SQL, procedure, script and unit-of-work helpers against a test database and checks both
 * the rows they leave and the messages a failure produces. Failing calls sit inside msg::guarded
 * while a MessageRecorder is alive, so the error ends the lambda and its text can be compared
 * afterwards. Results are mostly read back through the shared queries of Proc, so what a test
 * reads depends on the last helper that opened that query.
 */
#include "core/Procedury.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Procedury : public testdb::DbTest {};

// The select must name its result N, because the value is read by that name. Proc->Query2 is taken
// over by the call.
int count(const QString& sql, const db::Params& params = {}) {
    Otworz_Query2(sql, params);
    return int(Proc->Query2.asInt("N"));
}

// A handler that stops at a failed statement: what ran before it stays.
TEST_F(Procedury, RejectedStatementShowsItsTextStopsHandlerAndKeepsEarlierWork) {
    msg::MessageRecorder boxes;
    bool reachedEnd = false;
    const QString bad = "insert into TEST_T (ID, NAZWA) values (1, 'duplikat')";
    msg::guarded([&] {
        // Takes ID 1, which the bad statement then repeats, so the second insert is the one
        // refused.
        Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (:ID, :N)", {{"ID", 1}, {"N", "pierwszy"}});
        Wykonaj_sql(bad);
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), bad);
    EXPECT_EQ(count("select count(*) as N from TEST_T"), 1);
}

TEST_F(Procedury, BoundValuesKeepQuotesAndPolishLetters) {
    // Pasted into the statement, the apostrophe would end the literal and the rest would be read
    // as SQL; bound, it stays text. The Polish letters test the conversion both ways.
    const QString tricky = "O'Brien; drop table TEST_T -- Żółć";
    Wykonaj_sql("insert into TEST_T (ID, NAZWA, KWOTA) values (:ID, :N, :K)", {{"ID", 7}, {"N", tricky}, {"K", 12.35}});
    // An assertion, since the lines below read the current row and need one to be there.
    ASSERT_EQ(Otworz_Query1("select * from TEST_T where NAZWA = :N", {{"N", tricky}}), 1);
    EXPECT_EQ(Proc->Query1.asString("NAZWA"), tricky);
    EXPECT_EQ(Proc->Query1.asString("KWOTA"), "12.35");
    EXPECT_DOUBLE_EQ(Proc->Query1.asDouble("KWOTA"), 12.35);
}

TEST_F(Procedury, BlobParameterRoundTrips) {
    QString memo = "Uwagi: ";
    // Gives 7 + 5000 * 3 = 15007 characters.
    for (int i = 0; i < 5000; ++i) memo += "ąę ";
    Wykonaj_sql("insert into TEST_T (ID) values (1)");
    Wykonaj_sql_blob("update TEST_T set NOTKA = :p1 where ID = :ID", memo, {{"ID", 1}});
    Otworz_Query1("select NOTKA from TEST_T");
    EXPECT_EQ(Proc->Query1.asString("NOTKA"), memo);
}

TEST_F(Procedury, ProcedureFailuresShowOneMessage) {
    // The third name carries a second statement after a semicolon; it must fail as a name, with
    // the same single message.
    for (const QString name : {"NIE_MA_TAKIEJ", "TEST_BEZ_POM", "X; drop table TEST_T"}) {
        msg::MessageRecorder boxes;
        bool reachedEnd = false;
        msg::guarded([&] {
            Wykonaj_procedure(name, 1);
            reachedEnd = true;
        });
        EXPECT_FALSE(reachedEnd) << name.toStdString();
        EXPECT_EQ(boxes.texts(), QStringList{"Nieudane wykonanie procedury !"}) << name.toStdString();
    }
}

TEST_F(Procedury, StatementAfterProcedureSeesItsChangesAndViceVersa) {
    Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (1, 'przed')");
    // The count of 2 below needs both the inserted row and the one the procedure adds.
    Wykonaj_procedure("TEST_DODAJ", 2, 0, 0, "z procedury");
    EXPECT_EQ(count("select count(*) as N from TEST_T"), 2);
    Wykonaj_sql("update TEST_T set NAZWA = 'po' where ID = 2");
    // The procedure's transaction sees the statement committed before it.
    msg::MessageRecorder boxes;
    msg::guarded([] { Wykonaj_procedure("TEST_DODAJ", 2, 0, 0, "duplikat"); });
    EXPECT_EQ(boxes.texts(), QStringList{"Nieudane wykonanie procedury !"});
}

TEST_F(Procedury, MissingScriptNamesTheFile) {
    msg::MessageRecorder boxes;
    msg::guarded([] { Wykonaj_skrypt("nie_ma.sql"); });
    EXPECT_EQ(boxes.texts(), QStringList{"Nieudane wykonanie skryptu nie_ma.sql !!!"});
}

TEST_F(Procedury, ScriptRunsStatementsSeparatedByTerminator) {
    QTemporaryDir dir;
    const QString file = dir.filePath("skrypt.sql");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create table TEST_S (A integer)???\ninsert into TEST_S values (1)???\n-- koniec\n");
    // Closing flushes the text to disk before the script is read.
    f.close();
    Wykonaj_skrypt(file);
    EXPECT_EQ(count("select count(*) as N from TEST_S"), 1);
}

TEST_F(Procedury, CzyscTempClearsOnlyThisWorkstationsRows) {
    for (int n : {1, 11}) {
        // Pads the number to two digits: 1 gives TEMP_01, 11 gives TEMP_11.
        const QString table = QString("TEMP_%1").arg(n, 2, 10, QChar('0'));
        Wykonaj_sql("insert into " + table + " (KOMP) values ('TESTKOMP')");
        Wykonaj_sql("insert into " + table + " (KOMP) values ('INNY')");
        Czysc_temp(n);
        EXPECT_EQ(count("select count(*) as N from " + table + " where KOMP = 'TESTKOMP'"), 0) << n;
        EXPECT_EQ(count("select count(*) as N from " + table + " where KOMP = 'INNY'"), 1) << n;
    }
}

TEST_F(Procedury, EmptySelectGivesZeroAndAnOpenEmptyQuery) {
    EXPECT_EQ(Otworz_Query1("select * from TEST_T"), 0);
    EXPECT_TRUE(Proc->Query1.isOpen());
    EXPECT_TRUE(Proc->Query1.eof());
}

TEST_F(Procedury, UnitOfWorkRollsBackWholeOnThirdStatement) {
    msg::MessageRecorder boxes;
    msg::guarded([] {
        Jednostka_pracy([] {
            Wykonaj_sql("insert into TEST_T (ID) values (1)");
            Wykonaj_procedure("TEST_DODAJ", 2);
            // Repeats ID 1, so the unit fails after two writes, one of them made by a procedure;
            // both must go.
            Wykonaj_sql("insert into TEST_T (ID) values (1)");
        });
    });
    EXPECT_EQ(boxes.texts(), QStringList{"insert into TEST_T (ID) values (1)"});
    EXPECT_EQ(count("select count(*) as N from TEST_T"), 0);
    // The transaction is usable again and commits at the end of a good unit.
    Jednostka_pracy([] {
        Wykonaj_sql("insert into TEST_T (ID) values (1)");
        // An inner unit joins the outer one: when it ends, the outer is still open, as the next
        // line checks.
        Jednostka_pracy([] { Wykonaj_procedure("TEST_DODAJ", 2); });
        EXPECT_TRUE(W_jednostce_pracy());
    });
    EXPECT_FALSE(W_jednostce_pracy());
    // A second connection sees committed rows only, so a count of 2 proves the commit.
    db::Connection other;
    other.attach(testdb::localParams(path));
    db::Transaction t(other);
    db::Query q(other, t);
    q.setSql("select count(*) as N from TEST_T");
    q.open();
    EXPECT_EQ(q.asInt("N"), 2);
}

TEST_F(Procedury, InsertReturningGivesOwnKey) {
    // Query4 is used directly here, so the transaction is started by hand first.
    Proc->IBTransaction1.ensureStarted();
    Proc->Query4.setSql("insert into TEST_T (ID, NAZWA) values (:ID, 'x') returning ID");
    Proc->Query4.bind("ID", 42);
    Proc->Query4.execute();
    EXPECT_EQ(Proc->Query4.asInt("ID"), 42);
}

}  // namespace

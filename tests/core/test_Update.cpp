/*
 * Tests Aktualizuj_baze, which reads the database's version and runs the upgrade scripts from the
 * current folder until version 2.31 is reached. The Chain tests check order, messages, failure and
 * locking, mostly with small scripts that log their own names. The Upgrade tests build a 2.03
 * database in a file, run the shipped scripts on it and compare schema and data with what is
 * expected. The current folder, Proc and Nazwa_komputera are shared by the whole process, so tests
 * that change the folder or create Proc put them back.
 */
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Update.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <map>
#include <thread>

namespace {

// In running order. A name is the version the script leads to, so 118 takes 1.17 to 1.18; the
// exception is 130, which takes 1.29 to 2.00.
const QStringList kSkrypty = {"118", "119", "120", "121", "122", "123", "124", "125", "126", "127", "128",
                              "129", "130", "201", "202", "203", "204", "205", "206", "207", "208", "209",
                              "210", "211", "212", "213", "214", "215", "216", "217", "218", "219", "220",
                              "221", "222", "223", "224", "225", "226", "227", "228", "229", "230", "231"};
// The repair scripts, each run just before its step.
const QStringList kNaprawy = {"204-naprawa", "206-naprawa", "213-naprawa"};
// Every script the chain runs from 1.17, in its order.
QStringList Kolejnosc(const QStringList& kroki) {
    QStringList out;
    for (const QString& k : kroki) {
        // A repair goes directly before its own step: 203 and 204 give 203, 204-naprawa, 204.
        if (kNaprawy.contains(k + "-naprawa")) out << k + "-naprawa";
        out << k;
    }
    return out;
}

// Runs the chain in a folder of scripts, as the program does from its own folder.
class Chain : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A lock that is never released fails the test within seconds, not the program's minutes.
        Upgrade_lock_wait = std::chrono::seconds(20);
        previous = QDir::currentPath();
        // The chain opens its scripts by bare name, so the current folder decides which ones run.
        // It belongs to the whole process, hence the saved path.
        QDir::setCurrent(folder.path());
    }
    void TearDown() override {
        // The folder is left before its QTemporaryDir is destroyed together with the fixture, so
        // the process does not stay in a removed directory.
        QDir::setCurrent(previous);
        Upgrade_lock_wait = std::chrono::minutes(10);
        DbTest::TearDown();
    }
    // Scripts that record themselves in TEST_T and move the version as the shipped ones do.
    void writeLoggingScripts() {
        // Entry i is the version script i starts from and entry i + 1 the one it moves to. The two
        // lists must therefore stay equally long and in step.
        const QStringList from = {"1.17", "1.18", "1.19", "1.20", "1.21", "1.22", "1.23", "1.24", "1.25",
                                  "1.26", "1.27", "1.28", "1.29", "2.00", "2.01", "2.02", "2.03", "2.04",
                                  "2.05", "2.06", "2.07", "2.08", "2.09", "2.10", "2.11", "2.12", "2.13",
                                  "2.14", "2.15", "2.16", "2.17", "2.18", "2.19", "2.20", "2.21", "2.22",
                                  "2.23", "2.24", "2.25", "2.26", "2.27", "2.28", "2.29", "2.30"};
        for (int i = 0; i < kSkrypty.size(); ++i) {
            // The last script has no next entry and ends the chain at 2.31.
            const QString to = i + 1 < from.size() ? from[i + 1] : "2.31";
            QFile f(kSkrypty[i] + ".sql");
            f.open(QIODevice::WriteOnly);
            // The row's ID is the number of rows so far plus one, so the IDs record the order in
            // which the scripts ran. The second statement moves the version on, as the chain's
            // next step needs.
            f.write(QString("insert into TEST_T (ID, NAZWA) select count(*) + 1, '%1' from TEST_T???\n"
                            "update PROGRAM set VER_BASE = '%2'???\n")
                        .arg(kSkrypty[i], to)
                        .toLatin1());
        }
        for (const QString& n : kNaprawy) {
            QFile f(n + ".sql");
            f.open(QIODevice::WriteOnly);
            // A repair logs itself but leaves VER_BASE alone; the version moves with the step that
            // follows.
            f.write(
                QString("insert into TEST_T (ID, NAZWA) select count(*) + 1, '%1' from TEST_T???\n").arg(n).toLatin1());
        }
    }
    void setVersion(const QString& v) { Wykonaj_sql("update PROGRAM set VER_BASE = :V", {{"V", v}}); }
    // Names of the scripts that ran, in running order.
    QStringList ran() {
        QStringList out;
        const int n = Otworz_Query7("select NAZWA from TEST_T order by ID");
        // The query already stands on its first row after opening, so the value is read before
        // next().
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
    // goesOn is the expected return value: whether the program may continue with this database.
    struct Case {
        QString version;
        QStringList scripts;
        QStringList messages;
        bool goesOn;
    };
    // 2.4 counts as newer than 2.31, and so does 2.31 with a trailing blank, so versions do not
    // compare as numbered parts, where 4 would be below 31. Versions from before the chain's
    // start, 1.10 and the empty one, run nothing, show nothing and let the program go on.
    const Case cases[] = {
        {"2.31", {}, {}, true},
        {"1.17", Kolejnosc(kSkrypty), {upgraded}, true},
        {"1.29",
         Kolejnosc({"130", "201", "202", "203", "204", "205", "206", "207", "208", "209", "210",
                    "211", "212", "213", "214", "215", "216", "217", "218", "219", "220", "221",
                    "222", "223", "224", "225", "226", "227", "228", "229", "230", "231"}),
         {upgraded},
         true},
        {"2.32", {}, {newer}, false},
        {"2.4", {}, {newer}, false},
        {"2.31 ", {}, {newer}, false},
        {"1.10", {}, {}, true},
        {"", {}, {}, true},
    };
    for (const Case& c : cases) {
        // Empties the log, so ran() shows this case alone and its IDs start from 1 again.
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
    // Takes away the step from 1.22 to 1.23, so a chain starting at 1.21 gets through one script.
    QFile::remove("123.sql");
    setVersion("1.21");
    msg::MessageRecorder boxes;
    EXPECT_FALSE(Aktualizuj_baze());
    EXPECT_EQ(ran(), QStringList{"122"});
    EXPECT_EQ(boxes.texts(), QStringList{"Nieudane wykonanie skryptu 123.sql !!!"});
    // The version stays at the last finished step, so a later run can go on from there without
    // repeating 122.
    EXPECT_EQ(Wersja_bazy(), "1.22");
}

TEST_F(Chain, ShippedScriptsBringVersion117To231) {
    const QDir shipped(qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql/upgrade");
    // A copy also fails when the target already exists; the temporary folder starts out empty, so
    // here a failure points to the source.
    for (const QString& s : kSkrypty + kNaprawy)
        ASSERT_TRUE(QFile::copy(shipped.filePath(s + ".sql"), s + ".sql")) << s.toStdString();
    // Sets just the version text back. The tables are those of the test database, so the scripts
    // have to run on that schema.
    setVersion("1.17");
    msg::MessageRecorder boxes;
    EXPECT_TRUE(Aktualizuj_baze());
    EXPECT_EQ(Wersja_bazy(), "2.31");
    EXPECT_EQ(boxes.texts(), QStringList{"Baza danych została uaktualniona do nowej wersji !"});
}

TEST_F(Chain, AWorkstationThatWaitedForTheLockRunsNothingTheOtherAlreadyRan) {
    writeLoggingScripts();
    setVersion("2.02");
    // The other workstation holds the PROGRAM row while it upgrades, then records 2.31.
    std::promise<void> locked;
    // Works on its own connection and transaction, as a separate workstation would; a lock
    // conflicts between transactions, not within one.
    std::thread other([&] {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        db::Query q(c, tr);
        q.setSql("select VER_BASE from PROGRAM with lock");
        q.open();
        // The lock is taken on rows as they are fetched, so the row must be read before the other
        // side is told that it is held.
        q.fetchAll();
        q.close();
        locked.set_value();
        // Keeps the row locked while the main thread enters the upgrade. It is far below the 20
        // seconds the fixture allows for waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // Records the final version without running a script, so an entry in TEST_T could come
        // from the main thread's chain only.
        q.setSql("update PROGRAM set VER_BASE = '2.31'");
        q.execute();
        tr.commit();
        c.detach();
    });
    // Without this wait the main thread could get the row first and run the whole chain itself.
    locked.get_future().wait();
    msg::MessageRecorder boxes;
    EXPECT_TRUE(Aktualizuj_baze());
    other.join();
    // Holds if the version is read after the lock is obtained. Deciding on the 2.02 seen before it
    // would run 203 and the rest a second time.
    EXPECT_TRUE(ran().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A database made by the create scripts in a folder, in name order.
void makeDatabase(const QString& path, const QString& folder) {
    db::Connection c;
    c.create(testdb::localParams(path));
    db::Transaction tr(c);
    const QDir dir(folder);
    // Name order is running order, so a file must sort after those whose objects it uses.
    const QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    // A failed assertion leaves just this function, so callers have to test HasFatalFailure before
    // they use the database.
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        db::runScript(c, tr, text::fromCp1250(file.readAll()), "???");
        // Commits after each file, so the tables it made can be used by the next one, while the
        // transaction stays open.
        tr.commitRetaining();
    }
    tr.commit();
    c.detach();
}

// One line per user object of the database and per property that a schema step may change:
// tables and views, columns (type, collation, null flag, domain, default), domains, indexes
// and constraints with their columns, triggers and procedures with their source, generators.
// Names the engine gives (RDB$...) are left out; the lines then describe what they name.
QStringList catalog(const QString& path) {
    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    db::Query q(c, tr);
    QStringList out;
    // Runs one select and hands each row to line as trimmed texts; the system tables pad names
    // with blanks. All selects share the query q, so line must not open another one on it.
    auto read = [&](const QString& kind, const QString& sql, auto&& line) {
        q.setSql(sql);
        q.open();
        for (bool row = !q.isEmpty(); row; row = q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i) cols << q.value(i).toString().trimmed();
            line(kind, cols);
        }
        q.close();
    };
    auto plain = [&](const QString& kind, const QStringList& cols) { out << kind + " " + cols.join(" | "); };
    read("relation",
         "select RDB$RELATION_NAME, RDB$VIEW_SOURCE from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", plain);
    // Reads no column position, so a column that an upgrade appends at the end equals one the
    // create script has in the middle. A domain name made by the engine is blanked, because it
    // differs between databases; the type read through it is what counts.
    read("column",
         "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
         "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID, coalesce(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID), "
         "coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
         "case when RF.RDB$FIELD_SOURCE starting with 'RDB$' then '' else RF.RDB$FIELD_SOURCE end, "
         "coalesce(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
         "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
         "where coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0",
         plain);
    read("domain",
         "select RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$FIELD_SCALE, RDB$CHARACTER_SET_ID, "
         "RDB$COLLATION_ID, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$VALIDATION_SOURCE from RDB$FIELDS "
         "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting with 'RDB$'",
         plain);
    // Index name to its columns in index order. It has to be filled before the index select, whose
    // lines look their columns up here.
    std::map<QString, QStringList> segments;
    read("",
         "select RDB$INDEX_NAME, RDB$FIELD_NAME from RDB$INDEX_SEGMENTS order by RDB$INDEX_NAME, RDB$FIELD_POSITION",
         [&](const QString&, const QStringList& cols) { segments[cols[0]] << cols[1]; });
    // The left join keeps indexes that belong to no constraint. For a foreign key the table it
    // refers to is read, since the name of the index behind it may be the engine's own.
    read("index",
         "select I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, coalesce(I.RDB$UNIQUE_FLAG, 0), coalesce(I.RDB$INDEX_TYPE, 0), "
         "coalesce(I.RDB$INDEX_INACTIVE, 0), I.RDB$EXPRESSION_SOURCE, RC.RDB$CONSTRAINT_TYPE, "
         "(select RDB$RELATION_NAME from RDB$INDICES P where P.RDB$INDEX_NAME = I.RDB$FOREIGN_KEY) "
         "from RDB$INDICES I left join RDB$RELATION_CONSTRAINTS RC on RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
         "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0",
         [&](const QString& kind, QStringList cols) {
             // The name is kept before it is cleared, as the segments are found by it. Cleared,
             // two primary keys with different engine names but the same table and columns give
             // equal lines.
             const QString name = cols[0];
             if (name.startsWith("RDB$")) cols[0].clear();
             out << kind + " " + cols.join(" | ") + " (" + segments[name].join(", ") + ")";
         });
    read("trigger",
         "select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
         "coalesce(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = "
         "0",
         plain);
    read("procedure",
         "select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
         plain);
    read("parameter",
         "select P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
         "F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE "
         "from RDB$PROCEDURE_PARAMETERS P join RDB$FIELDS F on F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
         "where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0",
         plain);
    // Names only: the current value depends on use and is not part of the schema.
    read("generator", "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", plain);
    read("exception",
         "select RDB$EXCEPTION_NAME, RDB$MESSAGE from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", plain);
    tr.commit();
    c.detach();
    // The selects set no order of their own, so sorting makes the lists and the differences
    // between them repeatable.
    out.sort();
    return out;
}

// The object's kind and category answers, read by name: one "kind | category" line per GUS row.
QStringList gusAnswers(const QString& path) {
    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    db::Query q(c, tr);
    // Reads the dictionary texts and not the codes, because the upgrade changes the codes. The
    // left joins keep a row whose code has no dictionary entry, which then shows as an empty text
    // and not as a missing line.
    q.setSql(
        "select coalesce(O.NAZWA_RODZ, ''), coalesce(K.NAZWA_KAT, '') from GUS G "
        "left join OBIEKTY O on O.KOD_RODZ = G.RODZAJ_OBIEKTU left join KATEGORIE K on K.KOD_KAT = G.KATEGORIA "
        "order by G.NAZWA_OBIEKTU");
    q.open();
    QStringList out;
    for (bool row = !q.isEmpty(); row; row = q.next()) out << q.value(0).toString() + " | " + q.value(1).toString();
    q.close();
    tr.commit();
    c.detach();
    return out;
}

// The lines of the first list that the second lacks. It looks one way and ignores how often a line
// occurs, so a full comparison takes two calls.
QStringList missingFrom(const QStringList& lines, const QStringList& other) {
    QStringList out;
    for (const QString& l : lines)
        if (!other.contains(l)) out << l;
    return out;
}

// A database made as version 2.03 and brought up by the shipped chain has what a new database has.
TEST(Upgrade, A203DatabaseUpgradedByTheChainHasTheSchemaOfANewDatabaseAndKeepsItsAnswers) {
    // A plain TEST has no database fixture, so the configuration is set here, before the first
    // database is created.
    db::useSuiteConfig();
    const QString source = qEnvironmentVariable("WIRU_SOURCE_DIR");
    QTemporaryDir dir;
    const QString fresh = dir.path() + "/nowa.fdb", old = dir.path() + "/stara.fdb";
    makeDatabase(fresh, source + "/sql/create");
    makeDatabase(old, source + "/tests/core/schema_203");
    if (HasFatalFailure()) return;
    // One object per old kind code, with the categories in turn: the upgrade renumbers both dictionaries.
    {
        db::Connection c;
        c.attach(testdb::localParams(old));
        db::Transaction tr(c);
        // Rows already in GUS are removed, so that exactly the sixteen below are compared.
        QString script = "delete from GUS???\n";
        const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
        // The categories go 1 to 9 and start again, so row 9 has category 1 and row 15 has
        // category 7. The two-digit names sort as text in the order of insertion, which gusAnswers
        // relies on.
        for (int i = 0; i < 16; ++i)
            script += QString("insert into GUS (NAZWA_OBIEKTU, RODZAJ_OBIEKTU, KATEGORIA) values ('%1', %2, %3)???\n")
                          .arg(i, 2, 10, QChar('0'))
                          .arg(kinds[i])
                          .arg(i % 9 + 1);
        db::runScript(c, tr, script, "???");
        tr.commit();
        c.detach();
    }
    // Has to be read before the chain runs, while the old dictionaries are still there.
    const QStringList answersBefore = gusAnswers(old);

    const QDir shipped(source + "/sql/upgrade");
    for (const QString& s : kSkrypty + kNaprawy)
        ASSERT_TRUE(QFile::copy(shipped.filePath(s + ".sql"), dir.filePath(s + ".sql")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The chain works through the global Proc, which the fixture provides elsewhere; here it is
    // created and connected to the old database by hand.
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(old));
    Nazwa_komputera = "TESTKOMP";
    {
        msg::MessageRecorder boxes;
        // Confirms the starting point: from 2.03 the chain begins with 204 and its repair.
        EXPECT_EQ(Wersja_bazy(), "2.03");
        EXPECT_TRUE(Aktualizuj_baze());
        EXPECT_EQ(Wersja_bazy(), "2.31");
        EXPECT_EQ(boxes.texts(), QStringList{"Baza danych została uaktualniona do nowej wersji !"});
    }
    // Released before the checks below attach to the same file on connections of their own.
    delete Proc;
    Proc = nullptr;
    QDir::setCurrent(previous);

    // Each object keeps its answers; the three kinds the new form no longer names go to their nearest.
    QStringList expected;
    // Taken by value, because replace changes the text in place. The bar in each pattern ties it
    // to the end of the kind, so a category text is never altered.
    for (QString line : answersBefore) {
        line.replace("inny obiekt hotelowy |", "pozostałe niesklasyfikowane |")
            .replace("szkolne schronisko młodzieżowe |", "schronisko młodzieżowe |")
            .replace("zespół domków turystycznych |", "zespół ogólnodostępnych domków turystycznych |");
        expected << line;
    }
    // Two empty lists would also be equal, so the number of rows is checked first.
    EXPECT_EQ(answersBefore.size(), 16);
    EXPECT_EQ(gusAnswers(old).join("\n").toStdString(), expected.join("\n").toStdString());

    const QStringList made = catalog(fresh), upgraded = catalog(old);
    // Guards against a catalog that reads little or nothing, which would make both differences
    // below empty.
    EXPECT_TRUE(made.size() > 500) << made.size();
    // Joined into one text, so that a failure prints the differing lines themselves.
    EXPECT_EQ(missingFrom(made, upgraded).join("\n").toStdString(), "") << "missing after the upgrade";
    EXPECT_EQ(missingFrom(upgraded, made).join("\n").toStdString(), "") << "left by the upgrade, not in a new database";
}

// Payment rows written before the rows were marked: the upgrade takes as a document's own only its
// first row outside its stays, dated with it, of a document paid at issue other than by card (a
// receipt other than by transfer), and a card document's first card row; every other row stays a
// later payment. Saved again unchanged afterwards, each document keeps every row as it was, books
// nothing more, and its open item is its amount less its payments.
TEST(Upgrade, TheGuessOfARowsOwnerHoldsOnAnOldDatabase) {
    db::useSuiteConfig();
    const QString source = qEnvironmentVariable("WIRU_SOURCE_DIR");
    QTemporaryDir dir;
    const QString old = dir.path() + "/stara.fdb";
    makeDatabase(old, source + "/tests/core/schema_203");
    if (HasFatalFailure()) return;
    struct Dokument {
        int id;
        // opis serves the failure trace only.
        const char *typ, *opis;
        // Form of payment: 1 is cash, 3 is card, and the rest is treated as transfer when the
        // document is saved below.
        int nr_fo;
        // Paid at issue, the document's amount, and what is still open after all its payments.
        const char *zap, *kwota, *otwarte;
    };
    // Each document asks its amount, dated 2026-03-01.
    const Dokument dokumenty[] = {
        {1, "FS", "cash invoice paid at issue", 1, "123", "123", "0"},
        {2, "FS", "transfer invoice paid later in cash and by card", 2, "0", "123", "50"},
        {3, "FS", "cash invoice partly paid at issue, the rest later", 1, "100", "123", "0"},
        {4, "FS", "cash invoice of a stay with an advance", 1, "123", "123", "0"},
        {5, "FS", "card invoice settled with the bank", 3, "123", "123", "0"},
        {6, "PA", "cash receipt", 1, "61.5", "61.5", "0"},
        {7, "PA", "transfer receipt paid by bank the same day", 2, "61.5", "61.5", "0"},
        {8, "FS", "transfer invoice paid in cash the same day", 2, "0", "123", "73"},
        {9, "FZ", "cash purchase paid at issue", 1, "246", "246", "0"},
        {10, "FS", "cash invoice whose only row is of another day", 1, "123", "123", "0"},
    };
    struct Wiersz {
        int id_kasa, id_dok;
        const char *typ, *data, *wart;
        // Not zero when the row belongs to a stay, as the advance of document 4 does.
        int id_pb;
        // wlasny is the mark expected in Z_DOK after the upgrade: T for the document's own
        // payment, N for a later one.
        const char *p, *wlasny;
    };
    const Wiersz wiersze[] = {
        {101, 1, "KP", "2026-03-01", "123", 0, "", "T"},  {102, 2, "KP", "2026-03-20", "50", 0, "", "N"},
        {103, 3, "KP", "2026-03-01", "100", 0, "", "T"},  {104, 3, "KP", "2026-03-20", "23", 0, "", "N"},
        {105, 4, "KP", "2026-02-20", "50", 7, "", "N"},   {106, 4, "KP", "2026-03-01", "73", 0, "", "T"},
        {107, 5, "BP", "2026-03-25", "123", 0, "K", "N"}, {108, 5, "BW", "2026-03-25", "2.46", 0, "P", "N"},
        {109, 6, "KP", "2026-03-01", "61.5", 0, "", "T"}, {110, 7, "BP", "2026-03-01", "61.5", 0, "", "N"},
        {111, 8, "KP", "2026-03-01", "50", 0, "", "N"},   {112, 9, "KW", "2026-03-01", "246", 0, "", "T"},
        {113, 10, "KP", "2026-03-05", "123", 0, "", "N"},
    };
    {
        db::Connection c;
        c.attach(testdb::localParams(old));
        db::Transaction tr(c);
        QString script;
        for (const Dokument& d : dokumenty) {
            // %1 serves as key, number and full number, so document 3 becomes 3/2026. Amounts go
            // in unquoted and so need a decimal point.
            script += QString(
                          "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_WST, DATA_SPR, NR_FO,"
                          " ZAP, WART_BU, ID_FI) values (%1, '%2', 2026, %1, '%1/2026', '2026-03-01', '2026-03-01',"
                          " %3, %4, %5, 0)???\n")
                          .arg(d.id)
                          .arg(d.typ)
                          .arg(d.nr_fo)
                          .arg(d.zap, d.kwota);
            script += QString(
                          "insert into L_ZALEG (ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (%1, %1, '%2',"
                          " %3, '2026-03-15')???\n")
                          .arg(d.id)
                          .arg(QString(d.typ) == "FZ" ? "Z" : "N")
                          .arg(d.otwarte);
        }
        for (const Wiersz& w : wiersze)
            script += QString(
                          "insert into L_KASA (ID_KASA, ROK, MIESIAC, ID_DOK, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK,"
                          " WART, P) values (%1, 2026, 3, %2, %3, '%4', '%5', %1, '%4 %1/2026', %6, '%7')???\n")
                          .arg(w.id_kasa)
                          .arg(w.id_dok)
                          .arg(w.id_pb)
                          .arg(w.typ, w.data, w.wart, w.p);
        // The card invoice's own card row, settled with the bank; the transfer invoice's receivable
        // settled by card later.
        script +=
            "insert into L_KART (ID_PL, ID_DOK, WART, NR_KARTY, DATA, ARCH) values (201, 5, 123, '4111', '2026-03-01',"
            " 'T')???\n"
            "insert into L_KART (ID_PL, ID_DOK, WART, NR_KARTY, DATA, ARCH) values (202, 2, 23, '4111', '2026-03-21',"
            " 'N')???\n";
        db::runScript(c, tr, script, "???");
        tr.commit();
        c.detach();
    }

    const QDir shipped(source + "/sql/upgrade");
    for (const QString& s : kSkrypty + kNaprawy)
        ASSERT_TRUE(QFile::copy(shipped.filePath(s + ".sql"), dir.filePath(s + ".sql")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(old));
    Nazwa_komputera = "TESTKOMP";
    {
        msg::MessageRecorder boxes;
        EXPECT_TRUE(Aktualizuj_baze());
    }
    QDir::setCurrent(previous);
    const auto kolumna = [](const QString& sql) {
        // Each commit in the loop below ends the transaction, so it is started again when needed.
        // The query runs on Proc's connection, so Proc must outlive the last call.
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        return out;
    };
    QStringList oczekiwane;
    for (const Wiersz& w : wiersze) oczekiwane << QString("%1 %2").arg(w.id_kasa).arg(w.wlasny);
    EXPECT_EQ(kolumna("select ID_KASA || ' ' || Z_DOK from L_KASA order by ID_KASA").join(", ").toStdString(),
              oczekiwane.join(", ").toStdString());
    // Row 201 is the card invoice's own payment; 202 paid a transfer invoice later and must stay
    // unmarked.
    EXPECT_EQ(kolumna("select ID_PL || ' ' || Z_DOK from L_KART order by ID_PL"), QStringList({"201 T", "202 N"}));

    const QString wszystkie =
        "select ID_KASA || ' ' || ID_DOK || ' ' || TYP_DK || ' ' || NR_DK || ' ' || CALY_NR_DK || ' ' || DATA || ' ' ||"
        " WART || ' ' || ID_PB from L_KASA order by ID_KASA";
    // Taken after the upgrade and before the documents are saved, as the state that saving must
    // not change.
    const QStringList kasa = kolumna(wszystkie);
    const QStringList karty = kolumna("select ID_PL || ' ' || WART || ' ' || ARCH from L_KART order by ID_PL");
    for (const Dokument& d : dokumenty) {
        SCOPED_TRACE(d.opis);
        Platnosc_dokumentu p;
        p.id_dok = d.id;
        p.rodzaj = d.typ;
        p.pelny_nr = QString("%1/2026").arg(d.id);
        p.data = "2026-03-01";
        p.typ_nz = QString(d.typ) == "FZ" ? "Z" : "N";
        p.do_zaplaty = Kwota::z_tekstu(d.kwota);
        // As the edit form shows it: the amount less the open item.
        p.zaplacono = p.do_zaplaty - Kwota::z_tekstu(d.otwarte);
        p.forma = d.nr_fo == 1 ? Forma_gotowka : d.nr_fo == 3 ? Forma_karta : Forma_przelew;
        p.termin = "2026-03-15";
        // Passes Proc's own connection and transaction, so what the save writes belongs to the
        // transaction committed below.
        Stanowisko s{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"};
        // A failed save is reported with the document's description and the loop goes on to the
        // next one.
        EXPECT_NO_THROW(Zaplata_dokumentu(s, p));
        Proc->IBTransaction1.commit();
    }
    EXPECT_EQ(kolumna(wszystkie), kasa);
    EXPECT_EQ(kolumna("select ID_PL || ' ' || WART || ' ' || ARCH from L_KART order by ID_PL"), karty);
    QStringList otwarte;
    // Both sides pass through Kwota, so 50 and a database value with decimals are written the same
    // way.
    for (const Dokument& d : dokumenty) otwarte << QString("%1 %2").arg(d.id).arg(Kwota::z_tekstu(d.otwarte).tekst());
    QStringList po;
    for (const QString& w : kolumna("select ID_DOK || ' ' || WART_ZAL from L_ZALEG order by ID_DOK"))
        po << w.section(' ', 0, 0) + ' ' + Kwota::z_tekstu(w.section(' ', 1)).tekst();
    EXPECT_EQ(po, otwarte);
    // Comes last, because the kolumna calls above still use Proc's connection.
    delete Proc;
    Proc = nullptr;
}

}  // namespace

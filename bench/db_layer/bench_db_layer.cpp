// The shared routines against bare client-library loops doing the same work.
//   bench_db_layer [benchmark flags]
#include "core/Procedury.h"
#include "platform/db/Setup.h"

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

// Must equal the row count written into the script in prepareDatabase; both select benchmarks
// report an error when they read any other number.
constexpr int kRows = 100000;
constexpr int kInserts = 10000;
const char* const kSelect = "select ID, NAZWA, KWOTA, DATA from B_WIERSZE";

// Points to the directory object in main, which outlives every benchmark and deletes the database
// with it at the end.
QTemporaryDir* g_dir = nullptr;

db::ConnectParams params() {
    db::ConnectParams p;
    p.database = g_dir->path() + "/bench.fdb";
    p.user = "SYSDBA";
    return p;
}

void prepareDatabase() {
    db::Connection c;
    c.create(params());
    db::Transaction t(c);
    db::runScript(
        c, t,
        "create table B_WIERSZE (ID integer, NAZWA varchar(40), KWOTA numeric(15,2), DATA varchar(10))???"
        "create table B_WSTAW (ID integer, NAZWA varchar(40))???"
        "execute block as declare i integer = 0; begin while (i < 100000) do begin "
        "insert into B_WIERSZE values (:i, 'Gość numer ' || :i, :i / 100.0, '2026-12-14'); i = i + 1; end end???",
        "???");
    t.commit();
}

// One raw attachment with one open transaction, held for the length of a benchmark. The handles
// start at zero, as the client library requires of a handle it is to fill.
struct Bare {
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    Bare() {
        // After the version byte each entry is a tag, a length and the bytes: 6 for SYSDBA, 7 for
        // WIN1250. A changed value needs its length changed too.
        const std::string dpb = std::string{char(isc_dpb_version1), char(isc_dpb_user_name), 6} + "SYSDBA" +
                                std::string{char(isc_dpb_lc_ctype), 7} + "WIN1250";
        const QByteArray name = params().database.toUtf8();
        isc_attach_database(st, 0, name.constData(), &db, short(dpb.size()), dpb.data());
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        isc_start_transaction(st, &tr, 1, &db, short(sizeof tpb), tpb);
    }
    // The commit comes first, because Firebird refuses to detach while a transaction is open.
    ~Bare() {
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
    }
};

void BM_Otworz_Query1(benchmark::State& state) {
    Proc = new TProc;
    Proc->IBDatabase1.attach(params());
    for (auto _ : state) {
        const int n = Otworz_Query1(kSelect);
        if (n != kRows) state.SkipWithError("row count");
        Zamknij_Query1();
    }
    delete Proc;
    Proc = nullptr;
}

void BM_Otworz_Query1_bare(benchmark::State& state) {
    Bare b;
    for (auto _ : state) {
        isc_stmt_handle s = 0;
        isc_dsql_allocate_statement(b.st, &b.db, &s);
        // Room for four columns, matching the list in kSelect; sqln below must say the same
        // number.
        std::vector<char> sqldaMem(XSQLDA_LENGTH(4));
        auto* out = reinterpret_cast<XSQLDA*>(sqldaMem.data());
        out->version = SQLDA_VERSION1;
        out->sqln = 4;
        isc_dsql_prepare(b.st, &b.tr, &s, 0, kSelect, 3, out);
        std::vector<std::vector<char>> buffers(4);
        std::vector<short> nulls(4);
        for (int i = 0; i < 4; ++i) {
            // A VARCHAR arrives with a two-byte length before its text, which sqllen does not
            // count: 40 characters of one byte need 42 bytes.
            buffers[i].resize(out->sqlvar[i].sqllen + 2);
            out->sqlvar[i].sqldata = buffers[i].data();
            out->sqlvar[i].sqlind = &nulls[i];
            // The low bit marks the column as nullable, which makes the fetch use the indicator
            // set just above.
            out->sqlvar[i].sqltype |= 1;
        }
        isc_dsql_execute(b.st, &b.tr, &s, 3, nullptr);
        int n = 0;
        while (isc_dsql_fetch(b.st, &s, 3, out) == 0) ++n;
        // The fetch loop stops at the end of the rows and equally on an error, so the count is
        // what tells a full read from a broken one.
        if (n != kRows) state.SkipWithError("row count");
        isc_dsql_free_statement(b.st, &s, DSQL_drop);
    }
}

void BM_Wykonaj_sql_inserts(benchmark::State& state) {
    Proc = new TProc;
    Proc->IBDatabase1.attach(params());
    for (auto _ : state) {
        for (int i = 0; i < kInserts; ++i)
            Wykonaj_sql("insert into B_WSTAW (ID, NAZWA) values (:ID, :N)", {{"ID", i}, {"N", "Kowalski"}});
        // Emptying the table is kept out of the timing, and each iteration starts with no rows.
        state.PauseTiming();
        Wykonaj_sql("delete from B_WSTAW");
        state.ResumeTiming();
    }
    delete Proc;
    Proc = nullptr;
}

void BM_Wykonaj_sql_inserts_bare(benchmark::State& state) {
    Bare b;
    for (auto _ : state) {
        isc_stmt_handle s = 0;
        isc_dsql_allocate_statement(b.st, &b.db, &s);
        isc_dsql_prepare(b.st, &b.tr, &s, 0, "insert into B_WSTAW (ID, NAZWA) values (?, ?)", 3, nullptr);
        std::vector<char> sqldaMem(XSQLDA_LENGTH(2));
        auto* in = reinterpret_cast<XSQLDA*>(sqldaMem.data());
        in->version = SQLDA_VERSION1;
        in->sqln = 2;
        // Describes the two parameters; the types are then replaced, so that the client takes a
        // 32-bit integer and plain text with no length prefix, straight from the local variables.
        isc_dsql_describe_bind(b.st, &s, 3, in);
        ISC_LONG id = 0;
        char name[] = "Kowalski";
        short notNull = 0;
        in->sqlvar[0].sqltype = SQL_LONG | 1;
        in->sqlvar[0].sqldata = reinterpret_cast<char*>(&id);
        in->sqlvar[0].sqlind = &notNull;
        in->sqlvar[1].sqltype = SQL_TEXT | 1;
        in->sqlvar[1].sqllen = short(std::strlen(name));
        in->sqlvar[1].sqldata = name;
        in->sqlvar[1].sqlind = &notNull;
        for (int i = 0; i < kInserts; ++i) {
            // The descriptor holds the address of id, so changing the variable is enough to send a
            // new value through the same prepared statement.
            id = i;
            isc_dsql_execute(b.st, &b.tr, &s, 3, in);
            // Each row is committed by itself. The retaining commit keeps the transaction handle
            // valid for the next insert.
            isc_commit_retaining(b.st, &b.tr);
        }
        isc_dsql_free_statement(b.st, &s, DSQL_drop);
        state.PauseTiming();
        isc_dsql_execute_immediate(b.st, &b.db, &b.tr, 0, "delete from B_WSTAW", 3, nullptr);
        isc_commit_retaining(b.st, &b.tr);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Otworz_Query1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Otworz_Query1_bare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed five iterations gives both insert benchmarks the same work, 50,000 rows; the selects
// instead repeat for at least two seconds.
BENCHMARK(BM_Wykonaj_sql_inserts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Wykonaj_sql_inserts_bare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    QTemporaryDir dir;
    // Set before prepareDatabase, since params() builds the database path from it.
    g_dir = &dir;
    prepareDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

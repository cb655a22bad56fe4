// One short statement run again and again through a server on the loopback, as the suite runs its
// statements (a query made for each run: the connection keeps the prepared statement for the next)
// and as one query run again, beside the bare client library preparing once and running again.
//   WIRU_FB_SERVER=<fb-server folder> bench_przygotowanie [benchmark flags]
// (or the server of scripts/bench --serwer, WIRU_BENCH_SERVER). Without a server each benchmark
// says so and runs nothing; listing them needs none.
#include "platform/db/Query.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

QString g_plik;
// Doubles as the sign that setup is done: przygotuj returns at once when it is set, and main
// cleans up only when it is set.
db::Connection* g_c = nullptr;
// Shared by the benchmarks that go through db::Query. Their updates stay uncommitted in it until
// main rolls it back.
db::Transaction* g_t = nullptr;

// The table of 1,000 stays on the server, made by the first benchmark that runs; false (the
// benchmark skipped) without a server.
bool przygotuj(benchmark::State& state) {
    if (g_c) return true;
    if (!testdb::server().available) {
        state.SkipWithError("no Firebird server: WIRU_FB_SERVER or WIRU_BENCH_SERVER names none");
        return false;
    }
    g_plik = testdb::server().dataDir + "/przygotowanie.fdb";
    g_c = new db::Connection;
    g_c->create(testdb::serverParams(testdb::server().host + ":" + g_plik));
    g_t = new db::Transaction(*g_c);
    db::runScript(*g_c, *g_t,
                  "create table B_POBYT (ID integer not null primary key, DATA_ROZ varchar(10), DATA_ZAK varchar(10),"
                  " NAZWA varchar(60), ILE integer default 0)???"
                  "execute block as declare i integer = 0; begin while (i < 1000) do begin "
                  "insert into B_POBYT (ID, DATA_ROZ, DATA_ZAK, NAZWA) values (:i, '2005-01-10', '2005-01-12', "
                  "'Gość ' || :i); i = i + 1; end end???",
                  "???");
    // BM_Select_bare attaches by itself and reads committed rows only, so the table and its rows
    // must be committed before it runs. The transaction is then started again for the queries.
    g_t->commit();
    g_t->start();
    return true;
}
const char* const kSelect = "select DATA_ROZ, DATA_ZAK, NAZWA from B_POBYT where ID = :ID";
const char* const kUpdate = "update B_POBYT set ILE = ILE + 1 where ID = :ID";

void BM_Select_prepared_each_time(benchmark::State& state) {
    if (!przygotuj(state)) return;
    int i = 0;
    for (auto _ : state) {
        // Made inside the loop, so building and destroying the query are part of each timed run.
        db::Query q(*g_c, *g_t);
        q.setSql(kSelect);
        // The remainder runs 1, 2, ... 999, 0, 1: each value is an existing ID, so the select
        // finds its row in each run.
        q.bind("ID", ++i % 1000);
        q.open();
        benchmark::DoNotOptimize(q.asString("NAZWA"));
    }
}
void BM_Select_prepared_once(benchmark::State& state) {
    if (!przygotuj(state)) return;
    int i = 0;
    // Outlives the loop. setSql is still called in each run with the same text, so its cost stays
    // in the figure.
    db::Query q(*g_c, *g_t);
    for (auto _ : state) {
        q.setSql(kSelect);
        q.bind("ID", ++i % 1000);
        q.open();
        benchmark::DoNotOptimize(q.asString("NAZWA"));
    }
}
void BM_Update_prepared_each_time(benchmark::State& state) {
    if (!przygotuj(state)) return;
    int i = 0;
    for (auto _ : state) {
        db::Query q(*g_c, *g_t);
        q.setSql(kUpdate);
        q.bind("ID", ++i % 1000);
        // No commit follows in the loop, so the figure covers the statement alone and the changes
        // pile up in g_t.
        q.execute();
    }
}
void BM_Update_prepared_once(benchmark::State& state) {
    if (!przygotuj(state)) return;
    int i = 0;
    db::Query q(*g_c, *g_t);
    for (auto _ : state) {
        q.setSql(kUpdate);
        q.bind("ID", ++i % 1000);
        q.execute();
    }
}
// The bare twin of the select: prepared once, then executed, its row fetched and its cursor closed.
void BM_Select_bare(benchmark::State& state) {
    // Needed here too: it makes the table and sets g_plik, from which the attachment's database
    // name is built below.
    if (!przygotuj(state)) return;
    const testdb::Server& srv = testdb::server();
    const QByteArray user = srv.user.toUtf8(), password = srv.password.toUtf8();
    // The parameter block is a version byte, then for each item a tag, one length byte and the
    // value. The lengths count UTF-8 bytes, not characters, and each must fit in a single byte.
    std::string dpb{char(isc_dpb_version1), char(isc_dpb_user_name), char(user.size())};
    dpb += user.toStdString();
    dpb += std::string{char(isc_dpb_password), char(password.size())} + password.toStdString();
    // 7 is the length of WIN1250. The braces make a string of two characters; parentheses would
    // read the pair as a repeat count and a character.
    dpb += std::string{char(isc_dpb_lc_ctype), 7} + "WIN1250";
    const QByteArray name = (srv.host + ":" + g_plik).toUtf8();
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_attach_database(st, 0, name.constData(), &db, short(dpb.size()), dpb.data())) {
        state.SkipWithError("attach");
        return;
    }
    // With rec_version the select reads the last committed version of a row, even one that g_t has
    // changed and not committed, instead of failing on it under nowait.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    isc_start_transaction(st, &tr, 1, &db, short(sizeof tpb), tpb);
    isc_stmt_handle s = 0;
    isc_dsql_allocate_statement(st, &db, &s);
    // XSQLDA ends in an array of columns, so each area is a byte buffer sized for its count: three
    // result columns, one parameter. sqln tells the client how many entries there is room for.
    std::vector<char> outMem(XSQLDA_LENGTH(3)), inMem(XSQLDA_LENGTH(1));
    auto* out = reinterpret_cast<XSQLDA*>(outMem.data());
    out->version = SQLDA_VERSION1;
    out->sqln = 3;
    isc_dsql_prepare(st, &tr, &s, 0, "select DATA_ROZ, DATA_ZAK, NAZWA from B_POBYT where ID = ?", 3, out);
    std::vector<std::vector<char>> buffers(3);
    std::vector<short> nulls(3);
    for (int i = 0; i < 3; ++i) {
        // A varchar arrives with a two-byte length before its text, which sqllen leaves out: one
        // described with sqllen 10 needs 12 bytes.
        buffers[i].resize(out->sqlvar[i].sqllen + 2);
        out->sqlvar[i].sqldata = buffers[i].data();
        out->sqlvar[i].sqlind = &nulls[i];
        // The low bit marks the column as nullable, so the client reports a null through sqlind.
        out->sqlvar[i].sqltype |= 1;
    }
    auto* in = reinterpret_cast<XSQLDA*>(inMem.data());
    in->version = SQLDA_VERSION1;
    in->sqln = 1;
    isc_dsql_describe_bind(st, &s, 3, in);
    ISC_LONG id = 0;
    short notNull = 0;
    // Replaces the described type with a 32-bit integer read from id. The client is given its
    // address, so changing id in the loop is enough to change the parameter.
    in->sqlvar[0].sqltype = SQL_LONG | 1;
    in->sqlvar[0].sqldata = reinterpret_cast<char*>(&id);
    in->sqlvar[0].sqlind = &notNull;
    int i = 0;
    for (auto _ : state) {
        id = ++i % 1000;
        isc_dsql_execute(st, &tr, &s, 3, in);
        if (isc_dsql_fetch(st, &s, 3, out) != 0) state.SkipWithError("no row");
        // Closes the cursor and keeps the statement prepared. Without it the next execute would
        // meet a cursor that is still open.
        isc_dsql_free_statement(st, &s, DSQL_close);
    }
    isc_dsql_free_statement(st, &s, DSQL_drop);
    isc_commit_transaction(st, &tr);
    isc_detach_database(st, &db);
}

BENCHMARK(BM_Select_prepared_each_time)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Select_prepared_once)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Select_bare)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Update_prepared_each_time)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Update_prepared_once)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    // Has to come before the benchmarks run, since they are the first here to call
    // testdb::server(). A WIRU_FB_SERVER that is already set wins.
    if (qEnvironmentVariableIsEmpty("WIRU_FB_SERVER") && !qEnvironmentVariableIsEmpty("WIRU_BENCH_SERVER"))
        qputenv("WIRU_FB_SERVER", qgetenv("WIRU_BENCH_SERVER"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Still null when the benchmarks were only listed or found no server. Otherwise the
    // transaction is ended and deleted before the connection it was made on, and the database is
    // dropped with its uncommitted updates.
    if (g_c) {
        g_t->rollback();
        delete g_t;
        g_c->drop();
        delete g_c;
    }
    return 0;
}

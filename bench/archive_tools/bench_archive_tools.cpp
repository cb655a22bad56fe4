// Backup and restore of a database of many guests by the tools' runs (service manager of the
// embedded engine, output read to its end, the file renamed or swapped after success), each beside
// BM_X_bare: the command-line gbak with the same options on the same file, the figure to match.
// WIRU_BENCH_GOSCIE sets the number of guests (500,000 by default).
#include <benchmark/benchmark.h>

#include "archive_tools/Archiwizacja.h"
#include "core/Procedury.h"
#include "core/Wiru_ini.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The size the current database was built for. przygotuj compares it with the size asked for, so
// the first benchmark to run pays for the build and the later ones and their repetitions work on
// the same file, g_baza, with the backups in g_folder.
int g_goscie = 0;
QString g_baza;
QTemporaryDir* g_folder = nullptr;

// Committing after each statement makes a switched index or trigger take effect before the next
// statement runs, since Firebird finishes such changes at commit. The retaining form keeps the
// transaction open for the next call.
void sql(const QString& tekst) {
    Wykonaj_sql(tekst);
    Proc->IBTransaction1.commitRetaining();
}

// Takes "inactive" or "active" and applies it to the indexes that no constraint owns; those behind
// keys are left out because Firebird does not let them be switched off. Activating an index builds
// it anew from the rows.
void indeksy_gosci(const char* stan) {
    sql(QString("execute block as declare n varchar(63); begin"
                " for select trim(I.RDB$INDEX_NAME) from RDB$INDICES I"
                " where I.RDB$RELATION_NAME in ('L_GOSCIE', 'L_GOSCIE_TRI') and not exists(select 1 from"
                " RDB$RELATION_CONSTRAINTS C where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) into :n do"
                " execute statement 'alter index ' || n || ' %1'; end")
            .arg(stan));
}

// A database of n guests, a tenth of them working for one of 1,000 companies.
void przygotuj(int n) {
    if (g_goscie == n) return;
    g_goscie = n;
    g_baza = testdb::freshCopy();
    g_folder = new QTemporaryDir(QDir::tempPath() + "/wiru-bench-arch-XXXXXX");
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_baza));
    Nazwa_komputera = "BENCH";
    sql("execute block as declare i integer = 1; begin while (i <= 1000) do begin"
        " insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (:i, 'Firma ' || :i); i = i + 1; end end");
    // The rows go in without the guest tables' own indexes and count, which are built once afterwards.
    indeksy_gosci("inactive");
    // While this trigger is off the inserts leave L_GOSCIE_ILE alone, so the table has to be
    // refilled from the rows after the load.
    sql("alter trigger L_GOSCIE_LICZ inactive");
    const QElapsedTimer zegar = [] {
        QElapsedTimer z;
        z.start();
        return z;
    }();
    // Multiplying by 7919 scatters the names: with 500,000 guests, row 1 gets number 007919 and
    // row 64 gets 006816 (506,816 less 500,000). The factor shares no divisor with 500,000, so no
    // number repeats. The product nears 3.96 billion, past a 32-bit integer, hence the bigint. Row
    // 13 gets company 14, while row 14 gets 0, no company.
    sql(QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                " insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, UWAGI, NR_TK, ID_FI)"
                " values ('Nazwisko ' || lpad(mod(cast(:i as bigint) * 7919, %1), 6, '0') || ' Imię',"
                " '00-' || lpad(mod(:i, 1000), 3, '0'), 'Miasto ' || mod(:i * 31, 997), 'Ulica Długa',"
                " mod(:i, 200), '+48 ' || (600000000 + :i), iif(mod(:i, 10) = 0, 'Stały gość', ''), 1,"
                " iif(mod(:i, 10) = 3, mod(:i, 1000) + 1, 0)); i = i + 1; end end")
            .arg(n));
    indeksy_gosci("active");
    sql("alter trigger L_GOSCIE_LICZ active");
    // Emptied first, so that the grouped insert leaves one row for each CZ_LIST value with its
    // true count.
    sql("delete from L_GOSCIE_ILE");
    sql("insert into L_GOSCIE_ILE (CZ_LIST, ILE) select CZ_LIST, count(*) from L_GOSCIE group by CZ_LIST");
    // The connection closes before any timing, because the benchmarks hand the file itself to the
    // tools and to gbak.
    delete Proc;
    Proc = nullptr;
    std::fprintf(stderr, "%d guests in %.1f s; the database file has %.1f MB\n", n, zegar.elapsed() / 1000.0,
                 double(QFileInfo(g_baza).size()) / 1e6);
}

// Backup and restore both take their paths from here, so a restore finds the file that the backup
// wrote.
Archiwum archiwum() { return {g_folder->path(), g_baza, g_folder->filePath("Archiwum")}; }

// Runs gbak to its end with no time limit, since -1 turns the timeouts off. Error output is merged
// into standard output, so one loop reads both.
void gbak(benchmark::State& state, const QStringList& argumenty) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("gbak", argumenty);
    // Its verbose lines are read as the tool reads the service's.
    while (p.state() != QProcess::NotRunning && p.waitForReadyRead(-1)) p.readAll();
    // The output can close a little before the process ends, so the exit code is read only after
    // this wait.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) state.SkipWithError("gbak failed");
}

void BM_Archiwizacja(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    msg::MessageRecorder odpowiedzi;
    for (auto _ : state)
        if (Archiwizuj(archiwum()) != Wynik_runu::Wykonany) state.SkipWithError("backup failed");
    // Sizes are taken after the loop, outside the timing, in millions of bytes.
    state.counters["gbk_MB"] = double(QFileInfo(Plik_archiwum(archiwum().Folder_archiwum)).size()) / 1e6;
    state.counters["fdb_MB"] = double(QFileInfo(g_baza).size()) / 1e6;
}

void BM_Archiwizacja_bare(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    const QString plik = g_folder->filePath("gbak.gbk");
    for (auto _ : state) {
        QFile::remove(plik);
        gbak(state, {"-b", "-ig", "-nt", "-v", "-user", "SYSDBA", g_baza, plik});
    }
}

void BM_Dearchiwizacja(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    msg::MessageRecorder odpowiedzi(msg::Answer::Yes);
    // When a filter leaves out the backup benchmark there is no archive yet, so one is made here,
    // before the timed loop.
    if (!QFile::exists(Plik_archiwum(archiwum().Folder_archiwum))) Archiwizuj(archiwum());
    for (auto _ : state)
        if (Dearchiwizuj(archiwum()) != Wynik_runu::Wykonany) state.SkipWithError("restore failed");
}

// Restores into a file of its own, so g_baza stays as it was. With -rep the second and third
// repetitions may overwrite the target left by the one before.
void BM_Dearchiwizacja_bare(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    msg::MessageRecorder odpowiedzi(msg::Answer::Yes);
    if (!QFile::exists(Plik_archiwum(archiwum().Folder_archiwum))) Archiwizuj(archiwum());
    const QString cel = g_folder->filePath("gbak.fdb");
    for (auto _ : state)
        gbak(state, {"-c", "-rep", "-p", "2048", "-bu", "3000", "-v", "-user", "SYSDBA",
                     Plik_archiwum(archiwum().Folder_archiwum), cel});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    const int n =
        qEnvironmentVariableIsEmpty("WIRU_BENCH_GOSCIE") ? 500000 : qEnvironmentVariableIntValue("WIRU_BENCH_GOSCIE");
    using Bench = void (*)(benchmark::State&);
    // Benchmarks run in the order of registration, so in a full run the backup comes first and the
    // restores reuse its archive. One iteration in three repetitions means each operation is timed
    // three times, and only the aggregates are printed.
    const std::pair<const char*, Bench> benche[] = {{"BM_Archiwizacja", BM_Archiwizacja},
                                                    {"BM_Archiwizacja_bare", BM_Archiwizacja_bare},
                                                    {"BM_Dearchiwizacja", BM_Dearchiwizacja},
                                                    {"BM_Dearchiwizacja_bare", BM_Dearchiwizacja_bare}};
    for (const auto& [nazwa, f] : benche)
        benchmark::RegisterBenchmark(nazwa, f)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // If no benchmark ran, the path is empty and the folder pointer null, and both steps do
    // nothing. Deleting the QTemporaryDir also removes the archives inside it.
    if (!g_baza.isEmpty()) QFile::remove(g_baza);
    delete g_folder;
    return 0;
}

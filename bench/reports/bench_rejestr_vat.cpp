// The VAT register of a year of 50,000 sales documents (invoices, receipts, invoices made from
// receipts, corrections) with 1,000 counterparties: by the engine (every row read and computed)
// and by a bare fetch of the same statements, nothing computed.
#include "bench/Lista.h"
#include "platform/db/Setup.h"
#include "reports/Rejestr_vat.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// This number goes into the block twice, as the loop's bound and as the divisor that spreads the
// documents over the year. Changing it keeps them within 2004.
constexpr int kDokumenty = 50000;
QString sciezka;
db::Connection* polaczenie = nullptr;
db::Transaction* transakcja = nullptr;

// Runs once before any timing, and both benchmarks depend on its committed rows. The transaction
// takes a reference to the connection, so the attach comes first.
void Przygotuj_baze() {
    sciezka = testdb::freshCopy();
    polaczenie = new db::Connection;
    polaczenie->attach(testdb::localParams(sciezka));
    transakcja = new db::Transaction(*polaczenie);
    // Per ten documents: two receipts, each followed by the invoice made from it, a correction and
    // five invoices of their own; every document a 23% row, every third also an 8% row.
    db::Query q(*polaczenie, *transakcja);
    // The product is taken before the integer division: document index 137 gives 50142 / 50000 =
    // 1, so 2 January, and index 49999 gives 365, so 31 December of the leap year. Dividing first
    // would put every document on 1 January. Index 1 becomes document 2 with ID_KOR 1, the receipt
    // just before it. Receipts carry counterparty 0, the others one of 1..1000.
    q.setSql(QStringLiteral(
                 "execute block as declare i int = 1; declare d varchar(10); declare t varchar(3); begin"
                 " while (i <= 1000) do begin insert into L_FIRMY (ID_FI, NAZWA_FI_1, K_P_FI, MIASTO_FI, ULICA_FI,"
                 "  NR_FI, NIP_FI) values (:i, 'Firma ' || :i, '00-950', 'Warszawa', 'Długa', :i, '123-456-78-90');"
                 "  i = i + 1; end"
                 " i = 0; while (i < %1) do begin"
                 "  d = dateadd(:i * 366 / %1 day to date '2004-01-01');"
                 "  t = decode(mod(:i, 10), 0, 'PA', 5, 'PA', 9, 'KFS', 'FS');"
                 "  insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI, ID_KOR, DATA_WST, DATA_SPR,"
                 "   WART_NU, WART_VU, WART_BU, NR_FO, KOD_UZYT, UWAGI) values (:i + 1, :t, 2004, :i + 1,"
                 "   (:i + 1) || '/2004', iif(:t = 'PA', 0, 1 + mod(:i, 1000)),"
                 "   iif(mod(:i, 5) = 1, :i, 0), :d, :d, 100 + mod(:i, 50), 23 + mod(:i, 7), 123 + mod(:i, 50)"
                 "   + mod(:i, 7), 1 + mod(:i, 4), 'ADM', 'Dokument ' || :i);"
                 "  insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V) values (:i + 1, 'A', 23,"
                 "   100 + mod(:i, 50), 123 + mod(:i, 50), 23);"
                 "  if (mod(:i, 3) = 0) then insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V)"
                 "   values (:i + 1, 'B', 8, 10, 10.80, 0.80);"
                 "  i = i + 1; end"
                 " end")
                 .arg(kDokumenty));
    // An error in the insert or the commit stops the process here, since the row counts below
    // would mean nothing on partial data.
    try {
        q.execute();
        transakcja->commit();
    } catch (const db::Error& e) {
        qFatal("%s", qPrintable(e.message()));
    }
}

// Both bounds match the first and last day the preparation fills, and all three document switches
// are on.
Opcje_rejestru_vat Rok() {
    Opcje_rejestru_vat o;
    o.od = QStringLiteral("2004-01-01");
    o.do_ = QStringLiteral("2004-12-31");
    o.faktury = o.paragony = o.zwroty = true;
    return o;
}

void BM_Rejestr_vat(benchmark::State& state) {
    Stanowisko st{*polaczenie, *transakcja, "", "BENCH.1", "N"};
    size_t wierszy = 0;
    for (auto _ : state) {
        // The options are built anew and the result is destroyed in each pass, so both are part of
        // the measured time, as is the commit. Only the number of rows outlives the pass.
        wierszy = Przygotuj_rejestr_vat(st, Rok(), QStringLiteral("2005-01-10")).wiersze.size();
        transakcja->commit();
    }
    state.counters["wierszy"] = double(wierszy);
}

// The register's statements as the engine runs them: every row fetched, nothing computed or written.
void BM_Rejestr_vat_bare(benchmark::State& state) {
    // The list stops before "from", which lets the first statement add one more column, ID_FS,
    // while both share the rest.
    const QString kolumny = QStringLiteral(
        "select D.ID_DOK, D.ID_KOR, D.CALY_NR, D.DATA_SPR, D.DATA_WST, D.TYP_DOK, D.WART_NU, D.WART_VU, D.WART_BU,"
        " D.UWAGI, D.NR_FO, F.NAZWA_FI_1, F.K_P_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, F.NIP_FI, FO.NAZWA_FO, U.NAME,"
        " P.KOD_VAT, P.VAT_P, P.WART_N, P.WART_V, V.TYP");
    // Left joins keep documents that lack a partner row, such as receipts with counterparty 0. The
    // join to L_PTU gives one row per rate, so document index 0, divisible by 3, comes out twice,
    // and index 1 once.
    const QString zlaczenia = QStringLiteral(
        " left join L_FIRMY F on F.ID_FI = D.ID_FI left join FORMY FO on FO.NR_FO = D.NR_FO"
        " left join UZYTKOWNICY U on U.KOD_UZYT = D.KOD_UZYT left join L_PTU P on P.ID_DOK = D.ID_DOK"
        " left join L_VAT V on V.KOD_VAT = P.KOD_VAT");
    // In the first statement S is the invoice and D the document it was made from. The dates are
    // tested on S, so D may lie outside the period. The second reads invoices and receipts by
    // their own date. Both end their order with the rate code, which keeps the rows of one
    // document together.
    const QStringList zapytania = {
        kolumny + ", S.ID_DOK as ID_FS from L_DOKUMENTY S join L_DOKUMENTY D on D.ID_DOK = S.ID_KOR" + zlaczenia +
            " where S.TYP_DOK = 'FS' and S.ID_KOR <> 0 and S.DATA_SPR >= :OD and S.DATA_SPR <= :DO"
            " order by D.ID_DOK, S.ID_DOK, P.KOD_VAT",
        kolumny + " from L_DOKUMENTY D" + zlaczenia +
            " where D.DATA_SPR >= :OD and D.DATA_SPR <= :DO and D.TYP_DOK in ('FS', 'PA')"
            " order by D.DATA_WST, D.NR_DOK, D.ID_DOK, P.KOD_VAT"};
    db::Query q(*polaczenie, *transakcja);
    int wierszy = 0;
    for (auto _ : state) {
        // Reset in every pass, so the counter shows the rows of one pass and not a sum that grows
        // with the iterations.
        wierszy = 0;
        for (const QString& z : zapytania) {
            q.setSql(z);
            // Both statements use both names, so the binding needs no test.
            q.bind({{"OD", "2004-01-01"}, {"DO", "2004-12-31"}});
            q.open();
            wierszy += q.fetchAll();
            q.close();
        }
        transakcja->commit();
    }
    state.counters["wierszy"] = wierszy;
}

}  // namespace

// Each benchmark is repeated five times, and only the aggregates such as mean and median are
// printed.
BENCHMARK(BM_Rejestr_vat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Rejestr_vat_bare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A value already in the environment wins over the built-in default. It is set before the
    // configuration call and before the database copy is made.
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE_DIR_DEFAULT);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!lista) Przygotuj_baze();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Nothing was prepared in this case, so there is nothing to release and no file to remove.
    if (lista) return 0;
    delete transakcja;
    polaczenie->detach();
    delete polaczenie;
    QFile::remove(sciezka);
    return 0;
}

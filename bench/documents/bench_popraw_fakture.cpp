// A sales invoice's edit saved and committed: ten lines at two VAT rates, paid by its own KP and a
// later transfer, among 2,000 other invoices. BM_Popraw_fakture/1 books against everything its
// form read (the invoice's row, lines, VAT rows and payments held and compared), /0 against its
// payments alone, as the edit did before it read the rest. BM_Popraw_fakture_bare runs the rows'
// writes through the bare client: the row, the lines and VAT rows written again, the own payment
// and the open item, the stock.
#include <benchmark/benchmark.h>

#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "documents/Faktury.h"
#include "documents/Zawartosc.h"
#include "platform/db/Setup.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

QString g_path;
int g_dok = 0;
// Built from Proc's connection and transaction, so koniec lets it go before it deletes Proc.
std::unique_ptr<Stanowisko> g_st;

// Runs one setup statement and commits it by itself, keeping the transaction usable for the next.
void sql(const QString& s, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.bind(p);
    q.execute();
    Proc->IBTransaction1.commitRetaining();
}

// Also fine when no benchmark ran: the pointers are then null and the path is empty. The database
// file is removed last, after the connection to it is gone.
void koniec() {
    g_st.reset();
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

// 2,001 invoices of ten lines each with their VAT rows, open items and own KP; the last is edited.
void przygotuj() {
    // A path that is set means the database is ready, so both benchmarks and their repetitions
    // work on the same one.
    if (!g_path.isEmpty()) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    g_st = std::make_unique<Stanowisko>(
        Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, QStringLiteral("ADM"), QStringLiteral("BENCH.1"), "N"});
    sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, NIP_FI, DETAL) values (7, 'Hotelarz', '123', 'N')");
    sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values (900001, 'T', 'WODA',"
        " 'Woda', 'A', 23, 1000000)");
    sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values (900002, 'T', 'SOK',"
        " 'Sok', 'B', 8, 1000000)");
    // The figures of an invoice agree with each other: ten lines of 10 net make 100, the VAT is 5
    // x 2.3 + 5 x 0.8 = 15.5, the gross 115.5. The payments cover it: 105.5 by its own KP (Z_DOK
    // 'T') and 10 by the later BP.
    sql("execute block as declare d integer = 1; declare l integer; begin while (d <= 2001) do begin"
        " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, DATA_WST, GODZ_WST,"
        " DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU, TAKSA_KL, ZAP, DOZAP, NR_FO, KOD_UZYT, ODB, UWAGI, STATUS,"
        " DF) values (:d, 'FS', 2026, 3, :d, :d || '/2026', 7, '2026-03-10', '10:00', '2026-03-10', 'N', 100, 15.5,"
        " 115.5, 0, 115.5, 0, 1, 'ADM', 'Jan Nowak', '', 'N', '');"
        " l = 1; while (l <= 10) do begin"
        " insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU,"
        " WART_BU, WART_VU, UWAGI_POZ, F) values (:d, :l, 0, iif(:l <= 5, 900001, 900002), 1, 10,"
        " iif(:l <= 5, 'A', 'B'), iif(:l <= 5, 12.3, 10.8), iif(:l <= 5, 23, 8), 10, iif(:l <= 5, 12.3, 10.8),"
        " iif(:l <= 5, 2.3, 0.8), '', ''); l = l + 1; end"
        " insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:d, 'A', 23, 50, 11.5, 61.5);"
        " insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:d, 'B', 8, 50, 4, 54);"
        " insert into L_ZALEG (ID_DOK, TYP_NZ, WART_POCZ, WART_ZAL, WART_KOMP, DATA_ZAP, KOD_UZYT) values (:d, 'N',"
        " 115.5, 0, 0, '2026-03-10', 'ADM');"
        " insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT,"
        " TYTUL, P, ODB, UWAGI, ID_GO, Z_DOK) values (2026, 3, :d, 'KP', '2026-03-10', '10:00', :d, :d || '/2026',"
        " 7, 105.5, 'ADM', 'Zapłata', '', '', '', 0, 'T');"
        " insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT,"
        " TYTUL, P, ODB, UWAGI, ID_GO, Z_DOK) values (2026, 3, :d, 'BP', '2026-03-12', '10:00', :d, :d || '/2026',"
        " 7, 10, 'ADM', 'Zapłata', '', '', '', 0, 'N');"
        " d = d + 1; end end");
    g_dok = 2001;
}

// One edit of the invoice: its form opened (untimed), the first line's quantity 1 or 2, the save
// and its commit timed.
void BM_Popraw_fakture(benchmark::State& state) {
    przygotuj();
    const bool wszystko = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Proc->IBTransaction1.ensureStarted();
        Dane_faktury d = Przygotuj_edycje_faktury(*g_st, g_dok);
        // Empties what the form recorded as read and fills it with the payments alone, so the save
        // has only those to compare.
        if (!wszystko) {
            d.odczyt.Wyczysc();
            Czytaj_platnosci_dokumentu(*g_st, d.odczyt, g_dok);
        }
        // The quantity goes 2, 1, 2, 1, so each edit really changes the line. The 50 iterations of
        // a repetition end at 1, where the next repetition, starting with 2, again finds something
        // to change.
        Ustaw_ilosc(*g_st, 1, 1 + (++n % 2), 1);
        // Ends the transaction the form was read in, so the timed save starts in a new one.
        Proc->IBTransaction1.commit();
        Poprawiona_faktura f;
        f.id_dok = g_dok, f.nr_dok = d.nr_dok, f.data = d.data_spr, f.godz = "11:00", f.id_fi = d.id_fi, f.sposob = 1;
        // Must follow the quantity set above: an odd n means 2 pieces and 115.50 + 12.30 = 127.80,
        // an even n means 1 piece and 115.50.
        f.zaplacono = Kwota::z_tekstu(n % 2 ? "127,80" : "115,50"), f.termin = d.termin;
        f.forma = Forma_gotowka_dok, f.odb = d.odb, f.odczyt = d.odczyt;
        state.ResumeTiming();
        Proc->IBTransaction1.ensureStarted();
        Popraw_fakture(*g_st, f, {true, true});
        Proc->IBTransaction1.commit();
    }
}

// The same rows written by the bare client, each as one statement.
void BM_Popraw_fakture_bare(benchmark::State& state) {
    przygotuj();
    int n = 0;
    for (auto _ : state) {
        const int ilosc = 1 + (++n % 2);
        const db::Params d{{"D", g_dok}, {"IL", ilosc}};
        Proc->IBTransaction1.ensureStarted();
        // The same two parameters are bound to each statement, though some name only one of them
        // and the first update names neither.
        auto wykonaj = [&](const QString& s) {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(s);
            q.bind(d);
            q.execute();
        };
        {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            // Holds the invoice's row until the commit. Firebird locks a row as it is fetched, so
            // the result has to be read and not just opened.
            q.setSql("select DF from L_DOKUMENTY where ID_DOK = :D with lock");
            q.bind(d);
            q.open();
            q.fetchAll();
        }
        wykonaj("update L_TOWARY set STAN_TW = STAN_TW + 1 where ID_TW = 900001");
        // The constants are the nine unchanged lines: 90 net, 13.2 VAT, 103.2 gross. The first
        // line adds 10, 2.3 and 12.3 per piece, so 2 pieces give 110, 17.8 and 127.8.
        wykonaj(
            "update L_DOKUMENTY set WART_NU = 90 + 10 * :IL, WART_VU = 13.2 + 2.3 * :IL, WART_BU = 103.2 + 12.3 * :IL,"
            " ZAP = 103.2 + 12.3 * :IL, DOZAP = 0, GODZ_WST = '11:00' where ID_DOK = :D");
        // The invoice's own payment is the gross less the 10 paid by transfer: 117.8 for 2 pieces.
        // The condition on Z_DOK leaves the transfer's row alone.
        wykonaj("update L_KASA set WART = 93.2 + 12.3 * :IL where ID_DOK = :D and Z_DOK = 'T'");
        wykonaj("update L_ZALEG set WART_POCZ = 103.2 + 12.3 * :IL, WART_ZAL = 0 where ID_DOK = :D");
        wykonaj("delete from L_POZDOK where ID_DOK = :D");
        {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(
                QString("execute block as declare d integer = %1; declare n integer = %2; declare l integer = 1;"
                        " begin while (l <= 10) do begin insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW,"
                        " ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F) values"
                        " (:d, :l, 0, iif(:l <= 5, 900001, 900002), iif(:l = 1, :n, 1), 10, iif(:l <= 5, 'A', 'B'),"
                        " iif(:l <= 5, 12.3, 10.8), iif(:l <= 5, 23, 8), 10 * iif(:l = 1, :n, 1), iif(:l <= 5, 12.3,"
                        " 10.8) * iif(:l = 1, :n, 1), iif(:l <= 5, 2.3, 0.8) * iif(:l = 1, :n, 1), '', ''); l = l + 1;"
                        " end end")
                    .arg(g_dok)
                    .arg(ilosc));
            q.execute();
        }
        wykonaj("delete from L_PTU where ID_DOK = :D");
        // The 23% row holds four unchanged lines, 40 net and 9.2 VAT, plus the first: 60, 13.8 and
        // 73.8 for 2 pieces. The 8% row below never changes, as the edited line is not in it.
        wykonaj(
            "insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:D, 'A', 23, 40 + 10 * :IL,"
            " 9.2 + 2.3 * :IL, 49.2 + 12.3 * :IL)");
        wykonaj("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:D, 'B', 8, 50, 4, 54)");
        wykonaj("update L_TOWARY set STAN_TW = STAN_TW - :IL where ID_TW = 900001");
        Proc->IBTransaction1.commit();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    // The argument arrives as state.range(0): 1 keeps everything the form read, 0 only the
    // payments.
    for (const int wszystko : {1, 0})
        benchmark::RegisterBenchmark("BM_Popraw_fakture", BM_Popraw_fakture)
            ->Arg(wszystko)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_Popraw_fakture_bare", BM_Popraw_fakture_bare)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(50)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Called while the application object still exists, so the connection is closed before Qt's is
    // destroyed.
    koniec();
    return 0;
}

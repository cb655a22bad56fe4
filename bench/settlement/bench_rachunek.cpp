// The bill of one stay of four rooms and 60 nights with 150 bar charges, 150 calls, 20 lines of
// its own and its board. BM_Rachunek_bare runs the same statements through the bare client and
// reads their rows: what the bill itself adds is the difference.
#include <benchmark/benchmark.h>

#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/db/Setup.h"
#include "settlement/Rachunek.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// A non-empty path also marks the database as prepared: przygotuj returns at once when it is set,
// and koniec clears it after removing the file.
QString g_path;
int g_pobyt = 0;
// Built from the connection and transaction that Proc owns, so it has to go before Proc does.
std::unique_ptr<Stanowisko> g_st;

// Each setup statement is committed on its own, so the next one and the benchmarks find its rows
// stored. commitRetaining keeps the transaction usable for the following call.
void sql(const QString& s) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.execute();
    Proc->IBTransaction1.commitRetaining();
}

// The order matters: first the station that refers to Proc's connection, then Proc with the
// connection itself, and the database file last, when nothing here holds it open any more.
void koniec() {
    g_st.reset();
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

// The goods codes are repeated literally in the KOD_TW list of BM_Rachunek_bare; a code changed
// here must be changed there too, or the two benchmarks no longer read the same goods. The VAT
// codes A, B and C are the ones przygotuj gives the bar charges.
Ustawienia_rachunku ustawienia() {
    Ustawienia_rachunku u;
    u.kod_pb = "NOCLEG";
    u.kod_dep = "DEPOZYT";
    u.kod_park = "PARKING";
    u.kod_laczonej = "USLUGI";
    u.kod_tel = "TELEFON";
    u.kod_wz = "WYZYWIENIE";
    u.gastronomia = true;
    u.vat_gastro = {"A", "B", "C"};
    u.kod_gastro = {"BAR_A", "BAR_B", "BAR_C"};
    u.centrala = true;
    u.kalkulacja_wyz = true;
    u.wyzywienie_razem = true;
    u.taksa_dok = true;
    u.zwloka = "T";
    return u;
}

// Other stays' rooms and charges around it, so the reads pick the stay's rows out of more.
void przygotuj() {
    // The library calls a benchmark function again for every repetition and while it looks for an
    // iteration count; the data is built on the first call only.
    if (!g_path.isEmpty()) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    g_st = std::make_unique<Stanowisko>(
        Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, QStringLiteral("ADM"), QStringLiteral("BENCH.1"), {}});
    sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
    sql("update SYSTEM_2 set SN_C = 20, OB_C = 30, KO_C = 25");
    // Rooms 101 to 140 with telephones 201 to 240: a room's telephone is its number plus 100. The
    // stay takes 101 to 104, and room 110 with telephone 210 later carries the foreign charges.
    sql("execute block as declare i integer = 1; begin while (i <= 40) do begin"
        " insert into L_POKOJE (NR_POK, MIEJSCA, NR_TEL, CENA_B_1) values (100 + :i, 2, 200 + :i, 150);"
        " i = i + 1; end end");
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    // 2024 is a leap year, so 1 January to 1 March gives 31 + 29 = 60 nights, the count the
    // charges and the board below are spread over.
    q.setSql(
        "insert into L_POBYT (DATA_ROZ, DATA_ZAK, ROZL_OSNOC, GR_CEN, ILOSC, ARCH, ROZLICZ, NR_PB, ROK)"
        " values ('2024-01-01', '2024-03-01', 'N', 1, 8, 'N', 'N', 1, 2024) returning ID_PB");
    q.execute();
    g_pobyt = int(q.asInt("ID_PB"));
    Proc->IBTransaction1.commitRetaining();
    const QString pb = QString::number(g_pobyt);
    // Two rows for each of the four rooms make the eight persons of ILOSC. Room prices are read
    // with POZ = 1, so a room counts once there, while the sum of KWOTA_TK takes all eight rows: 8
    // * 2 = 16.
    sql("execute block as declare p integer = 101; declare z integer; begin while (p <= 104) do begin z = 1;"
        " while (z <= 2) do begin insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (" +
        pb + ", :p, :z, 0, 2); z = z + 1; end p = p + 1; end end");
    // 150 bar charges and 150 calls over the stay's rooms and days, as many again in other rooms.
    sql("execute block as declare i integer = 0; begin while (i < 300) do begin"
        " insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B)"
        " values (dateadd(mod(:i, 60) day to date '2024-01-01'), '18:00', iif(:i < 150, 101 + mod(:i, 4), 110),"
        " substring('ABC' from 1 + mod(:i, 3) for 1), 10, 12.30);"
        " insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT)"
        " values (dateadd(mod(:i, 60) day to date '2024-01-01'), '19:00', iif(:i < 150, 201 + mod(:i, 4), 210), 3.50);"
        " i = i + 1; end end");
    // The lines copy the article's key and VAT from L_TOWARY. Without an article USLUGI the select
    // is empty and no line is inserted, with no error raised. With it, the lines come to 20 *
    // 12.30 = 246.00.
    sql("execute block as declare i integer = 1; begin while (i <= 20) do begin"
        " insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, KOD_VAT, VAT_P, WART_BU)"
        " select " +
        pb +
        ", :i, ID_TW, 1, 12.30, KOD_VAT, VAT_P, 12.30 from L_TOWARY where KOD_TW = 'USLUGI';"
        " i = i + 1; end end");
    // One board row a day: each of the three meals sums to 60 * 8 = 480 portions in the query over
    // L_WYZYW.
    sql("execute block as declare i integer = 0; begin while (i < 60) do begin"
        " insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, MENU_2, MENU_3, PL_1, PL_2, PL_3)"
        " values (" +
        pb + ", 'P', dateadd(:i day to date '2024-01-01'), 8, 8, 8, 1, 1, 1); i = i + 1; end end");
}

void BM_Rachunek(benchmark::State& state) {
    przygotuj();
    // The settings are made once outside the loop, so only building the bill is timed.
    const Ustawienia_rachunku u = ustawienia();
    for (auto _ : state) {
        const Rachunek r = Zbuduj_rachunek(*g_st, {g_pobyt}, 0, 0, u);
        benchmark::DoNotOptimize(r.linie.size());
    }
}

// The same statements as the bill runs, each opened and read to its end.
void BM_Rachunek_bare(benchmark::State& state) {
    przygotuj();
    const QString k = QString::number(g_pobyt);
    const QStringList proste = {
        "select ID_PB, DATA_ROZ, DATA_ZAK, ROZL_OSNOC, CENA_OSNOC, ILOSC, ILOSC_D, CENA, GR_CEN from L_POBYT"
        " where ID_PB in (" +
            k + ") order by ROK, NR_PB",
        "select KOD_TW, ID_TW, KOD_VAT, VAT_P, CENA_SP_N, CENA_SP_B from L_TOWARY where KOD_TW in ('NOCLEG',"
        " 'DEPOZYT', 'PARKING', 'USLUGI', 'TELEFON', 'WYZYWIENIE', 'BAR_A', 'BAR_B', 'BAR_C', 'ŚNIADANIE', 'OBIAD',"
        " 'KOLACJA', 'OBIADOKOLACJA', 'PROWIANT')",
        "select O.ID_PB, P.GR_CEN, K.CENA_B_1, K.CENA_B_2, K.CENA_B_3, K.CENA_B_4, K.CENA_B_5, K.CENA_B_6, K.CENA_B_7,"
        " K.CENA_B_8, K.CENA_B_9 from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB join L_POKOJE K"
        " on K.NR_POK = O.NR_POK where O.POZ = 1 and O.ID_PB in (" +
            k + ")",
        "select ID_PB, sum(KWOTA_TK) K from L_OBSADA where ID_PB in (" + k + ") group by ID_PB",
        "select P.NR_POZ_KOR, P.ID_TW, P.ILOSC, P.WART_JN, P.KOD_VAT, P.WART_JB, P.VAT_P, P.UPUST_P, P.UPUST_KW,"
        " P.WART_BU, P.UWAGI_POZ, P.F, T.L from L_POZPB P left join L_TOWARY T on T.ID_TW = P.ID_TW"
        " where P.ID_PB in (" +
            k + ") order by P.NR_POZ, P.ID_POZPB",
        "select sum(MENU_1 * PL_1), sum(MENU_1B * PL_1), sum(MENU_2 * PL_2), sum(MENU_2B * PL_2), sum(MENU_3 * PL_3),"
        " sum(MENU_3B * PL_3), sum(MENU_4 * PL_4), sum(MENU_4B * PL_4), sum(MENU_5 * PL_5), sum(MENU_5B * PL_5)"
        " from L_WYZYW where MENU = 'P' and ID_PB in (" +
            k + ")",
        "select first 1 SN_C, SN_P, OB_C, OB_P, KO_C, KO_P, OC_C, OC_P, PR_C, PR_P from SYSTEM_2",
    };
    // Started before the loop and not ended inside it, so starting a transaction is no part of the
    // measured time.
    Proc->IBTransaction1.ensureStarted();
    for (auto _ : state) {
        for (const QString& s : proste) {
            // A new query object for each statement and iteration keeps the cost of setting up and
            // closing a statement in the bare time.
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(s);
            q.open();
            q.fetchAll();
        }
        // The charges of the period along the rooms' and lines' indexes, as the bill reads them.
        db::Params p{{"F", "2024-01-01"}, {"L", "2024-03-01"}};
        // Both texts are put together inside the timed loop, so the two range functions count in
        // the bare time as well. The same p is passed to both and then bound to each statement.
        const QString bar = "select B.KOD_VAT, sum(B.WART_N) N, sum(B.WART_B) G from BAR B where" +
                            Zakres_baru(*g_st, g_pobyt, p) + " group by B.KOD_VAT";
        const QString tel = "select sum(T.KOSZT) K from TELE T where" + Zakres_telefonu(*g_st, g_pobyt, p);
        for (const QString& s : {bar, tel}) {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(s);
            q.bind(p);
            q.open();
            q.fetchAll();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    for (auto* b : {benchmark::RegisterBenchmark("BM_Rachunek", BM_Rachunek),
                    benchmark::RegisterBenchmark("BM_Rachunek_bare", BM_Rachunek_bare)})
        b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Called once after all runs, because both benchmarks share the database that the first of
    // them prepared.
    koniec();
    return 0;
}

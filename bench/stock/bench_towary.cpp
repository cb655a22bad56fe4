// The goods list over 20,000 articles, and the movement history of one article among 200,000
// document lines and 40,000 stay lines. Each BM_X has a BM_X_bare beside it: the bare client
// reading the same rows, what no window can beat. With WIRU_BENCH_WIELKI=1 each also runs
// (".../wielki") on the 50,000 articles and 2,000,000 document lines of the hotel ten times larger
// (bench/hotel/Wielki_hotel.h).
#include <benchmark/benchmark.h>

#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "core/Procedury.h"
#include "core/Sortowanie_list.h"
#include "core/Stanowisko.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/db/Setup.h"
#include "platform/db/Trace.h"
#include "platform/messages/Messages.h"
#include "stock/Ruch.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Ruch.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTowary = 20000;
constexpr int kPozycje = 200000;
constexpr int kDokumenty = 20000;
constexpr int kPobyty = 10000;
QString g_path;
int g_szukany = 0;       // the article with most lines: the history's subject
bool g_wielki = false;   // the benchmark asks for the large hotel
bool g_otwarty = false;  // the large hotel is the one attached

void koniec() {
    delete Ruch;
    Ruch = nullptr;
    delete Wyszuk;
    Wyszuk = nullptr;
    delete Towary;
    Towary = nullptr;
    if (g_otwarty) {
        wielki_hotel::Odlacz_proc();
        g_otwarty = false;
        return;
    }
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

void sql(const QString& s) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    q.setSql(s);
    q.execute();
    Proc->IBTransaction1.commitRetaining();
}

// 20,000 goods in 50 groups; 20,000 documents of every kind over three years with ten lines
// each; the first article is named by one document in a hundred (200 lines).
void otworz_okna() {
    Towary = new TTowary;
    Wyszuk = new TWyszuk;
    Ruch = new TRuch;
    Sortowanie_towary = "KOD_TW";
    Odswiez_towary();
    Towary->show();
    QApplication::processEvents();
}

void przygotuj() {
    if (Proc && g_otwarty == g_wielki) return;
    koniec();
    if (g_wielki) {
        wielki_hotel::Podlacz_proc();
        g_otwarty = true;
        Nazwa_komputera = "BENCH";
        g_szukany = 100001;  // every article of the large hotel has about 40 document lines
        otworz_okna();
        return;
    }
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    sql("execute block as declare i integer = 1; begin while (i <= 50) do begin"
        " insert into GRUPY (NAZWA_GR) values ('Grupa ' || :i); i = i + 1; end end");
    // The lists' count is filled once afterwards, as an upgrade fills it.
    sql("alter trigger L_TOWARY_LICZ inactive");
    sql(QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                " insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N,"
                " CENA_SP_B, KOD_VAT, VAT_P, ID_GR, UWAGI, STAN_TW) values ('T',"
                " 'K' || lpad(mod(cast(:i as bigint) * 7919, %1), 6, '0'), 'Towar ' || :i, 'szt.', 1, 1.23, 2, 2.46,"
                " 'A', 23, 1 + mod(:i, 50), iif(mod(:i, 10) = 0, 'Promocja', ''), mod(:i, 40));"
                " i = i + 1; end end")
            .arg(kTowary));
    sql("alter trigger L_TOWARY_LICZ active");
    sql("delete from LISTY_ILE where TABELA = 'L_TOWARY'");
    sql("insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_TOWARY', TYP_TW, count(*) from L_TOWARY group by TYP_TW");
    {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select min(ID_TW) as ID_TW from L_TOWARY where TYP_TW = 'T'");
        q.open();
        g_szukany = int(q.asInt("ID_TW"));
    }
    const char* typy[] = {"FZ", "PZ", "PW", "FS", "PA", "WZ", "RW", "KFS", "KFZ"};
    QString decode = "decode(mod(:i, 9)";
    for (int k = 0; k < 9; ++k) decode += QString(", %1, '%2'").arg(k).arg(typy[k]);
    decode += ")";
    sql(QString(
            "execute block as declare i integer = 0; declare d integer; declare j integer; begin"
            " while (i < %1) do begin"
            " insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_SPR, STATUS) values (%2, 2024,"
            " :i, :i || '/2024', dateadd(mod(:i, 1000) day to date '2024-01-01'), 'N') returning ID_DOK into :d;"
            " j = 0; while (j < %3) do begin"
            " insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB) values (:d, :j + 1,"
            " iif(:j = 0 and mod(:i, 100) = 0, %4, %4 + 1 + mod(:i * 13 + :j * 7, %5 - 1)), 1 + mod(:j, 3), 2, 2.46);"
            " j = j + 1; end i = i + 1; end end")
            .arg(kDokumenty)
            .arg(decode)
            .arg(kPozycje / kDokumenty)
            .arg(g_szukany)
            .arg(kTowary));
    // 10,000 stays of 2,000 guests with four charge lines each, one stay in ten not yet settled;
    // the searched article is charged in one stay in 125: 40 open stays, 40 settled ones.
    sql("execute block as declare i integer = 0; begin while (i < 2000) do begin"
        " insert into L_GOSCIE (NAZWA_GO) values ('Gość ' || :i); i = i + 1; end end");
    sql(QString(
            "execute block as declare i integer = 0; declare g integer; declare p integer; declare j integer;"
            " begin select min(ID_GO) from L_GOSCIE into :g; while (i < %1) do begin"
            " insert into L_POBYT (DATA_ROZ, DATA_ZAK, ID_GO, ROZLICZ, ROK, NR_PB, CALY_NR_PB) values"
            " (dateadd(mod(:i, 1000) day to date '2024-01-01'), dateadd(mod(:i, 1000) + 3 day to date '2024-01-01'),"
            " :g + mod(:i, 2000), iif(mod(:i, 10) = 0, 'N', 'T'), 2024, :i, :i || '/2024') returning ID_PB into :p;"
            " j = 0; while (j < 4) do begin"
            " insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB) values (:p, :j + 1,"
            " iif(:j = 0 and mod(:i, 125) = 0, %2, %2 + 1 + mod(:i * 17 + :j * 5, %3 - 1)), 1, 2, 2.46);"
            " j = j + 1; end i = i + 1; end end")
            .arg(kPobyty)
            .arg(g_szukany)
            .arg(kTowary));
    sql("set statistics index IX_L_POZDOK_TW");
    // Every index's statistics counted anew, as a hotel's archiving (Skrytar) leaves them and as the
    // large hotel has them. Left as the database was made, with its tables empty
    // (WIRU_BENCH_STATYSTYKI=0), the server reads the rows before a row far down the goods list
    // along the code's index and sorts them all, instead of walking the order's index back 31 rows:
    // find-next to the last article then takes some 100-200 ms instead of about 10.
    if (qEnvironmentVariable("WIRU_BENCH_STATYSTYKI") != QLatin1String("0"))
        sql("execute block as declare n varchar(63); begin for select trim(RDB$INDEX_NAME) from RDB$INDICES"
            " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :n do execute statement 'set statistics index ' || n; end");
    otworz_okna();
}

qint64 klucz(const QString& s) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.open();
    return q.asInt("ID_TW");
}

// The bare client: the list's statement, its first screen read.
void bare_listy(benchmark::State& state, const QString& order) {
    przygotuj();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(Lista_towarow_z + Gdzie_listy(Warunek_listy_towarow) + " order by " + order + " rows 64");
    q.bind("TYP_TW", "T");
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

void BM_Towary_odswiez(benchmark::State& state) {
    przygotuj();
    Sortowanie_towary = "KOD_TW";
    for (auto _ : state) {
        Odswiez_towary();
        QApplication::processEvents();
    }
}
void BM_Towary_odswiez_bare(benchmark::State& state) { bare_listy(state, "L_TOWARY.KOD_TW, L_TOWARY.ID_TW"); }

// A title click that re-sorts by name and returns to the article, which is the last of that order.
void BM_Towary_sortowanie_tytulem(benchmark::State& state) {
    przygotuj();
    const qint64 k = klucz("select first 1 ID_TW from L_TOWARY where TYP_TW = 'T' order by NAZWA_TW desc, ID_TW desc");
    for (auto _ : state) {
        state.PauseTiming();
        Sortowanie_towary = "KOD_TW";
        Odswiez_towary();
        Towary->Query1.locate("ID_TW", k);
        state.ResumeTiming();
        Towary->RxDBGrid1TitleBtnClick("NAZWA_TW");
        QApplication::processEvents();
        if (Towary->Query1.asInt("ID_TW") != k) state.SkipWithError("lost the current article");
    }
    Sortowanie_towary = "KOD_TW";
}
void BM_Towary_sortowanie_tytulem_bare(benchmark::State& state) {
    bare_listy(state, "L_TOWARY.NAZWA_TW, L_TOWARY.ID_TW");
}

// Find next from the first row to the one article that matches, the last of the list.
void BM_Towary_szukaj_dalej(benchmark::State& state) {
    przygotuj();
    const qint64 k = klucz("select first 1 ID_TW from L_TOWARY where TYP_TW = 'T' order by KOD_TW desc, ID_TW desc");
    sql(QString("update L_TOWARY set UWAGI = 'Szukany towar' where ID_TW = %1").arg(k));
    Wyszuk->Label4->setText("TW");
    Wyszuk->Edit1->setText(QStringLiteral("szukany to"));
    msg::MessageRecorder boxy;
    Sortowanie_towary = "KOD_TW";
    Odswiez_towary();
    slady([] { Wyszuk->Szukaj2Click("TW"); });
    for (auto _ : state) {
        state.PauseTiming();
        Odswiez_towary();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click("TW");
        QApplication::processEvents();
        if (Towary->Query1.asInt("ID_TW") != k) state.SkipWithError("did not reach the last article");
    }
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
}
void BM_Towary_szukaj_dalej_bare(benchmark::State& state) { bare_listy(state, "L_TOWARY.KOD_TW, L_TOWARY.ID_TW"); }

// The history window from the button to its rows shown.
void BM_Ruch_towaru(benchmark::State& state) {
    przygotuj();
    Naglowek_ruchu n{"Towar:", "Towar", "Stan aktualny:", "0"};
    int wiersze = 0;
    slady([&] {
        Ruch->Pokaz(g_szukany, true, n);
        Ruch->Query1.fetchAll();
        QApplication::processEvents();
    });
    for (auto _ : state) {
        Ruch->Pokaz(g_szukany, true, n);
        wiersze = Ruch->Query1.fetchAll();
        QApplication::processEvents();
    }
    state.counters["wiersze"] = wiersze;
}
// The bare client: the history's own statement read whole.
void BM_Ruch_towaru_bare(benchmark::State& state) {
    przygotuj();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(Zapytanie_historii(true) + " order by 3, 11, 10, 12");
    q.bind("ID_TW", g_szukany);
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

void rejestruj() {
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> programy[] = {
        {"BM_Towary_odswiez", BM_Towary_odswiez},
        {"BM_Towary_odswiez_bare", BM_Towary_odswiez_bare},
        {"BM_Towary_sortowanie_tytulem", BM_Towary_sortowanie_tytulem},
        {"BM_Towary_sortowanie_tytulem_bare", BM_Towary_sortowanie_tytulem_bare},
        {"BM_Towary_szukaj_dalej", BM_Towary_szukaj_dalej},
        {"BM_Towary_szukaj_dalej_bare", BM_Towary_szukaj_dalej_bare},
        {"BM_Ruch_towaru", BM_Ruch_towaru},
        {"BM_Ruch_towaru_bare", BM_Ruch_towaru_bare}};
    // The small file first, then the large hotel's: each database is opened once.
    for (const bool wielki : {false, true}) {
        if (wielki && !wielki_hotel::Wlaczony()) continue;
        for (const auto& [nazwa, f] : programy)
            benchmark::RegisterBenchmark(wielki ? (std::string(nazwa) + "/wielki").c_str() : nazwa,
                                         [f, wielki](benchmark::State& s) {
                                             g_wielki = wielki;
                                             f(s);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    db::useSuiteConfig();
    rejestruj();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    koniec();
    return 0;
}

// The guest list over 50,000 and 500,000 persons, or with WIRU_BENCH_WIELKI=1 over the 1,000,000 of
// the hotel ten times larger alone (size 0, bench/hotel/Wielki_hotel.h), so that a run on the large
// hotel does not first make the two smaller databases. Each BM_X has a BM_X_bare beside it: the
// bare client reading the same first screen of the same order, what no list can beat. The counters
// show the pages the list holds and the process's memory (rss_MB) once the list is open.
#include <benchmark/benchmark.h>

#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "core/Procedury.h"
#include "guests_rooms/ui/Goscie.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/db/Setup.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <fstream>
#include <string>
#include <vector>

namespace {

int g_rows = 0;
QString g_path;
const QString kSelect = Lista_gosci_z + Gdzie_listy(Warunki_listy_gosci(false));

long statusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

void koniec() {
    delete Wyszuk;
    Wyszuk = nullptr;
    delete Goscie;
    Goscie = nullptr;
    if (g_rows == 0 && Proc) {
        wielki_hotel::Odlacz_proc();
        return;
    }
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

// Switches the guest tables' own indexes (not those of their keys) off or back on, which rebuilds them.
void indeksy_gosci(const char* stan) {
    Wykonaj_sql(QString("execute block as declare n varchar(63); begin"
                        " for select trim(I.RDB$INDEX_NAME) from RDB$INDICES I"
                        " where I.RDB$RELATION_NAME in ('L_GOSCIE', 'L_GOSCIE_TRI') and not exists(select 1 from "
                        "RDB$RELATION_CONSTRAINTS C"
                        " where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) into :n do"
                        " execute statement 'alter index ' || n || ' %1'; end")
                    .arg(stan));
    Proc->IBTransaction1.commitRetaining();
}

// A database of n guests, a tenth of them working for one of 1,000 companies.
void otworz_liste() {
    Goscie = new TGoscie;
    Wyszuk = new TWyszuk;
    Wyszuk->Zarejestruj("GO", {&Goscie->Query1, [] { Goscie->Przyciski(); }});
    Sortowanie_goscie = "NAZWA_GO";
    Odswiez_goscie();
    Goscie->show();
    QApplication::processEvents();
}

void przygotuj(int n) {
    if (g_rows == n && Proc) return;
    koniec();
    g_rows = n;
    if (n == 0) {
        wielki_hotel::Podlacz_proc();
        Nazwa_komputera = "BENCH";
        otworz_liste();
        return;
    }
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    db::Query wstaw(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    wstaw.setSql(
        "execute block as declare i integer = 1; begin"
        " while (i <= 1000) do begin"
        " insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (:i, 'Firma ' || lpad(mod(:i * 37, 1000), 4, '0'));"
        " i = i + 1; end end");
    wstaw.execute();
    Proc->IBTransaction1.commitRetaining();
    // The rows go in without their indexes, which are built once afterwards.
    indeksy_gosci("inactive");
    // The count is filled once afterwards too, as an upgrade fills it.
    Wykonaj_sql("alter trigger L_GOSCIE_LICZ inactive");
    Proc->IBTransaction1.commitRetaining();
    // Names and cities in an order unrelated to the keys.
    wstaw.setSql(
        QString("execute block as declare i integer = 0; begin"
                " while (i < %1) do begin"
                " insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, UWAGI, NR_TK, ID_FI)"
                " values ('Nazwisko ' || lpad(mod(cast(:i as bigint) * 7919, %1), 6, '0') || ' Imię',"
                " '00-' || lpad(mod(:i, 1000), 3, '0'), 'Miasto ' || mod(:i * 31, 997), 'Ulica Długa',"
                " mod(:i, 200), '+48 ' || (600000000 + :i), iif(mod(:i, 10) = 0, 'Stały gość', ''), 1,"
                " iif(mod(:i, 10) = 3, mod(:i, 1000) + 1, 0));"
                " i = i + 1; end end")
            .arg(n));
    wstaw.execute();
    Proc->IBTransaction1.commitRetaining();
    indeksy_gosci("active");
    Wykonaj_sql("alter trigger L_GOSCIE_LICZ active");
    Wykonaj_sql("delete from L_GOSCIE_ILE");
    Wykonaj_sql("insert into L_GOSCIE_ILE (CZ_LIST, ILE) select CZ_LIST, count(*) from L_GOSCIE group by CZ_LIST");
    Proc->IBTransaction1.commitRetaining();
    otworz_liste();
}

qint64 klucz(const QString& sql) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.open();
    return q.asInt("ID_GO");
}

// The bare client: the same statement, its first screen read.
void bare(benchmark::State& state, const QString& order) {
    przygotuj(int(state.range(0)));
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(kSelect + " order by " + order + " rows 64");
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

void liczniki(benchmark::State& state) {
    state.counters["strony"] = Goscie->Query1.pagesHeld();
    state.counters["rss_MB"] = double(statusKb("VmRSS:")) / 1024;
    state.counters["szczyt_MB"] = double(statusKb("VmHWM:")) / 1024;
}

// The refresh of the list, ready to show its first screen.
void BM_Odswiez(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    Sortowanie_goscie = "NAZWA_GO";
    for (auto _ : state) {
        Odswiez_goscie();
        QApplication::processEvents();
    }
    liczniki(state);
}
void BM_Odswiez_bare(benchmark::State& state) { bare(state, "L_GOSCIE.NAZWA_GO, L_GOSCIE.ID_GO"); }

// A refresh sorted by the joined company name.
void BM_Sortowanie_firma(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    for (auto _ : state) {
        Sortowanie_goscie = "NAZWA_FI_1";
        Odswiez_goscie();
        QApplication::processEvents();
    }
    Sortowanie_goscie = "NAZWA_GO";
    liczniki(state);
}
void BM_Sortowanie_firma_bare(benchmark::State& state) { bare(state, "L_GOSCIE.FIRMA_GO, L_GOSCIE.ID_GO"); }

// A click on a column title: the server's re-sort, the way back to the same guest, the buttons.
// Arg 1 = 0: the guest is the first of the new order (MIASTO_GO ascending); 1: the last; 2: the
// one in the middle, whose place is the farthest from both ends; 3: the one three quarters on,
// counted from the end (both shown at a guessed number, counted after); 4 and 5: the same until the
// count of their exact numbers has run to its end between the events, with the longest time the
// events waited for one of its steps (krok_ms).
void BM_Sortowanie_tytulem(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    const bool dokladnie = state.range(1) >= 4;
    const int64_t gdzie = dokladnie ? state.range(1) - 2 : state.range(1);
    qint64 najdluzszy = 0;
    const qint64 k =
        klucz(gdzie >= 2 ? QString("select first 1 skip ((select count(*) from L_GOSCIE) * %1 / 4) ID_GO from L_GOSCIE"
                                   " order by MIASTO_GO, ID_GO")
                               .arg(gdzie == 2 ? 2 : 3)
              : gdzie ? QString("select first 1 ID_GO from L_GOSCIE order by MIASTO_GO desc, ID_GO desc")
                      : QString("select first 1 ID_GO from L_GOSCIE order by MIASTO_GO, ID_GO"));
    for (auto _ : state) {
        state.PauseTiming();
        Sortowanie_goscie = "NAZWA_GO";
        Odswiez_goscie();
        Goscie->Query1.locate("ID_GO", k);
        state.ResumeTiming();
        Goscie->RxDBGrid1TitleBtnClick("MIASTO_GO");
        QApplication::processEvents();
        if (dokladnie) {
            while (Goscie->Query1.guessed()) {
                QElapsedTimer krok;
                krok.start();
                QApplication::processEvents();
                najdluzszy = std::max(najdluzszy, krok.nsecsElapsed());
            }
            QApplication::processEvents();
        }
        if (Goscie->Query1.asInt("ID_GO") != k) state.SkipWithError("lost the current guest");
        if (dokladnie && Goscie->Query1.guessed()) state.SkipWithError("the number was not counted");
    }
    Sortowanie_goscie = "NAZWA_GO";
    Odswiez_goscie();
    Goscie->Query1.locate("ID_GO", k);
    slady([] { Goscie->RxDBGrid1TitleBtnClick("MIASTO_GO"); });
    liczniki(state);
    if (dokladnie) state.counters["krok_ms"] = double(najdluzszy) / 1e6;
    Sortowanie_goscie = "NAZWA_GO";
}
void BM_Sortowanie_tytulem_bare(benchmark::State& state) { bare(state, "L_GOSCIE.MIASTO_GO, L_GOSCIE.ID_GO"); }

// Find next from the first row to the one guest that matches, the last of the list.
void BM_Szukaj_dalej(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    const qint64 k = klucz("select first 1 ID_GO from L_GOSCIE order by NAZWA_GO desc, ID_GO desc");
    Wykonaj_sql("update L_GOSCIE set UWAGI = 'Szukany Ktoś' where ID_GO = :K", {{"K", k}});
    Wyszuk->Label4->setText("GO");
    Wyszuk->Edit1->setText(QStringLiteral("szukany kt"));
    msg::MessageRecorder boxy;
    Sortowanie_goscie = "NAZWA_GO";
    for (auto _ : state) {
        state.PauseTiming();
        Odswiez_goscie();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click("GO");
        QApplication::processEvents();
        if (Goscie->Query1.asInt("ID_GO") != k) state.SkipWithError("did not reach the last guest");
    }
    Odswiez_goscie();
    slady([] { Wyszuk->Szukaj2Click("GO"); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
    liczniki(state);
}
void BM_Szukaj_dalej_bare(benchmark::State& state) { bare(state, "L_GOSCIE.NAZWA_GO, L_GOSCIE.ID_GO"); }

// One size after the other: a database is made once per size.
void rejestruj() {
    const std::vector<int> rozmiary = wielki_hotel::Wlaczony() ? std::vector<int>{0} : std::vector<int>{50000, 500000};
    for (const int n : rozmiary) {
        auto dodaj = [n](const char* nazwa, void (*f)(benchmark::State&), std::vector<int64_t> args = {}) {
            std::vector<int64_t> a = {n};
            a.insert(a.end(), args.begin(), args.end());
            benchmark::RegisterBenchmark(nazwa, f)
                ->Args(a)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        };
        dodaj("BM_Odswiez", BM_Odswiez);
        dodaj("BM_Odswiez_bare", BM_Odswiez_bare);
        dodaj("BM_Sortowanie_firma", BM_Sortowanie_firma);
        dodaj("BM_Sortowanie_firma_bare", BM_Sortowanie_firma_bare);
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {0});
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {1});
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {2});
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {3});
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {4});
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem, {5});
        dodaj("BM_Sortowanie_tytulem_bare", BM_Sortowanie_tytulem_bare);
        dodaj("BM_Szukaj_dalej", BM_Szukaj_dalej);
        dodaj("BM_Szukaj_dalej_bare", BM_Szukaj_dalej_bare);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("WIRU_SOURCE_DIR")) qputenv("WIRU_SOURCE_DIR", WIRU_SOURCE);
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) qputenv("FIREBIRD", WIRU_BINARY "/firebird");
    QApplication app(argc, argv);
    db::useSuiteConfig();
    rejestruj();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    koniec();
    return 0;
}

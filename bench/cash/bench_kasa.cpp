// The cash register over 100,000 KP documents of one year. Each BM_X has a BM_X_bare beside it:
// the bare client reading the same first screen of the same order, what no window can beat. With
// WIRU_BENCH_WIELKI=1 each also runs (".../wielki") on the KP documents of 2004 of the hotel ten
// times larger (bench/hotel/Wielki_hotel.h).
#include <benchmark/benchmark.h>

#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "cash/ui/Kasa.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/db/Setup.h"
#include "platform/db/Trace.h"
#include "platform/messages/Messages.h"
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

constexpr int kDokumenty = 100000;
QString g_path;
bool g_wielki = false;   // the benchmark asks for the large hotel
bool g_otwarty = false;  // the large hotel is the one attached
int g_rok = 2024;

void koniec() {
    delete Wyszuk;
    Wyszuk = nullptr;
    delete Kp;
    Kp = nullptr;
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

// Switches the cash tables' own indexes (not those of their keys) off or back on, which rebuilds them.
void indeksy(const char* stan) {
    sql(QString("execute block as declare n varchar(63); begin"
                " for select trim(I.RDB$INDEX_NAME) from RDB$INDICES I"
                " where I.RDB$RELATION_NAME in ('L_KASA', 'L_KASA_TRI') and not exists(select 1 from"
                " RDB$RELATION_CONSTRAINTS C where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) into :n do"
                " execute statement 'alter index ' || n || ' %1'; end")
            .arg(stan));
}

// 1,000 companies and 1,000 guests; 100,000 KP of 2024 over the year, half of companies, the
// rest of guests, numbered in the order of their dates.
void otworz_liste() {
    Kp = new TKp;
    Wyszuk = new TWyszuk;
    Sortowanie_kp = "CALY_NR_DK";
    Odswiez_kp();
    Kp->show();
    QApplication::processEvents();
}

void przygotuj() {
    if (Proc && g_otwarty == g_wielki) return;
    koniec();
    if (g_wielki) {
        wielki_hotel::Podlacz_proc();
        g_otwarty = true;
        Nazwa_komputera = "BENCH";
        Sposob_numeracji = "N";
        Rok_dokumentow = g_rok = 2004;
        otworz_liste();
        return;
    }
    g_rok = 2024;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    Sposob_numeracji = "N";
    Rok_dokumentow = 2024;
    sql("execute block as declare i integer = 1; begin while (i <= 1000) do begin"
        " insert into L_FIRMY (ID_FI, NAZWA_FI_1, MIASTO_FI) values (:i, 'Firma ' || lpad(mod(:i * 37, 1000), 4, '0'),"
        " 'Miasto'); insert into L_GOSCIE (ID_GO, NAZWA_GO) values (:i, 'Gość ' || :i); i = i + 1; end end");
    // The documents go in without their indexes, which are built once afterwards; their count is
    // filled once afterwards too, as an upgrade fills it.
    indeksy("inactive");
    sql("alter trigger L_KASA_LICZ inactive");
    sql(QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                " insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI, ID_GO, WART, KOD_UZYT,"
                " TYTUL, UWAGI) values (2024, 1 + :i * 12 / %1, 'KP', dateadd(:i * 365 / %1 day to date '2024-01-01'),"
                " :i + 1, (:i + 1) || '/2024', iif(mod(:i, 2) = 0, 1 + mod(:i, 1000), 0), 1 + mod(:i * 7, 1000),"
                " 1 + mod(:i, 500), 'ADM', 'Zapłata ' || :i, ''); i = i + 1; end end")
            .arg(kDokumenty));
    indeksy("active");
    sql("alter trigger L_KASA_LICZ active");
    sql("delete from L_KASA_ILE");
    sql("insert into L_KASA_ILE (TYP_DK, ROK, ILE) select TYP_DK, ROK, count(*) from L_KASA group by TYP_DK, ROK");
    otworz_liste();
}

qint64 klucz(const QString& s) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.open();
    return q.asInt("ID_KASA");
}

// The bare client: the register's statement, its first screen read.
void bare_listy(benchmark::State& state, const QString& order) {
    przygotuj();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(Lista_kasy_z + Gdzie_listy(Warunek_listy_kasy) + " order by " + order + " rows 64");
    q.bind({{"TYP_DK", "KP"}, {"ROK", g_rok}});
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

void BM_Kasa_odswiez(benchmark::State& state) {
    przygotuj();
    Sortowanie_kp = "CALY_NR_DK";
    for (auto _ : state) {
        Odswiez_kp();
        QApplication::processEvents();
    }
    slady([] { Odswiez_kp(); });
}
void BM_Kasa_odswiez_bare(benchmark::State& state) { bare_listy(state, "L_KASA.NR_DK, L_KASA.ID_KASA"); }

// A refresh in the name order, descending: the longest sort key's index read backwards.
void BM_Kasa_odswiez_nazwa_malejaco(benchmark::State& state) {
    przygotuj();
    Sortowanie_kp = "NAZWA DESC";
    for (auto _ : state) {
        Odswiez_kp();
        QApplication::processEvents();
    }
    slady([] { Odswiez_kp(); });
    Sortowanie_kp = "CALY_NR_DK";
}
void BM_Kasa_odswiez_nazwa_malejaco_bare(benchmark::State& state) {
    bare_listy(state, "L_KASA.S_KONTR desc, L_KASA.ID_KASA desc");
}

// The main menu's way in: refreshed, on the last row.
void BM_Kasa_otwarcie_na_koncu(benchmark::State& state) {
    przygotuj();
    Sortowanie_kp = "CALY_NR_DK";
    for (auto _ : state) {
        Odswiez_kp();
        Kp->KoniecClick();
        QApplication::processEvents();
    }
    slady([] {
        Odswiez_kp();
        Kp->KoniecClick();
    });
}
void BM_Kasa_otwarcie_na_koncu_bare(benchmark::State& state) {
    bare_listy(state, "L_KASA.NR_DK desc, L_KASA.ID_KASA desc");
}

// A title click that re-sorts by date and returns to the document, which is the last of that order.
void BM_Kasa_sortowanie_tytulem(benchmark::State& state) {
    przygotuj();
    const qint64 k =
        klucz("select first 1 ID_KASA from L_KASA where TYP_DK = 'KP' and ROK = " + QString::number(g_rok) +
              " order by DATA desc, ID_KASA desc");
    for (auto _ : state) {
        state.PauseTiming();
        Sortowanie_kp = "CALY_NR_DK";
        Odswiez_kp();
        Kp->Query1.locate("ID_KASA", k);
        state.ResumeTiming();
        Kp->RxDBGrid1TitleBtnClick("DATA");
        QApplication::processEvents();
        if (Kp->Query1.asInt("ID_KASA") != k) state.SkipWithError("lost the current document");
    }
    Sortowanie_kp = "CALY_NR_DK";
    Odswiez_kp();
    Kp->Query1.locate("ID_KASA", k);
    slady([] { Kp->RxDBGrid1TitleBtnClick("DATA"); });
    Sortowanie_kp = "CALY_NR_DK";
}
void BM_Kasa_sortowanie_tytulem_bare(benchmark::State& state) { bare_listy(state, "L_KASA.DATA, L_KASA.ID_KASA"); }

// Find next from the first row to the one document that matches, the last of the list.
void BM_Kasa_szukaj_dalej(benchmark::State& state) {
    przygotuj();
    const qint64 k =
        klucz("select first 1 ID_KASA from L_KASA where TYP_DK = 'KP' and ROK = " + QString::number(g_rok) +
              " order by NR_DK desc, ID_KASA desc");
    sql(QString("update L_KASA set UWAGI = 'Szukany dokument' where ID_KASA = %1").arg(k));
    Wyszuk->Label4->setText("KP");
    Wyszuk->Edit1->setText(QStringLiteral("szukany do"));
    msg::MessageRecorder boxy;
    Sortowanie_kp = "CALY_NR_DK";
    for (auto _ : state) {
        state.PauseTiming();
        Odswiez_kp();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click("KP");
        QApplication::processEvents();
        if (Kp->Query1.asInt("ID_KASA") != k) state.SkipWithError("did not reach the last document");
    }
    Odswiez_kp();
    slady([] { Wyszuk->Szukaj2Click("KP"); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
}
void BM_Kasa_szukaj_dalej_bare(benchmark::State& state) { bare_listy(state, "L_KASA.NR_DK, L_KASA.ID_KASA"); }

void rejestruj() {
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> programy[] = {
        {"BM_Kasa_odswiez", BM_Kasa_odswiez},
        {"BM_Kasa_odswiez_bare", BM_Kasa_odswiez_bare},
        {"BM_Kasa_odswiez_nazwa_malejaco", BM_Kasa_odswiez_nazwa_malejaco},
        {"BM_Kasa_odswiez_nazwa_malejaco_bare", BM_Kasa_odswiez_nazwa_malejaco_bare},
        {"BM_Kasa_otwarcie_na_koncu", BM_Kasa_otwarcie_na_koncu},
        {"BM_Kasa_otwarcie_na_koncu_bare", BM_Kasa_otwarcie_na_koncu_bare},
        {"BM_Kasa_sortowanie_tytulem", BM_Kasa_sortowanie_tytulem},
        {"BM_Kasa_sortowanie_tytulem_bare", BM_Kasa_sortowanie_tytulem_bare},
        {"BM_Kasa_szukaj_dalej", BM_Kasa_szukaj_dalej},
        {"BM_Kasa_szukaj_dalej_bare", BM_Kasa_szukaj_dalej_bare}};
    // The small register first, then the large hotel's: each database is opened once.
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

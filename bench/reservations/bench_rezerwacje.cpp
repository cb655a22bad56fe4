// The reservation list, the stay list and their archives over 20,000 and 200,000 reservations and
// as many stays (a fifth of each current, the rest archived; 20,000 guests): the refresh, a refresh
// sorted by each title, a title click that ends on the current row as the last of the new order,
// and find-next from the first row to the last. Each BM_X has a BM_X_bare beside it: the bare
// client reading the same first screen of the same order, what no list can beat. With
// WIRU_BENCH_WIELKI=1 also on the 100,000 reservations and stays of the hotel ten times larger
// (size 0, bench/hotel/Wielki_hotel.h).
#include <benchmark/benchmark.h>

#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "core/Procedury.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/db/Setup.h"
#include "platform/db/Trace.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Pobyty.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kGoscie = 20000;
int g_rows = 0;
QString g_path;

// One of the four lists as the benchmarks drive it.
struct Lista {
    const char* nazwa;
    TLista* (*okno)();
    QString tabela, klucz, poczatkowe, kod;
};
const std::vector<Lista>& listy() {
    static const std::vector<Lista> l = {
        {"Rezerwacje", []() -> TLista* { return Rezerwa; }, "L_REZERWA", "ID_REZ", "DATA_ROZ", "REZ"},
        {"Rezerwacje_archiwum", []() -> TLista* { return Rezerwa_ar; }, "L_REZERWA", "ID_REZ", "DATA_ROZ", "REAR"},
        {"Pobyty", []() -> TLista* { return Pobyt; }, "L_POBYT", "ID_PB", "CALY_NR_PB", "PB"},
        {"Pobyty_archiwum", []() -> TLista* { return Pobyt_ar; }, "L_POBYT", "ID_PB", "CALY_NR_PB", "PBAR"},
    };
    return l;
}

void koniec() {
    delete Wyszuk, delete Rezerwa, delete Rezerwa_ar, delete Pobyt, delete Pobyt_ar;
    Wyszuk = nullptr, Rezerwa = nullptr, Rezerwa_ar = nullptr, Pobyt = nullptr, Pobyt_ar = nullptr;
    if (g_rows == 0 && Proc) {
        wielki_hotel::Odlacz_proc();
        return;
    }
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

// Switches the table's own indexes (not those of its constraints) off or back on, which rebuilds them.
void indeksy(const QString& tabela, const char* stan) {
    Wykonaj_sql(QString("execute block as declare n varchar(63); begin"
                        " for select trim(I.RDB$INDEX_NAME) from RDB$INDICES I where I.RDB$RELATION_NAME = '%1'"
                        " and not exists(select 1 from RDB$RELATION_CONSTRAINTS C"
                        " where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) into :n do"
                        " execute statement 'alter index ' || n || ' %2'; end")
                    .arg(tabela, stan));
    Proc->IBTransaction1.commitRetaining();
}

// n reservations and n stays of 1-6 nights over ten years, a fifth of each current, with 20,000
// guests, notes and users; the rows go in without their indexes and search pieces, which are built
// once afterwards.
void otworz_listy() {
    Ustaw_sortowanie_poczatkowe();
    Rezerwa = new TRezerwa;
    Rezerwa_ar = new TRezerwa_ar;
    Pobyt = new TPobyt;
    Pobyt_ar = new TPobyt_ar;
    Wyszuk = new TWyszuk;
    for (const Lista& l : listy()) {
        l.okno()->Odswiez();
        l.okno()->show();
    }
    QApplication::processEvents();
}

void przygotuj(int n) {
    if (g_rows == n && Proc) return;
    koniec();
    g_rows = n;
    if (n == 0) {
        wielki_hotel::Podlacz_proc();
        Nazwa_komputera = "BENCH";
        otworz_listy();
        return;
    }
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Nazwa_komputera = "BENCH";
    Wykonaj_sql(QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                        " insert into L_GOSCIE (NAZWA_GO, TEL_GO, MIASTO_GO, CZ_LIST)"
                        " values ('Gość ' || lpad(mod(:i * 7919, %1), 6, '0'), '+48 ' || (600000000 + :i),"
                        " 'Miasto ' || mod(:i, 97), '');"
                        " i = i + 1; end end")
                    .arg(kGoscie));
    Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('REC', 'Recepcja')");
    Proc->IBTransaction1.commitRetaining();
    const QStringList tabele = {"L_REZERWA", "L_POBYT", "L_REZERWA_TRI", "L_POBYT_TRI"};
    const QStringList wyzwalacze = {"L_REZERWA_LICZ", "L_POBYT_LICZ", "L_REZERWA_TROJKI", "L_POBYT_TROJKI"};
    for (const QString& t : tabele) indeksy(t, "inactive");
    for (const QString& w : wyzwalacze) Wykonaj_sql("alter trigger " + w + " inactive");
    Proc->IBTransaction1.commitRetaining();
    const QString wiersz =
        " dateadd(mod(:i * 31, 3650) day to date '2016-01-01'), dateadd(mod(:i * 31, 3650) + 1 + mod(:i, 6) day to"
        " date '2016-01-01'), :g0 + mod(:i * 13, %2), mod(:i, 3) * 100, 200 + mod(:i * 7, 900),"
        " iif(mod(:i, 5) = 0, 'N', 'T'), 101 + mod(:i * 17, 300), :i + 1, 2016 + mod(:i * 31, 3650) / 365,"
        " (:i + 1) || '/' || (2016 + mod(:i * 31, 3650) / 365), iif(mod(:i, 3) = 0, 'ADM', 'REC'),"
        " iif(mod(:i, 4) = 0, null, 'Uwagi ' || mod(:i * 7, 1000))";
    Wykonaj_sql(QString("execute block as declare i integer = 0; declare g0 integer; begin"
                        " select min(ID_GO) from L_GOSCIE into :g0;"
                        " while (i < %1) do begin"
                        " insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK, NR_REZ, ROK,"
                        " CALY_NR_REZ, KOD_UZYT, UWAGI_REZ, DATA_REZ, POTWIERDZ) values (" +
                        wiersz +
                        ", '2015-12-01', iif(mod(:i, 2) = 0, 'Tak', 'Nie'));"
                        " insert into L_POBYT (DATA_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK, NR_PB, ROK,"
                        " CALY_NR_PB, KOD_UZYT, UWAGI_PB, ROZLICZ) values (" +
                        wiersz +
                        ", iif(mod(:i, 2) = 0, 'T', 'N'));"
                        " i = i + 1; end end")
                    .arg(n)
                    .arg(kGoscie));
    Proc->IBTransaction1.commitRetaining();
    // The search texts' pieces in one statement per table, as the upgrade fills them.
    Wykonaj_sql(
        "insert into L_REZERWA_TRI (ID_REZ, TRI) select distinct R.ID_REZ, T.TRI from L_REZERWA R"
        " left join TROJKI_TEKSTU(coalesce(R.S_SZUKAJ, coalesce(R.S_GOSC, '') || coalesce(R.S_TEL, '')"
        " || coalesce(R.DATA_ROZ, '') || coalesce(R.DATA_ZAK, '') || coalesce(R.CALY_NR_REZ, '')"
        " || coalesce(R.UWAGI_REZ, ''))) T on 1 = 1 where T.TRI is not null");
    Wykonaj_sql(
        "insert into L_POBYT_TRI (ID_PB, TRI) select distinct P.ID_PB, T.TRI from L_POBYT P"
        " left join TROJKI_TEKSTU(coalesce(P.S_SZUKAJ, coalesce(P.S_GOSC, '') || coalesce(P.DATA_ROZ, '')"
        " || coalesce(P.DATA_ZAK, '') || coalesce(P.CALY_NR_PB, '') || coalesce(P.UWAGI_PB, ''))) T"
        " on 1 = 1 where T.TRI is not null");
    Proc->IBTransaction1.commitRetaining();
    for (const QString& t : tabele) indeksy(t, "active");
    for (const QString& w : wyzwalacze) Wykonaj_sql("alter trigger " + w + " active");
    Wykonaj_sql("delete from LISTY_ILE");
    for (const QString t : {"L_REZERWA", "L_POBYT"})
        Wykonaj_sql(QString("insert into LISTY_ILE (TABELA, ARCH, ILE) select '%1', ARCH, count(*) from %1"
                            " group by ARCH")
                        .arg(t));
    Proc->IBTransaction1.commitRetaining();
    otworz_listy();
}

const Lista& lista(benchmark::State& state) { return listy()[size_t(state.range(1))]; }

// The list's statement with its order, as the window builds it.
QString zapytanie(TLista* okno, const QString& sortowanie, const QString& klucz) {
    const Opis_listy& o = okno->Opis();
    QString kolejnosc = Kolumna_sortowania(sortowanie, QString());
    const bool desc = kolejnosc.endsWith(" DESC");
    return o.select_z + Gdzie_listy(o.warunek) + " order by " + kolejnosc + ", " + klucz + (desc ? " DESC" : "");
}

qint64 klucz(const QString& sql) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.open();
    return q.value(0).toLongLong();
}

// The bare client: the same statement, its first screen read.
void bare(benchmark::State& state, const QString& sortowanie) {
    przygotuj(int(state.range(0)));
    const Lista& l = lista(state);
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(zapytanie(l.okno(), sortowanie, l.klucz) + " rows 64");
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

void odswiez(benchmark::State& state, const QString& sortowanie) {
    przygotuj(int(state.range(0)));
    TLista* okno = lista(state).okno();
    for (auto _ : state) {
        *okno->Sortowanie() = sortowanie;
        okno->Odswiez();
        QApplication::processEvents();
    }
    state.counters["wiersze"] = okno->Query1.fetchAll();
    *okno->Sortowanie() = lista(state).poczatkowe;
}

// The refresh in the start order, ready to show its first screen.
void BM_Odswiez(benchmark::State& state) { odswiez(state, lista(state).poczatkowe); }
void BM_Odswiez_bare(benchmark::State& state) { bare(state, lista(state).poczatkowe); }

// A refresh sorted by the title's column (arg 2: its place among the grid's columns).
QString tytul(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    return lista(state).okno()->Opis().kolumny[size_t(state.range(2))].field;
}
void BM_Sortowanie(benchmark::State& state) {
    const QString t = tytul(state);
    state.SetLabel(t.toStdString());
    odswiez(state, t);
}
void BM_Sortowanie_bare(benchmark::State& state) {
    const QString t = tytul(state);
    state.SetLabel(t.toStdString());
    bare(state, t);
}

// A click on "NAZWA_GO": the server's re-sort and the way back to the current row, which is the
// last of the new order (the second, BM_Sortowanie_tytulem_drugi: the rows before it are read
// backwards, past a row without a name where the list has one).
void sortowanie_tytulem(benchmark::State& state, const QString& kolejnosc, int pomin) {
    przygotuj(int(state.range(0)));
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const qint64 k = klucz(QString("select first 1 skip %1 ").arg(pomin) + l.klucz + " from (" +
                           zapytanie(okno, kolejnosc, l.klucz) + ")");
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = l.poczatkowe;
        okno->Odswiez();
        okno->Idz_do(k);
        state.ResumeTiming();
        okno->RxDBGrid1TitleBtnClick("NAZWA_GO");
        QApplication::processEvents();
        if (okno->Query1.asInt(l.klucz) != k) state.SkipWithError("lost the current row");
    }
    *okno->Sortowanie() = l.poczatkowe;
    okno->Odswiez();
    okno->Idz_do(k);
    slady([&] { okno->RxDBGrid1TitleBtnClick("NAZWA_GO"); });
    *okno->Sortowanie() = l.poczatkowe;
}
void BM_Sortowanie_tytulem(benchmark::State& state) { sortowanie_tytulem(state, "NAZWA_GO DESC", 0); }
void BM_Sortowanie_tytulem_bare(benchmark::State& state) { bare(state, "NAZWA_GO"); }
void BM_Sortowanie_tytulem_drugi(benchmark::State& state) { sortowanie_tytulem(state, "NAZWA_GO", 1); }
void BM_Sortowanie_tytulem_drugi_bare(benchmark::State& state) { bare(state, "NAZWA_GO"); }

// Find next from the first row to the one row that matches, the last of the list.
void BM_Szukaj_dalej(benchmark::State& state) {
    przygotuj(int(state.range(0)));
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const qint64 k =
        klucz("select first 1 " + l.klucz + " from (" + zapytanie(okno, l.poczatkowe + " DESC", l.klucz) + ")");
    const QString uwagi = l.tabela == "L_REZERWA" ? "UWAGI_REZ" : "UWAGI_PB";
    Wykonaj_sql(QString("update %1 set %2 = 'Szukany Ktoś' where %3 = :K").arg(l.tabela, uwagi, l.klucz), {{"K", k}});
    Proc->IBTransaction1.commitRetaining();
    Wyszuk->Label4->setText(l.kod);
    Wyszuk->Edit1->setText(QStringLiteral("szukany kt"));
    msg::MessageRecorder boxy;
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = l.poczatkowe;
        okno->Odswiez();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click(l.kod);
        QApplication::processEvents();
        if (okno->Query1.asInt(l.klucz) != k) state.SkipWithError("did not reach the last row");
    }
    *okno->Sortowanie() = l.poczatkowe;
    okno->Odswiez();
    slady([&] { Wyszuk->Szukaj2Click(l.kod); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
    Wykonaj_sql(QString("update %1 set %2 = 'Uwagi' where %3 = :K").arg(l.tabela, uwagi, l.klucz), {{"K", k}});
    Proc->IBTransaction1.commitRetaining();
}
void BM_Szukaj_dalej_bare(benchmark::State& state) { bare(state, lista(state).poczatkowe); }

// One size after the other: a database is made once per size.
void rejestruj() {
    std::vector<int> rozmiary = {20000, 200000};
    if (wielki_hotel::Wlaczony()) rozmiary.push_back(0);
    for (const int n : rozmiary) {
        for (size_t i = 0; i < listy().size(); ++i) {
            const std::string nazwa = listy()[i].nazwa;
            auto dodaj = [&](const std::string& co, void (*f)(benchmark::State&), std::vector<int64_t> args = {}) {
                std::vector<int64_t> a = {n, int64_t(i)};
                a.insert(a.end(), args.begin(), args.end());
                benchmark::RegisterBenchmark((co + "/" + nazwa).c_str(), f)
                    ->Args(a)
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
            };
            dodaj("BM_Odswiez", BM_Odswiez);
            dodaj("BM_Odswiez_bare", BM_Odswiez_bare);
            // The columns are known once the windows exist; every list shows at most 12.
            const int kolumny = listy()[i].tabela == "L_REZERWA" ? (nazwa.ends_with("archiwum") ? 10 : 12)
                                                                 : (nazwa.ends_with("archiwum") ? 8 : 10);
            for (int k = 0; k < kolumny; ++k) {
                dodaj("BM_Sortowanie", BM_Sortowanie, {k});
                dodaj("BM_Sortowanie_bare", BM_Sortowanie_bare, {k});
            }
            dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem);
            dodaj("BM_Sortowanie_tytulem_bare", BM_Sortowanie_tytulem_bare);
            dodaj("BM_Sortowanie_tytulem_drugi", BM_Sortowanie_tytulem_drugi);
            dodaj("BM_Sortowanie_tytulem_drugi_bare", BM_Sortowanie_tytulem_drugi_bare);
            dodaj("BM_Szukaj_dalej", BM_Szukaj_dalej);
            dodaj("BM_Szukaj_dalej_bare", BM_Szukaj_dalej_bare);
        }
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

// Executing a stocktaking of 5,000 articles (2,500 shortages into one RW, 2,500 surpluses into one
// PW), beside BM_Inwentaryzacja_wykonaj_bare: the bare client running the statements the execution
// runs (the list's locks and reads, the numbering, the document rows, each line, the totals, the
// stock procedure and the mark). Every iteration rolls its work back, so each starts alike.
#include <benchmark/benchmark.h>

#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/db/Setup.h"
#include "stock/Inwentaryzacja.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

namespace {

constexpr int kTowary = 5000;
QString g_path;

void koniec() {
    delete Proc;
    Proc = nullptr;
    if (!g_path.isEmpty()) QFile::remove(g_path);
    g_path.clear();
}

Stanowisko stanowisko() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "BENCH", "N"}; }

void przygotuj() {
    if (!g_path.isEmpty()) return;
    g_path = testdb::freshCopy();
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(g_path));
    Proc->IBTransaction1.ensureStarted();
    Stanowisko st = stanowisko();
    Wykonaj(st, QString("execute block as declare i integer = 0; begin while (i < %1) do begin"
                        " insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, KOD_VAT,"
                        " VAT_P, STAN_TW) values ('T', 'K' || lpad(:i, 6, '0'), 'Towar ' || :i, 'szt.',"
                        " 1 + mod(:i, 97) / 10.0, 1.23, 'A', 23, 20); i = i + 1; end end")
                    .arg(kTowary));
    Tworz_liste_inwentaryzacji(st);
    // Every article counted: one in two short by 1,5, the other over by 2.
    Wykonaj(st,
            "update INWENT set STAN_MAG = STAN_TW + iif(mod(ID_TW, 2) = 0, -1.5, 2),"
            " ROZNICA = iif(mod(ID_TW, 2) = 0, -1.5, 2) where ID_INW <> 0");
    Proc->IBTransaction1.commit();
}

void BM_Inwentaryzacja_wykonaj(benchmark::State& state) {
    przygotuj();
    for (auto _ : state) {
        Proc->IBTransaction1.ensureStarted();
        Stanowisko st = stanowisko();
        const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(st, "2026-03-11", "10:00");
        if (w.id_rw == 0 || w.id_pw == 0) state.SkipWithError("no documents");
        state.PauseTiming();
        Proc->IBTransaction1.rollback();
        state.ResumeTiming();
    }
}

// The same statements, values taken as read.
void bare_dokument(db::Connection& c, db::Transaction& t, const char* typ, const char* znak, int b) {
    db::Query q(c, t);
    q.setSql("update or insert into NUMERACJA (TYP) values (:TYP) matching (TYP)");
    q.bind("TYP", typ);
    q.execute();
    q.setSql("select max(NR_DOK) as N from L_DOKUMENTY where TYP_DOK = :TYP and ROK = 2026");
    q.bind("TYP", typ);
    q.open();
    const int nr = int(q.asInt("N")) + 1;
    q.setSql(
        "insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, DATA_WST, GODZ_WST, DATA_SPR, NR_DOK, CALY_NR, CENA_WST,"
        " KOD_UZYT, UWAGI, NR_FO, STATUS, DF, NR_ORYGIN, ZN) values (2026, 3, :TYP, '2026-03-11', '10:00',"
        " '2026-03-11', :NR, :NR || '/2026', 'N', 'ADM', 'INWENTARYZACJA', 1, 'N', '', '', '') returning ID_DOK");
    q.bind({{"TYP", typ}, {"NR", nr}});
    q.execute();
    const int id = int(q.asInt("ID_DOK"));
    db::Query r(c, t);
    r.setSql(QString("select I.ID_TW, I.KOD_TW, abs(I.ROZNICA) as ILOSC, T.ID_TW as JEST, T.CENA_ZAK_N,"
                     " T.CENA_ZAK_B, T.KOD_VAT, T.VAT_P from INWENT I left join L_TOWARY T on T.ID_TW = I.ID_TW"
                     " where I.ID_INW <> 0 and I.ROZNICA %1 0 order by I.KOD_TW, I.ID_INW")
                 .arg(znak));
    r.open();
    const int n = r.fetchAll();
    db::Query l(c, t);
    l.setSql(
        "insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU,"
        " WART_BU, WART_VU) values (:ID, :NR, 0, :TW, :IL, :JN, :KOD_VAT, :JB, :VAT_P, :NU, :BU, :VU)");
    for (int i = 0; i < n; ++i) {
        r.seek(i);
        l.bind({{"ID", id},
                {"NR", i + 1},
                {"TW", r.asInt("ID_TW")},
                {"IL", QVariant::fromValue(r.asDecimal("ILOSC"))},
                {"JN", QVariant::fromValue(r.asDecimal("CENA_ZAK_N"))},
                {"KOD_VAT", r.asString("KOD_VAT")},
                {"JB", QVariant::fromValue(r.asDecimal("CENA_ZAK_B"))},
                {"VAT_P", QVariant::fromValue(r.asDecimal("VAT_P"))},
                {"NU", QVariant::fromValue(r.asDecimal("CENA_ZAK_N"))},
                {"BU", QVariant::fromValue(r.asDecimal("CENA_ZAK_B"))},
                {"VU", QVariant::fromValue(r.asDecimal("VAT_P"))}});
        l.execute();
    }
    q.setSql("update L_DOKUMENTY set WART_NU = 1, WART_BU = 1, WART_VU = 0 where ID_DOK = :ID");
    q.bind("ID", id);
    q.execute();
    q.setSql("execute procedure AKT_STANOW(:A, :B, 1, '', '', '')");
    q.bind({{"A", id}, {"B", b}});
    q.execute();
}

void BM_Inwentaryzacja_wykonaj_bare(benchmark::State& state) {
    przygotuj();
    db::Connection& c = Proc->IBDatabase1;
    db::Transaction& t = Proc->IBTransaction1;
    for (auto _ : state) {
        t.ensureStarted();
        db::Query q(c, t);
        q.setSql("select ID_INW from INWENT where ID_INW = 0 with lock");
        q.open();
        q.setSql("select count(*) as N from INWENT where ID_INW <> 0 and WYK = 'T'");
        q.open();
        bare_dokument(c, t, "RW", "<", -1);
        bare_dokument(c, t, "PW", ">", 1);
        q.setSql("update INWENT set WYK = 'T' where ID_INW <> 0");
        q.execute();
        state.PauseTiming();
        t.rollback();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    for (auto [nazwa, f] : {std::pair{"BM_Inwentaryzacja_wykonaj", &BM_Inwentaryzacja_wykonaj},
                            std::pair{"BM_Inwentaryzacja_wykonaj_bare", &BM_Inwentaryzacja_wykonaj_bare}})
        benchmark::RegisterBenchmark(nazwa, f)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    koniec();
    return 0;
}

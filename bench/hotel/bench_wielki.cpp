// The engine's heavy steps on the hotel ten times larger (bench/hotel/Wielki_hotel.h), each beside
// its bare twin: the same statements through the bare client, every row fetched, nothing computed.
// Free rooms for 2 and 7 nights; the bill of a stay of four rooms and 60 nights; KT-1 of December
// 2004; the VAT register of 2004; the cash state of half a year; the stocktaking of 50,000
// articles (its twin plays back the statements the execution ran). Each runs once untimed before
// its timed runs. WIRU_BENCH_SERVER=<folder of scripts/fb-server> runs them
// through that server. The hotel is frozen while they run (wielki_hotel::Podlacz_proc) and every
// run rolls back what it wrote besides.
// WIRU_BENCH_SLADY=1 prints each report's statements with their own times after its runs (bench/Slady.h).
#include "bench/Lista.h"
#include "bench/Odtworzenie.h"
#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "cash/Stan_kasy.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/db/Setup.h"
#include "platform/messages/Odmowa.h"
#include "reports/Kt1.h"
#include "reports/Rejestr_vat.h"
#include "settlement/Rachunek.h"
#include "stock/Inwentaryzacja.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <set>

#include <unistd.h>

namespace {

db::Connection* polaczenie = nullptr;
db::Transaction* transakcja = nullptr;

Stanowisko st() { return {*polaczenie, *transakcja, "ADM", "BENCH.1", "N"}; }

// Reads every row of each statement, with the parameters it names.
int bare(const QStringList& zapytania, const db::Params& p) {
    db::Query q(*polaczenie, *transakcja);
    int wierszy = 0;
    for (const QString& z : zapytania) {
        q.setSql(z);
        q.clearBindings();
        db::Params uzyte;
        for (auto it = p.begin(); it != p.end(); ++it)
            if (z.contains(":" + it->first)) uzyte.push_back(*it);
        q.bind(uzyte);
        q.open();
        wierszy += q.fetchAll();
        q.close();
    }
    return wierszy;
}

// The processor time (ms) the benchmarks' server (WIRU_BENCH_SERVER) has used so far, -1 when
// embedded: through a server the work is done there, and the program's own time tells little.
double Czas_serwera() {
    static const QByteArray pid = [] {
        const QString folder = qEnvironmentVariable("WIRU_BENCH_SERVER");
        QFile f(folder + "/pid");
        return !folder.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }();
    if (pid.isEmpty()) return -1;
    QFile f("/proc/" + pid + "/stat");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // utime and stime, the 14th and 15th fields, after the name in parentheses.
    const QByteArray s = f.readAll();
    const QList<QByteArray> pola = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (pola.size() < 13) return -1;
    return double(pola[11].toLongLong() + pola[12].toLongLong()) * 1000 / double(sysconf(_SC_CLK_TCK));
}

// Sets the counter "cpu_serwera": the server's processor time per run, in ms.
class Pomiar_serwera {
public:
    explicit Pomiar_serwera(benchmark::State& state) : state_(state), od_(Czas_serwera()) {}
    ~Pomiar_serwera() {
        if (od_ >= 0)
            state_.counters["cpu_serwera"] =
                benchmark::Counter(Czas_serwera() - od_, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    double od_;
};

// ---------------------------------------------------------------- free rooms

// Two neighbouring periods of n nights from today in turn, so every run rewrites the marks as a
// real change of dates does.
wolne_pokoje::Okres_wyboru okres(int i, int noce) {
    const QDate od = QDate(2005, 1, 10).addDays(i % 2);
    return {od.toString(Qt::ISODate), od.addDays(noce).toString(Qt::ISODate), 1, 0, 0, "N", wielki_hotel::kDzis};
}

// The marks of a work area dropped: the search commits them itself (rows of the connection's
// session tables).
void usun_znaczniki(const char* komp) {
    transakcja->ensureStarted();
    db::Query q(*polaczenie, *transakcja);
    for (const char* t : {"ZN_OKRESU", "ZN_WYBORU"}) {
        q.setSql(QStringLiteral("delete from %1 where KOMP = :KOMP").arg(QLatin1String(t)));
        q.bind("KOMP", komp);
        q.execute();
    }
    transakcja->commit();
}

// A first search of a work area: its marks are dropped after each run (untimed), so every run
// writes them anew.
void BM_Wolne_pokoje(benchmark::State& state) {
    Pomiar_serwera pomiar(state);
    Stanowisko s = st();
    int i = 0, wolne = 0;
    for (auto _ : state) {
        try {
            wolne = wolne_pokoje::Wyznacz_wolne_pokoje(s, okres(i++, int(state.range(0))));
        } catch (const msg::Odmowa&) {
            wolne = 0;  // none free: the marks are written all the same
        }
        transakcja->rollback();
        state.PauseTiming();
        usun_znaczniki("BENCH.1");
        state.ResumeTiming();
    }
    state.counters["wolne"] = wolne;
}

// A repeated search of one work area, as a receptionist changing the dates: the marks of the
// previous run are in place (a work area of its own). They are dropped at the end.
void BM_Wolne_pokoje_ponowne(benchmark::State& state) {
    Pomiar_serwera pomiar(state);
    Stanowisko s{*polaczenie, *transakcja, "ADM", "BENCH.2", "N"};
    int i = 0, wolne = 0;
    for (auto _ : state) {
        try {
            wolne = wolne_pokoje::Wyznacz_wolne_pokoje(s, okres(i++, int(state.range(0))));
        } catch (const msg::Odmowa&) {
            wolne = 0;
        }
        transakcja->commitRetaining();
    }
    transakcja->commit();
    usun_znaczniki("BENCH.2");
    state.counters["wolne"] = wolne;
}

void BM_Wolne_pokoje_bare(benchmark::State& state) {
    Pomiar_serwera pomiar(state);
    Stanowisko s = st();
    db::Query q(*polaczenie, *transakcja);
    q.setSql(wolne_pokoje::Sql_zajetosci());
    int i = 0, zajete = 0;
    for (auto _ : state) {
        const auto o = okres(i++, int(state.range(0)));
        q.clearBindings();
        q.bind(wolne_pokoje::Parametry_zajetosci(s, o));
        q.open();
        const int n = q.fetchAll();
        zajete = 0;
        for (int r = 0; r < n; ++r) zajete += q.value(r, 0).toInt() != 0;
        q.close();
        transakcja->rollback();
    }
    state.counters["zajete"] = zajete;
}

// ---------------------------------------------------------------- the bill of a stay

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

void BM_Rachunek(benchmark::State& state) {
    const Ustawienia_rachunku u = ustawienia();
    Stanowisko s = st();
    size_t linie = 0;
    for (auto _ : state) {
        const Rachunek r = Zbuduj_rachunek(s, {wielki_hotel::kPobyt_rachunku}, 0, 0, u);
        linie = r.linie.size();
        transakcja->rollback();
    }
    slady([&] { Zbuduj_rachunek(s, {wielki_hotel::kPobyt_rachunku}, 0, 0, u); });
    transakcja->rollback();
    state.counters["linie"] = double(linie);
}

void BM_Rachunek_bare(benchmark::State& state) {
    const QString k = QString::number(wielki_hotel::kPobyt_rachunku);
    // The services' codes bound as the bill binds them.
    QStringList miejsca;
    db::Params kody;
    for (const QString kod : {"NOCLEG", "DEPOZYT", "PARKING", "USLUGI", "TELEFON", "WYZYWIENIE", "BAR_A", "BAR_B",
                              "BAR_C", "ŚNIADANIE", "OBIAD", "KOLACJA", "OBIADOKOLACJA", "PROWIANT"}) {
        const QString n = QStringLiteral("K%1").arg(kody.size());
        miejsca << Parametr_tekstu(u':' + n, kod);
        kody.push_back({n, kod});
    }
    const QString uslugi =
        "select KOD_TW, ID_TW, KOD_VAT, VAT_P, CENA_SP_N, CENA_SP_B from L_TOWARY where KOD_TW in (" +
        miejsca.join(u',') + ")";
    QStringList wyzywienie;
    for (int i = 1; i <= 5; ++i)
        wyzywienie << QString(
                          "sum(coalesce(MENU_%1, 0) * coalesce(PL_%1, 1)) MENU_%1,"
                          " sum(coalesce(MENU_%1B, 0) * coalesce(PL_%1, 1)) MENU_%1B")
                          .arg(i);
    const QStringList zapytania = {
        "select ID_PB, DATA_ROZ, DATA_ZAK, ROZL_OSNOC, CENA_OSNOC, ILOSC, ILOSC_D, CENA, GR_CEN from L_POBYT"
        " where ID_PB in (" +
            k + ") order by ROK, NR_PB",
        uslugi,
        "select O.ID_PB, P.GR_CEN, K.CENA_B_1, K.CENA_B_2, K.CENA_B_3, K.CENA_B_4, K.CENA_B_5, K.CENA_B_6, K.CENA_B_7,"
        " K.CENA_B_8, K.CENA_B_9 from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB join L_POKOJE K"
        " on K.NR_POK = O.NR_POK where O.POZ = 1 and O.ID_PB in (" +
            k + ")",
        "select ID_PB, sum(KWOTA_TK) K from L_OBSADA where ID_PB in (" + k + ") group by ID_PB",
        "select P.NR_POZ_KOR, P.ID_TW, P.ILOSC, P.WART_JN, P.KOD_VAT, P.WART_JB, P.VAT_P, P.UPUST_P, P.UPUST_KW,"
        " P.WART_BU, P.UWAGI_POZ, P.F, T.L from L_POZPB P left join L_TOWARY T on T.ID_TW = P.ID_TW"
        " where P.ID_PB in (" +
            k + ") order by P.NR_POZ, P.ID_POZPB",
        "select " + wyzywienie.join(", ") + " from L_WYZYW where MENU = 'P' and ID_PB in (" + k + ")",
        "select first 1 SN_C, SN_P, OB_C, OB_P, KO_C, KO_P, OC_C, OC_P, PR_C, PR_P from SYSTEM_2",
    };
    int wierszy = 0;
    Stanowisko s = st();
    for (auto _ : state) {
        wierszy = bare(zapytania, kody);
        // The charges of the period along the rooms' and lines' indexes, as the bill reads them.
        db::Params p{{"F", "2004-01-01"}, {"L", "2004-03-01"}};
        const QString bar = "select B.KOD_VAT, sum(B.WART_N) N, sum(B.WART_B) G from BAR B where" +
                            Zakres_baru(s, wielki_hotel::kPobyt_rachunku, p) + " group by B.KOD_VAT";
        const QString tel =
            "select sum(T.KOSZT) K from TELE T where" + Zakres_telefonu(s, wielki_hotel::kPobyt_rachunku, p);
        wierszy += bare({bar, tel}, p);
        transakcja->rollback();
    }
    state.counters["wierszy"] = wierszy;
}

// ---------------------------------------------------------------- KT-1 of a month

void BM_Kt1(benchmark::State& state) {
    Stanowisko s = st();
    int osob = 0;
    for (auto _ : state) {
        osob = *Oblicz_strone_2(s, 2004, 12).kolumny[3];
        transakcja->rollback();
    }
    slady([&] { Oblicz_strone_2(s, 2004, 12); });
    transakcja->rollback();
    state.counters["osob"] = osob;
}

void BM_Kt1_bare(benchmark::State& state) {
    const QString obsada =
        " from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB left join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " where P.DATA_ROZ >= :F and P.DATA_ROZ <= :L and P.DATA_ROZ <> P.DATA_ZAK";
    const QStringList zapytania = {
        "select RODZAJ_OBIEKTU from GUS",
        "select count(*), coalesce(sum(MIEJSCA), 0) from L_POKOJE where NR_POK <> 0",
        "select B.NR_POK, B.DATA_ROZ, B.DATA_ZAK, P.MIEJSCA from L_BEZCZYN B left join L_POKOJE P on P.NR_POK = "
        "B.NR_POK where B.DATA_ROZ <= :L and B.DATA_ZAK > :F",
        "select G.ID_KR, P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + obsada +
            " and O.ID_GO <> 0 group by G.ID_KR, P.DATA_ROZ, P.DATA_ZAK",
        "select P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + obsada + " and O.POZ = 1 group by P.DATA_ROZ, P.DATA_ZAK",
        "select distinct G.ID_KR, O.ID_PB, O.NR_POK, P.DATA_ROZ, P.DATA_ZAK" + obsada +
            " and O.ID_GO <> 0 and G.ID_KR <> 1"};
    // The countries' rows of the work area, written and read back as the report does: one row per
    // foreign country of the grouped rows.
    const QStringList kt = {
        "select K.ID_KR, L.NAZWA_KR, K.OSOB_ZAGR_1, K.NOCL_ZAGR_1, K.WP_ZAGR_1 from KT K join L_KRAJE L"
        " on L.ID_KR = K.ID_KR where K.KOMP = :KOMP and K.OSOB_ZAGR_1 > 0 order by K.ID_KR"};
    const db::Params p{{"F", "2004-12-01"}, {"L", "2004-12-31"}, {"KOMP", "BENCH.1"}};
    int wierszy = 0;
    for (auto _ : state) {
        wierszy = bare(zapytania.mid(0, 3), p);
        db::Query q(*polaczenie, *transakcja);
        q.setSql(zapytania[3]);
        q.bind({{"F", "2004-12-01"}, {"L", "2004-12-31"}});
        q.open();
        const int n = q.fetchAll();
        std::set<qint64> kraje;
        for (int i = 0; i < n; ++i)
            if (!q.value(i, 0).isNull() && q.value(i, 0).toLongLong() != 1) kraje.insert(q.value(i, 0).toLongLong());
        wierszy += n + bare(zapytania.mid(4), p);
        db::Query w(*polaczenie, *transakcja);
        w.setSql("delete from KT where KOMP = :KOMP");
        w.bind("KOMP", "BENCH.1");
        w.execute();
        w.setSql("insert into KT (ID_KR, OSOB_ZAGR_1, NOCL_ZAGR_1, WP_ZAGR_1, KOMP) values (:ID_KR, 1, 1, 1, :KOMP)");
        for (const qint64 k : kraje) {
            w.bind({{"ID_KR", k}, {"KOMP", "BENCH.1"}});
            w.execute();
        }
        wierszy += bare(kt, p);
        transakcja->rollback();
    }
    state.counters["wierszy"] = wierszy;
}

// ---------------------------------------------------------------- the VAT register of a year

void BM_Rejestr_vat(benchmark::State& state) {
    Opcje_rejestru_vat o;
    o.od = QStringLiteral("2004-01-01");
    o.do_ = QStringLiteral("2004-12-31");
    o.faktury = o.paragony = o.zwroty = true;
    Stanowisko s = st();
    size_t wierszy = 0;
    for (auto _ : state) {
        wierszy = Przygotuj_rejestr_vat(s, o, wielki_hotel::kDzis).wiersze.size();
        transakcja->rollback();
    }
    slady([&] { Przygotuj_rejestr_vat(s, o, wielki_hotel::kDzis); });
    transakcja->rollback();
    state.counters["wierszy"] = double(wierszy);
}

void BM_Rejestr_vat_bare(benchmark::State& state) {
    const QString kolumny = QStringLiteral(
        "select D.ID_DOK, D.ID_KOR, D.CALY_NR, D.DATA_SPR, D.DATA_WST, D.TYP_DOK, D.WART_NU, D.WART_VU, D.WART_BU,"
        " D.UWAGI, D.NR_FO, D.ID_FI, F.NAZWA_FI_1, F.K_P_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, F.NIP_FI,"
        " FO.NAZWA_FO, U.NAME, P.KOD_VAT, P.VAT_P, P.WART_N, P.WART_V, V.TYP");
    const QString zlaczenia = QStringLiteral(
        " left join L_FIRMY F on F.ID_FI = D.ID_FI left join FORMY FO on FO.NR_FO = D.NR_FO"
        " left join UZYTKOWNICY U on U.KOD_UZYT = D.KOD_UZYT left join L_PTU P on P.ID_DOK = D.ID_DOK"
        " left join L_VAT V on V.KOD_VAT = P.KOD_VAT");
    const QStringList zapytania = {
        "select first 1 LINIA_1, LINIA_2, LINIA_3 from FIRMA",
        kolumny + ", S.ID_DOK as ID_FS from L_DOKUMENTY S join L_DOKUMENTY D on D.ID_DOK = S.ID_KOR" + zlaczenia +
            " where S.TYP_DOK = 'FS' and S.ID_KOR <> 0 and S.DATA_SPR >= :OD and S.DATA_SPR <= :DO"
            " order by D.ID_DOK, S.ID_DOK, P.KOD_VAT",
        kolumny + " from L_DOKUMENTY D" + zlaczenia +
            " where D.DATA_SPR >= :OD and D.DATA_SPR <= :DO and D.TYP_DOK in ('FS', 'PA')"
            " order by D.DATA_WST, D.NR_DOK, D.ID_DOK, P.KOD_VAT"};
    int wierszy = 0;
    for (auto _ : state) {
        wierszy = bare(zapytania, {{"OD", "2004-01-01"}, {"DO", "2004-12-31"}});
        transakcja->rollback();
    }
    state.counters["wierszy"] = wierszy;
}

// ---------------------------------------------------------------- the cash state

void BM_Stan_kasy(benchmark::State& state) {
    Stanowisko s = st();
    Stan_kasy_konta k;
    for (auto _ : state) {
        k = Oblicz_stan_kasy(s, "2004-03-01", "2004-08-31");
        transakcja->rollback();
    }
    slady([&] { Oblicz_stan_kasy(s, "2004-03-01", "2004-08-31"); });
    transakcja->rollback();
    state.counters["kasa_koncowy_gr"] = double(k.kasa.koncowy().grosze());
}

void BM_Stan_kasy_bare(benchmark::State& state) {
    QStringList zapytania;
    for (const char* typ : {"KP", "KW", "BP", "BW"}) {
        zapytania << QString("select sum(WART) from L_KASA where TYP_DK = '%1' and DATA < :OD").arg(typ);
        zapytania
            << QString("select sum(WART) from L_KASA where TYP_DK = '%1' and DATA >= :OD and DATA <= :DO").arg(typ);
    }
    for (auto _ : state) {
        bare(zapytania, {{"OD", "2004-03-01"}, {"DO", "2004-08-31"}});
        transakcja->rollback();
    }
}

// ---------------------------------------------------------------- stocktaking

// Each run rolls its work back, so each starts alike.
void BM_Inwentaryzacja(benchmark::State& state) {
    for (auto _ : state) {
        transakcja->ensureStarted();
        Stanowisko s = st();
        const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(s, "2005-01-10", "10:00");
        if (w.id_rw == 0 || w.id_pw == 0) state.SkipWithError("no documents");
        state.PauseTiming();
        transakcja->rollback();
        state.ResumeTiming();
    }
    slady([&] {
        transakcja->ensureStarted();
        Stanowisko s = st();
        Wykonaj_inwentaryzacje(s, "2005-01-10", "10:00");
    });
    transakcja->rollback();
}

// The statements the execution ran, recorded once in a unit of work that was rolled back, played
// back bare (bench/Odtworzenie.h) and rolled back untimed as the execution is.
void BM_Inwentaryzacja_bare(benchmark::State& state) {
    Odtworzenie o(*polaczenie);
    o.Nagraj([] {
        Stanowisko s = st();
        Wykonaj_inwentaryzacje(s, "2005-01-10", "10:00");
    });
    int bledy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        o.Przywroc_generatory();
        state.ResumeTiming();
        bledy += o.Odtworz(false);
        state.PauseTiming();
        o.Wycofaj();
        state.ResumeTiming();
    }
    state.counters["instrukcje"] = o.Instrukcje();
    if (bledy) state.counters["bledy"] = bledy;
}

void rejestruj() {
    using Bench = void (*)(benchmark::State&);
    auto dodaj = [](const char* nazwa, Bench f, int powtorzenia, std::vector<int64_t> args = {}) {
        auto* b = benchmark::RegisterBenchmark(nazwa, f);
        if (!args.empty()) b->Args(args);
        // One untimed run first, so that the engine and its bare twin both meet pages already read.
        // Runs counted by the clock, not by this process's processor time: through a server the
        // program waits for most of a run, and counted by its own time a repetition would run some
        // thirty times as long as meant (the repeated search then tens of thousands of times).
        b->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.001)
            ->UseRealTime()
            ->Repetitions(powtorzenia)
            ->ReportAggregatesOnly(true);
    };
    for (const int noce : {2, 7}) {
        dodaj("BM_Wolne_pokoje", BM_Wolne_pokoje, 10, {noce});
        dodaj("BM_Wolne_pokoje_bare", BM_Wolne_pokoje_bare, 10, {noce});
        dodaj("BM_Wolne_pokoje_ponowne", BM_Wolne_pokoje_ponowne, 10, {noce});
        dodaj("BM_Wolne_pokoje_ponowne_bare", BM_Wolne_pokoje_bare, 10, {noce});
    }
    dodaj("BM_Rachunek", BM_Rachunek, 5);
    dodaj("BM_Rachunek_bare", BM_Rachunek_bare, 5);
    dodaj("BM_Kt1", BM_Kt1, 5);
    dodaj("BM_Kt1_bare", BM_Kt1_bare, 5);
    dodaj("BM_Rejestr_vat", BM_Rejestr_vat, 3);
    dodaj("BM_Rejestr_vat_bare", BM_Rejestr_vat_bare, 3);
    dodaj("BM_Stan_kasy", BM_Stan_kasy, 5);
    dodaj("BM_Stan_kasy_bare", BM_Stan_kasy_bare, 5);
    dodaj("BM_Inwentaryzacja", BM_Inwentaryzacja, 3);
    dodaj("BM_Inwentaryzacja_bare", BM_Inwentaryzacja_bare, 3);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    rejestruj();
    benchmark::Initialize(&argc, argv);
    if (lista) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    if (!wielki_hotel::Wlaczony()) return 0;
    wielki_hotel::Podlacz_proc();
    Nazwa_komputera = "BENCH";
    polaczenie = &Proc->IBDatabase1;
    transakcja = &Proc->IBTransaction1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wielki_hotel::Odlacz_proc();
    return 0;
}

// The front desk's saves on the hotel ten times larger (bench/hotel/Wielki_hotel.h), each committed,
// as one workstation of bench/hotel/obciazenie makes them: a reservation of a free room for 1-4
// nights within 80 days of today, its check-in, and the settlement of the stay to a receipt paid in
// cash. Only the save and its commit are timed; what leads to it (the form opened, the free rooms,
// the room chosen, the check-in pick, the settlement and the bill written into the receipt) is done
// before, untimed. Each BM_X has a BM_X_bare beside it: the same save recorded in a unit of work
// that is rolled back, then every statement of it played back bare and committed
// (bench/Odtworzenie.h). The hotel is frozen while they run and its changes dropped after
// (wielki_hotel::Podlacz_proc). Runs only with WIRU_BENCH_WIELKI=1 (scripts/bench --wielki),
// through the server that WIRU_BENCH_SERVER names when set.
#include "bench/Lista.h"
#include "bench/Odtworzenie.h"
#include "bench/hotel/Wielki_hotel.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Ustawienia.h"
#include "documents/Paragony.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/db/Setup.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Rezerwacje.h"
#include "settlement/Rachunek.h"
#include "settlement/Rozliczenie.h"
#include "stays/Nowy_pobyt.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <functional>

namespace {

const QString kDzis = QString::fromLatin1(wielki_hotel::kDzis);
const QString kKomp = QStringLiteral("BENCH");
bool g_otwarty = false;
int g_i = 0;  // runs so far: each books another period and guest

Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", kKomp, "N"}; }

void przygotuj() {
    if (g_otwarty) return;
    wielki_hotel::Podlacz_proc();
    g_otwarty = true;
    Nazwa_komputera = kKomp;
    Proc->IBTransaction1.ensureStarted();
    Wykonaj_sql("update or insert into LOCK (KOD_UZYT, KOMP) values ('ADM', :K) matching (KOD_UZYT, KOMP)",
                {{"K", kKomp}});
    Proc->IBTransaction1.commit();
    Wczytaj_ustawienia();
    Proc->IBTransaction1.commit();
}

// One step of the user in its own unit of work, committed.
template <class F>
void krok(F&& f) {
    Proc->IBTransaction1.ensureStarted();
    f();
    Proc->IBTransaction1.commit();
}

// A new reservation's form, filled: the number held, a free room of the period chosen.
Dane_rezerwacji formularz_rezerwacji_okresu() {
    Stanowisko s = st();
    const int i = g_i++;
    const QDate od = QDate::fromString(kDzis, Qt::ISODate).addDays(i * 7 % 80);
    const wolne_pokoje::Okres_wyboru o{
        od.toString(Qt::ISODate), od.addDays(1 + i % 4).toString(Qt::ISODate), 1, 0, 0, "N", kDzis};
    Nowa_rezerwacja n;
    krok([&] { n = Otworz_nowa_rezerwacje(s, kDzis); });
    krok([&] { wolne_pokoje::Wyznacz_wolne_pokoje(s, o); });
    krok([&] {
        wolne_pokoje::Odrzuc_wszystkie(s);
        const std::vector<wolne_pokoje::Pokoj_wyboru> lista = wolne_pokoje::Pokoje(s, false, 1);
        if (lista.empty()) throw msg::Odmowa(QString::fromUtf8(wolne_pokoje::kBrak_wolnych));
        wolne_pokoje::Wybierz_pokoj(s, lista[size_t(i * 31) % lista.size()].nr_pok);
        wolne_pokoje::Zapisz_wybor_rezerwacji(s);
    });
    Dane_rezerwacji d;
    d.nr_rez = n.nr_rez, d.rok = n.rok;
    d.przyjazd = o.przyjazd, d.wyjazd = o.wyjazd;
    d.id_go = 1 + (i * 7919) % wielki_hotel::kGoscie;
    d.nazwa_go = "Gość";
    d.forma = Forma_gotowka;
    d.metoda = "wg cen pokoi";
    d.dorosli = 2;
    d.potwierdzona = true;
    return d;
}
// A period without a free room (the hotel fills up as the runs book) gives way to the next one.
Dane_rezerwacji formularz_rezerwacji() {
    for (int proba = 0;; ++proba) {
        try {
            return formularz_rezerwacji_okresu();
        } catch (const msg::Odmowa&) {
            if (Proc->IBTransaction1.isActive()) Proc->IBTransaction1.rollback();
            if (proba >= 80) throw;
        }
    }
}

Warunki_zapisu warunki_rezerwacji() {
    Warunki_zapisu w;
    w.dzis = kDzis, w.czas = "12:00";
    return w;
}

int rezerwacja() {
    Stanowisko s = st();
    const Dane_rezerwacji d = formularz_rezerwacji();
    Wynik_zapisu z;
    krok([&] { z = Zapisz_rezerwacje(s, d, false, warunki_rezerwacji()); });
    return z.id_rez;
}

// The check-in form of a reservation, filled: the stay's number held, the reservation picked, the
// renter in the first bed.
Dane_nowego_pobytu formularz_pobytu(int id_rez) {
    Stanowisko s = st();
    int nr = 0;
    krok([&] { nr = numeracja::Przydziel_nr_rez_pb(s, "PB", kDzis); });
    Przyjecie_rezerwacji p;
    krok([&] {
        p = Przyjmij_rezerwacje(s, id_rez, "N", kDzis);
        Wykonaj(s,
                "update L_POZOB set ID_GO = :G where KOMP = :K and POZ = 1 and NR_POK = (select min(NR_POK)"
                " from L_POZOB where KOMP = :K)",
                {{"G", p.id_go}, {"K", kKomp}});
    });
    Dane_nowego_pobytu d;
    d.nr_pb = nr, d.rok = 2005, d.id_rez = id_rez;
    d.przyjazd = p.data_roz, d.wyjazd = p.data_zak;
    d.id_go = p.id_go, d.nazwa_go = p.nazwa_go;
    d.zaliczka = p.zaliczka;
    d.forma = Forma_gotowka;
    d.metoda = p.metoda;
    d.dorosli = 2;
    return d;
}

Warunki_pobytu warunki_pobytu() {
    Warunki_pobytu w;
    w.dzis = kDzis, w.czas = "14:00";
    return w;
}

int pobyt() {
    Stanowisko s = st();
    const Dane_nowego_pobytu d = formularz_pobytu(rezerwacja());
    Wynik_pobytu z;
    krok([&] { z = Zapisz_nowy_pobyt(s, d, false, warunki_pobytu()); });
    return z.id_pb;
}

// The receipt of a settled stay: its number held, the settlement's OK (worked out, then rolled
// back), the bill written into the receipt form's area.
struct Formularz_paragonu {
    Naglowek_paragonu n;
    Rozliczenie_paragonu r;
};
Formularz_paragonu formularz_paragonu(int id_pb) {
    Stanowisko s = st();
    int nr = 0;
    krok([&] { nr = numeracja::Przydziel_nr_dokumentu(s, "PA", kDzis); });
    Ustawienia_rachunku u;
    u.kod_pb = "NOCLEG";
    u.kod_dep = "DEPOZYT";
    u.kod_park = "PARKING";
    u.kod_laczonej = "USLUGI";
    u.kod_tel = "TELEFON";
    u.kod_wz = "WYZYWIENIE";
    Wynik_rozliczenia_pobytow w;
    Proc->IBTransaction1.ensureStarted();
    w = Rozlicz_pobyty(s, id_pb, {id_pb}, &u);
    Odczytaj_rachunek(s, w, u);
    Proc->IBTransaction1.rollback();
    Sumy_zawartosci sumy;
    krok([&] {
        Wykonaj(s, "delete from TEMP_01 where KOMP = :K", {{"K", kKomp}});
        sumy = Wpisz_rachunek(s, *w.rachunek, 2);
    });
    Formularz_paragonu f;
    f.n.nr = QString::number(nr);
    f.n.data_spr = f.n.termin = kDzis;
    f.n.netto = sumy.netto, f.n.brutto = sumy.brutto;
    f.n.forma = Forma_gotowka;
    f.r.pobyty = {id_pb};
    f.r.platnik = w.platnik;
    f.r.zaliczka = w.zaliczka;
    f.r.zapis = w.Zapis();
    return f;
}

// A save timed with its commit after its form was filled untimed; bare: recorded, then played back.
void pomiar(benchmark::State& state, const std::function<std::function<void()>()>& formularz, bool bare) {
    przygotuj();
    Odtworzenie o(Proc->IBDatabase1);
    int bledy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::function<void()> zapis = formularz();
        if (bare) o.Nagraj(zapis);
        state.ResumeTiming();
        if (bare)
            bledy += o.Odtworz();
        else
            krok(zapis);
    }
    if (bare) {
        state.counters["instrukcje"] = o.Instrukcje();
        state.counters["bledy"] = bledy;
    }
}

std::function<void()> zapis_rezerwacji() {
    const Dane_rezerwacji d = formularz_rezerwacji();
    return [d] {
        Stanowisko s = st();
        Zapisz_rezerwacje(s, d, false, warunki_rezerwacji());
    };
}
std::function<void()> zapis_pobytu() {
    const Dane_nowego_pobytu d = formularz_pobytu(rezerwacja());
    return [d] {
        Stanowisko s = st();
        Zapisz_nowy_pobyt(s, d, false, warunki_pobytu());
    };
}
std::function<void()> zapis_paragonu() {
    const Formularz_paragonu f = formularz_paragonu(pobyt());
    return [f] {
        Stanowisko s = st();
        Zapisz_nowy_paragon(s, f.n, f.r, kDzis);
    };
}

void BM_Zapis_rezerwacji(benchmark::State& state) { pomiar(state, zapis_rezerwacji, false); }
void BM_Zapis_rezerwacji_bare(benchmark::State& state) { pomiar(state, zapis_rezerwacji, true); }
void BM_Zapis_pobytu(benchmark::State& state) { pomiar(state, zapis_pobytu, false); }
void BM_Zapis_pobytu_bare(benchmark::State& state) { pomiar(state, zapis_pobytu, true); }
void BM_Zapis_paragonu(benchmark::State& state) { pomiar(state, zapis_paragonu, false); }
void BM_Zapis_paragonu_bare(benchmark::State& state) { pomiar(state, zapis_paragonu, true); }

void rejestruj() {
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> zapisy[] = {
        {"BM_Zapis_rezerwacji", BM_Zapis_rezerwacji}, {"BM_Zapis_rezerwacji_bare", BM_Zapis_rezerwacji_bare},
        {"BM_Zapis_pobytu", BM_Zapis_pobytu},         {"BM_Zapis_pobytu_bare", BM_Zapis_pobytu_bare},
        {"BM_Zapis_paragonu", BM_Zapis_paragonu},     {"BM_Zapis_paragonu_bare", BM_Zapis_paragonu_bare}};
    for (const auto& [nazwa, f] : zapisy)
        benchmark::RegisterBenchmark(nazwa, f)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->Repetitions(5)
            ->UseRealTime()
            ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    rejestruj();
    benchmark::Initialize(&argc, argv);
    if (lista || wielki_hotel::Wlaczony()) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_otwarty) wielki_hotel::Odlacz_proc();
    return 0;
}

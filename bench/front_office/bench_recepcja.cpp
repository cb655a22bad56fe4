// The front office as a receptionist feels it: the real program's windows, created and wired as Wiru
// creates them, on the demo database grown to the hotel of the free-room benchmark (300 rooms,
// 10,000 reservations and 10,000 stays over two years behind today and three months ahead, 10,000
// guests). Each step is timed from the click to the window shown or the save committed.
//
// BM_X_bare is the database's share of BM_X: the statements the step ran (recorded through db::Trace,
// with their values and the rows read) played back bare on the same connection, each prepared once
// (bench/Odtworzenie.h). A save's twin records each run's click in a unit of work that is rolled
// back, then plays every statement of it back and commits, as the save does; other steps are
// recorded once. Statements the database refuses in the playback are counted ("bledy").
#include "bench/Lista.h"
#include "bench/Odtworzenie.h"
#include "core/Nowa_baza.h"
#include "core/Procedury.h"
#include "core/Trojki.h"
#include "core/ui/Odswiezanie.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "main/Okna.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "platform/db/Setup.h"
#include "platform/db/Trace.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "programs/wiru/Okna_programu.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/ui/Formularz_pobytu.h"
#include "tests/support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kHaslo = QStringLiteral("bench-haslo");
QTemporaryDir* g_katalog = nullptr;
std::vector<QPointer<QWidget>> g_okna;
msg::MessageRecorder* g_komunikaty = nullptr;  // questions answered No; any message fails the step

void Wykonaj(const QString& sql) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    q.setSql(sql);
    q.execute();
    Proc->IBTransaction1.commitRetaining();
}

// The demo property grown to 300 rooms (401-680 added to its 20) and 10,000 guests, with 10,000
// reservations (a room each, half confirmed, a tenth archived) and 10,000 stays (two beds, the
// guest in the first, a third archived and settled) of 1-6 nights from 740 days ago to 90 days
// ahead, numbered apart from the demo's own numbers.
void Powieksz_hotel() {
    Wykonaj(
        "execute block as declare i int = 0; begin"
        " while (i < 280) do begin"
        "  insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, NR_TEL, PIETRO, KOD_VAT, VAT_P, CENA_N_1, CENA_B_1, OPIS)"
        "  values (401 + :i, '1', 2, 401 + :i, 4 + :i / 40, 'B', 8, 203.70, 220.00, 'Pokój dwuosobowy');"
        "  i = i + 1; end"
        " i = 1; while (i <= 10000) do begin"
        "  insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, ID_KR, NR_TK)"
        "  values ('Gość ' || lpad(mod(:i * 7919, 10000), 5, '0'), '00-' || lpad(mod(:i, 1000), 3, '0'),"
        "   'Miasto ' || mod(:i * 31, 997), 'ul. Długa', mod(:i, 200), '+48 ' || (600000000 + :i), 1, 1);"
        "  i = i + 1; end end");
    Wykonaj(
        "update L_POKOJE set CENA_N_2 = CENA_N_1, CENA_B_2 = CENA_B_1, CENA_N_3 = CENA_N_1, CENA_B_3 = CENA_B_1,"
        " CENA_N_4 = CENA_N_1, CENA_B_4 = CENA_B_1, CENA_N_5 = CENA_N_1, CENA_B_5 = CENA_B_1,"
        " CENA_N_6 = CENA_N_1, CENA_B_6 = CENA_B_1, CENA_N_7 = CENA_N_1, CENA_B_7 = CENA_B_1,"
        " CENA_N_8 = CENA_N_1, CENA_B_8 = CENA_B_1, CENA_N_9 = CENA_N_1, CENA_B_9 = CENA_B_1 where NR_POK > 400");
    Wykonaj(
        "execute block as declare i int = 1; declare d date; declare g int; declare p int; declare id int;"
        " declare g0 int; begin"
        " select min(ID_GO) from L_GOSCIE where NAZWA_GO starting with 'Gość ' into :g0;"
        " while (i <= 10000) do begin"
        "  d = dateadd(mod(i * 7919, 830) - 740 day to current_date);"
        "  g = g0 + mod(i * 13, 10000);"
        "  p = 401 + mod(i * 31, 280);"
        "  insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK,"
        "   POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT)"
        "   values (cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 6) day to :d) as varchar(10)), :g,"
        "   cast(dateadd(-30 day to :d) as varchar(10)), 0, 1, 440,"
        "   iif(mod(:i, 10) = 0, 'T', 'N'), :p, iif(mod(:i, 2) = 0, 'Tak', 'Nie'), 1, 1000 + :i,"
        "   (1000 + :i) || '/' || extract(year from :d), extract(year from :d), 2, 0, 'N', 0, 0, 'ADM')"
        "   returning ID_REZ into :id;"
        "  insert into L_POKREZ (ID_REZ, NR_POK) values (:id, :p);"
        "  d = dateadd(mod(i * 104729, 830) - 740 day to current_date);"
        "  p = 401 + mod(i * 17, 280);"
        "  insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH,"
        "   ID_DOK, LISTA_POK, GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D,"
        "   CENA, ZNAK, KOSZT_PB, KOD_UZYT)"
        "   values (cast(:d as varchar(10)), '14:00', cast(dateadd(1 + mod(:i, 5) day to :d) as varchar(10)), '10:00',"
        "   :g, 0, 440, 0, 1,"
        "   iif(mod(:i, 3) = 0, 'T', 'N'), 0, :p, 1, iif(mod(:i, 3) = 0, 'T', 'N'), 1000 + :i,"
        "   (1000 + :i) || '/' || extract(year from :d), extract(year from :d), 1, 0, 'N', 0, 0, '', 440, 'ADM')"
        "   returning ID_PB into :id;"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (:id, :p, 1, :g, 2.50);"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (:id, :p, 2, 0, 0);"
        "  i = i + 1; end end");
    // Index statistics for the new rows, as a restored database has them.
    Wykonaj(
        "execute block as declare n varchar(63); begin"
        " for select rdb$index_name from rdb$indices where rdb$system_flag = 0 into :n do"
        "  execute statement 'set statistics index ' || trim(n); end");
}

// The demo database made as scripts/create-db --demo makes it, grown, then the program's windows
// created in their order on it (the connection is already there).
void Przygotuj() {
    g_katalog = new QTemporaryDir;
    const QString baza = g_katalog->filePath("hotel.fdb");
    Utworz_baze(baza, kHaslo, true, qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql");
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(baza));
    Powieksz_hotel();
    Okna_programu().clear();
    Rejestruj_okna_programu();
    for (Okno_programu& o : Okna_programu()) {
        if (o.klasa == QLatin1String("TProc")) {
            o.utworz = [] { Odswiezanie = new TOdswiezanie(Proc); };
        } else if (o.klasa == QLatin1String("TOkno_gl")) {
            o.utworz = [] {
                Okno_gl = new TOkno_gl;
                Wstaw_plan(Okno_gl);
                if (!Okno_gl->Start_po_polaczeniu(QStringLiteral("BENCH"))) qFatal("the start failed");
            };
        }
    }
    const QWidgetList przed = QApplication::topLevelWidgets();
    for (const Okno_programu& o : Okna_programu()) o.utworz();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!przed.contains(w) && !w->parentWidget()) g_okna.emplace_back(w);
    Okno_gl->show();
    QApplication::processEvents();
}

void Sprzatnij() {
    for (auto it = g_okna.rbegin(); it != g_okna.rend(); ++it) delete it->data();
    delete Odswiezanie;
    Odswiezanie = nullptr;
    Okna_programu().clear();
    delete Proc;
    Proc = nullptr;
    delete g_katalog;
}

void Zaloguj() {
    Okno_gl->Wybor1->setEditText(QStringLiteral("Admin"));
    Okno_gl->MaskEdit1->setText(kHaslo);
    msg::guarded([] { Okno_gl->Button1Click(); });
    QApplication::processEvents();
}

void Schowaj_wszystko() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Okno_gl && w->isVisible()) w->close();
    QApplication::processEvents();
}

// A step: what sets it up (not timed), the click, what ends it (not timed).
struct Krok {
    std::function<void()> przed = [] {};
    std::function<void()> klik;
    std::function<void()> po = Schowaj_wszystko;
    bool zapis = false;
    std::function<bool()> sprawdz = [] { return true; };  // the click did what it should
};

QString Komunikaty() {
    const QString t = g_komunikaty->texts().join(" | ");
    g_komunikaty->clear();
    return t;
}

void Pomiar(benchmark::State& state, const Krok& k) {
    for (auto _ : state) {
        state.PauseTiming();
        msg::guarded(k.przed);
        Komunikaty();
        state.ResumeTiming();
        msg::guarded(k.klik);
        QApplication::processEvents();
        state.PauseTiming();
        const QString t = Komunikaty();
        const bool dobrze = k.sprawdz();
        msg::guarded(k.po);
        state.ResumeTiming();
        if (!t.isEmpty()) {
            state.SkipWithError(("a message: " + t).toStdString().c_str());
            break;
        }
        if (!dobrze) {
            state.SkipWithError("the step did not do what it should");
            break;
        }
    }
}

// The bare playback of what one click ran: a save recorded anew before each of its runs (its
// setup and the recording untimed), another step once.
void Pomiar_bare(benchmark::State& state, const Krok& k) {
    Odtworzenie o(Proc->IBDatabase1);
    auto nagraj = [&] {
        msg::guarded(k.przed);
        o.Nagraj([&] {
            msg::guarded(k.klik);
            QApplication::processEvents();
        });
        msg::guarded(k.po);
        Komunikaty();
    };
    if (!k.zapis) nagraj();
    int bledy = 0;
    for (auto _ : state) {
        if (k.zapis) {
            state.PauseTiming();
            nagraj();
            state.ResumeTiming();
        }
        bledy += o.Odtworz();
    }
    state.counters["instrukcje"] = o.Instrukcje();
    if (bledy) state.counters["bledy"] = bledy;
}

void Rejestruj(const std::string& nazwa, const Krok& k, int powtorzenia = 4) {
    benchmark::RegisterBenchmark(nazwa.c_str(), [k](benchmark::State& s) { Pomiar(s, k); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(powtorzenia)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((nazwa + "_bare").c_str(), [k](benchmark::State& s) { Pomiar_bare(s, k); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(powtorzenia)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

QAction* Pozycja(const char* nazwa) {
    QAction* a = Okno_gl->Element_menu(QString::fromLatin1(nazwa));
    if (!a) qFatal("no menu item %s", nazwa);
    return a;
}

// The new reservation form from the quick button, for two nights `dni` days ahead.
void Nowa_rezerwacja(int dni) {
    Okno_gl->Nowa_rez->click();
    Dodawanie_re->Datownik1->setDate(QDate::currentDate().addDays(dni));
    Dodawanie_re->Datownik2->setDate(QDate::currentDate().addDays(dni + 2));
}

// The first free room of the selection, and the first grown guest through the picker.
void Pokoj_i_gosc(QPushButton* pokoje, QPushButton* gosc) {
    pokoje->click();
    Wyb_pok->Ustaw_wolny(0);
    Wyb_pok->DodajClick();
    Wyb_pok->Button1Click();
    gosc->click();
    Otworz_Query3("select min(ID_GO) as ID_GO from L_GOSCIE where NAZWA_GO starting with 'Gość '");
    const qint64 id = Proc->Query3.asInt("ID_GO");
    Zamknij_Query3();
    Goscie->Idz_do(id);
    Goscie->DblZamknij();
}

int Liczba(const QString& sql) {
    Otworz_Query3(sql);
    const int n = int(Proc->Query3.asInt("N"));
    Zamknij_Query3();
    return n;
}

void Tura_trojek(benchmark::State& state, bool w_oknie) {
    if (!Okno_gl->Zalogowany()) Zaloguj();
    qint64 tura_ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Wykonaj(
            "insert into TROJKI_ZALEGLE (TABELA, ID) select first 100 'L_REZERWA_TRI', ID_REZ from L_REZERWA"
            " order by ID_REZ desc");
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        int n = -1;
        if (w_oknie)
            n = Uzupelnij_trojki(Proc->IBDatabase1);
        else
            Okno_gl->Uzupelnij_trojki_zalegle();
        QApplication::processEvents();
        state.PauseTiming();
        if (!w_oknie) n = Okno_gl->Pisarz_trojek_zaleglych().Czekaj();
        tura_ns += t.nsecsElapsed();
        state.ResumeTiming();
        if (n != 100) {
            state.SkipWithError(QString("the turn wrote %1 rows").arg(n).toStdString().c_str());
            break;
        }
    }
    state.counters["tura_ms"] =
        double(tura_ns) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// `lista`: only the names, for --benchmark_list_tests (no hotel made, no window open): every list
// window is named, as if each module were switched on.
void Rejestruj_kroki(bool lista = false) {
    // Login to the plan: the name and password typed, "OK" pressed, the plan shown.
    Rejestruj("BM_Logowanie", {.przed = [] { Okno_gl->Zmianauytkownika1Click(); },
                               .klik = [] { Zaloguj(); },
                               .po = [] {},
                               .sprawdz = [] { return Okno_gl->Zalogowany(); }});

    // Each list window from its menu item.
    const std::vector<std::pair<const char*, const char*>> listy = {
        {"Goscie", "Gocie1"},          {"Firmy", "Firmy1"},
        {"Pokoje", "Pokoje1"},         {"Stawki_VAT", "StawkiVAT1"},
        {"Standardy", "S1"},           {"Bezczynnosc", "Bezczynnoobiektu1"},
        {"Rezerwacje", "Rezerwacja1"}, {"Rezerwacje_archiwum", "Rezerwacje1"},
        {"Pobyty", "Meldowanie1"},     {"Pobyty_archiwum", "Pobyty1"},
        {"Parking", "Parking1"},       {"Parking_archiwum", "Parkowanie1"},
        {"Depozyty", "Depozyty1"},     {"Depozyty_archiwum", "Depozyty2"},
        {"Bar", "BarRestauracja1"},    {"Telefony", "Rozmowytelefoniczne1"},
        {"Budzenia", "Budzenia1"},
    };
    for (const auto& [nazwa, pozycja] : listy) {
        if (lista) {
            Rejestruj(std::string("BM_Lista_") + nazwa, {});
            continue;
        }
        QAction* a = Pozycja(pozycja);
        if (!a->isEnabled()) continue;  // a module the demo hotel has not switched on
        Rejestruj(std::string("BM_Lista_") + nazwa, {.klik = [a] { a->trigger(); }});
    }

    // The new reservation form from the quick button.
    Rejestruj("BM_Formularz_rezerwacji",
              {.klik = [] { Okno_gl->Nowa_rez->click(); }, .sprawdz = [] { return Dodawanie_re->isVisible(); }});
    // Its rooms button: the room selection for two nights 20 days ahead.
    Rejestruj("BM_Wybor_pokoi", {.przed = [] { Nowa_rezerwacja(20); },
                                 .klik = [] { Dodawanie_re->Button1->click(); },
                                 .sprawdz = [] { return Wyb_pok->isVisible() && !Wyb_pok->Wolne().empty(); }});
    // Its guest button: the guest list as the picker.
    Rejestruj("BM_Wybor_goscia", {.przed = [] { Nowa_rezerwacja(20); },
                                  .klik = [] { Dodawanie_re->Button2->click(); },
                                  .sprawdz = [] { return Goscie->isVisible(); }});

    // "Zapisz" on a new reservation of a free room and a guest, 200 days ahead.
    static int rezerwacje = 0;
    Rejestruj("BM_Zapis_rezerwacji", {.przed =
                                          [] {
                                              rezerwacje = Liczba("select count(*) as N from L_REZERWA");
                                              Nowa_rezerwacja(200);
                                              Pokoj_i_gosc(Dodawanie_re->Button1, Dodawanie_re->Button2);
                                          },
                                      .klik = [] { Dodawanie_re->Button3->click(); },
                                      .zapis = true,
                                      .sprawdz =
                                          [] {
                                              return !Dodawanie_re->isVisible() &&
                                                     Liczba("select count(*) as N from L_REZERWA") == rezerwacje + 1;
                                          }});

    // "Zapisz" on a new stay from today in a free room, from the quick button.
    static int pobyty = 0;
    Rejestruj(
        "BM_Zapis_pobytu",
        {.przed =
             [] {
                 pobyty = Liczba("select count(*) as N from L_POBYT");
                 Okno_gl->Nowy_pobyt->click();
                 Pokoj_i_gosc(Dodawanie_pb->Button11, Dodawanie_pb->Button9);
             },
         .klik = [] { Dodawanie_pb->Button13->click(); },
         .zapis = true,
         .sprawdz =
             [] { return !Dodawanie_pb->isVisible() && Liczba("select count(*) as N from L_POBYT") == pobyty + 1; }});

    // "Zapisz" on the edit form of a reservation ahead, opened on it, with new remarks: the save
    // books against the reservation as the form read it.
    static int uwagi = 0;
    Rejestruj("BM_Zapis_edycji_rezerwacji",
              {.przed =
                   [] {
                       const int id = Liczba(
                           "select max(ID_REZ) as N from L_REZERWA where ARCH = 'N' and DATA_ROZ > current_date"
                           " and ID_GO > 0");
                       Edytowanie_re->Otworz(id);
                       Edytowanie_re->Memo1->setPlainText(QStringLiteral("Uwagi %1").arg(++uwagi));
                   },
               .klik = [] { Edytowanie_re->Button3->click(); },
               .zapis = true,
               .sprawdz = [] { return !Edytowanie_re->isVisible(); }});
    // The same on the edit form of a current stay.
    Rejestruj("BM_Zapis_edycji_pobytu",
              {.przed =
                   [] {
                       const int id = Liczba(
                           "select max(ID_PB) as N from L_POBYT where ARCH = 'N' and ROZLICZ = 'N'"
                           " and DATA_ROZ <= current_date and DATA_ZAK > current_date");
                       Edytowanie_pb->Otworz(id);
                       Edytowanie_pb->Memo1->setPlainText(QStringLiteral("Uwagi %1").arg(++uwagi));
                   },
               .klik = [] { Edytowanie_pb->Button13->click(); },
               .zapis = true,
               .sprawdz = [] { return !Edytowanie_pb->isVisible(); }});

    // The search pieces' turn of the main window's clock, 100 queued reservations. BM_Trojki_pauza:
    // how long the window's thread is held, the turn written on a thread of its own ("tura_ms":
    // from the clock's call until the turn committed). BM_Trojki_w_oknie: the same turn written on
    // the window's thread and connection, as the window wrote it before.
    for (const bool w_oknie : {false, true})
        benchmark::RegisterBenchmark(w_oknie ? "BM_Trojki_w_oknie" : "BM_Trojki_pauza",
                                     [w_oknie](benchmark::State& state) { Tura_trojek(state, w_oknie); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (lista) {
        Rejestruj_kroki(true);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    Przygotuj();
    msg::MessageRecorder komunikaty(msg::Answer::No);
    g_komunikaty = &komunikaty;
    Zaloguj();
    if (!Okno_gl->Zalogowany()) qFatal("login failed: %s", qPrintable(Komunikaty()));
    Rejestruj_kroki();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Schowaj_wszystko();
    g_komunikaty = nullptr;
    Sprzatnij();
    return 0;
}

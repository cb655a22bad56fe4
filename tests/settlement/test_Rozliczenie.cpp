#include "tests/settlement/RozliczenieFixture.h"

#include "documents/Faktury.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

Zmiany_rozliczenia zmiany(const Rozliczenie_jednego& r, const QString& data_zak) {
    Zmiany_rozliczenia z;
    z.data_roz = r.p.data_roz;
    z.data_zak = data_zak;
    z.czesc = r.czesc;
    z.uwagi = "Uwagi";
    return z;
}

}  // namespace

// The stay of 2004-03-10..13, 2 adults + 1 child at 50,00 per person-night, nothing else.
TEST_F(RozliczenieTest, OneStaySettlesWithItsCostAndChargesOnce) {
    room(101, 3);
    sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
    const int go = guest("Anna Nowak");
    const int pb = stay({.nr = 7,
                         .od = "2004-03-10",
                         .do_ = "2004-03-13",
                         .id_go = go,
                         .pokoje = {101},
                         .rozl = "T",
                         .cena_osnoc = "50",
                         .ilosc = 2,
                         .ilosc_d = 1});
    bar(101, "2004-03-11", "20:00", "A", "0", "0");
    rozmowa("201", "2004-03-11", "20:00", "0");
    const Funkcje_pobytu f{};
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    EXPECT_EQ(r.czesc.koszt().tekst(), "450,00");
    EXPECT_EQ(r.miejsca, 3);

    // An end date not after the start is refused before anything is written.
    EXPECT_EQ(refusal([&] { Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-10"), f); }), Zla_data_koncowa);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'N'", {{"P", pb}}), 1);

    const Wynik_rozliczenia_pobytow w = Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-13"), f);
    EXPECT_EQ(w.pobyty, std::vector<int>{pb});
    EXPECT_EQ(w.platnik, go);
    EXPECT_TRUE(w.komunikaty.isEmpty());
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'T' and KOSZT_PB = 450"
                     " and PRZEWID = 450",
                     {{"P", pb}}),
              1);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 1);

    // Settled once: a second save of the same stay is refused.
    EXPECT_EQ(refusal([&] { Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-13"), f); }), Pobyt_juz_rozliczony);
}

// A later end date enters the cost the stay is settled with, and the charges of the longer period.
TEST_F(RozliczenieTest, ChangedEndDateRecomputesTheCost) {
    room(101, 3);
    const int pb = stay({.od = "2004-03-10",
                         .do_ = "2004-03-13",
                         .id_go = guest("Anna Nowak"),
                         .pokoje = {101},
                         .rozl = "T",
                         .cena_osnoc = "50",
                         .ilosc = 2,
                         .ilosc_d = 1});
    bar(101, "2004-03-13", "20:00", "A", "8.13", "10");
    const Funkcje_pobytu f{.gastronomia = true};
    Rozlicz_pobyt(st(), pb, zmiany(Przygotuj_rozliczenie(st(), pb, f), "2004-03-14"), f);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and DATA_ZAK = '2004-03-14' and KOSZT_PB = 600"
                     " and KOSZT_BAR = 10 and PRZEWID = 610",
                     {{"P", pb}}),
              1);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);
}

// "Rozlicz" on the list's row: what the stay's state leads to.
TEST_F(RozliczenieTest, StateOfTheStayDecidesWhatRozliczShows) {
    room(101, 1);
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'PA', '5/2004')");
    struct Przypadek {
        QString rozlicz;
        int id_dok;
        Stan_pobytu stan;
    };
    const Przypadek przypadki[] = {
        {"N", 0, Stan_pobytu::Otwarty},        {"T", -2, Stan_pobytu::Bez_dokumentu},
        {"T", -1, Stan_pobytu::Koszt_firmy},   {"T", 50, Stan_pobytu::Z_dokumentem},
        {"T", 0, Stan_pobytu::Bez_powiazania}, {"T", 51, Stan_pobytu::Bez_powiazania},
    };
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        const int pb = stay({.nr = ++nr, .pokoje = {101}, .rozlicz = p.rozlicz, .id_dok = p.id_dok});
        const Stan_rozliczenia_pobytu s = Stan_rozliczenia(st(), pb);
        EXPECT_EQ(s.stan, p.stan) << p.rozlicz.toStdString() << " " << p.id_dok;
        if (p.stan == Stan_pobytu::Z_dokumentem) EXPECT_EQ(s.typ_dok, "PA");
    }
}

// Three stays, each with one charged deposit of 2 days; the base stay is read second.
TEST_F(RozliczenieTest, SeveralStaysCountDepositsAndTakeTheBaseRenterAsPayer) {
    for (int r : {101, 102, 103}) room(r, 1);
    QList<int> pb;
    QList<int> goscie;
    for (int i = 0; i < 3; ++i) {
        goscie << guest(QString("Gość %1").arg(i));
        pb << stay({.nr = i + 1, .id_go = goscie.last(), .pokoje = {101 + i}, .zal = i == 2 ? "100" : "0"});
        depozyt(pb.last(), i + 1, true, "2004-05-10", "2004-05-12");
    }
    parking(pb[0], false, "2004-05-10", "2004-05-12");

    Rozliczenie_wielu m;
    m.Otworz(st(), pb[1]);
    EXPECT_EQ(m.Lista_do_wyboru(st()).size(), 2);
    m.Dodaj(pb[0]);
    m.Dodaj(pb[2]);
    EXPECT_EQ(refusal([&] { m.Usun(pb[1]); }), Usuwanie_podstawowego);
    ASSERT_EQ(m.Lista_wybranych(st()).size(), 3);
    EXPECT_TRUE(m.Lista_do_wyboru(st()).isEmpty());

    const Wynik_rozliczenia_pobytow w = m.Rozlicz(st());
    EXPECT_EQ(w.tryb, 2);
    EXPECT_EQ(w.platnik, goscie[1]);
    EXPECT_EQ(w.dni_depozytow, 6);
    EXPECT_EQ(w.dni_parkingu, 0);
    EXPECT_EQ(w.zaliczka.tekst(), "100,00");
    EXPECT_EQ(
        w.komunikaty,
        QStringList({"Depozyt(y) nr 1,2,3 dla rozliczanego pobytu zostaną doliczone do rachunku !",
                     "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości 100,00 zł !"}));
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and coalesce(ZNAK, '') = ''"), 3);

    // A settled stay cannot start another settlement.
    Rozliczenie_wielu n;
    EXPECT_EQ(refusal([&] { n.Otworz(st(), pb[0]); }), Pobyt_juz_rozliczony);
}

// Closing the document unsaved opens the stays again, and only what the settlement changed.
TEST_F(RozliczenieTest, UndoOpensTheStaysAndLeavesEarlierReturnsAlone) {
    for (int r : {101, 102, 103}) room(r, 1);
    std::vector<int> pb;
    for (int i = 0; i < 3; ++i) {
        pb.push_back(stay({.nr = i + 1, .pokoje = {101 + i}}));
        bar(101 + i, "2004-05-11", "10:00", "A", "1", "1");
    }
    depozyt(pb[0], 1, true, "2004-05-10", "2004-05-11", "T");
    parking(pb[1], true, "2004-05-10", "2004-05-11", "Z");
    const int inny = stay({.nr = 9, .od = "2004-06-01", .do_ = "2004-06-03", .pokoje = {103}});
    bar(103, "2004-06-02", "10:00", "A", "1", "1");
    Rozlicz_pobyty(st(), pb[0], {pb[0], pb[1], pb[2]});
    Rozlicz_pobyty(st(), inny, {inny});
    sql("update L_POBYT set GODZ_ZAK = '11:00' where ID_PB in (:A, :B)", {{"A", pb[0]}, {"B", pb[1]}});
    ASSERT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 4);

    Wlacz_cofanie_rozliczen();
    Cofnij_rozliczenie_dokumentu(st(), {pb, 0});
    Cofnij_rozliczenie_dokumentu = nullptr;
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0 and GODZ_ZAK = ''"), 3);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);  // the other stay's charge
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where ZWROT = 'T'"), 1);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'Z'"), 1);
}

// Two workstations settle overlapping sets of stays at once, 100 rounds: of the two, at most one
// succeeds, every stay is settled at most once, and each bill holds its own stays' charges only.
TEST_F(RozliczenieTest, TwoWorkstationsSettlingOverlappingStaysNeverShareAStay) {
    for (int r = 101; r <= 105; ++r) room(r, 1);
    std::vector<int> pb;
    for (int i = 0; i < 5; ++i) {
        pb.push_back(stay({.nr = i + 1, .pokoje = {101 + i}}));
        bar(101 + i, "2004-05-11", "10:00", "A", QString::number(i + 1), QString::number(i + 1));
    }
    commit();

    const QList<int> zbior[2] = {{pb[0], pb[1], pb[2]}, {pb[2], pb[3], pb[4]}};
    const Kwota bary[2] = {Kwota::z_tekstu("6"), Kwota::z_tekstu("12")};
    constexpr int kRundy = 100;
    std::barrier start(3);
    std::atomic<int> udane[2] = {0, 0};
    std::atomic<int> obce{0};
    auto praca = [&](int k) {
        Workstation w(path, k == 0 ? "K01" : "K02", k == 0 ? "STAN1.1" : "STAN2.1");
        Ustawienia_rachunku u = ustawienia();
        u.gastronomia = true;
        u.vat_gastro[0] = "A";
        u.kod_gastro[0] = "BAR_A";
        for (int i = 0; i < kRundy; ++i) {
            start.arrive_and_wait();
            Kwota bar;
            const QString wynik = w.run([&](Stanowisko& st) {
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", st.komp}});
                const Wynik_rozliczenia_pobytow r = Rozlicz_pobyty(st, zbior[k][0], zbior[k]);
                const Rachunek b = Zbuduj_rachunek(st, r.pobyty, 0, 0, u);
                Wpisz_rachunek(st, b, 2);
                bar = Suma_kwot(st,
                                "select sum(W.WART_BU) from TEMP_01 W join L_TOWARY T on T.ID_TW = W.ID_TW"
                                " where W.KOMP = :K and T.KOD_TW = 'BAR_A'",
                                {{"K", st.komp}});
            });
            if (wynik.isEmpty()) {
                ++udane[k];
                if (bar != bary[k]) ++obce;
            }
            start.arrive_and_wait();  // the main thread checks and opens the stays again
            start.arrive_and_wait();
        }
    };
    std::thread a(praca, 0), b(praca, 1);
    int razem = 0;
    for (int i = 0; i < kRundy; ++i) {
        start.arrive_and_wait();
        start.arrive_and_wait();
        commit();
        const qint64 rozliczone = number("select count(*) from L_POBYT where ROZLICZ = 'T'");
        EXPECT_TRUE(rozliczone == 0 || rozliczone == 3) << rozliczone;
        razem += int(rozliczone / 3);
        sql("update L_POBYT set ROZLICZ = 'N'");
        sql("update BAR set ROZLICZ = 'N'");
        commit();
        start.arrive_and_wait();
    }
    a.join();
    b.join();
    EXPECT_EQ(obce, 0);
    // The first to mark the common stay wins; the other finds it held or settled.
    EXPECT_EQ(udane[0] + udane[1], razem);
    EXPECT_EQ(razem, kRundy);
}

#include "core/Teksty.h"
#include "services/Bar_tel.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"
#include "services/Parking.h"
#include "services/Zawartosc_pobytu.h"
#include "tests/services/UslugiFixture.h"

#include <atomic>
#include <barrier>
#include <thread>

using namespace uslugi;

TEST_F(UslugiTest, DepositNumbersRunOnAndAreNeverReused) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    Nowy_depozyt d{101, ob, "", true, dzis, "2024-03-13"};  // an empty description is fine

    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {0, ob, "x", false, dzis, dzis}); }), "Musisz wybrać pokój !!!");
    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {101, 0, "x", false, dzis, dzis}); }), "Musisz wybrać gościa !!!");

    const auto pierwszy = Zapisz_depozyt(st(), d);
    EXPECT_EQ(pierwszy.nr_dep, 1);
    const auto drugi = Zapisz_depozyt(st(), d);
    EXPECT_EQ(drugi.nr_dep, 2);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where PRZYJAL = 'ADM' and ZWROT = 'N' and STATUS = 'D'"), 2);

    // A deleted deposit keeps its number.
    sql("update L_DEPOZYT set STATUS = 'U' where ID_DEP = :I", {{"I", drugi.id_dep}});
    EXPECT_EQ(Zapisz_depozyt(st(), d).nr_dep, 3);

    // The return records who gave it back; the last day stays as entered.
    Stanowisko inny{st().polaczenie, st().transakcja, "REC", st().komp, {}};
    Zwroc_depozyt(inny, pierwszy.id_dep);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where ID_DEP = :I and ZWROT = 'T' and WYDAL = 'REC'"
                     " and PRZYJAL = 'ADM' and DATA_ZAK = '2024-03-13'",
                     {{"I", pierwszy.id_dep}}),
              1);
}

// Two workstations take 100 deposits each at the same time: every number is given once.
TEST_F(UslugiTest, TwoDepositsTakenAtOnceGetDistinctNumbers) {
    const QString dzis = Data_dzis();
    const int pb = pobyt(Poprzedni_dzien(dzis), Nastepny_dzien(dzis));
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    commit();

    constexpr int kProb = 100;
    std::barrier start(2);
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& kod, const QString& komp) {
        Workstation w(path, kod, komp);
        for (int i = 0; i < kProb; ++i) {
            start.arrive_and_wait();
            const QString wynik = w.run([&](Stanowisko& st) {
                Zapisz_depozyt(st, {101, ob, "Zegarek", false, dzis, dzis});
            });
            if (!wynik.isEmpty()) {
                ++bledy;
                ADD_FAILURE() << wynik.toStdString();
            }
        }
    };
    std::thread a(praca, "K01", "STAN1");
    std::thread b(praca, "K02", "STAN2");
    a.join();
    b.join();

    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT"), 2 * kProb);
    EXPECT_EQ(number("select count(distinct NR_DEP) from L_DEPOZYT"), 2 * kProb);
    EXPECT_EQ(number("select max(NR_DEP) from L_DEPOZYT"), 2 * kProb);
}

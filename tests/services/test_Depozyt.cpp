/*
 * Tests how a guest's deposit is taken and given back, through the service and a test database.
 * One test follows the numbering and what a return leaves in the row, one lets two threads take
 * deposits in step, and one returns a deposit after another workstation has touched it. A deposit
 * is written against an occupant's key, so the first two tests set up a stay and a bed first.
 */
#include "core/Teksty.h"
#include "core/Usuwanie.h"
#include "services/Bar_tel.h"
#include "services/Budzenia.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"
#include "services/Parking.h"
#include "services/Zawartosc_pobytu.h"
#include "tests/services/UslugiFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <atomic>
#include <barrier>
#include <thread>

using namespace uslugi;

TEST_F(UslugiTest, DepositNumbersRunOnAndAreNeverReused) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    Nowy_depozyt d{101, ob, "", true, dzis, "2024-03-13"};  // an empty description is fine

    // Zero means nothing was chosen. Each call breaks one field only, so the text has one possible
    // cause. Neither refusal uses up a number: the first deposit stored below still gets 1.
    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {0, ob, "x", false, dzis, dzis}); }), "Musisz wybrać pokój !!!");
    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {101, 0, "x", false, dzis, dzis}); }), "Musisz wybrać gościa !!!");

    const auto pierwszy = Zapisz_depozyt(st(), d);
    EXPECT_EQ(pierwszy.nr_dep, 1);
    const auto drugi = Zapisz_depozyt(st(), d);
    EXPECT_EQ(drugi.nr_dep, 2);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where PRZYJAL = 'ADM' and ZWROT = 'N' and STATUS = 'D'"), 2);

    // A deleted deposit keeps its number.
    sql("update L_DEPOZYT set STATUS = 'U' where ID_DEP = :I", {{"I", drugi.id_dep}});
    // Number 2 now sits on a row with STATUS 'U'. Numbering that looked only at rows with 'D'
    // would give it out again instead of 3.
    EXPECT_EQ(Zapisz_depozyt(st(), d).nr_dep, 3);

    // The return records who gave it back; the last day stays as entered.
    Stanowisko inny{st().polaczenie, st().transakcja, "REC", st().komp, {}};
    // This Stanowisko shares the fixture's transaction, so it sees the deposit without a commit;
    // only the user code REC can account for WYDAL.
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
    // The workers have their own connections, which see the stay and its occupant only after this
    // commit.
    commit();

    constexpr int kProb = 100;
    std::barrier start(2);
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& kod, const QString& komp) {
        Workstation w(path, kod, komp);
        for (int i = 0; i < kProb; ++i) {
            // Both threads meet here each round, so two saves compete every time. run returns
            // refusals and database errors as text, so a failed round does not leave the other
            // thread waiting.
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
    // 200 rows, 200 distinct numbers and a maximum of 200 mean that numbers counted from 1 have no
    // duplicate and no gap.
    EXPECT_EQ(number("select count(distinct NR_DEP) from L_DEPOZYT"), 2 * kProb);
    EXPECT_EQ(number("select max(NR_DEP) from L_DEPOZYT"), 2 * kProb);
}

// The return of a deposit against another workstation: returns it first (who gave it back stays
// recorded), deletes it (marks it deleted), holds it, nothing; refused naming the deposit, or
// returned by this user.
TEST(Depozyt_rownolegly, TheReturnBooksAgainstTheDepositItsQuestionRead) {
    using rownolegle::Inne;
    // przygotuj sets the key and otworz the reading; the other lambdas use them by reference, so
    // both must outlive Sprawdz_forme.
    int id = 0;
    Odczyt_formularza odczyt;
    rownolegle::Forma f;
    f.nazwa = "return of a deposit";
    f.przygotuj = [&](Stanowisko& s) {
        id =
            int(rownolegle::Wstaw(s,
                                  "insert into L_DEPOZYT (ID_PB, ID_OB, DEPOZYT, DEP_PL, NR_DEP, ZWROT, PRZYJAL, WYDAL,"
                                  " DATA_ROZ, DATA_ZAK, STATUS) values (7, 8, 'Laptop', 'N', 5, 'N', 'ADM', '',"
                                  " '2026-03-10', '2026-03-12', 'D') returning ID_DEP"));
    };
    f.otworz = [&](Stanowisko& s) { odczyt = uslugi::Czytaj_depozyt_do_zwrotu(s, id); };
    f.zapisz = [&](Stanowisko& s) { uslugi::Zwroc_depozyt(s, id, &odczyt); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        // The other workstation takes its own reading, so its return goes through and leaves
        // odczyt out of date.
        const Odczyt_formularza inny = uslugi::Czytaj_depozyt_do_zwrotu(o, id);
        uslugi::Zwroc_depozyt(o, id, &inny);
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, "DEP", id)); };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from L_DEPOZYT where ID_DEP = :I with lock", {{"I", id}});
        return {};
    };
    // coalesce keeps a null WYDAL from turning the whole joined line into null.
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(
            s,
            "select 'D ' || NR_DEP || ' ' || DEPOZYT || ' ' || ZWROT || ' ' || coalesce(WYDAL, '') || ' ' ||"
            " STATUS from L_DEPOZYT");
    };
    f.zapisane = [] { return QStringList{"D 5 Laptop T ABC D"}; };
    f.odmowa[Inne::Edytuje] =
        "Depozyt nr 5 został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
    // A deleted deposit stays as a row marked deleted: changed, as the refusal says.
    f.odmowa[Inne::Usuwa] = f.odmowa[Inne::Edytuje];
    rownolegle::Sprawdz_forme(f);
}

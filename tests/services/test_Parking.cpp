/*
 * Tests how parking places are found, taken and freed. The search for a free place is checked on
 * plain lists, while the entry rules, the conflict over a place and the ending go through the
 * service on stays set up by the fixture. Two threads then compete for the same place numbers on
 * separate connections. The last test ends an entry that another workstation may have ended,
 * deleted or locked since it was read.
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

TEST(Parking, FirstFreePlace) {
    struct Case {
        QList<int> zajete;
        int maks;
        int wolne;
    };
    QList<int> wszystkie;
    for (int i = 1; i <= 200; ++i) wszystkie << i;
    // The answer is the lowest number from 1 to maks that is not in the list, or 0 when none is
    // left. {1, 2, 4} gives 3, the repeated 1 in {1, 1, 2} changes nothing, and {1, 2} with maks 2
    // gives 0.
    const Case cases[] = {
        {{}, 200, 1}, {{1, 2, 4}, 200, 3}, {{2, 3}, 200, 1}, {{1, 1, 2}, 200, 3}, {wszystkie, 200, 0}, {{1, 2}, 2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Pierwsze_wolne(c.zajete, c.maks), c.wolne) << c.zajete.size();
}

TEST_F(UslugiTest, ParkingOffersRoomsOfRunningStaysAndChecksTheEntry) {
    const QString dzis = "2024-03-11";
    const int p1 = pobyt("2024-03-10", "2024-03-13");
    const int o1 = obsada(p1, 101, 1, gosc("Anna Nowak"));
    const int p2 = pobyt("2024-03-09", dzis);  // ends today: no room
    obsada(p2, 102, 1, gosc("Ewa Lis"));
    const int p3 = pobyt(dzis, "2024-03-12");  // starts today
    obsada(p3, 103, 1, 0);                     // first bed empty: not offered
    obsada(p3, 103, 2, gosc("Jan Lis"));
    EXPECT_EQ(Pokoje_biezacych_pobytow(st(), dzis), QList<int>{101});

    const auto goscie = Goscie_pokoju(st(), 101, dzis);
    ASSERT_EQ(goscie.size(), 1);
    EXPECT_EQ(goscie[0].data_roz, "2024-03-10");
    EXPECT_EQ(goscie[0].data_zak, "2024-03-13");

    Nowy_parking p{101, o1, "WA 12345", true, false, 1, "2024-03-10", "2024-03-13"};
    // Each broken entry starts again from the valid p, so a single fault is behind each refusal.
    auto zle = p;
    zle.nr_pok = 0;
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), zle); }), "Musisz wybrać pokój !!!");
    zle = p;
    zle.id_ob = 0;
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), zle); }), "Musisz wybrać gościa !!!");
    zle = p;
    zle.nr_rej = "  ";
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), zle); }), "Musisz podać nr rejestracyjny !!!");
    zle = p;
    zle.nr_pok = 102;  // the occupant is not in that room
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), zle); }), "Musisz wybrać gościa !!!");

    const int id = Zapisz_parking(st(), p);
    // The caller gives only the room and the occupant; the service works out the stay from them.
    EXPECT_EQ(number("select ID_PB from L_PARKING where ID_PARK = :I", {{"I", id}}), p1);
    EXPECT_EQ(Pierwsze_wolne_stanowisko(st()), 2);
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), p); }), "Stanowisko nr 1 jest już zajęte !");

    // Ending frees the place at once and keeps the planned last day.
    Zakoncz_parking(st(), id);
    EXPECT_EQ(Pierwsze_wolne_stanowisko(st()), 1);
    // A larger key shows that taking place 1 again writes a new row instead of reopening the ended
    // one, which the next count still finds.
    EXPECT_GT(Zapisz_parking(st(), p), id);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'Z' and DATA_ZAK = '2024-03-13'"), 1);
}

// Two workstations start parking on the same free place at the same moment, 200 times.
TEST_F(UslugiTest, TwoWorkstationsNeverParkTwoCarsOnOnePlace) {
    const QString dzis = Data_dzis();
    const int pb = pobyt(Poprzedni_dzien(dzis), Nastepny_dzien(dzis));
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    // Without this commit the threads' own connections would not see the stay or the occupant.
    commit();

    constexpr int kProb = 200;
    std::barrier start(2);
    std::atomic<int> zapisane{0}, zajete{0}, inne{0};
    auto praca = [&](const QString& komp) {
        Workstation w(path, "ADM", komp);
        for (int i = 1; i <= kProb; ++i) {
            start.arrive_and_wait();
            const QString wynik = w.run([&](Stanowisko& st) {
                // Both threads ask for place i in round i, so one save has to win and the other
                // has to be told that the place is taken.
                Zapisz_parking(st, {101, ob, "WA " + komp, false, false, i, dzis, Nastepny_dzien(dzis)});
            });
            if (wynik.isEmpty())
                ++zapisane;
            else if (wynik == QString("Stanowisko nr %1 jest już zajęte !").arg(i))
                ++zajete;
            else {
                ++inne;
                ADD_FAILURE() << wynik.toStdString();
            }
        }
    };
    std::thread a(praca, "STAN1");
    std::thread b(praca, "STAN2");
    a.join();
    b.join();

    EXPECT_EQ(inne.load(), 0);
    // One winner and one loser in each of 200 rounds make 200 saved and 200 refused out of 400
    // attempts. The distinct count then rules out a place held twice.
    EXPECT_EQ(zapisane.load(), kProb);
    EXPECT_EQ(zajete.load(), kProb);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'N'"), kProb);
    EXPECT_EQ(number("select count(distinct STANOW) from L_PARKING where STATUS = 'N'"), kProb);
}

// The end of a parking entry against another workstation: ends it first, deletes it, holds it,
// nothing; refused naming the entry, or ended as the question was asked.
TEST(Parking_rownolegly, TheEndBooksAgainstTheEntryItsQuestionRead) {
    using rownolegle::Inne;
    int id = 0;
    Odczyt_formularza odczyt;
    rownolegle::Forma f;
    f.nazwa = "end of parking";
    f.przygotuj = [&](Stanowisko& s) {
        id =
            int(rownolegle::Wstaw(s,
                                  "insert into L_PARKING (ID_PB, ID_OB, PARKING, PARK_PL, GARAZ, STANOW, DATA_ROZ,"
                                  " DATA_ZAK, STATUS) values (7, 8, 'WX 1234', 'N', 'N', 3, '2026-03-10', '2026-03-12',"
                                  " 'N') returning ID_PARK"));
    };
    // The reading is kept from the moment the question is asked and handed to zapisz unchanged, so
    // the service can tell whether the entry has changed since.
    f.otworz = [&](Stanowisko& s) { odczyt = uslugi::Czytaj_parking_do_konca(s, id); };
    f.zapisz = [&](Stanowisko& s) { uslugi::Zakoncz_parking(s, id, &odczyt); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        // A fresh reading lets the other workstation's ending go through, which makes odczyt
        // stale.
        const Odczyt_formularza inny = uslugi::Czytaj_parking_do_konca(o, id);
        uslugi::Zakoncz_parking(o, id, &inny);
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, "PARK", id)); };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from L_PARKING where ID_PARK = :I with lock", {{"I", id}});
        return {};
    };
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(s, "select 'P ' || PARKING || ' ' || STANOW || ' ' || STATUS from L_PARKING");
    };
    f.zapisane = [] { return QStringList{"P WX 1234 3 Z"}; };
    f.odmowa[Inne::Edytuje] =
        "Parkowanie samochodu WX 1234 zostało w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !";
    // A deleted entry is refused with its own wording, so this text cannot be shared with the
    // edited case as it is for deposits.
    f.odmowa[Inne::Usuwa] =
        "Parkowanie samochodu WX 1234 zostało w międzyczasie usunięte na innym stanowisku. Otwórz okno ponownie !";
    rownolegle::Sprawdz_forme(f);
}

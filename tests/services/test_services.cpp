/*
 * Tests the guest services together: parking, deposits, bar charges, telephone calls and the sums
 * gathered for a stay. Two helpers turn a refusal into its text and give a thread its own
 * connection and transaction. Most database tests call a service through the fixture's Stanowisko
 * and read the rows back with SQL; the two concurrent ones commit their setup first and then
 * release two threads round by round. The free place, the net value and the stay period are plain
 * rules, checked on tables of cases without a database.
 */
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "services/Bar_tel.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"
#include "services/Parking.h"
#include "services/Zawartosc_pobytu.h"
#include "tests/services/UslugiFixture.h"

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

using namespace uslugi;

namespace {

// Runs f and returns the text of its refusal, or an empty string if it ran through. Other
// exceptions pass on to the test, so a database error is not mistaken for a refusal.
QString refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const msg::Odmowa& o) {
        return o.tekst();
    }
    return {};
}

// A second workstation on its own connection: runs `praca` in a transaction it commits, or rolls
// back after a refusal (whose text it returns).
struct Workstation {
    // The transaction and the Stanowisko are held by pointer because they can be made only after
    // the connection has been attached in the constructor body.
    db::Connection c;
    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<Stanowisko> st;
    Workstation(const QString& path, const QString& kod, const QString& komp) {
        c.attach(testdb::localParams(path));
        tr = std::make_unique<db::Transaction>(c);
        st = std::make_unique<Stanowisko>(Stanowisko{c, *tr, kod, komp, {}});
    }
    ~Workstation() {
        // Taken down in reverse order: the Stanowisko built on the transaction goes first, then
        // the transaction, and only then is the connection detached.
        st.reset();
        tr.reset();
        c.detach();
    }
    // Can be called many times on one object: each call ends in a commit or a rollback, and the
    // next works through the same tr. Empty text means the work was committed.
    QString run(const std::function<void(Stanowisko&)>& praca) {
        try {
            praca(*st);
            tr->commit();
            return {};
        } catch (const msg::Odmowa& o) {
            tr->rollback();
            return o.tekst();
        } catch (const db::Error& e) {
            tr->rollback();
            // The prefix keeps a database error apart from a refusal, so a caller that compares
            // exact refusal texts will not count it as one.
            return "DB: " + e.message();
        }
    }
};

}  // namespace

TEST(Parking, FirstFreePlace) {
    struct Case {
        QList<int> zajete;
        int maks;
        int wolne;
    };
    QList<int> wszystkie;
    for (int i = 1; i <= 200; ++i) wszystkie << i;
    // The lowest gap wins, so {2, 3} gives 1. Duplicates count once, so {1, 1, 2} gives 3, and 0
    // means that every place up to maks is taken.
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
    // The last day is compared strictly: a stay ending on dzis no longer offers its room. In 103
    // the guest in bed 2 does not make up for the empty bed 1.
    EXPECT_EQ(Pokoje_biezacych_pobytow(st(), dzis), QList<int>{101});

    const auto goscie = Goscie_pokoju(st(), 101, dzis);
    ASSERT_EQ(goscie.size(), 1);
    EXPECT_EQ(goscie[0].data_roz, "2024-03-10");
    EXPECT_EQ(goscie[0].data_zak, "2024-03-13");

    Nowy_parking p{101, o1, "WA 12345", true, false, 1, "2024-03-10", "2024-03-13"};
    // Copied afresh from p before each change, so faults do not add up and hide one another.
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
    // Room 102 does have a guest, but o1 belongs to 101. Room and occupant must match as a pair;
    // it is not enough that each exists.
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), zle); }), "Musisz wybrać gościa !!!");

    const int id = Zapisz_parking(st(), p);
    EXPECT_EQ(number("select ID_PB from L_PARKING where ID_PARK = :I", {{"I", id}}), p1);
    EXPECT_EQ(Pierwsze_wolne_stanowisko(st()), 2);
    // The fields of p have just passed the checks, so the taken place is the only thing left to
    // refuse.
    EXPECT_EQ(refusal([&] { Zapisz_parking(st(), p); }), "Stanowisko nr 1 jest już zajęte !");

    // Ending frees the place at once and keeps the planned last day.
    Zakoncz_parking(st(), id);
    EXPECT_EQ(Pierwsze_wolne_stanowisko(st()), 1);
    // The place can be used again under a new, larger key, while the ended row stays in the table.
    EXPECT_GT(Zapisz_parking(st(), p), id);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'Z' and DATA_ZAK = '2024-03-13'"), 1);
}

// Two workstations start parking on the same free place at the same moment, 200 times.
TEST_F(UslugiTest, TwoWorkstationsNeverParkTwoCarsOnOnePlace) {
    const QString dzis = Data_dzis();
    const int pb = pobyt(Poprzedni_dzien(dzis), Nastepny_dzien(dzis));
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    // The threads read through other connections, so the stay must be committed before they start.
    commit();

    constexpr int kProb = 200;
    std::barrier start(2);
    std::atomic<int> zapisane{0}, zajete{0}, inne{0};
    auto praca = [&](const QString& komp) {
        // Built inside the thread, so the two threads share no connection and no transaction.
        Workstation w(path, "ADM", komp);
        for (int i = 1; i <= kProb; ++i) {
            // Waiting here makes both threads try the same place number in the same round. Either
            // thread leaving the loop early would block the other for good.
            start.arrive_and_wait();
            const QString wynik = w.run([&](Stanowisko& st) {
                Zapisz_parking(st, {101, ob, "WA " + komp, false, false, i, dzis, Nastepny_dzien(dzis)});
            });
            // Empty text is a committed save and the exact refusal for place i is the expected
            // loss; other text, such as a database error, fails the test.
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
    // 400 attempts on 200 places must split evenly: one save and one refusal for each place.
    EXPECT_EQ(zapisane.load(), kProb);
    EXPECT_EQ(zajete.load(), kProb);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'N'"), kProb);
    EXPECT_EQ(number("select count(distinct STANOW) from L_PARKING where STATUS = 'N'"), kProb);
}

TEST_F(UslugiTest, DepositNumbersRunOnAndAreNeverReused) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    Nowy_depozyt d{101, ob, "", true, dzis, "2024-03-13"};  // an empty description is fine

    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {0, ob, "x", false, dzis, dzis}); }), "Musisz wybrać pokój !!!");
    EXPECT_EQ(refusal([&] { Zapisz_depozyt(st(), {101, 0, "x", false, dzis, dzis}); }), "Musisz wybrać gościa !!!");

    const auto pierwszy = Zapisz_depozyt(st(), d);
    // The two refusals above took no number, so counting starts at 1.
    EXPECT_EQ(pierwszy.nr_dep, 1);
    const auto drugi = Zapisz_depozyt(st(), d);
    EXPECT_EQ(drugi.nr_dep, 2);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where PRZYJAL = 'ADM' and ZWROT = 'N' and STATUS = 'D'"), 2);

    // A deleted deposit keeps its number.
    sql("update L_DEPOZYT set STATUS = 'U' where ID_DEP = :I", {{"I", drugi.id_dep}});
    // The row with number 2 is only marked, and the next number still goes past it.
    EXPECT_EQ(Zapisz_depozyt(st(), d).nr_dep, 3);

    // The return records who gave it back; the last day stays as entered.
    Stanowisko inny{st().polaczenie, st().transakcja, "REC", st().komp, {}};
    // Returned under another user code in the same transaction, so WYDAL must come from the
    // Stanowisko passed in and not from whoever took the deposit.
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
            // No refusal is expected here, unlike with parking: two deposits may be taken at once,
            // and both must be stored.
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
    // Together with 200 distinct numbers, a maximum of 200 shows that no number was skipped.
    EXPECT_EQ(number("select max(NR_DEP) from L_DEPOZYT"), 2 * kProb);
}

// Two guests of one name share a room: each keeps their own deposit and parking.
TEST_F(UslugiTest, OccupantIsKeptByKeyNotByName) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    const int pierwszy = obsada(pb, 101, 1, gosc("Jan Kowalski"));
    const int drugi = obsada(pb, 101, 2, gosc("Jan Kowalski"));

    const auto goscie = Goscie_pokoju(st(), 101, dzis);
    ASSERT_EQ(goscie.size(), 2);
    EXPECT_EQ(goscie[0].nazwa, goscie[1].nazwa);
    EXPECT_EQ(goscie[0].id_ob, pierwszy);
    EXPECT_EQ(goscie[1].id_ob, drugi);

    const auto dep = Zapisz_depozyt(st(), {101, goscie[1].id_ob, "Laptop", false, dzis, dzis});
    // The names are equal, so only the key passed in can lead to the second guest.
    EXPECT_EQ(number("select ID_OB from L_DEPOZYT where ID_DEP = :I", {{"I", dep.id_dep}}), drugi);
    const int park = Zapisz_parking(st(), {101, goscie[1].id_ob, "KR 1", false, false, 5, dzis, dzis});
    EXPECT_EQ(number("select ID_OB from L_PARKING where ID_PARK = :I", {{"I", park}}), drugi);
}

TEST(Bar, NetFromGrossByTheLineCalculator) {
    // Amounts are in grosze and the rate in percent: net is gross * 100 / (100 + rate), rounded to
    // a whole grosz. 1230 at 22 is 1008.2 and gives 1008; 1000 at 7 is 934.6 and gives 935. A
    // negative gross keeps its sign, and 1 at 23 is 0.8, which rounds up to 1.
    struct Case {
        qint64 brutto;
        double stawka;
        qint64 netto;
    } const cases[] = {
        {1230, 23, 1000}, {1230, 22, 1008}, {1000, 7, 935}, {1000, 0, 1000}, {-1230, 23, -1000}, {1, 23, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Netto_z_brutto(Kwota::z_groszy(c.brutto), c.stawka), Kwota::z_groszy(c.netto))
            << c.brutto << " " << c.stawka;
}

TEST(Bar, PeriodRuleAtTheEdgesOfTheStay) {
    // The arrival day counts from 14:00 inclusive and the departure day up to but not including
    // 12:00. So 14:00 on the 10th is in and 13:59 is out, while on the 12th 11:59 is in and 12:00
    // is out. Days between are in even at 00:00.
    struct Case {
        QString d, h;
        bool w;
    } const cases[] = {
        {"2024-03-10", "14:00", true},  {"2024-03-10", "13:59", false}, {"2024-03-11", "00:00", true},
        {"2024-03-12", "11:59", true},  {"2024-03-12", "12:00", false}, {"2024-03-12", "23:59", false},
        {"2024-03-09", "20:00", false}, {"2024-03-13", "08:00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W_okresie_pobytu("2024-03-10", "2024-03-12", c.d, c.h, "14:00", "12:00"), c.w)
            << c.d.toStdString() << " " << c.h.toStdString();
    // A one-day stay: from the start of the hotel day on, or before its end.
    EXPECT_TRUE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "20:00", "14:00", "12:00"));
    // With one date for both ends, either limit is enough: 20:00 meets the first, 11:00 the
    // second, and 13:00 neither. Requiring both would leave no valid hour at all.
    EXPECT_TRUE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "11:00", "14:00", "12:00"));
    EXPECT_FALSE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "13:00", "14:00", "12:00"));
}

TEST_F(UslugiTest, BarChargeIsCheckedAndStoredWithItsNetValue) {
    Oplata_bar o{"2024-03-11", "  :  ", "17", "101", "napoje", Kwota::z_tekstu("12,30"), "A"};
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, nullptr); }), "Musisz podać godzinę !");
    // From here on o is a valid charge. The hour's leading space is accepted and stored as a zero,
    // '09:05'.
    o.godz = " 9:05";
    const struct {
        std::function<void(Oplata_bar&)> zmien;
        QString komunikat;
    } braki[] = {
        {[](Oplata_bar& x) { x.nr_parag = ""; }, "Musisz podać nr paragonu !"},
        {[](Oplata_bar& x) { x.nr_pok = ""; }, "Musisz wybrać pokój !"},
        {[](Oplata_bar& x) { x.grupa = ""; }, "Musisz podać grupę !"},
        {[](Oplata_bar& x) { x.brutto = Kwota(); }, "Musisz podać cenę !"},
        {[](Oplata_bar& x) { x.kod_vat = ""; }, "Musisz wybrać stawkę VAT !"},
        {[](Oplata_bar& x) { x.nr_parag = "1a"; }, "Nr paragonu musi być liczbą całkowitą !"},
        {[](Oplata_bar& x) { x.kod_vat = "Q"; }, "Nie ma stawki VAT o kodzie Q !"},
    };
    // Each case spoils one field of a fresh copy. Key 0 asks for a new row, and the null pointer
    // means there is no stay to check the charge against.
    for (const auto& b : braki) {
        Oplata_bar x = o;
        b.zmien(x);
        EXPECT_EQ(refusal([&] { Zapisz_bar(st(), x, 0, nullptr); }), b.komunikat);
    }
    // A refused charge must leave no row behind; a row with key 0 is not counted.
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0"), 0);

    // 12.30 gross at 23 percent gives 10.00 net, and the group is stored in capitals. The charge
    // carries no quantity or settled mark, so ILOSC 1 and ROZLICZ 'N' are set by the service.
    const int id = Zapisz_bar(st(), o, 0, nullptr);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR = :I and WART_N = 10.00 and WART_B = 12.30 and"
                     " VAT_P = 23 and GODZ_BAR = '09:05' and TOWAR = 'NAPOJE' and ILOSC = 1 and ROZLICZ = 'N'",
                     {{"I", id}}),
              1);
    // An edit keeps the quantity and the settled mark.
    sql("update BAR set ROZLICZ = 'T' where ID_BAR = :I", {{"I", id}});
    o.brutto = Kwota::z_tekstu("10,00");
    // A lower-case code is accepted too. The net of 9.26 expected below fits a rate of 8 percent:
    // 10.00 / 1.08 = 9.259.
    o.kod_vat = "b";
    EXPECT_EQ(Zapisz_bar(st(), o, id, nullptr), id);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR = :I and WART_N = 9.26 and ROZLICZ = 'T' and ILOSC = 1",
                     {{"I", id}}),
              1);
}

TEST_F(UslugiTest, StayModeRefusesAChargeOutsideTheStay) {
    const int pb = pobyt("2024-03-10", "2024-03-12");
    obsada(pb, 101, 1, gosc("Anna Nowak"));
    // Passing this stay turns on two more checks: the time must fall within it and the room must
    // belong to it. At 13:59 the period refuses; at 14:00 it no longer does, so the refusal for
    // room 102 comes from the room check.
    const Pobyt_oplat p{pb, "2024-03-10", "2024-03-12"};
    Oplata_bar o{"2024-03-10", "13:59", "1", "101", "BAR", Kwota::z_tekstu("5,00"), "A"};
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, &p); }),
              "Data i godzina wystawienia paragonu musi zawierać się w okresie pobytu !");
    o.godz = "14:00";
    o.nr_pok = "102";
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, &p); }), "Pokój nr 102 nie należy do pobytu !");
    o.nr_pok = "101";
    EXPECT_GT(Zapisz_bar(st(), o, 0, &p), 0);

    Rozmowa r{"2024-03-12", "12:00", " 0:03:10", "101", Kwota::z_tekstu("1,20"), "0221234567"};
    EXPECT_EQ(refusal([&] { Zapisz_rozmowe(st(), r, 0, &p); }),
              "Data i godzina rozpoczęcia połączenia musi zawierać się w okresie pobytu !");
    // The departure hour itself is already outside, so one minute earlier is the last minute that
    // passes.
    r.godz = "11:59";
    // The extension comes from the room, 101 giving 201, and the space in ' 0:03:10' is stored as
    // a zero.
    const int id = Zapisz_rozmowe(st(), r, 0, &p);
    EXPECT_EQ(
        number("select count(*) from TELE where ID_TELE = :I and NR_TEL = '201' and CZAS = '00:03:10'", {{"I", id}}),
        1);
    // An edit moves the call to the new room's extension and zeroes the pulses.
    sql("update TELE set IMPULSY = 7 where ID_TELE = :I", {{"I", id}});
    r.nr_pok = "103";
    // Room 103 is not part of the stay; the edit goes through because no stay is passed this time.
    Zapisz_rozmowe(st(), r, id, nullptr);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE = :I and NR_TEL = '203' and IMPULSY = 0", {{"I", id}}),
              1);
}

TEST_F(UslugiTest, TelephoneCallsAreGatheredByThePeriodRule) {
    const int pb = pobyt("2024-03-10", "2024-03-12");
    obsada(pb, 101, 1, gosc("Anna Nowak"));
    struct Call {
        QString nr_tel, data, godz, koszt;
        bool zebrana;
    } const calls[] = {
        {"201", "2024-03-10", "14:00", "1.00", true},   // at the arrival hour
        {"201", "2024-03-10", "13:59", "2.00", false},  // before it
        {"201", "2024-03-11", "03:00", "4.00", true},   {"201", "2024-03-12", "11:59", "8.00", true},
        {"201", "2024-03-12", "23:59", "16.00", false},  // departure day, after the departure hour
        {"203", "2024-03-11", "10:00", "32.00", false},  // another room
    };
    for (const Call& c : calls)
        sql("insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, ROZLICZ)"
            " values (:D, :H, '00:01:00', :T, '123', :K, 'N')",
            {{"D", c.data}, {"H", c.godz}, {"T", c.nr_tel}, {"K", c.koszt}});
    // Rows of another workstation are left alone.
    sql("insert into TEMP_12 (KOMP, ID_TELE, KOSZT) values ('INNY', 1, 99)");
    // A leftover row of this workstation. Gathering has to clear it first, or the count below
    // would be 4 and the sum 99 higher.
    sql("insert into TEMP_12 (KOMP, ID_TELE, KOSZT) values (:K, 1, 99)", {{"K", st().komp}});

    Zbierz_tel(st(), pb);
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K", {{"K", st().komp}}), 3);
    // Calls are matched to the stay through the room's extension, so 201 leads to room 101 and the
    // call from 203 is left out.
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K and NR_POK = 101", {{"K", st().komp}}), 3);
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K and DATA_TEL = '2024-03-12' and GODZ_TEL = '23:59'",
                     {{"K", st().komp}}),
              0);
    // 1.00 + 4.00 + 8.00 = 13.00, that is 1300 grosze.
    EXPECT_EQ(Suma_telefonow(st()), Kwota::z_groszy(1300));
    EXPECT_EQ(Suma_telefonow(st()).tekst(), "13,00");
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = 'INNY'"), 1);

    // A checked-out stay reads its archived charges.
    sql("insert into BAR_ARCH (ID_BAR, ID_PB, DATA_BAR, GODZ_BAR, NR_POK, WART_B) values (900, :P, '2024-03-11', "
        "'10:00', 101, 12.30)",
        {{"P", pb}});
    // The last argument selects the archive: the charge was put only in BAR_ARCH, so the sum of
    // 12.30 can come from nowhere else.
    Zbierz_bar(st(), pb, true);
    EXPECT_EQ(Suma_baru(st()), Kwota::z_groszy(1230));
    // 10000 + 25000 + 1230 + 345 = 36575 grosze; the default Kwota at the end adds nothing.
    EXPECT_EQ(Koszt_pobytu({Kwota::z_groszy(10000), Kwota::z_groszy(25000), Kwota::z_groszy(1230), Kwota::z_groszy(345),
                            Kwota()}),
              Kwota::z_groszy(36575));
}

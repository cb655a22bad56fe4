/*
 * Splits one stay in two through Podzial_pobytu and checks both what the open split shows and what
 * the database holds afterwards. The fixture plants and commits a stay. Each test then opens a
 * split on it, moves rooms, lines or persons between the sides Obecny and Nowy, and where needed
 * calls Podziel to write the result. Opening comes first, because it reads the stay and holds a
 * stay number in LOCK that a finished split must give back. The tests share the stay's key and the
 * key of the bed that carries a deposit.
 */
#include "core/Akcja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Podzial_pobytu.h"
#include "tests/stays/PobytyFixture.h"

namespace {

class Podzial : public PobytyTest {
protected:
    // Stay 5/2024 of rooms 101-103 (101 with two beds), 3 adults, lines L1..L3, a board day.
    void SetUp() override {
        PobytyTest::SetUp();
        room(101, 2);
        room(102, 1);
        room(103, 1);
        go = guest("Nowak Anna");
        // The reservation is tied to the stay by a direct update below, so that a test can see
        // ID_REZ carried over to the new stay.
        rez = reservation({});
        Pb p;
        p.nr = 5, p.rok = 2024, p.od = "2024-05-01", p.do_ = "2024-05-04", p.id_go = go, p.ilosc = 3;
        p.pokoje = {101, 102, 103};
        p.zal = "100";
        p.uwagi = "Uwagi pobytu";
        id = stay(p);
        sql("update L_POBYT set ID_REZ = :R where ID_PB = :ID", {{"R", rez}, {"ID", id}});
        // Each line is worth 10, so the side totals tell where the lines are: 30 before a split,
        // 20 and 10 once one line has moved.
        for (int n = 1; n <= 3; ++n)
            sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, KOD_VAT, WART_BU, UWAGI_POZ) values (:ID, :N, 0, 1, "
                "'B', 10, :U)",
                {{"ID", id}, {"N", n}, {"U", QString("L%1").arg(n)}});
        sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, PL_1) values (:ID, 'P', '2024-05-02', 3, 0)",
            {{"ID", id}});
        // Room 103 has a single bed, so this finds exactly one row. The deposit hangs on that
        // bed's key and would lose its bed if a split wrote the bed again under a new key.
        ob103 = int(number("select ID_OB from L_OBSADA where ID_PB = :ID and NR_POK = 103", {{"ID", id}}));
        sql("insert into L_DEPOZYT (ID_PB, ID_OB, NR_DEP) values (:ID, :OB, 1)", {{"ID", id}, {"OB", ob103}});
        // Committed, so that a rollback in a later refused action cannot take the planted rows
        // away.
        commit();
    }
    // Highest stay number held in LOCK. With no rows max() is null, so the tests read a result of
    // 0 or less as no number held.
    qint64 held() { return number("select max(PB) from LOCK"); }

    int go = 0, rez = 0, id = 0, ob103 = 0;
};

TEST_F(Podzial, RoomAndLineMovedMakeANewStayWhoseBedsKeepTheirKeys) {
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2026-03-01", {}); }));
    // Opening puts the whole stay on the Obecny side; Nowy starts with no rooms, no persons and no
    // cost.
    EXPECT_EQ(m.Pokoje(st(), Podzial_pobytu::Obecny), QList<int>({101, 102, 103}));
    EXPECT_TRUE(m.Pokoje(st(), Podzial_pobytu::Nowy).isEmpty());
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).ilosc, 0);
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).koszt(), Kwota());
    EXPECT_EQ(held(), m.Nr());
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) {
        // The last argument is the side the room or line leaves, not the one it goes to.
        m.Przenies_pokoj(s, 103, Podzial_pobytu::Obecny);
        m.Przenies_pozycje(s, 3, Podzial_pobytu::Obecny);
        // Moving 103 leaves three beds for three adults, so nobody follows the room. The one adult
        // of the new stay has to be entered here, which leaves 3 - 1 = 2.
        m.Ustaw_doroslych(s, Podzial_pobytu::Nowy, 1);
    }));
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Obecny).zawartosc, Kwota::z_tekstu("20"));
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).zawartosc, Kwota::z_tekstu("10"));
    int nowy = 0;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { nowy = m.Podziel(s, true, "2026-03-01"); }));

    // The column name is joined into the text because a name cannot be a bound parameter. A
    // missing row gives an empty string.
    auto pole = [&](int pb, const QString& kol) {
        return column("select " + kol + " from L_POBYT where ID_PB = :ID", kol, {{"ID", pb}}).value(0);
    };
    EXPECT_EQ(pole(nowy, "LISTA_POK"), "103");
    // The number is the one held since opening; the year comes from the split date, not from the
    // 2024 of the old stay.
    EXPECT_EQ(pole(nowy, "CALY_NR_PB"), QString("%1/2026").arg(m.Nr()));
    EXPECT_EQ(pole(nowy, "ROK"), "2026");
    // Compared with the old stay's row instead of literals: the new stay inherits these columns
    // whatever they hold.
    for (const char* kol : {"DATA_ROZ", "DATA_ZAK", "ID_GO", "ID_REZ", "GODZ_ROZ", "NR_FO"})
        EXPECT_EQ(pole(nowy, kol), pole(id, kol)) << kol;
    // The advance is not shared out. All 100 stays with the old stay and the new one starts at
    // zero.
    EXPECT_EQ(pole(nowy, "ZAL"), "0.00");
    EXPECT_EQ(pole(nowy, "ILOSC"), "1");
    EXPECT_EQ(pole(nowy, "UWAGI_PB"), "Uwagi pobytu");
    EXPECT_EQ(pole(id, "LISTA_POK"), "101,102");
    EXPECT_EQ(pole(id, "ILOSC"), "2");
    EXPECT_EQ(pole(id, "ZAL"), "100.00");

    // Room 103's bed is the same row, now of the new stay, and its deposit still points at it.
    EXPECT_EQ(number("select ID_PB from L_OBSADA where ID_OB = :OB", {{"OB", ob103}}), nowy);
    // The two beds of 101 and the one of 102 remain.
    EXPECT_EQ(number("select count(*) from L_OBSADA where ID_PB = :ID", {{"ID", id}}), 3);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT D join L_OBSADA O on O.ID_OB = D.ID_OB where D.ID_PB = :N",
                     {{"N", nowy}}),
              1);
    // Lines numbered anew on both sides.
    auto linie = [&](int pb) {
        // Number and remark are glued together, so "1L3" says that the line planted as third is
        // now number 1 of its stay.
        return column("select NR_POZ || UWAGI_POZ L from L_POZPB where ID_PB = :ID order by NR_POZ", "L", {{"ID", pb}});
    };
    EXPECT_EQ(linie(nowy), QStringList({"1L3"}));
    EXPECT_EQ(linie(id), QStringList({"1L1", "2L2"}));
    // The new stay has its board days, meal-less, with the day's charged flags.
    EXPECT_EQ(
        column("select DATA || ':' || MENU_1 || ':' || PL_1 W from L_WYZYW where ID_PB = :ID", "W", {{"ID", nowy}}),
        QStringList({"2024-05-02:0:0"}));
    // The three meals stay with the old stay, so the split does not count them twice.
    EXPECT_EQ(column("select DATA || ':' || MENU_1 W from L_WYZYW where ID_PB = :ID", "W", {{"ID", id}}),
              QStringList({"2024-05-02:3"}));
    EXPECT_EQ(held(), 0);
}

// A window opened on 31 December and split on 1 January numbers the new stay in the new year,
// after the stays that year already has.
TEST_F(Podzial, SplitAfterTheYearTurnedNumbersTheNewStayInTheNewYear) {
    Pb p;
    // These stays need no rooms; they are here only to take numbers. The same Pb is changed and
    // planted again for each.
    p.nr = 4, p.rok = 2025, p.pokoje = {};
    stay(p);
    p.nr = 8, p.rok = 2025;
    stay(p);
    p.nr = 2, p.rok = 2026;
    stay(p);
    commit();
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2025-12-31", {}); }));
    // 2025 already has 4 and 8, so opening in that year holds 8 + 1 = 9. The fixture's 5/2024
    // plays no part.
    EXPECT_EQ(m.Nr(), 9);
    int nowy = 0;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) {
        m.Przenies_pokoj(s, 103, Podzial_pobytu::Obecny);
        nowy = m.Podziel(s, true, "2026-01-01");
    }));
    // The held 9 is dropped for the next number of 2026: that year has 2, so the new stay becomes
    // 3. Full number, year and plain number must agree.
    EXPECT_EQ(
        column("select CALY_NR_PB || ' ' || ROK || ' ' || NR_PB R from L_POBYT where ID_PB = :ID", "R", {{"ID", nowy}}),
        QStringList{"3/2026 2026 3"});
    EXPECT_EQ(held(), 0);
}

TEST_F(Podzial, RefusalsLeaveNoNumberHeldAndNothingWritten) {
    Pb jeden;
    jeden.nr = 6, jeden.rok = 2024, jeden.pokoje = {102};
    const int jednopokojowy = stay(jeden);
    Pb rozl;
    rozl.nr = 7, rozl.rok = 2024, rozl.pokoje = {101, 102}, rozl.rozlicz = "T";
    const int rozliczony = stay(rozl);
    commit();
    const struct {
        int id_pb;
        QString komunikat;
    } przypadki[] = {{jednopokojowy, Podzial_jednego_pokoju}, {rozliczony, Podzial_rozliczonego}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.komunikat.toStdString());
        // A new recorder and a new split for each case, so that one refusal's text or state cannot
        // show up in the next.
        msg::MessageRecorder rec;
        Podzial_pobytu m;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, c.id_pb, "2026-03-01", {}); }));
        EXPECT_EQ(rec.texts(), QStringList({c.komunikat}));
        EXPECT_LE(held(), 0);
    }

    // "&Podziel" needs a room on each side.
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2026-03-01", {}); }));
    const qint64 stays = number("select count(*) from L_POBYT");
    // Tries to split, expects a refusal and returns its text. The same m is used again afterwards,
    // so a refused Podziel must leave the opened split usable.
    auto podziel = [&] {
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { m.Podziel(s, true, "2026-03-01"); }));
        return rec.lastText();
    };
    EXPECT_EQ(podziel(), Podzial_bez_nowych);
    // Emptying the Obecny side turns the fault round: before, the new stay had no room, now the
    // old one has none.
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) {
        for (int r : {101, 102, 103}) m.Przenies_pokoj(s, r, Podzial_pobytu::Obecny);
    }));
    EXPECT_EQ(podziel(), Podzial_bez_pozostalych);
    EXPECT_EQ(number("select count(*) from L_POBYT"), stays);
}

TEST_F(Podzial, PersonsOfTheTwoSidesAddUpToTheStays) {
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2026-03-01", {}); }));
    // The stay has 3 adults and each row adds up to 3. An entry is first brought into 0..3: 5
    // counts as 3 and -1 as 0. The other side gets the rest, so an entry of 1 leaves 2.
    const struct {
        Podzial_pobytu::Strona strona;
        int wpisane, obecny, nowy;
    } przypadki[] = {
        {Podzial_pobytu::Obecny, 5, 3, 0},
        {Podzial_pobytu::Obecny, 1, 1, 2},
        {Podzial_pobytu::Nowy, 3, 0, 3},
        {Podzial_pobytu::Nowy, -1, 3, 0},
    };
    for (const auto& c : przypadki) {
        m.Ustaw_doroslych(st(), c.strona, c.wpisane);
        EXPECT_EQ(m.Czesc(Podzial_pobytu::Obecny).ilosc, c.obecny) << c.wpisane;
        EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).ilosc, c.nowy) << c.wpisane;
    }
}

// A room moved takes persons with it when the side it left has fewer beds than persons (3 adults
// used to stay in a two-bed room, 0 in the new stay).
TEST_F(Podzial, PersonsFollowTheBedsOfTheMovedRooms) {
    sql("update L_POBYT set ILOSC_D = 2 where ID_PB = :ID", {{"ID", id}});
    commit();
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2026-03-01", {}); }));
    // The moves build on one another, so the order of the rows matters. Adults and children are
    // each measured against the beds left: when 102 goes, two beds remain, so 3 - 2 = 1 adult
    // follows, while both children still fit.
    const struct {
        int nr_pok;
        Podzial_pobytu::Strona z;
        int dorosli_obecny, dorosli_nowy, dzieci_obecny, dzieci_nowy;
    } przypadki[] = {
        {103, Podzial_pobytu::Obecny, 3, 0, 2, 0},  // 101 and 102 still have 3 beds
        {102, Podzial_pobytu::Obecny, 2, 1, 2, 0},  // 101's two beds
        {101, Podzial_pobytu::Obecny, 0, 3, 0, 2},
        {101, Podzial_pobytu::Nowy, 1, 2, 0, 2},  // back: 102 and 103 keep 2 of each
    };
    for (const auto& c : przypadki) {
        ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Przenies_pokoj(s, c.nr_pok, c.z); }));
        const Czesc_pobytu &o = m.Czesc(Podzial_pobytu::Obecny), &n = m.Czesc(Podzial_pobytu::Nowy);
        // Compared as one list, so that a failure shows all four counts together.
        EXPECT_EQ(QList<int>({o.ilosc, n.ilosc, o.ilosc_d, n.ilosc_d}),
                  QList<int>({c.dorosli_obecny, c.dorosli_nowy, c.dzieci_obecny, c.dzieci_nowy}))
            << c.nr_pok;
    }
}

TEST_F(Podzial, BarChargeCountsOnceOnTheSideHoldingItsRoom) {
    // Charged to room 103 on a day within the stay, so it must follow that room and no other.
    sql("insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_B) values ('2024-05-02', '12:00', 'Kawa', 103, 7.5)");
    // Another workstation's work rows never count here.
    sql("insert into TEMP_11 (KOMP, NR_POK, WART_B) values ('INNY', 103, 100)");
    commit();
    Funkcje_pobytu f;
    f.gastronomia = true;
    Podzial_pobytu m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { m.Otworz(s, id, "2026-03-01", f); }));
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Obecny).bar, Kwota::z_tekstu("7,50"));
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).bar, Kwota());
    m.Przenies_pokoj(st(), 103, Podzial_pobytu::Obecny);
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Obecny).bar, Kwota());
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).bar, Kwota::z_tekstu("7,50"));
    // The bar charge is part of koszt(). Here it is the whole cost of the new side, since no line
    // was moved there.
    EXPECT_EQ(m.Czesc(Podzial_pobytu::Nowy).koszt(), Kwota::z_tekstu("7,50"));
}

}  // namespace

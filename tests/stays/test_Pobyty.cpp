/*
 * Drives the stay functions (list, costs, new-stay form, check-out, archiving, restore, removal)
 * against a database and compares the returned values and stored rows with fixed results. Helpers
 * inherited from the fixture write the rows, then the tested function runs either directly on st()
 * or through Wykonaj_akcje, whose true or false result tells whether the unit of work went
 * through. Where a refusal is expected, a MessageRecorder catches the text instead. Two derived
 * fixtures prepare a stay with dependent rows and commit it, so that an action that fails cannot
 * take the set-up away with it. Room state tests run the STATUS_POKOI procedure for a given day
 * and hour and read STATUS back, "Z" for taken and "W" for free.
 */
#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Informacja_pobyt.h"
#include "stays/Koszt_pobytu.h"
#include "stays/Pobyty.h"
#include "stays/Usuwanie_pobytu.h"
#include "stays/Wyjazd.h"
#include "tests/stays/PobytyFixture.h"

#include <functional>

namespace {

using Pobyty = PobytyTest;

// Numbers of the stays the list statement gives, in its order.
QStringList listed(PobytyTest& t, bool archiwum, const Filtr_listy& f, const QString& sort) {
    // The query runs inside this transaction, so it has to be active before the query is opened.
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(Zapytanie_pobytow(archiwum, f.tekst(), sort));
    // The filter text put into the statement and these values come from the same filter object, so
    // placeholders and values match. An empty filter is passed the same way.
    q.bind(f.wartosci());
    q.open();
    QStringList out;
    while (!q.eof()) {
        out << q.asString("CALY_NR_PB");
        q.next();
    }
    return out;
}

// The numbers are picked so that sorting as text would fail: as text "10/2005" comes before
// "2/2005" and "1/2006" comes first. The order must be by year, then by number, and DESC must
// reverse both.
TEST_F(Pobyty, ListOrdersByYearAndNumberAndFiltersByStateAndText) {
    const int go = guest("Kowalski Jan");
    for (auto [nr, rok, roz] :
         {std::tuple{10, 2005, "T"}, {2, 2005, "N"}, {1, 2006, "N"}, {12, 2005, "T"}, {112, 2005, "N"}}) {
        Pb p;
        p.nr = nr, p.rok = rok, p.rozlicz = roz, p.id_go = go;
        stay(p);
    }
    // One archived stay among the current ones. It must be missing from the current list and be
    // the sole row of the archive list, so the flag separates the two and does not merely add
    // rows.
    Pb ar;
    ar.nr = 3, ar.rok = 2005, ar.arch = "T";
    stay(ar);

    Filtr_listy brak;
    EXPECT_EQ(listed(*this, false, brak, "CALY_NR_PB"),
              QStringList({"2/2005", "10/2005", "12/2005", "112/2005", "1/2006"}));
    EXPECT_EQ(listed(*this, false, brak, "CALY_NR_PB DESC"),
              QStringList({"1/2006", "112/2005", "12/2005", "10/2005", "2/2005"}));
    EXPECT_EQ(listed(*this, true, brak, "CALY_NR_PB"), QStringList({"3/2005"}));

    const struct {
        Ustawienia_filtru_pobytow u;
        QStringList oczekiwane;
    } przypadki[] = {
        {{true, "Nierozliczone", false, {}, false, {}}, {"2/2005", "112/2005", "1/2006"}},
        {{true, "Rozliczone", false, {}, false, {}}, {"10/2005", "12/2005"}},
        {{false, {}, false, {}, true, "12/2005"}, {"12/2005", "112/2005"}},
        {{false, {}, false, {}, true, "Kowal"}, {"2/2005", "10/2005", "12/2005", "112/2005", "1/2006"}},
        {{false, {}, false, {}, true, "kowal"}, {}},
        {{false, {}, false, {}, true, "O'Brien"}, {}},
        {{false, {}, false, {}, false, {}}, {"2/2005", "10/2005", "12/2005", "112/2005", "1/2006"}},
    };
    // The text is matched as a fragment, so "12/2005" also finds "112/2005". Case matters: "Kowal"
    // finds Kowalski and "kowal" finds nothing. The apostrophe in "O'Brien" must give an empty
    // list, not an SQL error.
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.u.tekst.toStdString() + c.u.stan_tekst.toStdString());
        Filtr_listy f;
        Zbuduj_filtr_pobytow(c.u, f);
        // The filter stays empty exactly when both switches are off. The values left in the
        // settings do not count without their switch.
        EXPECT_EQ(f.pusty(), !c.u.stan && !c.u.dowolnie);
        EXPECT_EQ(listed(*this, false, f, "CALY_NR_PB"), c.oczekiwane);
    }
}

// The fee is nights times the sum of KWOTA_TK: one night with two beds at 2.50 gives 5,00. With
// "T" a single night is free, but a longer stay pays for all its nights: 3 x 5.00 = 15,00, with no
// night taken off. Equal dates, reversed dates and an empty work list give zero, so the fee does
// not go negative.
TEST_F(Pobyty, ClimateFeeOfTheWorkList) {
    const struct {
        QString od, do_, zwloka;
        QStringList oplaty;  // KWOTA_TK of this workstation's beds
        QString oczekiwana;
    } przypadki[] = {
        {"2024-03-01", "2024-03-02", "N", {"2.50", "2.50"}, "5,00"},
        {"2024-03-01", "2024-03-02", "T", {"2.50", "2.50"}, "0,00"},
        {"2024-03-01", "2024-03-04", "T", {"2.50", "2.50", "0"}, "15,00"},
        {"2024-03-01", "2024-03-01", "N", {"2.50"}, "0,00"},
        {"2024-03-04", "2024-03-01", "N", {"2.50"}, "0,00"},
        {"2024-03-01", "2024-03-11", "N", {}, "0,00"},
    };
    for (const auto& c : przypadki) {
        // The work list is emptied before each case, otherwise the beds of the previous case would
        // be added to the sum.
        sql("delete from L_POZOB");
        int poz = 0;
        for (const QString& o : c.oplaty)
            sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) values (1, :P, 'TESTKOMP', 1, " + o + ")",
                {{"P", ++poz}});
        // Another workstation's beds never count.
        sql("insert into L_POZOB (NR_POK, POZ, KOMP, KWOTA_TK) values (2, 1, 'INNY', 9)");
        EXPECT_EQ(Oplata_klimatyczna(st(), c.od, c.do_, c.zwloka).tekst(), c.oczekiwana)
            << c.od.toStdString() << c.do_.toStdString();
    }
}

// Each expected amount can be worked out by hand. The first one is 3 nights x 3 persons x 45.50 =
// 409,50.
TEST_F(Pobyty, AccommodationCostByMethod) {
    EXPECT_EQ(Koszt_osobonoclegow("2024-03-01", "2024-03-04", 3, Kwota::z_tekstu("45,50")).tekst(), "409,50");

    room(101, 3, "120");
    room(102, 1, "80");
    // Price group 5 gets a value far from the group 3 prices, so a mix-up of groups shows in the
    // result.
    sql("update L_POKOJE set CENA_B_5 = 999");
    Pb p;
    p.od = "2024-03-01", p.do_ = "2024-03-05", p.pokoje = {101, 102}, p.rozl = "N", p.gr_cen = 3;
    const int id = stay(p);
    // The work list of the stay: each room once however many beds it has.
    sql("insert into L_POZOB (NR_POK, POZ, KOMP) select NR_POK, POZ, 'TESTKOMP' from L_OBSADA where ID_PB = :ID",
        {{"ID", id}});
    // Four nights at 120 + 80 give 800,00. Room 101 has three bed rows in the work list, and
    // counting it per bed would give 1760,00.
    EXPECT_EQ(Koszt_wg_cen_pokoi(st(), p.od, p.do_, 3, Pokoje_czesci(st(), "L")).tekst(), "800,00");
    // The same rooms in price group 5: 4 x (999 + 999) = 7992,00.
    EXPECT_EQ(Koszt_wg_cen_pokoi(st(), p.od, p.do_, 5, Pokoje_czesci(st(), "L")).tekst(), "7992,00");
    // Room 101 is entered twice on purpose. The "P" list keeps repeated rows, unlike "L", so the
    // cost is 4 x (120 + 120) = 960,00.
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'TESTKOMP')");
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'TESTKOMP')");
    EXPECT_EQ(Koszt_wg_cen_pokoi(st(), p.od, p.do_, 3, Pokoje_czesci(st(), "P")).tekst(), "960,00");

    // The stored stay: its method and prices, its rooms (occupancy, slot 1).
    const Dane_pobytu d = Czytaj_pobyt(st(), id);
    // Turns a stored settlement into the arguments of the cost function. The price field depends
    // on the method: "T" takes the price per person-night, the other methods take cena. Adults and
    // the second count, ilosc_d, are added into one number of persons.
    auto koszt = [&](const Rozliczenie_pobytu& t) {
        return Koszt_zakwaterowania(
            st(), {t.data_roz, t.data_zak, t.rozl_osnoc, t.rozl_osnoc == "T" ? t.cena_osnoc : t.cena, t.gr_cen,
                   t.ilosc + t.ilosc_d, Pokoje_pobytu(st(), t.id_pb)});
    };
    EXPECT_EQ(koszt(d.rozliczenie).tekst(), "800,00");
    Rozliczenie_pobytu t = d.rozliczenie;
    // Method "T" ignores the rooms: 3 nights x (2 + 1) persons x 45.50 gives 409,50, the same as
    // the direct call at the top of the test.
    t.rozl_osnoc = "T", t.ilosc = 2, t.ilosc_d = 1, t.cena_osnoc = Kwota::z_tekstu("45,50");
    t.data_zak = "2024-03-04";
    EXPECT_EQ(koszt(t).tekst(), "409,50");
    // With "C" the price is the whole cost, whatever the nights and persons, and "B" costs nothing
    // even though a price is still set.
    t.rozl_osnoc = "C", t.cena = Kwota::z_tekstu("333,33");
    EXPECT_EQ(koszt(t).tekst(), "333,33");
    t.rozl_osnoc = "B";
    EXPECT_EQ(koszt(t).tekst(), "0,00");
}

TEST_F(Pobyty, NewStayHoldsItsNumberAndClearsThisWorkstationsWork) {
    Pb p;
    // An existing number 7 in 2024 sets the lower bound: the number proposed for a new stay in
    // that year must be above it.
    p.nr = 7, p.rok = 2024;
    stay(p);
    const int go = guest("Zajęty");
    sql("update L_GOSCIE set F = 'Z' where ID_GO = :G", {{"G", go}});
    room(5, 1);
    sql("update L_POKOJE set STR = 'W'");
    // Work rows are written for two workstations, so the checks below can tell clearing one's own
    // rows from clearing the whole table.
    for (const char* komp : {"TESTKOMP", "INNY"}) {
        sql("insert into L_POZOB (NR_POK, POZ, KOMP) values (1, 1, :K)", {{"K", komp}});
        sql("insert into TEMP_09 (DATA, KOMP) values ('2024-03-01', :K)", {{"K", komp}});
    }
    Rez r;
    r.od = "2024-03-01";
    reservation(r);

    const struct {
        QString dzis;
        bool stare, rezerwacje;
    } przypadki[] = {{"2024-03-01", false, true}, {"2024-03-02", false, false}, {"2024-03-02", true, true}};
    // The reservation is for 2024-03-01. It is reported on that day, not on the day after, and is
    // reported again on the day after when old reservations are asked for.
    for (const auto& c : przypadki) {
        const Nowy_pobyt n = Przygotuj_nowy_pobyt(st(), c.dzis, c.stare);
        EXPECT_EQ(n.rok, 2024);
        EXPECT_GT(n.nr, 7);
        EXPECT_EQ(n.rezerwacje, c.rezerwacje) << c.dzis.toStdString() << c.stare;
        // The proposed number is also stored in the LOCK row of this user and workstation, and
        // each new call must leave its own latest number there.
        EXPECT_EQ(number("select PB from LOCK where KOD_UZYT = 'ADM' and KOMP = 'TESTKOMP'"), n.nr);
    }
    // Shared rows are not written: the marks stay as they were.
    EXPECT_EQ(number("select count(*) from L_GOSCIE where F = 'Z'"), 1);
    EXPECT_EQ(number("select count(*) from L_POKOJE where STR = 'W'"), number("select count(*) from L_POKOJE"));
    EXPECT_EQ(column("select KOMP from L_POZOB", "KOMP"), QStringList({"INNY"}));
    EXPECT_EQ(column("select KOMP from TEMP_09", "KOMP"), QStringList({"INNY"}));

    // Another workstation holding a room row and a guest row does not stop the form.
    commit();
    // A second connection updates both rows and keeps its transaction open, which holds them
    // locked. If preparing the form wrote to either row, it would meet a lock conflict and the
    // action would return false. The commit above matters too: without it the test's own
    // uncommitted changes would block this connection.
    db::Connection inna;
    inna.attach(testdb::localParams(path));
    db::Transaction tr(inna);
    tr.ensureStarted();
    db::Query q(inna, tr);
    q.setSql("update L_POKOJE set OPIS = 'x' where NR_POK = 5");
    q.execute();
    q.setSql("update L_GOSCIE set UWAGI = 'x' where ID_GO = :G");
    q.bind("G", go);
    q.execute();
    EXPECT_TRUE(Wykonaj_akcje([](Stanowisko& s) { Przygotuj_nowy_pobyt(s, "2024-03-02", false); }));
    // The second transaction is ended before its connection is detached, which also releases the
    // two rows.
    tr.rollback();
    inna.detach();
}

TEST_F(Pobyty, CashReceivedDecidesBetweenArchiveAndDelete) {
    const struct {
        QStringList kasa;  // "TYP wartosc"
        QString komunikat;
        bool archiwum;
    } przypadki[] = {
        {{"KP 100", "KW 40"},
         "Na pobyt nr %1 przyjęto zaliczkę w kwocie 60,00 zł !  Pobyt ten zostanie przeniesiony do archiwum !",
         true},
        {{"BP 100", "BW 100"},
         "Na zadeklarowany pobyt wystawiono dokumenty kasowe ! Zadeklarowany pobyt zostanie przeniesiony do archiwum "
         "jako nie zakończony",
         true},
        {{"KP 50", "KW 80"}, "", true},
        {{}, "", false},
    };
    // Any cash document sends the stay to the archive, even when the balance is zero or negative;
    // a stay without documents may be deleted. The text depends on the balance: 100 - 40 = 60,00
    // is named as an advance, 100 - 100 = 0 gets the text about documents, and 50 - 80 = -30 gives
    // no text.
    for (const auto& c : przypadki) {
        // Each case gets a new stay, so documents from earlier cases do not enter its balance.
        const int id = stay({});
        for (const QString& k : c.kasa) cash(id, k.section(' ', 0, 0), k.section(' ', 1, 1));
        const Zaliczki_pobytu z = Czytaj_zaliczki_pobytu(st(), id);
        // The number is filled in just for texts that have a place for it, since QString::arg
        // warns when there is no marker to replace.
        EXPECT_EQ(Komunikat_zaliczek(id, z), c.komunikat.contains("%1") ? c.komunikat.arg(id) : c.komunikat);
        EXPECT_EQ(z.do_archiwum(), c.archiwum);
    }
}

// A stay in a two-bed room with one goods line of 2 pieces and one L_WYZYW row. The stock stays at
// 10 here, because the goods line is inserted directly and takes nothing from it. A removal that
// gives goods back therefore ends at 12.
class Usuwanie : public PobytyTest {
protected:
    int id = 0, tw = 0;
    void SetUp() override {
        PobytyTest::SetUp();
        room(101, 2);
        sql("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'PIWO', 'Piwo', 10)");
        tw = int(number("select ID_TW from L_TOWARY where KOD_TW = 'PIWO'"));
        Pb p;
        p.pokoje = {101};
        id = stay(p);
        sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC) values (:PB, 1, :TW, 2)", {{"PB", id}, {"TW", tw}});
        sql("insert into L_WYZYW (ID_PB, MENU, DATA) values (:PB, 'P', '2004-05-10')", {{"PB", id}});
        commit();
    }
    // The state as one list, in this order: stock of the goods, then the row counts of the stay,
    // its occupancy, L_WYZYW and its goods lines. Untouched it reads 10, 1, 2, 1, 1, where 2
    // stands for the two beds.
    QList<qint64> stan() {
        return {number("select STAN_TW from L_TOWARY where ID_TW = :T", {{"T", tw}}),
                number("select count(*) from L_POBYT where ID_PB = :ID", {{"ID", id}}),
                number("select count(*) from L_OBSADA where ID_PB = :ID", {{"ID", id}}),
                number("select count(*) from L_WYZYW where ID_PB = :ID", {{"ID", id}}),
                number("select count(*) from L_POZPB where ID_PB = :ID", {{"ID", id}})};
    }
};

TEST_F(Usuwanie, UnsettledStayGivesItsGoodsBackAndGoesWithItsRowsInOneUnit) {
    // A failure at the last statement leaves stock and rows as they were.
    sql("create exception E_TEST 'test'");
    // The exception is committed before the trigger that names it, and the trigger before the
    // removal, so that each is in force when it is needed.
    commit();
    sql("create trigger T_TEST for L_POZPB before delete as begin exception E_TEST; end");
    commit();
    {
        msg::MessageRecorder rec;
        // The action must return false and leave one message with the database error prefix. The
        // check after it proves that the stock increase was rolled back together with the
        // deletions.
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { Usun_pobyt(s, id); }));
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_TRUE(rec.texts().first().startsWith(QStringLiteral("Błąd bazy danych: ")));
    }
    EXPECT_EQ(stan(), QList<qint64>({10, 1, 2, 1, 1}));
    // The trigger has to go, or the second removal would fail in the same way.
    sql("drop trigger T_TEST");
    commit();

    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Usun_pobyt(s, id); }));
    // The 2 pieces of the goods line are back in stock: 10 + 2 = 12.
    EXPECT_EQ(stan(), QList<qint64>({12, 0, 0, 0, 0}));
}

TEST_F(Usuwanie, SettledStayMovesNoStockAndAGoneStayDeletesNothing) {
    // The settled mark is the one difference from the previous test, so the unchanged stock of 10
    // comes from it.
    sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :ID", {{"ID", id}});
    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Usun_pobyt(s, id); }));
    EXPECT_EQ(stan(), QList<qint64>({10, 0, 0, 0, 0}));
    // Removing a stay that no longer exists counts as success and changes nothing.
    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Usun_pobyt(s, id); }));
    EXPECT_EQ(stan(), QList<qint64>({10, 0, 0, 0, 0}));

    const int inny = stay({});
    Archiwizuj_pobyt(st(), inny);
    EXPECT_EQ(column("select ARCH from L_POBYT where ID_PB = :ID", "ARCH", {{"ID", inny}}), QStringList{"T"});
}

// A stay that ends, one way or another, frees its rooms in the same unit of work; a restore takes
// them again. Another stay's room keeps its state.
TEST_F(Pobyty, RoomsAStayFreesOrTakesGetTheirStateInTheSameUnit) {
    room(101, 2);
    room(102, 1);
    room(103, 1);
    const QDate dzis = QDate::currentDate();
    Pb p;
    // The stay began yesterday and ends in two days, so it is current on the day of the run. It is
    // marked as settled because check-out refuses an unsettled stay.
    p.od = Data_tekst(dzis.addDays(-1)), p.do_ = Data_tekst(dzis.addDays(2)), p.rozlicz = "T";
    p.pokoje = {103};
    // This stay keeps room 103 throughout. Its state must remain "Z" while the actions free rooms
    // 101 and 102.
    stay(p);
    p.pokoje = {101, 102};
    auto stany = [&] { return column("select STATUS from L_POKOJE where NR_POK > 0 order by NR_POK", "STATUS"); };
    Dane_wyjazdu wyjazd;
    wyjazd.data = wyjazd.dzis = Data_tekst(dzis), wyjazd.teraz = "10:00", wyjazd.koniec_doby = "12:00";
    int wymeldowany = 0;
    const struct {
        const char* opis;
        std::function<void(Stanowisko&, int)> akcja;
    } przypadki[] = {
        {"check-out", [&](Stanowisko& s, int id) { Zakoncz_pobyt(s, id, wyjazd); }},
        {"removal", [](Stanowisko& s, int id) { Usun_pobyt(s, id); }},
        {"archiving", [](Stanowisko& s, int id) { Archiwizuj_pobyt(s, id); }},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const int id = stay(p);
        // Keeps the first stay, the one that was checked out, for the restore at the end. By then
        // the later stays have been removed or archived, so its rooms are free again.
        if (!wymeldowany) wymeldowany = id;
        // Inserting a stay is not relied on to mark its rooms, so the procedure sets the states
        // first. At 23:59 a stay arriving at any earlier hour of the day would count too.
        sql("execute procedure STATUS_POKOI (0, 0, 0, :D, '23:59', '')", {{"D", Data_tekst(dzis)}});
        commit();
        ASSERT_EQ(stany(), QStringList({"Z", "Z", "Z"}));
        EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { c.akcja(s, id); }));
        EXPECT_EQ(stany(), QStringList({"W", "W", "Z"}));
    }
    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Wycofaj_pobyt_z_archiwum(s, wymeldowany); }));
    EXPECT_EQ(stany(), QStringList({"Z", "Z", "Z"}));
}

// The room states at a moment: a room is taken from the hour its current stay begins, an archived
// or future stay takes nothing. Only the rooms whose state changes are written: a second run
// writes none, and a later hour rewrites just the room whose stay begins at it.
TEST_F(Pobyty, RoomStatesAtAMomentWriteOnlyTheRoomsThatChange) {
    const QDate dzis = QDate::currentDate();
    const QString wczoraj = Data_tekst(dzis.addDays(-1)), jutro = Data_tekst(dzis.addDays(1));
    const struct {
        int pokoj;
        const char* stan_przed;
        std::vector<std::pair<QString, const char*>> pobyty;  // arrival, ARCH
        const char* o_1159;
        const char* o_1200;
    } pokoje[] = {
        {101, "W", {{wczoraj, "N"}}, "Z", "Z"},
        {102, "Z", {{Data_tekst(dzis), "N"}}, "W", "Z"},  // arrives at 12:00 today
        {103, "Z", {{jutro, "N"}}, "W", "W"},
        {104, "Z", {{wczoraj, "T"}}, "W", "W"},
        {105, "W", {{wczoraj, "T"}, {wczoraj, "N"}}, "Z", "Z"},
        {106, "W", {}, "W", "W"},
    };
    int nr = 1;
    for (const auto& p : pokoje) {
        room(p.pokoj, 1);
        // Most rooms start in the state opposite to the expected one, so a procedure that does
        // nothing fails the test. Room 106 has no stay and must remain "W".
        sql("update L_POKOJE set STATUS = :S where NR_POK = :N", {{"S", p.stan_przed}, {"N", p.pokoj}});
        for (const auto& [od, arch] : p.pobyty) {
            // Room 105 gets an archived and a current stay over the same days, and the current one
            // decides. Numbers are counted up so that no two stays share one.
            Pb b;
            b.nr = nr++, b.od = od, b.do_ = Data_tekst(dzis.addDays(3)), b.arch = arch, b.pokoje = {p.pokoj};
            stay(b);
        }
    }
    commit();
    auto stany = [&] { return column("select STATUS from L_POKOJE where NR_POK > 100 order by NR_POK", "STATUS"); };
    // In Firebird RDB$RECORD_VERSION changes when another transaction writes the row, even with
    // the same values. Comparing it shows writes that STATUS alone would hide.
    auto wersje = [&] {
        return column("select RDB$RECORD_VERSION as V from L_POKOJE where NR_POK > 100 order by NR_POK", "V");
    };
    // The commit gives each run its own transaction, without which a repeated write could keep the
    // same record version.
    auto stan_o = [&](const char* godzina) {
        sql("execute procedure STATUS_POKOI (0, 0, 0, :D, :G, '')", {{"D", Data_tekst(dzis)}, {"G", godzina}});
        commit();
    };
    QStringList o_1159, o_1200;
    for (const auto& p : pokoje) o_1159 << p.o_1159, o_1200 << p.o_1200;

    stan_o("11:59");
    EXPECT_EQ(stany(), o_1159);
    const QStringList przed = wersje();
    stan_o("11:59");
    EXPECT_EQ(wersje(), przed);
    stan_o("12:00");
    EXPECT_EQ(stany(), o_1200);
    const QStringList po = wersje();
    // The versions are read in room order and the table above lists its rooms in ascending order,
    // so index i means the same room in both. From 11:59 to 12:00 just room 102 may be rewritten.
    for (int i = 0; i < przed.size(); ++i) {
        SCOPED_TRACE(pokoje[i].pokoj);
        EXPECT_EQ(po[i] != przed[i], pokoje[i].pokoj == 102);
    }
}

// The rooms taken at a moment are read from the arrivals kept on the occupancy rows: every change of
// a stay or of its rows (archived and restored, arrival moved, row moved to another room, bed or
// stay, stay deleted, rows written before their stay) gives the state the stays themselves give.
TEST_F(Pobyty, RoomStatesFollowEveryChangeOfTheStaysAndTheirRows) {
    const QDate dzis = QDate::currentDate();
    const QString d = Data_tekst(dzis), wczoraj = Data_tekst(dzis.addDays(-1)), jutro = Data_tekst(dzis.addDays(1));
    for (int nr : {101, 102, 103}) room(nr, 1);
    room(104, 2);
    auto nowy = [&](int pokoj, const QString& od, const QString& arch = "N") {
        Pb b;
        b.od = od, b.do_ = Data_tekst(dzis.addDays(5)), b.arch = arch, b.pokoje = {pokoj};
        return stay(b);
    };
    const int a = nowy(101, wczoraj);
    // An archived stay without rooms, used later as the target when an occupancy row is moved to
    // another stay.
    Pb bez_pokoi;
    bez_pokoi.od = wczoraj, bez_pokoi.do_ = jutro, bez_pokoi.arch = "T";
    const int b = stay(bez_pokoi);
    // The number is set inside a later step, so the steps using it build their parameters when
    // they run. The shared parameters below are fixed now and could not carry it.
    int c = 0;
    const db::Params p{{"A", a}, {"B", b}, {"D", d}, {"W", wczoraj}, {"J", jutro}};
    const struct {
        const char* opis;
        std::function<void()> zmiana;
        // One letter per room. The steps build on each other: each string describes the state
        // after all the changes so far, so adding, removing or reordering a step affects those
        // after it.
        const char* o_1200;  // rooms 101-104 at 12:00 today
    } kroki[] = {
        {"open stay since yesterday", [] {}, "ZWWW"},
        {"archived", [&] { sql("update L_POBYT set ARCH = 'T' where ID_PB = :A", p); }, "WWWW"},
        {"restored", [&] { sql("update L_POBYT set ARCH = 'N' where ID_PB = :A", p); }, "ZWWW"},
        {"arrival moved to tomorrow", [&] { sql("update L_POBYT set DATA_ROZ = :J where ID_PB = :A", p); }, "WWWW"},
        {"arrival today at 12:01",
         [&] { sql("update L_POBYT set DATA_ROZ = :D, GODZ_ROZ = '12:01' where ID_PB = :A", p); }, "WWWW"},
        {"arrival today, no hour", [&] { sql("update L_POBYT set GODZ_ROZ = null where ID_PB = :A", p); }, "ZWWW"},
        {"row moved to another room", [&] { sql("update L_OBSADA set NR_POK = 103 where ID_PB = :A", p); }, "WWZW"},
        {"row becomes bed 2", [&] { sql("update L_OBSADA set POZ = 2 where ID_PB = :A", p); }, "WWWW"},
        {"bed 1 again", [&] { sql("update L_OBSADA set POZ = 1 where ID_PB = :A", p); }, "WWZW"},
        {"row moved to an archived stay", [&] { sql("update L_OBSADA set ID_PB = :B where ID_PB = :A", p); }, "WWWW"},
        {"that stay restored", [&] { sql("update L_POBYT set ARCH = 'N' where ID_PB = :B", p); }, "WWZW"},
        {"row back to the first stay", [&] { sql("update L_OBSADA set ID_PB = :A where ID_PB = :B", p); }, "WWZW"},
        {"its stay deleted, the row left", [&] { sql("delete from L_POBYT where ID_PB = :A", p); }, "WWWW"},
        {"rows written before their stay",
         [&] {
             // The number is drawn from the generator first, so the occupancy rows can refer to a
             // stay that is not written yet. Its arrival hour 14:00 is later than 12:00, but the
             // day is yesterday, so room 104 is taken.
             c = int(number("select gen_id(GEN_ID_PB, 1) from RDB$DATABASE"));
             sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:C, 104, 1)", {{"C", c}});
             sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:C, 104, 2)", {{"C", c}});
             sql("insert into L_POBYT (ID_PB, DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH, NR_PB, ROK)"
                 " values (:C, :W, '14:00', :J, 'N', 99, 2004)",
                 {{"C", c}, {"W", wczoraj}, {"J", jutro}});
         },
         "WWWZ"},
        {"bed 1 row deleted, bed 2 left",
         [&] {
             // A room counts as taken through its bed 1 row. With just bed 2 left, room 104
             // becomes free although the stay is still current.
             sql("delete from L_OBSADA where ID_PB = :C and POZ = 1", {{"C", c}});
         },
         "WWWW"},
        {"a stay archived when written", [&] { nowy(101, wczoraj, "T"); }, "WWWW"},
        {"a stay from tomorrow", [&] { nowy(102, jutro); }, "WWWW"},
    };
    // The rule on the stays themselves.
    auto z_pobytow = [&] {
        // Computes the states straight from the stays and their rows, without the stored arrivals.
        // Hours are compared as text: '12:01' is after '12:00' and does not count yet, while a
        // missing hour becomes an empty text, sorts first and counts from the start of the day.
        return column(
                   "select iif(exists(select 1 from L_POBYT S join L_OBSADA O on O.ID_PB = S.ID_PB"
                   " where O.NR_POK = P.NR_POK and O.POZ = 1 and S.ARCH = 'N' and S.DATA_ROZ <= :D"
                   " and (S.DATA_ROZ < :D or coalesce(S.GODZ_ROZ, '') <= '12:00')), 'Z', 'W') as S"
                   " from L_POKOJE P where P.NR_POK > 100 order by P.NR_POK",
                   "S", {{"D", d}})
            .join("");
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.opis);
        k.zmiana();
        sql("execute procedure STATUS_POKOI (0, 0, 0, :D, '12:00', '')", {{"D", d}});
        commit();
        const QString stany =
            column("select STATUS from L_POKOJE where NR_POK > 100 order by NR_POK", "STATUS").join("");
        // The fixed string guards the expected result and the second check guards agreement with
        // the rule, so an error in one of them does not pass unnoticed.
        EXPECT_EQ(stany, QString(k.o_1200));
        EXPECT_EQ(stany, z_pobytow());
    }
}

// A settled stay from 1 to 9 March in rooms 101 and 102, with room 103 outside it. Deposits,
// parking and bar charges include rows that check-out must leave alone: a deposit already returned
// by ABC, a deposit with no stay, and a charge on room 103.
class Wymeldowanie : public PobytyTest {
protected:
    int id = 0;
    void SetUp() override {
        PobytyTest::SetUp();
        room(101, 3);
        room(102, 1);
        room(103, 1);
        sql("update L_POKOJE set STAN_POK = 'OK'");
        Pb p;
        p.od = "2024-03-01", p.do_ = "2024-03-09", p.pokoje = {101, 102}, p.rozlicz = "T";
        id = stay(p);
        sql("update L_OBSADA set ID_GO = 7 where ID_PB = :ID", {{"ID", id}});
        sql("insert into L_DEPOZYT (ID_PB, NR_DEP, ZWROT, WYDAL) values (:ID, 1, 'N', '')", {{"ID", id}});
        sql("insert into L_DEPOZYT (ID_PB, NR_DEP, ZWROT, WYDAL) values (:ID, 2, 'T', 'ABC')", {{"ID", id}});
        sql("insert into L_DEPOZYT (ID_PB, NR_DEP, ZWROT, WYDAL) values (0, 3, 'N', '')");
        sql("insert into L_PARKING (ID_PB, STATUS) values (:ID, 'N')", {{"ID", id}});
        sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        sql("insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, NR_POK, WART_B) values (1, '2024-03-02', '10:00', 101, 5)");
        sql("insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, NR_POK, WART_B) values (2, '2024-03-02', '10:00', 103, 7)");
        commit();
    }
    // Today is fixed at 2024-03-09, 09:41, so the results do not depend on the day of the run. The
    // departure date is the one thing that varies.
    Dane_wyjazdu dane(const QString& data) {
        Dane_wyjazdu d;
        d.data = data, d.dzis = "2024-03-09", d.teraz = "09:41", d.koniec_doby = "12:00";
        return d;
    }
    // Departure day, hour and archive mark in one text. An empty hour shows as two spaces, and
    // value(0) gives an empty text when the stay is gone.
    QString pobyt() {
        return column("select DATA_ZAK || ' ' || GODZ_ZAK || ' ' || ARCH X from L_POBYT where ID_PB = :ID", "X",
                      {{"ID", id}})
            .value(0);
    }
};

TEST_F(Wymeldowanie, HourFollowsTheDayAndTheArchiveMarkIsSet) {
    const struct {
        QString data, oczekiwany;
    } przypadki[] = {
        {"2024-03-08", "2024-03-08 12:00 T"},  // left at the declared day, not today
        {"2024-03-09", "2024-03-09 09:41 T"},  // today: the current hour
        {"2024-03-12", "2024-03-12 12:00 T"},
    };
    for (const auto& c : przypadki) {
        // Each case archives the stay, so the mark, date and hour are set back before the next
        // one.
        sql("update L_POBYT set ARCH = 'N', DATA_ZAK = '2024-03-08', GODZ_ZAK = '' where ID_PB = :ID", {{"ID", id}});
        EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Zakoncz_pobyt(s, id, dane(c.data)); }));
        EXPECT_EQ(pobyt(), c.oczekiwany);
    }
    // Nothing else was asked for: deposits, parking and rooms as they were.
    EXPECT_EQ(column("select ZWROT || WYDAL X from L_DEPOZYT order by NR_DEP", "X"), QStringList({"N", "TABC", "N"}));
    EXPECT_EQ(column("select STATUS from L_PARKING", "STATUS"), QStringList({"N"}));
    EXPECT_EQ(number("select count(*) from L_POKOJE where STAN_POK <> 'OK'"), 0);
}

TEST_F(Wymeldowanie, DepositsParkingChargesAndCleaningWhenAsked) {
    Dane_wyjazdu d = dane("2024-03-09");
    d.zwrot_depozytow = d.koniec_parkingu = d.sprzatanie = true;
    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) {
        // The user code is set inside the action because it is written to WYDAL of the deposits
        // returned by this check-out.
        s.kod_uzytkownika = "XYZ";
        Zakoncz_pobyt(s, id, d);
    }));
    // Just the open deposit of this stay is returned by XYZ. The one returned earlier keeps ABC,
    // and the one without a stay remains open.
    EXPECT_EQ(column("select ZWROT || WYDAL X from L_DEPOZYT order by NR_DEP", "X"),
              QStringList({"TXYZ", "TABC", "N"}));
    EXPECT_EQ(column("select STATUS from L_PARKING", "STATUS"), QStringList({"Z"}));
    EXPECT_EQ(column("select NR_POK from L_POKOJE where STAN_POK = 'Sprzątanie' order by NR_POK", "NR_POK"),
              QStringList({"101", "102"}));
    // The stay's bar charge went to the archive; another room's stayed.
    EXPECT_EQ(column("select ID_BAR from BAR where ID_BAR <> 0", "ID_BAR"), QStringList({"2"}));
    EXPECT_EQ(column("select ID_BAR || '/' || ID_PB X from BAR_ARCH", "X"), QStringList({QString("1/%1").arg(id)}));

    // The information of the checked-out stay reads the archived charges.
    const Informacja_pobytu i = Informacja_o_pobycie(st(), id, {true, true, "N"});
    EXPECT_EQ(column("select ID_BAR from TEMP_11 where KOMP = 'TESTKOMP'", "ID_BAR"), QStringList({"1"}));
    EXPECT_EQ(i.pokoje, QList<int>({101, 102}));
    // The work list has a row per bed: 3 in room 101 and 1 in room 102.
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = 'TESTKOMP'"), 4);

    // Restore brings the charge back; refused while another current stay holds a room.
    Pb inny;
    // The second stay, 5 to 7 March, lies within the first one's 1 to 9 March and shares room 102,
    // so restoring the first must be refused with that room's number.
    inny.nr = 2, inny.od = "2024-03-05", inny.do_ = "2024-03-07", inny.pokoje = {102};
    const int drugi = stay(inny);
    commit();
    {
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { Wycofaj_pobyt_z_archiwum(s, id); }));
        EXPECT_EQ(rec.texts(), QStringList({"Pokój nr 102 jest już zajęty w okresie tego pobytu.\nNie można wycofać "
                                            "pobytu z archiwum !"}));
    }
    // Removing the occupancy row is enough to lift the refusal, although the second stay itself
    // remains.
    sql("delete from L_OBSADA where ID_PB = :ID", {{"ID", drugi}});
    commit();
    EXPECT_TRUE(Wykonaj_akcje([&](Stanowisko& s) { Wycofaj_pobyt_z_archiwum(s, id); }));
    // The restore clears the archive mark but keeps the departure day and hour set by check-out.
    // Deposits also remain returned, as checked below.
    EXPECT_EQ(pobyt(), "2024-03-09 09:41 N");
    EXPECT_EQ(column("select ID_BAR from BAR where ID_BAR <> 0 order by ID_BAR", "ID_BAR"), QStringList({"1", "2"}));
    EXPECT_EQ(number("select count(*) from BAR_ARCH"), 0);
    EXPECT_EQ(column("select ZWROT || WYDAL X from L_DEPOZYT order by NR_DEP", "X"),
              QStringList({"TXYZ", "TABC", "N"}));
}

// Each refusal is tested with the other condition met: first a settled stay with a departure on 29
// February, before its arrival on 1 March, then a valid date on an unsettled stay. The recorded
// text tells which check refused.
TEST_F(Wymeldowanie, RefusedForAnUnsettledStayAndADepartureBeforeTheArrival) {
    {
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { Zakoncz_pobyt(s, id, dane("2024-02-29")); }));
        EXPECT_EQ(rec.texts(), QStringList({Zla_data_wyjazdu}));
    }
    sql("update L_POBYT set ROZLICZ = 'N' where ID_PB = :ID", {{"ID", id}});
    commit();
    {
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { Zakoncz_pobyt(s, id, dane("2024-03-09")); }));
        EXPECT_EQ(rec.texts(), QStringList({Pobyt_nierozliczony}));
    }
    // After both refusals the stay still has its declared departure day, an empty hour and no
    // archive mark.
    EXPECT_EQ(pobyt(), "2024-03-09  N");
}

}  // namespace

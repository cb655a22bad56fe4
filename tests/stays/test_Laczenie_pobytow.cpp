/*
 * Tests merging one stay into another. A Laczenie_pobytow object is opened on the base stay with
 * Otworz, gathers others through Dodaj and Usun, and writes the result with Polacz; the choice
 * lives in the object, so the same one must be used from opening to merging. Many steps run inside
 * Wykonaj_akcje, whose false result marks a refused or failed action, with MessageRecorder
 * catching the text shown. The later tests check that two workstations don't disturb each other
 * and that other connections still receive change events after a merge, successful or not.
 */
#include "core/Akcja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "stays/Laczenie_pobytow.h"
#include "tests/stays/PobytyFixture.h"

namespace {

class Laczenie : public PobytyTest {
protected:
    // B (2 adults, room 101) and S (2 adults, 1 child, room 102) of 2024-05-01..04, each with a
    // board day on 2024-05-02: B 2 breakfasts charged, S 1 not charged. S has an advance of 100
    // (a KP row), a line, a card row, a deposit and a parking place.
    void SetUp() override {
        PobytyTest::SetUp();
        // One bed per room, so each stay here has exactly one L_OBSADA row and obS below is
        // unambiguous.
        room(101, 1);
        room(102, 1);
        room(103, 1);
        b = merged_stay(1, {101}, 2, 0, "50");
        s = merged_stay(2, {102}, 2, 1, "100");
        // Both stays have a row for 2 May, which the merge has to fold into one: 2 + 1 gives 3
        // breakfasts, and PL_1 of 1 and 0 gives 1.
        sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, PL_1, MENU_2, PL_2) values (:ID, 'P', '2024-05-02', 2, 1, "
            "0, 0)",
            {{"ID", b}});
        sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, PL_1, MENU_2, PL_2) values (:ID, 'P', '2024-05-02', 1, 0, "
            "0, 0)",
            {{"ID", s}});
        // Only S has a row for 3 May, so this one has no partner to be added to. MENU_2 and PL_2
        // are left out of the insert; the merge test expects them to read 0 and 1.
        sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, PL_1) values (:ID, 'P', '2024-05-03', 1, 1)", {{"ID", s}});
        // This line and the one of S both carry NR_POZ 1, so the merge must renumber: B1 keeps 1
        // and S1 becomes 2.
        sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_BU, UWAGI_POZ) values (:ID, 1, 0, 1, 10, 'B1')",
            {{"ID", b}});
        sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_BU, UWAGI_POZ) values (:ID, 1, 0, 1, 10, 'S1')",
            {{"ID", s}});
        cash(s, "KP", "100");
        sql("insert into L_KART (ID_PB, WART) values (:ID, 20)", {{"ID", s}});
        obS = int(number("select ID_OB from L_OBSADA where ID_PB = :ID", {{"ID", s}}));
        sql("insert into L_DEPOZYT (ID_PB, ID_OB, NR_DEP) values (:ID, :OB, 1)", {{"ID", s}, {"OB", obS}});
        sql("insert into L_PARKING (ID_PB, ID_OB) values (:ID, :OB)", {{"ID", s}, {"OB", obS}});
        // Committed so that a second connection can see the stays and a rolled back action does
        // not take them away.
        commit();
    }
    // The defaults give an unsettled stay of the common period, so a test passes only what should
    // make its stay differ.
    int merged_stay(int nr, QList<int> pokoje, int ilosc, int ilosc_d, const QString& zal, QString od = "2024-05-01",
                    QString do_ = "2024-05-04", QString rozlicz = "N") {
        Pb p;
        p.nr = nr, p.rok = 2024, p.od = od, p.do_ = do_, p.pokoje = pokoje, p.ilosc = ilosc, p.ilosc_d = ilosc_d;
        p.zal = zal, p.rozlicz = rozlicz;
        return stay(p);
    }
    // Keeps the order of the list, so comparing the result checks the order as well as the
    // content.
    static QList<int> ids(const QList<Pobyt_do_laczenia>& l) {
        QList<int> k;
        for (const auto& p : l) k << p.id_pb;
        return k;
    }

    int b = 0, s = 0, obS = 0;
};

TEST_F(Laczenie, MergedStayTakesRoomsLinesBoardMoneyAndServicesOfTheOther) {
    Laczenie_pobytow m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { m.Otworz(st, b, {}); }));
    {
        // Only the base stay is chosen at this point, and a merge needs a second one. The refusal
        // leaves the object usable for the Dodaj that follows.
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { m.Polacz(st, "x"); }));
        EXPECT_EQ(rec.texts(), QStringList({Laczenie_jednego}));
    }
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { m.Dodaj(st, s); }));
    // The totals cover the whole choice: 2 + 2 adults and 0 + 1 child.
    EXPECT_EQ(m.Czesc().ilosc, 4);
    EXPECT_EQ(m.Czesc().ilosc_d, 1);
    {
        msg::MessageRecorder rec;
        // The base stay cannot be taken out of the choice. S is still chosen afterwards, as the
        // merge below shows.
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { m.Usun(st, b); }));
        EXPECT_EQ(rec.texts(), QStringList({Laczenie_bez_podstawowego}));
    }
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { m.Polacz(st, "Razem"); }));

    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :S", {{"S", s}}), 0);
    for (const char* t : {"L_OBSADA", "L_POZPB", "L_WYZYW", "L_KASA", "L_KART", "L_DEPOZYT", "L_PARKING"})
        EXPECT_EQ(number(QString("select count(*) from %1 where ID_PB = :S").arg(t), {{"S", s}}), 0) << t;
    // The bed keeps its row, and so its deposit and parking place.
    EXPECT_EQ(number("select ID_PB from L_OBSADA where ID_OB = :OB", {{"OB", obS}}), b);
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where ID_PB = :B and ID_OB = :OB", {{"B", b}, {"OB", obS}}), 1);
    EXPECT_EQ(number("select count(*) from L_PARKING where ID_PB = :B and ID_OB = :OB", {{"B", b}, {"OB", obS}}), 1);
    // One row means that the KP row of S was moved over and no further cash row was booked for the
    // merge.
    EXPECT_EQ(number("select count(*) from L_KASA where ID_PB = :B", {{"B", b}}), 1);
    EXPECT_EQ(number("select count(*) from L_KART where ID_PB = :B", {{"B", b}}), 1);
    // Only the column named ZAL is compared, although the query selects four. The advances add up:
    // 50 + 100 = 150.
    EXPECT_EQ(column("select ZAL, ILOSC, ILOSC_D, LISTA_POK from L_POBYT where ID_PB = :B", "ZAL", {{"B", b}}),
              QStringList({"150.00"}));
    // Packs both head counts into one number: 4 adults and 1 child give 41.
    EXPECT_EQ(number("select ILOSC * 10 + ILOSC_D from L_POBYT where ID_PB = :B", {{"B", b}}), 41);
    EXPECT_EQ(column("select LISTA_POK from L_POBYT where ID_PB = :B", "LISTA_POK", {{"B", b}}),
              QStringList({"101,102"}));
    EXPECT_EQ(column("select NR_POZ || UWAGI_POZ L from L_POZPB where ID_PB = :B order by NR_POZ", "L", {{"B", b}}),
              QStringList({"1B1", "2S1"}));
    // One row a day: the counts summed, a meal charged when either stay charged it.
    EXPECT_EQ(column("select DATA || ':' || MENU_1 || ':' || PL_1 || ':' || MENU_2 || ':' || PL_2 W from L_WYZYW"
                     " where ID_PB = :B order by DATA",
                     "W", {{"B", b}}),
              QStringList({"2024-05-02:3:1:0:0", "2024-05-03:1:1:0:1"}));
}

TEST_F(Laczenie, OnlyUnsettledCurrentStaysOfTheSamePeriodAreOffered) {
    // Three candidates beside S: one leaves a day later, one is settled, and the last matches the
    // period of B. Only S and the last may be offered.
    const int dzien_dluzej = merged_stay(3, {103}, 1, 0, "0", "2024-05-01", "2024-05-05");
    const int rozliczony = merged_stay(4, {103}, 1, 0, "0", "2024-05-01", "2024-05-04", "T");
    const int trzeci = merged_stay(5, {103}, 1, 0, "0");
    commit();
    Laczenie_pobytow m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { m.Otworz(st, b, {}); }));
    EXPECT_EQ(ids(m.Lista_do_wyboru(st())), QList<int>({s, trzeci}));
    m.Dodaj(st(), trzeci);
    EXPECT_EQ(ids(m.Lista_wybranych(st())), QList<int>({b, trzeci}));
    // A chosen stay leaves the offered list, so it cannot be picked twice.
    EXPECT_EQ(ids(m.Lista_do_wyboru(st())), QList<int>({s}));
    m.Usun(st(), trzeci);
    // Back to the 2 adults of B: removing a stay takes its guests out of the totals again.
    EXPECT_EQ(m.Czesc().ilosc, 2);
    EXPECT_FALSE(ids(m.Lista_do_wyboru(st())).contains(dzien_dluzej));
    EXPECT_FALSE(ids(m.Lista_do_wyboru(st())).contains(rozliczony));

    msg::MessageRecorder rec;
    Laczenie_pobytow r;
    // A settled stay is refused as the base too, already at Otworz.
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { r.Otworz(st, rozliczony, {}); }));
    EXPECT_EQ(rec.texts(), QStringList({Laczenie_rozliczonego}));
}

TEST_F(Laczenie, TwoWorkstationsEachMergeOnlyTheirOwnChoice) {
    const int b2 = merged_stay(3, {103}, 1, 0, "0");
    room(104, 1);
    const int s2 = merged_stay(4, {104}, 1, 0, "0");
    commit();

    // The second workstation has its own connection, transaction and name, as a separate running
    // program would.
    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    Stanowisko st2{druga, tr, QStringLiteral("ADM"), QStringLiteral("DRUGI"), {}};

    Laczenie_pobytow tutaj, tam;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) {
        tutaj.Otworz(st, b, {});
        tutaj.Dodaj(st, s);
    }));
    tam.Otworz(st2, b2, {});
    tam.Dodaj(st2, s2);
    // Ends the second workstation's transaction, so the list below is read in a new one.
    tr.commit();
    // Each sees the other's stays still offered: the choice is the window's, not a shared mark.
    EXPECT_TRUE(ids(tam.Lista_do_wyboru(st2)).contains(b));
    tr.commit();

    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { tutaj.Polacz(st, {}); }));
    tam.Polacz(st2, {});
    tr.commit();

    // Only the two base stays are left. Each merge removed the stay it had chosen and did not
    // touch the other pair.
    EXPECT_EQ(column("select ID_PB from L_POBYT order by ID_PB", "ID_PB"),
              QStringList({QString::number(b), QString::number(b2)}));
    // One bed of its own and one taken over, for each base stay.
    EXPECT_EQ(number("select count(*) from L_OBSADA where ID_PB = :B", {{"B", b}}), 2);
    EXPECT_EQ(number("select count(*) from L_OBSADA where ID_PB = :B", {{"B", b2}}), 2);
    druga.detach();
}

TEST_F(Laczenie, PobytEventsStillReachAnotherConnectionAfterAMerge) {
    Zdarzenia_pobytow zdarzenia(path);
    Laczenie_pobytow m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) {
        m.Otworz(st, b, {});
        m.Dodaj(st, s);
    }));
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { m.Polacz(st, {}); }));
    EXPECT_TRUE(zdarzenia.czekaj()) << "the merge itself is announced";

    // Nothing of this connection stays switched off.
    zdarzenia.clear();
    sql("update L_POBYT set UWAGI = 'po' where ID_PB = :B", {{"B", b}});
    // The database delivers posted events on commit, so without this the listener would hear
    // nothing.
    commit();
    EXPECT_TRUE(zdarzenia.czekaj());
}

// A merge that fails half way, in the program's unit of work whose rollback retains the
// transaction: this connection's next change of a stay is announced all the same.
TEST_F(Laczenie, PobytEventsStillReachAnotherConnectionAfterAFailedMerge) {
    Zdarzenia_pobytow zdarzenia(path);
    // The exception is committed before the trigger that refers to it is created.
    sql("create exception TEST_AWARIA 'awaria'");
    commit();
    // Makes the merge fail at the point where it deletes the row of S. Opening and adding delete
    // no stay, so they still succeed with the trigger in place.
    sql("create trigger TEST_AWARIA_PB for L_POBYT before delete as begin exception TEST_AWARIA; end");
    commit();
    Laczenie_pobytow m;
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) {
        m.Otworz(st, b, {});
        m.Dodaj(st, s);
    }));
    {
        msg::MessageRecorder boxes;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { m.Polacz(st, {}); }));
        // The failure reaches the user as exactly one message.
        EXPECT_EQ(boxes.texts().size(), 1u);
    }
    // The row of S is still there, so the failed merge did not remove it.
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :S", {{"S", s}}), 1);

    zdarzenia.clear();
    sql("update L_POBYT set UWAGI = 'po' where ID_PB = :B", {{"B", b}});
    commit();
    EXPECT_TRUE(zdarzenia.czekaj());
}

}  // namespace

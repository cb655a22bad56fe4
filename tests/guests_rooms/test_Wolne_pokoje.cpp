#include "core/Teksty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/RoomFixture.h"

#include <QDate>
#include <QFile>

#include <atomic>
#include <thread>

using namespace wolne_pokoje;

namespace {

class FreeRooms : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        room(101, 2);
        room(102, 3);
        room(103, 2);
    }
    // Taken rooms of a run for the period, or {-1} when the run refused.
    QSet<int> taken(const QString& from, const QString& to, int mode = Nowa_rezerwacja,
                    const QString& overbooking = "N", const QString& today = "2004-05-01", int rez = 0, int pb = 0) {
        auto s = st();
        try {
            Wyznacz_wolne_pokoje(s, {from, to, mode, rez, pb, overbooking, today});
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), "Nie ma wolnych pokoi w wybranym okresie !");
            return {-1};
        }
        return marked("Z");
    }
    // The rooms the plain rule takes for a period, read from the bookings themselves: every row, no
    // bound; a closure of room 0 takes every room ({-1}, as the refusal).
    static QSet<int> plainRule(const QString& from, const QString& to, const QString& overbooking = "N",
                               const QString& today = "2004-05-01") {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        Proc->IBTransaction1.ensureStarted();
        q.setSql(
            "select K.NR_POK from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ where R.ARCH = 'N'"
            " and (cast(:POTW as integer) = 0 or R.POTWIERDZ = 'Tak') and :PRZ < R.DATA_ZAK and :WYJ > R.DATA_ROZ"
            " union select O.NR_POK from L_OBSADA O join L_POBYT T on T.ID_PB = O.ID_PB where O.POZ = 1"
            " and T.DATA_ZAK > :DZIS and :PRZ < T.DATA_ZAK and :WYJ > T.DATA_ROZ"
            " union select B.NR_POK from L_BEZCZYN B where B.DATA_ZAK > :DZIS and :PRZ < B.DATA_ZAK and :WYJ > "
            "B.DATA_ROZ");
        q.bind({{"POTW", overbooking == "N" ? 0 : 1}, {"PRZ", from}, {"WYJ", to}, {"DZIS", today}});
        q.open();
        QSet<int> out;
        for (int i = 0, n = q.fetchAll(); i < n; ++i) out.insert(q.value(i, 0).toInt());
        const int rooms = value("select count(*) from L_POKOJE where NR_POK <> 0");
        if (out.contains(0) || out.size() >= rooms) return {-1};
        return out;
    }
};

TEST_F(FreeRooms, OverlapIsStrictSoTouchingPeriodsDoNotConflict) {
    reservation(101, "2004-05-10", "2004-05-12");
    struct Case {
        const char *from, *to;
        bool taken;
    } cases[] = {
        {"2004-05-12", "2004-05-14", false},  // arrives the day the other leaves
        {"2004-05-08", "2004-05-10", false},  // leaves the day the other arrives
        {"2004-05-11", "2004-05-13", true},  {"2004-05-09", "2004-05-11", true}, {"2004-05-01", "2004-05-31", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(taken(c.from, c.to).contains(101), c.taken);
    }
    // Room 0 never has marks.
    EXPECT_EQ(marked("W"), (QSet<int>{102, 103}));
    EXPECT_EQ(value("select count(*) from ZN_POKOI where NR_POK = 0"), 0);
}

// The taken rooms reach the marks by number, up to the highest number a room may have.
// Free rooms read the bookings near the period: those of at most 31 days that begin at most the
// longest such period before the arrival, and the longer ones from their list. A booking longer
// than any before it (short or long), saved by another workstation or made longer by an edit, and
// dates not written as dates (compared as texts, so they may block any period) still block; the
// client's copy of the query finds the same rooms; another workstation's marks and work list stay.
TEST_F(FreeRooms, BookingsLongerThanAnyBeforeStillBlock) {
    for (int nr = 104; nr <= 112; ++nr) room(nr);
    reservation(101, "2004-05-10", "2004-05-12");  // two nights: the longest so far
    // Another work area's marks and list, from a period nothing is booked in.
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'INNY')");
    {
        Stanowisko inny{Proc->IBDatabase1, Proc->IBTransaction1, "", "INNY", "N"};
        Wyznacz_wolne_pokoje(inny, {"2004-08-01", "2004-08-02", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
    }
    {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        tr.start();
        db::Query q(c, tr);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values ('2004-04-01', '2004-06-30',"
            " 'Tak', 'N') returning ID_REZ");
        q.execute();
        const int id = int(q.asInt("ID_REZ"));
        q.setSql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, 102)");
        q.bind("I", id);
        q.execute();
        tr.commit();
        c.detach();
    }
    stay(103, "2004-01-01", "2004-12-31");
    closure(104, "2003-01-01", "2005-01-01");
    for (const auto& [nr, from] : {std::pair{105, "2004-03-01"}, std::pair{112, "2004-05-25"}}) {
        const int edited = reservation(nr, "2004-06-11", "2004-06-12");
        sql("update L_REZERWA set DATA_ROZ = :A where ID_REZ = :I", {{"A", from}, {"I", edited}});
    }
    reservation(110, "2004-06-01", "2004-06-15");
    stay(111, "2004-05-20", "2004-06-15");

    struct Case {
        const char *from, *to;
        QSet<int> taken;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from);
            EXPECT_EQ(taken(c.from, c.to), c.taken);
            auto s = st();
            const Okres_wyboru o{c.from, c.to, Nowa_rezerwacja, 0, 0, "N", "2004-05-01"};
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(Sql_zajetosci());
            q.bind(Parametry_zajetosci(s, o));
            q.open();
            QSet<int> twin;
            for (int i = 0, n = q.fetchAll(); i < n; ++i) twin.insert(q.value(i, 0).toInt());
            EXPECT_EQ(twin, c.taken);
        }
    };
    check({{"2004-06-10", "2004-06-12", {102, 103, 104, 105, 110, 111, 112}},
           {"2004-05-11", "2004-05-12", {101, 102, 103, 104, 105}},
           {"2004-09-01", "2004-09-03", {103, 104}},
           {"2004-12-31", "2005-01-02", {104}}});

    reservation(106, "", "2004-06-20");          // no first day: before every departure
    reservation(107, "2004-06-01", "2004-7-1");  // "2004-7-1" follows every "2004-0..." and "2004-1..."
    stay(108, "2004-06-01", "2004-6-30");
    closure(109, "2004-06-01", "");  // no last day: never blocks
    check({{"2004-06-10", "2004-06-12", {102, 103, 104, 105, 106, 107, 108, 110, 111, 112}},
           {"2004-05-11", "2004-05-12", {101, 102, 103, 104, 105, 106}},
           {"2004-09-01", "2004-09-03", {103, 104, 107, 108}},
           {"2004-12-31", "2005-01-02", {104, 107, 108}}});
    EXPECT_EQ(marked("Z", "INNY"), QSet<int>{});
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'INNY' and REZ = 'W'"), 12);
    EXPECT_EQ(value("select list(NR_POK) from ZN_POKOI where KOMP = 'INNY' and STR = 'L'"), 101);
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'INNY'"), 1);
}

// Free rooms read a kept list of every room's booked periods. Whatever edit moves a booking (a
// longer or shorter period, dates not written as dates, another room, archived, confirmed, its
// first bed moved or deleted, the booking deleted), the rooms taken stay those of the plain rule,
// for the engine and for the client's copy of its query.
TEST_F(FreeRooms, EveryEditOfABookingKeepsThePlainRulesRooms) {
    for (int nr = 104; nr <= 112; ++nr) room(nr);
    const int r1 = reservation(101, "2004-06-01", "2004-06-03");
    const int r2 = reservation(102, "2004-06-05", "2004-06-15", "Nie");  // 10 days
    const int r3 = reservation(103, "2004-05-20", "2004-07-10");         // 51 days
    const int p1 = stay(104, "2004-06-02", "2004-06-06");
    const int p2 = stay(105, "2004-05-25", "2004-06-20");
    sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:I, 106, 2)", {{"I", p1}});
    closure(107, "2004-06-10", "2004-06-12");
    const int b1 = value("select max(ID_BEZ) from L_BEZCZYN");
    const int archived = reservation(108, "2004-06-01", "2004-06-04", "Tak", "T");

    auto check = [&](const char* edit) {
        SCOPED_TRACE(edit);
        for (const char* from : {"2004-05-16", "2004-05-28", "2004-06-01", "2004-06-04", "2004-06-09", "2004-06-14",
                                 "2004-06-25", "2004-07-05", "2004-08-20"})
            for (int nights : {1, 4}) {
                const QString to = QDate::fromString(from, Qt::ISODate).addDays(nights).toString(Qt::ISODate);
                SCOPED_TRACE(from);
                for (const char* overbooking : {"N", "T"}) {
                    const QSet<int> want = plainRule(from, to, overbooking);
                    EXPECT_EQ(taken(from, to, Nowa_rezerwacja, overbooking), want);
                    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
                    q.setSql(Sql_zajetosci());
                    auto s = st();
                    q.bind(Parametry_zajetosci(s, {from, to, Nowa_rezerwacja, 0, 0, overbooking, "2004-05-01"}));
                    q.open();
                    QSet<int> twin;
                    for (int i = 0, n = q.fetchAll(); i < n; ++i) twin.insert(q.value(i, 0).toInt());
                    if (want != QSet<int>{-1}) {
                        EXPECT_EQ(twin, want);
                    }
                }
            }
    };
    check("as booked");
    struct Edit {
        const char* what;
        QString sql;
        int id;
    } edits[] = {
        // The kept lists' classes end at a week and a month: each boundary and the day beyond it, the
        // last night the first one searched (06-14).
        {"a reservation of a week",
         "update L_REZERWA set DATA_ROZ = '2004-06-08', DATA_ZAK = '2004-06-15' where ID_REZ = :I", r1},
        {"a day longer than a week",
         "update L_REZERWA set DATA_ROZ = '2004-06-07', DATA_ZAK = '2004-06-15' where ID_REZ = :I", r1},
        {"a reservation of a month",
         "update L_REZERWA set DATA_ROZ = '2004-05-15', DATA_ZAK = '2004-06-15' where ID_REZ = :I", r1},
        {"a day longer than a month",
         "update L_REZERWA set DATA_ROZ = '2004-05-14', DATA_ZAK = '2004-06-15' where ID_REZ = :I", r1},
        {"a short reservation made long", "update L_REZERWA set DATA_ZAK = '2004-06-25' where ID_REZ = :I", r1},
        {"a longer one made short", "update L_REZERWA set DATA_ZAK = '2004-06-07' where ID_REZ = :I", r2},
        {"a long one given a date not written as a date",
         "update L_REZERWA set DATA_ROZ = '2004-6-1', DATA_ZAK = '2004-06-30' where ID_REZ = :I", r3},
        {"confirmed", "update L_REZERWA set POTWIERDZ = 'Tak' where ID_REZ = :I", r2},
        {"archived", "update L_REZERWA set ARCH = 'T' where ID_REZ = :I", r1},
        {"taken out of the archive", "update L_REZERWA set ARCH = 'N' where ID_REZ = :I", archived},
        {"another room", "update L_POKREZ set NR_POK = 109 where ID_REZ = :I", r2},
        {"a second room", "insert into L_POKREZ (ID_REZ, NR_POK) values (:I, 110)", archived},
        {"a room given up", "delete from L_POKREZ where ID_REZ = :I and NR_POK = 108", archived},
        {"a stay of a week", "update L_POBYT set DATA_ROZ = '2004-06-08', DATA_ZAK = '2004-06-15' where ID_PB = :I",
         p1},
        {"a stay a day longer than a week",
         "update L_POBYT set DATA_ROZ = '2004-06-07', DATA_ZAK = '2004-06-15' where ID_PB = :I", p1},
        {"a stay of a month", "update L_POBYT set DATA_ROZ = '2004-05-15', DATA_ZAK = '2004-06-15' where ID_PB = :I",
         p1},
        {"a stay a day longer than a month",
         "update L_POBYT set DATA_ROZ = '2004-05-14', DATA_ZAK = '2004-06-15' where ID_PB = :I", p1},
        {"a stay made longer", "update L_POBYT set DATA_ZAK = '2004-07-20' where ID_PB = :I", p1},
        {"its first bed now the second", "update L_OBSADA set POZ = 2 where ID_PB = :I and NR_POK = 104", p1},
        {"its second bed now the first", "update L_OBSADA set POZ = 1 where ID_PB = :I and NR_POK = 106", p1},
        {"a stay's bed moved", "update L_OBSADA set NR_POK = 111 where ID_PB = :I and POZ = 1", p2},
        {"a stay's arrival moved", "update L_POBYT set DATA_ROZ = '2004-06-18' where ID_PB = :I", p2},
        {"a closure a day longer than a week",
         "update L_BEZCZYN set DATA_ROZ = '2004-06-07', DATA_ZAK = '2004-06-15' where ID_BEZ = :I", b1},
        {"a closure moved to another room", "update L_BEZCZYN set NR_POK = 110 where ID_BEZ = :I", b1},
        {"a closure made long, another room",
         "update L_BEZCZYN set NR_POK = 112, DATA_ZAK = '2004-08-30' where ID_BEZ = :I", b1},
        {"a stay deleted", "delete from L_POBYT where ID_PB = :I", p1},
        {"a reservation deleted", "delete from L_REZERWA where ID_REZ = :I", r3},
        {"a closure deleted", "delete from L_BEZCZYN where ID_BEZ = :I", b1},
    };
    for (const Edit& e : edits) {
        sql(e.sql, {{"I", e.id}});
        check(e.what);
    }
}

// Two workstations book and edit at once on two connections: nothing of the kept periods is lost or
// doubled, no save fails on them, and a booking another workstation moved between classes blocks.
TEST_F(FreeRooms, TwoWorkstationsBookingAtOnceKeepThePeriods) {
    for (int nr = 104; nr <= 130; ++nr) room(nr);
    std::atomic<int> failed{0};
    auto worker = [&](int first) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            db::Query q(c, tr);
            for (int i = 0; i < 30; ++i) {
                tr.start();
                const QString from = QDate(2004, 6, 1).addDays(i % 20).toString(Qt::ISODate);
                q.setSql(
                    "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:A, :B, 'Tak', 'N')"
                    " returning ID_REZ");
                q.bind({{"A", from}, {"B", QDate::fromString(from, Qt::ISODate).addDays(2).toString(Qt::ISODate)}});
                q.execute();
                const int id = int(q.asInt("ID_REZ"));
                q.setSql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)");
                q.bind({{"I", id}, {"N", first + i % 10}});
                q.execute();
                // Every third one made long: from the first class to the last.
                if (i % 3 == 0) {
                    q.setSql("update L_REZERWA set DATA_ZAK = '2004-08-30' where ID_REZ = :I");
                    q.bind("I", id);
                    q.execute();
                }
                tr.commit();
            }
            c.detach();
        } catch (const std::exception& e) {
            ++failed;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, 101), b(worker, 111);
    a.join();
    b.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(value("select count(*) from OKRESY_POKOI where RODZAJ = 'R'"), 60);
    for (const char* from : {"2004-06-01", "2004-06-10", "2004-07-01", "2004-08-29"}) {
        SCOPED_TRACE(from);
        const QString to = QDate::fromString(from, Qt::ISODate).addDays(3).toString(Qt::ISODate);
        EXPECT_EQ(taken(from, to), plainRule(from, to));
    }
    // The ones made long take every room both workstations booked.
    EXPECT_EQ(taken("2004-08-01", "2004-08-02").size(), 20);
    EXPECT_EQ(taken("2004-08-01", "2004-08-02"), plainRule("2004-08-01", "2004-08-02"));
}

// Rooms held over a period by bookings that other workstations keep changing, so that every version
// of each still holds the period: their length moves across the kept lists' classes (a week and
// the day beyond it, a month and the day beyond it, longer) and their first day moves, in one
// statement or with the booking's room row written anew. Searches of the period on other
// connections never show one of those rooms free.
void Zajete_w_kazdej_chwili(const db::ConnectParams& polaczenie, int wyszukiwan) {
    constexpr int kPierwszy = 201, kOstatni = 212;
    const QDate przyjazd(2004, 3, 10), wyjazd(2004, 3, 14);
    std::vector<std::pair<char, int>> rezerwacje;  // kind ('R' or 'P') and key, room kPierwszy + i
    {
        db::Connection c;
        c.attach(polaczenie);
        db::Transaction tr(c);
        tr.start();
        db::Query q(c, tr);
        for (int nr = 101; nr <= kOstatni; ++nr) {
            if (nr > 103 && nr < kPierwszy) continue;
            q.setSql(
                "update or insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, STAN_POK) values (:N, '1', 2, 'OK')"
                " matching (NR_POK)");
            q.bind("N", nr);
            q.execute();
        }
        for (int nr = kPierwszy; nr <= kOstatni; ++nr) {
            const bool pobyt = nr % 2;
            q.setSql(pobyt ? "insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH) values (:A, :B, 'N') returning ID_PB"
                           : "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:A, :B, 'Tak', 'N')"
                             " returning ID_REZ");
            q.bind({{"A", Data_tekst(przyjazd)}, {"B", Data_tekst(wyjazd)}});
            q.execute();
            const int id = int(q.value(0).toInt());
            q.setSql(pobyt ? "insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:I, :N, 1)"
                           : "insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)");
            q.bind({{"I", id}, {"N", nr}});
            q.execute();
            rezerwacje.emplace_back(pobyt ? 'P' : 'R', id);
        }
        tr.commit();
        c.detach();
    }

    std::atomic<bool> koniec{false};
    std::atomic<int> zmian{0}, pokazane_wolne{0}, bledy{0};
    auto zmieniaj = [&](int pierwsza) {
        try {
            db::Connection c;
            c.attach(polaczenie);
            db::Transaction tr(c);
            db::Query q(c, tr);
            const int dlugosci[] = {5, 7, 8, 20, 31, 32, 40};
            for (int i = 0; !koniec; ++i) {
                const size_t k = pierwsza + 2 * (i % (rezerwacje.size() / 2));
                const auto [rodzaj, id] = rezerwacje[k];
                const int nr = kPierwszy + int(k);
                const int dni = dlugosci[(i / 3 + k) % 7];
                const QDate od = przyjazd.addDays(-((i * 5 + int(k)) % (dni - 3)));  // still holds 03-10..14
                const QDate do_ = od.addDays(dni);
                tr.start();
                q.setSql(rodzaj == 'R' ? "update L_REZERWA set DATA_ROZ = :A, DATA_ZAK = :B where ID_REZ = :I"
                                       : "update L_POBYT set DATA_ROZ = :A, DATA_ZAK = :B where ID_PB = :I");
                q.bind({{"A", Data_tekst(od)}, {"B", Data_tekst(do_)}, {"I", id}});
                q.execute();
                if (i % 2) {
                    // The room row written anew, as a save that rewrites a booking's rooms does.
                    q.setSql(rodzaj == 'R' ? "delete from L_POKREZ where ID_REZ = :I"
                                           : "delete from L_OBSADA where ID_PB = :I");
                    q.bind("I", id);
                    q.execute();
                    q.setSql(rodzaj == 'R' ? "insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)"
                                           : "insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:I, :N, 1)");
                    q.bind({{"I", id}, {"N", nr}});
                    q.execute();
                }
                tr.commit();
                ++zmian;
            }
            c.detach();
        } catch (const std::exception& e) {
            ++bledy;
            ADD_FAILURE() << e.what();
        }
    };
    auto szukaj = [&](int n) {
        try {
            db::Connection c;
            c.attach(polaczenie);
            db::Transaction tr(c);
            const QString komp = QStringLiteral("SZUKA_%1").arg(n);
            Stanowisko s{c, tr, "", komp, "N"};
            db::Query q(c, tr);
            for (int i = 0; i < wyszukiwan; ++i) {
                Wyznacz_wolne_pokoje(
                    s, {Data_tekst(przyjazd), Data_tekst(wyjazd), Nowa_rezerwacja, 0, 0, "N", "2004-03-01"});
                q.setSql("select count(*) from ZN_POKOI where KOMP = :K and REZ = 'W' and NR_POK >= :P");
                q.bind({{"K", komp}, {"P", kPierwszy}});
                q.open();
                if (q.value(0).toInt() != 0) ++pokazane_wolne;
                q.close();
                tr.commit();
            }
            c.detach();
        } catch (const std::exception& e) {
            ++bledy;
            ADD_FAILURE() << e.what();
        }
    };
    std::vector<std::thread> zmieniajacy, szukajacy;
    for (int w = 0; w < 2; ++w) zmieniajacy.emplace_back(zmieniaj, w);
    for (int w = 0; w < 3; ++w) szukajacy.emplace_back(szukaj, w);
    for (auto& t : szukajacy) t.join();
    koniec = true;
    for (auto& t : zmieniajacy) t.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(pokazane_wolne.load(), 0) << "of " << 3 * wyszukiwan << " searches, " << zmian.load() << " changes";
    EXPECT_GT(zmian.load(), wyszukiwan / 5);  // the bookings did change meanwhile
}

TEST(FreeRoomsAtEveryMoment, AHeldRoomIsNeverShownFreeWhileItsBookingChanges) {
    const QString plik = testdb::freshCopy();
    {
        SCOPED_TRACE("embedded");
        Zajete_w_kazdej_chwili(testdb::localParams(plik), 1000);
    }
    QFile::remove(plik);
    if (!testdb::server().available) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    SCOPED_TRACE("server");
    Zajete_w_kazdej_chwili(testdb::serverParams(testdb::freshServerCopy()), 1000);
}

// A repeated search of one work area finds its marks in place: the free rooms go back to the side
// the work list gives them, a taken room keeps its side, moves between the sides stay with the area.
TEST_F(FreeRooms, ARepeatedSearchRewritesOnlyItsOwnMarks) {
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'TESTKOMP')");
    reservation(103, "2004-06-10", "2004-06-12");
    auto s = st();
    auto side = [&](const char* str) {
        return QString::number(
            value(QString("select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = 'TESTKOMP' and REZ = 'W'"
                          " and STR = '%1' order by NR_POK)")
                      .arg(str)));
    };
    Wyznacz_wolne_pokoje(s, {"2004-06-01", "2004-06-03", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L'"), 1);
    // Each move is a user action of its own, committed before the next search.
    Wybierz_pokoj(s, 103);
    Odrzuc_pokoj(s, 101);
    Proc->IBTransaction1.commitRetaining();
    EXPECT_EQ(value("select list(NR_POK) from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L'"), 103);
    // 103 is taken now: it keeps its side but shows in neither grid; 101 is chosen again from the list.
    Wyznacz_wolne_pokoje(s, {"2004-06-10", "2004-06-11", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
    EXPECT_EQ(marked("Z"), QSet<int>{103});
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L'"), 2);
    EXPECT_EQ(side("L"), "101");
    EXPECT_EQ(side("P"), "102");
    // Free again, 103 goes back to the side to choose from; all back to that side at once.
    Wyznacz_wolne_pokoje(s, {"2004-06-01", "2004-06-03", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
    EXPECT_EQ(value("select list(NR_POK) from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L'"), 101);
    Odrzuc_wszystkie(s);
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'TESTKOMP' and STR <> 'P'"), 0);
    EXPECT_EQ(value("select count(*) from ZN_POKOI where KOMP = 'TESTKOMP'"), 3);
}

TEST_F(FreeRooms, RoomNumbersUpToTheTopOfTheRange) {
    for (int nr : {32764, 32765, 32766, 32767}) room(nr, 2);
    for (int nr : {102, 32764, 32767}) reservation(nr, "2004-05-10", "2004-05-12");
    EXPECT_EQ(taken("2004-05-10", "2004-05-12"), (QSet<int>{102, 32764, 32767}));
    EXPECT_EQ(marked("W"), (QSet<int>{101, 103, 32765, 32766}));
}

// The taken rooms' marks are built in pieces of 256 characters: rooms on either edge of a piece,
// alone, together and with pieces skipped between them.
TEST_F(FreeRooms, RoomsOnEitherEdgeOfAPieceOfTheMarks) {
    const QSet<int> edges = {255, 256, 257, 511, 512, 513, 1023, 1024};
    for (int nr : edges) room(nr, 2);
    const QSet<int> all = edges + QSet<int>{101, 102, 103};
    const QList<QSet<int>> cases = {{255}, {256}, {257}, {255, 256}, {256, 512}, {511, 513, 1024}, {102, 1023}, {1024}};
    QDate from(2004, 6, 1);
    for (const QSet<int>& c : cases) {
        const QString a = from.toString(Qt::ISODate), b = from.addDays(2).toString(Qt::ISODate);
        SCOPED_TRACE(a.toStdString());
        for (int nr : c) reservation(nr, a, b);
        EXPECT_EQ(taken(a, b), c);
        EXPECT_EQ(marked("W"), all - c);
        from = from.addDays(5);
    }
}

TEST_F(FreeRooms, OverbookingLetsOnlyConfirmedReservationsBlock) {
    reservation(101, "2004-05-10", "2004-05-12", "Nie");
    reservation(102, "2004-05-10", "2004-05-12", "Tak");
    reservation(103, "2004-05-10", "2004-05-12", "Tak", "T");  // archived: never blocks
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N"), (QSet<int>{101, 102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "T"), (QSet<int>{102}));
}

TEST_F(FreeRooms, StaysAndClosuresEndingTodayNeverBlock) {
    const QString today = "2004-05-10";
    stay(101, "2004-05-05", "2004-05-10");       // leaves today
    stay(102, "2004-05-08", "2004-05-11", "T");  // leaves tomorrow (archived or not)
    closure(103, "2004-05-01", "2004-05-10");    // ends today
    // Even a past request over those periods: only what ends after today counts.
    EXPECT_EQ(taken("2004-05-07", "2004-05-09", Nowa_rezerwacja, "N", today), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N", today), (QSet<int>{102}));
}

TEST_F(FreeRooms, RoomClosureAndWholePropertyClosure) {
    closure(102, "2004-06-01", "2004-06-05");
    EXPECT_EQ(taken("2004-06-04", "2004-06-06"), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-06-05", "2004-06-06"), QSet<int>{});
    // The database's placeholder closure (room -1, no dates) closes nothing.
    EXPECT_EQ(value("select count(*) from L_BEZCZYN where ID_BEZ = 0"), 1);

    closure(0, "2004-07-01", "2004-07-03");
    EXPECT_EQ(taken("2004-07-02", "2004-07-04"), QSet<int>{-1});
    EXPECT_EQ(marked("Z"), (QSet<int>{101, 102, 103}));
}

TEST_F(FreeRooms, TheCallersOwnBookingIsLeftOut) {
    const int rez = reservation(101, "2004-05-10", "2004-05-12");
    const int pb = stay(102, "2004-05-10", "2004-05-12");
    // Editing the reservation or checking it in frees its room; editing the stay frees its own.
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Edycja_rezerwacji, "N", "2004-05-01", rez), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowy_pobyt, "N", "2004-05-01", rez), (QSet<int>{102}));
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Edycja_pobytu, "N", "2004-05-01", 0, pb), (QSet<int>{101}));
    // A new reservation leaves nothing out, whatever the hand-over values hold.
    EXPECT_EQ(taken("2004-05-10", "2004-05-12", Nowa_rezerwacja, "N", "2004-05-01", rez, pb), (QSet<int>{101, 102}));
}

TEST_F(FreeRooms, CallersRoomsAreChosenAndTakenOnesDrop) {
    sql("insert into L_POZREZ (NR_POK, KOMP) values (101, 'TESTKOMP')");
    sql("insert into L_POZREZ (NR_POK, KOMP) values (102, 'TESTKOMP')");
    sql("insert into L_POZREZ (NR_POK, KOMP) values (103, 'INNY')");
    reservation(102, "2004-05-10", "2004-05-12");
    taken("2004-05-09", "2004-05-11");
    auto s = st();
    auto ids = [](const std::vector<Pokoj_wyboru>& v) {
        QList<int> out;
        for (const auto& p : v) out << p.nr_pok;
        return out;
    };
    EXPECT_EQ(ids(Pokoje(s, true, 1)), QList<int>{101});   // 102 is taken: in neither grid
    EXPECT_EQ(ids(Pokoje(s, false, 1)), QList<int>{103});  // another workstation's list is not ours
    // In room order whatever order the rooms were made in, room 0 (the whole property) never.
    room(3000);
    room(99);
    EXPECT_EQ(ids(Pokoje(s, false, 1)), (QList<int>{99, 103, 3000}));
    sql("delete from L_POKOJE where NR_POK in (99, 3000)");
    const Wybor w = Zapisz_wybor_rezerwacji(s);
    EXPECT_EQ(w.pokoje, QStringList{"101"});
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'INNY'"), 1);

    // No free room at all: the refusal leaves the choice as it was.
    sql("update ZN_POKOI set STR = 'L' where KOMP = 'TESTKOMP' and NR_POK = 103");
    const QString chosen =
        "select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L' order by NR_POK)";
    auto lista = [&] {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(chosen);
        q.open();
        return q.value(0).toString();
    };
    const QString before = lista();
    closure(0, "2004-08-01", "2004-08-03");
    EXPECT_EQ(taken("2004-08-01", "2004-08-02"), QSet<int>{-1});
    EXPECT_EQ(lista(), before);
}

// A unit of work that writes its work list and searches at once (a booking opened for editing, a
// reservation picked for check-in): the search, in a snapshot of its own, chooses the rooms the
// unit has written and not yet committed, and drops those it has deleted; in every mode.
TEST_F(FreeRooms, TheUnitsOwnUncommittedWorkListIsChosen) {
    for (const int mode : {Nowa_rezerwacja, Edycja_rezerwacji, Nowy_pobyt, Edycja_pobytu}) {
        SCOPED_TRACE(mode);
        const bool rezerwacja = mode == Nowa_rezerwacja || mode == Edycja_rezerwacji;
        const QString lista = rezerwacja ? "insert into L_POZREZ (NR_POK, KOMP) values (:N, 'TESTKOMP')"
                                         : "insert into L_POZOB (NR_POK, POZ, KOMP) values (:N, 1, 'TESTKOMP')";
        sql("delete from L_POZREZ");
        sql("delete from L_POZOB");
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(lista);
        q.bind("N", 101);
        q.execute();
        Proc->IBTransaction1.commitRetaining();
        // Committed: 101. The unit replaces it by 102 and 103 and searches before it commits.
        q.setSql(rezerwacja ? "delete from L_POZREZ" : "delete from L_POZOB");
        q.execute();
        for (const int nr : {102, 103}) {
            q.setSql(lista);
            q.bind("N", nr);
            q.execute();
        }
        auto s = st();
        Wyznacz_wolne_pokoje(s, {"2004-06-01", "2004-06-03", mode, 0, 0, "N", "2004-05-01"});
        db::Query l(Proc->IBDatabase1, Proc->IBTransaction1);
        l.setSql(
            "select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = 'TESTKOMP' and STR = 'L'"
            " order by NR_POK)");
        l.open();
        EXPECT_EQ(l.value(0).toString(), "102,103");
        Proc->IBTransaction1.commitRetaining();
    }
}

TEST(Costs, RoundingAndCutOfTheCostTexts) {
    EXPECT_EQ(Koszt_osobonoclegow("2004-05-01", "2004-05-04", 2 + 1, Kwota::z_tekstu("50")).tekst(), "450,00");
    EXPECT_EQ(Kwota_kosztu(100.0 / 3).tekst(), "33,33");
    EXPECT_EQ(Kwota_kosztu(2.675).tekst(), "2,67");
    EXPECT_EQ(Kwota_kosztu(0).tekst(), "0,00");
    EXPECT_EQ(Kolumna_ceny_brutto(9), "CENA_B_9");
    EXPECT_EQ(Ogranicz_osoby(6, 5), 5);
    EXPECT_EQ(Ogranicz_osoby(4, 5), 4);
}

TEST_F(FreeRooms, CostByTheChosenRoomsPrices) {
    sql("update L_POKOJE set CENA_B_2 = 120.50 where NR_POK = 101");
    sql("update L_POKOJE set CENA_B_2 = 80 where NR_POK = 102");
    sql("update L_POKOJE set CENA_B_2 = 999 where NR_POK = 103");
    taken("2004-05-01", "2004-05-03");
    auto s = st();
    Wybierz_pokoj(s, 101);
    Wybierz_pokoj(s, 102);
    Zapisz_wybor_rezerwacji(s);
    auto koszt = [&](const QString& metoda, Kwota cena) {
        return Koszt_zakwaterowania(
            s, Rozliczenie_wyboru(s, Wybor_pokoi::Rezerwacja, metoda, "2004-05-01", "2004-05-03", 2, 3, cena));
    };
    EXPECT_EQ(Koszt_wg_cen_pokoi(s, "2004-05-01", "2004-05-03", 2, Pokoje_wyboru(s, Wybor_pokoi::Rezerwacja)).tekst(),
              "401,00");
    EXPECT_EQ(koszt("wg cen pokoi", Kwota()).tekst(), "401,00");
    EXPECT_EQ(koszt("cena ustalona", Kwota::z_tekstu("250")), Kwota::z_tekstu("250"));
    EXPECT_EQ(koszt("inna", Kwota::z_tekstu("250")), Kwota());
}

TEST_F(FreeRooms, ReservationChoiceWritesWorkRowsAndBedTotal) {
    taken("2004-05-01", "2004-05-03");
    auto s = st();
    Wybierz_pokoj(s, 101);
    Wybierz_pokoj(s, 102);
    const auto chosen = Pokoje(s, true, 1);
    EXPECT_EQ(Suma_miejsc(chosen), "Łącznie miejsc:   5");
    EXPECT_EQ(Suma_miejsc(Pokoje(s, false, 1)), "Łącznie miejsc:   2");
    const Wybor w = Zapisz_wybor_rezerwacji(s);
    EXPECT_EQ(w.pokoje, (QStringList{"101", "102"}));
    EXPECT_EQ(w.miejsca, 5);
    EXPECT_EQ(Ogranicz_osoby(6, w.miejsca), 5);
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 2);
    Odrzuc_pokoj(s, 101);
    EXPECT_EQ(Zapisz_wybor_rezerwacji(s).pokoje, QStringList{"102"});
    EXPECT_EQ(value("select count(*) from L_POZREZ where KOMP = 'TESTKOMP'"), 1);
    // Another window's choice stays when this one puts all its rooms back.
    auto inny = st();
    inny.komp = "INNY";
    Wyznacz_wolne_pokoje(inny, {"2004-05-01", "2004-05-03", Nowa_rezerwacja, 0, 0, "N", "2004-04-01"});
    Wybierz_pokoj(inny, 101);
    Odrzuc_wszystkie(s);
    EXPECT_TRUE(Pokoje(s, true, 1).empty());
    ASSERT_EQ(Pokoje(inny, true, 1).size(), 1u);
    EXPECT_EQ(Pokoje(inny, true, 1)[0].nr_pok, 101);
    EXPECT_EQ(Zapisz_wybor_rezerwacji(inny).pokoje, QStringList{"101"});
}

TEST_F(FreeRooms, StayChoiceKeepsSlotsAndGuestsOfRoomsStillChosen) {
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F) values (1, 'Kowalski Jan', '', 'W')");
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F, KOMP) values (2, 'Nowak Anna', '', 'Z', 'TESTKOMP')");
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, CZ_LIST, F, KOMP) values (3, 'Inny Gość', '', 'Z', 'INNY')");
    // After a check-in pick: rooms 101 and 102, guest 1 in 101, guest 2 in 102.
    for (int poz = 1; poz <= 2; ++poz)
        sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (101, :P, 'TESTKOMP', :G)",
            {{"P", poz}, {"G", poz == 1 ? 1 : 0}});
    for (int poz = 1; poz <= 3; ++poz)
        sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (102, :P, 'TESTKOMP', :G)",
            {{"P", poz}, {"G", poz == 1 ? 2 : 0}});
    taken("2004-05-01", "2004-05-03", Nowy_pobyt);
    auto s = st();
    Odrzuc_pokoj(s, 102);
    Wybierz_pokoj(s, 103);
    const Wybor w = Zapisz_wybor_pobytu(s);
    EXPECT_EQ(w.pokoje, (QStringList{"101", "103"}));
    EXPECT_EQ(w.miejsca, 4);
    EXPECT_EQ(value("select ID_GO from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 101 and POZ = 1"), 1);
    EXPECT_EQ(value("select count(*) from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 102"), 0);
    EXPECT_EQ(value("select count(*) from L_POZOB where KOMP = 'TESTKOMP' and NR_POK = 103 and ID_GO = 0"), 2);
    // Guest 1 stays placed, guest 2 lost the room and is free; another workstation's guest untouched.
    EXPECT_EQ(value("select iif(F = 'Z', 1, 0) from L_GOSCIE where ID_GO = 1"), 1);
    EXPECT_EQ(value("select iif(F = 'W', 1, 0) from L_GOSCIE where ID_GO = 2"), 1);
    EXPECT_EQ(value("select iif(F = 'Z', 1, 0) from L_GOSCIE where ID_GO = 3"), 1);
}

TEST_F(FreeRooms, FaultAndCleaningWarnings) {
    room(104, 2, "Awaria");
    room(105, 2, QString::fromUtf8("Sprzątanie"));
    auto s = st();
    EXPECT_EQ(Ostrzezenie_stanu(s, 104), "Uwaga ! W wybranym pokoju należy usunąć awarię !");
    EXPECT_EQ(Ostrzezenie_stanu(s, 105), "Uwaga ! W wybranym pokoju należy posprzątać !");
    EXPECT_EQ(Ostrzezenie_stanu(s, 101), "");
}

TEST_F(FreeRooms, PriceOfGroupNine) {
    auto s = st();
    Zapisz_ceny_grupy_9(s, 101, Kwota::z_tekstu("100,00"), Kwota::z_tekstu("107,00"));
    const Ceny_pokoju c = Ceny_grupy_9(s, 101);
    EXPECT_EQ(c.cena_n_9.tekst(), "100,00");
    EXPECT_EQ(c.cena_b_9.tekst(), "107,00");
}

// Two workstations, two connections, different periods at the same moment: each always reads
// its own period's answer.
TEST_F(FreeRooms, TwoWorkstationsDifferentPeriodsAtOnce) {
    for (int nr = 104; nr <= 120; ++nr) room(nr);
    reservation(101, "2004-06-01", "2004-06-05");
    reservation(102, "2004-07-01", "2004-07-05");
    stay(103, "2004-06-03", "2004-06-08");
    std::atomic<int> bad{0}, runs{0};
    auto worker = [&](const QString& komp, const QString& from, const QString& to, QSet<int> expected) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "", komp, "N"};
            for (int i = 0; i < 200; ++i) {
                Wyznacz_wolne_pokoje(s, {from, to, Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
                const auto free = Pokoje(s, false, 1);
                QSet<int> got;
                for (int nr = 101; nr <= 120; ++nr) got.insert(nr);
                for (const auto& p : free) got.remove(p.nr_pok);
                if (got != expected) ++bad;
                tr.commit();
                ++runs;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, "STAN_A", "2004-06-02", "2004-06-04", QSet<int>{101, 103});
    std::thread b(worker, "STAN_B", "2004-07-02", "2004-07-04", QSet<int>{102});
    a.join();
    b.join();
    EXPECT_EQ(runs.load(), 400);
    EXPECT_EQ(bad.load(), 0);
}

// A save's overlap checks of its chosen rooms read their open bookings from the kept periods and
// the open stays' kept arrivals: they find exactly what the plain statements over every booking
// of the rooms find, in both work areas, for every period and left-out booking, after edits.
TEST_F(FreeRooms, OverlapChecksOfTheChosenRoomsFindWhatThePlainStatementsFind) {
    const int a = reservation(101, "2004-05-01", "2004-05-05");
    const int b = reservation(101, "2004-05-05", "2004-05-09", "Nie");
    reservation(101, "2004-05-02", "2004-05-04", "Tak", "T");  // archived
    const int c = reservation(102, "2004-04-20", "2004-06-01", "Nie");
    reservation(103, "2004-05-01", "2004-05-10");  // a room not chosen
    const int s1 = stay(101, "2004-05-03", "2004-05-06");
    stay(102, "2004-05-01", "2004-05-03", "T");  // checked out
    stay(102, "2004-05-07", "2004-05-08");
    // Edits after the save: the kept periods and arrivals follow them.
    sql("update L_REZERWA set DATA_ZAK = '2004-05-12' where ID_REZ = :I", {{"I", b}});
    sql("update L_POBYT set DATA_ROZ = '2004-05-02' where ID_PB = :I", {{"I", s1}});
    const int moved = reservation(103, "2004-05-06", "2004-05-07");
    sql("update L_POKREZ set NR_POK = 102 where ID_REZ = :I", {{"I", moved}});
    for (int nr : {101, 102}) {
        sql("insert into L_POZREZ (NR_POK, KOMP) values (:N, 'TESTKOMP')", {{"N", nr}});
        sql("insert into L_POZOB (NR_POK, POZ, KOMP) values (:N, 1, 'TESTKOMP')", {{"N", nr}});
    }
    sql("insert into L_POZREZ (NR_POK, KOMP) values (103, 'INNYKOMP')");  // another workstation's
    const std::pair<const char*, const char*> periods[] = {{"2004-04-01", "2004-04-20"}, {"2004-05-01", "2004-05-02"},
                                                           {"2004-05-04", "2004-05-05"}, {"2004-05-05", "2004-05-06"},
                                                           {"2004-05-09", "2004-05-12"}, {"2004-05-12", "2004-06-02"},
                                                           {"2004-06-01", "2004-06-05"}, {"2004-01-01", "2005-01-01"}};
    auto plainReservations = [&](const QString& area, const QString& od, const QString& do_, int pomin) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select distinct R.ID_REZ, R.POTWIERDZ from (" + area +
                 ") W join L_POKREZ K on K.NR_POK = W.NR_POK join L_REZERWA R on R.ID_REZ = K.ID_REZ"
                 " where R.ARCH = 'N' and R.ID_REZ <> :ID and R.DATA_ROZ < :DO and R.DATA_ZAK > :OD order by R.ID_REZ");
        q.bind({{"KOMP", "TESTKOMP"}, {"ID", pomin}, {"OD", od}, {"DO", do_}});
        q.open();
        QStringList out;
        for (int i = 0, n = q.fetchAll(); i < n; ++i) {
            q.seek(i);
            out << q.asString("ID_REZ") + " " + q.asString("POTWIERDZ");
        }
        return out;
    };
    auto plainStay = [&](const QString& area, const QString& od, const QString& do_, int pomin) {
        return value(
                   "select count(*) from (" + area +
                       ") W join L_OBSADA O on O.NR_POK = W.NR_POK join L_POBYT P on P.ID_PB = O.ID_PB"
                       " where O.POZ = 1 and P.ARCH = 'N' and P.ID_PB <> :PB and P.DATA_ROZ < :DO and P.DATA_ZAK > :OD",
                   {{"KOMP", "TESTKOMP"}, {"PB", pomin}, {"OD", od}, {"DO", do_}}) > 0;
    };
    int hits = 0;
    for (const auto w : {Wybor_pokoi::Rezerwacja, Wybor_pokoi::Pobyt}) {
        const QString area = w == Wybor_pokoi::Rezerwacja
                                 ? "select W.NR_POK from L_POZREZ W where W.KOMP = :KOMP"
                                 : "select W.NR_POK from L_POZOB W where W.KOMP = :KOMP and W.POZ = 1";
        for (const auto& [od, do_] : periods)
            for (const int pomin : {0, a, b, c, s1}) {
                const QString where = QString("%1 %2-%3 without %4")
                                          .arg(w == Wybor_pokoi::Rezerwacja ? "reservation" : "stay", od, do_)
                                          .arg(pomin);
                auto s = st();
                const Nakladajace_rezerwacje n = Rezerwacje_w_okresie(s, w, od, do_, pomin);
                const QStringList plain = plainReservations(area, od, do_, pomin);
                QStringList got;
                for (int id : n.niepotwierdzone) got << QString::number(id) + " Nie";
                EXPECT_EQ(n.potwierdzone, plain.filter(" Tak").size() > 0) << qPrintable(where);
                EXPECT_EQ(got, plain.filter(" Nie")) << qPrintable(where);
                EXPECT_EQ(Pobyt_w_okresie(s, w, od, do_, pomin), plainStay(area, od, do_, pomin)) << qPrintable(where);
                hits += int(plain.size()) + (plainStay(area, od, do_, pomin) ? 1 : 0);
            }
    }
    EXPECT_GT(hits, 40);  // the cases do meet bookings
}

// A receptionist changing the dates all day in one work area whose booking has a room: each search
// commits as a window's action does (commit retaining), so the connection's oldest snapshot stays
// where it began and nothing the area's rows leave behind can be cleared meanwhile. The search must
// still read as many records at the end as at the start, find the right rooms, and leave another
// area's marks alone; on the embedded engine and through a server.
void Powtarzane_wyszukiwanie(const char* rodzaj, const db::ConnectParams& parametry) {
    SCOPED_TRACE(rodzaj);
    db::Connection c;
    c.attach(parametry);
    db::Transaction tr(c);
    auto wykonaj = [&](const QString& sql, const db::Params& p = {}) {
        tr.ensureStarted();
        db::Query q(c, tr);
        q.setSql(sql);
        q.bind(p);
        q.execute();
    };
    auto lista = [&](const QString& sql) {
        db::Query q(c, tr);
        tr.ensureStarted();
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QString() : q.value(0).toString();
    };
    wykonaj(
        "execute block as declare i int = 101; begin while (i <= 160) do begin"
        " insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA) values (:i, '1', 2); i = i + 1; end end");
    // Rooms 101-120 taken in the first period, 111-130 in the second.
    for (int nr = 101; nr <= 130; ++nr) {
        const bool pierwszy = nr <= 120, drugi = nr >= 111;
        tr.ensureStarted();
        db::Query q(c, tr);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:A, :B, 'Tak', 'N') returning ID_REZ");
        q.bind({{"A", pierwszy ? "2004-06-01" : "2004-06-11"}, {"B", drugi ? "2004-06-14" : "2004-06-04"}});
        q.execute();
        wykonaj("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)", {{"I", q.asInt("ID_REZ")}, {"N", nr}});
    }
    wykonaj("insert into L_POZREZ (NR_POK, KOMP) values (150, 'STAN#2')");
    wykonaj("insert into L_POZREZ (NR_POK, KOMP) values (145, 'STAN#1')");
    tr.commit();

    const QString zajete =
        "select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = '%1' and REZ = 'Z'"
        " order by NR_POK)";
    const QString wybrane =
        "select list(NR_POK) from (select NR_POK from ZN_POKOI where KOMP = '%1' and STR = 'L'"
        " order by NR_POK)";
    Stanowisko inny{c, tr, "", "STAN#2", "N"};
    Wyznacz_wolne_pokoje(inny, {"2004-07-01", "2004-07-03", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"});
    Wybierz_pokoj(inny, 155);
    tr.commitRetaining();
    const QString inny_wybor = lista(wybrane.arg("STAN#2"));
    ASSERT_EQ(inny_wybor, "150,155");
    ASSERT_EQ(lista(zajete.arg("STAN#2")), "");

    // The records read by this connection so far: MON$ of its own attachment, read in a
    // transaction of its own so the retained one goes on untouched.
    auto odczyty = [&]() {
        db::Transaction t(c);
        t.start();
        db::Query q(c, t);
        q.setSql(
            "select R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS + R.MON$BACKVERSION_READS from MON$ATTACHMENTS A"
            " join MON$RECORD_STATS R on R.MON$STAT_ID = A.MON$STAT_ID where A.MON$ATTACHMENT_ID = current_connection");
        q.open();
        const qint64 n = q.value(0).toLongLong();
        t.commit();
        return n;
    };
    Stanowisko st{c, tr, "", "STAN#1", "N"};
    const wolne_pokoje::Okres_wyboru okresy[] = {
        {"2004-06-02", "2004-06-04", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"},
        {"2004-06-12", "2004-06-13", Nowa_rezerwacja, 0, 0, "N", "2004-05-01"}};
    const int kRazy = 300;
    std::vector<qint64> na_wyszukanie;
    for (int i = 0; i < kRazy; ++i) {
        const qint64 przed = odczyty();
        Wyznacz_wolne_pokoje(st, okresy[i % 2]);
        tr.commitRetaining();
        na_wyszukanie.push_back(odczyty() - przed);
    }
    // The same search reads the same: the last ones no more than the first of their period.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(na_wyszukanie[kRazy - 2 + k], na_wyszukanie[2 + k] + 10);
    }
    EXPECT_EQ(lista(zajete.arg("STAN#1")),
              "111,112,113,114,115,116,117,118,119,120,121,122,123,124,125,126,127,128,129,130");
    // The room of the area's work list chosen again each time, one row of it.
    EXPECT_EQ(lista(wybrane.arg("STAN#1")), "145");
    EXPECT_EQ(lista("select count(*) from ZN_WYBORU where KOMP = 'STAN#1'"), "1");
    EXPECT_EQ(lista(wybrane.arg("STAN#2")), inny_wybor);
    EXPECT_EQ(lista(zajete.arg("STAN#2")), "");
    tr.commit();
    c.detach();
}

TEST(FreeRoomsRepeated, OneWorkAreaAllDayReadsNoMoreAndLeavesOtherAreasAlone) {
    const QString plik = testdb::freshCopy();
    Powtarzane_wyszukiwanie("embedded", testdb::localParams(plik));
    QFile::remove(plik);
    if (!testdb::server().available) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    Powtarzane_wyszukiwanie("server", testdb::serverParams(testdb::freshServerCopy()));
}

}  // namespace

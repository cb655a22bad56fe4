#include "reservations/Laczenie_rezerwacji.h"

#include "core/Akcja.h"
#include "platform/db/Events.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace {

class Laczenie : public RezerwacjeTest {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        for (int nr : {101, 102, 103, 104}) room(nr, 2, "100");
    }
    int rez(int nr, const QList<int>& pokoje, int ilosc, const QString& zal = "0", const QString& od = "2004-05-10") {
        Rez r;
        r.nr = nr, r.pokoje = pokoje, r.ilosc = ilosc, r.ilosc_d = 1, r.zal = zal, r.od = od;
        r.id_go = guest(QString("Gość %1").arg(nr));
        return reservation(r);
    }
    // Dinners (MENU_2) of a day and whether they are charged.
    void dinners(int id, const QString& data, int ile, int platne) {
        sql("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_2, PL_2) values (0, 'R', :R, :D, :N, :P)",
            {{"R", id}, {"D", data}, {"N", ile}, {"P", platne}});
    }
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    static QStringList numbers(const QList<Pozycja_laczenia>& l) {
        QStringList n;
        for (const Pozycja_laczenia& p : l) n << p.caly_nr;
        return n;
    }
    QStringList rooms(int id) {
        return column("select NR_POK from L_POKREZ where ID_REZ = :R order by NR_POK", "NR_POK", {{"R", id}});
    }
};

TEST_F(Laczenie, OffersActiveReservationsOfTheSameDatesOnly) {
    const int baza = rez(1, {101}, 2);
    rez(2, {102}, 1);
    rez(3, {103}, 1, "0", "2004-05-11");  // a day later
    Rez arch;
    arch.nr = 4, arch.arch = "T", arch.pokoje = {104};
    reservation(arch);
    Laczenie_rezerwacji l;
    l.Otworz(st(), baza);
    EXPECT_EQ(numbers(l.Lista_wybranych(st())), QStringList{"1/2004"});
    EXPECT_EQ(numbers(l.Lista_do_wyboru(st())), QStringList{"2/2004"});
    EXPECT_EQ(refusal([&] { l.Polacz(st(), false); }), "Musisz wybrać jeszcze jedną rezerwację !");
}

// Adding and removing move persons by what each reservation brought; the base stays.
TEST_F(Laczenie, AddAndRemoveKeepTheBase) {
    const int baza = rez(1, {101}, 2);
    const int druga = rez(2, {102}, 3);
    Laczenie_rezerwacji l;
    l.Otworz(st(), baza);
    l.Dodaj(st(), druga);
    EXPECT_EQ(numbers(l.Lista_wybranych(st())), (QStringList{"1/2004", "2/2004"}));
    EXPECT_TRUE(l.Lista_do_wyboru(st()).isEmpty());
    EXPECT_EQ(l.dorosli, 5);
    EXPECT_EQ(l.dzieci, 2);
    EXPECT_EQ(refusal([&] { l.Usun(baza); }), "Nie można usunąć rezerwacji podstawowej !");
    l.Usun(druga);
    EXPECT_EQ(l.dorosli, 2);
    EXPECT_EQ(l.dzieci, 1);
    EXPECT_EQ(numbers(l.Lista_do_wyboru(st())), QStringList{"2/2004"});
}

TEST_F(Laczenie, MergeJoinsRoomsPersonsBoardAndAdvances) {
    const int baza = rez(1, {101, 102}, 2, "50");
    const int druga = rez(2, {102, 103}, 3, "30");
    const int obca = rez(3, {104}, 1);
    sql("update L_REZERWA set POTWIERDZ = 'Nie' where ID_REZ = :R", {{"R", baza}});
    dinners(baza, "2004-05-10", 2, 0);
    dinners(druga, "2004-05-10", 3, 1);
    dinners(druga, "2004-05-11", 4, 0);
    sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:R, 'KP', 30)", {{"R", druga}});
    sql("execute procedure OVERBOOKING 0, 0, 0, '', '', ''");
    ASSERT_EQ(number("select count(*) from TEMP_10 where NR_POK = 102"), 1);
    const QString przed = column(
                              "select NR_REZ || CALY_NR_REZ || ID_GO || DATA_ROZ || DATA_ZAK || POTWIERDZ || NR_FO"
                              " || DATA_REZ as R from L_REZERWA where ID_REZ = :R",
                              "R", {{"R", baza}})
                              .join("");

    Laczenie_rezerwacji l;
    l.Otworz(st(), baza);
    l.Dodaj(st(), druga);
    l.metoda = "wg cen pokoi";
    l.grupa = 3;
    l.uwagi = "Grupa";
    // Rooms 101-103 once each: 2 nights × 3 × 100.
    EXPECT_EQ(l.Koszt(st(), false).tekst(), "600,00");
    l.Polacz(st(), false, "T");

    EXPECT_EQ(number("select count(*) from TEMP_10"), 0);  // room 102 is held once now
    EXPECT_EQ(column("select NR_REZ || CALY_NR_REZ || ID_GO || DATA_ROZ || DATA_ZAK || POTWIERDZ || NR_FO"
                     " || DATA_REZ as R from L_REZERWA where ID_REZ = :R",
                     "R", {{"R", baza}})
                  .join(""),
              przed);
    EXPECT_EQ(column("select LISTA_POK || ' ' || ILOSC || ' ' || ILOSC_D || ' ' || ROZL_OSNOC || ' ' || GR_CEN || ' '"
                     " || cast(ZAL * 100 as bigint) || ' ' || cast(PRZEWID * 100 as bigint) || ' ' || UWAGI_REZ as R"
                     " from L_REZERWA where ID_REZ = :R",
                     "R", {{"R", baza}}),
              QStringList{"101,102,103 5 2 N 3 8000 60000 Grupa"});
    EXPECT_EQ(rooms(baza), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(column("select DATA || ' ' || MENU_2 || ' ' || PL_2 as R from L_WYZYW where ID_REZ = :R and MENU = 'R'"
                     " order by DATA",
                     "R", {{"R", baza}}),
              (QStringList{"2004-05-10 5 1", "2004-05-11 4 0"}));
    // The other is gone with its rows; its cash row now belongs to the base; nothing else changed.
    for (const char* t : {"L_REZERWA", "L_POKREZ", "L_WYZYW", "L_KASA"})
        EXPECT_EQ(number(QString("select count(*) from %1 where ID_REZ = :R").arg(t), {{"R", druga}}), 0) << t;
    EXPECT_EQ(number("select count(*) from L_KASA where ID_REZ = :R", {{"R", baza}}), 1);
    EXPECT_EQ(rooms(obca), QStringList{"104"});
}

// Two workstations merge at once with overlapping candidates: each deletes only what it chose,
// and a reservation already merged away elsewhere stops the second merge with nothing written.
TEST_F(Laczenie, TwoWorkstationsDeleteOnlyTheirOwnChoice) {
    const int b1 = rez(1, {101}, 1);
    const int b2 = rez(2, {102}, 1);
    const int r3 = rez(3, {103}, 1);
    const int r4 = rez(4, {104}, 1);
    Proc->IBTransaction1.commit();

    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    Stanowisko drugie{c, tr, "ADM", "STAN_B", "N"};

    Laczenie_rezerwacji a, b;
    a.Otworz(st(), b1);
    b.Otworz(drugie, b2);
    EXPECT_EQ(numbers(a.Lista_do_wyboru(st())), (QStringList{"2/2004", "3/2004", "4/2004"}));
    EXPECT_EQ(numbers(b.Lista_do_wyboru(drugie)), (QStringList{"1/2004", "3/2004", "4/2004"}));
    a.Dodaj(st(), r3);
    b.Dodaj(drugie, r4);
    a.Polacz(st(), false);
    Proc->IBTransaction1.commit();
    b.Polacz(drugie, false);
    tr.commit();

    EXPECT_EQ(rooms(b1), (QStringList{"101", "103"}));
    EXPECT_EQ(rooms(b2), (QStringList{"102", "104"}));
    EXPECT_EQ(number("select count(*) from L_REZERWA"), 2);

    // A chosen reservation deleted elsewhere after it was chosen stops the merge, nothing written.
    Laczenie_rezerwacji c3;
    c3.Otworz(drugie, b2);
    c3.Dodaj(drugie, b1);
    sql("delete from L_REZERWA where ID_REZ = :R", {{"R", b1}});
    Proc->IBTransaction1.commit();
    EXPECT_EQ(refusal([&] { c3.Polacz(drugie, false); }),
              "Rezerwacja nr 1/2004 została w międzyczasie usunięta na innym stanowisku. Otwórz okno ponownie !");
    tr.rollback();
    EXPECT_EQ(rooms(b2), (QStringList{"102", "104"}));
    c.detach();
}

// Two workstations merging the same reservation at the same moment: the second waits for the
// first and then finds it gone; exactly one of them takes it.
TEST_F(Laczenie, SameReservationMergedAtOnceGoesToOneBaseOnly) {
    const int b1 = rez(1, {101}, 1);
    const int b2 = rez(2, {102}, 1);
    const int r3 = rez(3, {103}, 1);
    Proc->IBTransaction1.commit();

    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    Stanowisko drugie{c, tr, "ADM", "STAN_B", "N"};
    Laczenie_rezerwacji a, b;
    a.Otworz(st(), b1);
    a.Dodaj(st(), r3);
    b.Otworz(drugie, b2);
    b.Dodaj(drugie, r3);
    b.Polacz(drugie, false);  // not committed yet
    std::jthread zatwierdz([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    EXPECT_EQ(refusal([&] { a.Polacz(st(), false); }),
              "Rezerwacja nr 3/2004 została w międzyczasie usunięta na innym stanowisku. Otwórz okno ponownie !");
    zatwierdz.join();
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(rooms(b1), QStringList{"101"});
    EXPECT_EQ(rooms(b2), (QStringList{"102", "103"}));
    c.detach();
}

// The merge posts one "REZERWA" for all its rows; after it, and after a merge given up, the
// updates of this workstation reach a listener on another connection as before.
TEST_F(Laczenie, EventsReachOtherWorkstationsAfterMergeAndCancel) {
    const int baza = rez(1, {101}, 1);
    const int druga = rez(2, {102}, 1);
    const int trzecia = rez(3, {103}, 1);
    Proc->IBTransaction1.commit();

    // A marker of its own for each wait: a marker posted again while the listener was still
    // registering may arrive late, and must not end the next wait.
    const QStringList markers{"ZNACZNIK_0", "ZNACZNIK_1", "ZNACZNIK_2", "ZNACZNIK_3"};
    db::EventListener sluchacz(testdb::localParams(path), QStringList{"REZERWA"} + markers);
    QMap<QString, int> heard;
    QObject::connect(&sluchacz, &db::EventListener::eventPosted,
                     [&](const QString& name, int count) { heard[name] += count; });
    sluchacz.start();
    int next_marker = 0;
    auto wait_for_marker = [&] {
        // Events of one connection arrive in commit order: once the marker is heard, so is all before it.
        ASSERT_LT(next_marker, markers.size());
        const QString marker = markers[next_marker++];
        QElapsedTimer t;
        t.start();
        for (int i = 0; !heard.contains(marker) && t.elapsed() < 10000; ++i) {
            if (i % 25 == 0) {  // again until the listener has registered
                sql(QStringLiteral("execute block as begin post_event '%1'; end").arg(marker));
                Proc->IBTransaction1.commit();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(heard.contains(marker));
    };
    wait_for_marker();
    heard.clear();

    Laczenie_rezerwacji l;
    l.Otworz(st(), baza);
    l.Dodaj(st(), druga);
    l.Polacz(st(), false);
    Proc->IBTransaction1.commit();
    wait_for_marker();
    EXPECT_EQ(heard.value("REZERWA"), 1);

    // Given up: nothing written, and the next update posts as ever.
    l.Otworz(st(), baza);
    l.Dodaj(st(), trzecia);
    l.Zamknij();
    Proc->IBTransaction1.commit();
    heard.clear();
    sql("update L_REZERWA set LISTA_POK = LISTA_POK where ID_REZ = :R", {{"R", trzecia}});
    Proc->IBTransaction1.commit();
    wait_for_marker();
    EXPECT_EQ(heard.value("REZERWA"), 1);

    // Failed half way in the program's unit of work, whose rollback retains the transaction:
    // the next update posts all the same.
    sql("create exception TEST_AWARIA 'awaria'");
    Proc->IBTransaction1.commit();
    sql("create trigger TEST_AWARIA_REZ for L_REZERWA before delete as begin exception TEST_AWARIA; end");
    Proc->IBTransaction1.commit();
    l.Otworz(st(), baza);
    l.Dodaj(st(), trzecia);
    {
        msg::MessageRecorder rec;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& s) { l.Polacz(s, false); }));
        EXPECT_EQ(rec.texts().size(), 1u);
    }
    heard.clear();
    sql("update L_REZERWA set LISTA_POK = LISTA_POK where ID_REZ = :R", {{"R", trzecia}});
    Proc->IBTransaction1.commit();
    wait_for_marker();
    EXPECT_EQ(heard.value("REZERWA"), 1);
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :R", {{"R", trzecia}}), 1);
    sluchacz.stop();
}

}  // namespace

// The race of an operator who edits reservations and stays the way the forms do (opened, a moment,
// saved) with another workstation that splits, merges and moves them at the same time. Whatever
// either is refused, afterwards every room of the bookings is held by exactly one reservation and
// every bed and guest by exactly one stay, and the free-room search offers no room that is held.
#include "core/Bledy_bazy.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Laczenie_rezerwacji.h"
#include "reservations/Podzial_rezerwacji.h"
#include "stays/Formularz_pobytu.h"
#include "stays/Laczenie_pobytow.h"
#include "stays/Podzial_pobytu.h"
#include "tests/support/db/TestDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <thread>

namespace {

// A fixed day before every booking, so that the outcome does not depend on the clock.
const QString kDzis = QStringLiteral("2004-06-01");
// All bookings begin with the same period. The moves switch the departure between the 12th and the
// 13th, and the merges look only for bookings ending on the 12th.
const QString kOd = QStringLiteral("2004-06-10"), kDo = QStringLiteral("2004-06-12"),
              kDo_dalej = QStringLiteral("2004-06-13");
// Rounds for each side: the operator gets 30 edits of reservations and 30 of stays, the other
// workstation 10 turns at each of its six actions.
constexpr int kRundy = 60;

// One workstation of the race, with its own connection and transaction. Each thread works on one
// object alone; nothing in it is locked, so its lists may be read from outside only after the
// thread is joined.
struct Stanowisko_wyscigu {
    // st can be filled only here, once the connection is attached, which is why it is an optional.
    Stanowisko_wyscigu(const db::ConnectParams& p, const QString& komp) {
        c.attach(p);
        st.emplace(Stanowisko{c, t, QStringLiteral("ADM"), komp, QStringLiteral("N")});
    }
    // Declared before t, which is built from it; members are built in this order and destroyed in
    // the reverse one.
    db::Connection c;
    db::Transaction t{c};
    std::optional<Stanowisko> st;
    // A unit of work: committed, or rolled back; false with the refusal kept.
    bool jednostka(const std::function<void(Stanowisko&)>& praca) {
        t.ensureStarted();
        try {
            // Inside the try, so a conflict that the database reports only at commit counts as a
            // refusal as well.
            praca(*st);
            t.commit();
            return true;
        } catch (const msg::Odmowa& o) {
            t.rollback();
            odmowy << o.tekst();
        } catch (const db::Error& e) {
            // As a window's unit of work shows it.
            t.rollback();
            // Keeps the message an operator would see; the raw text goes to bledy and is used only
            // to explain a failure.
            odmowy << Komunikat_bledu_bazy(e);
            bledy << e.message();
        }
        return false;
    }
    // Keys from the first column of a query, read in a transaction of its own. By the time a key
    // is used, the other workstation may have merged or changed that booking, and that is part of
    // the race.
    QList<int> klucze(const QString& sql) {
        t.ensureStarted();
        db::Query q(c, t);
        q.setSql(sql);
        q.open();
        QList<int> w;
        for (; !q.eof(); q.next()) w << int(q.value(0).toLongLong());
        // Ends the read at once, so the next query starts anew and can see what the other side has
        // committed since.
        t.commit();
        return w;
    }
    QStringList odmowy;
    QStringList bledy;  // the database's own texts behind them
};

// A random number from 0 to n - 1, and 0 when n is zero or less.
int losuj(int n) { return n <= 0 ? 0 : int(QRandomGenerator::global()->bounded(n)); }
// A form open for a moment: the operator reads what it shows, the other workstation only clicks.
void chwila(int od = 0, int do_ = 15) { QThread::msleep(unsigned(od + losuj(do_ - od))); }

Warunki_zapisu warunki_rezerwacji() {
    Warunki_zapisu w;
    w.dzis = kDzis;
    w.czas = QStringLiteral("12:00");
    return w;
}
Warunki_pobytu warunki_pobytu() {
    Warunki_pobytu w;
    w.dzis = kDzis;
    w.czas = QStringLiteral("12:00");
    return w;
}

// 6 reservations of one room each (201..206) and 4 stays of one room with two occupied beds each
// (301..304), all of one period; room 400 stays free.
void przygotuj(Stanowisko_wyscigu& s) {
    Stanowisko& st = *s.st;
    s.t.ensureStarted();
    // Rooms 201 to 206 are for reservations and 301 to 304 for stays. Splits and merges only pass
    // them between bookings, so the final check can expect each of them to be held.
    for (int nr = 201; nr <= 206; ++nr)
        Wykonaj(st, QStringLiteral("insert into L_POKOJE (NR_POK, MIEJSCA, TEL, KOD_VAT) values (:N, 2, 0, 'B')"),
                {{QStringLiteral("N"), nr}});
    for (int nr : {301, 302, 303, 304, 400})  // 400 stays free
        Wykonaj(st, QStringLiteral("insert into L_POKOJE (NR_POK, MIEJSCA, TEL, KOD_VAT) values (:N, 2, 0, 'B')"),
                {{QStringLiteral("N"), nr}});
    const int gosc =
        int(Liczba(st, QStringLiteral("insert into L_GOSCIE (NAZWA_GO) values ('Rezerwujący') returning ID_GO")));
    // Reservation i has number i + 1 and room 201 + i, so the first is 1/2004 with room 201. With
    // one room each, none can be split until a merge has joined two.
    for (int i = 0; i < 6; ++i) {
        const int id = int(Liczba(
            st,
            QStringLiteral("insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH,"
                           " LISTA_POK, POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, ILOSC_D, ROZL_OSNOC)"
                           " values (:OD, :DO, :GO, '2004-01-02', 0, 1, 0, 'N', '', 'Tak', 1, :NR, :CALY, 2004, 1, 0,"
                           " 'B') returning ID_REZ"),
            {{QStringLiteral("OD"), kOd},
             {QStringLiteral("DO"), kDo},
             {QStringLiteral("GO"), gosc},
             {QStringLiteral("NR"), i + 1},
             {QStringLiteral("CALY"), QStringLiteral("%1/2004").arg(i + 1)}}));
        Wykonaj(st, QStringLiteral("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, :P)"),
                {{QStringLiteral("R"), id}, {QStringLiteral("P"), 201 + i}});
    }
    // Stays follow the same pattern: the first is 1/2004 in room 301.
    for (int i = 0; i < 4; ++i) {
        const int id = int(Liczba(
            st,
            QStringLiteral("insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK,"
                           " GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, ILOSC_D, ROZL_OSNOC) values (:OD,"
                           " '12:00', :DO, :GO, 0, 0, 'N', '', 1, 'N', :NR, :CALY, 2004, 2, 0, 'B') returning ID_PB"),
            {{QStringLiteral("OD"), kOd},
             {QStringLiteral("DO"), kDo},
             {QStringLiteral("GO"), gosc},
             {QStringLiteral("NR"), i + 1},
             {QStringLiteral("CALY"), QStringLiteral("%1/2004").arg(i + 1)}}));
        // The guest's name states room and bed, such as "Gość 301/1". The final check can then
        // tell whether each guest is still in the right bed, whichever stay holds it by then.
        for (int poz : {1, 2}) {
            const int g = int(Liczba(st, QStringLiteral("insert into L_GOSCIE (NAZWA_GO) values (:N) returning ID_GO"),
                                     {{QStringLiteral("N"), QStringLiteral("Gość %1/%2").arg(301 + i).arg(poz)}}));
            Wykonaj(st, QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, :P, :Z, :G)"),
                    {{QStringLiteral("PB"), id},
                     {QStringLiteral("P"), 301 + i},
                     {QStringLiteral("Z"), poz},
                     {QStringLiteral("G"), g}});
        }
    }
    // The other two connections can see these rows only after the commit.
    s.t.commit();
}

// The operator: an edit form of a reservation or a stay opened, a moment, saved with new remarks.
void operator_(Stanowisko_wyscigu& s) {
    // Even rounds edit a reservation, odd ones a stay.
    for (int runda = 0; runda < kRundy; ++runda) {
        if (runda % 2 == 0) {
            const QList<int> r = s.klucze("select ID_REZ from L_REZERWA where ARCH = 'N'");
            if (r.isEmpty()) continue;
            const int id = r[losuj(int(r.size()))];
            // Filled inside the unit of work and used in a later one, as a form keeps what it read
            // while no transaction is open.
            std::optional<Edycja_rezerwacji> e;
            if (!s.jednostka(
                    [&](Stanowisko& st) { e = Otworz_edycje_rezerwacji(st, id, QStringLiteral("N"), kDzis, false); }))
                continue;
            // A wait of 10 to 49 ms, against 0 to 14 on the other workstation, so a split, merge
            // or move often lands while this form is open.
            chwila(10, 50);
            // Only the remarks change, yet the save hands over everything read at opening. If the
            // booking has lost or gained rooms meanwhile, that stale copy must not bring the old
            // state back.
            e->d.uwagi = QStringLiteral("runda %1").arg(runda);
            // The result is ignored on purpose: a refusal is a fair outcome here, and the final
            // check looks only at who holds what.
            s.jednostka([&](Stanowisko& st) { Zapisz_rezerwacje(st, e->d, false, warunki_rezerwacji()); });
        } else {
            const QList<int> p = s.klucze("select ID_PB from L_POBYT where ARCH = 'N'");
            if (p.isEmpty()) continue;
            const int id = p[losuj(int(p.size()))];
            std::optional<Dane_nowego_pobytu> d;
            if (!s.jednostka([&](Stanowisko& st) { d = Dane_edycji(Wczytaj_pobyt_do_edycji(st, id, {})); })) continue;
            chwila(10, 50);
            d->uwagi = QStringLiteral("runda %1").arg(runda);
            // A stay is saved by its key together with the data read before the wait, so it runs
            // the same risk of a stale copy.
            s.jednostka([&](Stanowisko& st) {
                Zapisz_edycje_pobytu(st, id, *d, false, warunki_pobytu(), QStringLiteral("T"));
            });
        }
    }
}

// The other workstation: splits, merges and moves, each opened, a moment, saved.
void inny(Stanowisko_wyscigu& s) {
    for (int runda = 0; runda < kRundy; ++runda) {
        // The actions take turns in a fixed order. A break out of a case, when nothing suits it or
        // opening is refused, just goes on to the next round.
        switch (runda % 6) {
        case 0: {  // a reservation of two rooms or more split
            const QList<int> r = s.klucze(
                "select ID_REZ from L_REZERWA R where ARCH = 'N' and (select count(*) from L_POKREZ K where"
                " K.ID_REZ = R.ID_REZ) > 1");
            // Usual in the early rounds, since every reservation starts with one room.
            if (r.isEmpty()) break;
            Podzial_rezerwacji p;
            int pokoj = 0;
            if (!s.jednostka([&](Stanowisko& st) {
                    // The query promised at least two rooms, so moving the last one leaves one on
                    // the first side, unless the operator changed the booking in between.
                    p.Otworz(st, r[losuj(int(r.size()))], kDzis);
                    pokoj = p.Strona(1).pokoje.last();
                    p.Przenies(pokoj);
                }))
                break;
            chwila();
            // A refused split is still open, so it is closed in a unit of its own: the refused one
            // has been rolled back and cannot carry the closing.
            if (!s.jednostka([&](Stanowisko& st) { p.Podziel(st, false, false, kDzis); }))
                s.jednostka([&](Stanowisko& st) { p.Zamknij(st); });
            break;
        }
        case 1: {  // two reservations of one period merged
            // A reservation moved to the 13th is left out, so both picks have the same period.
            const QList<int> r =
                s.klucze(QStringLiteral("select ID_REZ from L_REZERWA where ARCH = 'N' and DATA_ZAK = '%1'").arg(kDo));
            if (r.size() < 2) break;
            const int a = losuj(int(r.size()));
            // Picks a second one that is never the first: the step from a is 1 to size - 1. With 4
            // reservations, a = 3 and a draw of 2, b = (3 + 1 + 2) % 4 = 2; with only 2, the draw
            // is 0 and b is the other one.
            const int b = (a + 1 + losuj(int(r.size()) - 1)) % int(r.size());
            Laczenie_rezerwacji l;
            if (!s.jednostka([&](Stanowisko& st) {
                    l.Otworz(st, r[a]);
                    l.Dodaj(st, r[b]);
                }))
                break;
            chwila();
            s.jednostka([&](Stanowisko& st) { l.Polacz(st, false); });
            break;
        }
        case 2: {  // a reservation moved a day later, or back
            const QList<int> r = s.klucze("select ID_REZ from L_REZERWA where ARCH = 'N'");
            if (r.isEmpty()) break;
            std::optional<Edycja_rezerwacji> e;
            if (!s.jednostka([&](Stanowisko& st) {
                    e = Otworz_edycje_rezerwacji(st, r[losuj(int(r.size()))], QStringLiteral("N"), kDzis, false);
                }))
                break;
            chwila();
            // Goes there and back, so bookings return to the common period and can be merged
            // again.
            e->d.wyjazd = e->d.wyjazd == kDo ? kDo_dalej : kDo;
            s.jednostka([&](Stanowisko& st) { Zapisz_rezerwacje(st, e->d, false, warunki_rezerwacji()); });
            break;
        }
        case 3: {  // a stay of two rooms or more split
            // Counts rooms, not beds: only bed 1 of each room is counted, so a stay with both beds
            // of one room gives 1 and is not picked.
            const QList<int> p = s.klucze(
                "select ID_PB from L_POBYT P where ARCH = 'N' and (select count(*) from L_OBSADA O where"
                " O.ID_PB = P.ID_PB and O.POZ = 1) > 1");
            if (p.isEmpty()) break;
            Podzial_pobytu d;
            if (!s.jednostka([&](Stanowisko& st) {
                    d.Otworz(st, p[losuj(int(p.size()))], kDzis, {});
                    // Asked from the opened split and not from the query before it, so the room
                    // moved is one the split really has.
                    const QList<int> pokoje = d.Pokoje(st, Podzial_pobytu::Obecny);
                    d.Przenies_pokoj(st, pokoje.last(), Podzial_pobytu::Obecny);
                }))
                break;
            chwila();
            // Opening a split of a stay holds a stay number in LOCK. A refused split leaves it to
            // this closing, in a new unit of work, to give the number back.
            if (!s.jednostka([&](Stanowisko& st) { d.Podziel(st, false, kDzis); }))
                s.jednostka([&](Stanowisko& st) { d.Zamknij(st); });
            break;
        }
        case 4: {  // two stays of one period merged
            const QList<int> p =
                s.klucze(QStringLiteral("select ID_PB from L_POBYT where ARCH = 'N' and DATA_ZAK = '%1'").arg(kDo));
            if (p.size() < 2) break;
            const int a = losuj(int(p.size()));
            // Same draw as for reservations: never the same stay twice.
            const int b = (a + 1 + losuj(int(p.size()) - 1)) % int(p.size());
            Laczenie_pobytow l;
            if (!s.jednostka([&](Stanowisko& st) {
                    l.Otworz(st, p[a], {});
                    l.Dodaj(st, p[b]);
                }))
                break;
            chwila();
            s.jednostka([&](Stanowisko& st) { l.Polacz(st, QStringLiteral("połączone")); });
            break;
        }
        case 5: {  // a stay's departure moved a day later, or back
            const QList<int> p = s.klucze("select ID_PB from L_POBYT where ARCH = 'N'");
            if (p.isEmpty()) break;
            const int id = p[losuj(int(p.size()))];
            // The data read before the wait is saved after it, so this move can collide with an
            // edit of the same stay by the operator.
            std::optional<Dane_nowego_pobytu> d;
            if (!s.jednostka([&](Stanowisko& st) { d = Dane_edycji(Wczytaj_pobyt_do_edycji(st, id, {})); })) break;
            chwila();
            d->wyjazd = d->wyjazd == kDo ? kDo_dalej : kDo;
            s.jednostka([&](Stanowisko& st) {
                Zapisz_edycje_pobytu(st, id, *d, false, warunki_pobytu(), QStringLiteral("T"));
            });
            break;
        }
        }
    }
}

// Who holds each booked room and bed at the end, and whether the free-room search offers it.
void sprawdz(Stanowisko_wyscigu& s) {
    // Exactly one row for each room: none would mean a lost booking, two a room booked twice.
    for (int nr = 201; nr <= 206; ++nr)
        EXPECT_EQ(s.klucze(QStringLiteral("select K.ID_REZ from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ"
                                          " where R.ARCH = 'N' and K.NR_POK = %1")
                               .arg(nr))
                      .size(),
                  1)
            << "room " << nr;
    // The guest's name is part of the condition, so a bed counts only if the guest planted in it
    // is still there. A swap of two guests would fail as well.
    for (int nr = 301; nr <= 304; ++nr)
        for (int poz : {1, 2})
            EXPECT_EQ(s.klucze(QStringLiteral("select O.ID_OB from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
                                              " join L_GOSCIE G on G.ID_GO = O.ID_GO where P.ARCH = 'N'"
                                              " and O.NR_POK = %1 and O.POZ = %2 and G.NAZWA_GO = 'Gość %1/%2'")
                                   .arg(nr)
                                   .arg(poz))
                          .size(),
                      1)
                << "bed " << nr << "/" << poz;
    // Four rooms of two beds make 8. This count takes in archived stays too, so a bed row left
    // behind by a merge would show.
    EXPECT_EQ(s.klucze("select ID_OB from L_OBSADA").size(), 8);
    // A booking that lost everything would pass the checks above, which start from rooms and beds;
    // these two start from the bookings.
    EXPECT_EQ(s.klucze("select ID_PB from L_POBYT where ARCH = 'N' and (select count(*) from L_OBSADA O where"
                       " O.ID_PB = L_POBYT.ID_PB) = 0")
                  .size(),
              0)
        << "a stay without beds";
    EXPECT_EQ(s.klucze("select ID_REZ from L_REZERWA where ARCH = 'N' and (select count(*) from L_POKREZ K where"
                       " K.ID_REZ = L_REZERWA.ID_REZ) = 0")
                  .size(),
              0)
        << "a reservation without rooms";
    // The search for a new booking of each period offers none of the rooms held in it.
    for (const QString& wyjazd : {kDo, kDo_dalej}) {
        s.t.ensureStarted();
        wolne_pokoje::Wyznacz_wolne_pokoje(
            *s.st, {kOd, wyjazd, wolne_pokoje::Nowa_rezerwacja, 0, 0, QStringLiteral("N"), kDzis});
        const std::vector<wolne_pokoje::Pokoj_wyboru> wolne = wolne_pokoje::Pokoje(*s.st, false, 1);
        // Room 400 was never booked, so it must be offered. Without this an empty search result
        // would pass the loop below.
        EXPECT_TRUE(std::any_of(wolne.begin(), wolne.end(), [](const auto& p) { return p.nr_pok == 400; }));
        for (const wolne_pokoje::Pokoj_wyboru& p : wolne)
            EXPECT_FALSE((p.nr_pok >= 201 && p.nr_pok <= 206) || (p.nr_pok >= 301 && p.nr_pok <= 304))
                << "room " << p.nr_pok << " offered free for " << kOd.toStdString() << ".." << wyjazd.toStdString();
        s.t.commit();
    }
}

// Runs one race on one database: plants the bookings, lets both workstations work at once, then
// checks. The check has a third connection, so it sees only what was committed.
void wyscig(const db::ConnectParams& p) {
    Stanowisko_wyscigu a(p, QStringLiteral("OPER.1")), b(p, QStringLiteral("INNY.1")),
        kontrola(p, QStringLiteral("SPR.1"));
    przygotuj(a);
    // Each thread gets a workstation of its own, and the main thread touches neither until both
    // are joined.
    std::thread t1([&] { operator_(a); });
    std::thread t2([&] { inny(b); });
    // Both joins come before the refusal lists are read, since the threads add to them without a
    // lock.
    t1.join();
    t2.join();
    // Refusals are Polish and name what happened; the database never speaks for itself.
    for (const QString& t : a.odmowy + b.odmowy)
        EXPECT_FALSE(t.contains(QStringLiteral("kod błędu"))) << t.toStdString() << "\n"
                                                              << (a.bledy + b.bledy).join(u'\n').toStdString();
    // Runs however many refusals there were: their number depends on timing and is only recorded,
    // not judged.
    sprawdz(kontrola);
    ::testing::Test::RecordProperty("odmowy", QString::number(a.odmowy.size() + b.odmowy.size()).toStdString());
}

class Wyscig : public testdb::DbTest {};

TEST_F(Wyscig, EditsAgainstSplitsMergesAndMovesLoseNoBooking) {
    {
        SCOPED_TRACE("wbudowany silnik");
        // Each engine gets a database copy of its own, so the second race starts from the planted
        // state and not from what the first left behind.
        const QString sciezka = testdb::freshCopy();
        wyscig(testdb::localParams(sciezka));
        // The connections belong to objects inside wyscig, so they are gone by the time the file
        // is removed.
        QFile::remove(sciezka);
    }
    // Without a server this part is passed over and the result rests on the embedded engine alone.
    if (testdb::server().available) {
        SCOPED_TRACE("serwer");
        wyscig(testdb::serverParams(testdb::freshServerCopy()));
    }
}

}  // namespace

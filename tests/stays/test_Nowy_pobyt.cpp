/*
 * Tests saving a new stay, both direct and from a reservation. The beds come from this
 * workstation's rows in L_POZOB, put there by beds() or by Przyjmij_rezerwacje, and the remaining
 * data from form() and conditions(). Zapisz_nowy_pobyt then ends in one of three ways: a saved
 * stay with its key, a question in pytanie that needs consent, or an msg::Odmowa. It leaves commit
 * and rollback to the caller, which the failure and two-workstation tests rely on. Besides the
 * saved rows, the tests check that a refusal or a question writes nothing.
 */
#include "stays/Nowy_pobyt.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Rezerwacje.h"
#include "tests/stays/PobytyFixture.h"

#include <atomic>
#include <thread>

namespace {

// Refusals for an overlapping period. Which one is expected depends on whether a stay or a
// reservation is in the way and, for reservations, on confirmation and overbooking. An unconfirmed
// reservation under overbooking leads to a question instead.
const QString kInnyPobyt = "Wybrany okres pokrywa się z terminem innego pobytu !";
const QString kRezerwacja = "Wybrany okres pokrywa się z terminem rezerwacji !";
const QString kPotwierdzona = "Wybrany okres pokrywa się z terminem rezerwacji potwierdzonej !";

class Zameldowanie : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        // Two beds in each room, matching the two positions that beds() writes.
        for (int nr : {101, 102, 103}) room(nr, 2, "100");
        gosc_ = guest("Kowalski Jan");
    }
    // This workstation's beds: every bed of the rooms, the renter in the first bed of the first.
    void beds(const QList<int>& pokoje, const QString& komp = Nazwa_komputera) {
        // Replaces the previous choice, so the cases of a loop do not pile up. An empty list
        // leaves the workstation with no beds at all, which the refusal test uses. The guest goes
        // to bed 1 of the first room in the list: {103, 101} puts him in 103/1, and the other beds
        // get ID_GO 0.
        sql("delete from L_POZOB where KOMP = :K", {{"K", komp}});
        for (int p : pokoje)
            for (int poz = 1; poz <= 2; ++poz)
                sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) values (:P, :Z, :K, :G, 0)",
                    {{"P", p}, {"Z", poz}, {"K", komp}, {"G", p == pokoje.first() && poz == 1 ? gosc_ : 0}});
    }
    // A form that can be saved as it is, without an advance. Tests change just the part they are
    // about.
    Dane_nowego_pobytu form(const QString& od, const QString& do_) {
        Dane_nowego_pobytu d;
        d.nr_pb = 7, d.rok = 2024;
        d.przyjazd = od, d.wyjazd = do_;
        d.id_go = gosc_, d.nazwa_go = "Kowalski Jan";
        d.forma = Forma_gotowka;
        d.metoda = "brak";
        d.dorosli = 2;
        return d;
    }
    // Day and time are fixed, so nothing depends on the clock. Overbooking is 'T' or 'N'.
    static Warunki_pobytu conditions(const QString& overbooking = "N") {
        Warunki_pobytu w;
        w.overbooking = overbooking;
        w.dzis = "2024-03-10";
        w.czas = "14:05";
        return w;
    }
    // Gives the refusal's text, or an empty string if there was none. An empty result does not yet
    // mean saved, since a question comes back through the result and not as an exception.
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    // TYP_DK, WART in grosze, TYTUL and whether the row is bound to the stay.
    QStringList cash_rows(int id_pb) {
        // Sorted by key, so a row taken over from a reservation is listed before the difference
        // booked at check-in. TYTUL goes through coalesce because joining a null would make the
        // whole text null.
        return column(
            "select TYP_DK || ' ' || cast(WART * 100 as bigint) || ' ' || coalesce(TYTUL, '') as R"
            " from L_KASA where ID_PB = :P order by ID_KASA",
            "R", {{"P", id_pb}});
    }
    // What a refused save must leave alone.
    QStringList written() {
        // Row counts of the four tables, then key, ARCH and stay of each reservation. The second
        // part shows a reservation that was archived or linked even when no count changed.
        QStringList s;
        for (const char* t : {"L_POBYT", "L_OBSADA", "L_KASA", "L_WYZYW"})
            s << QString("%1 %2").arg(t).arg(number(QString("select count(*) from ") + t));
        s << column("select ID_REZ || ARCH || coalesce(ID_PB, 0) as R from L_REZERWA order by ID_REZ", "R");
        return s;
    }
    int gosc_ = 0;
};

TEST_F(Zameldowanie, DirectStayBooksItsAdvanceAndWritesTheStay) {
    // These settings are global. They have to be set before Ustawienia_z_kopii reads them below,
    // and they are put back at the end so that later tests in the same process do not inherit
    // them.
    Ob_sn = "T", Wyz_1B = "T";
    // Holds stay number 7 for this workstation. The save must release it, which is checked at the
    // end as PB = 0.
    sql("insert into LOCK (KOD_UZYT, KOMP, PB) values ('ADM', :K, 7)", {{"K", Nazwa_komputera}});
    // The rooms are given out of order on purpose: the stay's room list must come out as 101,103,
    // while the guest remains in 103/1.
    beds({103, 101});
    Dane_nowego_pobytu d = form("2024-03-10", "2024-03-12");
    d.zaliczka = Kwota::z_tekstu("200,00");
    d.metoda = "wg cen pokoi", d.grupa = 3, d.koszt = Kwota::z_tekstu("400");
    d.uwagi = "Późny przyjazd";
    Warunki_pobytu wa = conditions();
    // Supplies the meal settings for the default plan. With 2 adults from 10 to 12 March it gives
    // 0 breakfasts on the day of arrival and 2 on each of the two following days.
    wa.wyz = wyzywienie::Ustawienia_z_kopii();
    const Wynik_pobytu w = Zapisz_nowy_pobyt(st(), d, false, wa);
    EXPECT_EQ(w.caly_nr, "7/2024");
    EXPECT_EQ(w.typ_kasy, "KP");
    EXPECT_EQ(cash_rows(w.id_pb), QStringList{"KP 20000 Zaliczka na pobyt nr 7/2024"});
    // The key returned by the save belongs to the cash row, and that row is bound to the new stay.
    EXPECT_EQ(number("select ID_PB from L_KASA where ID_KASA = :K", {{"K", w.id_kasy}}), w.id_pb);
    // Joins the fields into one text so that a single comparison covers them. The amounts are in
    // grosze, 400 as 40000 and 200 as 20000, and the closing 0 is the ID_REZ of a stay made
    // without a reservation.
    EXPECT_EQ(column("select LISTA_POK || ';' || CALY_NR_PB || ';' || ROK || ';' || ROZL_OSNOC || ';' ||"
                     " cast(KOSZT_PB * 100 as bigint) || ';' || cast(ZAL * 100 as bigint) || ';' || NR_FO || ';' ||"
                     " GODZ_ROZ || ';' || ARCH || ROZLICZ || ';' || ID_REZ as R from L_POBYT where ID_PB = :P",
                     "R", {{"P", w.id_pb}}),
              QStringList{"101,103;7/2024;2024;N;40000;20000;1;14:05;NN;0"});
    EXPECT_EQ(column("select UWAGI_PB from L_POBYT where ID_PB = :P", "UWAGI_PB", {{"P", w.id_pb}}),
              QStringList{"Późny przyjazd"});
    // Every bed, empty ones included, with its guest.
    EXPECT_EQ(column("select NR_POK || '/' || POZ || '/' || ID_GO as R from L_OBSADA where ID_PB = :P"
                     " order by NR_POK, POZ",
                     "R", {{"P", w.id_pb}}),
              QStringList({"101/1/0", "101/2/0", "103/1/" + QString::number(gosc_), "103/2/0"}));
    // A direct stay gets the default plan: breakfast on the days after a night.
    EXPECT_EQ(column("select DATA || ':' || MENU_1 as R from L_WYZYW where ID_PB = :P and MENU = 'P' order by DATA",
                     "R", {{"P", w.id_pb}}),
              QStringList({"2024-03-10:0", "2024-03-11:2", "2024-03-12:2"}));
    EXPECT_EQ(column("select STATUS from L_POKOJE where NR_POK in (101, 103) order by NR_POK", "STATUS"),
              QStringList({"Z", "Z"}));
    EXPECT_EQ(number("select PB from LOCK where KOD_UZYT = 'ADM' and KOMP = :K", {{"K", Nazwa_komputera}}), 0);
    Ob_sn = "N", Wyz_1B = "N";
}

// Check-in: the reservation's cash rows move to the stay and only the change is booked.
TEST_F(Zameldowanie, CheckInRebindsTheReservationsCashAndBooksTheDifference) {
    struct Case {
        QString zal, forma;
        QStringList rows;
    };
    // The reservation already has 100 paid by transfer. An advance of 100 books nothing more, 150
    // adds BP 5000, and 80 returns 2000. The type of the new row follows the form chosen at
    // check-in, so the return in cash is KW although the first payment was BP.
    const Case cases[] = {
        {"100,00", Forma_przelew, {"BP 10000 Zaliczka do rezerwacji nr 1/2024"}},
        {"150,00", Forma_przelew, {"BP 10000 Zaliczka do rezerwacji nr 1/2024", "BP 5000 Zaliczka na pobyt nr 7/2024"}},
        {"80,00",
         Forma_gotowka,
         {"BP 10000 Zaliczka do rezerwacji nr 1/2024", "KW 2000 Zwrot zaliczki na pobyt nr 7/2024"}},
    };
    for (const Case& c : cases) {
        // Each case starts from empty tables, because the checks below count all rows of L_KASA
        // and read the reservation's rows afresh.
        for (const char* t : {"L_KASA", "L_OBSADA", "L_POBYT", "L_WYZYW", "L_POKREZ", "L_REZERWA"})
            sql(QString("delete from ") + t);
        Rez r;
        r.rok = 2024, r.od = "2024-03-10", r.do_ = "2024-03-12", r.pokoje = {101, 102}, r.zal = "100", r.id_go = gosc_,
        r.potwierdz = "Tak";
        const int rez = reservation(r);
        sql("insert into L_KASA (ID_REZ, TYP_DK, WART, TYTUL) values (:R, 'BP', 100,"
            " 'Zaliczka do rezerwacji nr 1/2024')",
            {{"R", rez}});
        // A plan of 3 breakfasts on one day differs from the default for 2 adults, so the check
        // below can tell which plan the stay received.
        sql("insert into L_WYZYW (ID_REZ, ID_PB, MENU, DATA, MENU_1) values (:R, 0, 'R', '2024-03-11', 3)",
            {{"R", rez}});
        // Picks the reservation and puts its beds into this workstation's rows, so beds() is not
        // called here.
        const Przyjecie_rezerwacji p = Przyjmij_rezerwacje(st(), rez, "N", "2024-03-01");
        Dane_nowego_pobytu d = form(p.data_roz, p.data_zak);
        d.id_rez = rez;
        d.zaliczka = Kwota::z_tekstu(c.zal), d.forma = c.forma;
        const Wynik_pobytu w = Zapisz_nowy_pobyt(st(), d, false, conditions());
        EXPECT_EQ(cash_rows(w.id_pb), c.rows) << c.zal.toStdString();
        // Counts the whole table: a reservation row that was copied and not moved would show up as
        // one too many.
        EXPECT_EQ(number("select count(*) from L_KASA"), c.rows.size());
        // The reservation is archived and points to the stay; the next check covers the link in
        // the other direction.
        EXPECT_EQ(column("select ARCH || ' ' || ID_PB as R from L_REZERWA where ID_REZ = :R", "R", {{"R", rez}}),
                  QStringList{"T " + QString::number(w.id_pb)});
        EXPECT_EQ(number("select ID_REZ from L_POBYT where ID_PB = :P", {{"P", w.id_pb}}), rez);
        // Two rooms with two beds each.
        EXPECT_EQ(number("select count(*) from L_OBSADA where ID_PB = :P", {{"P", w.id_pb}}), 4);
        // The reservation's plan as it was, not the default.
        EXPECT_EQ(column("select DATA || ':' || MENU_1 as R from L_WYZYW where ID_PB = :P order by DATA", "R",
                         {{"P", w.id_pb}}),
                  QStringList({"2024-03-10:0", "2024-03-11:3", "2024-03-12:0"}));
    }
}

TEST_F(Zameldowanie, OverlapsWithStaysAndReservations) {
    // One row describes what already occupies room 101, the period asked for and the outcome. The
    // expected text may be a refusal or the question, since both are compared in the same place.
    struct Case {
        const char* name;
        QString od, do_;
        QString pobyt_arch;                 // the stay in room 101 2024-03-10..12
        QString rez_od, rez_do, potwierdz;  // a reservation of room 101; empty: none
        QString overbooking;
        QString expected;  // refusal, question, or "" for saved
    };
    // The departure day is free for the next arrival. With a stay from 10 to 12 March, a period
    // from 12 to 14 shares no night with it, while 11 to 13 shares the night of 11. The last case
    // meets both the stay and an unconfirmed reservation from 13 March: consent covers only the
    // reservation, so the stay still refuses, and the reservation must not be left archived.
    const Case cases[] = {
        {"starts on the stay's departure day", "2024-03-12", "2024-03-14", "N", "", "", "", "N", ""},
        {"overlaps the stay", "2024-03-11", "2024-03-13", "N", "", "", "", "N", kInnyPobyt},
        {"a checked-out stay never blocks", "2024-03-11", "2024-03-13", "T", "", "", "", "N", ""},
        {"reservation arriving on the departure day", "2024-03-12", "2024-03-14", "N", "2024-03-14", "2024-03-16",
         "Tak", "N", ""},
        {"unconfirmed reservation, no overbooking", "2024-03-12", "2024-03-14", "N", "2024-03-13", "2024-03-16", "Nie",
         "N", kRezerwacja},
        {"confirmed reservation under overbooking", "2024-03-12", "2024-03-14", "N", "2024-03-13", "2024-03-16", "Tak",
         "T", kPotwierdzona},
        {"unconfirmed reservation under overbooking", "2024-03-12", "2024-03-14", "N", "2024-03-13", "2024-03-16",
         "Nie", "T", Pytanie_archiwum_pobytu},
        {"question answered, the stay check still refuses", "2024-03-11", "2024-03-14", "N", "2024-03-13", "2024-03-16",
         "Nie", "T", kInnyPobyt},
    };
    for (const Case& c : cases) {
        for (const char* t : {"L_KASA", "L_OBSADA", "L_POBYT", "L_WYZYW", "L_POKREZ", "L_REZERWA"})
            sql(QString("delete from ") + t);
        Pb s;
        s.nr = 1, s.rok = 2024, s.od = "2024-03-10", s.do_ = "2024-03-12", s.pokoje = {101}, s.arch = c.pobyt_arch;
        stay(s);
        if (!c.rez_od.isEmpty()) {
            Rez r;
            r.od = c.rez_od, r.do_ = c.rez_do, r.potwierdz = c.potwierdz, r.pokoje = {101};
            reservation(r);
        }
        beds({101});
        // Taken after the stay, the reservation and the beds are in place, so any difference comes
        // from the save.
        const QStringList before = written();
        // The last case answers the question: consent given, yet nothing may be archived.
        const bool zgoda = QString(c.name).startsWith("question");
        Wynik_pobytu w;
        const QString odmowa =
            refusal([&] { w = Zapisz_nowy_pobyt(st(), form(c.od, c.do_), zgoda, conditions(c.overbooking)); });
        // Without a refusal the question is compared. A saved stay has neither, which gives the
        // empty text expected for it.
        EXPECT_EQ(odmowa.isEmpty() ? w.pytanie : odmowa, c.expected) << c.name;
        // A question counts here like a refusal: until it is answered, nothing may be written.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(written(), before) << c.name;
        } else {
            EXPECT_GT(w.id_pb, 0) << c.name;
        }
    }
}

// The reservation from 11 to 14 March shares the night of 11 with the new stay. Under overbooking
// this would normally lead to the question; with consent passed in at once, the save archives the
// reservation and goes on.
TEST_F(Zameldowanie, ConsentArchivesTheUnconfirmedReservationAndSaves) {
    Rez r;
    r.od = "2024-03-11", r.do_ = "2024-03-14", r.potwierdz = "Nie", r.pokoje = {101};
    const int inna = reservation(r);
    beds({101});
    const Wynik_pobytu w = Zapisz_nowy_pobyt(st(), form("2024-03-10", "2024-03-12"), true, conditions("T"));
    EXPECT_GT(w.id_pb, 0);
    EXPECT_TRUE(w.pytanie.isEmpty());
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :R", "ARCH", {{"R", inna}}), QStringList{"T"});
}

// The reservation being checked in never blocks its own rooms and period.
TEST_F(Zameldowanie, TheCheckedInReservationNeverBlocksItself) {
    Rez r;
    r.rok = 2024, r.od = "2024-03-10", r.do_ = "2024-03-12", r.potwierdz = "Tak", r.pokoje = {101}, r.id_go = gosc_;
    const int rez = reservation(r);
    Przyjmij_rezerwacje(st(), rez, "N", "2024-03-01");
    Dane_nowego_pobytu d = form("2024-03-10", "2024-03-12");
    // Names the reservation being checked in, which is how the save knows which one to leave out
    // of the overlap check.
    d.id_rez = rez;
    EXPECT_GT(Zapisz_nowy_pobyt(st(), d, false, conditions("N")).id_pb, 0);
    // Checked in once: a second save from the same pick is refused.
    beds({102});
    // Room 102 is free, so an overlap cannot be the cause here; the refusal is due to the
    // reservation having been used up by the first save.
    EXPECT_EQ(refusal([&] { Zapisz_nowy_pobyt(st(), d, false, conditions("N")); }),
              "Wybrana rezerwacja już nie istnieje !");
}

TEST_F(Zameldowanie, RefusalsWriteNothing) {
    struct Case {
        QList<int> pokoje;
        std::function<void(Dane_nowego_pobytu&)> change;
        QString expected;
    };
    // Each case spoils one thing in a form that could otherwise be saved, so the expected text
    // points to that check alone.
    const Case cases[] = {
        {{}, [](auto&) {}, "Musisz wybrać przynajmniej jeden pokój !"},
        {{101}, [](auto& d) { d.nazwa_go.clear(), d.id_go = 0; }, "Musisz wybrać osobę wynajmującą !"},
        {{101}, [](auto& d) { d.forma = "karta"; }, "Wybierz formę zapłaty z listy !"},
        {{101}, [](auto& d) { d.zaliczka = Kwota::z_tekstu("-1"); }, "Kwota zaliczki nie może być ujemna !"},
        {{101}, [](auto& d) { d.wyjazd = d.przyjazd; }, "Złe ustawienie daty !!!"},
    };
    for (const Case& c : cases) {
        beds(c.pokoje);
        const QStringList before = written();
        Dane_nowego_pobytu d = form("2024-03-10", "2024-03-12");
        // With an advance set, a save that booked cash before refusing would show in the row
        // counts. The change runs afterwards and can replace the amount, as the case with -1 does.
        d.zaliczka = Kwota::z_tekstu("50");
        c.change(d);
        EXPECT_EQ(refusal([&] { Zapisz_nowy_pobyt(st(), d, false, conditions()); }), c.expected);
        EXPECT_EQ(written(), before) << c.expected.toStdString();
    }
}

// A failure at the last statement of a check-in undoes all of it: the reservation, its cash rows
// and the held number stay as they were.
TEST_F(Zameldowanie, FailureAtTheLastStatementLeavesEverythingAsBefore) {
    Rez r;
    r.rok = 2024, r.od = "2024-03-10", r.do_ = "2024-03-12", r.pokoje = {101}, r.zal = "100", r.id_go = gosc_;
    const int rez = reservation(r);
    sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:R, 'BP', 100)", {{"R", rez}});
    sql("insert into LOCK (KOD_UZYT, KOMP, PB) values ('ADM', :K, 7)", {{"K", Nazwa_komputera}});
    Przyjmij_rezerwacje(st(), rez, "N", "2024-03-01");
    // The later rollback must return to this point: the reservation picked, its cash row present
    // and number 7 held.
    commit();
    sql("create exception TEST_AWARIA 'awaria'");
    commit();
    // Fires only when a held number is set to 0, so the save gets through its other writes first
    // and fails on releasing the number.
    sql("create trigger TEST_AWARIA_LOCK for LOCK before update as begin"
        " if (new.PB = 0 and old.PB <> 0) then exception TEST_AWARIA; end");
    commit();
    // Goes further than written(): it also records which stay and reservation each cash row
    // belongs to, the held numbers, the room statuses and the number of working bed rows, all of
    // which a check-in may change.
    auto snapshot = [&] {
        QStringList s = written();
        s << column(
            "select ID_KASA || TYP_DK || coalesce(ID_PB, 0) || coalesce(ID_REZ, 0) as R from L_KASA"
            " order by ID_KASA",
            "R");
        s << column("select KOD_UZYT || KOMP || PB as R from LOCK order by KOMP", "R");
        s << column("select NR_POK || STATUS as R from L_POKOJE order by NR_POK", "R");
        s << QString::number(number("select count(*) from L_POZOB"));
        return s;
    };
    const QStringList before = snapshot();
    Dane_nowego_pobytu d = form("2024-03-10", "2024-03-12");
    // 150 against the 100 already paid makes the save book a difference too, so there is a new
    // cash row to undo.
    d.id_rez = rez, d.zaliczka = Kwota::z_tekstu("150"), d.forma = Forma_przelew;
    // The failure comes out as a database error and not as a refusal. The save does not roll back
    // for the caller, so the test does it before comparing.
    EXPECT_THROW(Zapisz_nowy_pobyt(st(), d, false, conditions()), db::Error);
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(snapshot(), before);
}

// Two workstations checking guests into the same room for overlapping days at once: a room never
// holds two overlapping current stays, and a refused save leaves nothing behind.
TEST_F(Zameldowanie, TwoWorkstationsNeverBookARoomTwice) {
    // The workers use their own connections and can see only committed rooms and guests.
    commit();
    std::atomic<int> saved{0}, refused{0};
    // Runs in its own thread with its own connection, transaction and workstation name. It must
    // not use sql() or st(), which belong to the test's own connection; of the fixture it needs
    // just path and form().
    auto worker = [&](const QString& komp, int przesuniecie) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, "N"};
            tr.ensureStarted();
            db::Query q(c, tr);
            // One bed, number 1, in each of rooms 101 and 102. Every saved stay therefore writes
            // two L_OBSADA rows, which the count at the end relies on.
            q.setSql(
                "insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) select NR_POK, 1, :K, 0, 0 from L_POKOJE"
                " where NR_POK in (101, 102)");
            q.bind("K", komp);
            q.execute();
            tr.commit();
            for (int i = 0; i < 200; ++i) {
                // Arrivals are spread over 60 days from 1 June and stays last 1 to 4 nights. For i
                // = 9 the shift is 63 % 60 = 3, so the first worker asks for 4 June, the day on
                // which the second one began with i = 0. With 200 tries each over 60 days, both
                // workers keep running into taken dates.
                const QDate od = QDate(2024, 6, 1).addDays((i * 7 + przesuniecie) % 60);
                Dane_nowego_pobytu d = form(Data_tekst(od), Data_tekst(od.addDays(1 + i % 4)));
                // A non-zero advance gives each saved stay exactly one cash row. The form offers
                // number 7 every time, so the save has to find a free number itself.
                d.zaliczka = Kwota::z_tekstu("10");
                try {
                    Zapisz_nowy_pobyt(s, d, false, conditions());
                    // Counted only after the commit. If the commit fails, the error goes to the
                    // outer handler and the try is not taken for a saved stay.
                    tr.commit();
                    ++saved;
                } catch (const msg::Odmowa&) {
                    // Clears whatever the refused save may have done, so the next try starts in a
                    // clean transaction.
                    tr.rollback();
                    ++refused;
                }
            }
        } catch (const std::exception& e) {
            // An exception leaving a std::thread would end the whole process, so it is reported as
            // a test failure instead.
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, "STAN_A", 0);
    std::thread b(worker, "STAN_B", 3);
    // Both threads must finish before the counts are read, and before the local variables they
    // hold by reference go away.
    a.join();
    b.join();
    // Two workers with 200 tries each. A smaller sum means that one of them stopped early on an
    // error.
    EXPECT_EQ(saved + refused, 400);
    // Makes sure that both outcomes really occurred; without refusals the overlap check below
    // would prove little.
    EXPECT_GT(saved.load(), 10);
    EXPECT_GT(refused.load(), 10);
    // Looks for pairs of current stays in the same room whose periods share a night. P1.ID_PB <
    // P2.ID_PB takes each pair once and keeps a stay from matching itself, and the strict date
    // comparisons let one stay begin on the day another ends.
    EXPECT_EQ(number("select count(*) from L_OBSADA O1 join L_POBYT P1 on P1.ID_PB = O1.ID_PB"
                     " join L_OBSADA O2 on O2.NR_POK = O1.NR_POK and O2.POZ = 1 join L_POBYT P2 on P2.ID_PB = O2.ID_PB"
                     " where O1.POZ = 1 and P1.ID_PB < P2.ID_PB and P1.ARCH = 'N' and P2.ARCH = 'N'"
                     " and P1.DATA_ROZ < P2.DATA_ZAK and P2.DATA_ROZ < P1.DATA_ZAK"),
              0);
    EXPECT_EQ(number("select count(*) from L_POBYT"), saved.load());
    // Two beds and one cash row for each saved stay. Any surplus would be left over from a refused
    // try.
    EXPECT_EQ(number("select count(*) from L_OBSADA"), 2 * saved.load());
    EXPECT_EQ(number("select count(*) from L_KASA"), saved.load());
    // Every stay has a number of its own, although all tries asked for 7.
    EXPECT_EQ(number("select count(distinct NR_PB) from L_POBYT"), saved.load());
}

}  // namespace

/*
 * Checks saving, opening and editing reservations against the real tables, from number holding and
 * refusals to races between workstations. A save gets its rooms from the rows a workstation has
 * chosen, not from the form, so a test first chooses rooms, then fills a form and saves it. The
 * save ends in one of three ways: a result, a question that needs consent, or a thrown refusal. It
 * runs in the caller's transaction, so the caller commits or rolls back. The race tests give each
 * thread its own connection and count the rows after all have finished.
 */
#include "reservations/Formularz_rezerwacji.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Bezczynnosc.h"
#include "platform/messages/Odmowa.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

// Starts each test with rooms 101 to 103 of two beds each and one guest. The helpers build a valid
// form and fixed conditions, so a test changes just what it is about.
class Zapis : public RezerwacjeTest {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        for (int nr : {101, 102, 103}) room(nr, 2, "100");
        gosc_ = guest("Kowalski Jan");
    }
    void commit() { Proc->IBTransaction1.commit(); }
    // Replaces the rooms chosen by one workstation. The rows stay after a save, so several saves
    // in a row can use the same choice.
    void choose(const QList<int>& pokoje, const QString& komp = Nazwa_komputera) {
        sql("delete from L_POZREZ where KOMP = :K", {{"K", komp}});
        for (int p : pokoje) sql("insert into L_POZREZ (NR_POK, KOMP) values (:P, :K)", {{"P", p}, {"K", komp}});
    }
    // A form that passes the checks: cash, two adults, no advance set. With no reservation key it
    // is a new one; a test that edits sets id_rez or takes the form from Otworz_edycje_rezerwacji.
    Dane_rezerwacji form(const QString& od, const QString& do_, bool potwierdzona = false) {
        Dane_rezerwacji d;
        d.przyjazd = od;
        d.wyjazd = do_;
        d.id_go = gosc_;
        d.nazwa_go = "Kowalski Jan";
        d.forma = Forma_gotowka;
        d.metoda = "brak";
        d.dorosli = 2;
        d.potwierdzona = potwierdzona;
        return d;
    }
    // Today and the time are fixed, so the results do not depend on the clock. Overbooking is off
    // unless a test asks for it.
    static Warunki_zapisu conditions(const QString& overbooking = "N", const QString& dzis = "2004-05-01") {
        Warunki_zapisu w;
        w.overbooking = overbooking;
        w.dzis = dzis;
        w.czas = "12:30";
        return w;
    }
    // The refusal's message, or "" when the save went through (or asked).
    QString refusal(const std::function<void()>& f) {
        // Catches refusals alone. A database error passes through and fails the test instead of
        // looking like a refused save. Nothing is rolled back here.
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    void cash(int id_rez, const QString& typ, const QString& wart) {
        sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:R, :T, " + wart + ")", {{"R", id_rez}, {"T", typ}});
    }
    // TYP_DK, WART in grosze and TYTUL of the reservation's cash rows, by key.
    QStringList cash_rows(int id_rez) {
        // Amounts are turned into whole grosze, so 150.00 reads 15000 whatever the column's
        // decimal format.
        return column(
            "select TYP_DK || ' ' || cast(WART * 100 as bigint) || ' ' || TYTUL as R from L_KASA where ID_REZ = :R"
            " order by ID_KASA",
            "R", {{"R", id_rez}});
    }
    int gosc_ = 0;
};

// Numbers: the held one skips what other workstations hold, a cancelled form gives its number
// back, and the save stores it.
TEST_F(Zapis, NumberIsHeldReleasedAndSaved) {
    // Uses the real date, and the reservations below are put into its year, since numbers are
    // expected to run within the year.
    const QString dzis = Data_dzis();
    const QString rok = dzis.left(4);
    for (int n = 1; n <= 4; ++n) {
        Rez r;
        r.nr = n, r.rok = rok.toInt();
        reservation(r);
    }
    // Numbers 1 to 4 are stored and 5 is held by another workstation, so the first free one is 6.
    sql("insert into LOCK (KOD_UZYT, KOMP, REZ) values ('XYZ', 'INNY', 5)");
    const Nowa_rezerwacja n = Otworz_nowa_rezerwacje(st(), dzis);
    EXPECT_EQ(n.tytul, "Nowa rezerwacja nr 6/" + rok);
    Zwolnij_numer_rezerwacji(st());
    // 6 again and not 7: the number given back is free for the next form.
    EXPECT_EQ(Otworz_nowa_rezerwacje(st(), dzis).nr_rez, 6);

    choose({101});
    Dane_rezerwacji d = form("2004-05-10", "2004-05-12");
    d.nr_rez = 6, d.rok = rok.toInt();
    const Wynik_zapisu w = Zapisz_rezerwacje(st(), d, false, conditions("N", dzis));
    EXPECT_EQ(w.caly_nr, "6/" + rok);
    EXPECT_EQ(column("select CALY_NR_REZ from L_REZERWA where ID_REZ = :I", "CALY_NR_REZ", {{"I", w.id_rez}}),
              QStringList{"6/" + rok});
    // The save also ends the hold, leaving 0 in this workstation's LOCK row.
    EXPECT_EQ(number("select REZ from LOCK where KOD_UZYT = 'ADM' and KOMP = :K", {{"K", Nazwa_komputera}}), 0);
    // Saved meanwhile under the held number (a lost hold): the save takes the next free one.
    Dane_rezerwacji e = form("2004-06-10", "2004-06-12");
    // Number 6 is already stored by the save above, so keeping it would make a duplicate; the save
    // moves on to 7.
    e.nr_rez = 6, e.rok = rok.toInt();
    EXPECT_EQ(Zapisz_rezerwacje(st(), e, false, conditions("N", dzis)).caly_nr, "7/" + rok);
}

TEST_F(Zapis, AdvanceBooksCashRowOfItsForm) {
    struct Case {
        QString zal, forma;
        QStringList rows;
    };
    // No advance books nothing, a transfer books BP and cash books KP. The row's amount is in
    // grosze, so 150,00 is 15000.
    const Case cases[] = {
        {"0,00", Forma_gotowka, {}},
        {"150,00", Forma_przelew, {"BP 15000 Zaliczka do rezerwacji nr 1/2004"}},
        {"150,00", Forma_gotowka, {"KP 15000 Zaliczka do rezerwacji nr 1/2004"}},
    };
    for (const Case& c : cases) {
        // Each case starts from empty tables, so that 1/2004 is free again and the cash list holds
        // just its own row.
        sql("delete from L_KASA");
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        choose({101});
        Dane_rezerwacji d = form("2004-05-10", "2004-05-12");
        d.nr_rez = 1, d.rok = 2004;
        d.zaliczka = Kwota::z_tekstu(c.zal);
        d.forma = c.forma;
        const Wynik_zapisu w = Zapisz_rezerwacje(st(), d, false, conditions());
        EXPECT_EQ(cash_rows(w.id_rez), c.rows) << c.zal.toStdString();
        // The result carries a cash key exactly when a row was booked, so a caller can tell
        // whether there is a document.
        EXPECT_EQ(w.id_kasy > 0, !c.rows.isEmpty());
        EXPECT_EQ(number("select NR_FO from L_REZERWA where ID_REZ = :I", {{"I", w.id_rez}}),
                  c.forma == Forma_gotowka ? 1 : 2);
    }
}

TEST_F(Zapis, RefusesWhatTheFormMustNotSave) {
    choose({101});
    // Starts from a valid form and spoils one thing, so the refusal can come from that change
    // alone.
    auto with = [&](const std::function<void(Dane_rezerwacji&)>& change) {
        Dane_rezerwacji d = form("2004-05-10", "2004-05-12");
        change(d);
        return refusal([&] { Zapisz_rezerwacje(st(), d, false, conditions()); });
    };
    EXPECT_EQ(with([](auto& d) { d.id_go = 0, d.nazwa_go.clear(); }), "Musisz wybrać gościa !");
    EXPECT_EQ(with([](auto& d) { d.zaliczka = Kwota::z_tekstu("-1"); }), "Kwota zaliczki nie może być ujemna !");
    EXPECT_EQ(with([](auto& d) { d.metoda = "cena ustalona", d.cena = Kwota::z_tekstu("-5"); }),
              "Cena nie może być ujemna !");
    EXPECT_EQ(with([](auto& d) { d.forma = "karta"; }), "Wybierz formę zapłaty z listy !");
    // The form is valid here; what is missing is the chosen room, which the save looks up in the
    // work rows.
    choose({});
    EXPECT_EQ(with([](auto&) {}), "Musisz wybrać przynajmniej jeden pokój !");
    // Checked once at the end: none of the refused saves wrote a reservation.
    EXPECT_EQ(number("select count(*) from L_REZERWA"), 0);
}

// The stored reservation has rooms 101 and 102 from 10 to 12 May and the new one wants 102 and
// 103, so 102 alone can collide.
TEST_F(Zapis, OverlapsByOverbookingSettingAndStatus) {
    const QString inna = "Wybrany okres pokrywa się z terminem innej rezerwacji !";
    const QString potw = "Wybrany okres pokrywa się z terminem innej rezerwacji potwierdzonej !";
    struct Case {
        QString overbooking, istniejaca;  // the other reservation's POTWIERDZ
        QString od, do_;
        bool potwierdzona;
        QString expected;  // refusal, question, or "" for saved
    };
    // With "N" an overlap is refused even if the stored reservation is unconfirmed. With "T" a
    // confirmed one still refuses, while an unconfirmed one leads to a question: whether to
    // overlay it if the new one is unconfirmed too, or to archive it if the new one is confirmed.
    const Case cases[] = {
        {"N", "Tak", "2004-05-12", "2004-05-14", false, ""},  // arrives on its departure day
        {"N", "Tak", "2004-05-08", "2004-05-10", false, ""},  // leaves on its arrival day
        {"N", "Nie", "2004-05-11", "2004-05-14", true, inna},
        {"T", "Tak", "2004-05-11", "2004-05-14", false, potw},
        {"T", "Tak", "2004-05-09", "2004-05-13", true, potw},
        {"T", "Nie", "2004-05-11", "2004-05-14", false, Pytanie_nalozenia},
        {"T", "Nie", "2004-05-11", "2004-05-14", true, Pytanie_archiwum},
    };
    int nr = 10;
    for (const Case& c : cases) {
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        Rez r;
        r.nr = ++nr, r.potwierdz = c.istniejaca, r.pokoje = {101, 102};
        reservation(r);
        choose({102, 103});
        Wynik_zapisu w;
        const QString odmowa = refusal(
            [&] { w = Zapisz_rezerwacje(st(), form(c.od, c.do_, c.potwierdzona), false, conditions(c.overbooking)); });
        // On a refusal w is never assigned, so the two outcomes cannot mix; both empty means the
        // save went through.
        const QString got = !odmowa.isEmpty() ? odmowa : w.pytanie;
        EXPECT_EQ(got, c.expected) << c.overbooking.toStdString() << " " << c.od.toStdString();
        // A question writes as little as a refusal: the second row appears only when the save went
        // through.
        EXPECT_EQ(number("select count(*) from L_REZERWA"), c.expected.isEmpty() ? 2 : 1);
    }
}

// Passes true for consent in each save, as if the user had agreed to the question, and shows how
// far that agreement reaches.
TEST_F(Zapis, ConsentOverlaysOrArchivesUnconfirmedOnlyAfterTheStayCheck) {
    Rez r;
    r.potwierdz = "Nie", r.pokoje = {101};
    const int stara = reservation(r);
    choose({101});
    // Unconfirmed over unconfirmed: both stay.
    const Wynik_zapisu a = Zapisz_rezerwacje(st(), form("2004-05-11", "2004-05-13"), true, conditions("T"));
    EXPECT_TRUE(a.pytanie.isEmpty());
    EXPECT_EQ(number("select count(*) from L_REZERWA where ARCH = 'N'"), 2);
    // Removes the overlay again, so that the old reservation is the only one left to collide with
    // in the next part.
    sql("delete from L_POKREZ where ID_REZ = :I", {{"I", a.id_rez}});
    sql("delete from L_REZERWA where ID_REZ = :I", {{"I", a.id_rez}});

    // Confirmed over unconfirmed, but a stay holds the room: refused and nothing archived.
    const int pb = [&] {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH) values ('2004-05-12', '2004-05-15', 'N') returning ID_PB");
        q.execute();
        return int(q.asInt("ID_PB"));
    }();
    // The stay of 12 to 15 May now holds room 101, which takes the night of the 12th from the
    // form's 11 to 13 May.
    sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:I, 101, 1)", {{"I", pb}});
    EXPECT_EQ(refusal([&] { Zapisz_rezerwacje(st(), form("2004-05-11", "2004-05-13", true), true, conditions("T")); }),
              "Wybrany okres pokrywa się z terminem pobytu !");
    // Nothing was rolled back after the refusal, so this is what the save itself left: the old
    // reservation is still active.
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", stara}}), QStringList{"N"});

    // Without the stay the same save archives the unconfirmed one.
    sql("update L_POBYT set ARCH = 'T'");
    const Wynik_zapisu b = Zapisz_rezerwacje(st(), form("2004-05-11", "2004-05-13", true), true, conditions("T"));
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", stara}}), QStringList{"T"});
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", b.id_rez}}), QStringList{"N"});
}

// The save writes the reservation's rooms, its list text and the default board plan.
TEST_F(Zapis, NewReservationRowsRoomsAndBoard) {
    // The board settings are set before Ustawienia_z_kopii is called below, and the expected plan
    // follows from them.
    Ob_sn = "T", Wyz_1A = "N", Wyz_1B = "T";
    // Chosen out of order; the stored list below reads 101,103.
    choose({103, 101});
    Dane_rezerwacji d = form("2004-05-10", "2004-05-12", true);
    d.metoda = "wg osobonoclegów", d.cena = Kwota::z_tekstu("100"), d.koszt = Kwota::z_tekstu("400");
    d.uwagi = "Późny przyjazd";
    Warunki_zapisu w = conditions();
    w.wyz = wyzywienie::Ustawienia_z_kopii();
    const Wynik_zapisu r = Zapisz_rezerwacje(st(), d, false, w);
    // Several columns in one text, so a single comparison covers them: 100 and 400 become 10000
    // and 40000 grosze, the price by person-night is stored as T, and the date is the fixed today.
    EXPECT_EQ(column("select LISTA_POK || ';' || POTWIERDZ || ';' || ROZL_OSNOC || ';' || cast(CENA_OSNOC * 100 as"
                     " bigint) || ';' || cast(PRZEWID * 100 as bigint) || ';' || DATA_REZ || ';' || ARCH as R"
                     " from L_REZERWA where ID_REZ = :I",
                     "R", {{"I", r.id_rez}}),
              QStringList{"101,103;Tak;T;10000;40000;2004-05-01;N"});
    EXPECT_EQ(column("select UWAGI_REZ from L_REZERWA where ID_REZ = :I", "UWAGI_REZ", {{"I", r.id_rez}}),
              QStringList{"Późny przyjazd"});
    EXPECT_EQ(column("select NR_POK from L_POKREZ where ID_REZ = :I order by NR_POK", "NR_POK", {{"I", r.id_rez}}),
              QStringList({"101", "103"}));
    // Breakfast on the days after a night only.
    EXPECT_EQ(column("select DATA || ':' || MENU_1 as R from L_WYZYW where ID_REZ = :I order by DATA", "R",
                     {{"I", r.id_rez}}),
              QStringList({"2004-05-10:0", "2004-05-11:2", "2004-05-12:2"}));
    // These globals outlive the test, so they are switched off again for the tests that follow.
    Ob_sn = "N", Wyz_1B = "N";
}

// Edit: a longer period gets board days with the default plan; the days kept keep their plan and
// the days left out go.
TEST_F(Zapis, EditAddsBoardDaysForALongerPeriod) {
    Ob_sn = "T", Wyz_1A = "N", Wyz_1B = "T";
    choose({101});
    Warunki_zapisu w = conditions();
    w.wyz = wyzywienie::Ustawienia_z_kopii();
    const int id = Zapisz_rezerwacje(st(), form("2004-05-10", "2004-05-12", true), false, w).id_rez;
    // A plan of 5 can only come from this change, so it marks a day that was kept and not made
    // anew.
    sql("update L_WYZYW set MENU_1 = 5 where ID_REZ = :I and DATA = '2004-05-11'", {{"I", id}});
    auto plan = [&] {
        return column("select DATA || ':' || MENU_1 as R from L_WYZYW where ID_REZ = :I order by DATA", "R",
                      {{"I", id}});
    };
    // The cases build on each other: each edit starts from the period the previous one saved. A
    // newly added first day gets 0, as no night comes before it, and other new days get 2 for the
    // two adults. A kept day is not recomputed: 10 May stays 0 even when the 9th is added in front
    // of it.
    const struct {
        QString od, do_;
        QStringList plan;
    } przypadki[] = {
        {"2004-05-10", "2004-05-14", {"2004-05-10:0", "2004-05-11:5", "2004-05-12:2", "2004-05-13:2", "2004-05-14:2"}},
        {"2004-05-09", "2004-05-13", {"2004-05-09:0", "2004-05-10:0", "2004-05-11:5", "2004-05-12:2", "2004-05-13:2"}},
        {"2004-05-11", "2004-05-12", {"2004-05-11:5", "2004-05-12:2"}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.do_.toStdString());
        // Opened afresh in each round, so the form carries the saved state and the rooms are
        // chosen again.
        Dane_rezerwacji d = Otworz_edycje_rezerwacji(st(), id, "N", "2004-05-01", false).d;
        d.przyjazd = c.od, d.wyjazd = c.do_;
        Zapisz_rezerwacje(st(), d, false, w);
        EXPECT_EQ(plan(), c.plan);
    }
    Ob_sn = "N", Wyz_1B = "N";
}

// Edit: the advance's change against the net of the cash rows, titled with the reservation's own
// number and year.
TEST_F(Zapis, EditBooksTheDifferenceOfTheAdvance) {
    struct Case {
        QString zal, forma;
        QStringList nowe;
    };
    // The cash rows below net to 150 - 50 = 100. Raising the advance to 150 books the missing 50,
    // dropping it to 0 by transfer pays back 100, and leaving it at 100 books nothing.
    const Case cases[] = {
        {"150,00", Forma_gotowka, {"KP 5000 Zaliczka do rezerwacji nr 1/2004"}},
        {"0,00", Forma_przelew, {"BW 10000 Zwrot zaliczki do rezerwacji nr 1/2004"}},
        {"100,00", Forma_gotowka, {}},
    };
    for (const Case& c : cases) {
        sql("delete from L_KASA");
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        Rez r;
        r.pokoje = {101}, r.zal = "100", r.id_go = gosc_;
        const int id = reservation(r);
        cash(id, "KP", "150");
        cash(id, "KW", "50");
        const Edycja_rezerwacji e = Otworz_edycje_rezerwacji(st(), id, "N", "2004-05-01", false);
        Dane_rezerwacji d = e.d;
        d.zaliczka = Kwota::z_tekstu(c.zal);
        d.forma = c.forma;
        // A year later: the title still names the reservation's year.
        const Wynik_zapisu w = Zapisz_rezerwacje(st(), d, false, conditions("N", "2005-01-03"));
        QStringList all = cash_rows(id);
        // The first two are the rows inserted above. Sorting by key puts rows added by the save
        // after them, so what remains is the save's own.
        all.erase(all.begin(), all.begin() + 2);
        EXPECT_EQ(all, c.nowe) << c.zal.toStdString();
        EXPECT_EQ(w.id_kasy > 0, !c.nowe.isEmpty());
    }
}

TEST_F(Zapis, EditCopiesRoomsRecomputesAndNeverConflictsWithItself) {
    Rez r;
    // Nine persons are stored although the two rooms have four beds, so opening has to bring the
    // number down to 4.
    r.pokoje = {101, 102}, r.ilosc = 9, r.rozl = "C", r.cena = "250", r.id_go = gosc_;
    const int id = reservation(r);
    // Holds room 103 for the same days. If the leftover choice of 103 were kept when the edit
    // opens, the save would run into this reservation.
    Rez inna;
    inna.nr = 2, inna.pokoje = {103};
    reservation(inna);
    choose({103});  // what another window left in the work rows
    const Edycja_rezerwacji e = Otworz_edycje_rezerwacji(st(), id, "N", "2004-05-01", false);
    EXPECT_EQ(e.tytul, "Edycja danych o rezerwacji nr 1/2004");
    EXPECT_EQ(e.miejsca, 4);
    EXPECT_EQ(e.d.dorosli, 4);  // lowered to the beds
    EXPECT_EQ(e.d.koszt.tekst(), "250,00");
    EXPECT_EQ(column("select NR_POK from L_POZREZ where KOMP = :K order by NR_POK", "NR_POK", {{"K", Nazwa_komputera}}),
              QStringList({"101", "102"}));
    // The edited rooms are also marked in ZN_POKOI for this workstation, next to the chosen rows.
    EXPECT_EQ(column("select NR_POK from ZN_POKOI where KOMP = :K and STR = 'L' order by NR_POK", "NR_POK",
                     {{"K", Nazwa_komputera}}),
              QStringList({"101", "102"}));
    Dane_rezerwacji d = e.d;
    // The new period covers the stored one in the same rooms, and overbooking is off. The save
    // passes only because the reservation is not compared with itself.
    d.wyjazd = "2004-05-13";
    const Wynik_zapisu w = Zapisz_rezerwacje(st(), d, false, conditions());
    EXPECT_EQ(w.caly_nr, "1/2004");
    EXPECT_EQ(column("select DATA_ZAK || ' ' || ILOSC || ' ' || NR_REZ as R from L_REZERWA where ID_REZ = :I", "R",
                     {{"I", id}}),
              QStringList{"2004-05-13 4 1"});
}

// A failure at the end of a save undoes all of it: rows, cash, the board plan, held numbers.
TEST_F(Zapis, FailureAtTheLastStatementLeavesEverythingAsBefore) {
    // Prepares one row of each sort a save may touch: a reservation, its cash, its board plan and
    // a held number.
    Rez r;
    r.pokoje = {101}, r.potwierdz = "Nie", r.id_go = gosc_;
    const int id = reservation(r);
    cash(id, "KP", "100");
    sql("insert into L_WYZYW (ID_REZ, ID_PB, MENU, DATA, MENU_1) values (:R, 0, 'R', '2004-05-11', 2)", {{"R", id}});
    sql("insert into LOCK (KOD_UZYT, KOMP, REZ) values ('ADM', :K, 7)", {{"K", Nazwa_komputera}});
    choose({101});
    // The rollback after each case must return to this state, so it has to be committed; otherwise
    // the setup would vanish too.
    commit();
    sql("create exception TEST_AWARIA 'awaria'");
    // Firebird applies such definitions on commit, so the exception must be committed before
    // triggers refer to it.
    commit();
    // Fails when a held number is let go, that is when REZ goes from a number to 0. This stops the
    // new reservation, which holds 7.
    sql("create trigger TEST_AWARIA_LOCK for LOCK before update as begin"
        " if (new.REZ = 0 and old.REZ <> 0) then exception TEST_AWARIA; end");
    // Fails when a board day is added to the stored reservation. This stops the edit, whose longer
    // period needs new days.
    sql("create trigger TEST_AWARIA_WYZ for L_WYZYW before insert as begin"
        " if (new.ID_REZ = " +
        QString::number(id) + ") then exception TEST_AWARIA; end");
    commit();
    // Takes row counts of the tables a save writes to, and the contents of those where a changed
    // value would not alter the count.
    auto snapshot = [&] {
        QStringList s;
        for (const char* t : {"L_REZERWA", "L_POKREZ", "L_KASA", "L_WYZYW", "TEMP_09", "LOCK", "NUMERACJA"})
            s << QString("%1 %2").arg(t).arg(number(QString("select count(*) from ") + t));
        s << column(
            "select ID_REZ || DATA_ZAK || ARCH || cast(ZAL * 100 as bigint) as R from L_REZERWA"
            " order by ID_REZ",
            "R");
        s << column("select KOD_UZYT || KOMP || REZ || KP || BP || KW || BW as R from LOCK order by KOMP", "R");
        s << column("select TYP || '' as R from NUMERACJA order by TYP", "R");
        return s;
    };
    const QStringList before = snapshot();
    struct Case {
        const char* name;
        // A function and not a ready form, because opening the edit writes work rows and has to
        // happen inside its own case, after the previous rollback.
        std::function<Dane_rezerwacji()> form;
    };
    const Case cases[] = {
        {"new, confirmed over the unconfirmed one, with an advance",
         [&] {
             Dane_rezerwacji d = form("2004-05-11", "2004-05-13", true);
             // The same number as in the LOCK row above, so that the save has a hold to release.
             d.nr_rez = 7, d.rok = 2004, d.zaliczka = Kwota::z_tekstu("150");
             return d;
         }},
        {"edit, advance raised",
         [&] {
             Dane_rezerwacji d = Otworz_edycje_rezerwacji(st(), id, "T", "2004-05-01", false).d;
             d.zaliczka = Kwota::z_tekstu("300"), d.wyjazd = "2004-05-14";
             return d;
         }},
    };
    for (const Case& c : cases) {
        const Dane_rezerwacji d = c.form();
        // Consent is given, so the first case gets past the question about archiving and fails in
        // the trigger. The error is a database error, not a refusal.
        EXPECT_THROW(Zapisz_rezerwacje(st(), d, true, conditions("T")), db::Error) << c.name;
        Proc->IBTransaction1.rollback();
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

// Two workstations saving overlapping reservations of the same rooms at once: a room never holds
// two overlapping active reservations, and a refused save leaves nothing behind.
TEST_F(Zapis, TwoWorkstationsNeverDoubleBook) {
    // Ends the fixture's transaction: the other connections see the rooms and the guest, and the
    // counts after the joins run in a new transaction that sees what the threads committed.
    commit();
    std::atomic<int> saved{0}, refused{0};
    // Each thread has its own connection, transaction and workstation name, so the two share
    // nothing but the database and the counters.
    auto worker = [&](const QString& komp, int przesuniecie) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, "N"};
            tr.ensureStarted();
            db::Query q(c, tr);
            // Chosen once and committed; all 200 saves of the thread use these two rooms.
            q.setSql("insert into L_POZREZ (NR_POK, KOMP) select NR_POK, :K from L_POKOJE where NR_POK in (101, 102)");
            q.bind("K", komp);
            q.execute();
            tr.commit();
            for (int i = 0; i < 200; ++i) {
                // Steps of 7 within 60 days reach every start day before one repeats, and the
                // stays last 1 to 4 nights. For example i = 9 with shift 0 starts on day 63 % 60 =
                // 3, the day where the other thread begins.
                const QDate od = QDate(2004, 6, 1).addDays((i * 7 + przesuniecie) % 60);
                Dane_rezerwacji d = form(Data_tekst(od), Data_tekst(od.addDays(1 + i % 4)));
                // Each saved reservation thereby books one cash row, which the count at the end
                // relies on.
                d.zaliczka = Kwota::z_tekstu("10");
                try {
                    Zapisz_rezerwacje(s, d, false, conditions());
                    tr.commit();
                    ++saved;
                } catch (const msg::Odmowa&) {
                    // The rollback ends the refused attempt, so the next one starts in a fresh
                    // transaction.
                    tr.rollback();
                    ++refused;
                }
            }
        } catch (const std::exception& e) {
            // An exception leaving a thread would end the whole program, so it is reported as a
            // test failure instead.
            ADD_FAILURE() << e.what();
        }
    };
    std::jthread a(worker, "STAN_A", 0);
    std::jthread b(worker, "STAN_B", 3);
    a.join();
    b.join();
    // Each attempt of both threads must end as saved or refused; a thread stopped by an error
    // would leave the sum short.
    EXPECT_EQ(saved + refused, 400);
    // With both outcomes common, the threads really did compete for the same days.
    EXPECT_GT(saved.load(), 10);
    EXPECT_GT(refused.load(), 10);
    // Joins the room rows to themselves and counts overlapping active pairs. R1 < R2 takes each
    // pair once, and the strict date comparisons let one stay begin on the day another ends.
    EXPECT_EQ(number("select count(*) from L_POKREZ K1 join L_REZERWA R1 on R1.ID_REZ = K1.ID_REZ"
                     " join L_POKREZ K2 on K2.NR_POK = K1.NR_POK join L_REZERWA R2 on R2.ID_REZ = K2.ID_REZ"
                     " where R1.ID_REZ < R2.ID_REZ and R1.ARCH = 'N' and R2.ARCH = 'N'"
                     " and R1.DATA_ROZ < R2.DATA_ZAK and R2.DATA_ROZ < R1.DATA_ZAK"),
              0);
    // Each saved form leaves one reservation, two room rows, one cash row and a number of its own.
    // More rows would come from a refused save, and fewer numbers from a duplicate.
    EXPECT_EQ(number("select count(*) from L_REZERWA"), saved.load());
    EXPECT_EQ(number("select count(*) from L_POKREZ"), 2 * saved.load());
    EXPECT_EQ(number("select count(*) from L_KASA"), saved.load());
    EXPECT_EQ(number("select count(distinct NR_REZ) from L_REZERWA"), saved.load());
}

// Two workstations book one room for overlapping days while a third lengthens or moves another
// reservation of that room onto the same days, each through its real save on its own connection,
// many rounds: the room never holds two reservations for one night.
TEST_F(Zapis, TwoWorkstationsAndAThirdMovingAnotherBookingNeverDoubleBook) {
    constexpr int kRounds = 60;
    Rez r;
    // Starts on the night before round 0, so it is out of the way until the third workstation
    // moves it.
    r.od = "2005-01-09", r.do_ = "2005-01-10", r.pokoje = {101}, r.id_go = gosc_;
    const int inna = reservation(r);
    commit();
    // All three threads meet here twice in each round, before the saves and after them, so the
    // saves start together and the moving away runs while the others wait for the next round.
    std::barrier sync(3);
    std::atomic<int> saved{0}, moved{0};
    // Day n of round i. Rounds are 20 days apart, so they do not disturb each other: day 0 is 10
    // January in round 0 and 30 January in round 1.
    auto day = [](int i, int n) { return Data_tekst(QDate(2005, 1, 10).addDays(i * 20 + n)); };
    // Plays one workstation: plan gives its form for a round, and moves tells whether it edits the
    // third reservation or books a new one.
    auto workstation = [&](const QString& komp, const std::function<Dane_rezerwacji(int)>& plan, bool moves) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, "N"};
            tr.ensureStarted();
            db::Query q(c, tr);
            q.setSql("insert into L_POZREZ (NR_POK, KOMP) values (101, :K)");
            q.bind("K", komp);
            q.execute();
            tr.commit();
            for (int i = 0; i < kRounds; ++i) {
                sync.arrive_and_wait();
                try {
                    Zapisz_rezerwacje(s, plan(i), false, conditions());
                    tr.commit();
                    ++(moves ? moved : saved);
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
                // Past this point the saves of the round are finished, each committed or rolled
                // back.
                sync.arrive_and_wait();
                if (moves) {
                    // Out of the way of the next round: the days before it are free.
                    Dane_rezerwacji d = form(day(i + 1, -2), day(i + 1, -1), true);
                    // The key makes this an edit of the same reservation, so it is moved and no
                    // second one appears.
                    d.id_rez = inna;
                    Zapisz_rezerwacje(s, d, false, conditions());
                    tr.commit();
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    // The first books days 0 to 3 and the second days 2 to 5, so they always compete for the night
    // of day 2.
    std::jthread a(
        workstation, "STAN_A", [&](int i) { return form(day(i, 0), day(i, 3), true); }, false);
    std::jthread b(
        workstation, "STAN_B", [&](int i) { return form(day(i, 2), day(i, 5), true); }, false);
    // Lengthened over both periods in one round, moved into the second one in the next.
    std::jthread c(
        workstation, "STAN_C",
        [&](int i) {
            // Even rounds stretch over days -2 to 6 and collide with both bookings; odd rounds
            // take days 4 to 6 and collide with the second alone.
            Dane_rezerwacji d = i % 2 ? form(day(i, 4), day(i, 6), true) : form(day(i, -2), day(i, 6), true);
            d.id_rez = inna;
            return d;
        },
        true);
    a.join();
    b.join();
    c.join();
    // At least one booking and one move must succeed, or the check for double booking would have
    // nothing to test.
    EXPECT_GT(saved.load(), 0);
    EXPECT_GT(moved.load(), 0);
    EXPECT_EQ(number("select count(*) from L_POKREZ K1 join L_REZERWA R1 on R1.ID_REZ = K1.ID_REZ"
                     " join L_POKREZ K2 on K2.NR_POK = K1.NR_POK join L_REZERWA R2 on R2.ID_REZ = K2.ID_REZ"
                     " where R1.ID_REZ < R2.ID_REZ and R1.ARCH = 'N' and R2.ARCH = 'N'"
                     " and R1.DATA_ROZ < R2.DATA_ZAK and R2.DATA_ROZ < R1.DATA_ZAK"),
              0);
    // Each round: the first and the second overlap, so at most one of them, and the third's move
    // only where neither took its days.
    EXPECT_LE(saved.load() + moved.load(), kRounds * 2);
}

// A closure of a chosen room, or of the whole property, taking a night of the period refuses the
// save and writes nothing; one that only touches the period, or ended by today, does not.
TEST_F(Zapis, RefusesARoomClosedForANightOfThePeriod) {
    struct Case {
        int nr_pok;
        QString od, do_, refusal;
    };
    // The form covers the nights of 10 and 11 May. Room number 0 closes the whole property, and
    // the message then names the first chosen room, 101.
    const Case cases[] = {
        {102, "2004-05-11", "2004-05-12", QString::fromUtf8("Pokój nr 102 jest w tym okresie wyłączony z użytku !")},
        {0, "2004-05-09", "2004-05-11", QString::fromUtf8("Pokój nr 101 jest w tym okresie wyłączony z użytku !")},
        {102, "2004-05-12", "2004-05-14", ""},  // begins on the departure day
        {102, "2004-05-08", "2004-05-10", ""},  // ends on the arrival day
        {102, "2004-04-20", "2004-05-01", ""},  // ended by today
    };
    for (const Case& c : cases) {
        // Each case starts with its own closure alone; the row with key 0 is left in place.
        sql("delete from L_BEZCZYN where ID_BEZ <> 0");
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (:N, :A, :B)",
            {{"N", c.nr_pok}, {"A", c.od}, {"B", c.do_}});
        choose({101, 102});
        EXPECT_EQ(refusal([&] { Zapisz_rezerwacje(st(), form("2004-05-10", "2004-05-12"), false, conditions()); }),
                  c.refusal)
            << c.nr_pok << " " << c.od.toStdString();
        // A refused save leaves no reservation, and a closure that takes no night lets exactly one
        // through.
        EXPECT_EQ(number("select count(*) from L_REZERWA"), c.refusal.isEmpty() ? 1 : 0);
    }
}

// A closure added on one workstation and a reservation saved on another for the same room and
// days at the same moment, each through its real save: exactly one of them is written.
TEST_F(Zapis, ClosureAndReservationRaceLeavesOne) {
    // The two threads use connections of their own and see committed rows only.
    commit();
    constexpr int kRounds = 30;
    std::barrier sync(2);
    // Two nights every three days: 1 to 3 January, then 4 to 6 January. The rounds do not overlap,
    // so a refusal can come only from the other thread's write in the same round.
    auto period = [](int i) {
        const QDate d = QDate(2005, 1, 1).addDays(i * 3);
        return std::pair{Data_tekst(d), Data_tekst(d.addDays(2))};
    };
    // Adds the closures. It passes the barrier once per round, just as the booking thread does; if
    // one loop met it less often, the other would wait forever.
    auto closer = [&] {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", "STAN_A", "N"};
            for (int i = 0; i < kRounds; ++i) {
                const auto [od, do_] = period(i);
                sync.arrive_and_wait();
                try {
                    bezczynnosc::Dodaj(s, false, "102", od, do_);
                    tr.commit();
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    auto booker = [&] {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", "STAN_B", "N"};
            tr.ensureStarted();
            db::Query q(c, tr);
            q.setSql("insert into L_POZREZ (NR_POK, KOMP) values (102, 'STAN_B')");
            q.execute();
            // Committed before the first round, so a rollback after a refused save does not lose
            // the chosen room.
            tr.commit();
            for (int i = 0; i < kRounds; ++i) {
                const auto [od, do_] = period(i);
                sync.arrive_and_wait();
                try {
                    Zapisz_rezerwacje(s, form(od, do_, true), false, conditions());
                    tr.commit();
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    // Both must be finished before the rows are counted, which the joins make sure of.
    std::jthread a(closer), b(booker);
    a.join();
    b.join();
    for (int i = 0; i < kRounds; ++i) {
        const auto [od, do_] = period(i);
        const qint64 zamkniete =
            number("select count(*) from L_BEZCZYN where NR_POK = 102 and DATA_ROZ = :A", {{"A", od}});
        const qint64 rezerwacje = number("select count(*) from L_REZERWA where DATA_ROZ = :A", {{"A", od}});
        // A sum of 2 would mean that both got the room, and 0 that each was refused because of the
        // other.
        EXPECT_EQ(zamkniete + rezerwacje, 1) << od.toStdString();
    }
}

}  // namespace

// Wake-up calls: booking a range of days, the hour, the done toggle and the calls due at a moment.
#include "core/Teksty.h"
#include "core/Usuwanie.h"
#include "platform/messages/Odmowa.h"
#include "services/Budzenia.h"
#include "services/Parking.h"
#include "tests/services/UslugiFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <functional>

using namespace uslugi;

namespace {

const QString Zla_godzina = QStringLiteral("Musisz podać poprawnie godzinę !!!");

}  // namespace

// The hour may have one digit or a leading blank and is padded, so " 7:05" becomes 07:05. Minutes
// need two digits, and values past 23:59, signs, letters and trailing blanks are refused.
TEST(Budzenia, HourIsKeptWithTwoDigitsEach) {
    const std::pair<const char*, const char*> cases[] = {
        {"07:00", "07:00"}, {" 7:05", "07:05"}, {"7:05", "07:05"}, {"23:59", "23:59"}, {"00:00", "00:00"},
        {"24:00", ""},      {"07:60", ""},      {"7:5", ""},       {"", ""},           {"  :  ", ""},
        {"x7:00", ""},      {"0700", ""},       {"-1:00", ""},     {"07:0 ", ""},
    };
    for (const auto& [tekst, godz] : cases) {
        SCOPED_TRACE(tekst);
        // An empty expected value marks an input that must be refused rather than converted.
        if (*godz)
            EXPECT_EQ(Godzina_budzenia(tekst), godz);
        else
            EXPECT_EQ(refusal([&] { Godzina_budzenia(tekst); }), Zla_godzina);
    }
}

TEST(Budzenia, PromptNamesTheTelephoneWhenTheRoomHasOne) {
    Budzenie_nalezne b{1, "07:00", 101, "21", "Jan Lis"};
    EXPECT_EQ(Tytul_budzenia(b), "Budzenie - godz.07:00");
    EXPECT_EQ(Tekst_budzenia(b), "Nr tel. 21, pokój 101, p.Jan Lis");
    // Without a number the telephone part is dropped and the room opens the sentence, hence the
    // capital letter in "Pokój".
    b.nr_tel.clear();
    EXPECT_EQ(Tekst_budzenia(b), "Pokój 101, p.Jan Lis");
}

// Both ends of the range count, so 3 to 5 March gives three calls. The ranges also cross a leap
// day (28 February to 1 March 2024 is three days) and a year's end, and one covers a single day.
TEST_F(UslugiTest, BookingWritesOneCallPerDayOfTheRange) {
    // The stay is long enough to contain every range below.
    const int ob = obsada(pobyt("2023-12-30", "2024-03-06"), 101, 1, gosc("Anna Nowak"));
    struct Case {
        const char* od;
        const char* do_;
        QStringList dni;
    };
    const Case cases[] = {
        {"2024-03-03", "2024-03-05", {"2024-03-03", "2024-03-04", "2024-03-05"}},
        {"2024-02-28", "2024-03-01", {"2024-02-28", "2024-02-29", "2024-03-01"}},
        {"2023-12-31", "2024-01-01", {"2023-12-31", "2024-01-01"}},
        {"2024-03-06", "2024-03-06", {"2024-03-06"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.od);
        // Clears the calls of the previous case, as all cases share one transaction and the read
        // below takes every call.
        sql("delete from L_BUDZENIA where ID_BU <> 0");
        // The return value is the number of calls written, one per day of the range.
        EXPECT_EQ(Zapisz_budzenia(st(), {101, ob, c.od, c.do_, " 6:45"}), c.dni.size());
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select DATA_BU, GODZ_BU, WYK, ID_OB from L_BUDZENIA where ID_BU <> 0 order by DATA_BU");
        QStringList dni;
        for (q.open(); !q.eof(); q.next()) {
            dni << q.asString("DATA_BU");
            EXPECT_EQ(q.asString("GODZ_BU"), "06:45");
            EXPECT_EQ(q.asString("WYK"), "N");
            EXPECT_EQ(q.asInt("ID_OB"), ob);
        }
        EXPECT_EQ(dni, c.dni);
    }
}

TEST_F(UslugiTest, FaultyBookingIsRefusedAndWritesNothing) {
    const int pb = pobyt("2024-03-01", "2024-03-10");
    const int ob = obsada(pb, 101, 1, gosc("Anna Nowak"));
    // A valid booking; each case alters one field of a copy, so the refusal can be traced to that
    // field. Room 102 is refused with the message about the guest because the occupant belongs to
    // room 101.
    const Nowe_budzenie dobre{101, ob, "2024-03-03", "2024-03-05", "07:00"};
    struct Case {
        std::function<void(Nowe_budzenie&)> zmien;
        QString tekst;
    };
    const Case cases[] = {
        {[](Nowe_budzenie& b) { b.nr_pok = 0; }, "Musisz wybrać pokój !!!"},
        {[](Nowe_budzenie& b) { b.id_ob = 0; }, "Musisz wybrać gościa !!!"},
        {[](Nowe_budzenie& b) { b.nr_pok = 102; }, "Musisz wybrać gościa !!!"},  // not in that room
        {[](Nowe_budzenie& b) { b.godz = "24:00"; }, Zla_godzina},
        {[](Nowe_budzenie& b) { b.od = "2024-03-06"; }, "Data „Od:” nie może być późniejsza niż „do” !!!"},
    };
    for (const Case& c : cases) {
        Nowe_budzenie b = dobre;
        c.zmien(b);
        EXPECT_EQ(refusal([&] { Zapisz_budzenia(st(), b); }), c.tekst);
    }
    // refusal() does not roll back, so a call written before a refusal would still be counted
    // here.
    EXPECT_EQ(number("select count(*) from L_BUDZENIA where ID_BU <> 0"), 0);
}

// Starting from N, three turns must give T, N and T. No expected mark is passed, so each turn goes
// from whatever the row holds.
TEST_F(UslugiTest, DoneToggleSwitchesBothWays) {
    sql("insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (1, '2024-03-03', '07:00', 'N')");
    const qint64 id = number("select max(ID_BU) from L_BUDZENIA");
    for (const char* wyk : {"T", "N", "T"}) {
        Przelacz_wykonanie(st(), id);
        EXPECT_EQ(number("select count(*) from L_BUDZENIA where ID_BU = :I and WYK = :W", {{"I", id}, {"W", wyk}}), 1);
    }
}

// Due calls of today at a moment: pending, not later than the time, of occupants that still exist.
TEST_F(UslugiTest, CallsAreDueFromTheirMinuteOnEarliestFirst) {
    const QString dzis = "2024-03-11";
    const int pb = pobyt("2024-03-10", "2024-03-13");
    // Leaves Ewa's room without a telephone, so the expected texts cover both forms of the prompt.
    sql("update L_POKOJE set NR_TEL = null where NR_POK = 102");
    const int anna = obsada(pb, 101, 1, gosc("Anna Nowak"));
    const int ewa = obsada(pb, 102, 1, gosc("Ewa Lis"));
    // Adds a call directly, bypassing the booking checks; this allows calls that are already done
    // or have no occupant. Unless told otherwise the call is pending.
    auto budzenie = [&](int ob, const QString& data, const QString& godz, const QString& wyk = "N") {
        sql("insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (:O, :D, :G, :W)",
            {{"O", ob}, {"D", data}, {"G", godz}, {"W", wyk}});
    };
    budzenie(anna, dzis, "07:00");
    budzenie(ewa, dzis, "06:30");
    budzenie(ewa, dzis, "06:00", "T");          // done
    budzenie(anna, "2024-03-12", "06:00");      // tomorrow
    budzenie(anna, "2024-03-10", "06:00");      // yesterday
    // The sum of both keys plus 100 is above either one, so it matches no occupant.
    budzenie(anna + ewa + 100, dzis, "06:00");  // the occupant is gone

    // Ewa's call at 06:30 is due at 06:30 but not at 06:29, and stays due for the rest of the day
    // until marked. It comes before Anna's although it was inserted after hers.
    const std::pair<const char*, QStringList> cases[] = {
        {"06:29", {}},
        {"06:30", {"Pokój 102, p.Ewa Lis"}},
        {"06:59", {"Pokój 102, p.Ewa Lis"}},
        {"07:00", {"Pokój 102, p.Ewa Lis", "Nr tel. 201, pokój 101, p.Anna Nowak"}},
        {"23:59", {"Pokój 102, p.Ewa Lis", "Nr tel. 201, pokój 101, p.Anna Nowak"}},
    };
    for (const auto& [czas, teksty] : cases) {
        QStringList wynik;
        for (const Budzenie_nalezne& b : Nalezne_budzenia(st(), dzis, czas)) wynik << Tekst_budzenia(b);
        EXPECT_EQ(wynik, teksty) << czas;
    }

    // Marked done, a call is due no more.
    const auto nalezne = Nalezne_budzenia(st(), dzis, "07:00");
    // Stops the test if the size is wrong, because the next line reads the second element.
    ASSERT_EQ(nalezne.size(), 2);
    // The second due call is Anna's at 07:00, so only the one at 06:30 may remain.
    Wykonaj_budzenie(st(), nalezne[1].id_bu);
    ASSERT_EQ(Nalezne_budzenia(st(), dzis, "07:00").size(), 1);
    EXPECT_EQ(Nalezne_budzenia(st(), dzis, "07:00")[0].godz, "06:30");
}

// The mark of a wake-up call turned against another workstation: turns it first, deletes it,
// holds it, nothing; refused, or turned from what the list showed.
TEST(Budzenie_rownolegle, TheMarkTurnsFromWhatTheListShowed) {
    using rownolegle::Inne;
    // Set when the row is prepared and read by the other callbacks through references, so
    // preparing must come first.
    qint64 id = 0;
    rownolegle::Forma f;
    f.nazwa = "wake-up call";
    f.przygotuj = [&](Stanowisko& s) {
        id = rownolegle::Wstaw(s,
                               "insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (8, '2026-03-11', '07:00',"
                               " 'N') returning ID_BU");
    };
    f.otworz = [](Stanowisko&) {};  // the list shows the call pending
    // The third argument is the mark the list showed. If the other workstation has already turned
    // N to T, this save still expects N and is refused; turning blindly would set the call back to
    // N.
    f.zapisz = [&](Stanowisko& s) { uslugi::Przelacz_wykonanie(s, id, "N"); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) { uslugi::Przelacz_wykonanie(o, id, "N"); };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, "BUDZ", int(id))); };
    // Holds the row by a lock alone, so the mark is still N and only the waiting or refusal of the
    // save is put to the test.
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from L_BUDZENIA where ID_BU = :I with lock", {{"I", id}});
        return {};
    };
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(s, "select 'B ' || GODZ_BU || ' ' || WYK from L_BUDZENIA where ID_BU <> 0");
    };
    f.zapisane = [] { return QStringList{"B 07:00 T"}; };
    // A turned mark and a deleted call give the same refusal: in both cases no row with the
    // expected mark is left to turn.
    f.odmowa[Inne::Edytuje] = uslugi::Budzenie_zmienione;
    f.odmowa[Inne::Usuwa] = uslugi::Budzenie_zmienione;
    rownolegle::Sprawdz_forme(f);
}

// The settings tables: their rows, the copies loaded from them, and the save as one unit.
#include "admin/Ustawienia.h"
#include "core/Ustawienia.h"
#include "platform/db/Trace.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

namespace {

// The tests load a snapshot of the SYSTEM, SYSTEM_2 and TEMP tables, change it by column name,
// save it and compare what the tables then hold. wczytane() supplies the snapshot, and zapisz()
// saves it in one action and folds the outcome into a number. A refused save is therefore told by
// -1, by the messages in `rec` and by table dumps equal to those taken before. The loaded copies
// are globals, so each test ends by clearing them. The concurrent test at the end hands the same
// load and save to a shared scenario runner.
class Ustawienia : public AdminTest {
protected:
    // Globals such as Taksa_1 outlast the fixture object; without this a value loaded by one test
    // would still be there in the next.
    void TearDown() override {
        Wyczysc_ustawienia();
        AdminTest::TearDown();
    }
    // One list for all three tables, so a single comparison catches a change in any of them.
    static QStringList trzy_tabele() { return wiersze("SYSTEM") + wiersze("SYSTEM_2") + wiersze("TEMP"); }
    // The snapshot is copied out of the action and used after it has ended. A failed load marks
    // the test as failed but still returns an empty snapshot.
    Ustawienia_tabel wczytane() {
        Ustawienia_tabel u;
        EXPECT_TRUE(akcja([&](Stanowisko& st) { u = Wczytaj_tabele_ustawien(st); }));
        return u;
    }
    // Saves; the number of OVERBOOKING runs, -1 when the save failed.
    int zapisz(const Ustawienia_tabel& u) {
        // The trace has to exist before the save starts, as it is asked afterwards for the
        // statements run in between.
        db::Trace trace;
        // A separate -1 keeps a failed save apart from a good one without OVERBOOKING; a test that
        // expects 0 checks both things at once.
        if (!akcja([&](Stanowisko& st) { Zapisz_tabele_ustawien(st, u); })) return -1;
        int n = 0;
        for (const auto& s : trace.statements())
            if (s.sql.startsWith("EXECUTE PROCEDURE OVERBOOKING")) ++n;
        return n;
    }
};

TEST_F(Ustawienia, FreshDatabaseHasOneRowInEachSettingsTableAndTheCopiesFollowIt) {
    for (const char* t : {"SYSTEM", "SYSTEM_2", "TEMP", "FIRMA", "GUS"})
        EXPECT_EQ(policz(QStringLiteral("select count(*) from %1").arg(t)), 1) << t;
    // One update for each table, so the copies checked below come from all three sources.
    Wykonaj_sql("update SYSTEM set TK_1 = 2.50, NR_TK = 2");
    Wykonaj_sql("update SYSTEM_2 set ZWLOKA_TK = 'T', CENA_OSNOC = 120.5");
    Wykonaj_sql("update TEMP set DF_KOMP = 'RECEPCJA'");
    // The updates above change only the tables; the globals follow when they are loaded again.
    Wczytaj_ustawienia();
    // Exact comparison of doubles works here because 2.5 and 120.5 have exact binary forms.
    EXPECT_EQ(Taksa_1, 2.5);
    EXPECT_EQ(Nr_taksy, 2);
    EXPECT_EQ(Zwloka_taksy, "T");
    EXPECT_EQ(Cena_osobonoclegu, 120.5);
    EXPECT_EQ(Komputer_drukarki_fisk, "RECEPCJA");
}

TEST_F(Ustawienia, LoadAndSaveUnchangedLeavesTheThreeTablesByteIdentical) {
    // A line break, Polish letters, a zero and a null are values that a careless round trip would
    // alter.
    Wykonaj_sql_blob("update SYSTEM_2 set UWAGI_DOK = :p1, CENA_OSNOC = 0", "Dziękujemy\nza pobyt");
    Wykonaj_sql("update SYSTEM set TK_2 = 2.5, DODATKI_2 = null");
    const QStringList przed = trzy_tabele();
    // This must be an ASSERT: after a failed save the tables would be unchanged too, and the
    // comparison below would pass for the wrong reason.
    ASSERT_EQ(zapisz(wczytane()), 0);
    EXPECT_EQ(trzy_tabele(), przed);
}

TEST_F(Ustawienia, SaveWritesTheChangedValuesExactly) {
    // The changes cover all three tables and the amount, text and number setters. The caller names
    // only the column; which table it belongs to is left to the save.
    Ustawienia_tabel u = wczytane();
    // The amount is typed with a decimal comma, "12,34", and reads back from the database as
    // 12.34.
    u.ustaw_kwote("TK_1", Kwota::z_tekstu("12,34"));
    u.ustaw_tekst("ZWLOKA_TK", "N");
    u.ustaw_tekst("DF_KOMP", "KASA-1");
    u.ustaw_tekst("UWAGI_DOK", "Linia 1\nLinia 2");
    u.ustaw_liczbe("PL_SN", 0);
    ASSERT_EQ(zapisz(u), 0);
    EXPECT_EQ(tekst("select TK_1 from SYSTEM"), "12.34");
    EXPECT_EQ(tekst("select ZWLOKA_TK from SYSTEM_2"), "N");
    EXPECT_EQ(tekst("select UWAGI_DOK from SYSTEM_2"), "Linia 1\nLinia 2");
    EXPECT_EQ(tekst("select PL_SN from SYSTEM_2"), "0");
    EXPECT_EQ(tekst("select DF_KOMP from TEMP"), "KASA-1");
}

// A code of a service marked "Połącz" is refused, the first in the window's order, and nothing of
// the save is written.
TEST_F(Ustawienia, LinkedServiceCodeIsRefusedAndNothingChanges) {
    // Only LACZ is both a service (type U) and linked (L = 'T'). ZWYKLA fails the second condition
    // and TOWAR the first, so neither may be refused.
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, L) values (901, 'U', 'LACZ', 'Pakiet', 'T')");
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, L) values (902, 'U', 'ZWYKLA', 'Zwykła', 'N')");
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, L) values (903, 'T', 'TOWAR', 'Towar', 'T')");
    const struct {
        // Each column listed gets the linked code. Where two are listed the message belongs to the
        // second: KOD_WZ with KOD_TEL reports the telephone service, which shows that KOD_TEL is
        // checked before KOD_WZ.
        std::vector<const char*> kolumny;
        QString komunikat;
    } przypadki[] = {
        {{"USLUGA_L1"}, "Musisz wybrać inny kod usługi łączonej !"},
        {{"KOD_WZ", "KOD_TEL"}, "Musisz wybrać inny kod usługi połączeń telefonicznych !"},
        {{"KOD_DEP", "KOD_PB"}, "Musisz wybrać inny kod usługi hotelowej !"},
        {{"KOD_PARK"}, "Musisz wybrać inny kod usługi dla parkingu !"},
        {{"KOD_WZ"}, "Musisz wybrać inny kod usługi dla wyżywienia !"},
        {{"KOD_DEP"}, "Musisz wybrać inny kod usługi depozytu !"},
    };
    const QStringList przed = trzy_tabele();
    for (const auto& p : przypadki) {
        // A fresh snapshot for each case, or the linked codes of earlier cases would pile up and
        // change which message comes first.
        Ustawienia_tabel u = wczytane();
        // A valid change travels with the refused code, so a partly written save would show up in
        // the dump compared after the loop.
        u.ustaw_kwote("TK_1", Kwota::z_tekstu("3"));
        for (const char* k : p.kolumny) u.ustaw_tekst(k, "LACZ");
        EXPECT_EQ(zapisz(u), -1) << p.kolumny.front();
        // Exactly one message is expected even when two columns hold a linked code: checking stops
        // at the first.
        EXPECT_EQ(rec.texts(), QStringList{p.komunikat});
    }
    EXPECT_EQ(trzy_tabele(), przed);

    // A plain service, a linked goods article and an unknown code pass.
    Ustawienia_tabel u = wczytane();
    u.ustaw_tekst("USLUGA_L1", "ZWYKLA");
    u.ustaw_tekst("KOD_PB", "TOWAR");
    u.ustaw_tekst("KOD_WZ", "NIKT");
    EXPECT_EQ(zapisz(u), 0);
}

// The hotel day's hours are stored as "HH:MM" (blank as empty); a day that starts before the
// previous one ends, or an hour that is none, is refused and nothing is written.
TEST_F(Ustawienia, TheHotelDayMayNotStartBeforeThePreviousOneEnds) {
    // Equal hours pass, and a start one minute short, 12:00 against 12:01, does not. " 9:30" is
    // padded to "09:30" and so equals its end. A lone ":" is a blank hour: as the end it is stored
    // empty, but as the start it is refused when an end of 12:00 is given.
    const struct {
        const char *poczatek, *koniec;
        const char *zapisany_poczatek, *zapisany_koniec;  // nullptr: refused with `komunikat`
        QString komunikat;
    } przypadki[] = {
        {"14:00", "12:00", "14:00", "12:00", {}},
        {"12:00", "12:00", "12:00", "12:00", {}},
        {" 9:30", "09:30", "09:30", "09:30", {}},
        {"14:00", ":", "14:00", "", {}},
        {"12:00", "12:01", nullptr, nullptr, Doba_przed_koncem_poprzedniej},
        {"10:00", "12:00", nullptr, nullptr, Doba_przed_koncem_poprzedniej},
        {" 9:00", "12:00", nullptr, nullptr, Doba_przed_koncem_poprzedniej},
        {":", "12:00", nullptr, nullptr, Doba_przed_koncem_poprzedniej},
        {"24:00", "12:00", nullptr, nullptr, Zla_godzina_doby.arg("początku")},
        {"14:00", "12:61", nullptr, nullptr, Zla_godzina_doby.arg("końca")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.poczatek) + "-" + p.koniec);
        // Accepted cases store their hours, so each case starts again from the same valid pair.
        // The dump and the snapshot below must be taken after this reset.
        Wykonaj_sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        const QStringList przed = trzy_tabele();
        Ustawienia_tabel u = wczytane();
        u.ustaw_tekst("ROZ_D", p.poczatek);
        u.ustaw_tekst("ZAK_D", p.koniec);
        if (!p.zapisany_poczatek) {
            EXPECT_EQ(zapisz(u), -1);
            EXPECT_EQ(rec.texts(), QStringList{p.komunikat});
            EXPECT_EQ(trzy_tabele(), przed);
            continue;
        }
        EXPECT_EQ(zapisz(u), 0);
        // The hours are checked in a newly loaded snapshot, since `u` was given them as typed, for
        // example " 9:30".
        const Ustawienia_tabel z = wczytane();
        EXPECT_EQ(z.tekst("ROZ_D"), p.zapisany_poczatek);
        EXPECT_EQ(z.tekst("ZAK_D"), p.zapisany_koniec);
    }
}

// A statement of the last table that fails takes the earlier tables' writes back with it.
TEST_F(Ustawienia, FailedSaveOfTheLastTableLeavesTheEarlierOnesUnchanged) {
    const QStringList przed = trzy_tabele();
    Ustawienia_tabel u = wczytane();
    // One change for each table: TK_1 in SYSTEM, OVERBOOK in SYSTEM_2 and DF_KOMP in TEMP. The
    // first two are valid and would remain if the tables were saved separately.
    u.ustaw_kwote("TK_1", Kwota::z_tekstu("7"));
    u.ustaw_tekst("OVERBOOK", "T");
    u.ustaw_tekst("DF_KOMP", QString(60, 'K'));  // longer than the column
    EXPECT_EQ(zapisz(u), -1);
    EXPECT_EQ(trzy_tabele(), przed);
}

// OVERBOOKING runs only when overbooking is switched on at this save.
TEST_F(Ustawienia, OverbookingRunsOnceWhenSwitchedOnAndNotWhenLeftOnOrOff) {
    // The order of the rows matters: each `kopia` equals the value the row before it stored, so
    // from the second row on the global and the column agree.
    const struct {
        const char* kopia;
        const char* nowy;
        int przebiegi;
    } przypadki[] = {{"N", "T", 1}, {"T", "T", 0}, {"T", "N", 0}, {"N", "N", 0}};
    for (const auto& p : przypadki) {
        // The earlier state is put into the global by hand, because wczytane() fills only its own
        // snapshot.
        Overbooking = p.kopia;
        Ustawienia_tabel u = wczytane();
        u.ustaw_tekst("OVERBOOK", p.nowy);
        EXPECT_EQ(zapisz(u), p.przebiegi) << p.kopia << p.nowy;
        EXPECT_EQ(tekst("select OVERBOOK from SYSTEM_2"), p.nowy);
    }
}

TEST(Ustawienia_teksty, YesNoAndChargingChoicesStoreTheirLetters) {
    EXPECT_EQ(Z_tak_nie("Tak"), "T");
    // The match is exact and case-sensitive; whatever is not "Tak" becomes "N".
    for (const QString t : {"tak", "Nie", "", "TAK"}) EXPECT_EQ(Z_tak_nie(t), "N") << t.toStdString();
    EXPECT_EQ(Tak_nie("T"), "Tak");
    EXPECT_EQ(Tak_nie("x"), "Nie");
    for (const QString l : {"B", "T", "N", "C"}) EXPECT_EQ(Litera_sposobu_rozliczania(Tekst_sposobu_rozliczania(l)), l);
    // The two directions treat unknown input differently: an unknown text becomes the letter "B",
    // an unknown letter an empty text.
    EXPECT_EQ(Litera_sposobu_rozliczania("inny"), "B");
    EXPECT_EQ(Tekst_sposobu_rozliczania("Q"), "");
}

TEST(Ustawienia_teksty, NumberingLettersMapToPatternsAndBack) {
    // Patterns 4, 5 and 6 each have two letters, a plain and a monthly one: M and T are both
    // pattern 4. The way back to a letter therefore needs the pattern and the monthly flag
    // together.
    const struct {
        const char* litera;
        int wzor;
        bool miesieczna;
        int pole;
    } przypadki[] = {{"N", 1, false, 0}, {"K", 2, false, 1}, {"L", 3, false, 2}, {"M", 4, false, 0}, {"D", 5, false, 3},
                     {"E", 6, false, 4}, {"T", 4, true, 0},  {"X", 5, true, 3},  {"Y", 6, true, 4}};
    for (const auto& p : przypadki) {
        const Wzor_numeracji w = Wzor_z_litery(p.litera);
        EXPECT_EQ(w.wzor, p.wzor) << p.litera;
        EXPECT_EQ(w.miesieczna, p.miesieczna) << p.litera;
        EXPECT_EQ(Litera_wzoru(p.wzor, p.miesieczna), p.litera);
        // The field depends on the pattern alone: D and X, both pattern 5, give 3.
        EXPECT_EQ(Pole_dodatku(p.wzor), p.pole) << p.litera;
    }
    // Pattern 0 marks a letter that is not known.
    EXPECT_EQ(Wzor_z_litery("Q").wzor, 0);
    EXPECT_EQ(Litera_wzoru(1, true), "N");  // no monthly form of "xxxx / rrrr"
}

}  // namespace

// The settings window against another workstation: saves the settings first, holds them, nothing;
// refused, or stored with the new start of the hotel day.
TEST(Ustawienia_rownolegle, ASaveBooksAgainstTheSettingsItsWindowRead) {
    using rownolegle::Inne;
    // Shared by reference between opening and saving, so the save works with what was read at
    // opening. It has to outlive the call that runs the form.
    Ustawienia_tabel u;
    rownolegle::Forma f;
    f.nazwa = "settings";
    f.przygotuj = [](Stanowisko& s) { Wykonaj(s, "update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'"); };
    f.otworz = [&](Stanowisko& s) {
        u = Wczytaj_tabele_ustawien(s);
        u.ustaw_tekst("ROZ_D", "15:00");
    };
    f.zapisz = [&](Stanowisko& s) { Zapisz_tabele_ustawien(s, u); };
    // The other workstation changes only ZAK_D and this one only ROZ_D, yet the save is refused: a
    // change to a different column of the row counts as a conflict too.
    f.inne[Inne::Edytuje] = [](Stanowisko& o) {
        Ustawienia_tabel inne = Wczytaj_tabele_ustawien(o);
        inne.ustaw_tekst("ZAK_D", "11:00");
        Zapisz_tabele_ustawien(o, inne);
    };
    // All three tables are locked, since the save covers them as one unit. The empty function
    // returned means there is no further step to run.
    f.trzymaj = [](Stanowisko& o) -> std::function<void()> {
        for (const char* t : {"SYSTEM", "SYSTEM_2", "TEMP"})
            rownolegle::Zablokuj(o, QString("select * from %1 with lock").arg(t));
        return {};
    };
    f.zrzut = [](Stanowisko& s) { return rownolegle::Wiersze(s, "select 'S ' || ROZ_D || ' ' || ZAK_D from SYSTEM"); };
    // Only the start differs from the prepared 14:00 and 12:00; the end keeps its value.
    f.zapisane = [] { return QStringList{"S 15:00 12:00"}; };
    f.odmowa[Inne::Edytuje] =
        "Ustawienia programu zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !";
    // Up to here the form has only been filled in; the callbacks run from this call.
    rownolegle::Sprawdz_forme(f);
}

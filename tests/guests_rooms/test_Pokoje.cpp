// The rooms and standards engines over a fresh database.
#include "core/Procedury.h"
#include "guests_rooms/Pokoje.h"
#include "guests_rooms/Standardy.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <functional>

namespace {

// Fixture in which the engine functions work on the transaction that SetUp starts. Raw SQL goes
// through Query4 and room reads through Query3, so a write does not replace a row still being
// read.
class Rooms : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Proc->IBTransaction1.ensureStarted();
    }
    Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "", "TESTKOMP", ""}; }
    static QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    void sql(const QString& statement) {
        Proc->Query4.setSql(statement);
        Proc->Query4.execute();
    }
    // Hands out the shared Query3, so a second call replaces the row an earlier reference was
    // showing. Read all needed fields first, or call again after a change to see the new values.
    db::Query& room(int nr) {
        db::Query& q = Proc->Query3;
        q.setSql("select * from L_POKOJE where NR_POK = :N");
        q.bind("N", nr);
        q.open();
        return q;
    }
};

TEST_F(Rooms, NumberChecksOfANewRoom) {
    auto s = st();
    // Room 12 exists beforehand so that the last case meets a duplicate.
    Dodaj_pokoj(s, "12");
    // Text that is not a whole positive number gets the same refusal as one out of range: 40000
    // lies above 32767, the highest room number. Only the empty text and a duplicate have messages
    // of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Musisz podać numer pokoju !"},
        {"0", "Taki numer pokoju nie jest dozwolony !"},
        {"-3", "Taki numer pokoju nie jest dozwolony !"},
        {"12a", "Taki numer pokoju nie jest dozwolony !"},
        {"1,5", "Taki numer pokoju nie jest dozwolony !"},
        {"40000", "Taki numer pokoju nie jest dozwolony !"},
        {"12", "Jest już pokój o tym numerze !"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(refusal([&] { Dodaj_pokoj(s, text); }), message) << text;
}

TEST_F(Rooms, NewRoomHasTheDefaults) {
    auto s = st();
    // Moves the rate away from the delivered 8, so finding 7 in the room proves the percent was
    // read from L_VAT and not fixed in the code.
    sql("update L_VAT set VAT_P = 7 where KOD_VAT = 'B'");
    EXPECT_EQ(Dodaj_pokoj(s, "14"), 14);
    db::Query& q = room(14);
    const std::pair<const char*, QVariant> expected[] = {
        {"KOD_S", "1"}, {"MIEJSCA", 2},     {"LAZ", 1},           {"TEL", 1},
        {"TV", 1},      {"NR_TEL", "14"},   {"KOD_VAT", "B"},     {"STATUS", "W"},
        {"REZ", "W"},   {"STAN_POK", "OK"}, {"CO_NAPRAWIC", ""},  {"OPIS", ""},
        {"PIETRO", 0},  {"INTERNET", 0},    {"CENA_N_1", "0.00"}, {"CENA_B_9", "0.00"},
    };
    // Both sides are compared as text, so the number 2 matches "2", while prices must show exactly
    // two decimals.
    for (const auto& [field, value] : expected) EXPECT_EQ(q.asString(field), value.toString()) << field;
    EXPECT_DOUBLE_EQ(q.asDouble("VAT_P"), 7);
}

TEST_F(Rooms, NewRoomTakesThePercentOfItsCodeFromTheRates) {
    auto s = st();
    Dodaj_pokoj(s, "15");
    EXPECT_DOUBLE_EQ(room(15).asDouble("VAT_P"), 8);  // B is 8 % in the delivered rates
}

TEST_F(Rooms, EditWritesOnlyTheDefaultPriceGroup) {
    auto s = st();
    Dodaj_pokoj(s, "20");
    QString prices;
    // Each group gets its own number as price: for 3 the piece reads ", CENA_N_3 = 3, CENA_B_3 =
    // 3". A read or write of the wrong group then shows in the value.
    for (int g = 1; g <= 9; ++g) prices += QString(", CENA_N_%1 = %1, CENA_B_%1 = %1").arg(g);
    sql("update L_POKOJE set PIETRO = 20, MIEJSCA = 12, INTERNET = 1" + prices + " where NR_POK = 20");

    // The last argument selects the price group, hence 3,00 below.
    Dane_pokoju d = Wczytaj_pokoj(s, 20, 3);
    EXPECT_EQ(d.cena_n.tekst(), "3,00");
    EXPECT_EQ(d.cena_b.tekst(), "3,00");
    EXPECT_EQ(d.miejsca, 8);  // clamped to the dialog's ranges
    EXPECT_EQ(d.pietro, 15);
    // The dialog data hold the standard's name. Saving turns it back into a code, checked as KOD_S
    // "1" below.
    EXPECT_EQ(d.standard, "Standard");
    EXPECT_TRUE(d.internet);

    d.cena_n = Kwota::z_tekstu("100");
    d.cena_b = Kwota::z_tekstu("108,5");
    d.kod_vat = "A";
    // With the telephone switched off the number is not kept: "999" is dropped and NR_TEL is
    // stored empty.
    d.tel = false;
    d.nr_tel = "999";
    d.opis = "Widok na park";
    Zapisz_pokoj(s, d, 3);

    db::Query& q = room(20);
    EXPECT_EQ(q.asString("CENA_N_3"), "100.00");
    EXPECT_EQ(q.asString("CENA_B_3"), "108.50");
    // The other eight groups still hold the numbers set at the start.
    for (int g : {1, 2, 4, 5, 6, 7, 8, 9}) {
        EXPECT_DOUBLE_EQ(q.asDouble(QString("CENA_N_%1").arg(g)), g);
        EXPECT_DOUBLE_EQ(q.asDouble(QString("CENA_B_%1").arg(g)), g);
    }
    EXPECT_DOUBLE_EQ(q.asDouble("VAT_P"), 23);  // read again from L_VAT for the code
    EXPECT_EQ(q.asInt("TEL"), 0);
    EXPECT_EQ(q.asString("NR_TEL"), "");
    // The limits applied on loading are written back: the stored 12 places become 8, and floor 20
    // becomes 15, though the test never touched either field.
    EXPECT_EQ(q.asInt("MIEJSCA"), 8);
    EXPECT_EQ(q.asInt("PIETRO"), 15);
    EXPECT_EQ(q.asString("KOD_S"), "1");
    EXPECT_EQ(q.asString("OPIS"), "Widok na park");
}

TEST_F(Rooms, EditRefusals) {
    auto s = st();
    Dodaj_pokoj(s, "21");
    sql("update L_POKOJE set STAN_POK = 'Awaria', CO_NAPRAWIC = 'kran' where NR_POK = 21");
    Dane_pokoju d = Wczytaj_pokoj(s, 21, 1);
    // A new room has a telephone by default, so an empty number is refused here, unlike in a room
    // whose telephone is switched off.
    d.nr_tel = "";
    EXPECT_EQ(refusal([&] { Zapisz_pokoj(s, d, 1); }), "Musisz podać nr telefonu do pokoju !");
    d.nr_tel = "21";
    d.kod_vat = "Q";
    EXPECT_EQ(refusal([&] { Zapisz_pokoj(s, d, 1); }), "Nie ma stawki VAT o kodzie \"Q\" !");
    d.kod_vat = "B";
    // An unknown VAT code stops the save, but an unknown standard name does not: the room is saved
    // with an empty KOD_S.
    d.standard = "Apartament";  // no standard has this name
    Zapisz_pokoj(s, d, 1);
    db::Query& q = room(21);
    EXPECT_EQ(q.asString("KOD_S"), "");
    // The state columns are not the edit's.
    EXPECT_EQ(q.asString("STAN_POK"), "Awaria");
    EXPECT_EQ(q.asString("CO_NAPRAWIC"), "kran");
}

TEST_F(Rooms, CleaningAndFaultStates) {
    auto s = st();
    Dodaj_pokoj(s, "30");
    // The result tells whether the state was switched. The same call sets cleaning and, repeated,
    // returns the room to OK.
    EXPECT_TRUE(Przelacz_sprzatanie(s, 30));
    EXPECT_EQ(Stan_pokoju(s, 30), "Sprzątanie");
    EXPECT_TRUE(Przelacz_sprzatanie(s, 30));
    EXPECT_EQ(Stan_pokoju(s, 30), "OK");

    EXPECT_EQ(Naglowek_awarii(30), "Opis awarii w pokoju nr 30");
    // An empty description is enough to put the room in the fault state.
    Zapisz_awarie(s, 30, "");
    EXPECT_EQ(Stan_pokoju(s, 30), "Awaria");
    // A fault takes precedence: the cleaning switch returns false and leaves the state alone until
    // the fault is removed.
    EXPECT_FALSE(Przelacz_sprzatanie(s, 30));
    EXPECT_EQ(Stan_pokoju(s, 30), "Awaria");
    Zapisz_awarie(s, 30, "Cieknie kran");
    EXPECT_EQ(room(30).asString("CO_NAPRAWIC"), "Cieknie kran");
    // Removing the fault clears the description as well as the state.
    Usun_awarie(s, 30);
    EXPECT_EQ(room(30).asString("STAN_POK"), "OK");
    EXPECT_EQ(room(30).asString("CO_NAPRAWIC"), "");
}

TEST_F(Rooms, FilterTexts) {
    // The flag before each text decides whether it counts, so "Wolne" and "OK" are ignored here.
    // Each active condition brings its own leading " and ", ready to be appended to an existing
    // where clause.
    EXPECT_EQ(Filtr_pokoi(false, "Wolne", false, "OK"), "");
    EXPECT_EQ(Filtr_pokoi(true, "Wolne", false, "OK"), " and (STATUS = 'W') ");
    EXPECT_EQ(Filtr_pokoi(true, "Zajęte", true, "Awaria"), " and (STATUS = 'Z')  and (STAN_POK = 'Awaria') ");
    EXPECT_EQ(Filtr_pokoi(false, "", true, "Sprzątanie"), " and (STAN_POK = 'Sprzątanie') ");
    // A state outside the known ones adds no condition, even with its flag set.
    EXPECT_EQ(Filtr_pokoi(false, "", true, "inny"), "");
}

TEST_F(Rooms, ListNeverShowsRoomZeroAndShowsRoomsWithoutStandard) {
    auto s = st();
    // Added in descending order, so the sequence checked below has to come from the order by.
    Dodaj_pokoj(s, "2");
    Dodaj_pokoj(s, "1");
    // No standard has the code Q. The room must still be listed, with an empty STAND, where an
    // inner join would lose it.
    sql("update L_POKOJE set KOD_S = 'Q' where NR_POK = 2");
    sql("update L_POKOJE set STAN_POK = 'Sprzątanie' where NR_POK = 1");
    db::Query& q = Proc->Query3;
    q.setSql(Zapytanie_pokoi() + Gdzie_listy(Warunek_pokoi(), Filtr_pokoi(false, "", false, "")) + " order by NR_POK");
    q.open();
    // After fetchAll the query stands on the first row, so room 1 is read before any next().
    ASSERT_EQ(q.fetchAll(), 2);
    EXPECT_EQ(q.asInt("NR_POK"), 1);
    EXPECT_EQ(q.asString("STAND"), "Standard");
    q.next();
    EXPECT_EQ(q.asString("STAND"), "");
    q.setSql(Zapytanie_pokoi() + Gdzie_listy(Warunek_pokoi(), Filtr_pokoi(false, "", true, "Sprzątanie")) +
             " order by NR_POK");
    q.open();
    EXPECT_EQ(q.fetchAll(), 1);
    EXPECT_EQ(q.asInt("NR_POK"), 1);
}

TEST_F(Rooms, RemovalOnlyWhenNothingRefersToTheRoom) {
    auto s = st();
    for (const char* n : {"40", "41", "42", "43"}) Dodaj_pokoj(s, n);
    // The argument is how many rooms there are, not a room number: with 1 the last room would go,
    // with 2 one remains.
    EXPECT_EQ(refusal([] { Sprawdz_usuwanie_pokoju(1); }), "Nie można usunąć wszystkich pokoi !");
    EXPECT_EQ(refusal([] { Sprawdz_usuwanie_pokoju(2); }), "");
    // One kind of reference per room: 40 in a reservation, 41 in a stay, 42 in a closure. Room 43
    // has none and is the only one that may go.
    sql("insert into L_POKREZ (ID_REZ, NR_POK) values (1, 40)");
    sql("insert into L_OBSADA (ID_OB, ID_PB, NR_POK) values (1, 1, 41)");
    sql("insert into L_BEZCZYN (ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK) values (5, 42, '2024-01-01', '2024-01-02')");
    EXPECT_EQ(refusal([&] { Usun_pokoj(s, 40); }), "Nie można usunąć pokoju, który występuje w rezerwacjach !");
    EXPECT_EQ(refusal([&] { Usun_pokoj(s, 41); }), "Nie można usunąć pokoju, który występuje w pobytach !");
    EXPECT_EQ(refusal([&] { Usun_pokoj(s, 42); }), "Nie można usunąć pokoju, który ma okresy wyłączenia z użytku !");
    Usun_pokoj(s, 43);
    EXPECT_EQ(room(43).rowCount(), 0);
    // The refused deletion left its room in place.
    EXPECT_EQ(room(42).rowCount(), 1);
}

TEST_F(Rooms, StandardsAddEditDelete) {
    auto s = st();
    EXPECT_EQ(Dodaj_standard(s, "l", "Luksus"), "L");
    // The star is refused as a code, and the lower case "l" collides with L because codes are
    // compared after conversion to upper case.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "Apartament", "Musisz podać kod standardu !"},   {"A", "", "Musisz podać nazwę standardu !"},
        {"*", "Apartament", "Nieprawidłowy kod standardu !"}, {"L", "Apartament", "Nieprawidłowy kod standardu !"},
        {"l", "Apartament", "Nieprawidłowy kod standardu !"},
    };
    for (const auto& [kod, nazwa, message] : cases)
        EXPECT_EQ(refusal([&] { Dodaj_standard(s, kod, nazwa); }), message) << kod;

    // Its own code is accepted, another standard's code is not.
    EXPECT_EQ(Popraw_standard(s, "L", "L", "Lux"), "L");
    EXPECT_EQ(Kod_standardu(s, "Lux"), "L");
    EXPECT_EQ(refusal([&] { Popraw_standard(s, "L", "1", "Lux"); }), "Nieprawidłowy kod standardu !");
    EXPECT_EQ(refusal([&] { Popraw_standard(s, "L", "*", "Lux"); }), "Nieprawidłowy kod standardu !");

    // A changed code leaves the rooms with the old one.
    Dodaj_pokoj(s, "50");
    sql("update L_POKOJE set KOD_S = 'L' where NR_POK = 50");
    // Moves the standard from L to M, while room 50 keeps the L that no standard has any more.
    EXPECT_EQ(Popraw_standard(s, "L", "m", "Lux"), "M");
    EXPECT_EQ(room(50).asString("KOD_S"), "L");
    // Standard (code 1) comes before Lux (code M), so the names are not in alphabetical order. The
    // * entry is left out.
    EXPECT_EQ(Nazwy_standardow(s), QStringList({"Standard", "Lux"}));
    Usun_standard(s, "M");
    // A name without a standard gives an empty code, not a refusal.
    EXPECT_EQ(Kod_standardu(s, "Lux"), "");
}

}  // namespace

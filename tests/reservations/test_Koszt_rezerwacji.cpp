/*
 * Checks how the price of a stay is worked out. The first test writes room prices, a room choice
 * and a day of board to the database, then adds lodging and board costs for each billing method.
 * The second needs no fixture and maps setting codes to methods and back.
 */
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "reservations/Wyzywienie.h"

#include "tests/reservations/RezerwacjeFixture.h"

namespace {

class Koszt : public RezerwacjeTest {};

TEST_F(Koszt, ByMethodWithBoardOnlyWhenCharged) {
    room(101, 2, "0");
    room(102, 2, "0");
    sql("update L_POKOJE set CENA_B_3 = 100.10 where NR_POK = 101");
    sql("update L_POKOJE set CENA_B_3 = 150.25, CENA_B_1 = 70 where NR_POK = 102");
    // Both rooms are entered under this workstation's name, so the room-price cases sum over the
    // two.
    for (int nr : {101, 102})
        sql("insert into L_POZREZ (NR_POK, KOMP) values (:N, :K)", {{"N", nr}, {"K", Nazwa_komputera}});
    // One day of board: 2 whole breakfasts at 12,50.
    sql("update SYSTEM_2 set SN_C = 12.50");
    sql("insert into TEMP_09 (KOMP, DATA, MENU_1, PL_1, STR) values (:K, '2004-05-10', 2, 1, '')",
        {{"K", Nazwa_komputera}});
    struct Case {
        QString metoda, cena;
        int grupa;
        bool wyzywienie;
        QString koszt;
    };
    // Group 1 by room prices gives 210,00 because only room 102 has a CENA_B_1 above zero: 3 x 70.
    // An unknown method costs nothing rather than failing.
    const Case cases[] = {
        {"wg osobonoclegów", "100,00", 1, false, "900,00"},  // 3 nights x 3 persons
        {"wg cen pokoi", "0", 3, false, "751,05"},           // 3 x (100,10 + 150,25)
        {"wg cen pokoi", "0", 1, false, "210,00"},
        {"cena ustalona", "1234,50", 1, true, "1259,50"},
        {"brak", "99", 1, true, "25,00"},
        {"coś innego", "99", 1, false, "0,00"},
    };
    for (const Case& c : cases) {
        const Rozliczenie r = Rozliczenie_wyboru(st(), Wybor_pokoi::Rezerwacja, c.metoda, "2004-05-10", "2004-05-13",
                                                 c.grupa, 2 + 1, Kwota::z_tekstu(c.cena));
        // Board is added whatever the method, so "brak" with board still comes to 2 x 12,50 =
        // 25,00.
        const Kwota koszt = Koszt_zakwaterowania(st(), r) + wyzywienie::Koszt_wyzywienia(st(), "C", c.wyzywienie);
        EXPECT_EQ(koszt.tekst(), c.koszt) << c.metoda.toStdString();
    }
}

TEST(Metody, DefaultByTheSetting) {
    struct Case {
        QString ustawienie, metoda, cena;
        bool wlaczona;
    };
    const Case cases[] = {
        {"T", "wg osobonoclegów", "85,50", true},
        {"N", "wg cen pokoi", "0,00", false},
        {"C", "cena ustalona", "0,00", true},
        {"B", "brak", "0,00", false},
    };
    for (const Case& c : cases) {
        // The 85.5 passed in shows up only for "T"; "C" enables the price but starts it at zero.
        const Metoda_formularza m = Metoda_domyslna(c.ustawienie, 85.5);
        EXPECT_EQ(m.metoda, c.metoda);
        EXPECT_EQ(m.cena.tekst(), c.cena);
        EXPECT_EQ(m.cena_wlaczona, c.wlaczona);
        EXPECT_EQ(Kod_rozliczenia(m.metoda), c.ustawienie);
    }
}

}  // namespace

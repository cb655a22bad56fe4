/*
 * Checks the text and number helpers without a database: rounding to the grosz, the arithmetic of
 * a document line, dates kept as text, amount formatting and the workstation name. Most tests are
 * tables of input and expected result, so a new edge case is one more row. The rounding rule of
 * the first test, halves going up, returns in the document line and in Kwota_z_liczby, so a change
 * to it shows in several tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Klasy.h"
#include "core/Komputer.h"
#include "core/Teksty.h"

namespace {

// ---- rounding to 0.01 -------------------------------------------------------

TEST(Zaokraglanie, HalfUpOnTheDecimalValue) {
    struct Przypadek {
        double wartosc;
        long long grosze;
    };
    // A half goes towards plus infinity, so the sign matters: 0.125 gives 13 but -0.125 gives -12.
    // A double that falls just short of a half still counts as the half: 0.30 * 0.75 must give 23,
    // where multiplying by 100 and rounding plainly would give 22. The pair 21474836.47 and
    // 21474836.48 lies on both sides of the largest 32-bit count of grosze.
    const Przypadek przypadki[] = {
        {0.125, 13},
        {-0.125, -12},
        {-0.126, -13},
        {0.124, 12},
        {1.005, 101},       // just below 1.005 as a double
        {0.30 * 0.75, 23},  // 0.22499999999999998 as a double
        {2.675, 268},
        {1.115, 112},
        {-1.005, -100},
        {-2.675, -267},
        {0.0, 0},
        {-0.0, 0},
        {-0.004, 0},
        {-0.005, 0},
        {-0.0051, -1},
        {0.1 + 0.2, 30},
        {1234.5, 123450},
        {21474836.47, 2147483647},
        {21474836.48, 2147483648LL},
        {99999999999.99, 9999999999999LL},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(Grosze(p.wartosc), p.grosze) << p.wartosc;
        // Exact comparison works because dividing by 100.0 gives the double nearest to the decimal
        // value. A result of -0.0 also passes, as it equals 0.0.
        EXPECT_EQ(Zaokraglij(p.wartosc), p.grosze / 100.0) << p.wartosc;
    }
    EXPECT_EQ(Zaokraglij_do_calkowitej(12.5), 13);
    EXPECT_EQ(Zaokraglij_do_calkowitej(-12.5), -12);
    EXPECT_EQ(Zaokraglij_do_calkowitej(-12.6), -13);
    EXPECT_EQ(Zaokraglij_do_calkowitej(0.049, 1), 0);
}

// ---- document line ----------------------------------------------------------

struct Linia {
    // True when cena is a net price and the line is counted from it, false when it is gross.
    bool od_netto;
    const char* cena;
    // The order matters in the rows below: discount percent, quantity, VAT percent.
    double upust_p, ilosc, vat_p;
    // Expected results are kept as text, so that they are read exactly, without passing through a
    // double.
    const char *upust_kw, *netto, *vat, *brutto;
};

TEST(Pozycja, WorkedLines) {
    // First row: 5% of 10,00 is 0,50 off the unit price, 9,50 * 3 = 28,50 net, 22% of that is
    // 6,27, gross 34,77. From gross, 100,00 less 10% is 90,00, times 2 is 180,00; the VAT is 180 *
    // 7 / 107 = 11,78 and the net is the rest, 168,22. The discount is rounded per unit, before
    // the quantity: half of 0,25 is 0,13, which leaves 0,12.
    const Linia linie[] = {
        {true, "10,00", 5, 3, 22, "0,50", "28,50", "6,27", "34,77"},
        {true, "0,50", 0, 1, 25, "0,00", "0,50", "0,13", "0,63"},
        {true, "0,50", 0, -1, 25, "0,00", "-0,50", "-0,12", "-0,62"},
        {true, "0,25", 50, 1, 0, "0,13", "0,12", "0,00", "0,12"},
        {true, "10,00", 0, 0.333, 22, "0,00", "3,33", "0,73", "4,06"},
        {true, "0,30", 0, 0.75, 0, "0,00", "0,23", "0,00", "0,23"},
        {true, "1,005", 0, 1, 0, "0,00", "1,01", "0,00", "1,01"},
        {true, "19,99", 100, 4, 23, "19,99", "0,00", "0,00", "0,00"},
        {true, "19,99", 15, 0, 23, "3,00", "0,00", "0,00", "0,00"},
        {false, "12,20", 0, 1, 22, "0,00", "10,00", "2,20", "12,20"},
        {false, "100,00", 10, 2, 7, "10,00", "168,22", "11,78", "180,00"},
        {false, "99,99", 0, 1, 22, "0,00", "81,96", "18,03", "99,99"},
        {false, "99,99", 0, 1, 0, "0,00", "99,99", "0,00", "99,99"},
        {false, "19,99", 100, 4, 23, "19,99", "0,00", "0,00", "0,00"},
        {false, "1,23", 0, -3, 8, "0,00", "-3,42", "-0,27", "-3,69"},
        // Amounts a double cannot hold to the grosz (more than 15 digits); the columns take them.
        {true, "99 999 999 999 999,99", 0, 1, 0, "0,00", "99 999 999 999 999,99", "0,00", "99 999 999 999 999,99"},
        {true, "12 345 678 901 234,56", 0, 1, 0, "0,00", "12 345 678 901 234,56", "0,00", "12 345 678 901 234,56"},
        {true, "10 000 000 000 000,50", 0, 1, 25, "0,00", "10 000 000 000 000,50", "2 500 000 000 000,13",
         "12 500 000 000 000,63"},
        {false, "90 071 992 547 409,93", 0, 1, 0, "0,00", "90 071 992 547 409,93", "0,00", "90 071 992 547 409,93"},
    };
    for (const Linia& l : linie) {
        // A new object for each row, so no value of the row before can leak in.
        Pozycja p;
        p.Ustaw_upust_p(l.upust_p);
        p.Ustaw_ilosc(l.ilosc);
        p.Ustaw_vat_p(l.vat_p);
        if (l.od_netto) {
            p.Ustaw_cene_netto(Kwota::z_tekstu(l.cena));
            // Counts from the values set so far, so discount, quantity, rate and price all have to
            // be in place before it.
            p.Licz_od_netto();
        } else {
            p.Ustaw_cene_brutto(Kwota::z_tekstu(l.cena));
            p.Licz_od_brutto();
        }
        SCOPED_TRACE(testing::Message() << (l.od_netto ? "netto " : "brutto ") << l.cena << " x " << l.ilosc);
        EXPECT_EQ(p.Upust_kw(), Kwota::z_tekstu(l.upust_kw));
        EXPECT_EQ(p.Wart_netto(), Kwota::z_tekstu(l.netto));
        EXPECT_EQ(p.Wart_vat(), Kwota::z_tekstu(l.vat));
        EXPECT_EQ(p.Wart_brutto(), Kwota::z_tekstu(l.brutto));
    }
}

TEST(Pozycja, NetPlusVatIsGrossToTheGrosz) {
    Pozycja p;
    const double stawki[] = {0, 5, 7, 8, 22, 23};
    // Starts below zero, because corrections have negative lines and halves round differently
    // there.
    for (int grosze = -500; grosze <= 20000; grosze += 7) {
        for (double vat : stawki) {
            // One and a half pieces with 3% off leave fractions of a grosz, so the amounts really
            // do get rounded. Net, VAT and gross each rounded on its own could then miss the sum
            // by a grosz.
            p.Ustaw_ilosc(1.5);
            p.Ustaw_upust_p(3);
            p.Ustaw_vat_p(vat);
            p.Ustaw_cene_netto(Kwota::z_groszy(grosze));
            p.Licz_od_netto();
            EXPECT_EQ(p.Wart_netto() + p.Wart_vat(), p.Wart_brutto());
            // The same object now gets a gross price; the result must come from this price and not
            // from the net one set above.
            p.Ustaw_cene_brutto(Kwota::z_groszy(grosze));
            p.Licz_od_brutto();
            EXPECT_EQ(p.Wart_brutto() - p.Wart_vat(), p.Wart_netto());
        }
    }
}

TEST(Pozycja, ConvertsAPriceBothWays) {
    Pozycja p;
    // With one piece and no discount the line's value is the price itself, so the line serves as a
    // net and gross converter: 100,00 * 1.23 = 123,00, and back.
    p.Ustaw_ilosc(1);
    p.Ustaw_upust_p(0);
    p.Ustaw_vat_p(23);
    p.Ustaw_cene_netto(Kwota::z_tekstu("100,00"));
    p.Licz_od_netto();
    EXPECT_EQ(p.Wart_brutto().tekst(), "123,00");
    p.Ustaw_cene_brutto(Kwota::z_tekstu("123,00"));
    p.Licz_od_brutto();
    EXPECT_EQ(p.Wart_netto().tekst(), "100,00");
}

// ---- dates ------------------------------------------------------------------

TEST(Daty, NextAndPreviousDay) {
    // Each pair is read both ways. 2000 is a leap year because 400 divides it; 1900 and 2100 are
    // not.
    const std::pair<const char*, const char*> pary[] = {
        {"2004-02-28", "2004-02-29"}, {"2004-02-29", "2004-03-01"}, {"2005-02-28", "2005-03-01"},
        {"2000-02-28", "2000-02-29"}, {"2100-02-28", "2100-03-01"}, {"1900-02-28", "1900-03-01"},
        {"2004-12-31", "2005-01-01"}, {"2005-04-30", "2005-05-01"}, {"2005-01-31", "2005-02-01"},
    };
    for (const auto& [dzien, nastepny] : pary) {
        EXPECT_EQ(Nastepny_dzien(dzien), nastepny);
        EXPECT_EQ(Poprzedni_dzien(nastepny), dzien);
    }
}

TEST(Daty, DaysBetween) {
    EXPECT_EQ(Liczba_dni("2004-02-28", "2004-03-01"), 2);
    EXPECT_EQ(Liczba_dni("2005-02-28", "2005-03-01"), 1);
    EXPECT_EQ(Liczba_dni("2100-02-28", "2100-03-01"), 1);
    EXPECT_EQ(Liczba_dni("2000-12-31", "2001-01-01"), 1);
    // The result is signed: second date minus first, so a later first date gives a negative count.
    EXPECT_EQ(Liczba_dni("2004-03-01", "2004-02-28"), -2);
    EXPECT_EQ(Liczba_dni("2001-01-01", "2000-12-31"), -1);
    EXPECT_EQ(Liczba_dni("2005-05-05", "2005-05-05"), 0);
    // 100 * 365 days plus 25 leap days, since 2000 itself has one; the next century has 24.
    EXPECT_EQ(Liczba_dni("2000-01-01", "2100-01-01"), 36525);       // 2000 leap
    EXPECT_EQ(Liczba_dni("2100-01-01", "2200-01-01"), 36524);       // 2100 not
    EXPECT_EQ(Liczba_dni("2004-05-01 12:00:00", "2004-05-02"), 1);  // time part ignored
}

TEST(Daty, MonthLengthsAndBounds) {
    EXPECT_EQ(Dni_miesiaca(2, 2000), 29);
    EXPECT_EQ(Dni_miesiaca(2, 2004), 29);
    EXPECT_EQ(Dni_miesiaca(2, 2024), 29);
    EXPECT_EQ(Dni_miesiaca(2, 2003), 28);
    EXPECT_EQ(Dni_miesiaca(2, 2100), 28);
    EXPECT_EQ(Dni_miesiaca(4, 2005), 30);
    EXPECT_EQ(Dni_miesiaca(12, 2005), 31);
    // A month out of range gives 0 days and no exception.
    EXPECT_EQ(Dni_miesiaca(13, 2005), 0);

    EXPECT_EQ(Granica_miesiaca("Luty", 2024, "K"), "2024-02-29");
    EXPECT_EQ(Granica_miesiaca("Luty", 2100, ""), "2100-02-28");
    EXPECT_EQ(Granica_miesiaca("Luty", 2024, "P"), "2024-02-01");
    EXPECT_EQ(Granica_miesiaca("Maj", 2005, "P"), "2005-05-01");
    // Just the capital P asks for the first day. K, an empty text and the small p all give the
    // last.
    EXPECT_EQ(Granica_miesiaca("Maj", 2005, "p"), "2005-05-31");
    EXPECT_EQ(Granica_miesiaca("Październik", 2005, "K"), "2005-10-31");
    EXPECT_EQ(Granica_miesiaca("Wrzesień", 2005, "K"), "2005-09-30");
    // Month names must match exactly, capital and Polish letters included. An unknown name gives
    // an empty text, so a caller has to check for it.
    EXPECT_EQ(Granica_miesiaca("maj", 2005, "P"), "");
    EXPECT_EQ(Granica_miesiaca("Pazdziernik", 2005, "P"), "");
}

TEST(Daty, Texts) {
    EXPECT_EQ(Data_tekst(QDate(2005, 1, 7)), "2005-01-07");
    // Seconds are dropped, not rounded: 59 seconds do not make it 09:06.
    EXPECT_EQ(Godzina_tekst(QTime(9, 5, 59)), "09:05");
    EXPECT_EQ(Data_dzis(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(Czas_teraz().size(), 5);

    EXPECT_EQ(Data_z_pola(QString("2004-05-01 12:00:00")), "2004-05-01");
    // A two-digit year is put into the 2000s.
    EXPECT_EQ(Data_z_pola(QString("04-05-01")), "2004-05-01");
    EXPECT_EQ(Data_z_pola(QString("2004-05-01")), "2004-05-01");
    EXPECT_EQ(Data_z_pola(QDate(2004, 5, 1)), "2004-05-01");
}

TEST(Daty, MalformedDateIsRefused) {
    // Covers an empty text, missing zero padding, days and months that do not exist, and letters,
    // also when just the last character is wrong.
    for (const char* zla : {"", "2004-5-1", "2004-02-30", "2005-02-29", "2004-13-01", "abcd-01-01", "2004-01-0x"}) {
        EXPECT_THROW(Nastepny_dzien(zla), std::invalid_argument) << zla;
        EXPECT_THROW(Liczba_dni(zla, "2004-01-01"), std::invalid_argument) << zla;
    }
    try {
        Poprzedni_dzien("2004-02-30");
        // Reached when the call returns without throwing, which is the failure here.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Nieprawidłowa data \"2004-02-30\" (oczekiwano RRRR-MM-DD).");
    }
}

// ---- amount texts -----------------------------------------------------------

TEST(Kwoty, FormatsTypedAmounts) {
    // This works on the text, not on a number, so extra digits are cut and not rounded: 12,345
    // gives 12,34. A missing whole part stays missing, and a point is no separator, so 1.5 gets
    // ,00 appended.
    const std::pair<const char*, const char*> dwa[] = {
        {"", "0,00"},    {"12", "12,00"}, {"12,5", "12,50"}, {"12,345", "12,34"}, {"12,", "12,00"},
        {"-7", "-7,00"}, {",5", ",50"},   {"1.5", "1.5,00"}, {"0,05", "0,05"},
    };
    for (const auto& [we, wy] : dwa) EXPECT_EQ(Formatuj_kwote(we), wy) << we;
    const std::pair<const char*, const char*> cztery[] = {
        {"", "0,0000"},      {"4", "4,0000"},       {"4,", "4,0000"},     {"4,1", "4,1000"},
        {"4,123", "4,1230"}, {"4,12345", "4,1234"}, {"4,1234", "4,1234"},
    };
    for (const auto& [we, wy] : cztery) EXPECT_EQ(Formatuj_kwote_4(we), wy) << we;
}

TEST(Kwoty, AmountTextOfANumber) {
    // Here the number is rounded, unlike typed text. A negative that rounds to zero loses its
    // minus: -0.004 gives 0,00.
    const std::pair<double, const char*> przypadki[] = {
        {1234.5, "1234,50"},
        {0.05, "0,05"},
        {0, "0,00"},
        {-0.5, "-0,50"},
        {0.125, "0,13"},
        {-0.125, "-0,12"},
        {-0.004, "0,00"},
        {-0.0, "0,00"},
        {11.03, "11,03"},
        {1.005, "1,01"},
        {0.30 * 0.75, "0,23"},
        {21474836.47, "21474836,47"},
        {-21474836.47, "-21474836,47"},
        {21474836.48, "21474836,48"},
        {1234567890.12, "1234567890,12"},
        {-99999999999.99, "-99999999999,99"},
    };
    for (const auto& [wartosc, tekst] : przypadki) EXPECT_EQ(Kwota_z_liczby(wartosc), tekst) << wartosc;
}

TEST(Kwoty, NumberForSql) {
    EXPECT_EQ(Liczba_sql("12,50"), "12.50");
    EXPECT_EQ(Liczba_sql("12"), "12");
    // Just the first comma becomes a point, so a malformed number stays malformed.
    EXPECT_EQ(Liczba_sql("1,2,3"), "1.2,3");
}

TEST(Kwoty, NumberFromTheDatabase) {
    // Trailing zeros go after the decimal point only: 22.00 gives 22 with no separator left, while
    // 100 keeps its zeros.
    for (const auto& [z, na] : {std::pair{"22.00", "22"},
                                {"7.50", "7,5"},
                                {"1.500", "1,5"},
                                {"-0.250", "-0,25"},
                                {"100", "100"},
                                {"0.000", "0"}})
        EXPECT_EQ(Liczba_z_bazy(z), na) << z;
}

// ---- workstation name -------------------------------------------------------

TEST(Komputer, WorkstationNameFromHostName) {
    // The name ends at the first dash or dot, but a dash in first place is kept, as the name would
    // otherwise be empty. The cut to 15 characters comes before the search for a dash: in
    // abcdefghijklmnop-1 the letter p goes with it.
    const std::pair<const char*, const char*> przypadki[] = {
        {"RECEPCJA-1", "RECEPCJA"},
        {"Recepcja-Kasa-2", "Recepcja"},
        {"-KASA", "-KASA"},
        {"KASA", "KASA"},
        {"", ""},
        {"A-", "A"},
        {"bardzodlugananazwa", "bardzodluganana"},  // 15 characters, as on Windows
        {"abcdefghijklmnop-1", "abcdefghijklmno"},  // the "-" lies past the 15th character
        {"kasa.hotel.local", "kasa"},
        {"kasa-2.hotel.local", "kasa"},
    };
    for (const auto& [host, nazwa] : przypadki) EXPECT_EQ(Nazwa_stanowiska(host), nazwa) << host;
    // The real host name differs between machines, so the length is all that can be checked.
    EXPECT_LE(Pobierz_nazwe_komputera().size(), 15);
}

}  // namespace

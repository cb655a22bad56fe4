/*
 * Checks price arithmetic with worked numbers, from the plain rounding functions and the reading
 * of typed amounts up to the calculator that links purchase price, sale price, markup, margin and
 * VAT. The calculator holds its fields as text, so a test writes what a user would type, calls the
 * handler for leaving that field and compares the text left in the others. Expected values follow
 * from rounding to two decimals at each step, which is why a price can shift by a cent when
 * rebuilt from its own percentage. The last tests cover a document line, where one price row is
 * edited.
 */
#include "platform/messages/Odmowa.h"
#include "stock/Kalkulacja_cen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RoundingFunctions, WorkedValues) {
    struct Case {
        const char* name;
        double (*f)(double, double);
        double a, b, expected;
    };
    // For the two percentage functions a is the purchase and b the sale price: 80 and 100 give a
    // margin of 20/100 and a markup of 20/80. The price functions take the percentage first. A
    // zero divisor yields 0, and a margin of 100 hands the price back unrounded, hence 10.005.
    const Case cases[] = {
        {"Marza_proc", Marza_proc, 80, 100, 20.00},
        {"Marza_proc", Marza_proc, 2, 3, 33.33},
        {"Marza_proc b=0", Marza_proc, 5, 0, 0},
        {"Narzut_proc", Narzut_proc, 80, 100, 25.00},
        {"Narzut_proc a=0", Narzut_proc, 0, 100, 0},
        {"Narzut_proc", Narzut_proc, 109.97, 253.09, 130.14},
        {"Cena_z_narzutem", Cena_z_narzutem, 25, 80, 100.00},
        {"Cena_z_narzutem", Cena_z_narzutem, 130.14, 109.97, 253.08},
        {"Cena_z_marzy", Cena_z_marzy, 20, 80, 100.00},
        {"Cena_z_marzy a=100", Cena_z_marzy, 100, 10.005, 10.005},
        {"Netto_z_brutto", Netto_z_brutto, 22, 122, 100.00},
        {"Cena_po_upuscie", Cena_po_upuscie, 10, 50, 45.00},
        // Half up on the decimal value, ties towards plus infinity.
        {"Cena_po_upuscie tie", Cena_po_upuscie, 50, 0.01, 0.01},
        {"Cena_po_upuscie negative tie", Cena_po_upuscie, 150, 0.01, 0.00},
        // Large prices keep every cent.
        {"Cena_z_narzutem large", Cena_z_narzutem, 10, 200000.01, 220000.01},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.f(c.a, c.b), c.expected) << c.name << "(" << c.a << ", " << c.b << ")";
}

TEST(FieldNumbers, OnlyDecimalComma) {
    EXPECT_DOUBLE_EQ(Liczba_z_pola(""), 0);
    EXPECT_DOUBLE_EQ(Liczba_z_pola("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(Liczba_z_pola("-3"), -3);
    EXPECT_DOUBLE_EQ(Liczba_z_pola("1.000,50"), 1000.5);
    // A lone dot before three digits could group thousands or mark decimals, so it is refused; in
    // "1.000,50" the comma settles the question.
    for (const char* t : {"1.000", "12,505", "abc", "1,2,3"}) EXPECT_THROW(Liczba_z_pola(t), msg::Odmowa) << t;
}

// Leaves the gross prices unset, so a gross value seen later in a test was written by the handler
// or by the test itself.
Kalkulacja_cen calculator(const QString& zak_n, const QString& sp_n, double rate = 23) {
    Kalkulacja_cen k;
    k.kod_vat = "A";
    k.stawka_vat = rate;
    k.zak_n = zak_n;
    k.sp_n = sp_n;
    k.narzut = k.marza = "0,00";
    return k;
}

TEST(PriceCalculator, MarkupAndMarginFromSalePrice) {
    Kalkulacja_cen k = calculator("80,00", "100,00");
    k.Sp_n_exit();
    EXPECT_EQ(k.narzut, "25,00");
    EXPECT_EQ(k.marza, "20,00");
    EXPECT_EQ(k.sp_b, "123,00");

    // A new markup recomputes the sale prices and the margin.
    k.narzut = "50";
    // 80 * 1.50 = 120 net and 147.60 gross; the margin is then 40/120.
    k.Narzut_exit();
    EXPECT_EQ(k.narzut, "50,00");
    EXPECT_EQ(k.sp_n, "120,00");
    EXPECT_EQ(k.sp_b, "147,60");
    EXPECT_EQ(k.marza, "33,33");
}

TEST(PriceCalculator, MarginOfHundredKeepsPurchasePrice) {
    Kalkulacja_cen k = calculator("10,00", "0,00");
    // Marza_exit acts only when the margin differs from the remembered one, so the old value is
    // stored before the new one is typed.
    k.Pamietaj();
    k.marza = "100";
    k.Marza_exit();
    EXPECT_EQ(k.sp_n, "10,00");
    EXPECT_EQ(k.narzut, "0,00");
}

TEST(PriceCalculator, UnchangedMarginRecomputesNothingButMarkupAlwaysDoes) {
    Kalkulacja_cen k = calculator("109,97", "253,09");
    k.Sp_n_exit();
    EXPECT_EQ(k.narzut, "130,14");
    k.Pamietaj();
    // Recomputing here would move the price: the margin shows as 56,55, and 109.97 / 0.4345 rounds
    // to 253.10, not 253.09.
    k.Marza_exit();
    EXPECT_EQ(k.sp_n, "253,09");
    // Markup has no such guard: 109.97 * 2.3014 = 253.085 (just under), which rounds to 253.08.
    k.Narzut_exit();
    EXPECT_EQ(k.sp_n, "253,08");
}

TEST(PriceCalculator, ZeroPurchasePrice) {
    Kalkulacja_cen k = calculator("0,00", "50,00");
    k.narzut = "17,00";
    // No markup can lead from zero to 50, so the sale price is kept and the typed 17,00 is reset,
    // instead of the markup driving the sale price to zero.
    k.Zak_n_exit();
    EXPECT_EQ(k.narzut, "0,00");
    EXPECT_EQ(k.marza, "100,00");
    EXPECT_EQ(k.sp_n, "50,00");

    k = calculator("", "");
    k.Sp_n_exit();
    EXPECT_EQ(k.sp_n, "0,00");
    EXPECT_EQ(k.narzut, "0,00");
    EXPECT_EQ(k.marza, "0,00");
}

TEST(PriceCalculator, NetFromGrossAndNetPriceBasis) {
    Kalkulacja_cen k = calculator("", "", 22);
    k.zak_b = "0,08";
    k.Zak_b_exit();
    EXPECT_EQ(k.zak_n, "0,07");
    EXPECT_EQ(k.zak_b, "0,08");

    k = calculator("", "", 22);
    // With this setting the gross is rebuilt from the rounded net: 0.08 / 1.22 gives 0.07, and
    // 0.07 * 1.22 = 0.0854 gives 0.09. Without it the typed gross stays.
    k.sposob_liczenia_zaw = 1;
    k.zak_b = "0,08";
    k.Zak_b_exit();
    EXPECT_EQ(k.zak_n, "0,07");
    EXPECT_EQ(k.zak_b, "0,09");
}

TEST(PriceCalculator, PurchasePriceKeepsMarkup) {
    Kalkulacja_cen k = calculator("80,00", "100,00");
    k.narzut = "25,00";
    k.marza = "20,00";
    k.zak_n = "100";
    k.Zak_n_exit();
    EXPECT_EQ(k.zak_n, "100,00");
    EXPECT_EQ(k.zak_b, "123,00");
    EXPECT_EQ(k.sp_n, "125,00");
    EXPECT_EQ(k.sp_b, "153,75");
    EXPECT_EQ(k.marza, "20,00");  // left as it was
}

TEST(PriceCalculator, VatChangeRecomputesGrossOnly) {
    Kalkulacja_cen k = calculator("100,00", "200,00", 22);
    k.narzut = "100,00";
    k.marza = "50,00";
    // Markup and margin compare net prices, so a new rate must leave them alone.
    k.Zmiana_vat(7);
    EXPECT_EQ(k.stawka, "7,00");
    EXPECT_EQ(k.zak_b, "107,00");
    EXPECT_EQ(k.sp_b, "214,00");
    EXPECT_EQ(k.zak_n, "100,00");
    EXPECT_EQ(k.sp_n, "200,00");
    EXPECT_EQ(k.narzut, "100,00");
    EXPECT_EQ(k.marza, "50,00");
}

TEST(PriceCalculator, BadNumberStopsTheHandlerBeforeTouchingFields) {
    Kalkulacja_cen k = calculator("80,00", "1.000");
    // A marker value: if the handler wrote the gross before it had read the net price, 1,00 would
    // be gone.
    k.sp_b = "1,00";
    try {
        k.Sp_n_exit();
        FAIL() << "no refusal";
    } catch (const msg::Odmowa& o) {
        EXPECT_EQ(o.tekst(),
                  "'1.000' można odczytać jako 1000 albo 1,000. Wpisz liczbę bez kropki albo z przecinkiem.");
    }
    EXPECT_EQ(k.sp_n, "1.000");
    EXPECT_EQ(k.sp_b, "1,00");
}

// A price as typed gives one answer on leaving its field, on "&OK" (Zwrot) and on the goods
// dialog's save (Cena): each written way of an amount, and the refusals (a negative price, a
// third decimal, a text two ways readable) alike from all three. Markup and margin may be negative.
TEST(PriceCalculator, TypedPriceReadsTheSameOnExitOkAndSave) {
    const QString ujemna = Komunikat_ujemnej_ceny;
    struct Case {
        const char* typed;
        QString shown;  // empty: refused
        QString refusal;
    };
    const Case cases[] = {
        {"1234.56", "1234,56", ""},
        {"1.234,56", "1234,56", ""},
        {"1 234,56", "1234,56", ""},
        {"12,5", "12,50", ""},
        {"0", "0,00", ""},
        {"", "0,00", ""},
        {"0,01", "0,01", ""},
        {"-0,01", "", ujemna},
        {"-5", "", ujemna},
        {"1,234", "", "'1,234' ma za dużo cyfr po przecinku (najwyżej 2)."},
        {"abc", "", "'abc' nie jest poprawną wartością liczbową."},
    };
    // Returns the refusal's text, or a null string when nothing was refused, which compares equal
    // to "".
    const auto odmowa = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const bool brutto : {false, true}) {
            Kalkulacja_cen k = calculator("10,00", "20,00");
            // Zwrot returns both sale prices, so the row not under test needs a valid amount too.
            k.sp_b = "24,60";
            QString& pole = brutto ? k.sp_b : k.sp_n;
            pole = c.typed;
            // Copied before the exit handler runs, because that handler rewrites the field and
            // Zwrot must meet the text exactly as typed.
            const Kalkulacja_cen wpisane = k;
            const QString wyjscie = odmowa([&] { brutto ? k.Sp_b_exit() : k.Sp_n_exit(); });
            Ceny_z_kalkulacji ok;
            const QString na_ok = odmowa([&] { ok = wpisane.Zwrot(); });
            Kwota zapis;
            const QString na_zapis = odmowa([&] { zapis = Kalkulacja_cen::Cena(c.typed); });
            if (c.shown.isEmpty()) {
                EXPECT_EQ(wyjscie, c.refusal);
                EXPECT_EQ(na_ok, c.refusal);
                EXPECT_EQ(na_zapis, c.refusal);
                EXPECT_EQ(pole, c.typed);  // the field is left as typed
            } else {
                EXPECT_EQ(wyjscie, "");
                EXPECT_EQ(na_ok, "");
                EXPECT_EQ(na_zapis, "");
                EXPECT_EQ(pole, c.shown);
                EXPECT_EQ((brutto ? ok.brutto : ok.netto).tekst(), c.shown);
                EXPECT_EQ(zapis.tekst(), c.shown);
            }
        }
    }
    // Markup and margin are no prices.
    Kalkulacja_cen k = calculator("100,00", "120,00");
    k.narzut = "-10";
    k.Narzut_exit();
    EXPECT_EQ(k.narzut, "-10,00");
    EXPECT_EQ(k.sp_n, "90,00");
}

TEST(PriceCalculator, RoomPresetAndWriteBack) {
    Kalkulacja_cen k;
    k.narzut = "5,00";
    k.Ustaw_pokoj(Kwota::z_tekstu("150,00"), Kwota::z_tekstu("162,00"), "B", 8);
    EXPECT_EQ(k.zak_n, "0,00");
    EXPECT_EQ(k.zak_b, "0,00");
    EXPECT_EQ(k.stawka, "8,00");
    EXPECT_EQ(k.narzut, "5,00");
    // No exit handler runs after this, so Zwrot reads 99,9 as it stands and the gross stays at the
    // preset 162,00.
    k.sp_n = "99,9";
    const Ceny_z_kalkulacji c = k.Zwrot();
    EXPECT_EQ(c.netto.tekst(), "99,90");
    EXPECT_EQ(c.brutto.tekst(), "162,00");
    EXPECT_EQ(c.vat, "8,00");
}

Kwota kw(const char* t) { return Kwota::z_tekstu(t); }

// The price dialog on a document line: one row is edited; on the purchase side markup and margin
// move the purchase price, and a purchase price never moves the sale one.
TEST(PriceDialogLine, SaleSide) {
    Kalkulacja_cen k;
    // The last argument picks the edited row, 1 for sale and 2 for purchase; the price before it
    // is the line's own net price.
    k.Ustaw_pozycje(kw("109,97"), kw("134,16"), kw("253,09"), kw("308,77"), "G", 22, kw("253,09"), 1);
    EXPECT_EQ(k.narzut, "130,14");
    EXPECT_EQ(k.marza, "56,55");
    EXPECT_EQ(k.sp_n, "253,09");
    EXPECT_EQ(k.sp_b, "308,77");
    k.Narzut_exit();
    EXPECT_EQ(k.sp_n, "253,08");
    EXPECT_EQ(k.sp_b, "308,76");
    k.zak_n = "100";
    // On a document line the sale price holds and the markup follows: 153.08 / 100. In the plain
    // calculator the markup holds and the sale price follows.
    k.Zak_n_exit();
    EXPECT_EQ(k.zak_b, "122,00");
    EXPECT_EQ(k.sp_n, "253,08");
    EXPECT_EQ(k.narzut, "153,08");

    // The line's own price, not the card's, fills the edited row.
    k.Ustaw_pozycje(kw("8"), kw("9,76"), kw("12"), kw("14,64"), "G", 22, kw("10"), 1);
    // Still the card's markup, 8 to 12; the line's price of 10 would give 25,00.
    EXPECT_EQ(k.narzut, "50,00");
    EXPECT_EQ(k.sp_n, "10,00");
    EXPECT_EQ(k.sp_b, "12,20");
    k.narzut = "50";
    k.Narzut_exit();
    EXPECT_EQ(k.sp_n, "12,00");
    EXPECT_EQ(k.marza, "33,33");
}

TEST(PriceDialogLine, PurchaseSide) {
    Kalkulacja_cen k;
    k.Ustaw_pozycje(kw("8"), kw("9,76"), kw("12"), kw("14,64"), "G", 22, kw("9"), 2);
    EXPECT_EQ(k.zak_n, "9,00");
    EXPECT_EQ(k.zak_b, "10,98");
    EXPECT_EQ(k.narzut, "50,00");  // the card's, until a price field is left
    // Leaving the field brings the percentages in line with the purchase price of 9: 3/9 and 3/12.
    k.Zak_n_exit();
    EXPECT_EQ(k.sp_n, "12,00");
    EXPECT_EQ(k.narzut, "33,33");
    EXPECT_EQ(k.marza, "25,00");
    k.narzut = "50";
    // The markup is divided out of the fixed sale price: 12 / 1.50 = 8.
    k.Narzut_exit();
    EXPECT_EQ(k.zak_n, "8,00");
    EXPECT_EQ(k.zak_b, "9,76");
    EXPECT_EQ(k.sp_n, "12,00");
    EXPECT_EQ(k.marza, "33,33");
    k.Pamietaj();
    k.marza = "25";
    // Margin also works backwards from the sale price: 12 * 0.75 = 9.
    k.Marza_exit();
    EXPECT_EQ(k.zak_n, "9,00");
    EXPECT_EQ(k.narzut, "33,33");
    EXPECT_EQ(k.sp_n, "12,00");
    // A zero purchase price keeps the zero rule on this side too.
    k.zak_n = "0";
    k.Zak_n_exit();
    EXPECT_EQ(k.narzut, "0,00");
    EXPECT_EQ(k.marza, "100,00");
}

}  // namespace

/*
 * Pins down how amounts held as whole grosze in a 64-bit integer are read, printed, added,
 * multiplied, taxed and stored. There are two readers: Kwota::z_tekstu rounds extra decimals and
 * throws std::invalid_argument, while Kwota_wpisana and Liczba_wpisana refuse what is ambiguous or
 * too precise with msg::Odmowa. Where rounding happens, a half goes upwards, towards plus
 * infinity, so 0,125 becomes 0,13 but -0,125 becomes -0,12. Arithmetic that leaves the 64-bit
 * range throws and does not wrap.
 */
#include "core/Kwota.h"
#include "core/Liczba_wpisana.h"
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

TEST(Kwota, ParsesTheSuitesTexts) {
    // The three rows around 0,125 fix the rounding: 12.5 grosze goes to 13, -12.5 to -12 and -12.6
    // to -13. The last row is the lowest 64-bit value, whose size is one more than the highest, so
    // the sign must count in the range check; the same digits without the minus are refused below.
    const std::pair<const char*, qint64> przypadki[] = {
        {"1 234,56", 123456},
        {"1234,56", 123456},
        {"1234.56", 123456},
        {"12", 1200},
        {"-0,125", -12},
        {"0,125", 13},
        {"-0,126", -13},
        {"  -7,5 ", -750},
        {",5", 50},
        {"12,", 1200},
        {"+3,01", 301},
        {"1\u00A0234\u00A0567,891", 123456789},
        {"21 474 836,48", 2147483648LL},
        {"99 999 999 999 999,99", 9999999999999999LL},
        {"-92233720368547758,08", std::numeric_limits<qint64>::min()},
    };
    for (const auto& [tekst, grosze] : przypadki)
        EXPECT_EQ(Kwota::z_tekstu(QString::fromUtf8(tekst)).grosze(), grosze) << tekst;
    // Spaces must split the whole part into groups of three, which rules out "12 34" and "1 2345".
    // A point and a comma together are refused here, though Kwota_wpisana takes "1.234,56".
    for (const char* zly : {"", "-", "abc", "12,3,4", "1.234,56", "12 34", "1 2345", "1 234 5,00", "12zł", "1e3", "--1",
                            "92233720368547758,08"}) {
        // The message is checked as well as the type, which EXPECT_THROW alone would not do.
        try {
            Kwota::z_tekstu(QString::fromUtf8(zly));
            ADD_FAILURE() << "accepted " << zly;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      QString("Nieprawidłowa kwota \"%1\".").arg(QString::fromUtf8(zly)));
        } catch (const std::exception& e) {
            ADD_FAILURE() << zly << ": " << e.what();
        }
    }
}

// What a cashier types: the amount stored, or the message (never another amount).
TEST(Kwota, TypedAsAPolishCashierTypesIt) {
    const auto nie_liczba = [](const char* t) { return QString("'%1' nie jest poprawną wartością liczbową.").arg(t); };
    // The second text is either the amount as printed or the whole refusal. One point followed by
    // three digits is ambiguous, so "1.234" is refused, but "1.234.567" can only be grouped, and
    // "0.125" can only be a fraction because no group starts with a lone zero. Extra decimals pass
    // only when they are zeros: "12,340" gives 12,34 and "12,345" is refused, not rounded.
    const std::pair<const char*, QString> przypadki[] = {
        {"1234,56", "1234,56"},
        {"1 234,56", "1234,56"},
        {"1\u00A0234,56", "1234,56"},
        {"1.234,56", "1234,56"},
        {"1.234.567,8", "1234567,80"},
        {"1.234.567", "1234567,00"},
        {"1234.56", "1234,56"},
        {"1.5", "1,50"},
        {"0.125", "'0.125' ma za dużo cyfr po przecinku (najwyżej 2)."},
        {"1 234.5", "1234,50"},
        {"", "0,00"},
        {"0", "0,00"},
        {"-5", "-5,00"},
        {",5", "0,50"},
        {"12,", "12,00"},
        {"12,340", "12,34"},
        {"999 999 999,99", "999999999,99"},
        {"12,345", "'12,345' ma za dużo cyfr po przecinku (najwyżej 2)."},
        {"1.234", "'1.234' można odczytać jako 1234 albo 1,234. Wpisz liczbę bez kropki albo z przecinkiem."},
        {"1,5,0", nie_liczba("1,5,0")},
        {"abc", nie_liczba("abc")},
        {"1.234 567,00", nie_liczba("1.234 567,00")},
        {"12.34.56", nie_liczba("12.34.56")},
        {"1.23,45", nie_liczba("1.23,45")},
        {"1 23,45", nie_liczba("1 23,45")},
        {"12 zł", nie_liczba("12 zł")},
        {"1e3", nie_liczba("1e3")},
        {"-", nie_liczba("-")},
        {",", nie_liczba(",")},
        {"--1", nie_liczba("--1")},
        {"10000000000000000", "'10000000000000000' jest poza zakresem."},
    };
    for (const auto& [tekst, wynik] : przypadki) {
        const QString t = QString::fromUtf8(tekst);
        // Both outcomes are compared with the same expected text, so an amount where a refusal was
        // due fails, and so does the reverse.
        try {
            EXPECT_EQ(Kwota_wpisana(t).tekst(), wynik) << tekst;
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), wynik) << tekst;
        }
    }
    // Quantities keep three decimals and percentages two, read the same way.
    EXPECT_EQ(Liczba_wpisana("1.234,5", 3), (db::Decimal{1234500, 3}));
    // A db::Decimal here is an unscaled integer and its number of decimals, so 125 with 3 means
    // 0,125.
    EXPECT_EQ(Liczba_wpisana("0,125", 3), (db::Decimal{125, 3}));
    // Four digits before the point cannot be a group, so the point is a decimal one and nothing is
    // ambiguous.
    EXPECT_EQ(Liczba_wpisana("1234.567", 3), (db::Decimal{1234567, 3}));
    EXPECT_EQ(Liczba_wpisana("7", 0), (db::Decimal{7, 0}));
    // Three allowed decimals do not settle the matter: 1.234 could still be 1234 or 1,234.
    EXPECT_THROW(Liczba_wpisana("1.234", 3), msg::Odmowa);
    EXPECT_THROW(Liczba_wpisana("0,1255", 3), msg::Odmowa);
}

TEST(Kwota, PrintsAsTheAmountTexts) {
    // -50 shows that the sign cannot be taken from the whole part, which is 0 there. The lowest
    // value has no positive counterpart in 64 bits, so it cannot be printed by negating it first.
    const std::tuple<qint64, const char*, const char*> przypadki[] = {
        {123456, "1234,56", "1 234,56"},
        {-50, "-0,50", "-0,50"},
        {0, "0,00", "0,00"},
        {5, "0,05", "0,05"},
        {-12345678901, "-123456789,01", "-123 456 789,01"},
        {100000, "1000,00", "1 000,00"},
        {99999, "999,99", "999,99"},
        {-12345600, "-123456,00", "-123 456,00"},
        {9999999999999999LL, "99999999999999,99", "99 999 999 999 999,99"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758,08", "-92 233 720 368 547 758,08"},
        {std::numeric_limits<qint64>::max(), "92233720368547758,07", "92 233 720 368 547 758,07"},
    };
    for (const auto& [grosze, zwykly, z_odstepami] : przypadki) {
        const Kwota k = Kwota::z_groszy(grosze);
        EXPECT_EQ(k.tekst(), zwykly);
        EXPECT_EQ(k.tekst_z_odstepami(), z_odstepami);
        // Both printed forms must read back to the same amount, including the two ends of the
        // range.
        EXPECT_EQ(Kwota::z_tekstu(k.tekst()), k);
        EXPECT_EQ(Kwota::z_tekstu(k.tekst_z_odstepami()), k);
    }
    // The same text as the double-based amount routine for what a double holds.
    EXPECT_EQ(Kwota::z_liczby(-0.125).tekst(), "-0,12");
    // The double nearest to 1.005 lies slightly below it, so plain multiplying by 100 and rounding
    // would give 1,00.
    EXPECT_EQ(Kwota::z_liczby(1.005).tekst(), "1,01");
}

TEST(Kwota, SumsAreExact) {
    // 10,000 lines of 0,10 and 0,01: doubles drift, grosze do not.
    std::vector<Kwota> linie;
    double w_double = 0;
    for (int i = 0; i < 10000; ++i) {
        // 5,000 times 0,10 and 5,000 times 0,01 make 500,00 + 50,00 = 550,00.
        linie.push_back(Kwota::z_tekstu(i % 2 ? "0,10" : "0,01"));
        w_double += i % 2 ? 0.10 : 0.01;
    }
    EXPECT_EQ(Kwota::suma(linie), Kwota::z_tekstu("550,00"));
    // Proves that these numbers do make a double drift; otherwise the exact sum above would show
    // little.
    EXPECT_NE(w_double, 550.0);
    // This is 2147483647 grosze, the highest signed 32-bit value, so adding one grosz shows that
    // the sum is not kept in 32 bits.
    Kwota k = Kwota::z_tekstu("21 474 836,47");
    k += Kwota::z_groszy(1);
    EXPECT_EQ(k.tekst(), "21474836,48");
    EXPECT_EQ((k - Kwota::z_tekstu("0,49")).tekst(), "21474835,99");
    EXPECT_EQ((-k).tekst(), "-21474836,48");
    EXPECT_LT(-k, Kwota());
    EXPECT_GT(k, Kwota::z_tekstu("21474836,47"));
    EXPECT_THROW(Kwota::z_groszy(std::numeric_limits<qint64>::max()) + Kwota::z_groszy(1), std::overflow_error);
    EXPECT_THROW(-Kwota::z_groszy(std::numeric_limits<qint64>::min()), std::overflow_error);
}

TEST(Kwota, QuantityTimesPriceAndVat) {
    struct Iloczyn {
        double ilosc;
        const char* cena;
        const char* wynik;
    };
    // Halves arise in the product too: 0.75 x 0,30 is 22.5 grosze and gives 0,23, while -0.25 x
    // 0,50 is -12.5 and gives -0,12.
    const Iloczyn iloczyny[] = {
        {0.333, "10,00", "3,33"}, {0.75, "0,30", "0,23"}, {-1, "0,50", "-0,50"},
        {-0.25, "0,50", "-0,12"}, {0.25, "0,50", "0,13"}, {3, "21 474 836,48", "64 424 509,44"},
        {2.5, "0,01", "0,03"},    {0, "19,99", "0,00"},
    };
    for (const auto& p : iloczyny)
        EXPECT_EQ(Kwota::iloczyn(p.ilosc, Kwota::z_tekstu(p.cena)), Kwota::z_tekstu(p.wynik))
            << p.ilosc << " x " << p.cena;
    EXPECT_EQ(Kwota::iloczyn(db::Decimal{-125, 3}, Kwota::z_tekstu("1,00")), Kwota::z_tekstu("-0,12"));
    // 1500 with 3 decimals is 1.5, and 1.5 x 0,99 = 1,485, which rounds to 1,49.
    EXPECT_EQ(Kwota::iloczyn(db::Decimal{1500, 3}, Kwota::z_tekstu("0,99")), Kwota::z_tekstu("1,49"));

    struct Vat {
        bool od_netto;
        const char* kwota;
        double stawka;
        const char* vat;
    };
    // From net, VAT is amount x rate / 100: 28,50 at 22 gives 6,27. From gross it is amount x rate
    // / (100 + rate): 12,20 x 22 / 122 = 2,20. A rate of 0 gives no VAT either way.
    const Vat vaty[] = {
        {true, "28,50", 22, "6,27"},  {true, "0,50", 25, "0,13"},    {true, "-0,50", 25, "-0,12"},
        {true, "3,33", 22, "0,73"},   {true, "100,00", 0, "0,00"},   {true, "10,00", 7.5, "0,75"},
        {false, "12,20", 22, "2,20"}, {false, "180,00", 7, "11,78"}, {false, "99,99", 22, "18,03"},
        {false, "-3,69", 8, "-0,27"}, {false, "99,99", 0, "0,00"},   {false, "1,23", 23, "0,23"},
    };
    for (const Vat& v : vaty) {
        const Kwota kwota = Kwota::z_tekstu(v.kwota);
        const Kwota vat = v.od_netto ? Kwota::vat_od_netto(kwota, v.stawka) : Kwota::vat_od_brutto(kwota, v.stawka);
        EXPECT_EQ(vat, Kwota::z_tekstu(v.vat)) << v.kwota << " " << v.stawka;
    }
    // Net from gross plus its VAT gives the gross back, to the grosz.
    for (qint64 g = -5000; g <= 5000; g += 7) {
        const Kwota brutto = Kwota::z_groszy(g);
        const Kwota vat = Kwota::vat_od_brutto(brutto, 23);
        EXPECT_EQ((brutto - vat) + vat, brutto);
        // VAT worked out again from the rounded net may differ by one grosz: rounding moves it by
        // at most half a grosz, 23% of that carries over through the net, and the result is
        // rounded once more.
        EXPECT_LE(std::abs((Kwota::vat_od_netto(brutto - vat, 23) - vat).grosze()), 1) << g;
    }
}

TEST(Kwota, ThroughTheDatabase) {
    db::useSuiteConfig();
    const QString path = testdb::freshCopy();
    {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction t(c);
        db::runScript(c, t, "create table T_KWOTY (ID integer, K numeric(18,2))", ";");
        // The last value is 2^53 + 1, which a double cannot hold, so a trip through double on the
        // way in or out would change it. The fourth is already rounded to -12 grosze before it is
        // stored.
        const Kwota kwoty[] = {Kwota::z_tekstu("99 999 999 999 999,99"), Kwota::z_tekstu("-99 999 999 999 999,99"),
                               Kwota::z_tekstu("21 474 836,48"), Kwota::z_tekstu("-0,125"),
                               Kwota::z_groszy(9007199254740993LL)};
        db::Query q(c, t);
        for (int i = 0; i < int(std::size(kwoty)); ++i) {
            q.setSql("insert into T_KWOTY (ID, K) values (:ID, :K)");
            // The index is stored as ID so that ordering by it returns the rows in the order of
            // `kwoty`.
            q.bind("ID", i);
            q.bind("K", kwoty[i].parametr());
            q.execute();
        }
        t.commit();
        q.setSql("select K from T_KWOTY order by ID");
        q.open();
        for (const Kwota& k : kwoty) {
            // A missing row ends the test here, since the reads below need a current row.
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(Kwota::z_pola(q, "K"), k) << k.tekst().toStdString();
            EXPECT_EQ(Kwota::z_decimal(q.asDecimal("K")), k);
            q.next();
        }
        t.commit();
    }
    // The query, transaction and connection were destroyed at the end of the block above, before
    // the file is removed.
    QFile::remove(path);
}

}  // namespace

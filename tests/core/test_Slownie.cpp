/*
 * Checks amounts written out in Polish words: Kwota_slownie words the part before the comma and
 * Grosze_slownie the part after it, both from the same amount text. A table fixes exact wordings,
 * a sweep checks the form over many amounts, and the last test checks which texts are refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Slownie.h"
#include "core/Teksty.h"

namespace {

TEST(Slownie, AmountsInWords) {
    struct Przypadek {
        const char* kwota;
        const char* zlote;
        const char* grosze;
    };
    // A single digit after the comma counts tens: 12,5 is fifty grosze, not five. A group of zeros
    // adds no words, so 1000001,00 goes from mln straight to jeden.
    const Przypadek przypadki[] = {
        {"0,00", " zero zł", " zero gr"},
        {"1,05", " jeden zł", " pięć gr"},
        {"12,10", " dwanaście zł", " dziesięć gr"},
        {"21,99", " dwadzieścia jeden zł", " dziewięćdziesiąt dziewięć gr"},
        {"10,00", " dziesięć zł", " zero gr"},
        {"2000,11", " dwa tys. zł", " jedenaście gr"},
        {"1000,50", " jeden tys. zł", " pięćdziesiąt gr"},
        {"10000,00", " dziesięć tys. zł", " zero gr"},
        {"11000,00", " jedenaście tys. zł", " zero gr"},
        {"25300,15", " dwadzieścia pięć tys. trzysta zł", " piętnaście gr"},
        {"100000,01", " sto tys. zł", " jeden gr"},
        {"705019,80", " siedemset pięć tys. dziewiętnaście zł", " osiemdziesiąt gr"},
        {"999999,99", " dziewięćset dziewięćdziesiąt dziewięć tys. dziewięćset dziewięćdziesiąt dziewięć zł",
         " dziewięćdziesiąt dziewięć gr"},
        {"1000000,00", " jeden mln zł", " zero gr"},
        {"1000001,00", " jeden mln jeden zł", " zero gr"},
        {"21474836,47", " dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści sześć zł",
         " czterdzieści siedem gr"},
        {"3000000000,00", " trzy mld zł", " zero gr"},
        {"0012,00", " dwanaście zł", " zero gr"},  // leading zeros carry no words
        {"12", " dwanaście zł", " zero gr"},       // no comma: whole złoty
        {"12,5", " dwanaście zł", " pięćdziesiąt gr"},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(Kwota_slownie(p.kwota), QString::fromUtf8(p.zlote)) << p.kwota;
        EXPECT_EQ(Grosze_slownie(p.kwota), QString::fromUtf8(p.grosze)) << p.kwota;
    }
}

TEST(Slownie, EveryWholePartOfUpToSixDigitsEndsInZl) {
    // The euro invoice cuts the last three characters; every amount must end in " zł".
    for (int zl = 0; zl < 1000000; zl += 997) {
        const QString slowa = Kwota_slownie(Kwota_z_liczby(zl + 0.5));
        EXPECT_TRUE(slowa.endsWith(QString::fromUtf8(" zł"))) << zl;
        EXPECT_TRUE(slowa.startsWith(u' '));
        // A double space would betray an empty word, for instance from a zero hundreds digit.
        EXPECT_FALSE(slowa.contains(QString::fromUtf8("  ")));
        // From 1000 up the thousands are named once: 997 has no tys., 1994 has one.
        EXPECT_EQ(slowa.count(QString::fromUtf8(" tys.")), zl >= 1000 ? 1 : 0) << zl;
    }
}

TEST(Slownie, NonDigitsAreRefused) {
    EXPECT_THROW(Kwota_slownie("-5,00"), std::invalid_argument);
    EXPECT_THROW(Kwota_slownie("1 000,00"), std::invalid_argument);
    EXPECT_THROW(Grosze_slownie("5,x0"), std::invalid_argument);
    // All digits, but 19 of them before the comma, so it is refused for its length.
    EXPECT_THROW(Kwota_slownie("1234567890123456789,00"), std::invalid_argument);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>

#include "core/Haslo.h"

namespace {

TEST(Haslo, HashVerifiesOnlyTheSamePassword) {
    const QString hasz = Hasz_hasla(QString::fromUtf8("Zażółć1"));
    EXPECT_TRUE(hasz.startsWith("$argon2id$"));
    EXPECT_LT(hasz.size(), 128);
    EXPECT_TRUE(Sprawdz_haslo(QString::fromUtf8("Zażółć1"), hasz));
    EXPECT_TRUE(Sprawdz_haslo(QString::fromUtf8("Zażółć1"), hasz + "   "));  // CHAR padding
    EXPECT_FALSE(Sprawdz_haslo(QString::fromUtf8("zażółć1"), hasz));         // case counts
    EXPECT_FALSE(Sprawdz_haslo(QString::fromUtf8("Zażółć"), hasz));
    EXPECT_FALSE(Sprawdz_haslo("", hasz));
    EXPECT_NE(Hasz_hasla(QString::fromUtf8("Zażółć1")), hasz);  // fresh salt
}

TEST(Haslo, EmptyPasswordAndForeignStoredTexts) {
    const QString pusty = Hasz_hasla("");
    EXPECT_TRUE(Sprawdz_haslo("", pusty));
    EXPECT_FALSE(Sprawdz_haslo(" ", pusty));
    // Whatever else PASS holds (an old transformed password, nothing) never lets anyone in.
    EXPECT_FALSE(Sprawdz_haslo("", ""));
    EXPECT_FALSE(Sprawdz_haslo("abc", "abc"));
    EXPECT_FALSE(Sprawdz_haslo("abc", QString(300, u'$')));
}

TEST(Haslo, VerifyIsNotCheap) {
    // Guessing must cost: a verify fills tens of megabytes, never microseconds.
    const QString hasz = Hasz_hasla("tajne");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Sprawdz_haslo("tajne", hasz));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 5);
}

}  // namespace

/*
 * Pins the arithmetic of db::Decimal, a whole number of units with a count of decimal places:
 * rescaling between scales, printing, parsing and reading doubles. The edges of qint64 are tried
 * in each direction, since a wrapped result would pass for a valid amount.
 */
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Decimal, RescaleRoundsHalfUpTowardsPlusInfinity) {
    struct Case {
        qint64 units;
        int from, to;
        qint64 expected;
    };
    // A tie goes up, not away from zero: -125 at scale 3 is -12.5 hundredths and gives -12, while
    // 125 gives 13. The two limits must not wrap when the rounding is applied.
    const Case cases[] = {
        {-125, 3, 2, -12},
        {125, 3, 2, 13},
        {-126, 3, 2, -13},
        {-124, 3, 2, -12},
        {124, 3, 2, 12},
        {-5, 1, 0, 0},
        {5, 1, 0, 1},
        {-15, 1, 0, -1},
        {-16, 1, 0, -2},
        {0, 4, 2, 0},
        {12, 2, 4, 1200},
        {-7, 0, 2, -700},
        {999999999999999999, 2, 2, 999999999999999999},
        {std::numeric_limits<qint64>::max(), 2, 0, 92233720368547758},
        {std::numeric_limits<qint64>::min(), 2, 0, -92233720368547758},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::rescale(c.units, c.from, c.to), c.expected) << c.units << " " << c.from << "->" << c.to;
    // Two more places multiply by 100, which no longer fits in qint64, so it must throw.
    EXPECT_THROW(db::rescale(std::numeric_limits<qint64>::max() / 10, 0, 2), db::Error);
}

TEST(Decimal, TextAndDoubles) {
    EXPECT_EQ(db::Decimal({-12, 2}).toString(), "-0.12");
    EXPECT_EQ(db::Decimal({9999999999999999, 2}).toString(), "99999999999999.99");
    EXPECT_EQ(db::Decimal({5, 0}).toString(), "5");
    EXPECT_EQ(db::Decimal::parse(" -0.125 "), db::Decimal({-125, 3}));
    EXPECT_EQ(db::Decimal::parse("+7"), db::Decimal({7, 0}));
    EXPECT_EQ(db::Decimal::parse(".5"), db::Decimal({5, 1}));
    // The lowest value has no positive counterpart in qint64, so digits cannot be gathered as
    // positive and negated afterwards.
    EXPECT_EQ(db::Decimal::parse("-9223372036854775808"), db::Decimal({std::numeric_limits<qint64>::min(), 0}));
    for (const char* bad : {"", "-", "1,5", "1.2.3", "12a", "9223372036854775808", "1e5"})
        EXPECT_FALSE(db::Decimal::parse(QString::fromLatin1(bad))) << bad;
    // Doubles are read at the 15 digits they hold, not their binary expansion.
    EXPECT_EQ(db::Decimal::fromDouble(1.005), db::Decimal({1005, 3}));
    EXPECT_EQ(db::Decimal::fromDouble(0.30 * 0.75), db::Decimal({225, 3}));
    EXPECT_EQ(db::Decimal::fromDouble(-0.125).rescaled(2), db::Decimal({-12, 2}));
    EXPECT_EQ(db::Decimal::fromDouble(1234500.0), db::Decimal({1234500, 0}));
    EXPECT_EQ(db::Decimal::fromDouble(0.0), db::Decimal({0, 0}));
}

}  // namespace

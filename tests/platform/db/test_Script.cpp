/*
 * Exercises db::splitScript on one script whose terminator also turns up inside a quoted literal
 * and two comments.
 */
#include "platform/db/Script.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, SplitsAtTerminatorOutsideLiteralsAndComments) {
    const QStringList parts = db::splitScript(
        "insert into T values ('a???b')???\n-- uwaga ??? w komentarzu\n/* ??? */ update T set X = 1???\n   ???", "???");
    // The blanks between the last two terminators do not count as a statement.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], "insert into T values ('a???b')");
    EXPECT_TRUE(parts[1].endsWith("update T set X = 1"));
}

}  // namespace

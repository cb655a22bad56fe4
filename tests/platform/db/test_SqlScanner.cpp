/*
 * Checks the SQL scanner: colon names turn into ? marks and are collected, and scripts are cut at
 * a separator, with quoted text and comments skipped.
 */
#include "platform/db/SqlScanner.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlScanner, PlaceholdersOnlyOutsideLiteralsAndComments) {
    std::vector<QString> names;
    const QString sql = db::sql::positionalParameters(
        "select ':NIE', \"A:B\" from T -- :KOMENTARZ\n where X = :Pierwszy /* :W */ and Y = :drugi_2$ and Z = "
        ":pierwszy",
        names);
    EXPECT_EQ(sql, "select ':NIE', \"A:B\" from T -- :KOMENTARZ\n where X = ? /* :W */ and Y = ? and Z = ?");
    // One name per ?, upper-cased with repeats kept, so names and marks pair by position.
    EXPECT_EQ(names, (std::vector<QString>{"PIERWSZY", "DRUGI_2$", "PIERWSZY"}));
    // Variables of a block belong to the block.
    const QString block = "execute block as declare i integer = 0; begin i = :i + 1; end";
    // names still holds three entries here, so the empty check below proves this call clears it.
    EXPECT_EQ(db::sql::positionalParameters(block, names), block);
    EXPECT_TRUE(names.empty());
}

TEST(SqlScanner, SplitsStatementsAndDropsEmptyOnes) {
    // The second piece holds only comments, their semicolons cutting nothing, so it is dropped.
    const QStringList parts = db::sql::splitStatements(
        "insert into T values ('a;b', 'it''s;')  ;\n-- only a comment ;\n/* ; */ ;update T set X = ':X;' ; ; -- end",
        ";");
    ASSERT_EQ(parts.size(), 2) << parts.join("|").toStdString();
    EXPECT_EQ(parts[0], "insert into T values ('a;b', 'it''s;')");
    EXPECT_EQ(parts[1], "update T set X = ':X;'");
    // An unterminated literal keeps the rest of the script.
    EXPECT_EQ(db::sql::splitStatements("select 'a;b", ";"), QStringList{"select 'a;b"});
}

}  // namespace

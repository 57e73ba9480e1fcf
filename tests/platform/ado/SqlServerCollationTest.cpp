#include "platform/ado/SqlServerCollation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

namespace {

int cmp(const char *a, const char *b)
{
    return ado::compareSqlServerText(a, int(std::strlen(a)), b, int(std::strlen(b)));
}

TEST(SqlServerCollation, ComparesWithoutCaseAndTrailingBlanks)
{
    struct Case { const char *a, *b; int expected; };
    const Case cases[] = {
        {"ADMIN ", "admin", 0},
        {"admin", "ADMIN   ", 0},
        {"Peña", "PEÑA", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {" abc", "abc", -1},  // leading blanks count, as in SQL Server
        {"", "   ", 0},
        {"Ñandú", "nandu", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cmp(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// An index needs one order: the same pair of characters compares the same way whatever comes
// before it, and no three texts go round in a circle.
TEST(SqlServerCollation, TheOrderIsTheSameBeforeAndAfterAnAccentedLetter)
{
    EXPECT_EQ(cmp("a_", "aB"), -1);
    EXPECT_EQ(cmp("\xC3\xA1_", "\xC3\xA1" "B"), -1);
    EXPECT_EQ(cmp("x[", "xz"), cmp("\xC3\xB1[", "\xC3\xB1z"));

    const char *kelvin = "\xE2\x84\xAA"; // KELVIN SIGN, folds to "k"
    const int kz = cmp(kelvin, "Z");
    const int zu = cmp("Z", "_");
    const int uk = cmp("_", kelvin);
    EXPECT_FALSE(kz == zu && zu == uk) << kz << zu << uk;
}

TEST(SqlServerCollation, EqualityInSqliteUsesTheCollation)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(ado::registerSqlServerCollation(db));
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE T (U varchar(20) COLLATE SQLSERVER PRIMARY KEY);"
                           "INSERT INTO T VALUES ('ADMIN ');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM T WHERE U = 'admin'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    // The key treats both spellings as one value, as SQL Server's unique index does.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO T VALUES ('Admin')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

/*
 * Checks ado::compareSqlServerText and the SQLSERVER collation it backs in SQLite. Case and
 * trailing blanks are ignored, while accents and leading blanks count, and the order is one
 * consistent order. On random texts it must match ICU's Spanish collation at secondary strength.
 * Both overloads, the byte-pointer-and-length one and the QString one, are held to the same
 * expected sign. The last test registers the collation on an in-memory database, where it then
 * decides equality, primary-key uniqueness and ORDER BY.
 */
#include "platform/ado/SqlServerCollation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <sqlite3.h>

#include <QString>

#include <cstring>
#include <random>
#include <string>

namespace {

// Lengths come from strlen, so this helper suits only NUL-terminated texts without embedded zero
// bytes. Callers compare its result to exactly -1, 0 or 1, so the function must return a
// normalized sign, not just any negative or positive value.
int cmp(const char *a, const char *b)
{
    return ado::compareSqlServerText(a, int(std::strlen(a)), b, int(std::strlen(b)));
}

TEST(SqlServerCollation, ComparesWithoutCaseAndTrailingBlanks)
{
    struct Case { const char *a, *b; int expected; };
    // Each case fixes the exact sign. "abc" vs "ab" is 1 because "ab" is a prefix once nothing is
    // trimmed. "" vs "   " is 0 because both are empty after their trailing blanks go. " abc" is
    // -1 because only trailing blanks are dropped.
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
    // An underscore must sort before a letter both after a plain letter and after an accented one.
    // If the two paths ranked punctuation differently, an index holding such keys would have no
    // single order.
    EXPECT_EQ(cmp("a_", "aB"), -1);
    EXPECT_EQ(cmp("\xC3\xA1_", "\xC3\xA1" "B"), -1);
    EXPECT_EQ(cmp("x[", "xz"), cmp("\xC3\xB1[", "\xC3\xB1z"));

    const char *kelvin = "\xE2\x84\xAA"; // KELVIN SIGN, folds to "k"
    const int kz = cmp(kelvin, "Z");
    const int zu = cmp("Z", "_");
    const int uk = cmp("_", kelvin);
    // The three signs are taken with the operands in cyclic order. If all three were -1 or all 1,
    // the texts would form a cycle. The check only needs them not all equal.
    EXPECT_FALSE(kz == zu && zu == uk) << kz << zu << uk;
}

// Spanish order without regard to case: an accent weighs less than any letter, so "Gómez"
// stays among the "Gom..." names, and ñ is a letter of its own after n.
TEST(SqlServerCollation, AccentedNamesSortAmongTheirLetters)
{
    const char *ordered[] = {"Gomez", "G\xC3\xB3mez", "gonzalez", "Guti\xC3\xA9rrez",
                             "nu\xC3\xB1" "ez", "\xC3\x91" "and\xC3\xBA", "Sanchez",
                             "S\xC3\xA1nchez", "Su\xC3\xA1rez"};
    const int n = int(std::size(ordered));
    // Every ordered pair is compared, including i == j, so each entry must equal itself and the
    // sign must flip when the operands swap. The QString side adds two trailing blanks to the left
    // text to show they never change the result.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(cmp(ordered[i], ordered[j]), expected) << ordered[i] << " vs " << ordered[j];
            EXPECT_EQ(ado::compareSqlServerText(QString::fromUtf8(ordered[i]) + "  ",
                                                QString::fromUtf8(ordered[j])),
                      expected)
                << ordered[i] << " vs " << ordered[j];
        }
    }
    // An uppercase spelling with trailing blanks still equals its lowercase form, while the
    // accented and plain spellings stay different.
    EXPECT_EQ(cmp("G\xC3\x93MEZ  ", "g\xC3\xB3mez"), 0);
    EXPECT_NE(cmp("G\xC3\xB3mez", "Gomez"), 0);
}

// The plain-ASCII path gives the order of ICU's Spanish collation at secondary strength
// (case ignored, accents kept) on the texts without their trailing blanks.
TEST(SqlServerCollation, PlainTextOrderIsTheOrderOfIcu)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU supplies the reference order. Secondary strength keeps accent differences but drops
    // case, as the compared function does.
    UCollator *icu = ucol_open("es", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(icu, UCOL_SECONDARY);
    // Only trailing spaces are stripped before ICU sees the text, because ICU would weigh them
    // while the compared function ignores them.
    const auto sinBlancos = [](std::string s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    // A fixed seed makes the 200000 pairs the same on every run, so a failing pair can be
    // reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> largo(0, 5);
    // Bytes 1 to 127 cover ASCII except NUL. The texts are then the same in UTF-8 and Latin-1, so
    // fromLatin1 gives the QString overload exactly the characters ICU sees.
    std::uniform_int_distribution<int> letra(1, 127);
    for (int k = 0; k < 200000; ++k) {
        std::string a, b;
        for (int i = largo(rng); i > 0; --i)
            a += char(letra(rng));
        // Every third pair starts b with the first half of a; for example, a = "abcd" gives b
        // starting with "ab". The decision then often falls on characters past a shared prefix.
        b = k % 3 == 0 ? a.substr(0, a.size() / 2) : std::string();
        for (int i = largo(rng); i > 0; --i)
            b += char(letra(rng));
        const std::string ta = sinBlancos(a), tb = sinBlancos(b);
        status = U_ZERO_ERROR;
        const int esperado = int(ucol_strcollUTF8(icu, ta.data(), int(ta.size()), tb.data(),
                                                  int(tb.size()), &status));
        ASSERT_EQ(ado::compareSqlServerText(a.data(), int(a.size()), b.data(), int(b.size())),
                  esperado)
            << '"' << a << "\" vs \"" << b << '"';
        ASSERT_EQ(ado::compareSqlServerText(QString::fromLatin1(a), QString::fromLatin1(b)), esperado);
    }
    ucol_close(icu);
}

// Texts mixing plain letters with accented ones, combining marks and characters ICU ignores:
// the plain-ASCII shortcut must never decide where ICU would decide otherwise.
TEST(SqlServerCollation, MixedTextOrderIsTheOrderOfIcu)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *icu = ucol_open("es", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(icu, UCOL_SECONDARY);
    // The pieces mix ASCII with two- and three-byte UTF-8 sequences, including combining marks
    // that attach to whatever piece comes before. A shortcut that decides on the bytes seen so far
    // is thus met by every kind of continuation.
    const char *piezas[] = {"a", "B", "n", "N", "o", "e", "E", " ", "-", "\x01", "\xC3\xA9", "\xC3\x89",
                            "\xC3\xB1", "\xC3\x91", "\xCC\x83", "\xCC\x81", "\xE2\x80\x8B",
                            "\xC3\x9F", "s", "\xC3\xA6", "\xC3\xBC", "\xC3\xA8", "\xC2\xAD",
                            "\xC2\xA0", "\xC2\xAA", "\xC3\xA7", "c", "\xC3\xB8"};
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> largo(0, 5);
    std::uniform_int_distribution<int> pieza(0, int(std::size(piezas)) - 1);
    const auto texto = [&] {
        std::string t;
        for (int i = largo(rng); i > 0; --i)
            t += piezas[pieza(rng)];
        return t;
    };
    for (int k = 0; k < 300000; ++k) {
        const std::string a = texto();
        // Odd k gives b the first half of a's bytes followed by fresh pieces, so long shared
        // prefixes occur in half the pairs.
        const std::string b = k % 2 ? a.substr(0, a.size() / 2) + texto() : texto();
        std::string ta = a, tb = b;
        while (!ta.empty() && ta.back() == ' ')
            ta.pop_back();
        while (!tb.empty() && tb.back() == ' ')
            tb.pop_back();
        status = U_ZERO_ERROR;
        const int esperado = int(ucol_strcollUTF8(icu, ta.data(), int(ta.size()), tb.data(),
                                                  int(tb.size()), &status));
        ASSERT_EQ(ado::compareSqlServerText(a.data(), int(a.size()), b.data(), int(b.size())), esperado)
            << '"' << a << "\" vs \"" << b << '"';
        ASSERT_EQ(ado::compareSqlServerText(QString::fromUtf8(a), QString::fromUtf8(b)), esperado)
            << '"' << a << "\" vs \"" << b << '"';
    }
    ucol_close(icu);
}

TEST(SqlServerCollation, EqualityInSqliteUsesTheCollation)
{
    sqlite3 *db = nullptr;
    // The collation has to be registered before CREATE TABLE names it, or the statement cannot use
    // COLLATE SQLSERVER.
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

    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO T VALUES ('Guti\xC3\xA9rrez'), ('G\xC3\xB3mez'), ('Gonzalez'),"
                           " ('Gomez');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // LIKE 'G%' keeps the four G names. The expected order places the accented spelling right
    // after its plain twin and before "Gonzalez", because the accent weighs less than the next
    // letter.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(U, '|') FROM (SELECT U FROM T WHERE U LIKE 'G%' ORDER BY U)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                 "Gomez|G\xC3\xB3mez|Gonzalez|Guti\xC3\xA9rrez");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

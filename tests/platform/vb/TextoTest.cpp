/*
 * Tests the VB-style text functions. Positions count from 1 and 0 means not found. Comparison is
 * binary unless vbTextCompare is given, which ignores case, accented letters included.
 */
#include "platform/vb/Texto.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(Texto, InStrBinaryAndText)
{
    // A binary compare misses "FROM"; with vbTextCompare it is found at position 10.
    EXPECT_EQ(InStr(QStringLiteral("Select * FROM t"), QStringLiteral("from")), 0);
    EXPECT_EQ(InStr(QStringLiteral("Select * FROM t"), QStringLiteral("from"), vbTextCompare), 10);
    // Searching from position 3 finds the second "a" at 4; an empty needle gives 1, and a start
    // past the end gives 0.
    EXPECT_EQ(InStr(3, QStringLiteral("abcabc"), QStringLiteral("a")), 4);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QString()), 1);
    EXPECT_EQ(InStr(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(InStr(9, QStringLiteral("abc"), QStringLiteral("a")), 0);
    EXPECT_EQ(InStr(QStringLiteral("Año"), QStringLiteral("AÑO"), vbTextCompare), 1);
    // InStrRev returns the last match; with start 3 it looks only up to position 3, and −1 means
    // from the end.
    EXPECT_EQ(InStrRev(QStringLiteral("a\\b\\c"), QStringLiteral("\\")), 4);
    EXPECT_EQ(InStrRev(QStringLiteral("a\\b\\c"), QStringLiteral("\\"), 3), 2);
    EXPECT_EQ(InStrRev(QStringLiteral("ORDER by x order BY y"), QStringLiteral("order by"), -1, vbTextCompare), 12);
}

TEST(Texto, ReplaceFollowsTheLanguage)
{
    EXPECT_EQ(Replace(QStringLiteral("V_MA_ARTICULOS a, v_ma_articulos"), QStringLiteral("V_MA_ARTICULOS"),
                      QStringLiteral("VT_MA_ARTICULOS"), 1, -1, vbTextCompare),
              QStringLiteral("VT_MA_ARTICULOS a, VT_MA_ARTICULOS"));
    EXPECT_EQ(Replace(QStringLiteral("a|b|c"), QStringLiteral("|"), QStringLiteral(",")), QStringLiteral("a,b,c"));
    EXPECT_EQ(Replace(QStringLiteral("aXa"), QStringLiteral("x"), QStringLiteral("-")), QStringLiteral("aXa"));
    // Start 2 with count 2 replaces two "a"s and returns only the text from position 2 on.
    EXPECT_EQ(Replace(QStringLiteral("aaaa"), QStringLiteral("a"), QStringLiteral("b"), 2, 2),
              QStringLiteral("bba")); // the result starts at `start`
    // An empty search text leaves the input as it is, and a replacement that contains the search
    // text is not scanned again.
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(Replace(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaa"));
}

TEST(Texto, TrimOnlyBlanksAndSlicing)
{
    // Only blanks are trimmed, so the tab stays; Mid, Left and Right clamp to the string and give
    // empty text past its end.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(LTrim(QStringLiteral("  x ")), QStringLiteral("x "));
    EXPECT_EQ(RTrim(QStringLiteral("  x ")), QStringLiteral("  x"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 5), QStringLiteral("ef"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 9), QString());
    EXPECT_EQ(Left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(Space(3) + String(2, u'*'), QStringLiteral("   **"));
}

/*
 * Tests the vb conversions. Val reads a leading number and ignores the rest, while CDbl, CLng,
 * CInt, CCur and CDate need the whole text and follow the regional settings. Outside a
 * RegionalScope the expectations are Spanish: comma decimals, point thousands, and the day before
 * the month. Inside a scope built from inglesa() they become English. Each conversion given an ok
 * pointer reports through it whether the text was read.
 */
#include "platform/vb/Conversion.h"

#include "RegionalScope.h"

#include <gtest/gtest.h>

TEST(Val, ReadsTheLeadingNumberAsTheLanguageDoes)
{
    // Val skips blanks, tabs and newlines anywhere, so "1 2 3" is 123, and stops at the first
    // character that is not part of a number, so "1,5" gives 1 and "12..3" gives 12. It reads &H
    // and &O values as signed: &HFFFF and &HFFFFFFFF both give -1, while &H10000 gives 65536.
    const struct {
        const char *text;
        double expected;
    } casos[] = {
        {"  12.5abc", 12.5}, {"1 2 3", 123},   {"1,5", 1},     {"-3.25", -3.25}, {"", 0},
        {"abc", 0},          {".5", 0.5},      {"1e3x", 1000}, {"&H1F", 31},     {"&HFFFF", -1},
        {"&O17", 15},        {"&HFFFFFFFF", -1}, {"&H10000", 65536},        {"\t7\n8", 78},   {"+4", 4},      {"12..3", 12},    {"1.5.6", 1.5},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Val, HexadecimalAndOctalBeyond32BitsOverflow)
{
    const struct {
        const char *text;
        bool ok;
        double expected;
    } casos[] = {
        {"&HFFFFFFFF", true, -1},          {"&H0000000000000001", true, 1}, {"&H100000000", false, 0},
        {"&H10000000000000000", false, 0}, {"&HFFFFFFFFFFFFFFFFFFFF", false, 0},
        {"&O37777777777", true, -1},       {"&O40000000000", false, 0},     {"&O7777777777777777777777", false, 0},
    };
    for (const auto &c : casos) {
        const QString t = QString::fromUtf8(c.text);
        // ok starts at the opposite of the expected value, so a conversion that never writes it
        // fails the check.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(vb::Val(t, &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        ok = !c.ok;
        EXPECT_DOUBLE_EQ(vb::CDbl(t, &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        ok = !c.ok;
        EXPECT_EQ(vb::CLng(t, &ok), qint32(c.expected)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Trailing text is no failure for Val: ok comes back true.
    bool ok = false;
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("12abc"), &ok), 12);
    EXPECT_TRUE(ok);
}

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } casos[] = {
        {2.5, 0, 2},     {3.5, 0, 4},     {-2.5, 0, -2},    {-3.5, 0, -4},    {2.51, 0, 3},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {1.005, 2, 1.0}, {1234.5678, 2, 1234.57}, {0.5, 0, 0},
    };
    // Halves go to the even neighbour at the digit kept: 0.125 gives 0.12, 0.135 gives 0.14, and
    // 1.005 gives 1.00 because 0 is even.
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(vb::Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Conversion, NumbersReadTheRegionalMarks)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1.234,56"), &ok), 1234.56);
    EXPECT_TRUE(ok);
    EXPECT_EQ(vb::CCur(QStringLiteral(" -1.234,5678 "), &ok), vb::Importe::fromDiezMilesimas(-12345678));
    EXPECT_TRUE(ok);
    // CLng rounds halves to even too: 2,5 gives 2 and 3,5 gives 4.
    EXPECT_EQ(vb::CLng(QStringLiteral("2,5")), 2);
    EXPECT_EQ(vb::CLng(QStringLiteral("3,5")), 4);
    EXPECT_EQ(vb::CInt(7.5), 8);

    vb::CDbl(QStringLiteral("12abc"), &ok);
    EXPECT_FALSE(ok);
    // whole hexadecimal and octal texts read as Val reads them
    EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral(" &H1F "), &ok), 31);
    EXPECT_TRUE(ok);
    EXPECT_EQ(vb::CLng(QStringLiteral("&HFFFF")), -1);
    EXPECT_EQ(vb::CLng(QStringLiteral("&O17")), 15);
    vb::CDbl(QStringLiteral("&H1FZ"), &ok);
    EXPECT_FALSE(ok);
    vb::CDbl(QStringLiteral("&H"), &ok);
    EXPECT_FALSE(ok);
    // CInt rejects 40000 and sets ok to false.
    vb::CInt(40000, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(vb::IsNumeric(QStringLiteral("")));
    EXPECT_TRUE(vb::IsNumeric(QStringLiteral("1.000,5")));

    RegionalScope en(inglesa());
    EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_EQ(vb::CCur(QStringLiteral("0.00005")), vb::Importe::fromDiezMilesimas(0)); // half to even
    // 0.00015 lies halfway between 1 and 2 ten-thousandths and goes to 2, the even one.
    EXPECT_EQ(vb::CCur(QStringLiteral("0.00015")), vb::Importe::fromDiezMilesimas(2));
}

TEST(Conversion, DatesFollowTheRegionalOrder)
{
    bool ok = false;
    // 03/02/2024 is 3 February here, and 2 March under the English settings at the end.
    EXPECT_EQ(vb::CDate(QStringLiteral("03/02/2024"), &ok), QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_TRUE(ok);
    EXPECT_EQ(vb::CDate(QStringLiteral("3-2-24 14:05")), QDateTime(QDate(2024, 2, 3), QTime(14, 5)));
    // A two-digit year of 45 lands in 1945.
    EXPECT_EQ(vb::CDate(QStringLiteral("1/1/45")), QDateTime(QDate(1945, 1, 1), QTime(0, 0)));
    EXPECT_EQ(vb::CDate(QStringLiteral("2024-12-31 23:59:58")), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    // A time alone takes 30 December 1899 as its date.
    EXPECT_EQ(vb::CDate(QStringLiteral("10:30")), QDateTime(QDate(1899, 12, 30), QTime(10, 30)));
    EXPECT_FALSE(vb::IsDate(QStringLiteral("31/02/2024")));
    EXPECT_FALSE(vb::IsDate(QStringLiteral("hola")));
    EXPECT_FALSE(vb::IsDate(QStringLiteral("")));

    RegionalScope en(inglesa());
    EXPECT_EQ(vb::CDate(QStringLiteral("03/02/2024")), QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
}

TEST(Conversion, CStrWritesTheRegionalDecimalMark)
{
    // CStr writes no thousands separator and no trailing zeros; an Importe keeps up to four
    // decimals, so -5 ten-thousandths gives -0,0005.
    EXPECT_EQ(vb::CStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(vb::CStr(vb::Importe::fromDiezMilesimas(-5).toVariant()), QStringLiteral("-0,0005"));
    EXPECT_EQ(vb::CStr(vb::Importe::fromDiezMilesimas(-123450000).toVariant()), QStringLiteral("-12345"));
    EXPECT_EQ(vb::CStr(vb::Importe().toVariant()), QStringLiteral("0"));
    {
        RegionalScope en(inglesa());
        EXPECT_EQ(vb::CStr(vb::Importe::fromDiezMilesimas(12345000).toVariant()), QStringLiteral("1234.5"));
    }
    EXPECT_EQ(vb::CStr(42), QStringLiteral("42"));
    EXPECT_EQ(vb::CStr(QDate(2024, 2, 3)), QStringLiteral("03/02/2024"));
    EXPECT_EQ(vb::CStr(QVariant()), QString());
}

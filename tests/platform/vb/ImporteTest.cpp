/*
 * Tests Importe, a fixed-point amount counted in ten-thousandths in a signed 64-bit integer. The
 * tests cover reading regional and plain text, arithmetic and rounding with ties going to the even
 * digit, a checked product that refuses overflow, and writing to text and variants. Every
 * expectation is built from raw ten-thousandths through I, so each one states the exact stored
 * value.
 */
#include "platform/vb/Importe.h"

#include "RegionalScope.h"

#include <gtest/gtest.h>

using vb::Importe;

namespace {
// Takes raw ten-thousandths: I(12345600) is 1234.56 and I(5) is 0.0005.
Importe I(std::int64_t diezMilesimas)
{
    return Importe::fromDiezMilesimas(diezMilesimas);
}
} // namespace

TEST(Importe, ReadsTextWithEitherMark)
{
    // Each row gives the text, the ten-thousandths it must read as, and the flag it must report;
    // with the default settings either mark may be the decimal one.
    const struct {
        const char *text;
        std::int64_t expected;
        bool ok;
    } casos[] = {
        {"1234,56", 12345600, true},    {"1234.56", 12345600, true},   {"1.234,56", 12345600, true},
        {"1,234.56", 12345600, true},   {"1.234", 12340000, true},     {"1.234.567", 12345670000, true},
        {" -0,5 ", -5000, true},        {"", 0, true},                 {"   ", 0, true},
        {"12,34567", 123457, true},     {"0,00005", 0, true},          {"0,00015", 2, true},
        {"-0,00025", -2, true},         {"abc", 0, false},             {"12x", 0, false},
        {"922337203685477,5807", std::numeric_limits<std::int64_t>::max(), true},
        {"99999999999999999", 0, false},
    };
    for (const auto &c : casos) {
        // The flag starts as the opposite of the expectation, so each row proves that fromText
        // writes it; "0,00015" is 1.5 ten-thousandths and ties to even as 2, while "0,00005" ties
        // to 0.
        bool ok = !c.ok;
        EXPECT_EQ(Importe::fromText(QString::fromUtf8(c.text), &ok), I(c.expected)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Under English settings the comma only groups and the dot is decimal, so "1.234" is 1.234 and
    // no longer 1234.
    RegionalScope en(inglesa());
    EXPECT_EQ(Importe::fromText(QStringLiteral("1,234")), I(12340000));
    EXPECT_EQ(Importe::fromText(QStringLiteral("1.234")), I(12340));
}

TEST(Importe, ArithmeticRoundsHalvesToEven)
{
    // 1.5 + 0.25 − 0.0001 = 1.7499, exactly.
    EXPECT_EQ(I(15000) + I(2500) - I(1), I(17499));
    EXPECT_EQ(I(10000) * I(1), I(1));              // 1 × 0.0001
    EXPECT_EQ(I(5000) * I(1), I(0));               // 0.00005 → 0
    EXPECT_EQ(I(15000) * I(1), I(2));              // 0.00015 → 0.0002
    EXPECT_EQ(I(-15000) * I(1), I(-2));
    // Importe(n) holds n whole units, so 10 / 3 = 3.33333… is cut to four places as 3.3333, and 2
    // / 3 rounds up to 0.6667.
    EXPECT_EQ(Importe(10) / Importe(3), I(33333));
    EXPECT_EQ(Importe(2) / Importe(3), I(6667));
    EXPECT_EQ(I(1) / Importe(2), I(0));            // 0.00005 → 0
    EXPECT_EQ(I(3) / Importe(2), I(2));            // 0.00015 → 0.0002
    // Dividing by zero gives the default amount instead of failing.
    EXPECT_EQ(Importe(1) / Importe(0), Importe());
    // Large amounts keep every digit.
    EXPECT_EQ(Importe::fromText(QStringLiteral("123456789012,3456")) * Importe(2),
              Importe::fromText(QStringLiteral("246913578024,6912")));
}

// multiplicar returns false when the product cannot be held and leaves the output untouched.
TEST(Importe, CheckedProductRefusesWhatTheTypeCannotHold)
{
    Importe p;
    EXPECT_TRUE(Importe(3).multiplicar(Importe::fromText(QStringLiteral("1,5")), &p));
    EXPECT_EQ(p, Importe::fromText(QStringLiteral("4,5")));
    // The largest amount is about 922 337 203 685 477.
    const Importe grande = Importe::fromText(QStringLiteral("500000000000000"));
    p = Importe(7);
    // 500 000 000 000 000 × 2 is above the largest amount, about 9.22 × 10^14, so it is refused; ×
    // −1 fits.
    EXPECT_FALSE(grande.multiplicar(Importe(2), &p));
    EXPECT_EQ(p, Importe(7));
    EXPECT_FALSE(grande.multiplicar(Importe(-2), &p));
    EXPECT_TRUE(grande.multiplicar(Importe(-1), &p));
    EXPECT_EQ(p, -grande);
}

TEST(Importe, RoundsToDecimalsHalfToEven)
{
    // redondeado(n) keeps n decimals: 0.125 ties to 0.12 and 0.135 to 0.14, while 0.1251 lies
    // above the tie and goes to 0.13.
    EXPECT_EQ(I(125).redondeado(2), I(100));             // 0.0125 → 0.01
    EXPECT_EQ(I(12500).redondeado(0), I(10000));         // 1.25 at 0 → 1
    EXPECT_EQ(I(25000).redondeado(0), I(20000));         // 2.5 → 2
    EXPECT_EQ(I(35000).redondeado(0), I(40000));         // 3.5 → 4
    EXPECT_EQ(I(-25000).redondeado(0), I(-20000));
    EXPECT_EQ(I(1250).redondeado(2), I(1200));           // 0.125 → 0.12
    EXPECT_EQ(I(1350).redondeado(2), I(1400));           // 0.135 → 0.14
    EXPECT_EQ(I(1251).redondeado(2), I(1300));
    // Four decimals is the full scale, so the value is unchanged.
    EXPECT_EQ(I(12345).redondeado(4), I(12345));
}

TEST(Importe, TextAndVariant)
{
    // toString always writes a dot and drops trailing zeros.
    EXPECT_EQ(I(-12345678).toString(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(I(12000000).toString(), QStringLiteral("1200"));
    EXPECT_EQ(I(-5).toString(), QStringLiteral("-0.0005"));
    EXPECT_EQ(Importe::fromVariant(I(77).toVariant()), I(77));
    EXPECT_EQ(Importe::fromVariant(QVariant(12)), Importe(12));
    // A true boolean reads as −1.
    EXPECT_EQ(Importe::fromVariant(QVariant(true)), Importe(-1));
    // A double is rounded to four places: 0.1 + 0.2 lands on 0.3 exactly, and 2.00005 lands on 2.
    EXPECT_EQ(Importe::fromVariant(QVariant(0.1 + 0.2)), I(3000));
    EXPECT_EQ(Importe::fromVariant(QVariant(2.00005)), I(20000));
    EXPECT_EQ(Importe::fromVariant(QVariant(QStringLiteral("1.234,5"))), I(12345000));
    EXPECT_EQ(Importe::fromVariant(QVariant()), Importe());
    // fromPlainText always reads the dot as the decimal mark, whatever the regional settings.
    EXPECT_EQ(Importe::fromPlainText(QStringLiteral("1.234")), I(12340));
}

// The recordset's amounts ("-1234.5678") and every other plain text give the same amounts.
TEST(Importe, ReadsPlainTextAtTheEdgesOfItsForm)
{
    // The plain form takes a sign, digits and one dot; it rejects a comma, a second dot, empty
    // text and a bare sign, and "1.23455" is 12345.5 ten-thousandths, which ties to 12346.
    const struct {
        const char *text;
        std::int64_t expected;
        bool ok;
    } casos[] = {
        {"0", 0, true},
        {"-0", 0, true},
        {"-1234.5678", -12345678, true},
        {"1234.5", 12345000, true},
        {"12.", 120000, true},
        {".5", 5000, true},
        {"+3", 30000, true},
        {" 7 ", 70000, true},
        {"1.23455", 12346, true},
        {"-1.00005", -10000, true},
        {"000000000000001.5", 15000, true},
        {"0000000000000001.5", 15000, true},
        {"999999999999999.9999", 0, false},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max(), true},
        {"-922337203685477.5807", -std::numeric_limits<std::int64_t>::max(), true},
        {"1234567890123456", 0, false},
        {"1.2.3", 0, false},
        {"1,5", 0, false},
        {"", 0, false},
        {"-", 0, false},
    };
    for (const auto &c : casos) {
        bool ok = !c.ok;
        EXPECT_EQ(Importe::fromPlainText(QString::fromUtf8(c.text), &ok), I(c.expected)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Importe, WritesItsDigitsWithoutTrailingZeros)
{
    // Both ends of the 64-bit range are written digit for digit; the minimum ends in …5808.
    const struct {
        std::int64_t diezMilesimas;
        const char *text;
    } casos[] = {
        {0, "0"},
        {10, "0.001"},
        {10000, "1"},
        {-10000, "-1"},
        {12345000, "1234.5"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(I(c.diezMilesimas).toString(), QString::fromLatin1(c.text)) << c.text;
}

/*
 * Tests Decimal::fromText. It returns 0 and fills the Decimal for valid text, 6 for values too
 * large and 13 for malformed text. toString shows the result without trailing zeros and without a
 * sign on zero.
 */
#include "platform/vb/Decimal.h"

#include <gtest/gtest.h>

using vb::Decimal;

TEST(Decimal, FromTextHoldsWhatTheDecimalTypeHolds)
{
    struct Caso {
        const char *texto;
        int error;
        const char *valor;
    };
    // Exponents are applied before the limit is checked: 1E22 fits, 1e29 does not, and 1e-400
    // reads as 0. Texts with 29 decimals come back with 28.
    const Caso casos[] = {
        {"12", 0, "12"},
        {"+1.50", 0, "1.5"},
        {"-0", 0, "0"},
        {".5", 0, "0.5"},
        {"2.", 0, "2"},
        {"1E22", 0, "10000000000000000000000"},
        {"1.5e-3", 0, "0.0015"},
        {"0e999999999999", 0, "0"},
        {"1e-400", 0, "0"},
        {"79228162514264337593543950335", 0, "79228162514264337593543950335"},
        {"0.12345678901234567890123456785", 0, "0.1234567890123456789012345678"},
        {"7.9228162514264337593543950335", 0, "7.9228162514264337593543950335"},
        {"1.23456789012345678901234567891", 0, "1.2345678901234567890123456789"},
        {"79228162514264337593543950336", 6, ""},
        {"1e29", 6, ""},
        {"123e65", 6, ""},
        {"", 13, ""},
        {"-", 13, ""},
        {".", 13, ""},
        {"1e", 13, ""},
        {"1.2.3", 13, ""},
        {"--1", 13, ""},
        {"1e+-2", 13, ""},
        {"1,5", 13, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        Decimal d;
        EXPECT_EQ(Decimal::fromText(QString::fromLatin1(c.texto), &d), c.error);
        if (c.error == 0)
            EXPECT_EQ(d.toString(), QString::fromLatin1(c.valor));
    }
}

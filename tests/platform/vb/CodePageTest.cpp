#include "platform/vb/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryDefinedByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all.append(char(b));
    EXPECT_EQ(vb::toWindows1252(vb::fromWindows1252(all)), all);
}

TEST(CodePage, HighRangeUsesTheWindowsTable)
{
    EXPECT_EQ(vb::fromWindows1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(vb::fromWindows1252("A\xf1o \x93x\x94 \x85"), QString::fromUtf8("Año “x” …"));
    EXPECT_EQ(vb::toWindows1252(QString::fromUtf8("€ Año Ÿ ž")), QByteArray("\x80 A\xf1o \x9f \x9e"));
}

TEST(CodePage, UndefinedBytesAndUnmappableCharacters)
{
    EXPECT_EQ(vb::fromWindows1252("a\x81" "b\x9d"), QString::fromUtf8("a\uFFFDb\uFFFD"));
    // One "?" per character, also for characters outside the basic plane.
    EXPECT_EQ(vb::toWindows1252(QString::fromUtf8("x\u0100y😀z")), QByteArray("x?y?z"));
}

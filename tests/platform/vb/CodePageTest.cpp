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

TEST(CodePage, AllBytesRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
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
    // The undefined bytes read as the control characters of the same number, as Windows reads them.
    EXPECT_EQ(vb::fromWindows1252("a\x81" "b\x8d\x8f\x90\x9d"),
              QString::fromUtf16(u"a\u0081b\u008d\u008f\u0090\u009d"));
    EXPECT_EQ(vb::toWindows1252(QString::fromUtf16(u"\u0080\u0081\u009f")), QByteArray("?\x81?"));
    // One "?" per character, also for characters outside the basic plane.
    EXPECT_EQ(vb::toWindows1252(QString::fromUtf8("x\u0100y😀z")), QByteArray("x?y?z"));
}

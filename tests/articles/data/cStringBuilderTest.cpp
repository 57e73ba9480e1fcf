/*
 * Tests cStringBuilder's capacity rules and its error numbers. Storage grows in whole chunks, and
 * HeapMinimize or replacing the text shrinks it. Positions used by Insert and returned by Find are
 * counted from 1, with 0 meaning not found. Out-of-range calls throw a FalloEjecucion. The helper
 * numeroFallo turns such a throw into its Number, so each test can compare the number and then
 * check that the content did not change.
 */
#include "articles/data/cStringBuilder.h"

#include <gtest/gtest.h>

using articles::cStringBuilder;
using articles::FalloEjecucion;

namespace {

// Returns 0 when nothing is thrown. Exceptions of any other type escape and fail the test.
qint32 numeroFallo(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const FalloEjecucion &f) {
        return f.Number;
    }
    return 0;
}

} // namespace

TEST(cStringBuilder, NewBuilderIsEmptyWithTheDefaultChunk)
{
    cStringBuilder sb;
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
    EXPECT_TRUE(sb.toString().isEmpty());
}

TEST(cStringBuilder, AppendGrowsInWholeChunks)
{
    cStringBuilder sb;
    sb.Append(u"x");
    // One character is enough to allocate a whole chunk of 8192.
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.Length(), 1);
    sb.Append(QString(8192, u'y'));
    // 8193 characters no longer fit in one chunk, so the capacity becomes two chunks: 16384.
    EXPECT_EQ(sb.Capacity(), 16384);
    EXPECT_EQ(sb.Length(), 8193);
    EXPECT_EQ(sb.toString(), u'x' + QString(8192, u'y'));

    cStringBuilder pequeno;
    pequeno.setChunkSize(10);
    pequeno.Append(QString(25, u'a'));
    // 25 characters in chunks of 10 take three chunks, which is 30.
    EXPECT_EQ(pequeno.Capacity(), 30);
    pequeno.Append(u"");
    EXPECT_EQ(pequeno.Length(), 25);
    pequeno.AppendNL(u"b");
    // AppendNL adds the text followed by "\r\n".
    EXPECT_EQ(pequeno.toString(), QString(25, u'a') + QStringLiteral("b\r\n"));
    pequeno.AppendByVal(QStringLiteral("c"));
    // 25 + "b\r\n" (3) + "c" (1) = 29.
    EXPECT_EQ(pequeno.Length(), 29);
}

TEST(cStringBuilder, ChunkOutsideItsRangeIsRefused)
{
    cStringBuilder sb;
    // Too large a value and too negative a value both give 6, while zero gives 5. None of the
    // failed calls changes the chunk size.
    EXPECT_EQ(numeroFallo([&] { sb.setChunkSize(1 << 30); }), 6);
    EXPECT_EQ(numeroFallo([&] { sb.setChunkSize(-(1 << 30) - 1); }), 6);
    EXPECT_EQ(numeroFallo([&] { sb.setChunkSize(0); }), 5);
    EXPECT_EQ(sb.ChunkSize(), 8192);
}

TEST(cStringBuilder, InsertInsideTheUsedTextOnly)
{
    cStringBuilder sb;
    sb.setChunkSize(4);
    sb.Append(u"abc");
    sb.Insert(3, u"d");
    sb.Insert(0, u">");
    sb.InsertByVal(2, QStringLiteral("--"));
    EXPECT_EQ(sb.toString(), QStringLiteral(">a--bcd"));
    // Inserting at Length() is allowed (it appends), as the insert at 3 above shows; one position
    // past that gives 9, and the text is left unchanged.
    EXPECT_EQ(numeroFallo([&] { sb.Insert(sb.Length() + 1, u"z"); }), 9);
    EXPECT_EQ(sb.toString(), QStringLiteral(">a--bcd"));

    // Longer than the reserve plus one chunk: as many chunks as it needs.
    const qint32 antes = sb.Capacity();
    sb.Insert(1, QString(10, u'*'));
    // Before the insert, 7 characters fill a capacity of 8. The result needs 17, which is 9 more
    // than the capacity, so three chunks of 4 are added: 8 + 12 = 20.
    EXPECT_EQ(sb.Capacity(), antes + 12);
    EXPECT_EQ(sb.toString(), QStringLiteral(">**********a--bcd"));
}

TEST(cStringBuilder, RemoveKeepsTheCapacity)
{
    cStringBuilder sb;
    sb.Append(u"abcdef");
    sb.Remove(1, 2);
    EXPECT_EQ(sb.toString(), QStringLiteral("adef"));
    // Removing 3 characters from position 2 of the 4-character "adef" would run past the end.
    EXPECT_EQ(numeroFallo([&] { sb.Remove(2, 3); }), 9);
    EXPECT_EQ(sb.toString(), QStringLiteral("adef"));
    sb.Remove(0, sb.Length());
    EXPECT_EQ(sb.Length(), 0);
    // Removing everything keeps the allocated chunk.
    EXPECT_EQ(sb.Capacity(), 8192);
}

TEST(cStringBuilder, FindWithinTheUsedCharacters)
{
    cStringBuilder sb;
    sb.Append(u"abcabc");
    EXPECT_EQ(sb.Find(u"c"), 3);
    // Starting at 4 skips the first 'c', which is at 3. Starting at Length() still finds the last
    // character, because positions count from 1.
    EXPECT_EQ(sb.Find(u"c", 4), 6);
    EXPECT_EQ(sb.Find(u"c", sb.Length()), sb.Length());
    // A start of 0 searches from the beginning.
    EXPECT_EQ(sb.Find(u"a", 0), 1);
    // The third argument selects the comparison: 0 is case-sensitive and finds nothing, while 1
    // ignores case and finds "bca" at 2.
    EXPECT_EQ(sb.Find(u"BCA", 1, 0), 0);
    EXPECT_EQ(sb.Find(u"BCA", 1, 1), 2);
    // The reserve is blanks: a match that runs into it does not count.
    EXPECT_EQ(sb.Find(u"c "), 0);
    EXPECT_EQ(sb.Find(u"x"), 0);
}

TEST(cStringBuilder, HeapMinimizeLeavesAtMostOneChunkOfReserve)
{
    cStringBuilder sb;
    sb.Append(QString(3 * 8192, u'a'));
    sb.Remove(1, 3 * 8192 - 1);
    EXPECT_EQ(sb.Capacity(), 3 * 8192);
    sb.HeapMinimize();
    // One character left in a capacity of 24576 shrinks to a single chunk.
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.toString(), QStringLiteral("a"));

    cStringBuilder justo;
    justo.setChunkSize(4);
    justo.Append(u"abcde");
    EXPECT_EQ(justo.Capacity(), 8);
    justo.Remove(0, 1); // a reserve of exactly one chunk
    justo.HeapMinimize();
    // Four characters with exactly one chunk of reserve stay at 8: the reserve is not trimmed at
    // this point.
    EXPECT_EQ(justo.Capacity(), 8);
    justo.Remove(0, 3); // seven characters of reserve
    justo.HeapMinimize();
    // One character with seven of reserve (more than the chunk of 4) shrinks to 4.
    EXPECT_EQ(justo.Capacity(), 4);
    EXPECT_EQ(justo.toString(), QStringLiteral("e"));
}

TEST(cStringBuilder, TheStringReplacesTheContent)
{
    cStringBuilder sb;
    sb.setTheString(u"");
    // Setting the empty text releases all storage.
    EXPECT_EQ(sb.Capacity(), 0);
    sb.Append(u"hola mundo");
    sb.setTheString(u"adiós");
    EXPECT_EQ(sb.toString(), QStringLiteral("adiós"));
    // Replacing the text keeps only what the new text needs: one chunk for 5 characters.
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.setTheString(u"");
    EXPECT_EQ(sb.Capacity(), 0);
    sb.Append(u"x");
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0);
    // Clear releases the storage but keeps the chunk size.
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
}

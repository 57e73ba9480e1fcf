#include "platform/vb/ErrorArchivo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// /dev/full answers every write as a disk with no space left.
TEST(ErrorArchivo, UnDiscoLlenoSeDiceEnPalabrasDelOperador)
{
    QFile lleno(QStringLiteral("/dev/full"));
    ASSERT_TRUE(lleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(vb::escribirTodo(lleno, QByteArray(100000, 'x')));
    EXPECT_EQ(vb::motivoErrorArchivo(lleno), QStringLiteral("el disco está lleno"));

    QFile conBuffer(QStringLiteral("/dev/full"));
    ASSERT_TRUE(conBuffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(vb::escribirTodo(conBuffer, QByteArray(10, 'x'))) << "kept in the buffer";
    EXPECT_FALSE(conBuffer.flush());
    EXPECT_EQ(vb::motivoErrorArchivo(conBuffer), QStringLiteral("el disco está lleno"));
}

TEST(ErrorArchivo, OtrosErroresConservanSuTexto)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("no/existe.txt")));
    ASSERT_FALSE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(vb::motivoErrorArchivo(f), f.errorString());

    QFile g(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    EXPECT_TRUE(vb::escribirTodo(g, QByteArray(70000, 'y')));
    g.close();
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("a.txt"))).size(), 70000);
}

} // namespace

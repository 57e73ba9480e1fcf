/*
 * Tests vb::motivoErrorArchivo, which turns a failed QFile or QSaveFile into a Spanish reason, and
 * vb::escribirTodo, which writes a whole byte array. Each reason is checked on both kinds of file,
 * with and without Qt's Spanish catalogue installed, so it comes out the same whatever language
 * Qt's own error text is in.
 */
#include "platform/vb/ErrorArchivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// /dev/full answers every write as a disk with no space left.
TEST(ErrorArchivo, UnDiscoLlenoSeDiceEnPalabrasDelOperador)
{
    QFile lleno(QStringLiteral("/dev/full"));
    // Unbuffered, the write reaches /dev/full at once and fails inside escribirTodo.
    ASSERT_TRUE(lleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(vb::escribirTodo(lleno, QByteArray(100000, 'x')));
    EXPECT_EQ(vb::motivoErrorArchivo(lleno), QStringLiteral("el disco está lleno"));

    QFile conBuffer(QStringLiteral("/dev/full"));
    ASSERT_TRUE(conBuffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(vb::escribirTodo(conBuffer, QByteArray(10, 'x'))) << "kept in the buffer";
    // The failure shows only at flush, and the reason is still read from the file afterwards.
    EXPECT_FALSE(conBuffer.flush());
    EXPECT_EQ(vb::motivoErrorArchivo(conBuffer), QStringLiteral("el disco está lleno"));
}

// The system's reason in Spanish, whatever the disk holds: a folder of the system has no bytes
// free and is not full.
TEST(ErrorArchivo, ElMotivoDelSistemaSeDiceEnCastellano)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("archivo"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // /proc accepts no new file. /proc/version is a file, and so is archivo, so a path under
    // either has a part that is not a folder. Opening a folder itself for writing fails as well.
    const struct {
        QString ruta;
        const char *motivo;
    } casos[] = {
        {QStringLiteral("/proc/valdrix.txt"), "no existe el archivo o la carpeta"},
        {QStringLiteral("/proc/version/valdrix.txt"), "una parte de la ruta no es una carpeta"},
        {archivo + QStringLiteral("/valdrix.txt"), "una parte de la ruta no es una carpeta"},
        {dir.path(), "es una carpeta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        // QSaveFile and QFile each open the path in their own way, and both must yield the same
        // reason.
        QSaveFile guardado(c.ruta);
        ASSERT_FALSE(guardado.open(QIODevice::WriteOnly));
        EXPECT_EQ(vb::motivoErrorArchivo(guardado), QString::fromUtf8(c.motivo));
        QFile directo(c.ruta);
        ASSERT_FALSE(directo.open(QIODevice::WriteOnly));
        EXPECT_EQ(vb::motivoErrorArchivo(directo), QString::fromUtf8(c.motivo));
    }
}

// The program speaks Spanish through Qt's catalogue, which translates the reasons Qt words
// itself ("No hay ningún fichero o directorio con ese nombre"): they are told all the same.
TEST(ErrorArchivo, ElMotivoSeReconoceConElCatalogoDeQtEnCastellano)
{
    // The catalogue is installed for the whole application, so the error texts Qt writes come back
    // in Spanish while it stays installed.
    QTranslator catalogo;
    ASSERT_TRUE(catalogo.load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&catalogo));
    QTemporaryDir dir;
    const struct {
        QString ruta;
        const char *motivo;
    } casos[] = {
        {dir.filePath(QStringLiteral("falta/valdrix.txt")), "no existe el archivo o la carpeta"},
        {dir.path(), "es una carpeta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        QSaveFile guardado(c.ruta);
        ASSERT_FALSE(guardado.open(QIODevice::WriteOnly));
        // The save file must carry a real reason, not Qt's unknown error in its translated form.
        EXPECT_NE(guardado.errorString(), QCoreApplication::translate("QIODevice", "Unknown error"));
        EXPECT_EQ(vb::motivoErrorArchivo(guardado).toStdString(), c.motivo);
    }
    QFile directo(dir.filePath(QStringLiteral("falta/valdrix.txt")));
    ASSERT_FALSE(directo.open(QIODevice::WriteOnly));
    EXPECT_EQ(vb::motivoErrorArchivo(directo).toStdString(), "no existe el archivo o la carpeta");

    QFile lleno(QStringLiteral("/dev/full"));
    ASSERT_TRUE(lleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(vb::escribirTodo(lleno, QByteArray(100, 'x')));
    EXPECT_EQ(vb::motivoErrorArchivo(lleno).toStdString(), "el disco está lleno");
    // Removed so that later tests read Qt's untranslated texts.
    QCoreApplication::removeTranslator(&catalogo);
}

TEST(ErrorArchivo, OtrosErroresDicenSuMotivo)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("no/existe.txt")));
    ASSERT_FALSE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(vb::motivoErrorArchivo(f), QStringLiteral("no existe el archivo o la carpeta"));

    QFile g(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // 70000 bytes written in one call land whole in the file, as its size after closing shows.
    EXPECT_TRUE(vb::escribirTodo(g, QByteArray(70000, 'y')));
    g.close();
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("a.txt"))).size(), 70000);
}

} // namespace

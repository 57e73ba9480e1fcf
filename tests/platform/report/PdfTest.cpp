#include "DocumentoPrueba.h"

#include "platform/report/Salidas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

TEST(Pdf, EscribeCabeceraFilasTotalesYNumerosDePagina)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(prueba::cheques(), ruta, error)) << error.toStdString();

    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_EQ(paginas.size(), 1);
    const QString &t = paginas[0];
    for (const char *esperado : {"Cheques recibidos", "Distribuidora O'Higgins & Cía. S.A.", "Fechas: 01/01/2024 a 31/12/2024",
                                 "Número", "Librador", "Importe", "Cuenta 1101 Banco Nación", "Señor Ñandú <SRL>",
                                 "0001-00012345", "05/03/2024", "1.234,50", "Total cuenta 1101", "1.734,50",
                                 "Total general", "TOTAL-GENERAL", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST(Pdf, RepiteCabeceraYColumnasEnCadaPaginaYNumeraLasPaginas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("largo.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(prueba::cheques(300), ruta, error)) << error.toStdString();

    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_GT(paginas.size(), 3);
    const int total = int(paginas.size());
    for (int i = 0; i < total; ++i) {
        const QString &t = paginas[i];
        EXPECT_TRUE(t.contains(QStringLiteral("Cheques recibidos"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Librador"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(total))) << t.toStdString();
    }
    // Every row printed once, in order.
    const QString todo = paginas.join(QString());
    int desde = 0;
    for (int i = 1; i <= 300; ++i) {
        const int en = todo.indexOf(QStringLiteral("0002-%1").arg(i, 8, 10, QLatin1Char('0')), desde);
        ASSERT_GE(en, 0) << i;
        desde = en;
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("TOTAL-GENERAL")));
}

TEST(Pdf, CanceladoNoDejaArchivoNiBorraElAnterior)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cancelado.pdf"));
    QString error;
    int llamadas = 0;
    EXPECT_FALSE(escribirPdf(prueba::cheques(300), ruta, error, [&](int hechas, int total) {
        ++llamadas;
        EXPECT_GT(total, 1);
        return hechas < 2;
    }));
    EXPECT_EQ(llamadas, 2);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // An earlier report of the same name survives a cancelled run.
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("anterior");
    }
    EXPECT_FALSE(escribirPdf(prueba::cheques(300), ruta, error, [](int, int) { return false; }));
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("anterior"));
}

TEST(Pdf, CarpetaInexistenteDaUnMensaje)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(escribirPdf(prueba::cheques(), dir.filePath(QStringLiteral("no/existe/x.pdf")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo crear el archivo"))) << error.toStdString();
}

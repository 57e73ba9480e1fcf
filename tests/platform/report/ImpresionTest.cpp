/*
 * Prints sample reports through imprimir and imprimirEn. A printer name that is not installed
 * gives a message. A PDF printer takes the report's page size and orientation, with one progress
 * call per page. A progress callback that returns false stops the job with a cancel message and
 * leaves no file.
 */
#include "DocumentoPrueba.h"

#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

TEST(Impresion, UnaImpresoraQueNoExisteDaUnMensaje)
{
    QString error;
    EXPECT_FALSE(imprimir(prueba::cheques(), QStringLiteral("Impresora que no existe"), 1, error));
    EXPECT_EQ(error, QStringLiteral("La impresora «Impresora que no existe» no está instalada."));
}

TEST(Impresion, EnUnaImpresoraPdfConElTamanioYLaOrientacionDelReporte)
{
    Documento d = prueba::cheques(200);
    d.tamanio = QPageSize(QPageSize::Letter);
    d.orientacion = QPageLayout::Landscape;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
    int avisos = 0;
    QString error;
    // The callback gets the pages done and the total. Each call checks that the count rises 1, 2,
    // … and that the total matches Paginador's count, and returning true lets the job go on.
    ASSERT_TRUE(imprimirEn(d, printer, error, [&](int hechas, int total) {
        EXPECT_EQ(hechas, ++avisos);
        EXPECT_EQ(total, Paginador(d).paginas());
        return true;
    })) << error.toStdString();
    EXPECT_EQ(avisos, Paginador(d).paginas());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    const QStringList paginas = prueba::paginasPdf(printer.outputFileName());
    ASSERT_EQ(paginas.size(), avisos);
    // On the last page both footer marks hold the page count, for example "Página 5 de 5".
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Página %1 de %1").arg(avisos)));
}

// Printed to a file, a cancel is told as "Guardar PDF..." tells it, and leaves no file.
TEST(Impresion, CanceladaLoDice)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("cancelado.pdf")));
    QString error;
    // The first call (1 page done) continues and the second (2) returns false, so the job stops
    // after two pages.
    EXPECT_FALSE(imprimirEn(prueba::cheques(200), printer, error, [](int hechas, int) { return hechas < 2; }));
    EXPECT_EQ(error, QStringLiteral("Reporte cancelado: no se escribió el archivo «%1».").arg(printer.outputFileName()));
    // Hidden entries are counted too, so a leftover partial file of any name makes this fail.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

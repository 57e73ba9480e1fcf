// Amounts are never cut, in any output: a total wider than its column prints whole. Long texts
// may still be cut.
#include "DocumentoPrueba.h"

#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"
#include "platform/vb/Importe.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const QString kTotal = QStringLiteral("1.000.798.512,34");
const QString kTotalCuenta = QStringLiteral("100.735.258,00");
// A row of a band that carries no typed values, as the print rows of vouchers do.
const QString kSinTipo = QStringLiteral("98.765.432.109,87");
const QString kLargo = QStringLiteral("Librador con una razón social tan larga que no entra en la columna del reporte S.A.");

// The received cheques' layout: the amounts in a 30 mm column, as the cheque templates have them.
Documento grandes()
{
    Documento d = prueba::cheques();
    d.columnas[3].anchoMm = 30;
    for (Banda &b : d.bandas) {
        if (b.tipo == TipoBanda::PieGrupo && b.celdas.value(0) == QStringLiteral("Total cuenta 1101")) {
            b.celdas[3] = kTotalCuenta;
            b.valores[3] = QVariant::fromValue(vb::Importe::fromDiezMilesimas(1007352580000LL));
        } else if (b.tipo == TipoBanda::TotalReporte) {
            b.celdas[3] = kTotal;
            b.valores[3] = QVariant::fromValue(vb::Importe::fromDiezMilesimas(10007985123400LL));
        }
    }
    Banda sinTipo;
    sinTipo.tipo = TipoBanda::Detalle;
    sinTipo.nivel = 1;
    sinTipo.celdas = {QStringLiteral("0003-00000001"), QStringLiteral("01/07/2024"), kLargo, kSinTipo};
    d.bandas.insert(d.bandas.begin() + 2, sinTipo);
    return d;
}

QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

TEST(Importes, UnImporteQueNoCabeEnSuColumnaSaleEnteroEnCadaSalida)
{
    const Documento d = grandes();
    QTemporaryDir dir;
    QString error;

    // Page outputs (the preview draws the same pages): the amounts whole, the long text cut.
    const QString pdf = dir.filePath(QStringLiteral("grandes.pdf"));
    ASSERT_TRUE(escribirPdf(d, pdf, error)) << error.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
    ASSERT_TRUE(imprimirEn(d, printer, error)) << error.toStdString();
    for (const QString &ruta : {pdf, printer.outputFileName()}) {
        const QString t = prueba::textoPdf(ruta);
        for (const QString &importe : {kTotal, kTotalCuenta, kSinTipo})
            EXPECT_TRUE(t.contains(importe)) << importe.toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(kLargo)) << t.toStdString();
        EXPECT_TRUE(t.contains(kLargo.left(20))) << t.toStdString();
    }

    const QString html = dir.filePath(QStringLiteral("grandes.html"));
    const QString rtf = dir.filePath(QStringLiteral("grandes.rtf"));
    ASSERT_TRUE(escribirHtml(d, html, error)) << error.toStdString();
    ASSERT_TRUE(escribirRtf(d, rtf, error)) << error.toStdString();
    for (const QString &ruta : {html, rtf})
        for (const QString &importe : {kTotal, kTotalCuenta, kSinTipo})
            EXPECT_TRUE(leer(ruta).contains(importe)) << ruta.toStdString() << " " << importe.toStdString();

    // A spreadsheet shows "###" for a number wider than its column: the column takes the widest.
    const QString xlsx = dir.filePath(QStringLiteral("grandes.xlsx"));
    ASSERT_TRUE(escribirXlsx(d, xlsx, error)) << error.toStdString();
    const QMap<QString, QString> celdas = prueba::celdasXlsx(xlsx, 1);
    EXPECT_TRUE(celdas.values().contains(QStringLiteral("1000798512.34"))) << QStringList(celdas.values()).join(u' ').toStdString();
    EXPECT_GE(prueba::anchosXlsx(xlsx, 1).value(4), kTotal.size() + 1.0);
}

// A supplier payment order ("OPG") printed by the voucher print driver with the program's own
// templates: the order from the rows the receipt printing makes, and its withholding
// certificates asked for by their keys.
#include "BaseImpresion.h"

#include "platform/maker/Reporte.h"
#include "printing/ImprimirComprobante.h"
#include "receipts/ReciboAuxiliar.h"
#include "tests/support/TextoPdf.h"

#include <QCoreApplication>

namespace {

// Seeds payment order 000100000046X on a purchase invoice with its entries and print setting, and
// copies the order template and the four certificate templates into the company folder.
class OrdenDePago : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // The workstation key for the rows this print writes and reads. Rows stored under another
        // key must not print.
        IdentidadEquipo = QStringLiteral("CAJA01|TESORERO");
        // The expected amounts such as "20.000,00" rely on two decimals.
        CantidadDecimales = QStringLiteral("2");
        const QDir origen(QStringLiteral(VALDRIX_REPORTES_DIR));
        // Copying into the company folder leaves the source folder untouched. The missing-file
        // test deletes only this copy.
        for (const char *rpt : {"OPG-X.rpt", "RETIGAN.rpt", "RETIBR.rpt", "RETIVA.rpt", "RETSUSS.rpt"})
            ASSERT_TRUE(QFile::copy(origen.filePath(QString::fromLatin1(rpt)), empresa.folder() + u'/' + QString::fromLatin1(rpt)))
                << rpt;
        // A payment of 50,000 on a purchase invoice: cash, an own cheque and four withholdings.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'Factura compra', 'Compras');"
            "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES "
            "('FCC', '000200000077A', '  2002', '2025-04-01', 50000);"
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, IMPORTE, UNEGOCIO, USUARIO, "
            "RetGan_Importe, RetIVA_importe, RETIBR_Importe, retsuss_importe) VALUES "
            "('OPG', '000100000046X', 0, '  2002', 'Transportes Rápido S.R.L.', '2025-04-20', 50000, '   1', 'ADMIN', "
            "1200, 630, 900, 400);"
            "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, "
            "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES "
            "('OPG', '000100000046X', 'OPG', '000100000046X', '  2002', 'FCC', '000200000077A', '0002', '00000077', 'A', 50000);"
            "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, "
            "DETALLE, IMPORTE, [Debe-Haber], MONEDA, COTIZACION, ChPropio, NROCOMPROBANTEBANCARIO, IdBanco, vencimiento) VALUES "
            "('  2002', 1, 'OPG', '0001', '00000046', 'X', 7, 4, '2025-04-20', 'Pago flete abril', 50000, 'D', 1, 1, NULL, NULL, NULL, NULL),"
            "('1001', 2, 'OPG', '0001', '00000046', 'X', 7, 4, '2025-04-20', NULL, 20000, 'H', 1, 1, NULL, NULL, NULL, NULL),"
            "('1102', 3, 'OPG', '0001', '00000046', 'X', 7, 4, '2025-04-20', NULL, 26870, 'H', 1, 1, 1, '4521', '007', '2025-05-20'),"
            "('2101', 4, 'OPG', '0001', '00000046', 'X', 7, 4, '2025-04-20', NULL, 900, 'H', 1, 1, NULL, NULL, NULL, NULL);"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) VALUES "
            "('OPG', 'X', NULL, '', '1', 'E-M@ail')"));
        gReporte.setAvance([](const QString &, int, int) { return true; });
        // PDF output so that pdfATexto can read what was printed.
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
    }

    // One print to a PDF of the build folder as the sending window asks for it; the text it shows.
    QString imprimir(const QString &clave, const QStringList &formulas, const QString &pdf)
    {
        const QString ruta = QCoreApplication::applicationDirPath() + u'/' + pdf;
        // Removing any earlier file first means the existence check below sees only this run's
        // output.
        QFile::remove(ruta);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), ruta);
        QStringList orden{QString()};
        QString formula;
        // File destination, so the print lands at PrintFileName and not in a window or on a
        // printer.
        qint16 destino = maker::Reporte::DestinoArchivo;
        bool contable = false;
        ImprimirComprobante(QStringLiteral("OPG"), QStringLiteral("000100000046X"), QStringLiteral("0"), clave, orden, formula,
                            formulas, destino, false, QString(), QString(), contable, true);
        // An empty text stands for "nothing printed". Callers then show gReporte.UltimoError.
        return QFileInfo::exists(ruta) ? pdfATexto(ruta).simplified() : QString();
    }
};

TEST_F(OrdenDePago, SeImprimeConLasFilasDelRecibo)
{
    QStringList formulas{QString()};
    // The receipt printing writes the order's print rows and fills formulas, which the print then
    // uses. It is given no account and must succeed.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("OPG"), QStringLiteral("0001"), QStringLiteral("00000046"),
                                                  QStringLiteral("X"), QString(), formulas, 1, -1));
    // Another workstation's rows of the same order stay out of this print.
    empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA4) VALUES "
                                    "('OPG', 'CAJA02|OTRO', '1', '000100000046X', 0, 'Fila de otro puesto')"));

    const QString texto = imprimir(QStringLiteral("OPG"), formulas, QStringLiteral("orden_de_pago.pdf"));
    ASSERT_FALSE(texto.isEmpty()) << gReporte.UltimoError().toStdString();
    // Worked numbers: 20,000 cash plus the 26,870 own cheque make the 46,870 spelled after "Son:".
    // Adding the withholdings of 1,200 + 630 + 900 + 400 gives the 50,000 applied. The 900 credit
    // on 2101 is the IIBB line.
    for (const char *buscado :
         {"Orden de Pago", "Comercial del Plata S.A.", "OPG 000100000046X", "FCC-000200000077A", "Caja Pesos", "20.000,00",
          "Banco Galicia Cta. Cte.(Propio)", "4521", "26.870,00", "Son: Cuarenta Y Seis Mil Ochocientos Setenta Pesos",
          "Aplicado: 50.000,00", "Ret. IIBB: 900,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    // The row inserted under CAJA02|OTRO shares TC and id with this order. Only the key set in
    // SetUp keeps it off the page.
    EXPECT_FALSE(texto.contains(QStringLiteral("Fila de otro puesto"))) << texto.toStdString();
}

TEST_F(OrdenDePago, CadaCertificadoSeImprimePorSuClave)
{
    // The withheld amounts come from the order's RetGan, RETIBR, RetIVA and retsuss columns: 1200,
    // 900, 630 and 400.
    const struct {
        const char *clave;
        const char *titulo;
        const char *retenido;
    } casos[] = {
        {"RETIGAN", "Certificado de Retención del Impuesto a las Ganancias", "Importe retenido: 1.200,00"},
        {"RETIBR", "Certificado de Retención de Ingresos Brutos", "Importe retenido: 900,00"},
        {"RETIVA", "Certificado de Retención de IVA", "Importe retenido: 630,00"},
        {"RETSUSS", "Certificado de Retención", "Importe retenido: 400,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        // No receipt rows are generated here. Each certificate prints from the key and the order
        // alone, with a single empty formula entry.
        const QString texto = imprimir(QString::fromLatin1(c.clave), {QString()},
                                       QStringLiteral("orden_de_pago_%1.pdf").arg(QString::fromLatin1(c.clave)));
        ASSERT_FALSE(texto.isEmpty()) << gReporte.UltimoError().toStdString();
        for (const char *buscado : {c.titulo, "Pago OPG 000100000046X", "Agente de retención: Comercial del Plata S.A.",
                                    "Sujeto retenido: Transportes Rápido S.R.L.", c.retenido})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    }
}

// The key names the template: without its file the operator is told which file is missing.
TEST_F(OrdenDePago, SinElArchivoDelCertificadoSeNombraElArchivo)
{
    ASSERT_TRUE(QFile::remove(empresa.folder() + QStringLiteral("/RETIVA.rpt")));
    // Accepts the notice the failed print raises instead of leaving it waiting, and keeps its text
    // for the checks below.
    operador.aceptarAvisos();
    EXPECT_TRUE(imprimir(QStringLiteral("RETIVA"), {QString()}, QStringLiteral("orden_de_pago_sin_certificado.pdf")).isEmpty());
    // Exactly one notice, the missing-form message, with nothing else raised along the way.
    ASSERT_EQ(operador.avisos().size(), 1);
    // The notice gives the full path: the company folder plus the file named after the key.
    EXPECT_EQ(operador.avisos()[0].texto, "No se encuentra el Formulario " + empresa.folder() + "/RETIVA.rpt");
}

} // namespace

/*
 * Tests how report templates are resolved. NombreReporte picks a TA_REPORTES row for a report
 * name, rewrites the name to the row it used, returns the main template path and fills four copy
 * paths. ArchivoReporte turns a single entry into a path on disk. Each test creates template files
 * with archivo() under the company folder, inserts rows into the company database, then checks the
 * returned paths, the rewritten name, the copies and the operator notices that operador records.
 */
#include "BaseImpresion.h"

#include "printing/PlantillasReporte.h"

#include <QTemporaryDir>

namespace {

class Plantillas : public BaseImpresion {
protected:
    // The base setup runs first so the company folder exists, and app ends with '/' so expected
    // paths are simply app + "Puesto1.rpt".
    void SetUp() override
    {
        BaseImpresion::SetUp();
        app = empresa.folder() + u'/';
    }
    // Builds the exact notice text for a missing template: the looked-up file, the report name in
    // parentheses, then the default form app + nombre + ".rpt". The "\r\n " break and the spacing
    // must match character for character.
    QString aviso(const QString &archivo, const QString &nombre)
    {
        return QStringLiteral("No se encuentra el Archivo ") + archivo + " (" + nombre + ")"
            + " por favor verifique la configuración de Reportes\r\n Se tomara en su lugar el formulario " + app + nombre
            + ".rpt";
    }
    QString app;
    // Filled by NombreReporte and compared either as a whole or by index.
    CopiasReporte copias;
};

TEST_F(Plantillas, LaFilaDelPuestoGanaYSuColumnaVaciaDaElFormularioPorDefecto)
{
    archivo("FC-A.rpt");
    archivo("Puesto1.rpt");
    archivo("Comun1.rpt");
    archivo("Comun3.rpt");
    // Two rows for FC-A. The clave-prefixed row has ARCHIVO2 NULL and the plain row has it empty,
    // and both use Comun3 as ARCHIVO3.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3) VALUES "
                                    "('%1|FC-A', 'Puesto1', NULL, 'Comun3'), ('FC-A', 'Comun1', '', 'Comun3')")
                         .arg(clave));
    QString nombre = QStringLiteral("FC-A");
    // With no switch the clave row wins. Copy 0 is Puesto1, copies 1 and 3 fall to the default
    // FC-A.rpt because ARCHIVO2 is NULL and ARCHIVO4 is never set, and copy 2 is Comun3.
    EXPECT_EQ(NombreReporte(nombre, QString(), &copias, QStringLiteral("000100001001A")), app + "Puesto1.rpt");
    EXPECT_EQ(nombre, clave + "|FC-A");
    EXPECT_EQ(copias, (CopiasReporte{app + "Puesto1.rpt", app + "FC-A.rpt", app + "Comun3.rpt", app + "FC-A.rpt"}));

    // With a workstation switch the plain row is the first looked up: each blank column its default.
    nombre = QStringLiteral("FC-A");
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QString()), app + "Comun1.rpt");
    EXPECT_EQ(nombre, "FC-A");
    EXPECT_EQ(copias, (CopiasReporte{app + "Comun1.rpt", app + "FC-A.rpt", app + "Comun3.rpt", app + "FC-A.rpt"}));

    // Without a workstation row, the plain row found second repeats the copy before a blank column.
    empresa.ejecutar(QStringLiteral("DELETE FROM TA_REPORTES WHERE NOMBRE = '%1|FC-A'").arg(clave));
    nombre = QStringLiteral("FC-A");
    // The plain row's blank ARCHIVO2 repeats Comun1 from the column before it, and the unset
    // ARCHIVO4 repeats Comun3.
    EXPECT_EQ(NombreReporte(nombre, QString(), &copias, QString()), app + "Comun1.rpt");
    EXPECT_EQ(copias, (CopiasReporte{app + "Comun1.rpt", app + "Comun1.rpt", app + "Comun3.rpt", app + "Comun3.rpt"}));
}

TEST_F(Plantillas, UnaEntradaSinExtensionVaALaCarpetaYUnaRutaRptSeUsaTalCual)
{
    QTemporaryDir otra;
    // Sits outside the company folder, with a space in its name and an upper-case extension.
    const QString fuera = otra.filePath("Factura Especial.RPT");
    QFile f(fuera);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString enDisco = archivo("FACTURA_B.RPT");

    QString entrada = QStringLiteral("Factura_B");
    // The file is found without regard to the case of its name.
    EXPECT_EQ(ArchivoReporte(entrada, QStringLiteral("FC-B")), enDisco);
    entrada = fuera;
    // A full path ending in .RPT comes back unchanged instead of being joined to the company
    // folder.
    EXPECT_EQ(ArchivoReporte(entrada, QStringLiteral("FC-B")), fuera);
}

TEST_F(Plantillas, SinFilaNiArchivoAvisaYDevuelveElFormularioPorDefecto)
{
    // Set before the call so the notice is recorded and the call goes on to return the default.
    operador.aceptarAvisos();
    QString nombre = QStringLiteral("STK5");
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("x"), &copias, QString()), app + "STK5.rpt");
    ASSERT_EQ(operador.avisos().size(), 1);
    // The missing file reported is app + ".rpt", the folder joined to an empty name, and the
    // fallback is app + "STK5.rpt".
    EXPECT_EQ(operador.avisos()[0].texto, aviso(app + ".rpt", "STK5"));
    EXPECT_EQ(operador.avisos()[0].titulo, "Aviso al Operador");
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbCritical);
    // With no row at all, every copy is the default form as well.
    EXPECT_EQ(copias, (CopiasReporte{app + "STK5.rpt", app + "STK5.rpt", app + "STK5.rpt", app + "STK5.rpt"}));
}

TEST_F(Plantillas, LosRespaldosSonElTipoDelNombreYLasComprasUnFormularioComun)
{
    archivo("fc.rpt");
    archivo("CpteCompras.RPT");
    // Marks FCC as a purchases voucher through SISTEMA = 'COMPRAS'.
    empresa.ejecutar("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'Factura de compra', 'COMPRAS')");
    QString entrada;
    // With an empty entry and no row, the part of the type before the hyphen is used, so FC-X
    // gives fc.rpt.
    EXPECT_EQ(ArchivoReporte(entrada, QStringLiteral("FC-X")), app + "fc.rpt");
    entrada.clear();
    // A purchases type takes CpteCompras.RPT, which is found even though its extension is upper
    // case.
    EXPECT_EQ(ArchivoReporte(entrada, QStringLiteral("FCC-A")), app + "CpteCompras.RPT");
}

TEST_F(Plantillas, LiqOpgTomaLaFilaDePagos)
{
    archivo("Liquidacion.rpt");
    // LiqOPG has no row of its own; the row stored under PG-X is used for it.
    empresa.ejecutar("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO) VALUES ('PG-X', 'Liquidacion')");
    operador.aceptarAvisos();
    QString nombre = QStringLiteral("LiqOPG");
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QString()), app + "Liquidacion.rpt");
    // LiqOPG.rpt is never created, so falling to the default raises notices; three are recorded.
    EXPECT_EQ(operador.avisos().size(), 3);
    // Blank copy columns of the borrowed row each take the default, which is missing here.
    EXPECT_EQ(copias[0], app + "Liquidacion.rpt");
    EXPECT_EQ(copias[1], app + "LiqOPG.rpt");
}

TEST_F(Plantillas, UnComprobanteElectronicoTomaLaCarpetaDeSuUnidadYAntesDelQRElFormularioSinQR)
{
    const QString carpeta = empresa.folder() + "/efc";
    archivo("efc/eFC-E.RPT");
    archivo("efc/eFC-E_SINQR.RPT");
    // Unit '   1' has its own report folder and uses electronic invoices, with the QR start date
    // set to 01/03/2021. Voucher 1 is dated 28/02/2021 and voucher 2 is dated 01/03/2021.
    empresa.ejecutar(QStringLiteral(
                         "UPDATE TA_UNIDADNEGOCIO SET RUTA_REPORTE = '%1', USAEFC = 1 WHERE CODIGO = '   1';"
                         "UPDATE TA_UNIDADNEGOCIO SET PDV = '0001' WHERE CODIGO = '   1';"
                         "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'FechaInicioeFacQR', '01/03/2021');"
                         "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE) VALUES "
                         "('EEFC', '000100000001E', '1', '2021-02-28'), ('EEFC', '000100000002E', '1', '2021-03-01')")
                         .arg(carpeta));
    // FC-E.rpt also exists in the company folder, yet the unit's folder is the one used.
    archivo("FC-E.rpt");
    QString nombre = QStringLiteral("EEFC-E");
    // Voucher 1 is dated before the QR start date, so the _SINQR form is chosen. The name comes
    // back as FC-E (checked on the next line).
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QStringLiteral("000100000001E")),
              carpeta + "/eFC-E_SINQR.RPT");
    EXPECT_EQ(nombre, "FC-E");
    EXPECT_EQ(copias[3], carpeta + "/eFC-E_SINQR.RPT");
    nombre = QStringLiteral("EEFC-E");
    // Voucher 2 is dated on the start date itself, so it gets the form with the QR.
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QStringLiteral("000100000002E")),
              carpeta + "/eFC-E.RPT");
}

TEST_F(Plantillas, UnRemitoRTomaElFormularioDeSuUnidad)
{
    archivo("RM-A.rpt");
    archivo("RM.rpt");
    const QString propio = archivo("unidad2/RM-R.rpt");
    empresa.ejecutar(QStringLiteral(
                         "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('RM', 'Remito');"
                         "UPDATE TA_UNIDADNEGOCIO SET RUTA_REPORTE = '%1' WHERE CODIGO = '   2';"
                         "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, UNEGOCIO) VALUES "
                         "('RM', '000200000010R', '   101', '2025-01-01', '   2');"
                         "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO) VALUES ('RM-R', 'RM-A')")
                         .arg(empresa.folder() + "/unidad2"));
    QString nombre = QStringLiteral("RM-R");
    // The voucher row links the id to unit '   2'. The returned path stays the row's RM-A.rpt, but
    // all four copies become the unit's own RM-R.rpt.
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QStringLiteral("000200000010R")), app + "RM-A.rpt");
    EXPECT_EQ(copias, (CopiasReporte{propio, propio, propio, propio}));
}

TEST_F(Plantillas, UnRemitoRSinFormularioEnSuUnidadNoBuscaEnLaCarpetaConfigurada)
{
    archivo("RM-A.rpt");
    const QString configurado = archivo("efc/RM-R.rpt");
    // The folder for unit '   2' ("vacia") is never created, and unit '   3' gets no RUTA_REPORTE
    // here.
    empresa.ejecutar(QStringLiteral(
                         "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('RM', 'Remito');"
                         "UPDATE TA_UNIDADNEGOCIO SET RUTA_REPORTE = '%1' WHERE CODIGO = '   2';"
                         "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'RUTA_FORMULARIOS_EFACTURA', '%2');"
                         "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, UNEGOCIO) VALUES "
                         "('RM', '000200000010R', '   101', '2025-01-01', '   2'), ('RM', '000300000011R', '   101', '2025-01-01', '   3');"
                         "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES "
                         "('RM-R', 'RM-A', 'RM-A', 'RM-A', 'RM-A')")
                         .arg(empresa.folder() + "/vacia", empresa.folder() + "/efc"));
    const struct {
        const char *id;
        QString resultado;
        QString copia;
    } casos[] = {
        // The unit's folder lacks the file: the row's templates stay.
        {"000200000010R", app + "RM-A.rpt", app + "RM-A.rpt"},
        // A unit without folder takes the configured one.
        {"000300000011R", configurado, configurado},
    };
    // SCOPED_TRACE labels any failure with the voucher id, and nombre is reset on each pass
    // because NombreReporte rewrites it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        QString nombre = QStringLiteral("RM-R");
        EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), &copias, QString::fromLatin1(c.id)), c.resultado);
        EXPECT_EQ(copias, (CopiasReporte{c.copia, c.copia, c.copia, c.copia}));
    }
}

TEST_F(Plantillas, UnaFechaIlegibleVaAlInformeDeErroresYIgnorarSigue)
{
    archivo("efc/eFC-E.RPT");
    archivo("FC-E.rpt");
    // 'marzo' cannot be read as a date, so the QR start date cannot be compared.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES "
                                    "('DATOS', 'RUTA_FORMULARIOS_EFACTURA', '%1'), ('DATOS', 'FechaInicioeFacQR', 'marzo');"
                                    "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES "
                                    "('FC', '000900000001E', '2021-02-28')")
                         .arg(empresa.folder() + "/efc"));
    // Answering Ignore lets resolution continue after the error notice.
    operador.responder(ui::vbIgnore);
    QString nombre = QStringLiteral("FC-E");
    // A null copies pointer is accepted, and the configured efc folder still supplies eFC-E.RPT.
    EXPECT_EQ(NombreReporte(nombre, QStringLiteral("PC|X"), nullptr, QStringLiteral("000900000001E")),
              empresa.folder() + "/efc/eFC-E.RPT");
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].titulo.contains("NombreReporte$")) << operador.avisos()[0].titulo.toStdString();
}

} // namespace

/*
 * Tests GeneraAuxiliarComprobantes, which fills AUX_MV_CPTE with this workstation's print rows,
 * keyed by `clave`, from the voucher, observation, configuration and currency tables. The
 * FilasDeComprobantes fixture seeds four vouchers, a row of another workstation and a row of an
 * earlier print. Each test calls the routine and reads the rows back through `filas`, which joins
 * columns with '|' and shows NULL as <null>. The second namespace adds FilasEnUnaTransaccion. It
 * counts commits on every engine connection and reads the company file from a separate connection,
 * so it can check what the call commits and when.
 */
#include "BaseImpresion.h"

#include "core/util/CarpetaTemporal.h"
#include "core/util/NumerosEnLetras.h"
#include "printing/FilasComprobante.h"
#include "printing/FormulaSeleccion.h"
#include "tests/support/LectorQR.h"
#include "tests/support/TextoPdf.h"

#include <QCoreApplication>
#include <QProcess>

#include <sqlite3.h>

#include <atomic>

namespace {

class FilasDeComprobantes : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // Seeds four vouchers. 11 and 12 are FC in business units 1 and 2 (12 with no currency),
        // 13 is an NC in currency 2, and 14 is an NC whose IMPORTE is text, so its amount cannot
        // be written in words. Only the EN and PP observations of voucher 11 are expected in the
        // rows. The payment terms of unit 1 carry surrounding spaces that the rows must not keep.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('NC', 'Nota de Crédito'), ('RM', 'Remito');"
            "INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('2', 'Dólar d''Oro');"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, MONEDA) VALUES "
            "(11, 'FC', '000100001001A', 0, '   101', '2025-05-02', 1500, '   1', '1'),"
            "(12, 'FC', '000100001002B', 0, '   101', '2025-05-02', 20.5, '   2', NULL),"
            "(13, 'NC', '000100000007A', 0, '   101', '2025-05-03', 100, '   1', '2'),"
            "(14, 'NC', '000100000008A', 0, '   101', '2025-05-03', 'sin importe', NULL, '1');"
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION) VALUES "
            "('FC', '000100001001A', 0, 'EN', 'Entrega en el depósito de O''Higgins'),"
            "('FC', '000100001001A', 0, 'EN', 'Segunda observación'),"
            "('FC', '000100001001A', 0, 'PP', 'Gracias por su compra'),"
            "('FC', '000100001001A', 0, 'OT', 'No se imprime');"
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux) VALUES "
            "('DATOS', 'FormaDePago_UN_1', 'SI', '  Cuenta corriente de D''Angelo a 30 días  ');"
            // Another workstation's rows and this workstation's rows of an earlier print.
            "INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, Encabezado) VALUES "
            "('OTRO|pedro', 'FC', '000100001001A', 0, '', 'de otro puesto');"));
        // This workstation's row from an earlier print is keyed by `clave` and must vanish unless
        // the call is told to keep earlier rows.
        empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, Encabezado) "
                                        "VALUES ('%1', 'RM', '000100000001R', 0, '', 'anterior')")
                             .arg(clave));
    }
    // Splits a 13-character id into point of sale, number and letter: "000100001001A" gives
    // "0001", "00001001" and "A". `tc` is taken by reference because the routine can rewrite it.
    void imprimir(QString &tc, const QString &id, bool mantener = false, const QString &idTarea = QString())
    {
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(),
                                   QString(), QString(), QString(), QString(), QString(), idTarea, mantener);
    }
    // Returns only this workstation's rows, in insertion order, so the expected lists also check
    // row order.
    QStringList filasDelPuesto()
    {
        return filas(QStringLiteral("SELECT TC, IDCOMPROBANTE, TIPO, Encabezado, PieDePagina, IMPORTEENLETRAS, FormaDePago "
                                    "FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY ID")
                         .arg(clave));
    }
};

TEST_F(FilasDeComprobantes, UnaFacturaDejaSusFilasEnOrdenConLosTextosEnterosEnCadaFila)
{
    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001001A"));
    EXPECT_EQ(tc, "FC");

    // The stored IMPORTEENLETRAS begins with a space, so the expected value is built the same way.
    const QString letras = QStringLiteral(" ") + ImporteEnLetras(QStringLiteral("1500"), 0, QStringLiteral("Pesos"));
    // Voucher 11 yields two rows: a header row with no footer, then one carrying the PP
    // observation. The second EN observation and the OT one appear in neither row, and the earlier
    // RM row is gone.
    EXPECT_EQ(filasDelPuesto(),
              QStringList({QStringLiteral("FC|000100001001A||Entrega en el depósito de O'Higgins|<null>|%1|%2")
                               .arg(letras, "Cuenta corriente de D'Angelo a 30 días"),
                           QStringLiteral("FC|000100001001A||Entrega en el depósito de O'Higgins|Gracias por su compra|%1|%2")
                               .arg(letras, "Cuenta corriente de D'Angelo a 30 días")}));
    // Pins the helper's output so the row comparison cannot pass with both sides equally wrong.
    EXPECT_EQ(letras, " un mil quinientos Pesos con 00/100");
    // Another workstation's rows stay as they were.
    EXPECT_EQ(filas("SELECT Encabezado, IMPORTEENLETRAS FROM AUX_MV_CPTE WHERE USUARIO = 'OTRO|pedro'"),
              QStringList({"de otro puesto|<null>"}));
}

TEST_F(FilasDeComprobantes, UnaFacturaElectronicaDejaSuQrYElLogoEntreLasFilas)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC', '000100001001A', '74123456789012');"
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'PrintLogo_FC_NC_ND', 'SI');"));
    // Writes a 1024-byte logo into the company folder; the test later checks that LOGO_EMPRESA
    // holds exactly these bytes.
    QFile logo(empresa.folder() + "/logo.jpg");
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(QByteArray(1024, '\x5a'));
    logo.close();

    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001001A"));
    // Keeping rows here leaves both vouchers' image rows in AUX_MV_CPTEQR for the ordered read
    // below.
    imprimir(tc, QStringLiteral("000100001002B"), true);

    ado::Recordset rs;
    gDll.AbrirRecordset("SELECT IDCOMPROBANTE, muestra_logo, QR_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR ORDER BY ID", rs);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields()["IDCOMPROBANTE"].Value().toString(), "000100001001A");
    EXPECT_EQ(rs.Fields()["muestra_logo"].Value().toString(), "CE");
    EXPECT_EQ(rs.Fields()["LOGO_EMPRESA"].Value().toByteArray(), QByteArray(1024, '\x5a'));
    // The QR's text is a URL whose `p` parameter is base64 JSON, and its codAut must equal the CAE
    // inserted above.
    const QString qr = leerQR(rs.Fields()["QR_AFIP"].Value().toByteArray());
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1()))
                    .contains("\"codAut\":74123456789012"))
        << qr.toStdString();
    // Without a CAE the row is still written, with no QR.
    rs.MoveNext();
    EXPECT_EQ(rs.Fields()["IDCOMPROBANTE"].Value().toString(), "000100001002B");
    EXPECT_TRUE(rs.Fields()["QR_AFIP"].Value().toByteArray().isEmpty());
    gDll.CierraRecordset(rs);
    // The image row adds nothing to the text rows.
    EXPECT_EQ(filasDelPuesto().size(), 3);
}

TEST_F(FilasDeComprobantes, LaFacturaSeImprimeAPdfDesdeSusFilasPorSuPlantilla)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC', '000100001001A', '74123456789012');"));
    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001001A"));
    // Rows of another voucher and another workstation stay out of the print.
    imprimir(tc, QStringLiteral("000100001002B"), true);

    QString formula;
    QStringList orden;
    // Builds the selection formula and sort order for voucher 11 alone; both go straight into the
    // report run.
    FormulaSeleccionComprobante(tc, QStringLiteral("000100001001A"), QStringLiteral("0"), false, false, QString(),
                                formula, orden);
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES_DIR));
    gReporte.setAvance([](const QString &, int, int) { return true; });
    gReporte.setDestino(maker::Reporte::DestinoArchivo);
    const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/factura_a.pdf");
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
    // The list gives report formula values; company name, CUIT and footer text must reach the PDF
    // through them.
    ASSERT_TRUE(gReporte.Ejecutar(QStringLiteral("FC-A"), orden, formula, QString(),
                                  {QStringLiteral("NombreEmpresa = 'Comercial del Plata S.A.'"),
                                   QStringLiteral("CUIT= 'CUIT:30-71234567-9'"),
                                   QStringLiteral("PieDePagina = 'Su pago: Efectivo 1500'")}))
        << gReporte.UltimoError().toStdString();
    const QString texto = pdfATexto(pdf);
    for (const char *buscado : {"Comercial del Plata S.A.", "CUIT:30-71234567-9", "Factura A 000100001001A",
                                "Entrega en el depósito de O'Higgins", "Gracias por su compra",
                                "un mil quinientos Pesos con 00/100", "Cuenta corriente de D'Angelo a 30 días",
                                "Su pago: Efectivo 1500"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    // Voucher 12's rows exist in the table, so their absence proves the formula filtered them out.
    EXPECT_FALSE(texto.contains("000100001002B")) << texto.toStdString();

    // The printed QR still reads.
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/factura_a");
    // Renders the PDF at 150 dpi to a single PNG, and `-singlefile` makes the output name
    // `factura_a.png`. `QProcess::execute` returns the exit code, so 0 also means the tool was
    // found.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, png}), 0);
    const QString qr = leerQR(png + ".png");
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1()))
                    .contains("\"codAut\":74123456789012"))
        << qr.toStdString();
}

// Voucher 12 has no observations, so its single row gets "." as header and a NULL footer.
TEST_F(FilasDeComprobantes, SinObservacionesQuedaLaFilaDeEncabezadoConPuntoYSinPie)
{
    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001002B"));
    // The amount uses a decimal comma: "20,5" is read as twenty with 50 cents.
    const QString letras = QStringLiteral(" ") + ImporteEnLetras(QStringLiteral("20,5"), 0, QStringLiteral("Pesos"));
    // Unit 2 has no payment terms.
    EXPECT_EQ(filasDelPuesto(), QStringList({"FC|000100001002B||.|<null>|" + letras + "|<null>"}));
    EXPECT_EQ(letras, " veinte Pesos con 50/100");
}

TEST_F(FilasDeComprobantes, MantenerFilasConservaLasAnterioresDelPuesto)
{
    QString tc = QStringLiteral("FC");
    // With the keep flag, the earlier RM row stays ahead of the new one because the read orders by
    // ID.
    imprimir(tc, QStringLiteral("000100001002B"), true);
    const QStringList filasPuesto = filasDelPuesto();
    ASSERT_EQ(filasPuesto.size(), 2);
    EXPECT_TRUE(filasPuesto[0].startsWith("RM|000100000001R||anterior|"));
    EXPECT_TRUE(filasPuesto[1].startsWith("FC|000100001002B||.|"));
}

TEST_F(FilasDeComprobantes, UnaMonedaExtranjeraTomaSuNombreAunConApostrofo)
{
    QString tc = QStringLiteral("NC");
    // Voucher 13 uses currency 2, whose name with its apostrophe must come through whole in the
    // words.
    imprimir(tc, QStringLiteral("000100000007A"));
    EXPECT_EQ(filas(QStringLiteral("SELECT IMPORTEENLETRAS FROM AUX_MV_CPTE WHERE USUARIO = '%1'").arg(clave)),
              QStringList({" cien Dólar d'Oro con 00/100"}));
}

TEST_F(FilasDeComprobantes, UnImporteQueNoSePuedeEscribirNoHeredaLasLetrasDelComprobanteAnterior)
{
    QString tc = QStringLiteral("NC");
    // Selects vouchers by V_MV_CPTE.ID. Voucher 14's amount is text, so its letters must stay NULL
    // rather than repeat voucher 13's.
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QStringLiteral("13,14"), QString(), QString());
    EXPECT_EQ(filas(QStringLiteral("SELECT IDCOMPROBANTE, IMPORTEENLETRAS FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY ID")
                        .arg(clave)),
              QStringList({"000100000007A| cien Dólar d'Oro con 00/100", "000100000008A|<null>"}));
}

TEST_F(FilasDeComprobantes, TodoConUnIdDevuelveElTipoYConDosLoDejaVacio)
{
    QString tc = QStringLiteral("todo");
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QStringLiteral("12"), QString(), QString());
    EXPECT_EQ(tc, "FC");
    EXPECT_EQ(filasDelPuesto().size(), 1);

    tc = QStringLiteral("TODO");
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QStringLiteral("11, 12"), QString(), QString());
    EXPECT_EQ(tc, "");
    EXPECT_EQ(filas(QStringLiteral("SELECT TC, IDCOMPROBANTE, Encabezado FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY IDCOMPROBANTE")
                        .arg(clave)),
              QStringList({"|000100001001A|.", "|000100001002B|."}));
}

TEST_F(FilasDeComprobantes, ConTareaSoloSeEscribenLaTareaLasLetrasYLaFormaDePago)
{
    QString tc = QStringLiteral("FC");
    // A task id of "5" changes the row pattern: three title-band rows (3, M, 3) with NULL header
    // and footer. The amount and terms are still filled.
    imprimir(tc, QStringLiteral("000100001001A"), false, QStringLiteral("5"));
    // No header nor footer row: only the task's title band, which takes the amount and the terms.
    const QString resto = QStringLiteral("|<null>|<null>| un mil quinientos Pesos con 00/100|Cuenta corriente de D'Angelo a 30 días");
    EXPECT_EQ(filasDelPuesto(), QStringList({"FC|000100001001A|3" + resto, "FC|000100001001A|M" + resto,
                                             "FC|000100001001A|3" + resto}));
}

TEST_F(FilasDeComprobantes, UnaListaInvalidaNoEligeNadaYQuedaEnElRegistroDeErrores)
{
    // The old log is removed so the read below sees only this call's entry.
    QFile::remove(CarpetaTemporal() + "KQERR.LOG");
    QString tc = QStringLiteral("FC");
    // An id list that is not a plain list of numbers must select nothing.
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QStringLiteral("11) OR (1=1"), QString(), QString());
    EXPECT_EQ(filasDelPuesto(), QStringList());
    // The one row left is the other workstation's: this workstation's earlier row was still
    // cleared.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MV_CPTE"), QStringList({"1"}));
    QFile log(CarpetaTemporal() + "KQERR.LOG");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texto.contains("Rutina: - GeneraAuxiliarComprobantes Mensaje Ha ocurrido el Siguiente Error (13)"))
        << texto.toStdString();
}

TEST_F(FilasDeComprobantes, LaListaDeIdentificadoresEligeSoloLosDelTipo)
{
    QString tc = QStringLiteral("FC");
    // Of the two quoted ids, only 000100001002B is of type FC, so the NC voucher is left out.
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QString(), QStringLiteral("'000100001002B','000100000007A'"), QString());
    EXPECT_EQ(filas(QStringLiteral("SELECT IDCOMPROBANTE FROM AUX_MV_CPTE WHERE USUARIO = '%1'").arg(clave)),
              QStringList({"000100001002B"}));
}

} // namespace

namespace {

TEST_F(FilasDeComprobantes, LasSeccionesQuedanEnElOrdenDeSusIds)
{
    // Adds one task, one supply item tied to lot L9 (registered in STK_DESPACHOS) and one OC
    // observation with an amount, so every section of voucher 11 has a row.
    empresa.ejecutar("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS) VALUES "
                     "('FC', '000100001001A', 'T1', 'Armado', 60);"
                     "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('L9', '', '');"
                     "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IMPORTE, IMPORTE_S_IVA, ALICIVA, "
                     "TOTAL, NRO_LOTE, NRO_SERIE) VALUES ('FC', '000100001001A', 'A1', 'Caja', 10, 10, 21, 10, 'L9', '1');"
                     "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION, IMPORTE) VALUES "
                     "('FC', '000100001001A', 'OC', 'Flete', 5);");
    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001001A"));
    // Sixteen types: an empty header row, then each section preceded by a 3, M, 3 band (TA; IN
    // with XX and ZZ; OC), then a closing empty row.
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY ID").arg(clave)).join(u','),
              ",3,M,3,TA,3,M,3,IN,XX,ZZ,3,M,3,OC,");
    // Every row of the voucher carries the amount in words and the header text.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND IMPORTEENLETRAS = "
                                   "' un mil quinientos Pesos con 00/100' AND Encabezado = 'Entrega en el depósito de O''Higgins'")
                        .arg(clave)),
              QStringList({"16"}));
}

// Counts the commits of every connection that this process opens on the embedded engine.
std::atomic<int> compromisos{0};

// Returning 0 lets each commit go through; a non-zero value would turn it into a rollback.
int contarCompromiso(void *)
{
    ++compromisos;
    return 0;
}

// Runs as an engine auto-extension, so every connection opened afterwards gets the commit counter.
int instalarContador(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_commit_hook(db, contarCompromiso, nullptr);
    return SQLITE_OK;
}

class FilasEnUnaTransaccion : public FilasDeComprobantes {
protected:
    void SetUp() override
    {
        // The extension is registered before the base SetUp so the connections it opens are also
        // counted.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(instalarContador));
        FilasDeComprobantes::SetUp();
    }
    void TearDown() override
    {
        FilasDeComprobantes::TearDown();
        // Removes the extension after the base TearDown so later tests in the process are not
        // counted.
        sqlite3_reset_auto_extension();
    }
    // The workstation's rows as another connection of the company file reads them.
    QStringList filasVistasDesdeOtraConexion()
    {
        sqlite3 *db = nullptr;
        QStringList resultado;
        // A read-only connection sees only committed rows. On failure the handle is closed anyway
        // and a marker row is returned, so the comparison fails visibly.
        if (sqlite3_open_v2(empresa.companyFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {QStringLiteral("<no abre>")};
        }
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT USUARIO, IDCOMPROBANTE FROM AUX_MV_CPTE ORDER BY ID", -1, &st, nullptr);
        // The USUARIO filter is applied in C++ by comparing each row with `clave`.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            if (QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == clave)
                resultado << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return resultado;
    }
};

// Voucher 14's amount cannot be written in words, so one of its statements is rejected on the way.
TEST_F(FilasEnUnaTransaccion, LaLlamadaEscribeSusFilasEnUnaTransaccionQueSeConfirmaAunqueFalleUnaSentencia)
{
    QString tc = QStringLiteral("NC");
    compromisos = 0;
    // Voucher 14's rejected statement must not cancel the others: the whole call must end in
    // exactly one commit.
    GeneraAuxiliarComprobantes(tc, QString(), QString(), QString(), QString(), 3, QString(), QString(), QString(),
                               QString(), QStringLiteral("13,14"), QString(), QString());
    EXPECT_EQ(compromisos, 1);
    // The earlier row is gone and both vouchers' rows are committed.
    EXPECT_EQ(filasVistasDesdeOtraConexion(), QStringList({"000100000007A", "000100000008A"}));
    // No transaction is left open behind the call.
    EXPECT_EQ(gDll.gCnn().BeginTrans(), 1);
    EXPECT_TRUE(gDll.gCnn().RollbackTrans());
}

TEST_F(FilasEnUnaTransaccion, DentroDeUnaTransaccionDelLlamadorLasFilasQuedanEnElla)
{
    // The call runs inside a transaction the test opens. The rows must then be written into it,
    // not committed separately.
    ASSERT_EQ(gDll.gCnn().BeginTrans(), 1);
    QString tc = QStringLiteral("FC");
    imprimir(tc, QStringLiteral("000100001002B"));
    // The same connection sees the uncommitted row before the rollback.
    EXPECT_EQ(filasDelPuesto().size(), 1);
    EXPECT_TRUE(gDll.gCnn().RollbackTrans());
    // The caller's rollback takes the rows back: the earlier row is there again.
    EXPECT_EQ(filasVistasDesdeOtraConexion(), QStringList({"000100000001R"}));
}

} // namespace

/*
 * Checks maker::Reporte end to end: it turns filter ranges into a selection formula, generates
 * report documents from the test company database, and sends runs to files, a mail destination, a
 * preview window or a printer. The fixture opens an ADO connection to the EmpresaPrueba database
 * in SetUp. It then gives the report a callback that returns that connection, plus the report
 * folder. Each test goes through FormulaDeRangos, Generar or Ejecutar, then inspects Documento(),
 * the written files or UltimoError(). Exportar converts a saved report file or a template to
 * another format, and one test shows a saved file still exports after the connection is closed and
 * the company file deleted.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Salidas.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/TextoPdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

using maker::RangoFiltro;
using maker::Reporte;
using report::TipoBanda;

namespace {

// Counts only the Detalle bands, so the result is the number of detail rows the report produced;
// it is compared with an SQL COUNT of the same selection.
int filas(const report::Documento &doc)
{
    int n = 0;
    for (const report::Banda &b : doc.bandas)
        n += b.tipo == TipoBanda::Detalle ? 1 : 0;
    return n;
}

class ReporteObjeto : public ::testing::Test {
protected:
    // Declared before cn and r, so the test company exists before the connection opens and is
    // destroyed after the report and connection, in reverse member order.
    EmpresaPrueba empresa;
    ado::Connection cn;
    Reporte r;

    void SetUp() override
    {
        // A fatal failure here stops SetUp, and the test body is then skipped instead of running
        // without a database.
        ASSERT_TRUE(cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;").arg(empresa.server(), empresa.dbName())));
        // The report asks the callback for its connection; the lambda keeps a pointer into the
        // fixture, which outlives r because r is a member of the same fixture.
        r.setConexion([this] { return &cn; });
        r.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    }

    // Output files go in the test company's folder, which the helper creates for each test.
    QString ruta(const char *nombre) const { return empresa.folder() + QLatin1Char('/') + QString::fromLatin1(nombre); }

    // Runs a query that returns a single row and reads its first column as an integer, for
    // comparing row counts with the report.
    int contar(const QString &sql)
    {
        ado::Recordset rs;
        EXPECT_TRUE(rs.Open(sql, cn));
        return rs.Fields()[0].Value().toInt();
    }

    // The five ranges of the own and received cheques with every box blank but those given.
    static QList<RangoFiltro> rangos(const QString &v, const QString &venceDesde = {}, const QString &venceHasta = {})
    {
        // Five ranges in the order of the cheque windows: origin account, due date, date,
        // destination account and a default-constructed one. With only the due-date boxes filled,
        // every other range contributes nothing to the formula.
        return {{QString(), QString(), QStringLiteral("{%1.CUENTAORIGEN}").arg(v), 129, {}},
                {venceDesde, venceHasta, QStringLiteral("{%1.VENCIMIENTO}").arg(v), 7, {}},
                {QString(), QString(), QStringLiteral("{%1.FECHA}").arg(v), 7, {}},
                {QString(), QString(), QStringLiteral("{%1.CUENTADESTINO}").arg(v), 129, {}},
                {}};
    }
};

} // namespace

// Each case pairs ranges with the exact formula expected. In the worked cases, " 31/3/2025 " is
// trimmed to Date(2025,3,31), "1.500,5" reads dot as thousands and comma as decimals to give
// 1500.5, the quote in O'Higgins is doubled, and "   2" keeps its spaces. A range with one box
// gives a bare comparison, one with both gives a parenthesised AND, and ranges are joined by AND.
TEST(FormulaDeRangos, CadaFormaDeRango)
{
    const struct {
        QList<RangoFiltro> rangos;
        const char *formula;
    } casos[] = {
        {{{QString(), QString(), QStringLiteral("{V.CUENTAORIGEN}"), 129, {}}, {}}, ""},
        {{{QStringLiteral("01/02/2025"), QString(), QStringLiteral("{V.VENCIMIENTO}"), 7, {}}}, "{V.VENCIMIENTO} >= Date(2025,2,1)"},
        {{{QString(), QStringLiteral(" 31/3/2025 "), QStringLiteral("{V.VENCIMIENTO}"), 7, {}}}, "{V.VENCIMIENTO} <= Date(2025,3,31)"},
        {{{QStringLiteral("101"), QStringLiteral("O'Higgins"), QStringLiteral("{V.CUENTAORIGEN}"), 129, {}},
          {QStringLiteral("01/01/1900"), QStringLiteral("31/12/2024"), QStringLiteral("{V.FHEGRESO}"), 7, {}}},
         "({V.CUENTAORIGEN} >= '101' AND {V.CUENTAORIGEN} <= 'O''Higgins') AND "
         "({V.FHEGRESO} >= Date(1900,1,1) AND {V.FHEGRESO} <= Date(2024,12,31))"},
        {{{QStringLiteral("   2"), QStringLiteral("   2"), QStringLiteral("{V.UNEGOCIO}"), 129, {}}},
         "({V.UNEGOCIO} >= '   2' AND {V.UNEGOCIO} <= '   2')"},
        {{{QStringLiteral("1.500,5"), QString(), QStringLiteral("{V.IMPORTE}"), 6, {}}}, "{V.IMPORTE} >= 1500.5"},
    };
    // A const object with no connection is enough: FormulaDeRangos only builds text.
    const Reporte r;
    for (const auto &c : casos) {
        // Pre-filled so the test shows the formula is replaced and the message cleared, not
        // appended to.
        QString formula = QStringLiteral("previa"), mensaje = QStringLiteral("previo");
        EXPECT_TRUE(r.FormulaDeRangos(c.rangos, formula, mensaje));
        EXPECT_EQ(formula.toStdString(), std::string(c.formula));
        EXPECT_TRUE(mensaje.isEmpty());
    }
}

TEST(FormulaDeRangos, UnaFechaInvalidaDetieneConSuMensaje)
{
    const Reporte r;
    QString formula, mensaje;
    // 31 February is rejected, the message quotes the text as typed, and the formula is left
    // empty.
    EXPECT_FALSE(r.FormulaDeRangos({{QStringLiteral("31/02/2025"), QString(), QStringLiteral("{V.FECHA}"), 7, {}}}, formula, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("La fecha \"31/02/2025\" no es válida."));
    EXPECT_TRUE(formula.isEmpty());
    // A field not written in braces fails even with a valid value and a non-date type.
    EXPECT_FALSE(r.FormulaDeRangos({{QStringLiteral("1"), QString(), QStringLiteral("V.FECHA"), 129, {}}}, formula, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("El campo \"V.FECHA\" de un rango no está escrito {VISTA.CAMPO}."));
}

// Rebuilds the filter of the own-cheques window: blank ranges give an empty formula even with both
// options set, and the window's clauses are then appended to it.
TEST_F(ReporteObjeto, EjemploDeChequesPropiosConExclusionBancoYConciliados)
{
    const QString v = QStringLiteral("V_CHEQUESFIRMADOS");
    QString formula, mensaje;
    r.setOpcionFormulaA(true);
    r.setOpcionFormulaB(true);
    ASSERT_TRUE(r.FormulaDeRangos(rangos(v), formula, mensaje));
    ASSERT_TRUE(formula.isEmpty());
    // What the cheque window then appends.
    formula += QStringLiteral("( {%1.CUENTADESTINO} <> '%2')").arg(v, QStringLiteral("  2002"));
    formula += QStringLiteral(" AND {%1.CUENTA} = '%2'").arg(v, QStringLiteral("1101"));
    formula += QStringLiteral(" AND ( not isnull({%1.FechaConc}) )").arg(v);
    // The run texts are five entries, and only the last two carry assignments; the error text is
    // printed if generation fails.
    ASSERT_TRUE(r.Generar(QStringLiteral("RP_CHEQUESEMITIDOS"), {QStringLiteral("+{V_CHEQUESFIRMADOS.Vencimiento}")}, formula,
                          {QString(), QString(), QString(), QStringLiteral("Parametros = 'Fecha Vencimiento: -'"),
                           QStringLiteral("Empresa = 'Comercial del Plata S.A.'")}))
        << r.UltimoError().toStdString();
    // The SQL counterpart keeps rows with a NULL destination, so the count matches only if the
    // report's <> comparison lets those rows through as well.
    const int esperadas = contar(QStringLiteral(
        "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE CUENTA = '1101' AND (CUENTADESTINO <> '  2002' OR CUENTADESTINO IS NULL) "
        "AND FechaConc IS NOT NULL"));
    // Guards against passing with zero rows on both sides.
    EXPECT_GT(esperadas, 0);
    EXPECT_EQ(filas(r.Documento()), esperadas);
    for (const report::Banda &b : r.Documento().bandas)
        if (b.tipo == TipoBanda::Detalle) {
            // The excluded value was written with two leading spaces, while the cell is compared
            // with the bare digits.
            EXPECT_NE(b.celdas[3], QStringLiteral("2002"));
            EXPECT_FALSE(b.celdas[6].isEmpty());
        }
}

TEST_F(ReporteObjeto, LosTextosDeLaCorridaReemplazanALosDeLaLista)
{
    // The list gives Empresa, Parametros and an empty third text; the run below overrides only
    // Empresa.
    r.FormulasLista({QStringLiteral("Empresa = 'De la lista'"), QStringLiteral("Parametros = 'Desde la lista'"), QString()}, false);
    // The fourth run text is empty, so the list's Parametros stays. The fifth replaces Empresa,
    // and its inner apostrophe survives in the header as written.
    ASSERT_TRUE(r.Generar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, QString(),
                          {QString(), QString(), QString(), QString(), QStringLiteral("Empresa = 'O'Higgins S.A.'")}));
    // The header lists Empresa then Parametros, the reverse of the order they were set in the
    // list.
    EXPECT_EQ(r.Documento().encabezado, (QStringList{QStringLiteral("O'Higgins S.A."), QStringLiteral("Desde la lista")}));
}

TEST_F(ReporteObjeto, ChequesRecibidosAPdfLeidoConPdftotext)
{
    const QString pdf = ruta("recibidos.pdf");
    // File output is driven by PrintFileName and PrintFileType, set before the run.
    r.setDestino(Reporte::DestinoArchivo);
    r.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
    r.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(31));
    QString formula, mensaje;
    ASSERT_TRUE(r.FormulaDeRangos(rangos(QStringLiteral("V_CHEQUESRECIBIDOS"), QStringLiteral("01/02/2025"),
                                         QStringLiteral("31/03/2025")),
                                  formula, mensaje));
    ASSERT_TRUE(r.Ejecutar(QStringLiteral("rp_chequesrecibidos"), {QStringLiteral("+{V_CHEQUESRECIBIDOS.Vencimiento}")},
                           formula, QStringLiteral("DSN=Valdrix;UID=sa;PWD=secreta"),
                           {QString(), QString(), QString(),
                            QStringLiteral("Parametros = 'Fecha Vencimiento: 01/02/2025-31/03/2025 Fecha de Carga: - Cuenta: -'"),
                            QStringLiteral("Empresa = 'Comercial del Plata S.A.'")}))
        << r.UltimoError().toStdString();
    // The PDF is read back as text to check the title, both header texts, account groups, group
    // and grand totals and the page count.
    const QString texto = pdfATexto(pdf);
    for (const char *esperado : {"Cheques Recibidos de Terceros", "Comercial del Plata S.A.",
                                 "Fecha Vencimiento: 01/02/2025-31/03/2025", "Cuenta 101 O'Higgins", "0001-10000001",
                                 "Total cuenta 105", "2.380.000,00", "Total general", "2.742.151,35", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("0001-11000001"))); // due in December 2024
}

TEST_F(ReporteObjeto, ReporteGuardadoSeExportaSinLaBase)
{
    // The first run saves the report as an .RPT file, and the second writes the same selection
    // straight to PDF as a reference.
    const QString rpt = ruta("123456.RPT");
    const QString directo = ruta("directo.pdf");
    r.setDestino(Reporte::DestinoArchivo);
    r.PropiedadImpresion(QStringLiteral("PrintFileName"), rpt);
    r.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(7));
    const QStringList textos{QString(), QString(), QString(), QString(), QStringLiteral("Empresa = 'Comercial del Plata S.A.'")};
    const QString formula = QStringLiteral("({VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO} >= Date(1900,1,1) AND "
                                           "{VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO} <= Date(2024,12,31))");
    ASSERT_TRUE(r.Ejecutar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, formula, QString(), textos));
    r.PropiedadImpresion(QStringLiteral("PrintFileName"), directo);
    r.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(31));
    ASSERT_TRUE(r.Ejecutar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, formula, QString(), textos));

    // A template is exported by running it on the connection.
    QString error;
    // A bare template name is looked up in the report folder and run on the connection.
    ASSERT_TRUE(r.Exportar(QStringLiteral("RP_CHEQUESEMITIDOS"), ruta("plantilla.pdf"), Reporte::kTipoPdf, error));
    EXPECT_TRUE(pdfATexto(ruta("plantilla.pdf")).contains(QStringLiteral("Cheques Emitidos")));
    // Type 14 cannot be written, so the call fails with that message and creates no file.
    EXPECT_FALSE(r.Exportar(rpt, ruta("otro.doc"), 14, error));
    EXPECT_EQ(error, QStringLiteral("El tipo de archivo de reporte 14 no se puede escribir."));
    EXPECT_FALSE(QFile::exists(ruta("otro.doc")));

    // With the connection closed and the company file deleted, exporting the saved .RPT can only
    // use the data stored in it; its text must equal the direct PDF's.
    cn.Close();
    ASSERT_TRUE(QFile::remove(empresa.companyFile()));
    const QString exportado = ruta("exportado.pdf");
    ASSERT_TRUE(r.Exportar(rpt, exportado, Reporte::kTipoPdf, error)) << error.toStdString();
    EXPECT_EQ(pdfATexto(exportado), pdfATexto(directo));
    EXPECT_TRUE(pdfATexto(exportado).contains(QStringLiteral("Saldo de Cheques de Terceros")));

    // A missing .RPT gives an error naming the full path and leaves no output file.
    EXPECT_FALSE(r.Exportar(ruta("NOESTA.RPT"), ruta("no.pdf"), Reporte::kTipoPdf, error));
    EXPECT_EQ(error, QStringLiteral("No se encuentra el reporte %1.").arg(ruta("NOESTA.RPT")));
    EXPECT_FALSE(QFile::exists(ruta("no.pdf")));
}

TEST_F(ReporteObjeto, HtmlRtfYPlanillaDeUnaCorrida)
{
    // With the mail destination, each run still writes the file named in PrintFileName, in the
    // type given, and each must be non-empty.
    r.setDestino(Reporte::DestinoMail);
    const struct {
        const char *archivo;
        int tipo;
    } salidas[] = {{"r.htm", 22}, {"r.rtf", 15}, {"r.XLS", 25}};
    for (const auto &s : salidas) {
        r.PropiedadImpresion(QStringLiteral("PrintFileName"), ruta(s.archivo));
        r.PropiedadImpresion(QStringLiteral("PrintFileType"), s.tipo);
        ASSERT_TRUE(r.Ejecutar(QStringLiteral("RP_CHEQUESEMITIDOS"), {QString()},
                               QStringLiteral("{V_CHEQUESFIRMADOS.TJ_Autorizo}='1'"), QString()))
            << r.UltimoError().toStdString();
        EXPECT_GT(QFile(ruta(s.archivo)).size(), 0) << s.archivo;
    }
    QFile html(ruta("r.htm"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Cheques Emitidos")));
    QFile xls(ruta("r.XLS"));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xls.read(2) == "PK"); // a workbook of the open format, whatever the extension says
}

// Every failure below must return false, set UltimoError and leave no PDF behind.
TEST_F(ReporteObjeto, UnaCorridaFallidaNoDejaArchivoYNoDaExito)
{
    const QString pdf = ruta("falla.pdf");
    r.setDestino(Reporte::DestinoArchivo);
    r.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
    r.PropiedadImpresion(QStringLiteral("PrintFileType"), 31);
    EXPECT_FALSE(r.Ejecutar(QStringLiteral("RP_NOEXISTE"), {QString()}, QString(), QString()));
    EXPECT_TRUE(r.UltimoError().startsWith(QStringLiteral("No se encuentra el reporte "))) << r.UltimoError().toStdString();
    // The formula is 30 characters long, so position 31 is just past its end, where the missing
    // right-hand operand should be.
    EXPECT_FALSE(r.Ejecutar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QStringLiteral("{V_CHEQUESRECIBIDOS.ESTADO} = "),
                            QString()));
    EXPECT_TRUE(r.UltimoError().contains(QStringLiteral("posición 31")));
    EXPECT_FALSE(QFile::exists(pdf));

    // Cancelled while the pages are written.
    r.setAvance([](const QString &etapa, int, int) { return etapa != QStringLiteral("Páginas"); });
    EXPECT_FALSE(r.Ejecutar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString(), QString()));
    EXPECT_FALSE(QFile::exists(pdf));

    r.setDestino(Reporte::DestinoImpresora);
    r.setImpresoraNombre(QStringLiteral("Impresora que no existe"));
    // The callback is cleared so that the printer failure below cannot come from a cancellation.
    r.setAvance({});
    EXPECT_FALSE(r.Ejecutar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString(), QString()));
    EXPECT_FALSE(r.UltimoError().isEmpty());

    // A report never given a connection callback fails in Generar, and the message names the
    // report with ".rpt" appended.
    Reporte sinConexion;
    sinConexion.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    EXPECT_FALSE(sinConexion.Generar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString()));
    EXPECT_EQ(sinConexion.UltimoError(), QStringLiteral("No hay conexión con la base de datos para el reporte RP_CHEQUESRECIBIDOS.rpt."));
}

TEST_F(ReporteObjeto, ALaVentanaSeMuestraLaVistaPrevia)
{
    // The operator is handed the next window that opens; the lambda records its class, resizes it
    // and saves a screenshot.
    ui::OperadorGuion op;
    QString clase;
    op.siguienteVentana([&](QWidget *w) {
        clase = QString::fromLatin1(w->metaObject()->className());
        w->resize(1100, 800);
        w->grab().save(QStringLiteral(VALDRIX_CAPTURAS "/vista_previa_cheques_recibidos.png"));
    });
    r.setDestino(Reporte::DestinoVentana);
    ASSERT_TRUE(r.Ejecutar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString(), QString(),
                           {QStringLiteral("Empresa = 'Comercial del Plata S.A.'")}));
    EXPECT_EQ(clase, QStringLiteral("report::VistaPrevia"));
    // Any error the operator met while handling the window is listed in the failure message.
    EXPECT_TRUE(op.errores().isEmpty()) << op.errores().join(QLatin1Char('\n')).toStdString();
}

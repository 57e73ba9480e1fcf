/*
 * Tests the mail helpers: turning plain text into HTML, turning a stored colour number into an
 * HTML colour, writing the CSS sheet of the classification colours, and exporting a saved report
 * to another file type. Before each test the fixture points the global report engine at the
 * company, gives it a progress callback and resets the values the mail module reads.
 * reporteGuardado then runs the received-cheques balance into a saved-report file, which the
 * export tests use as their source. The operator double records every notice and can be given
 * answers in advance, so the tests check both the result returned and what the operator was shown.
 */
#include "sending/eMailAux.h"
#include "tests/support/TextoPdf.h"

#include "platform/maker/Reporte.h"
#include "tests/sending/BaseEnvio.h"

#include <QFile>

using namespace eMailAux;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing reference shows
// up as a failed comparison rather than an exception.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EMailAuxBase : public BaseEnvio {
protected:
    // The base setup runs first so that empresa and operador exist before the report engine is
    // configured; reiniciarValores runs last so each test starts from reset values.
    void SetUp() override
    {
        BaseEnvio::SetUp();
        gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
        // The callback returns true on every step, which lets a run go on to the end with no one
        // answering.
        gReporte.setAvance([](const QString &, int, int) { return true; });
        reiniciarValores();
    }

    // Builds paths inside the test company's folder, so every file a test writes lands in a folder
    // of its own.
    QString ruta(const char *nombre) const { return empresa.folder() + QLatin1Char('/') + QString::fromLatin1(nombre); }

    // A saved report of the received-cheques balance, as the cheque window prints it for the mail.
    QString reporteGuardado()
    {
        const QString rpt = ruta("123456.RPT");
        // The run goes to a file of the saved-report type instead of a printer, which gives the
        // exports below a report they can convert again.
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), rpt);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
        // Runs with a single empty parameter. EXPECT_TRUE does not stop the test, so rpt is still
        // returned on failure, with the engine's last error in the message.
        EXPECT_TRUE(gReporte.Ejecutar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, QString(), QString()))
            << gReporte.UltimoError().toStdString();
        return rpt;
    }
};

} // namespace

// Each CRLF becomes <BR> followed by LF, existing markup passes through untouched, and the result
// is wrapped in HTML and BODY tags.
TEST(TextoAHtml, CambiaRetornosPorBRyDejaLosSaltos)
{
    QString texto = QStringLiteral("a\r\nb <a href='x'>y</a>");
    EXPECT_EQ(TextoAHtml(texto), QStringLiteral("<HTML><BODY>a<BR>\nb <a href='x'>y</a></BODY></HTML>"));
    // The argument is changed in place: it keeps the <BR> replacement but not the wrapper.
    EXPECT_EQ(texto, QStringLiteral("a<BR>\nb <a href='x'>y</a>"));
}

// The number holds red in its low byte, so the bytes read in reverse: 255 gives #FF0000, 65280
// (255 shifted one byte) gives green, and 16711680 (shifted two bytes) gives blue.
TEST(ColorAHtml, RojoVerdeAzul)
{
    const struct {
        const char *color;
        const char *html;
    } casos[] = {
        {"255", "#FF0000"}, {"65280", "#00FF00"}, {"16711680", "#0000FF"}, {"0", "#000000"},
        {"305419896", "#785634"}, // 0x12345678: the highest byte is dropped
        {" 12632256 ", "#C0C0C0"},
    };
    // The padded " 12632256 " case shows that surrounding blanks are accepted, and every valid
    // case must set ok.
    for (const auto &c : casos) {
        bool ok = false;
        EXPECT_EQ(ColorAHtml(QString::fromLatin1(c.color), &ok), QString::fromLatin1(c.html)) << c.color;
        EXPECT_TRUE(ok);
    }
    // ok starts true so that the check proves the call clears it for a word that is not a number.
    bool ok = true;
    ColorAHtml(QStringLiteral("rojo"), &ok);
    EXPECT_FALSE(ok);
}

// Codes are stored with leading blanks, and the rows cover a colour, NULL, an empty text and a
// value above 24 bits; the written sheet must match the reference file byte for byte.
TEST_F(EMailAuxBase, HojaDeEstiloByteAByte)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CLASIFICACIONES (Codigo, Descripcion, Color) VALUES "
                                    "(' 01', 'Rojo', '255'), ('  02', 'Sin color', NULL), ('  03', 'Vacío', ''),"
                                    "('   7', 'Grande', '305419896')"));
    // The sheet is written into the given folder, and its path is then published through
    // valores().
    GenerarEstiloCSS(empresa.folder());
    EXPECT_EQ(valores().ArchivoEstiloCSS, ruta("Style_ZovuVOZE.css"));
    const QByteArray esperado = leer(QStringLiteral(VALDRIX_DATOS "/sending/Style_ZovuVOZE.css"));
    // An empty reference would match an empty output, so a missing reference file fails here
    // first.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(leer(ruta("Style_ZovuVOZE.css")), esperado);

    // A colour that is not a number ends the sheet at its row.
    empresa.ejecutar(QStringLiteral("DELETE FROM TA_CLASIFICACIONES WHERE Codigo = '   7'"));
    // '   8' holds a colour that is not a number and '   9' holds a valid one; the ending check
    // shows that neither produces a row after code 01.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CLASIFICACIONES (Codigo, Color) VALUES ('   8', 'rojo'), ('   9', '0')"));
    GenerarEstiloCSS(empresa.folder());
    // The class name drops the blanks of the code: ' 01' becomes TableRowClasificacion01.
    const QByteArray cortado = leer(ruta("Style_ZovuVOZE.css"));
    EXPECT_TRUE(cortado.endsWith("TableRowClasificacion01{ background: #FF0000; font-size: 10; FONT-FAMILY: Verdana; "
                                 "font-color: black;}\r\n"));
}

// Exports to PDF and reads the text back to check that the report title reached the file; a
// successful export raises no notice.
TEST_F(EMailAuxBase, ExportaElReporteDelMailAPdf)
{
    const QString rpt = reporteGuardado();
    const QString pdf = ruta("saldo.pdf");
    QString error;
    ASSERT_TRUE(ExportarReporte(rpt, pdf, maker::Reporte::kTipoPdf, &error)) << error.toStdString();
    EXPECT_TRUE(pdfATexto(pdf).contains(QStringLiteral("Saldo de Cheques de Terceros")));
    EXPECT_TRUE(operador.avisos().isEmpty());

    // An engine failure shows nothing here; the caller gets the reason.
    EXPECT_FALSE(ExportarReporte(rpt, ruta("otro.doc"), 14, &error));
    EXPECT_EQ(error, QStringLiteral("El tipo de archivo de reporte 14 no se puede escribir."));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(EMailAuxBase, ReporteQueFaltaUnAvisoYNingunArchivo)
{
    // Lets notices pass without a scripted answer.
    operador.aceptarAvisos();
    const QString falta = ruta("NOESTA.RPT");
    // Both export functions look for the source first: each raises one information notice naming
    // the path and writes no target.
    EXPECT_FALSE(ExportarReporte(falta, ruta("a.pdf"), maker::Reporte::kTipoPdf));
    EXPECT_FALSE(ExportarArchivo(falta, ruta("b.pdf"), maker::Reporte::kTipoPdf));
    ASSERT_EQ(operador.avisos().size(), 2);
    for (const auto &a : operador.avisos()) {
        EXPECT_EQ(a.texto, QStringLiteral("No se encontró el Reporte: \r\n") + falta);
        EXPECT_EQ(a.titulo, QStringLiteral("Aviso al Operador!!!"));
        EXPECT_EQ(a.botones, ui::vbInformation);
    }
    EXPECT_FALSE(QFile::exists(ruta("a.pdf")));
    EXPECT_FALSE(QFile::exists(ruta("b.pdf")));
}

TEST_F(EMailAuxBase, ExportarArchivoReintentaHastaQueElOperadorAbandona)
{
    const QString rpt = reporteGuardado();
    // Answers are used in order: Retry after the first failure, then Abort after the failure of
    // the retry. That is why exactly two notices are expected.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    EXPECT_FALSE(ExportarArchivo(rpt, ruta("otro.doc"), 14));
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[0].texto,
              QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo 20599 "
                             "El tipo de archivo de reporte 14 no se puede escribir."));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("ExportarArchivo"));
    // The failure notice offers Abort, Retry and Ignore with a question icon, unlike the
    // information notice for a missing report.
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbAbortRetryIgnore | ui::vbQuestion);
    // After an abort, the same source still exports to PDF, so giving up leaves nothing that
    // blocks the next call.
    EXPECT_TRUE(ExportarArchivo(rpt, ruta("bien.pdf"), maker::Reporte::kTipoPdf));
    EXPECT_TRUE(QFile::exists(ruta("bien.pdf")));
}

// Printing a voucher's accounting entry through its template.
#include "receipts/ImprimirAsiento.h"
#include "platform/report/Paginador.h"
#include "platform/report/VistaPrevia.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/TextoPdf.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

// FormulaAsiento trims type, letter and entry number and doubles apostrophes. With periodo 0 or an
// empty string, only the TC, SUCURSAL, NUMERO and LETRA clauses appear. A period adds PERIODO
// first, then MES_OPERATIVO and the entry number last. The month goes between blanks as passed, so
// " 3 " gives "=  3  ".
TEST(FormulaAsiento, ConYSinPeriodo)
{
    struct Caso {
        const char *tc;
        const char *mes;
        QVariant periodo;
        const char *esperada;
    };
    const Caso casos[] = {
        {"CB  ", "3", 0, "{MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                          "'00000123' AND {MV_ASIENTOS.LETRA} = 'X'"},
        {"CB", "3", QString(), "{MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                                "'00000123' AND {MV_ASIENTOS.LETRA} = 'X'"},
        {"CB", " 3 ", 2025, "{MV_ASIENTOS.PERIODO} = '2025' AND {MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.SUCURSAL} = "
                            "'0001' AND {MV_ASIENTOS.NUMERO} = '00000123' AND {MV_ASIENTOS.LETRA} = 'X' AND "
                            "{MV_ASIENTOS.MES_OPERATIVO} =  3  AND {MV_ASIENTOS.NUMERO ASIENTO} = 1"},
        {"O'X", "3", 0, "{MV_ASIENTOS.TC} = 'O''X' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                        "'00000123' AND {MV_ASIENTOS.LETRA} = 'X'"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormulaAsiento(c.tc, "0001", "00000123", "X ", c.mes, " 1", c.periodo), QString::fromUtf8(c.esperada));
}

TEST(PlantillaAsiento, ElCentroDeCostoMandaSobreEl80mm)
{
    // The cost-center template is chosen whenever the first flag is set, whatever the second. Only
    // without it does the second flag pick the 80 mm layout.
    EXPECT_EQ(PlantillaAsiento(true, true), "AsientoCCosto");
    EXPECT_EQ(PlantillaAsiento(true, false), "AsientoCCosto");
    EXPECT_EQ(PlantillaAsiento(false, true), "Asientos_80mm");
    EXPECT_EQ(PlantillaAsiento(false, false), "Asientos");
}

class Asiento : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // Sets the admin flag, reads templates from the build's report folder, and installs a
        // progress callback that answers true to every call.
        gDll.gEsAdmin = true;
        gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES_DIR));
        gReporte.setAvance([](const QString &, int, int) { return true; });
    }
    // Flattens a built document into one line per band, with cells joined by "|", so a test can
    // search for a whole printed row.
    QString lineas(const report::Documento &doc)
    {
        QStringList t;
        for (const report::Banda &b : doc.bandas)
            t << b.celdas.join(u'|');
        return t.join(u'\n');
    }
};

TEST_F(Asiento, EnPantallaMuestraLasLineasConLaEmpresa)
{
    bool mostrada = false;
    // Captures the preview when it is shown: sets a size, processes pending events so it lays out,
    // and saves an image next to the test binary.
    operador.alMostrar(QStringLiteral("report::VistaPrevia"), [&](QWidget *w) {
        mostrada = true;
        w->resize(900, 650);
        QCoreApplication::processEvents();
        w->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/asiento_vista_previa.png"));
    });
    // The call must succeed and open the preview window; if it fails, its last error is printed.
    ASSERT_TRUE(ImprimirAsiento("CB", "0001", "00000123", "X", "3", "1", 2025, false, true, false))
        << gReporte.UltimoError().toStdString();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(gReporte.Destino(), maker::Reporte::DestinoVentana);
    const report::Documento &doc = gReporte.Documento();
    EXPECT_EQ(doc.encabezado, QStringList{"Comercial del Plata S.A."});
    const QString t = lineas(doc);
    // These are the debit and credit rows of entry 1 in voucher CB 00000123. The second row's
    // account keeps its leading blanks, and account 1199 must not show.
    EXPECT_TRUE(t.contains("1101|Banco Nación Cta. Cte.|Cobranza O'Higgins|150.000,00|0,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("   101|O'Higgins|Cobranza O'Higgins|0,00|150.000,00")) << t.toStdString();
    EXPECT_FALSE(t.contains("1199"));
}

// A company name with apostrophes reaches the heading as it is written.
TEST_F(Asiento, LaEmpresaConApostrofosSeImprimeComoEs)
{
    // char(39) is the apostrophe: the name holds two doubled ones and a single one.
    empresa.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'Almacén ' || char(39, 39) || 'El Tano' "
                                    "|| char(39, 39) || ' de O' || char(39) || 'Brien' WHERE Clave = 'NOMBRE'"));
    operador.alMostrar(QStringLiteral("report::VistaPrevia"), [](QWidget *) {});
    ASSERT_TRUE(ImprimirAsiento("CB", "0001", "00000123", "X", "3", "1", 2025, false, true, false))
        << gReporte.UltimoError().toStdString();
    // The doubled apostrophes stay doubled and the single one stays single, so the heading is the
    // stored text unchanged.
    EXPECT_EQ(gReporte.Documento().encabezado, QStringList{"Almacén ''El Tano'' de O'Brien"});
}

TEST_F(Asiento, ALaImpresoraConCentrosDeCosto)
{
    // Adds two cost-center rows for account 1199 in entry 2 of voucher OPG 00000045, for 3000 and
    // 2000.
    empresa.ejecutar("INSERT INTO MV_ASIENTOS_CCOSTO (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], CUENTA, CCOSTO, IMPORTE) "
                     "VALUES ('OPG', '0001', '00000045', 'X', 2, '1199', 'DIR', 3000), "
                     "('OPG', '0001', '00000045', 'X', 2, '1199', 'ADM', 2000)");
    // No printer is installed here: the run reports it, the entry stays in the report object
    // and goes to a printer that writes PDF.
    gReporte.setImpresoraNombre(QStringLiteral("Impresora de pruebas"));
    // The call returns false and names the missing printer, yet the destination is still the
    // printer and the built document stays in gReporte.
    EXPECT_FALSE(ImprimirAsiento("OPG", "0001", "00000045", "X", "3", "2", 0, true, false, true));
    EXPECT_EQ(gReporte.UltimoError(), QStringLiteral("La impresora «Impresora de pruebas» no está instalada."));
    EXPECT_EQ(gReporte.Destino(), maker::Reporte::DestinoImpresora);

    // Printing that document to a PDF file and reading its text back checks that the cost-center
    // template was used and that it carries the company, accounts, cost center and amount.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(empresa.folder() + QStringLiteral("/asiento.pdf"));
    QString error;
    ASSERT_TRUE(report::imprimirEn(gReporte.Documento(), printer, error)) << error.toStdString();
    const QString texto = pdfATexto(printer.outputFileName());
    EXPECT_TRUE(texto.contains("Comercial del Plata S.A.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Asiento Contable con Centros de Costo"));
    EXPECT_TRUE(texto.contains("Fondo Reservado Directorio"));
    EXPECT_TRUE(texto.contains("Caja Pesos"));
    EXPECT_TRUE(texto.contains("Centro de costo DIR Directorio"));
    EXPECT_TRUE(texto.contains("3.000,00"));
}

} // namespace

/*
 * Runs report templates against a test company's database through report::ejecutarReporte and
 * checks the resulting Documento: titles, headers, grouped bands, typed values, totals, images,
 * sub-reports and the messages of failed runs. The fixture opens its connection in SetUp; correr
 * expects success and returns the document, and falla expects failure and returns the message.
 * Tests either run the shipped templates by name or write a small template of their own with
 * escribirPlantilla, and many insert rows with empresa.ejecutar first. The last free tests
 * exercise leerTextoFormula and leerPlantilla without a database.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/report/Motor.h"
#include "platform/report/Plantilla.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"
#include "platform/vb/Format.h"
#include "DocumentoPrueba.h"
#include "tests/support/TextoPdf.h"
#include "platform/vb/Importe.h"
#include "tests/support/EmpresaPrueba.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using report::Banda;
using report::Documento;
using report::TipoBanda;

namespace {

// Builds the path of a shipped template from the folder given by the VALDRIX_REPORTES definition,
// the name and the .rpt extension.
QString plantilla(const char *nombre)
{
    return QStringLiteral(VALDRIX_REPORTES "/") + QString::fromLatin1(nombre) + QStringLiteral(".rpt");
}

// The pointers point into doc.bandas in document order. They stay valid only while doc lives and
// its band list is unchanged.
QList<const Banda *> bandas(const Documento &doc, TipoBanda tipo)
{
    QList<const Banda *> r;
    for (const Banda &b : doc.bandas)
        if (b.tipo == tipo)
            r.append(&b);
    return r;
}

// The cells of every band of a kind, one list per band.
QList<QStringList> celdas(const Documento &doc, TipoBanda tipo)
{
    // Unlike bandas(), this copies the cells, so the result does not depend on doc staying alive.
    QList<QStringList> r;
    for (const Banda *b : bandas(doc, tipo))
        r << b->celdas;
    return r;
}

class MotorReporte : public ::testing::Test {
protected:
    EmpresaPrueba empresa;
    ado::Connection cn;

    // An ASSERT in SetUp ends the test before its body runs when the database cannot be opened.
    void SetUp() override
    {
        ASSERT_TRUE(cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;").arg(empresa.server(), empresa.dbName())))
            << cn.LastError().Description.toStdString();
    }

    // EXPECT rather than ASSERT lets the test go on with whatever the failed run left in the
    // document, so later checks show the damage.
    Documento correr(const report::Ejecucion &e)
    {
        Documento doc;
        QString error;
        EXPECT_TRUE(report::ejecutarReporte(cn, e, doc, error)) << error.toStdString();
        return doc;
    }

    // A template of the test's own, written in `dir`.
    static QString escribirPlantilla(const QTemporaryDir &dir, const QString &nombre, const QByteArray &texto)
    {
        // Opening with WriteOnly truncates, so tests that loop can rewrite the same file name on
        // each pass; the path is returned even if the open failed.
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return f.fileName();
    }

    // The counterpart of correr: the run must fail, and its message is returned for the caller to
    // compare.
    QString falla(const report::Ejecucion &e)
    {
        Documento doc;
        QString error;
        EXPECT_FALSE(report::ejecutarReporte(cn, e, doc, error));
        return error;
    }
};

} // namespace

TEST_F(MotorReporte, ChequesRecibidosDeUnRangoAgrupadosPorCuentaConTotales)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    // The range covers due dates from 1 February to 31 March 2025, both ends included.
    e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.VENCIMIENTO} >= Date(2025,2,1) AND {V_CHEQUESRECIBIDOS.VENCIMIENTO} <= Date(2025,3,31)");
    // The leading "-" asks for descending order by amount within each group.
    e.orden = {QStringLiteral("-{V_CHEQUESRECIBIDOS.IMPORTE}")};
    // The header prints Empresa before Parametros even though the list names them the other way
    // round, so the template decides where each named value goes. The empty first entry names
    // nothing.
    e.formulas = {QString(), QStringLiteral("Parametros = 'Fecha Vencimiento: 01/02/2025-31/03/2025'"),
                  QStringLiteral("Empresa = 'Comercial del Plata S.A.'")};
    const Documento doc = correr(e);

    EXPECT_EQ(doc.nombre, QStringLiteral("RP_CHEQUESRECIBIDOS"));
    EXPECT_EQ(doc.titulo, QStringLiteral("Cheques Recibidos de Terceros"));
    EXPECT_EQ(doc.encabezado, (QStringList{QStringLiteral("Comercial del Plata S.A."),
                                           QStringLiteral("Fecha Vencimiento: 01/02/2025-31/03/2025")}));
    EXPECT_EQ(doc.pie, QStringList{QStringLiteral("Página {Pagina} de {Paginas}")});
    EXPECT_EQ(doc.orientacion, QPageLayout::Landscape);
    ASSERT_EQ(doc.columnas.size(), 8);
    EXPECT_EQ(doc.columnas[7].titulo, QStringLiteral("Importe"));

    QStringList grupos;
    for (const Banda *b : bandas(doc, TipoBanda::EncabezadoGrupo))
        grupos.append(b->celdas[0]);
    // Groups come one per account in account order, and each caption keeps its apostrophes and
    // accents.
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Cuenta 101 O'Higgins"), QStringLiteral("Cuenta 102 D'ANGELO"),
                                   QStringLiteral("Cuenta 103 Ferretería El Tornillo"), QStringLiteral("Cuenta 104 Muñoz y Cía."),
                                   QStringLiteral("Cuenta 105 Agropecuaria Los Álamos")}));
    const auto detalle = bandas(doc, TipoBanda::Detalle);
    ASSERT_EQ(detalle.size(), 10);
    // Within the account, by the run's sort field (amount, descending).
    EXPECT_EQ(detalle[0]->celdas, (QStringList{QStringLiteral("10/01/2025"), QStringLiteral("10/02/2025"),
                                               QStringLiteral("Banco de la Nación Argentina"), QStringLiteral("0001-10000001"), QStringLiteral("Cobranza factura A 0001-00000501"),
                                               QStringLiteral("C"), QString(), QStringLiteral("125.000,50")}));
    // The typed value keeps the exact amount, read back as an Importe, beside its printed
    // "125.000,50".
    EXPECT_EQ(detalle[0]->valores[7].value<vb::Importe>(), vb::Importe::fromPlainText(QStringLiteral("125000.5")));
    // Column 1 holds the due date as a QDate, not only as text.
    EXPECT_EQ(detalle[0]->valores[1], QVariant(QDate(2025, 2, 10)));
    EXPECT_EQ(detalle[1]->celdas[3], QStringLiteral("0001-10000002"));

    QStringList pies;
    for (const Banda *b : bandas(doc, TipoBanda::PieGrupo))
        pies.append(b->celdas[0] + QLatin1Char('=') + b->celdas[7]);
    EXPECT_EQ(pies, (QStringList{QStringLiteral("Total cuenta 101=223.000,50"), QStringLiteral("Total cuenta 102=45.500,75"),
                                 QStringLiteral("Total cuenta 103=37.750,00"), QStringLiteral("Total cuenta 104=55.900,10"),
                                 QStringLiteral("Total cuenta 105=2.380.000,00")}));
    const auto total = bandas(doc, TipoBanda::TotalReporte);
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0]->celdas[0], QStringLiteral("Total general"));
    // The grand total is the sum of the five footers: 223000.50 + 45500.75 + 37750.00 + 55900.10 +
    // 2380000.00 = 2742151.35.
    EXPECT_EQ(total[0]->celdas[7], QStringLiteral("2.742.151,35"));
    // The report total is always the last band.
    EXPECT_EQ(doc.bandas.back().tipo, TipoBanda::TotalReporte);
}

TEST_F(MotorReporte, DistintoDeUnaCuentaIncluyeLosChequesSinDestino)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    // Because "<>" also passes NULL, the 10 cheques with no destination stay in the result. That
    // gives 30 − 5 = 25 rows, and column 6, the destination, is blank on exactly those 10.
    e.formula = QStringLiteral("( {V_CHEQUESRECIBIDOS.CUENTADESTINO} <> '  2001')");
    const Documento doc = correr(e);
    const auto detalle = bandas(doc, TipoBanda::Detalle);
    EXPECT_EQ(detalle.size(), 25); // 30 cheques, 5 handed over to 2001; the 10 in portfolio stay
    int sinDestino = 0;
    for (const Banda *b : detalle)
        sinDestino += b->celdas[6].isEmpty() ? 1 : 0;
    EXPECT_EQ(sinDestino, 10);
}

TEST_F(MotorReporte, UnApostrofoDentroDelValorEsParteDelValor)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    // The doubled apostrophe matches the customer named O'Higgins, and the ESTADO condition
    // narrows the result to 4 rows in one group.
    e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.RAZON_SOCIAL} = 'O''Higgins' AND {V_CHEQUESRECIBIDOS.ESTADO} <> 'D'");
    const Documento doc = correr(e);
    EXPECT_EQ(bandas(doc, TipoBanda::Detalle).size(), 4);
    EXPECT_EQ(bandas(doc, TipoBanda::EncabezadoGrupo).size(), 1);
}

// A section formula adds one term per article, a few thousand of them: the engine still reads it.
TEST_F(MotorReporte, UnaCadenaDeMilesDeTerminosSeleccionaSusFilas)
{
    const QStringList buscados = {QStringLiteral("10000003"), QStringLiteral("0002-20000005"), QStringLiteral("0002-21000008")};
    QStringList terminos;
    for (int k = 0; k < 4000; ++k) {
        // Only k = 500, 1500, 2500 and 3500 pick from buscados. k / 1000 = 3 is past its end, so
        // value() returns an empty string and that term is skipped, leaving 3996 + 3 = 3999 terms.
        // The first wanted number has no prefix, and matching on the trimmed cell still finds it.
        const QString numero = k % 1000 == 500 ? buscados.value(k / 1000) : QStringLiteral("X-%1").arg(k);
        if (!numero.isEmpty())
            terminos << QStringLiteral(" {V_CHEQUESRECIBIDOS.NROCOMPROBANTEBANCARIO}=") + report::literalTexto(numero) + u' ';
    }
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.ESTADO} <> 'zz' AND (") + terminos.join(QStringLiteral(" OR ")) + u')';
    const Documento doc = correr(e);
    // If no column is titled "Número", the index equals the column count and value() gives empty
    // strings, which then fail the comparison.
    const qsizetype columna = std::find_if(doc.columnas.begin(), doc.columnas.end(),
                                           [](const report::Columna &c) { return c.titulo == QStringLiteral("Número"); })
                              - doc.columnas.begin();
    QStringList numeros;
    for (const Banda *b : bandas(doc, TipoBanda::Detalle))
        numeros << b->celdas.value(columna).trimmed();
    // Both lists are sorted because the rows come in the template's order, not in the order of the
    // terms.
    numeros.sort();
    QStringList esperados = buscados;
    esperados.sort();
    EXPECT_EQ(numeros, esperados);
}

TEST_F(MotorReporte, ChequesEmitidosFiltranPorColumnasQueNoSeMuestran)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESEMITIDOS");
    // TJ_Autorizo is not one of the template's columns, yet the formula may still filter on it.
    e.formula = QStringLiteral("{V_CHEQUESFIRMADOS.TJ_Autorizo}='1'");
    const Documento rechazados = correr(e);
    EXPECT_EQ(bandas(rechazados, TipoBanda::Detalle).size(), 10);

    e.formula = QStringLiteral("( isnull({V_CHEQUESFIRMADOS.FechaConc}))");
    const Documento sinConciliar = correr(e);
    // Column 6 is blank on every row with no reconciliation date.
    for (const Banda *b : bandas(sinConciliar, TipoBanda::Detalle))
        EXPECT_TRUE(b->celdas[6].isEmpty());
    EXPECT_EQ(bandas(sinConciliar, TipoBanda::Detalle).size(), 20);
}

// The balance at a date lists the cheques held that day (received by then and not yet handed
// on), prints the date, and its total is theirs.
TEST_F(MotorReporte, SaldoDeTercerosHastaUnaFecha)
{
    report::Ejecucion e;
    e.plantilla = report::rutaPlantilla(QStringLiteral(VALDRIX_REPORTES), QStringLiteral("rp_chequestercerossaldos"));
    // A range starting in 1900 takes every exit date up to 20 November 2024. The report reads the
    // upper bound as the balance date, which then appears in its title.
    e.formula = QStringLiteral("{VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO} >= Date(1900,1,1) AND "
                               "{VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO} <= Date(2024,11,20)");
    e.formulas = {QStringLiteral("Empresa = 'Comercial del Plata S.A.'")};
    const Documento doc = correr(e);

    ado::Recordset rs;
    // The expected set comes straight from the table: cheques received by the date and either not
    // yet out or out after it. The ASSERTs below stop the test if the sample data holds none.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO, IMPORTE FROM MV_CHEQUESTERCEROS WHERE date(FECHA) <= '2024-11-20' "
                                       "AND (FHEGRESO IS NULL OR date(FHEGRESO) > '2024-11-20') ORDER BY NROCOMPROBANTEBANCARIO"),
                        cn));
    QStringList enCartera;
    vb::Importe total;
    for (; !rs.Eof(); rs.MoveNext()) {
        enCartera << rs.Fields()["NROCOMPROBANTEBANCARIO"].Value().toString().trimmed();
        total += vb::Importe::fromPlainText(rs.Fields()["IMPORTE"].Value().toString());
    }
    ASSERT_FALSE(enCartera.isEmpty());
    ASSERT_GT(total, vb::Importe());

    QStringList listados;
    for (const Banda *b : bandas(doc, TipoBanda::Detalle))
        listados << b->celdas.at(3);
    listados.sort();
    EXPECT_EQ(listados, enCartera);
    EXPECT_EQ(doc.titulo, QStringLiteral("Saldo de Cheques de Terceros al 20/11/2024"));
    // The total is compared after formatting the independent sum with the same #,##0.00 mask.
    EXPECT_EQ(bandas(doc, TipoBanda::TotalReporte)[0]->celdas.last(), vb::Format(total.toVariant(), QStringLiteral("#,##0.00")));
    for (const Banda *b : bandas(doc, TipoBanda::PieGrupo))
        EXPECT_NE(b->celdas.last(), QStringLiteral("0,00"));

    // The printed page says which day it is for.
    const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/saldo_cheques_terceros.pdf");
    QString error;
    ASSERT_TRUE(report::escribirPdf(doc, pdf, error)) << error.toStdString();
    EXPECT_TRUE(pdfATexto(pdf).contains(QStringLiteral("Saldo de Cheques de Terceros al 20/11/2024")));
}

// The balance view comes from a UNION, whose amounts carry no declared type: the column's mask
// makes them amounts, in the rows and in the spreadsheet.
TEST_F(MotorReporte, ImportesDeUnaUnionTomanLaMascaraDeLaColumnaEnLaPlanilla)
{
    report::Ejecucion e;
    e.plantilla = report::rutaPlantilla(QStringLiteral(VALDRIX_REPORTES), QStringLiteral("rp_chequestercerossaldos"));
    e.formula = QStringLiteral("{VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO} <= Date(2025,12,31)");
    const Documento doc = correr(e);
    const auto detalle = bandas(doc, TipoBanda::Detalle);
    ASSERT_FALSE(detalle.isEmpty());
    int k = 0;
    // k is the index of the Importe column. The cell references below use the single letter 'A' +
    // k, which is why k must stay under 26.
    while (k < doc.columnas.size() && doc.columnas.at(k).titulo != QStringLiteral("Importe"))
        ++k;
    ASSERT_LT(k, doc.columnas.size());
    ASSERT_LT(k, 26);
    for (const Banda *b : detalle)
        EXPECT_EQ(report::tipoValor(b->valores.value(k)), report::TipoValor::Importe) << b->celdas.value(k).toStdString();

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("saldo.xlsx"));
    QString error;
    ASSERT_TRUE(report::escribirXlsx(doc, ruta, error)) << error.toStdString();
    const QMap<QString, QString> celdas = report::prueba::celdasXlsx(ruta, 1);
    const QMap<QString, QString> formatos = report::prueba::formatosXlsx(ruta, 1);
    int importes = 0;
    for (auto it = celdas.cbegin(); it != celdas.cend(); ++it) {
        // Every cell in that column counts, header excepted: detail rows, footers and the total
        // alike.
        if (!it.key().startsWith(QChar(u'A' + k)) || it.value() == QStringLiteral("Importe"))
            continue;
        ++importes;
        EXPECT_EQ(formatos.value(it.key()), QStringLiteral("#,##0.00")) << it.key().toStdString();
        // The number read back is the amount in cents itself, not a sum's binary remainder; the
        // writer's 16 digits of a large amount still read back as that amount.
        bool ok = false;
        const double numero = it.value().toDouble(&ok);
        // A stored number with more than two decimals would fail. For example, 0.30000000000000004
        // formats as 0.30, reads back as 0.3 and is not equal to the original.
        EXPECT_TRUE(ok && numero == QString::number(numero, 'f', 2).toDouble())
            << it.key().toStdString() << " " << it.value().toStdString();
    }
    // There are more amount cells than detail rows because group footers and the report total also
    // carry amounts.
    EXPECT_GT(importes, int(detalle.size()));
}

TEST_F(MotorReporte, CampoOVistaDesconocidosSeRechazanConSuNombre)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.ESTADO} = 'C' AND {V_CHEQUESRECIBIDOS.NOEXISTE} = '1'");
    // Position 39 counts from 1. "{V_CHEQUESRECIBIDOS.ESTADO}" is 27 characters, " = 'C'" brings
    // it to 33 and " AND " to 38, so the unknown field starts at 39.
    EXPECT_EQ(falla(e), QStringLiteral("El campo {V_CHEQUESRECIBIDOS.NOEXISTE} (posición 39 de la fórmula de selección) "
                                       "no existe en las fuentes del reporte RP_CHEQUESRECIBIDOS."));
    e.formula = QStringLiteral("{MA_CUENTAS.CODIGO} = '1101'");
    EXPECT_EQ(falla(e), QStringLiteral("El campo {MA_CUENTAS.CODIGO} (posición 1 de la fórmula de selección) "
                                       "no existe en las fuentes del reporte RP_CHEQUESRECIBIDOS."));
    e.formula.clear();
    // A sort field's message repeats the field as written, sign included, and gives no position.
    e.orden = {QStringLiteral("+{V_CHEQUESRECIBIDOS.Nada}")};
    EXPECT_EQ(falla(e), QStringLiteral("El campo de orden +{V_CHEQUESRECIBIDOS.Nada} no existe en las fuentes del reporte "
                                       "RP_CHEQUESRECIBIDOS."));
}

TEST_F(MotorReporte, PlantillaFaltanteAjenaOFormulaMalEscritaDetienenLaCorrida)
{
    report::Ejecucion e;
    e.plantilla = empresa.folder() + QStringLiteral("/NOEXISTE.rpt");
    // A path with no file stops the run before any database read.
    EXPECT_EQ(falla(e), QStringLiteral("No se encuentra el reporte %1.").arg(e.plantilla));

    QFile ajeno(empresa.folder() + QStringLiteral("/AJENO.rpt"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    // The explicit length of 20 is needed because the literal contains NUL bytes that would
    // otherwise end it early. Eight header bytes, four NULs and "binario" make 19, and the 20th is
    // the literal's terminating NUL.
    ajeno.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0binario", 20));
    ajeno.close();
    e.plantilla = ajeno.fileName();
    EXPECT_EQ(falla(e), QStringLiteral("El archivo %1 no es una plantilla de reporte de este sistema.").arg(e.plantilla));

    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    // The first "=" is taken as the operator. The second, at position 30 (27 for the field, then a
    // blank and "="), is where a value was expected.
    e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.ESTADO} == 'C'");
    EXPECT_EQ(falla(e), QStringLiteral("La fórmula de selección no es válida en la posición 30: se esperaba un campo "
                                       "{VISTA.CAMPO}, un texto entre apóstrofos, un número o una fecha."));
}

TEST_F(MotorReporte, UnErrorDeLaBaseSeInformaYNoDaExito)
{
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    // After simularCaida the connection fails its reads, and the run reports the first one it
    // could not do: the view's structure.
    cn.simularCaida();
    const QString error = falla(e);
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo leer la estructura de V_CHEQUESRECIBIDOS"))) << error.toStdString();
}

TEST_F(MotorReporte, LaCorridaSePuedeCancelar)
{
    // Adds 600 extra cheques so the run reads enough rows to report progress more than once.
    empresa.ejecutar(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO MV_CHEQUESTERCEROS (IdBanco, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, FECHA, VENCIMIENTO, IMPORTE, ESTADO) "
        "SELECT '011', 'X-' || i, '   103', '2025-04-01', '2025-05-01', i, 'C' FROM n"));
    report::Ejecucion e;
    e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
    Documento doc;
    QString error;
    int avisos = 0;
    // The callback gets the rows read so far. Two calls are expected: the first count is under 512
    // and the run goes on, and the second is not, so the run stops with the cancel message and an
    // empty document.
    EXPECT_FALSE(report::ejecutarReporte(cn, e, doc, error, [&](int filas) {
        ++avisos;
        return filas < 512;
    }));
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(error, QStringLiteral("El reporte RP_CHEQUESRECIBIDOS fue cancelado."));
    EXPECT_TRUE(doc.bandas.empty());
}

TEST(TextoFormula, NombreAntesDelIgualYValorEntreElPrimerYUltimoApostrofo)
{
    const struct {
        const char *texto;
        const char *nombre;
        const char *valor;
    } casos[] = {
        {"Empresa = 'O'Higgins S.A.'", "Empresa", "O'Higgins S.A."},
        {"Localidad= 'Ingresos Brutos: 901-1'", "Localidad", "Ingresos Brutos: 901-1"},
        {"CodigoPostal='DUPLICADO' ", "CodigoPostal", "DUPLICADO"},
        {"Parametros = 'Cuenta: a=b'", "Parametros", "Cuenta: a=b"},
        {" Localidad= ''", "Localidad", ""},
        {"NombreEmpresa = 'D''Angelo e Hijos'", "NombreEmpresa", "D'Angelo e Hijos"},
    };
    // The value runs from the first to the last apostrophe, so a single apostrophe inside stays. A
    // doubled one collapses, as in D''Angelo. An "=" inside the value is kept, and "''" gives an
    // empty value.
    for (const auto &c : casos) {
        QString nombre, valor;
        EXPECT_TRUE(report::leerTextoFormula(QString::fromUtf8(c.texto), nombre, valor));
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(valor, QString::fromUtf8(c.valor));
    }
    QString nombre, valor;
    // An empty text has no name or value to read and is refused.
    EXPECT_FALSE(report::leerTextoFormula(QString(), nombre, valor));
}

TEST_F(MotorReporte, FuentesUnidasImagenesYSubreporteEnlazado)
{
    QImage qr(21, 21, QImage::Format_RGB32);
    qr.fill(Qt::black);
    QByteArray png;
    // The image is encoded to PNG in memory and stored as a hex blob literal, so the run must
    // decode it back from the database.
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(qr.save(&buffer, "PNG"));
    // The third row belongs to another workstation, and the USUARIO term in the formula must keep
    // it out.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA17) VALUES "
        "('CB', 'PC01|JUAN', '000100000123X', 0, 'Cobranza', 100000), "
        "('CB', 'PC01|JUAN', '000100000123X', 0, 'Retención', 50000), "
        "('CB', 'PC02|ANA', '000100000123X', 0, 'De otra estación', 1)"));
    empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, QR_AFIP) VALUES "
                                    "('PC01|JUAN', 'CB', '000100000123X', X'%1')")
                         .arg(QString::fromLatin1(png.toHex())));

    const QString datos = QStringLiteral(VALDRIX_DATOS_REPORTES);
    report::Ejecucion e;
    e.plantilla = report::rutaPlantilla(datos, QStringLiteral("comprobante"));
    e.formula = QStringLiteral(" {AUX_MV_CPTE.TC} = 'CB' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000123X' AND "
                               "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'PC01|JUAN'");
    e.formulas = {QStringLiteral("NombreEmpresa = 'Comercial del Plata S.A.'")};
    // The three sub-report slots are filled by position. Only the first names a template, and the
    // empty slots add no sub-report, leaving exactly one.
    e.subreportes = {report::rutaPlantilla(datos, QStringLiteral("Asientos")), QString(), QString()};
    const Documento doc = correr(e);

    EXPECT_EQ(doc.titulo, QStringLiteral("Recibo Comercial del Plata S.A."));
    EXPECT_EQ(doc.encabezado, QStringList{QStringLiteral("ORIGINAL")}); // the template's own value
    // The template sets its own paper size in millimetres, 80 × 200.
    EXPECT_EQ(doc.tamanio.size(QPageSize::Millimeter), QSizeF(80, 200));
    const auto detalle = bandas(doc, TipoBanda::Detalle);
    ASSERT_EQ(detalle.size(), 2);
    EXPECT_EQ(detalle[1]->celdas, (QStringList{QStringLiteral("Retención"), QStringLiteral("   101"), QStringLiteral("50.000,00")}));
    // The total adds the two rows of this workstation only: 100000 + 50000 = 150000.
    EXPECT_EQ(bandas(doc, TipoBanda::TotalReporte)[0]->celdas,
              (QStringList{QStringLiteral("Total"), QString(), QStringLiteral("150.000,00")}));
    ASSERT_EQ(doc.imagenes.size(), 2);
    EXPECT_EQ(doc.imagenes[0].nombre, QStringLiteral("Logo"));
    // The template's logo arrives at 40 × 20 pixels and is placed 20 mm wide.
    EXPECT_EQ(doc.imagenes[0].imagen.size(), QSize(40, 20));
    EXPECT_EQ(doc.imagenes[0].anchoMm, 20);
    // The second image is the PNG stored for the voucher, back at its 21 × 21 size.
    EXPECT_EQ(doc.imagenes[1].imagen.size(), QSize(21, 21));

    ASSERT_EQ(doc.subreportes.size(), 1);
    const Documento &asiento = doc.subreportes[0];
    EXPECT_EQ(asiento.titulo, QStringLiteral("Asiento del comprobante"));
    const auto lineas = bandas(asiento, TipoBanda::Detalle);
    // Both entries are passed in the form pieced together, so the link selects the accounting
    // entry's lines.
    ASSERT_EQ(lineas.size(), 2); // the entry lines of type CB only, through the link
    EXPECT_EQ(lineas[0]->celdas[0], QStringLiteral("1101"));
    EXPECT_EQ(bandas(asiento, TipoBanda::TotalReporte)[0]->celdas[2], QStringLiteral("150.000,00"));
}

// A formula mark with a mask prints a plain-number value as the columns print their amounts.
TEST_F(MotorReporte, FormulaConMascaraSeImprimeComoNumero)
{
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("totales.rpt"),
                                    "VALDRIX REPORTE 1\n[Reporte]\nEncabezado = Aplicado {Aplicado|#,##0.00} {Otro|#,##0.00} {Saldo}\n"
                                    "[Fuente]\nVista = AUX_MV_CPTE\n[Columna]\nCampo = COLUMNA1\n");
    // '1234.50' is a number, so its mask gives 1.234,50. 'sin número' is not, so it prints as
    // written. Saldo has no mask and prints its text unchanged.
    e.formulas = {QStringLiteral("Aplicado = '1234.50'"), QStringLiteral("Otro = 'sin número'"),
                  QStringLiteral("Saldo = '1.234,50'")};
    EXPECT_EQ(correr(e).encabezado, QStringList{QStringLiteral("Aplicado 1.234,50 sin número 1.234,50")});
}

// A boxed text is a picture among the header's images: a black border, white air inside it and
// the text, formula marks filled in, in its middle.
TEST_F(MotorReporte, UnRecuadroEsUnaImagenConBordeYSuTextoEnElMedio)
{
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("letra.rpt"),
                                    "VALDRIX REPORTE 1\n[Fuente]\nVista = V_MV_CPTE\n[Columna]\nCampo = CUENTA\n"
                                    "[Imagen]\nNombre = Letra\nRecuadro = {Letra}\nAncho = 15\nAlto = 15\n");
    e.formulas = {QStringLiteral("Letra = 'B'")};
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA) VALUES "
                                    "('FC', '000100000077B', '   101', '2025-03-04')"));
    const Documento doc = correr(e);
    ASSERT_EQ(doc.imagenes.size(), 1);
    const report::ImagenReporte &letra = doc.imagenes[0];
    EXPECT_EQ(letra.anchoMm, 15);
    EXPECT_EQ(letra.altoMm, 15);
    const QImage &im = letra.imagen;
    // Only a picture over 100 pixels wide gives enough samples along the middle row for the checks
    // below.
    ASSERT_GT(im.width(), 100);
    const int medio = im.height() / 2;
    // Three samples along the middle row: pixel 1 lies on the black border, a tenth of the way in
    // is white, and more than a twentieth of the middle half is dark, which is the letter.
    EXPECT_EQ(qGray(im.pixel(1, medio)), 0);                  // the border
    EXPECT_EQ(qGray(im.pixel(im.width() / 10, medio)), 255); // air inside it
    int oscuros = 0;
    for (int x = im.width() / 4; x < im.width() * 3 / 4; ++x)
        oscuros += qGray(im.pixel(x, medio)) < 128;
    EXPECT_GT(oscuros, im.width() / 20); // the letter's strokes cross the middle line
}

// A field mark in a group's title or footer takes a mask as the columns do; without one the value
// writes itself.
TEST_F(MotorReporte, CampoConMascaraEnElTituloYElPieDelGrupo)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES "
                                    "('FC', '000100000077A', '   101', '2025-03-04', 1234567.5)"));
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("factura.rpt"),
                                    "VALDRIX REPORTE 1\n[Fuente]\nVista = V_MV_CPTE\n[Grupo]\nCampo = IDCOMPROBANTE\n"
                                    "Titulo = {IDCOMPROBANTE} del {FECHA|dd/mm/yyyy}\nPie = Total: {IMPORTE|#,##0.00} ({IMPORTE})\n"
                                    "[Columna]\nCampo = CUENTA\n");
    e.formula = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000100000077A'");
    const Documento doc = correr(e);
    ASSERT_EQ(bandas(doc, TipoBanda::EncabezadoGrupo).size(), 1);
    EXPECT_EQ(bandas(doc, TipoBanda::EncabezadoGrupo)[0]->celdas[0], QStringLiteral("000100000077A del 04/03/2025"));
    EXPECT_EQ(bandas(doc, TipoBanda::PieGrupo)[0]->celdas[0], QStringLiteral("Total: 1.234.567,50 (1234567,5)"));
}

// A rich-text column prints the plain text of values that begin "{\rtf"; others as they are.
TEST_F(MotorReporte, ColumnaRtfImprimeElTextoPlano)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, COLUMNA1, COLUMNA2) VALUES "
        "('OT', 'PC', '1', '1', '{\\rtf1\\ansi Visita de diagnóstico' || char(13) || char(10) || ' Cliente ausente'), "
        "('OT', 'PC', '1', '2', '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\generator Riched20;}\\f0\\fs20 "
        "Revisi\\''f3n \\{de\\} tablero\\par segunda l\\''ednea\\\\fin}'), "
        "('OT', 'PC', '1', '3', 'Texto {\\rtf sin marca al inicio}')"));
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("tareas.rpt"),
                                    "VALDRIX REPORTE 1\n[Reporte]\nOrden = COLUMNA1\n[Fuente]\nVista = AUX_MV_CPTE\n"
                                    "[Columna]\nCampo = COLUMNA2\nRtf = Si\n[Columna]\nCampo = COLUMNA2\n");
    // The bands point into the document: it must outlive them.
    const Documento doc = correr(e);
    const auto detalle = bandas(doc, TipoBanda::Detalle);
    ASSERT_EQ(detalle.size(), 3);
    EXPECT_EQ(detalle[0]->celdas[0], QStringLiteral("Visita de diagnóstico Cliente ausente"));
    EXPECT_EQ(detalle[1]->celdas[0], QStringLiteral("Revisión {de} tablero segunda línea\\fin"));
    EXPECT_EQ(detalle[2]->celdas[0], QStringLiteral("Texto {\\rtf sin marca al inicio}"));
    EXPECT_TRUE(detalle[0]->celdas[1].startsWith(QStringLiteral("{\\rtf1\\ansi Visita"))) << detalle[0]->celdas[1].toStdString();
}

// A template's own condition keeps its rows besides the run's formula; "like" takes "*" and "?"
// as wildcards and every other character as itself.
TEST_F(MotorReporte, LaCondicionDeLaPlantillaConLikeTomaLosComodinesDeLaFormula)
{
    // The rows test the wildcards: '%' and '_' are literal characters here, the NULL row, and a
    // second voucher that the run's formula must exclude.
    empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, COLUMNA1) VALUES "
                                    "('OT', 'PC', '1', '50%'), ('OT', 'PC', '1', '500'), ('OT', 'PC', '1', 'a_b'), "
                                    "('OT', 'PC', '1', 'axb'), ('OT', 'PC', '2', 'a_b'), ('OT', 'PC', '1', NULL)"));
    struct Caso {
        const char *condicion;
        QStringList filas;
    };
    // '*0%' matches "50%" but not "500", because % is literal. 'a_b' matches only itself. 'a?b'
    // matches "a_b" and "axb". The negated like drops the two rows starting with 5, and the NULL
    // row does not come back.
    const Caso casos[] = {
        {"{AUX_MV_CPTE.COLUMNA1} like '*0%'", {"50%"}},
        {"{AUX_MV_CPTE.COLUMNA1} like 'a_b'", {"a_b"}},
        {"{AUX_MV_CPTE.COLUMNA1} like 'a?b'", {"a_b", "axb"}},
        {"not ({AUX_MV_CPTE.COLUMNA1} like '5*')", {"a_b", "axb"}},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.condicion);
        report::Ejecucion e;
        e.plantilla = escribirPlantilla(dir, QStringLiteral("condicion.rpt"),
                                        QByteArray("VALDRIX REPORTE 1\n[Reporte]\nOrden = COLUMNA1\nCondicion = ") + c.condicion
                                            + "\n[Fuente]\nVista = AUX_MV_CPTE\n[Columna]\nCampo = COLUMNA1\n");
        e.formula = QStringLiteral("{AUX_MV_CPTE.IDCOMPROBANTE} = '1'");
        QStringList filas;
        const Documento doc = correr(e);
        for (const Banda *b : bandas(doc, TipoBanda::Detalle))
            filas << b->celdas.at(0);
        EXPECT_EQ(filas, c.filas);
    }
}

// A computed column is summed by group like a stored one; a summary template prints the groups'
// totals and no detail lines, and a group with no caption no heading. Whole numbers divide as
// decimals.
TEST_F(MotorReporte, ColumnasCalculadasSumadasPorGrupoSinLineasDeDetalle)
{
    // For 10.5 %, the line is 1 × 110 = 110, and 110 × 10.5 / 100 = 11.55. For 21 %, the lines are
    // 2 × 34090.91 + 14297.93 + 105 = 82584.75, and 82584.75 × 0.21 = 17342.7975, which prints
    // 17.342,80. Voucher 2 is outside the formula.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, ALICIVA) VALUES "
        "('FC', '000100000001A', 'A', 2, 34090.91, 21), ('FC', '000100000001A', 'B', 1, 14297.93, 21), "
        "('FC', '000100000001A', 'C', 1, 110, 10.5), ('FC', '000100000001A', 'D', 1, 105, 21), "
        "('FC', '000100000002A', 'E', 1, 1000, 21)"));
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("iva.rpt"),
                                    "VALDRIX REPORTE 1\n[Reporte]\nDetalle = No\nTotales = Total\n[Fuente]\nVista = V_MV_CPTEINSUMOS\n"
                                    "[Grupo]\nCampo = ALICIVA\nPie = IVA {ALICIVA|0.00} %\n"
                                    "[Columna]\nCampo = ALICIVA\n"
                                    "[Columna]\nCalculo = CANTIDAD * IMPORTE_S_IVA\nFormato = #,##0.00\nSuma = Si\n"
                                    "[Columna]\nCálculo = -(V_MV_CPTEINSUMOS.CANTIDAD * IMPORTE_S_IVA) * ALICIVA / 100 * -1\n"
                                    "Formato = #,##0.00\nSuma = Si\n");
    e.formula = QStringLiteral("{V_MV_CPTEINSUMOS.IDCOMPROBANTE} = '000100000001A'");
    const Documento doc = correr(e);
    // With Detalle = No and no Titulo on the group, only the group footers and the total remain.
    EXPECT_TRUE(bandas(doc, TipoBanda::Detalle).isEmpty());
    EXPECT_TRUE(bandas(doc, TipoBanda::EncabezadoGrupo).isEmpty());
    const auto pies = bandas(doc, TipoBanda::PieGrupo);
    ASSERT_EQ(pies.size(), 2);
    EXPECT_EQ(pies[0]->celdas, (QStringList{QStringLiteral("IVA 10,50 %"), QStringLiteral("110,00"), QStringLiteral("11,55")}));
    EXPECT_EQ(pies[1]->celdas,
              (QStringList{QStringLiteral("IVA 21,00 %"), QStringLiteral("82.584,75"), QStringLiteral("17.342,80")}));
    EXPECT_EQ(bandas(doc, TipoBanda::TotalReporte)[0]->celdas,
              (QStringList{QStringLiteral("Total"), QStringLiteral("82.694,75"), QStringLiteral("17.354,35")}));
}

// The VAT breakdown of the voucher templates counts every kind of line by rate: a supply at its
// own rate with its discount, a task or other concept at the configured rate nearest to its two
// amounts, exempt when they are equal; a zero amount adds nothing and divides by nothing, and
// neither other observations nor another voucher's lines count. The supplies' internal taxes
// and the voucher discount follow on lines of their own, outside the net and VAT.
TEST_F(MotorReporte, ElDetalleDelIvaCuentaCadaClaseDeLineaPorAlicuota)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, ImpDescuento1) VALUES "
        "('FC', '000100000009A', '   101', '2025-03-04', 40.25), ('FC', '000100000008A', '   101', '2025-03-04', 7);"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, PORCDTO, TOTAL, IMPUESTOS) "
        "VALUES ('FC', '000100000009A', 'A', 3, 121, 100, 21, 10, 326.7, 30.5), ('FC', '000100000009A', 'B', 0, 0, 0, 21, 0, 0, NULL), "
        "('FC', '000100000008A', 'C', 1, 121, 100, 21, 0, 121, 9);"
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES "
        "('FC', '000100000009A', 'T1', 120, 1105, 2210, 1000), ('FC', '000100000009A', 'T2', 120, 300, 600, 300), "
        "('FC', '000100000009A', 'T3', 0, 1500, 0, 1239.67);"
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA) VALUES "
        "('FC', '000100000009A', 'OC', 'Sellado', 1027, 1000), ('FC', '000100000009A', 'OC', 'Gastos', 1213.4, 1000), "
        "('FC', '000100000009A', 'OC', 'Sin cargo', 0, 0), ('FC', '000100000009A', 'EN', 'Encabezado', 500, 400)"));
    report::Ejecucion e;
    // Supply A: 300 net less 10 % gives 270 at 21 %, VAT 56.70. T1's hourly rates, 1105 against
    // 1000, lie nearest 10.5 %: 2000 net, 210 VAT. T2's equal rates make it exempt: 600. Sellado's
    // 1027 against 1000 lies nearest 2.5 %, and its VAT is the difference, 27. Gastos lands at 21
    // %: 1000 net, 213.40 VAT. So 21 % holds 1270 and 270.10, and the last column nets 30.50 −
    // 40.25 = −9.75.
    e.plantilla = plantilla("DetalleIVA");
    e.formula = QStringLiteral("{V_MV_CPTEIVA.IDCOMPROBANTE} = '000100000009A'");
    const Documento doc = correr(e);
    const QList<QStringList> esperados = {
        {"IVA 0,00 %", "600,00", "0,00", " "},
        {"IVA 2,50 %", "1.000,00", "27,00", " "},
        {"IVA 10,50 %", "2.000,00", "210,00", " "},
        {"IVA 21,00 %", "1.270,00", "270,10", " "},
        {"Impuestos internos", "0,00", "0,00", "30,50"},
        {"Descuento", "0,00", "0,00", "-40,25"},
    };
    EXPECT_EQ(celdas(doc, TipoBanda::PieGrupo), esperados);
    EXPECT_EQ(bandas(doc, TipoBanda::TotalReporte)[0]->celdas,
              (QStringList{"Total", "4.870,00", "507,10", "-9,75"}));
}

// A sub-report prints when the main rows have rows of its own, even if all it prints is its
// totals line, and leaves nothing behind when they have none.
TEST_F(MotorReporte, UnSubreporteSinFilasNoDejaNadaYUnoSoloDeTotalesSeImprime)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA) VALUES ('FC', '000100000001A', '   101', '2025-03-04'), "
        "('FC', '000100000002B', '   101', '2025-03-04');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
        "('FC', '000100000001A', 'A', 2, 100)"));
    QTemporaryDir dir;
    // The sub-report's template is written to the same folder, where "Plantilla = neto" in the
    // main one finds it.
    escribirPlantilla(dir, QStringLiteral("neto.rpt"),
                      "VALDRIX REPORTE 1\n[Reporte]\nDetalle = No\nTotales = Neto\n[Fuente]\nVista = V_MV_CPTEINSUMOS\n"
                      "[Columna]\nCalculo = CANTIDAD * IMPORTE_S_IVA\nFormato = #,##0.00\nSuma = Si\n");
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(dir, QStringLiteral("factura.rpt"),
                                    "VALDRIX REPORTE 1\n[Fuente]\nVista = V_MV_CPTE\n[Columna]\nCampo = IDCOMPROBANTE\n"
                                    "[Subreporte]\nRanura = 1\nPlantilla = neto\nEnlace = IDCOMPROBANTE = IDCOMPROBANTE\n");
    e.formula = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000100000001A'");
    const Documento conLineas = correr(e);
    ASSERT_EQ(conLineas.subreportes.size(), 1);
    // Only the totals line prints: 2 × 100 = 200,00.
    EXPECT_EQ(bandas(conLineas.subreportes[0], TipoBanda::TotalReporte)[0]->celdas, QStringList{QStringLiteral("200,00")});
    e.formula = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000100000002B'");
    // Voucher B has no supply lines, so the linked sub-report is dropped entirely.
    EXPECT_TRUE(correr(e).subreportes.isEmpty());
}

// A column with a condition shows its value on the rows that meet it and the other value on the
// rest, each condition with its own bound values; a text amount in the regional form reads as a
// number, and a zero or blank divisor leaves the cell blank, not the report failed.
TEST_F(MotorReporte, UnaColumnaConCondicionMuestraSuValorOElOtro)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, TIPO, COLUMNA2, COLUMNA5, COLUMNA6, COLUMNA7) VALUES "
        "('FC', 'PC', '1', 'IN', 'Tornillo', '121,00', '217,80', '100,00'), "
        "('FC', 'PC', '1', 'OC', 'Flete', '', '1000,00', '1000,00'), "
        "('FC', 'PC', '1', 'IN', 'Sin precio', '0,00', '50,00', '10,00'), "
        "('FC', 'PC', '1', 'IN', 'Precio en blanco', '', '50,00', '10,00'), "
        "('FC', 'PC', '1', 'M', 'Insumos', NULL, NULL, NULL)"));
    QTemporaryDir dir;
    report::Ejecucion e;
    e.plantilla = escribirPlantilla(
        dir, QStringLiteral("lineas.rpt"),
        "VALDRIX REPORTE 1\n[Reporte]\nOrden = ID\n[Fuente]\nVista = AUX_MV_CPTE\n"
        "[Columna]\nCampo = COLUMNA2\nCondicion = {AUX_MV_CPTE.TIPO} <> 'M'\nSiNo = TIPO\n"
        "[Columna]\nCampo = COLUMNA7\nCondicion = {AUX_MV_CPTE.TIPO} = 'IN'\nSiNo = COLUMNA5\nFormato = #,##0.00\n"
        "[Columna]\nCalculo = Numero(COLUMNA6) * Numero(AUX_MV_CPTE.COLUMNA7) / Numero(COLUMNA5)\n"
        "Condición = {AUX_MV_CPTE.TIPO} = 'IN'\nSiNo = Numero(COLUMNA6)\nFormato = #,##0.00\nSuma = Si\n"
        "[Columna]\nCampo = COLUMNA6\nCondicion = {AUX_MV_CPTE.TIPO} = 'OC'\nFormato = #,##0.00\n");
    e.formula = QStringLiteral("{AUX_MV_CPTE.IDCOMPROBANTE} = '1'");
    const Documento doc = correr(e);
    // Tornillo: 217.80 × 100 / 121 = 180. Flete is not IN, so its second column takes COLUMNA5
    // (blank) and its third takes Numero(1000,00). A divisor of 0,00 or blank leaves the cell
    // blank. The M row's first column falls back to TIPO. The sum is 180 + 1000 = 1180.
    const QList<QStringList> esperadas = {
        {"Tornillo", "100,00", "180,00", ""},
        {"Flete", "", "1.000,00", "1.000,00"},
        {"Sin precio", "10,00", "", ""},
        {"Precio en blanco", "10,00", "", ""},
        {"M", "", "", ""},
    };
    EXPECT_EQ(celdas(doc, TipoBanda::Detalle), esperadas);
    EXPECT_EQ(bandas(doc, TipoBanda::TotalReporte)[0]->celdas.at(2), QStringLiteral("1.180,00"));
}

// The rows the template's ConLaSiguiente names keep with the row after them (a voucher's section
// titles); a field its sources lack stops the run with its name.
TEST_F(MotorReporte, LasFilasQueVanConLaSiguienteLasNombraLaPlantilla)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, TIPO, COLUMNA2) VALUES "
                                    "('FC', 'PC', '1', 'M', 'Insumos'), ('FC', 'PC', '1', 'IN', 'Tornillo'), "
                                    "('FC', 'PC', '1', 'M', 'Otros Conceptos'), ('FC', 'PC', '1', 'OC', 'Flete')"));
    QTemporaryDir dir;
    report::Ejecucion e;
    // Each call rewrites titulos.rpt with a different ConLaSiguiente condition.
    const auto conLaSiguiente = [&](const char *condicion) {
        return escribirPlantilla(dir, QStringLiteral("titulos.rpt"),
                                 QByteArray("VALDRIX REPORTE 1\n[Reporte]\nOrden = ID\nConLaSiguiente = ") + condicion
                                     + "\n[Fuente]\nVista = AUX_MV_CPTE\n[Columna]\nCampo = COLUMNA2\n");
    };
    e.plantilla = conLaSiguiente("{AUX_MV_CPTE.TIPO} = 'M'");
    e.formula = QStringLiteral("{AUX_MV_CPTE.IDCOMPROBANTE} = '1'");
    const Documento doc = correr(e);
    QList<bool> marcadas;
    for (const Banda &b : doc.bandas)
        marcadas << b.conSiguiente;
    // Ordered by ID, the rows are M, IN, M, OC. The template has no groups or totals, so these
    // four detail bands are the whole document.
    EXPECT_EQ(marcadas, (QList<bool>{true, false, true, false}));
    e.plantilla = conLaSiguiente("{AUX_MV_CPTE.NADA} = 'M'");
    EXPECT_EQ(falla(e), QStringLiteral("El campo {AUX_MV_CPTE.NADA} de la condición ConLaSiguiente de la plantilla titulos "
                                       "no existe en sus fuentes."));
}

// A computed column is parsed, never pasted into the statement: a text that is not arithmetic on
// fields is refused when the template is read, an unknown field when the report runs.
TEST_F(MotorReporte, UnCalculoQueNoEsAritmeticaDeCamposSeRechaza)
{
    struct Caso {
        const char *calculo;
        const char *mensaje;
    };
    // Every case but one is refused when the template is read. NOEXISTE parses as arithmetic and
    // is refused only once the run checks the fields. Only part of each message is compared.
    const Caso casos[] = {
        {"CANTIDAD *", "falta un valor al final"},
        {"(CANTIDAD + 1", "falta cerrar un paréntesis"},
        {"CANTIDAD) FROM MA_CLIENTES --", "sobra \") FROM MA_CLIENTES --\""},
        {"CANTIDAD; DELETE FROM MA_CLIENTES", "sobra \"; DELETE FROM MA_CLIENTES\""},
        {"'1' + CANTIDAD", "no se esperaba \"'\""},
        {"", "el cálculo está vacío"},
        {"NOEXISTE * 2", "El campo NOEXISTE de la plantilla iva no existe en sus fuentes de datos."},
        {"Numero(1)", "Numero() lleva un campo"},
        {"Numero(CANTIDAD", "falta cerrar un paréntesis"},
        {"Numero(CANTIDAD + 1)", "falta cerrar un paréntesis"},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.calculo);
        report::Ejecucion e;
        e.plantilla = escribirPlantilla(dir, QStringLiteral("iva.rpt"),
                                        QByteArray("VALDRIX REPORTE 1\n[Fuente]\nVista = V_MV_CPTEINSUMOS\n[Columna]\nCalculo = ")
                                            + c.calculo + "\n");
        const QString error = falla(e);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
    }
}

// Measures are finite millimetres within a page: toDouble() alone takes "nan", "inf" and "1e300",
// which no output can lay out.
TEST(PlantillaReporte, MedidasFinitasYDentroDeUnaPagina)
{
    const struct {
        const char *linea;
        const char *detalle; // empty: accepted
    } casos[] = {
        {"[Columna]\nCampo = A\nAncho = 1200", ""},
        {"[Reporte]\nPapel = 1200x841", ""},
        {"[Columna]\nCampo = A\nAncho = nan", "\"nan\" no es una medida en milímetros"},
        {"[Columna]\nCampo = A\nAncho = inf", "\"inf\" no es una medida en milímetros"},
        {"[Columna]\nCampo = A\nAncho = -1", "\"-1\" no es una medida en milímetros"},
        {"[Columna]\nCampo = A\nAncho = 1e300", "1e300 mm no caben en una página (hasta 1200 mm)"},
        {"[Columna]\nCampo = A\nAncho = 1201", "1201 mm no caben en una página (hasta 1200 mm)"},
        {"[Reporte]\nMargenes = 10, 10, INF, 10", "\"INF\" no es una medida en milímetros"},
        {"[Imagen]\nNombre = LOGO\nArchivo = logo.png\nAlto = 1e300", "1e300 mm no caben en una página (hasta 1200 mm)"},
        {"[Reporte]\nPapel = 1e300x100",
         "papel desconocido \"1e300x100\" (A4, Carta, Oficio o ANCHOxALTO en mm, hasta 1200 mm por lado)"},
        {"[Reporte]\nPapel = nanx100", "papel desconocido \"nanx100\" (A4, Carta, Oficio o ANCHOxALTO en mm, hasta 1200 mm por lado)"},
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("medidas.rpt"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each case is placed between a source section and a second column, so only its own line
        // can make the read fail.
        f.write(QByteArray("VALDRIX REPORTE 1\n[Fuente]\nVista = V\n") + c.linea + "\n[Columna]\nCampo = B\n");
        f.close();
        report::Plantilla p;
        QString error;
        const bool ok = report::leerPlantilla(ruta, p, error);
        EXPECT_EQ(ok, *c.detalle == '\0') << error.toStdString();
        if (!ok)
            EXPECT_TRUE(error.endsWith(QStringLiteral("): %1.").arg(QString::fromUtf8(c.detalle)))) << error.toStdString();
    }
}

// "Ajustar" marks a column, or a group's caption and footer, whose texts run on in further lines;
// what the template leaves unmarked keeps cutting, and a saved report keeps the marks.
TEST_F(MotorReporte, LasColumnasYLosGruposMarcadosAjustanSusTextos)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FECHA, IMPORTE) VALUES "
                                    "('FC', '000100000078A', '   101', 'Cliente', '2025-03-04', 10)"));
    QTemporaryDir dir;
    report::Ejecucion e;
    // The columns test the three forms of the mark: NOMBRE explicitly Si, CUENTA with none, TC
    // explicitly No. The CUENTA group wraps and the IDCOMPROBANTE group does not.
    e.plantilla = escribirPlantilla(dir, QStringLiteral("ajuste.rpt"),
                                    "VALDRIX REPORTE 1\n[Fuente]\nVista = V_MV_CPTE\n"
                                    "[Grupo]\nCampo = IDCOMPROBANTE\nTitulo = {IDCOMPROBANTE}\nPie = Fin\n"
                                    "[Grupo]\nCampo = CUENTA\nTitulo = {NOMBRE}\nPie = Total\nAjustar = Si\n"
                                    "[Columna]\nCampo = NOMBRE\nAjustar = Si\n[Columna]\nCampo = CUENTA\n"
                                    "[Columna]\nCampo = TC\nAjustar = No\n");
    e.formula = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000100000078A'");
    const Documento corrido = correr(e);
    Documento guardado;
    QString error;
    const QString rpt = dir.filePath(QStringLiteral("ajuste_guardado.rpt"));
    ASSERT_TRUE(report::guardarReporte(corrido, rpt, error)) << error.toStdString();
    ASSERT_TRUE(report::abrirReporteGuardado(rpt, guardado, error)) << error.toStdString();
    // The checks run on both the fresh run and the copy saved and reopened, so saving must keep
    // every mark.
    for (const Documento *doc : std::initializer_list<const Documento *>{&corrido, &guardado}) {
        ASSERT_EQ(doc->columnas.size(), 3);
        EXPECT_TRUE(doc->columnas[0].ajustar);
        EXPECT_FALSE(doc->columnas[1].ajustar);
        EXPECT_FALSE(doc->columnas[2].ajustar);
        QList<bool> marcas;
        for (const Banda &b : doc->bandas)
            marcas << b.ajustar;
        // Captions, the row, footers: only the customer's group wraps.
        EXPECT_EQ(marcas, (QList<bool>{false, true, false, true, false})) << doc->bandas.size();
    }
}

// The received-cheques report of a month with one customer's 24 or 25 cheques and another's 5
// fills its first page up to the second customer's totals: the report's grand total does not
// open the next page alone, it takes the last row and that customer's totals with it.
TEST_F(MotorReporte, ElTotalGeneralNoAbreSoloUnaPagina)
{
    for (const int primeros : {24, 25}) {
        SCOPED_TRACE(primeros);
        // Removes the previous pass's July 2026 cheques, so each pass sees only its own.
        empresa.ejecutar(QStringLiteral("DELETE FROM MV_CHEQUESTERCEROS WHERE FECHA >= '2026-07-01'"));
        // Cheques 1 to primeros go to account 101 and the 5 after them to account 102. Amounts are
        // 1000 + k, and each number is "0007-" followed by k padded to 8 digits.
        empresa.ejecutar(QStringLiteral(
            "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
            "INSERT INTO MV_CHEQUESTERCEROS (IdBanco, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, DETALLE, FECHA, VENCIMIENTO, "
            "IMPORTE, CLEARING, UNEGOCIO, ESTADO) "
            "SELECT '011', printf('0007-%08d', k), CASE WHEN k <= %2 THEN '   101' ELSE '   102' END, "
            "printf('Cobranza factura A 0001-%08d', k), date('2026-07-01', '+' || (k % 28) || ' days'), "
            "date('2026-08-01', '+' || k || ' days'), 1000 + k, 48, '   1', 'C' FROM n")
                             .arg(primeros + 5)
                             .arg(primeros));
        report::Ejecucion e;
        e.plantilla = plantilla("RP_CHEQUESRECIBIDOS");
        e.formula = QStringLiteral("{V_CHEQUESRECIBIDOS.FECHA} >= Date(2026,7,1) AND {V_CHEQUESRECIBIDOS.FECHA} <= Date(2026,7,31)");
        e.formulas = {QStringLiteral("Empresa = 'Comercial del Plata S.A.'"),
                      QStringLiteral("Parametros = 'Fecha Recepción: 01/07/2026-31/07/2026'")};
        const Documento doc = correr(e);
        ASSERT_EQ(bandas(doc, TipoBanda::Detalle).size(), primeros + 5);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("recibidos.pdf"));
        QString error;
        ASSERT_TRUE(report::escribirPdf(doc, pdf, error)) << error.toStdString();
        const QStringList paginas = report::prueba::paginasPdf(pdf);
        ASSERT_EQ(paginas.size(), 2);
        const QString &ultima = paginas.last();
        EXPECT_TRUE(ultima.contains(QStringLiteral("Total general"))) << ultima.toStdString();
        EXPECT_TRUE(ultima.contains(QStringLiteral("Total cuenta 102"))) << ultima.toStdString();
        // The last three bands are the last detail row, the 102 footer and the grand total, so
        // size − 3 is the last row, and cell 3 holds its cheque number.
        EXPECT_TRUE(ultima.contains(doc.bandas[doc.bandas.size() - 3].celdas[3])) << ultima.toStdString();
    }
}

// `Ajustar = Si` under [Reporte] marks the title, header and footer lines and the caption of the
// report's totals; a template without it cuts them, as before.
TEST_F(MotorReporte, LaMarcaDelReporteAjustaCabeceraPieYTotales)
{
    QTemporaryDir dir;
    // The same template is written without and then with the mark, and each pass checks the run
    // and its saved copy.
    for (const bool marca : {false, true}) {
        SCOPED_TRACE(marca);
        report::Ejecucion e;
        e.plantilla = escribirPlantilla(
            dir, QStringLiteral("reporte.rpt"),
            QByteArray("VALDRIX REPORTE 1\n[Reporte]\nTitulo = Comprobantes\nEncabezado = Empresa\nPie = Página {Pagina}\n"
                       "Totales = Total general\n")
                + (marca ? "Ajustar = Si\n" : "")
                + "[Fuente]\nVista = V_MV_CPTE\n[Columna]\nCampo = NOMBRE\n[Columna]\nCampo = IMPORTE\nSuma = Si\n");
        const Documento corrido = correr(e);
        Documento guardado;
        QString error;
        const QString rpt = dir.filePath(QStringLiteral("guardado.rpt"));
        ASSERT_TRUE(report::guardarReporte(corrido, rpt, error)) << error.toStdString();
        ASSERT_TRUE(report::abrirReporteGuardado(rpt, guardado, error)) << error.toStdString();
        for (const Documento *doc : std::initializer_list<const Documento *>{&corrido, &guardado}) {
            EXPECT_EQ(doc->ajustar, marca);
            ASSERT_EQ(doc->bandas.back().tipo, TipoBanda::TotalReporte);
            EXPECT_EQ(doc->bandas.back().ajustar, marca);
            // Every band before the final total stays unmarked even when the report is marked.
            for (std::size_t i = 0; i + 1 < doc->bandas.size(); ++i)
                EXPECT_FALSE(doc->bandas[i].ajustar) << i;
        }
    }
}

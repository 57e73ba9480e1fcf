// The voucher templates of the program, each run to PDF through the report object for its demo
// voucher: print rows first, the family's selection formula as the driver builds it, the
// template as the resolution finds it in the application folder.
#include "core/db/ModuloCompartido.h"
#include "core/util/NumerosEnLetras.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Documento.h"
#include "platform/report/Motor.h"
#include "platform/report/Recuadro.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/OperadorGuion.h"
#include "printing/FilasComprobante.h"
#include "printing/FormulaSeleccion.h"
#include "printing/ImprimirComprobante.h"
#include "printing/PlantillasReporte.h"
#include "receipts/ImprimirAsiento.h"
#include "receipts/ReciboAuxiliar.h"
#include "sql/DemoData.h"
#include "tests/printing/DemoComprobantes.h"
#include "tests/support/LectorQR.h"
#include "tests/support/TextoPdf.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// The authorisation code in the data of the tax authority's QR text ("...?p=<base64 JSON>").
bool tieneCae(const QString &qr, const char *cae)
{
    return QString::fromUtf8(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1()))
        .contains(QStringLiteral("\"codAut\":") + QString::fromLatin1(cae));
}

// Invoices a test makes for itself with the head of the demo's 000100001001A, taken out again
// when the test ends: other tests list the demo company's vouchers.
class FacturasDePrueba {
public:
    ~FacturasDePrueba()
    {
        if (m_ids.isEmpty())
            return;
        for (const char *tabla : {"V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_CPTE"})
            gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE IN ('%2')")
                                        .arg(QString::fromLatin1(tabla), m_ids.join(QStringLiteral("', '"))));
    }
    void agregar(const QString &id, int numero, const QString &importe, const QString &codigo)
    {
        m_ids << id;
        gDll.EjecutaConsultaSQL(QStringLiteral(
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, CODCPTEAFIP, "
            "CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA) SELECT %1, TC, '%2', IDCOMPLEMENTO, FECHA, %3, UNEGOCIO, "
            "USUARIO, MONEDA, %4, CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA FROM V_MV_CPTE "
            "WHERE TC = 'FC' AND IDCOMPROBANTE = '000100001001A'")
                                    .arg(numero)
                                    .arg(id, importe, codigo));
    }

private:
    QStringList m_ids;
};

const QStringList kTextosEmpresa = {QStringLiteral("NombreEmpresa = 'Comercial del Plata S.A.'"),
                                    QStringLiteral("CUIT= 'CUIT:30-71234567-9'"),
                                    QStringLiteral("Encabezado = 'ORIGINAL'")};

struct Caso {
    const char *tc;          // the type the driver is given
    const char *id;
    const char *nombre;      // report name the driver resolves
    const char *archivo;     // the template file it resolves to
    const char *importe;     // amount in words of this amount; none when empty
    QStringList textos;      // further texts the print shows
    const char *cae;         // the QR's authorisation code; no QR read when empty
    const char *tarea = "";  // the print of one task only
};

// A voucher's print checked against its case: the texts, the amount in words and the QR.
void comprobar(const Caso &c, const QString &texto, const QString &pdf)
{
    QStringList buscados = c.textos;
    buscados << QStringLiteral("Comercial del Plata S.A.") << QStringLiteral("ORIGINAL") << QString::fromLatin1(c.id);
    if (*c.importe)
        buscados << ImporteEnLetras(QString::fromLatin1(c.importe), 0, QStringLiteral("Pesos")).trimmed();
    for (const QString &b : buscados)
        EXPECT_TRUE(texto.contains(b.simplified())) << b.toStdString() << "\n" << texto.toStdString();
    if (*c.cae) {
        const QString png = pdf.left(pdf.size() - 4);
        ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "150", "-png", "-singlefile", pdf, png}), 0);
        const QString qr = leerQR(png + QStringLiteral(".png"));
        EXPECT_TRUE(tieneCae(qr, c.cae)) << qr.toStdString();
    }
}

std::string nombreCaso(const ::testing::TestParamInfo<Caso> &info)
{
    return std::string(info.param.tc) + info.param.id[12] + info.param.tarea;
}

class CadaPlantilla : public PlantillasDeComprobantes, public ::testing::WithParamInterface<Caso> {};

// The road of the sending window taken step by step: print rows, the family's formula, the
// template the resolution finds, one run to PDF.
TEST_P(CadaPlantilla, SeImprimeAPdfConSusDatos)
{
    const Caso &c = GetParam();
    const QString tc = QString::fromLatin1(c.tc);
    const QString id = QString::fromLatin1(c.id);
    filas(tc, id, QString::fromLatin1(c.tarea));

    QString formula;
    QStringList orden;
    FormulaSeleccionComprobante(tc, id, QStringLiteral("0"), false, false, QString(), formula, orden);
    const QString archivo = plantilla(QString::fromLatin1(c.nombre), id);
    EXPECT_EQ(QFileInfo(archivo).fileName(), QString::fromLatin1(c.archivo));

    const QString pdf = salida(QStringLiteral("plantilla_%1%2.pdf").arg(QString::fromLatin1(c.nombre), QString::fromLatin1(c.tarea)));
    const QString texto = imprimirPdf(archivo, orden, formula, kTextosEmpresa, pdf);
    ASSERT_FALSE(texto.isEmpty());
    comprobar(c, texto, pdf);
}

// The lines of a test voucher: supplies, tasks and other concepts, each a list of VALUES rows
// with %1 for the voucher.
struct LineasDePrueba {
    QString insumos;
    QString tareas;
    QString otros;
};

void agregarLineas(const QString &id, const LineasDePrueba &l)
{
    if (!l.insumos.isEmpty())
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                                               "CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ")
                                + l.insumos.arg(id));
    if (!l.tareas.isEmpty())
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, "
                                               "VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES ")
                                + l.tareas.arg(id));
    if (!l.otros.isEmpty())
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                                               "IMPORTE, IMPORTE_S_IVA) VALUES ")
                                + l.otros.arg(id));
}

// The same vouchers printed by the print driver to a file, with its own company texts and copy
// label; every run is kept as the report object finishes it.
class PorElControlador : public PlantillasDeComprobantes, public ::testing::WithParamInterface<Caso> {
protected:
    // A test invoice with its lines, its print rows made and printed by the driver to the PDF
    // given; the text the file shows, empty when nothing printed.
    static QString imprimirFactura(FacturasDePrueba &facturas, const QString &id, int numero, const QString &importe,
                                   const QString &codigo, const LineasDePrueba &lineas, const QString &pdf)
    {
        facturas.agregar(id, numero, importe, codigo);
        agregarLineas(id, lineas);
        filas(QStringLiteral("FC"), id);
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("FC"), id);
        EXPECT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        return corridas.empty() ? QString() : aPdf(corridas.front(), pdf);
    }
};

TEST_P(PorElControlador, SeImprimeAPdfConSusDatos)
{
    const Caso &c = GetParam();
    const QString tc = QString::fromLatin1(c.tc);
    filas(tc, QString::fromLatin1(c.id), QString::fromLatin1(c.tarea));
    const std::vector<report::Documento> corridas = imprimir(tc, QString::fromLatin1(c.id));
    ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
    const QString pdf = salida(QStringLiteral("controlador_%1%2.pdf").arg(QString::fromLatin1(c.nombre), QString::fromLatin1(c.tarea)));
    const QString texto = aPdf(corridas.front(), pdf);
    comprobar(c, texto, pdf);
    // The company's address from its settings, and its VAT condition by name.
    for (const char *buscado : {"Av. Corrientes 1234 (1043) CABA - Buenos Aires Tel:4321-0000", "IVA:Responsable Inscripto"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
}

// A print setting of the demo order's type for the test's length.
class AjusteImpresionPedido {
public:
    AjusteImpresionPedido(const QString &impresora, const QString &destino)
    {
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
                                               "CANTLINEAS, DESTINODEFAULT) VALUES ('NP', 'X', NULL, %1, '1', '30', %2)")
                                    .arg(report::literalTexto(impresora), report::literalTexto(destino)));
    }
    ~AjusteImpresionPedido() { gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'NP'")); }
};

// To a printer, after the order's own copy, each section prints the order's lines of its article
// families on its own printer: the kitchen its bread and cold cuts, the bar its water. No printer
// is installed here: each job is seen as its printer refuses it, and is passed over.
TEST_F(PorElControlador, LaNotaDePedidoImprimeCadaSeccionEnSuImpresora)
{
    const QString id = QStringLiteral("000100000120X");
    const AjusteImpresionPedido ajuste(QStringLiteral("Mostrador|COM3"), QStringLiteral("Impresora"));
    filas(QStringLiteral("NP"), id);
    std::vector<report::Documento> trabajos;
    for (int i = 0; i < 3; ++i)
        operador.responder(ui::vbIgnore, [&] { trabajos.push_back(gReporte.Documento()); });
    imprimir(QStringLiteral("NP"), id, QString(), {QString()}, -1);
    ASSERT_EQ(trabajos.size(), 3u);
    ASSERT_EQ(operador.avisos().size(), 3);
    const char *impresoras[] = {"«Mostrador»", "«Cocina»", "«Barra»"};
    const QList<QList<bool>> esperados = {{true, true, true}, {true, true, false}, {false, false, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(operador.avisos()[i].texto.contains(QString::fromUtf8(impresoras[i])))
            << operador.avisos()[i].texto.toStdString();
        const QString texto = aPdf(trabajos[size_t(i)], salida(QStringLiteral("controlador_NP_%1.pdf").arg(i + 1)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Nota de Pedido 000100000120X"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ORIGINAL"))) << texto.toStdString();
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(texto.contains(kLineasPedido.at(a)), esperados.at(i).at(a)) << i << ' ' << kLineasPedido.at(a).toStdString();
    }
}

// The order printed to a file, or to the file the sending window mails, is the whole order: no
// section print follows, so none writes over it and no section printer gets a job.
TEST_F(PorElControlador, LaNotaDePedidoAUnArchivoOAlCorreoGuardaElPedidoEntero)
{
    const QString id = QStringLiteral("000100000120X");
    const QString archivo = carpeta() + QStringLiteral("/enviado.pdf");
    filas(QStringLiteral("NP"), id);
    for (const qint16 destino : {maker::Reporte::DestinoArchivo, maker::Reporte::DestinoMail}) {
        SCOPED_TRACE(destino);
        QFile::remove(archivo);
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("NP"), id, QString(), {QString()}, destino);
        EXPECT_EQ(corridas.size(), 1u);
        const QString texto = unaLinea(pdfATexto(archivo));
        for (const QString &linea : kLineasPedido)
            EXPECT_TRUE(texto.contains(linea)) << linea.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
}

// Each lot prints in the Lote column of its own line, once; the note of a dispatched lot prints
// right under the line that names it, never under the next article.
TEST_F(PorElControlador, CadaLoteSeImprimeEnSuLineaYElDespachoBajoElla)
{
    // On the delivery note, a line that names a dispatched lot with no quantity by lot (its raw
    // lot is printed and looked up), and an article after it.
    const QString agregadas = QStringLiteral("TC = 'RM' AND IDCOMPROBANTE = '000100000310R' AND IDARTICULO IN ('TUE-08', 'CLA-02')");
    struct Borrar {
        QString condicion;
        ~Borrar() { gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE ") + condicion); }
    } borrar{agregadas};
    gDll.EjecutaConsultaSQL(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, "
        "ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE) VALUES "
        "('RM', '000100000310R', 'TUE-08', 'Tuerca 8 mm', 'UN', 40, 0, 0, 21, 0, 'L-2024-07', NULL), "
        "('RM', '000100000310R', 'CLA-02', 'Clavo 2 pulgadas', 'UN', 100, 0, 0, 21, 0, NULL, NULL)"));

    struct Caso {
        const char *tc;
        const char *id;
        QStringList seguidos; // texts that print one right after the other
        const char *lotes;    // the lots of one line, printed once
        const char *nota = ""; // a word found only in the dispatch note
    };
    const Caso casos[] = {
        {"FC", "000100001001A",
         {"TOR-08 Tornillo de acero 8 mm L-2024-07 L-2024-09 10 100,00 1.000,00 TUE-08",
          "TUE-08 Tuerca 8 mm 10 50,00 500,00 Gracias por su compra"},
         "L-2024-07 L-2024-09"},
        {"RM", "000100000310R",
         {"TOR-08 Tornillo de acero 8 mm UN 25 L-2024-07 /Aduana Bs. As./Orig.Brasil ARA-08",
          "ARA-08 Arandela 8 mm UN 50 TUE-08",
          "TUE-08 Tuerca 8 mm UN 40 L-2024-07 L-2024-07 - Aduana Bs. As. Orig.Brasil CLA-02",
          "CLA-02 Clavo 2 pulgadas UN 100 Recibí conforme"},
         "L-2024-07 - Aduana Bs. As. Orig.Brasil", "Aduana"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const QString tc = QString::fromLatin1(c.tc);
        filas(tc, QString::fromLatin1(c.id));
        const std::vector<report::Documento> corridas = imprimir(tc, QString::fromLatin1(c.id));
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("lotes_%1_%2.pdf").arg(tc, QString::fromLatin1(c.id)));
        const QString texto = aPdf(corridas.front(), pdf);
        for (const QString &seguidos : c.seguidos)
            EXPECT_TRUE(texto.contains(seguidos)) << seguidos.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(texto.count(QString::fromLatin1(c.lotes)), 1) << texto.toStdString();
        if (!*c.nota)
            continue;
        // The note starts under the description of the lines, not at the margin where it would
        // read as the heading of the next article.
        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        const auto hallar = [&](const QString &t) {
            return std::find_if(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &p) { return p.texto == t; });
        };
        const auto nota = hallar(QString::fromLatin1(c.nota));
        const auto descripcion = hallar(QStringLiteral("Descripción"));
        ASSERT_TRUE(nota != palabras.cend() && descripcion != palabras.cend());
        double inicio = nota->cajaMm.left();
        for (const PalabraPdf &p : palabras)
            if (p.pagina == nota->pagina && qAbs(p.cajaMm.top() - nota->cajaMm.top()) < 0.35)
                inicio = std::min(inicio, p.cajaMm.left());
        EXPECT_NEAR(inicio, descripcion->cajaMm.left(), 0.35);
    }
}

// What the print rows hold for no text prints nothing: the "." of a voucher without header
// text, and the '0' of an other concept's lot, quantity and price; the rows keep them.
TEST_F(PorElControlador, LoQueLasFilasGuardanSinTextoNoSeImprime)
{
    struct Caso {
        const char *tc;
        const char *id;
        QStringList seguidos; // texts that print one right after the other
        int otros;            // other-concept rows
    };
    const Caso casos[] = {
        {"FC", "000100001004A", {"Visita técnica 1.000,00", "Flete exento 500,00"}, 2},
        {"FC", "000100001005A", {"Vino tinto 750 ml"}, 0},
        {"RM", "000100000311X", {"Tornillo de acero 8 mm"}, 0},
    };
    static const QRegularExpression puntoSuelto(QStringLiteral("(^|\\s)\\.(\\s|$)"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        filas(tc, id);
        const QString condicion = QStringLiteral("TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id);
        EXPECT_NE(dato(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE Encabezado = '.' AND ") + condicion), QStringLiteral("0"));
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TIPO = 'OC' AND COLUMNA4 = '0' AND COLUMNA5 = '0' "
                                      "AND COLUMNA8 = '0' AND ") + condicion),
                  QString::number(c.otros));
        const std::vector<report::Documento> corridas = imprimir(tc, id);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("sin_texto_%1_%2.pdf").arg(tc, id));
        aPdf(corridas.front(), pdf);
        const QString texto = pdfATexto(pdf);
        EXPECT_FALSE(texto.contains(puntoSuelto)) << texto.toStdString();
        for (const QString &seguidos : c.seguidos)
            EXPECT_TRUE(unaLinea(texto).contains(seguidos)) << seguidos.toStdString() << "\n" << texto.toStdString();
    }
}

// An invoice of a letter without a template of its own and the "R" delivery note print the
// voucher's own letter in its box, with the voucher's AFIP code under it when it has one.
TEST_F(PorElControlador, LaLetraDelComprobanteEnSuRecuadroConSuCodigo)
{
    struct Caso {
        const char *tc;
        const char *id;
        const char *codigo; // the voucher's CODCPTEAFIP
        const char *letra;
        const char *leyenda;
    };
    const Caso casos[] = {
        {"FC", "000100009001C", "11", "C", "Cód. 11"},
        {"FC", "000100009002M", "51", "M", "Cód. 51"},
        {"FC", "000100009003C", "NULL", "C", ""},
        {"RM", "000100000310R", "NULL", "R", ""},
        {"RM", "000100000310R", "91", "R", "Cód. 91"},
    };
    FacturasDePrueba facturas;
    struct Codigo {
        ~Codigo() { gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET CODCPTEAFIP = NULL WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000310R'")); }
    } codigoDelRemito;
    int numero = 9001;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.id) + " " + c.codigo);
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        if (tc == QLatin1String("FC")) {
            facturas.agregar(id, numero++, QStringLiteral("1815"), QString::fromLatin1(c.codigo));
            gDll.EjecutaConsultaSQL(QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, "
                "ALICIVA, TOTAL) SELECT TC, '%1', IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL "
                "FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100001001A'").arg(id));
        } else {
            gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET CODCPTEAFIP = %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                                        .arg(QString::fromLatin1(c.codigo), tc, id));
        }
        filas(tc, id);
        const std::vector<report::Documento> corridas = imprimir(tc, id);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const report::Documento &doc = corridas.front();
        const QString texto = aPdf(doc, salida(QStringLiteral("recuadro_%1_%2_%3.pdf").arg(tc, id, QString::fromLatin1(c.codigo))));
        EXPECT_TRUE(texto.contains(id)) << texto.toStdString();
        const auto caja = std::find_if(doc.imagenes.cbegin(), doc.imagenes.cend(),
                                       [](const report::ImagenReporte &i) { return i.nombre == QLatin1String("Letra"); });
        ASSERT_NE(caja, doc.imagenes.cend());
        EXPECT_EQ(caja->imagen, report::imagenRecuadro(QString::fromLatin1(c.letra), caja->anchoMm, caja->altoMm,
                                                        QString::fromUtf8(c.leyenda)));
        // Without a code nothing names one.
        EXPECT_FALSE(texto.contains(QStringLiteral("Cód."))) << texto.toStdString();
    }
}

// An amount as the pages print it, in cents.
qint64 centavos(QString importe)
{
    return importe.remove(u'.').remove(u',').toLongLong();
}

// The VAT breakdown of a voucher as its page reads, in cents: each rate's row (the rate in
// hundredths of a percent), the rows without a rate with what they hold under "Otros", the
// totals line and the voucher's total.
struct DetalleLeido {
    QMap<qint64, std::pair<qint64, qint64>> alicuotas; // rate: net, VAT
    QMap<QString, qint64> otros;
    qint64 neto = 0, iva = 0, otrosTotal = 0;
    qint64 total = 0;
    bool leido = false;
};

DetalleLeido leerDetalle(const QString &texto)
{
    static const QRegularExpression alicuota(QStringLiteral("IVA (\\d+,\\d\\d) % ([\\d.]+,\\d\\d) ([\\d.]+,\\d\\d)"));
    static const QRegularExpression otros(
        QStringLiteral("(Sin IVA discriminado|Impuestos internos|Descuento) [\\d.]+,\\d\\d [\\d.]+,\\d\\d (-?[\\d.]+,\\d\\d)"));
    static const QRegularExpression totales(
        QStringLiteral("Detalle del IVA .* Total ([\\d.]+,\\d\\d) ([\\d.]+,\\d\\d)(?: (-?[\\d.]+,\\d\\d))?"));
    static const QRegularExpression total(QStringLiteral("Total: ([\\d.]+,\\d\\d)"));
    DetalleLeido d;
    for (auto it = alicuota.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        d.alicuotas.insert(centavos(m.captured(1)), {centavos(m.captured(2)), centavos(m.captured(3))});
    }
    for (auto it = otros.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        d.otros.insert(m.captured(1), centavos(m.captured(2)));
    }
    const auto t = totales.match(texto);
    const auto v = total.match(texto);
    d.leido = t.hasMatch() && v.hasMatch();
    if (d.leido) {
        d.neto = centavos(t.captured(1));
        d.iva = centavos(t.captured(2));
        d.otrosTotal = centavos(t.captured(3));
        d.total = centavos(v.captured(1));
    }
    return d;
}

// The amounts the lines of a voucher print, in cents: the words that end where the heading
// "Importe" ends, from under it down to the voucher's total.
QList<qint64> importesDeLineas(const QList<PalabraPdf> &palabras)
{
    const auto palabra = [&](const QString &t) {
        return std::find_if(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &p) { return p.texto == t; });
    };
    const auto titulo = palabra(QStringLiteral("Importe"));
    const auto total = palabra(QStringLiteral("Total:"));
    if (titulo == palabras.cend() || total == palabras.cend())
        return {};
    static const QRegularExpression esImporte(QStringLiteral("^-?[\\d.]+,\\d\\d$"));
    QList<qint64> importes;
    for (const PalabraPdf &p : palabras)
        if (p.pagina == titulo->pagina && p.cajaMm.top() > titulo->cajaMm.bottom() && p.cajaMm.bottom() < total->cajaMm.top()
            && std::abs(p.cajaMm.right() - titulo->cajaMm.right()) < 0.5 && esImporte.match(p.texto).hasMatch())
            importes.append(centavos(p.texto));
    return importes;
}

// A line whose amount without VAT is 0 (or missing) while its amount is not has no known net,
// whatever its kind: it counts in no rate, the exempt one included, but whole on the row
// "Sin IVA discriminado" under "Otros", and its line prints no amount without VAT.
TEST_F(PorElControlador, UnaLineaSinNetoConocidoNoCuentaEnNingunaAlicuota)
{
    struct Caso {
        const char *id;
        const char *importe;
        LineasDePrueba lineas;
        QStringList estan;
        QStringList faltan;
    };
    const Caso casos[] = {
        // A supply stored at 21 % whose amount without VAT is 0 makes no 21 % VAT.
        {"000100009010A", "363",
         {"('FC', '%1', 'TUE-08', 'Tuerca 8 mm', 'UN', 1, 121, 100, 21, 121), "
          "('FC', '%1', 'ARA-08', 'Arandela 8 mm', 'UN', 2, 121, 0, 21, 242)"},
         {"Arandela 8 mm 2 0,00", "IVA 21,00 % 100,00 21,00", "Sin IVA discriminado 0,00 0,00 242,00", "Total 100,00 21,00 242,00",
          "Total: 363,00"},
         {"263,00", "IVA 0,00 %"}},
        // A task and an other concept without a known net are not exempt either.
        {"000100009013A", "150",
         {"", "('FC', '%1', 'VIS', 'Visita técnica', 60, 100, 100, 0)", "('FC', '%1', 0, 'OC', 'Sellado', 50, 0)"},
         {"Visita técnica 01:00 0,00", "Sellado 0,00", "Sin IVA discriminado 0,00 0,00 150,00", "Total 0,00 0,00 150,00",
          "Total: 150,00"},
         {"IVA 0,00 %", "IVA 21,00 %"}},
        // A supply with no amount without VAT at all, likewise.
        {"000100009014A", "121",
         {"('FC', '%1', 'TUE-08', 'Tuerca 8 mm', 'UN', 1, 121, NULL, 21, 121)"},
         {"Tuerca 8 mm 1 0,00", "Sin IVA discriminado 0,00 0,00 121,00", "Total 0,00 0,00 121,00", "Total: 121,00"},
         {"IVA 21,00 %"}},
    };
    FacturasDePrueba facturas;
    int numero = 9010;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        const QString texto = imprimirFactura(facturas, id, numero++, QString::fromLatin1(c.importe), QStringLiteral("1"), c.lineas,
                                              salida(QStringLiteral("iva_sin_neto_%1.pdf").arg(id)));
        ASSERT_FALSE(texto.isEmpty());
        for (const QString &b : c.estan)
            EXPECT_TRUE(texto.contains(b)) << b.toStdString() << "\n" << texto.toStdString();
        for (const QString &b : c.faltan)
            EXPECT_FALSE(texto.contains(b)) << b.toStdString() << "\n" << texto.toStdString();
    }
}

// An "A" and an "M" voucher, each with a supply, a task and an other concept whose net is known
// and one of each kind whose amount without VAT is 0. Read back from the page: on the "A"
// voucher the lines' amounts add up to the breakdown's net; net, VAT and "Otros" to the total;
// each rate's VAT is its rate of its net, give or take half a cent for each line in it.
TEST_F(PorElControlador, CadaCifraDelComprobanteEsLaSuya)
{
    const LineasDePrueba lineas{
        "('FC', '%1', 'TUE-08', 'Tuerca 8 mm', 'UN', 1, 121, 100, 21, 121), "
        "('FC', '%1', 'ARA-08', 'Arandela 8 mm', 'UN', 2, 121, 0, 21, 242), "
        "('FC', '%1', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 3, 60.5, 50, 21, 163.35)",
        "('FC', '%1', 'INST', 'Instalación en obra', 90, 12000, 18000, 9917.36), "
        "('FC', '%1', 'ASES', 'Asesoramiento', 60, 1105, 1105, 1000), "
        "('FC', '%1', 'VIS', 'Visita técnica', 60, 100, 100, 0)",
        "('FC', '%1', 0, 'OC', 'Flete', 1210, 1000), ('FC', '%1', 0, 'OC', 'Sellado', 50, 0)"};
    // The rates the lines with a known net give, with how many lines each holds.
    const QMap<qint64, int> lineasPorAlicuota{{1050, 1}, {2100, 4}};
    const qint64 sinNeto = 24200 + 10000 + 5000;
    FacturasDePrueba facturas;
    int numero = 9020;
    for (const auto &[letra, codigo] : {std::pair{"A", "1"}, std::pair{"M", "51"}}) {
        SCOPED_TRACE(letra);
        const QString id = QStringLiteral("00010000902") + QString::number(numero % 10) + QString::fromLatin1(letra);
        const QString pdf = salida(QStringLiteral("iva_cifras_%1.pdf").arg(id));
        const QString texto =
            imprimirFactura(facturas, id, numero++, QStringLiteral("20991.35"), QString::fromLatin1(codigo), lineas, pdf);
        const DetalleLeido d = leerDetalle(texto);
        ASSERT_TRUE(d.leido) << texto.toStdString();
        EXPECT_EQ(d.total, 2099135);
        EXPECT_EQ(d.alicuotas.keys(), lineasPorAlicuota.keys()) << texto.toStdString();
        qint64 neto = 0, iva = 0, otros = 0;
        for (auto it = d.alicuotas.cbegin(); it != d.alicuotas.cend(); ++it) {
            const auto [netoTasa, ivaTasa] = it.value();
            neto += netoTasa;
            iva += ivaTasa;
            // In cents times 10000: the VAT against the rate (hundredths of a percent) of the net.
            EXPECT_LE(std::abs(ivaTasa * 10000 - it.key() * netoTasa), 5000 * lineasPorAlicuota.value(it.key(), 1))
                << it.key() << ' ' << netoTasa << ' ' << ivaTasa;
        }
        for (const qint64 importe : d.otros)
            otros += importe;
        EXPECT_EQ(neto, d.neto);
        EXPECT_EQ(iva, d.iva);
        EXPECT_EQ(otros, d.otrosTotal);
        EXPECT_EQ(d.otros.value(QStringLiteral("Sin IVA discriminado")), sinNeto) << texto.toStdString();
        EXPECT_EQ(d.neto + d.iva + d.otrosTotal, d.total) << texto.toStdString();
        if (qstrcmp(letra, "A") == 0) {
            const QList<qint64> importes = importesDeLineas(palabrasPdf(pdf));
            EXPECT_EQ(importes.size(), 8) << texto.toStdString();
            EXPECT_EQ(std::accumulate(importes.cbegin(), importes.cend(), qint64(0)), d.neto) << texto.toStdString();
        }
    }
}

// The amount a voucher line prints, in cents: the word on the line of its description that ends
// where the heading "Importe" ends; none when the line prints no amount.
std::optional<qint64> importeDeLinea(const QList<PalabraPdf> &palabras, const QString &descripcion)
{
    const auto palabra = [&](const QString &t) {
        return std::find_if(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &p) { return p.texto == t; });
    };
    const auto titulo = palabra(QStringLiteral("Importe"));
    const auto linea = palabra(descripcion);
    if (titulo == palabras.cend() || linea == palabras.cend())
        return std::nullopt;
    static const QRegularExpression esImporte(QStringLiteral("^-?[\\d.]+,\\d\\d$"));
    for (const PalabraPdf &p : palabras)
        if (p.pagina == linea->pagina && qAbs(p.cajaMm.top() - linea->cajaMm.top()) < 0.35
            && std::abs(p.cajaMm.right() - titulo->cajaMm.right()) < 0.5 && esImporte.match(p.texto).hasMatch())
            return centavos(p.texto);
    return std::nullopt;
}

// One VAT rule for every stored line, swept. A voucher for each kind of line (supply, task, other
// concept) and each amount without VAT (0, missing, equal to the amount, the amount less its
// rate's VAT), with one line for each stored rate: none, 0 and every configured one. Each line is
// 3 × 50,00 without VAT; its amount carries the VAT of its rate, 21 % for the line without one
// (tasks and other concepts store no rate: theirs only gives their amounts). "A" and "M"
// vouchers, read back from the page: every rate's VAT is its rate of its net, half a cent for
// each line in it aside (the exempt row has none); net, VAT and "Otros" make the total; each
// rate's net is that of the lines the rule puts there, so no supply stored at a positive rate is
// exempt; on "A" vouchers the amounts of the lines in a rate add up to the breakdown's net.
TEST_F(PorElControlador, CadaLineaGuardadaSigueLaMismaReglaDelIva)
{
    // Rates in hundredths of a percent; the configured ones as the company has them.
    struct Tasa {
        std::optional<qint64> guardada;
        qint64 cobrada; // the VAT its amounts carry
    };
    std::vector<Tasa> tasas{{std::nullopt, 2100}, {0, 0}};
    for (const char *clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"}) {
        const QString valor = dato(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Grupo = 'DATOS' AND Clave = '%1'")
                                       .arg(QString::fromLatin1(clave)));
        bool ok = false;
        const qint64 tasa = qRound64(QString(valor).replace(u',', u'.').toDouble(&ok) * 100);
        ASSERT_TRUE(ok && tasa > 0) << clave << ' ' << valor.toStdString();
        tasas.push_back({tasa, tasa});
    }
    enum class Clase { Insumo, Tarea, Otro };
    enum class SinIva { Cero, Falta, Igual, Neto };
    const auto texto = [](qint64 centesimos) { return QString::number(double(centesimos) / 100, 'f', 2); };

    FacturasDePrueba facturas;
    int numero = 9201;
    for (const Clase clase : {Clase::Insumo, Clase::Tarea, Clase::Otro})
        for (const SinIva variante : {SinIva::Cero, SinIva::Falta, SinIva::Igual, SinIva::Neto})
            for (const auto &[letra, codigo] : {std::pair{"A", "1"}, std::pair{"M", "51"}}) {
                const QString id = QStringLiteral("00010000%1%2").arg(numero).arg(QString::fromLatin1(letra));
                SCOPED_TRACE(QStringLiteral("%1 clase %2 variante %3").arg(id).arg(int(clase)).arg(int(variante)).toStdString());
                // Each line: its description, amount and net in cents, and the rate the rule puts it
                // in (none: "Sin IVA discriminado").
                struct Linea {
                    QString descripcion;
                    qint64 total, neto;
                    std::optional<qint64> alicuota;
                };
                std::vector<Linea> lineas;
                QStringList valores;
                for (const Tasa &t : tasas) {
                    const qint64 sin = 5000, con = sin * (10000 + t.cobrada) / 10000;
                    const QString descripcion = QStringLiteral("Renglón%1").arg(lineas.size() + 1);
                    // The amount without VAT of one unit (supply, task) or of the whole line.
                    const auto sinIva = [&](qint64 veces) {
                        return variante == SinIva::Cero    ? QStringLiteral("0")
                               : variante == SinIva::Falta ? QStringLiteral("NULL")
                                                           : texto(veces * (variante == SinIva::Igual ? con : sin));
                    };
                    const bool iguales = variante == SinIva::Igual || (variante == SinIva::Neto && sin == con);
                    const bool guardada = clase == Clase::Insumo && t.guardada.has_value();
                    Linea l{descripcion, 3 * con, 0, std::nullopt};
                    if (variante != SinIva::Cero && variante != SinIva::Falta && !(iguales && guardada && *t.guardada > 0)) {
                        l.alicuota = iguales ? 0 : guardada ? *t.guardada : t.cobrada;
                        l.neto = iguales ? l.total : 3 * sin;
                    }
                    lineas.push_back(l);
                    switch (clase) {
                    case Clase::Insumo:
                        valores << QStringLiteral("('FC', '%1', 'TUE-08', '%2', 'UN', 3, %3, %4, %5, %6)")
                                       .arg(QStringLiteral("%1"), descripcion, texto(con), sinIva(1),
                                            t.guardada ? QString::number(double(*t.guardada) / 100) : QStringLiteral("NULL"),
                                            texto(l.total));
                        break;
                    case Clase::Tarea:
                        valores << QStringLiteral("('FC', '%1', 'T%2', '%3', 180, %4, %5, %6)")
                                       .arg(QStringLiteral("%1"), QString::number(lineas.size()), descripcion, texto(con),
                                            texto(l.total), sinIva(1));
                        break;
                    case Clase::Otro:
                        valores << QStringLiteral("('FC', '%1', 0, 'OC', '%2', %3, %4)")
                                       .arg(QStringLiteral("%1"), descripcion, texto(l.total), sinIva(3));
                        break;
                    }
                }
                const qint64 total = std::accumulate(lineas.cbegin(), lineas.cend(), qint64(0),
                                                     [](qint64 suma, const Linea &l) { return suma + l.total; });
                LineasDePrueba agregadas;
                (clase == Clase::Insumo ? agregadas.insumos : clase == Clase::Tarea ? agregadas.tareas : agregadas.otros) =
                    valores.join(QStringLiteral(", "));
                const QString pdf = salida(QStringLiteral("iva_regla_%1.pdf").arg(id));
                const QString leido =
                    imprimirFactura(facturas, id, numero++, texto(total), QString::fromLatin1(codigo), agregadas, pdf);
                const DetalleLeido d = leerDetalle(leido);
                if (!d.leido) {
                    ADD_FAILURE() << leido.toStdString();
                    continue;
                }

                // What the rule gives each rate: its lines and their net; and what it leaves without one.
                QMap<qint64, std::pair<int, qint64>> esperadas;
                qint64 sinNeto = 0;
                for (const Linea &l : lineas) {
                    if (!l.alicuota) {
                        sinNeto += l.total;
                        continue;
                    }
                    auto &[cuantas, neto] = esperadas[*l.alicuota];
                    ++cuantas;
                    neto += l.neto;
                }
                EXPECT_EQ(d.alicuotas.keys(), esperadas.keys()) << leido.toStdString();
                for (auto it = d.alicuotas.cbegin(); it != d.alicuotas.cend(); ++it) {
                    const auto [netoTasa, ivaTasa] = it.value();
                    // In cents times 10000: the VAT against the rate (hundredths of a percent) of the net.
                    EXPECT_LE(std::abs(ivaTasa * 10000 - it.key() * netoTasa), 5000 * esperadas.value(it.key()).first)
                        << it.key() << ' ' << netoTasa << ' ' << ivaTasa;
                    EXPECT_EQ(netoTasa, esperadas.value(it.key()).second) << it.key() << "\n" << leido.toStdString();
                }
                if (d.alicuotas.contains(0))
                    EXPECT_EQ(d.alicuotas.value(0).second, 0);
                EXPECT_EQ(d.otros.value(QStringLiteral("Sin IVA discriminado")), sinNeto) << leido.toStdString();
                EXPECT_EQ(d.total, total);
                EXPECT_EQ(d.neto + d.iva + d.otrosTotal, d.total) << leido.toStdString();
                if (qstrcmp(letra, "A") == 0) {
                    const QList<PalabraPdf> palabras = palabrasPdf(pdf);
                    qint64 enAlicuotas = 0;
                    for (const Linea &l : lineas)
                        if (l.alicuota) {
                            const std::optional<qint64> importe = importeDeLinea(palabras, l.descripcion);
                            EXPECT_TRUE(importe.has_value()) << l.descripcion.toStdString() << "\n" << leido.toStdString();
                            enAlicuotas += importe.value_or(0);
                        }
                    EXPECT_EQ(enAlicuotas, d.neto) << leido.toStdString();
                }
            }
}

// The invoices the demo receipts apply print whole: customer with tax id and VAT condition, the
// AFIP code, their line and the total they have always had.
TEST_F(PorElControlador, LasFacturasQueAplicanLosRecibosSeImprimenCompletas)
{
    for (const auto &[id, total] : {std::pair{"000100000100A", "15.000,00"}, std::pair{"000100000104A", "18.000,00"}}) {
        SCOPED_TRACE(id);
        const QString condicion = QStringLiteral("FROM V_MV_CPTE v JOIN MA_CLIENTES c ON c.CODIGO = v.CUENTA AND c.Codigo_sucursal = 0 "
                                                 "WHERE v.TC = 'FC' AND v.IDCOMPROBANTE = '%1'").arg(QString::fromLatin1(id));
        const QString cliente = dato(QStringLiteral("SELECT c.RAZON_SOCIAL ") + condicion);
        const QString cuit = dato(QStringLiteral("SELECT c.CUIT ") + condicion);
        const QString iva = dato(QStringLiteral("SELECT i.DESCRIPCION FROM TA_CONDIVA i WHERE i.Codigo = (SELECT c.CONDIVA ") + condicion + u')');
        ASSERT_FALSE(cliente.isEmpty() || iva.isEmpty());
        filas(QStringLiteral("FC"), QString::fromLatin1(id));
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("FC"), QString::fromLatin1(id));
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString texto = aPdf(corridas.front(), salida(QStringLiteral("recibida_%1.pdf").arg(QString::fromLatin1(id))));
        for (const QString &b : {QStringLiteral("Factura A ") + QString::fromLatin1(id), QStringLiteral("Cód. 1"),
                                 QStringLiteral("Cliente: ") + cliente,
                                 QStringLiteral("CUIT ") + cuit.left(2) + u'-' + cuit.mid(2, 8) + u'-' + cuit.right(1),
                                 QStringLiteral("Condición frente al IVA: ") + iva, QStringLiteral("Cemento portland 50 kg"),
                                 QStringLiteral("Total: ") + QString::fromLatin1(total)})
            EXPECT_TRUE(texto.contains(b)) << b.toStdString() << "\n" << texto.toStdString();
    }
}

// Every invoice, receipt and payment order of the demo company printed by the driver as the
// sending window asks for it: what the paper must carry is on it, and no message was raised.
TEST_F(PorElControlador, CadaDocumentoDeLaDemoLlevaLoQueExigeUnPapelDeComercio)
{
    const QString cliente = dato(QStringLiteral("SELECT RAZON_SOCIAL FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString cuitCliente = dato(QStringLiteral("SELECT CUIT FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString ivaCliente = dato(QStringLiteral("SELECT i.DESCRIPCION FROM MA_CLIENTES c JOIN TA_CONDIVA i ON i.Codigo = c.CONDIVA "
                                                   "WHERE c.CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString domicilioCliente =
        dato(QStringLiteral("SELECT DOMICILIO FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    // The supplier's code as it is stored: right-aligned.
    const QString cuentaPago = gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), QStringLiteral("PG"), QStringLiteral("CUENTA"),
                                               QStringLiteral("TC"), 8, QString(), true)
                                   .toString();
    const QString codigoProveedor = cuentaPago.trimmed();
    ASSERT_TRUE(cuentaPago.startsWith(u' ')) << cuentaPago.toStdString();
    const QString proveedor = dato(QStringLiteral("SELECT RAZON_SOCIAL FROM MA_PROVEEDORES WHERE LTRIM(CODIGO) = '%1'").arg(codigoProveedor));
    const QString cuitProveedor = dato(QStringLiteral("SELECT CUIT FROM MA_PROVEEDORES WHERE LTRIM(CODIGO) = '%1'").arg(codigoProveedor));
    const QString hace3 = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy"));
    const QString hace2 = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString fechaRecibo = dato(QStringLiteral("SELECT strftime('%d/%m/%Y', FECHA) FROM V_MV_CPTE WHERE TC = 'CB' AND IDCOMPROBANTE = '000100000200X'"));
    ASSERT_FALSE(cliente.isEmpty());
    ASSERT_FALSE(domicilioCliente.isEmpty());
    ASSERT_FALSE(proveedor.isEmpty());
    const QString empresa = QStringLiteral("Comercial del Plata");
    const QString cuitEmpresa = QStringLiteral("CUIT:30712345679");
    // The vouchers show a tax id with its hyphens; the formula texts keep it without them.
    const QString cuitEmpresaVoucher = QStringLiteral("CUIT:30-71234567-9");
    const auto conGuiones = [](const QString &cuit) {
        EXPECT_EQ(cuit.size(), 11) << cuit.toStdString();
        return cuit.left(2) + u'-' + cuit.mid(2, 8) + u'-' + cuit.right(1);
    };
    const QString cuitClienteVoucher = conGuiones(cuitCliente);
    const QString domicilioYIva = QStringLiteral("Domicilio: ") + domicilioCliente;
    // What an "A" credit or debit note shows as an "A" invoice does.
    const QStringList cabezaNotaA = {empresa, cuitEmpresaVoucher, "ORIGINAL", cliente, "CUIT " + cuitClienteVoucher, domicilioYIva,
                                     "Condición frente al IVA: " + ivaCliente, "Detalle del IVA"};

    struct Documento {
        const char *tc;
        const char *id;
        const char *clave;
        QStringList textos;
        QStringList faltan = {};  // texts the paper must not show
        const char *cae = "";     // electronic: the CAE line, the QR and the authority's picture
        const char *letra = "";   // the letter in its box
    };
    const Documento documentos[] = {
        {"FC", "000100001001A", "",
         {empresa, cuitEmpresaVoucher, "IVA:Responsable Inscripto", "ORIGINAL", "Factura A 000100001001A", "Fecha: " + hace3,
          cliente, "CUIT " + cuitClienteVoucher, domicilioYIva, "Condición frente al IVA: " + ivaCliente,
          "Tornillo de acero 8 mm", "L-2024-07", "Total: 1.815,00", ImporteEnLetras("1815", 0, "Pesos").trimmed(),
          "Entrega en el depósito de O'Higgins", "Forma de pago: Contado o transferencia a 30 días", "Detalle del IVA",
          "Alícuota Neto gravado IVA", "IVA 21,00 % 1.500,00 315,00"},
         {cuitEmpresa, "CUIT " + cuitCliente},
         "",
         "A"},
        {"FC", "000100001002B", "",
         {empresa, cuitEmpresaVoucher, "ORIGINAL", "Factura B 000100001002B", "Fecha: " + hace3, cliente,
          "CUIT " + cuitClienteVoucher, "Condición frente al IVA: Exento", "Instalación en obra", "Total: 20.420,00", "Son:"},
         {},
         "",
         "B"},
        {"FC", "000100001003A", "",
         {"ORIGINAL", "Factura A 000100001003A", "Fecha: " + hace3, cliente, "CUIT " + cuitClienteVoucher, "Ingresos Brutos:",
          "Inicio de Actividades:", "Bomba centrífuga 1 HP", "Total: 99.800,50", "CAE 74123456789012", "Vto. CAE " + hace3,
          ImporteEnLetras("99800,50", 0, "Pesos").trimmed(), "IVA 21,00 % 82.479,75 17.320,75"},
         {"Forma de pago:"},
         "74123456789012",
         "A"},
        {"FC", "000100001004A", "",
         {empresa, cuitEmpresaVoucher, "Factura A 000100001004A", "Manual de instalación 2 100,00 180,00",
          "Instalación en obra 01:30 9.917,36 14.876,04", "Visita técnica", "Flete exento",
          "Total: 19.908,90", "IVA 0,00 % 500,00 0,00", "IVA 10,50 % 180,00 18,90", "IVA 21,00 % 15.876,04 3.333,96",
          "Total 16.556,04 3.352,86"},
         {},
         "",
         "A"},
        {"FC", "000100001005A", "",
         {"Factura A 000100001005A", "Vino tinto 750 ml", "Total: 1.235,00", "IVA 21,00 % 1.000,00 210,00",
          "Total 1.000,00 210,00 25,00", "Impuestos internos 0,00 0,00 85,50", "Descuento 0,00 0,00 -60,50"},
         {},
         "",
         "A"},
        {"NC", "000100000045A", "",
         cabezaNotaA + QStringList{"Nota de Crédito 000100000045A", "Cód. 3", "Total: 1.210,00", "CAE 74234567890123"},
         {},
         "74234567890123",
         "A"},
        {"ND", "000100000012A", "",
         cabezaNotaA + QStringList{"Nota de Débito 000100000012A", "Cód. 2", "Total: 605,00", "CAE 74345678901234"},
         {},
         "74345678901234",
         "A"},
        {"CB", "000100000200X", "",
         {empresa, cuitEmpresaVoucher, "Recibo de Cobranza CB 000100000200X", "Fecha: " + fechaRecibo, "Recibimos de: " + cliente,
          "CUIT " + cuitClienteVoucher, "FC-000100000100A", "0001-70000000", "Son:", "A cuenta (anticipo): 0,00"}},
        {"OPG", "000100000300X", "",
         {empresa, cuitEmpresaVoucher, "Orden de Pago OPG 000100000300X", "Páguese a:", "FCC-000200000500A", "Comprobantes: 25.000,00",
          "Son:", "Anticipo: 0,00"}},
        {"PG", "000100000400X", "LiqOPG",
         {empresa, cuitEmpresaVoucher, "Orden de Pago PG 000100000400X", "Fecha: " + hace2, "Páguese a: " + proveedor,
          "CUIT " + conGuiones(cuitProveedor), "FCC-000200000900A", "Comprobantes: 100.000,00", "Ret. Ganancias: 2.000,00",
          "Ret. IVA: 1.050,00", "Ret. IIBB: 1.500,00", "Son:", "Anticipo: 0,00"}},
    };
    for (const Documento &d : documentos) {
        SCOPED_TRACE(d.id);
        const QString tc = QString::fromLatin1(d.tc);
        const QString id = QString::fromLatin1(d.id);
        QStringList formulas{QString()};
        if (tc == QLatin1String("FC") || tc == QLatin1String("NC") || tc == QLatin1String("ND")) {
            filas(tc, id);
        } else {
            // Receipts and payments print the rows and totals of the receipt printing, which is
            // given the payee's account as the suite stores it.
            const QString cuenta = tc == QLatin1String("PG") ? cuentaPago
                                   : tc == QLatin1String("OPG")
                                       ? gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), id, QStringLiteral("CUENTA"),
                                                         QStringLiteral("IDCOMPROBANTE"), 8, QStringLiteral(" TC='OPG'"), true)
                                             .toString()
                                       : QString();
            ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), cuenta, formulas, 1, -1));
        }
        const std::vector<report::Documento> corridas = imprimir(tc, id, QString::fromLatin1(d.clave), formulas);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const report::Documento &doc = corridas.front();
        const QString texto = aPdf(doc, salida(QStringLiteral("demo_%1_%2.pdf").arg(tc, id)));
        for (const QString &b : d.textos)
            EXPECT_TRUE(texto.contains(b.simplified())) << b.toStdString() << "\n" << texto.toStdString();
        for (const QString &b : d.faltan)
            EXPECT_FALSE(texto.contains(b.simplified())) << b.toStdString() << "\n" << texto.toStdString();
        // Only "A" vouchers break the VAT down; only electronic ones have a CAE line.
        EXPECT_EQ(texto.contains(QStringLiteral("Detalle del IVA")), tc != QLatin1String("CB") && id.endsWith(u'A'));
        EXPECT_EQ(texto.contains(QStringLiteral("CAE")), *d.cae != 0);
        // The company's locality and postal code print once, in its address line.
        EXPECT_EQ(texto.count(QStringLiteral("1043")), 1) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("CABA")), 1) << texto.toStdString();
        // The letter in its box; the authority's picture of the voucher's date beside the QR.
        QStringList imagenes;
        for (const report::ImagenReporte &img : doc.imagenes)
            imagenes << img.nombre;
        EXPECT_EQ(imagenes.contains(QStringLiteral("Letra")), *d.letra != 0) << imagenes.join(u' ').toStdString();
        if (*d.letra) {
            const report::ImagenReporte &caja = doc.imagenes.at(imagenes.indexOf(QStringLiteral("Letra")));
            EXPECT_EQ(caja.imagen, report::imagenRecuadro(QString::fromLatin1(d.letra), caja.anchoMm, caja.altoMm));
            // The voucher's head: its captions flush left and above the column headings, which
            // stand over the lines; the total under the lines' amounts.
            EXPECT_LT(texto.indexOf(QStringLiteral("Condición frente al IVA")), texto.indexOf(QStringLiteral("Artículo")))
                << texto.toStdString();
            EXPECT_GE(doc.bandasCabecera, 3);
            int columnaTotal = -1;
            for (const report::Banda &b : doc.bandas) {
                if (b.tipo == report::TipoBanda::EncabezadoGrupo || b.tipo == report::TipoBanda::PieGrupo)
                    EXPECT_EQ(b.nivel, 0) << b.celdas.join(u'|').toStdString();
                for (int k = 0; k < b.celdas.size(); ++k)
                    if (b.tipo == report::TipoBanda::PieGrupo && b.celdas.at(k).startsWith(QStringLiteral("Total:")))
                        columnaTotal = k;
            }
            ASSERT_GE(columnaTotal, 0);
            EXPECT_TRUE(doc.columnas.at(columnaTotal).titulo == QStringLiteral("Importe")
                        || doc.columnas.at(columnaTotal).titulo == QStringLiteral("Total"))
                << doc.columnas.at(columnaTotal).titulo.toStdString();
        }
        if (*d.cae) {
            const qsizetype qr = imagenes.indexOf(QStringLiteral("QR"));
            ASSERT_GE(qr, 0) << imagenes.join(u' ').toStdString();
            ASSERT_EQ(imagenes.value(qr + 1), QStringLiteral("AFIP")) << imagenes.join(u' ').toStdString();
            EXPECT_EQ(doc.imagenes.at(qr + 1).imagen, QImage(carpeta() + QStringLiteral("/ARCA.PNG")));
        } else {
            EXPECT_FALSE(imagenes.contains(QStringLiteral("AFIP"))) << imagenes.join(u' ').toStdString();
        }
        EXPECT_FALSE(texto.contains(QChar(0x2026))) << "a text is cut:\n" << texto.toStdString();
        EXPECT_TRUE(operador.textos().isEmpty()) << operador.textos().join(u'\n').toStdString();
    }
}

// The words on one line of a page, left to right: those whose middle is within a millimetre of
// the middle of `palabra`'s.
QList<PalabraPdf> lineaDe(const QList<PalabraPdf> &palabras, const PalabraPdf &palabra)
{
    QList<PalabraPdf> linea;
    for (const PalabraPdf &p : palabras)
        if (p.pagina == palabra.pagina && std::abs(p.cajaMm.center().y() - palabra.cajaMm.center().y()) < 1.0)
            linea.append(p);
    std::sort(linea.begin(), linea.end(), [](const PalabraPdf &a, const PalabraPdf &b) { return a.cajaMm.left() < b.cajaMm.left(); });
    return linea;
}

// Room a reader needs to tell one heading or amount from the next, mm.
constexpr double kAparte = 3.0;

// The column headings of `columnas`, found in that order on one line: each stands at least
// kAparte from the next.
void titulosApartados(const QList<PalabraPdf> &palabras, const QList<report::Columna> &columnas)
{
    QList<QStringList> titulos;
    for (const report::Columna &c : columnas)
        if (!c.titulo.trimmed().isEmpty())
            titulos.append(c.titulo.split(u' ', Qt::SkipEmptyParts));
    ASSERT_GE(titulos.size(), 2);
    for (const PalabraPdf &inicio : palabras) {
        if (inicio.texto != titulos.first().first())
            continue;
        const QList<PalabraPdf> linea = lineaDe(palabras, inicio);
        qsizetype w = 0;
        while (w < linea.size() && linea[w].cajaMm != inicio.cajaMm)
            ++w;
        QList<std::pair<double, double>> lugares;
        for (const QStringList &titulo : titulos) {
            bool igual = w + titulo.size() <= linea.size();
            for (qsizetype k = 0; igual && k < titulo.size(); ++k)
                igual = linea[w + k].texto == titulo[k];
            if (!igual)
                break;
            lugares.append({linea[w].cajaMm.left(), linea[w + titulo.size() - 1].cajaMm.right()});
            w += titulo.size();
        }
        if (lugares.size() < titulos.size())
            continue;
        for (qsizetype i = 1; i < lugares.size(); ++i)
            EXPECT_GE(lugares[i].first - lugares[i - 1].second, kAparte)
                << titulos[i - 1].join(u' ').toStdString() << " | " << titulos[i].join(u' ').toStdString();
        return;
    }
    ADD_FAILURE() << "no line holds the headings " << titulos.first().join(u' ').toStdString();
}

// Every amount on the lines that hold `importe` stands at least kAparte from its neighbours.
void importesApartados(const QList<PalabraPdf> &palabras, const QString &importe)
{
    static const QRegularExpression esImporte(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]{2}$"));
    int lineas = 0;
    for (const PalabraPdf &p : palabras) {
        if (p.texto != importe)
            continue;
        ++lineas;
        const QList<PalabraPdf> linea = lineaDe(palabras, p);
        for (qsizetype i = 1; i < linea.size(); ++i)
            if (esImporte.match(linea[i].texto).hasMatch() || esImporte.match(linea[i - 1].texto).hasMatch())
                EXPECT_GE(linea[i].cajaMm.left() - linea[i - 1].cajaMm.right(), kAparte)
                    << linea[i - 1].texto.toStdString() << " | " << linea[i].texto.toStdString();
    }
    EXPECT_GT(lineas, 0) << importe.toStdString();
}

// Every word of the pages between the side margins.
void dentroDeLosMargenes(const QList<PalabraPdf> &palabras, const report::Documento &doc)
{
    const double ancho = QPageLayout(doc.tamanio, doc.orientacion, QMarginsF()).fullRect(QPageLayout::Millimeter).width();
    for (const PalabraPdf &p : palabras) {
        EXPECT_GE(p.cajaMm.left(), doc.margenesMm.left() - 0.3) << p.texto.toStdString();
        EXPECT_LE(p.cajaMm.right(), ancho - doc.margenesMm.right() + 0.3) << p.texto.toStdString();
    }
}

// A voucher of each family made with everything at its longest: a 100-character customer name,
// 100-character descriptions, a 25-character code, three lots and ten-digit amounts.
class ComprobantesLargos : public PorElControlador {
protected:
    static inline const QString kNombre = QStringLiteral(
        "Distribuidora Mayorista de Materiales de Construcción del Noroeste Argentino y Países Limítrofes S.A");
    static inline const QString kCodigo = QStringLiteral("TORNILLOHEXAGONALACERO-12");
    static inline const QString kDescripcion = QStringLiteral(
        "Tornillo autoperforante hexagonal de acero galvanizado con arandela de neopreno para chapa, caja x10");
    static inline const QString kOtraDescripcion = QStringLiteral(
        "Membrana asfáltica geotextil de cuatro milímetros con aluminio gofrado, rollo de diez metros cuadra.");
    static inline const QString kLotes = QStringLiteral("L-2025-0001 L-2025-0002 L-2025-0003");

    struct Hecho {
        const char *tc;
        const char *id;
    };
    static constexpr Hecho kHechos[] = {{"FC", "000100009001A"}, {"FC", "000100009002B"}, {"FC", "000100009003C"},
                                        {"NC", "000100009004A"}, {"ND", "000100009005A"}, {"RM", "000100009006R"},
                                        {"RM", "000100009007X"}};

    void SetUp() override
    {
        PorElControlador::SetUp();
        ASSERT_EQ(kNombre.size(), 100);
        ASSERT_EQ(kCodigo.size(), 25);
        ASSERT_EQ(kDescripcion.size(), 100);
        ASSERT_EQ(kOtraDescripcion.size(), 100);
        QStringList cabezas, lineas;
        for (int i = 0; i < int(std::size(kHechos)); ++i) {
            const QString tc = QString::fromLatin1(kHechos[i].tc);
            const QString id = QString::fromLatin1(kHechos[i].id);
            cabezas << QStringLiteral("SELECT %1 AS ID, '%2' AS TC, '%3' AS IDCOMPROBANTE").arg(9001 + i).arg(tc, id);
            lineas << QStringLiteral("('%1', '%2', '%3', '%4', 'UN', 3, 4032730000, 3332834729.79, 21, 12098190000, "
                                     "'L-2025-0001|L-2025-0002|L-2025-0003', '1|1|1'), "
                                     "('%1', '%2', 'TUE-08', '%5', 'UN', 7, 121, 100, 21, 847, NULL, NULL)")
                          .arg(tc, id, kCodigo, kDescripcion, kOtraDescripcion);
        }
        gDll.EjecutaConsultaSQL(
            QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, "
                           "CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA) SELECT v.ID, v.TC, v.IDCOMPROBANTE, 0, "
                           "DATE('now'), 12098190847, '   1', 'ADMIN', '1', c.CODIGO, '%1', 'CUIT', c.CUIT, c.CONDIVA FROM (%2) v "
                           "JOIN MA_CLIENTES c ON c.CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES) AND c.Codigo_sucursal = 0")
                .arg(kNombre, cabezas.join(QStringLiteral(" UNION ALL "))));
        gDll.EjecutaConsultaSQL(
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
                           "IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE) VALUES ")
            + lineas.join(QStringLiteral(", ")));
        ASSERT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE LIKE '00010000900%'")),
                  QStringLiteral("14"));
    }
    void TearDown() override
    {
        gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE LIKE '00010000900%'"));
        gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE LIKE '00010000900%'"));
        PorElControlador::TearDown();
    }

    // The voucher printed by the driver to its own PDF, with the words of its first page.
    struct Impreso {
        report::Documento doc;
        QString pdf;
        QList<PalabraPdf> palabras;
    };
    Impreso imprimirHecho(const Hecho &h)
    {
        const QString tc = QString::fromLatin1(h.tc);
        const QString id = QString::fromLatin1(h.id);
        filas(tc, id);
        const std::vector<report::Documento> corridas = imprimir(tc, id);
        EXPECT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        if (corridas.empty())
            return {};
        Impreso r{corridas.front(), salida(QStringLiteral("largo_%1_%2.pdf").arg(tc, id)), {}};
        aPdf(r.doc, r.pdf);
        r.palabras = palabrasPdf(r.pdf);
        return r;
    }

    static double anchoPagina(const report::Documento &doc)
    {
        return QPageLayout(doc.tamanio, doc.orientacion, QMarginsF()).fullRect(QPageLayout::Millimeter).width();
    }

    // Where the column of that heading stands across the page, mm, as the pages lay columns out.
    static std::optional<std::pair<double, double>> columna(const report::Documento &doc, const QString &titulo)
    {
        const double util = anchoPagina(doc) - doc.margenesMm.left() - doc.margenesMm.right();
        double suma = 0;
        for (const report::Columna &c : doc.columnas)
            suma += c.anchoMm;
        const double escala = suma > util ? util / suma : 1.0;
        double x = doc.margenesMm.left();
        for (const report::Columna &c : doc.columnas) {
            if (c.titulo == titulo)
                return std::make_pair(x, x + c.anchoMm * escala);
            x += c.anchoMm * escala;
        }
        return std::nullopt;
    }

    static int columnaIndice(const report::Documento &doc, const QString &titulo)
    {
        for (int i = 0; i < doc.columnas.size(); ++i)
            if (doc.columnas[i].titulo == titulo)
                return i;
        return -1;
    }

    static QString sinBlancos(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }
};

// Printed through FC-A, FC-B, FC, NC, ND and the two delivery notes, each value prints whole: the
// customer's lines hold the name, code, tax id, address and VAT condition, each column, its
// cells' lines joined, the code, the descriptions and the lots, and the foot the total and the
// amount in words.
TEST_F(ComprobantesLargos, CadaValorSeImprimeEntero)
{
    const QString cuenta = dato(QStringLiteral("SELECT CODIGO FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString cuit = dato(QStringLiteral("SELECT CUIT FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString domicilio = dato(QStringLiteral("SELECT DOMICILIO FROM MA_CLIENTES WHERE CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    const QString iva = dato(QStringLiteral("SELECT i.DESCRIPCION FROM MA_CLIENTES c JOIN TA_CONDIVA i ON i.Codigo = c.CONDIVA "
                                            "WHERE c.CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES)"));
    ASSERT_EQ(cuit.size(), 11);
    const QString cliente = QStringLiteral("Cliente: %1 (%2) CUIT %3").arg(kNombre, cuenta, cuit.left(2) + u'-' + cuit.mid(2, 8) + u'-' + cuit.right(1));
    for (const Hecho &h : kHechos) {
        SCOPED_TRACE(h.id);
        const Impreso impreso = imprimirHecho(h);
        ASSERT_FALSE(impreso.palabras.isEmpty());
        const bool remito = qstrcmp(h.tc, "RM") == 0;
        const QString pagina = columnaPdf(impreso.palabras, 0, anchoPagina(impreso.doc));
        QStringList cabeza{cliente};
        if (!remito)
            cabeza << QStringLiteral("Domicilio: ") + domicilio << QStringLiteral("Condición frente al IVA: ") + iva;
        for (const QString &t : cabeza)
            EXPECT_TRUE(pagina.contains(sinBlancos(t))) << t.toStdString() << "\n" << pagina.toStdString();
        QList<std::pair<QString, QStringList>> columnas{{QStringLiteral("Artículo"), {kCodigo}},
                                                         {QStringLiteral("Descripción"), {kDescripcion, kOtraDescripcion}}};
        if (qstrcmp(h.tc, "FC") == 0)
            columnas.append({QStringLiteral("Lote"), {kLotes}});
        if (remito)
            columnas.append({QStringLiteral("Lotes / Despacho"), {kLotes}});
        for (const auto &[titulo, valores] : columnas) {
            const auto lugar = columna(impreso.doc, titulo);
            ASSERT_TRUE(lugar) << titulo.toStdString();
            // A text runs on over the blank cells after it: the next column's, on a line without lots.
            const auto siguiente = columna(impreso.doc, impreso.doc.columnas.value(columnaIndice(impreso.doc, titulo) + 1).titulo);
            const QString texto = columnaPdf(impreso.palabras, lugar->first, lugar->second);
            const QString corrido = columnaPdf(impreso.palabras, lugar->first, siguiente ? siguiente->second : lugar->second);
            for (const QString &v : valores)
                EXPECT_TRUE(texto.contains(sinBlancos(v)) || corrido.contains(sinBlancos(v)))
                    << titulo.toStdString() << ": " << v.toStdString() << "\n" << texto.toStdString();
        }
        // The total and the amount in words, but on the delivery note that prints no amounts.
        if (qstrcmp(h.id, "000100009006R") != 0)
            for (const QString &t : {QStringLiteral("Total: 12.098.190.847,00"),
                                     QStringLiteral("Son: ") + ImporteEnLetras(QStringLiteral("12098190847"), 0, QStringLiteral("Pesos")).trimmed()})
                EXPECT_TRUE(pagina.contains(sinBlancos(t))) << t.toStdString() << "\n" << pagina.toStdString();
    }
}

// Each heading stands apart from the next and every word keeps inside the side margins: the made
// vouchers, with their VAT breakdown of ten-digit amounts, and the demo receipt and payment order.
// On the delivery notes the quantity of the line after a wrapped one stays in its column.
TEST_F(ComprobantesLargos, TitulosEImportesApartadosYDentroDeLosMargenes)
{
    for (const Hecho &h : kHechos) {
        SCOPED_TRACE(h.id);
        const Impreso impreso = imprimirHecho(h);
        ASSERT_FALSE(impreso.palabras.isEmpty());
        titulosApartados(impreso.palabras, impreso.doc.columnas);
        dentroDeLosMargenes(impreso.palabras, impreso.doc);
        if (QString::fromLatin1(h.id).endsWith(u'A')) {
            ASSERT_FALSE(impreso.doc.subreportes.empty());
            titulosApartados(impreso.palabras, impreso.doc.subreportes.front().columnas);
            // The 21 % row and the totals row.
            importesApartados(impreso.palabras, QStringLiteral("9.998.504.889,37"));
        }
        const auto cantidad = columna(impreso.doc, QStringLiteral("Cantidad"));
        if (qstrcmp(h.tc, "RM") == 0) {
            ASSERT_TRUE(cantidad);
            const auto siete = std::find_if(impreso.palabras.cbegin(), impreso.palabras.cend(),
                                            [](const PalabraPdf &p) { return p.texto == QLatin1String("7"); });
            ASSERT_NE(siete, impreso.palabras.cend());
            EXPECT_GE(siete->cajaMm.left(), cantidad->first);
            EXPECT_LE(siete->cajaMm.right(), cantidad->second);
        }
    }
    const QString cuentaPago = gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), QStringLiteral("PG"), QStringLiteral("CUENTA"),
                                               QStringLiteral("TC"), 8, QString(), true)
                                   .toString();
    for (const auto &[tc, id, clave] : {std::tuple{"CB", "000100000200X", ""}, std::tuple{"PG", "000100000400X", "LiqOPG"}}) {
        SCOPED_TRACE(id);
        QStringList formulas{QString()};
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(QString::fromLatin1(tc), QString::fromLatin1(id).mid(0, 4),
                                                      QString::fromLatin1(id).mid(4, 8), QStringLiteral("X"),
                                                      qstrcmp(tc, "PG") == 0 ? cuentaPago : QString(), formulas, 1, -1));
        const std::vector<report::Documento> corridas =
            imprimir(QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(clave), formulas);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("apartados_%1.pdf").arg(QString::fromLatin1(tc)));
        aPdf(corridas.front(), pdf);
        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        titulosApartados(palabras, corridas.front().columnas);
        dentroDeLosMargenes(palabras, corridas.front());
    }
}

// Every demo voucher that breaks its VAT down ("A" and "M" invoices, credit and debit notes): the
// breakdown's rates add up to its totals line, and its net and VAT, with its internal taxes and
// discount lines, to the voucher's total, as the PDF shows them.
TEST_F(PorElControlador, ElDetalleDelIvaSumaElTotalDelComprobante)
{
    QList<QPair<QString, QString>> comprobantes;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('FC', 'NC', 'ND') "
                                       "AND (IDCOMPROBANTE LIKE '%A' OR IDCOMPROBANTE LIKE '%M') ORDER BY TC, IDCOMPROBANTE"),
                        rs);
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        comprobantes.append({rs.Fields()[0].Value().toString().trimmed(), rs.Fields()[1].Value().toString().trimmed()});
    gDll.CierraRecordset(rs);
    QStringList conDetalle;
    for (const auto &[tc, id] : comprobantes) {
        SCOPED_TRACE(id.toStdString());
        filas(tc, id);
        const std::vector<report::Documento> corridas = imprimir(tc, id);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString texto = aPdf(corridas.front(), salida(QStringLiteral("iva_%1_%2.pdf").arg(tc, id)));
        // A voucher without lines has nothing to break down.
        if (!texto.contains(QStringLiteral("Detalle del IVA")))
            continue;
        conDetalle << id;
        const DetalleLeido d = leerDetalle(texto);
        ASSERT_TRUE(d.leido) << texto.toStdString();
        qint64 neto = 0, iva = 0, resto = 0;
        for (const auto &[netoTasa, ivaTasa] : d.alicuotas) {
            neto += netoTasa;
            iva += ivaTasa;
        }
        EXPECT_EQ(neto, d.neto);
        EXPECT_EQ(iva, d.iva);
        for (auto it = d.otros.cbegin(); it != d.otros.cend(); ++it) {
            // The discount is taken off.
            if (it.key() == QLatin1String("Descuento"))
                EXPECT_LT(it.value(), 0);
            resto += it.value();
        }
        EXPECT_EQ(resto, d.otrosTotal);
        EXPECT_EQ(d.neto + d.iva + resto, d.total) << texto.toStdString();
    }
    conDetalle.sort();
    // The invoices the demo receipts apply have their lines too.
    EXPECT_EQ(conDetalle, (QStringList{"000100000012A", "000100000045A", "000100000100A", "000100000101A", "000100000102A",
                                       "000100000103A", "000100000104A", "000100001001A", "000100001003A", "000100001004A",
                                       "000100001005A"}));
}

// The lines of each page, top to bottom, each read left to right.
QList<QList<PalabraPdf>> lineasPorPagina(QList<PalabraPdf> palabras)
{
    std::stable_sort(palabras.begin(), palabras.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
        return a.pagina != b.pagina ? a.pagina < b.pagina : a.cajaMm.center().y() < b.cajaMm.center().y();
    });
    QList<QList<PalabraPdf>> lineas;
    for (const PalabraPdf &p : palabras)
        if (lineas.isEmpty() || lineas.last().first().pagina != p.pagina
            || p.cajaMm.center().y() - lineas.last().first().cajaMm.center().y() >= 1.0)
            lineas.append({p});
        else
            lineas.last().append(p);
    for (QList<PalabraPdf> &l : lineas)
        std::stable_sort(l.begin(), l.end(), [](const PalabraPdf &a, const PalabraPdf &b) { return a.cajaMm.left() < b.cajaMm.left(); });
    return lineas;
}

// An "A" invoice of 30 to 40 supply lines, so that its VAT breakdown falls at every place near
// the foot of the first page and on the second: the breakdown's title goes with its headings,
// the headings with a rate row, the voucher's column headings with a line; every line, the rate
// row and the breakdown's total print once, and no word lies on another.
TEST_F(PorElControlador, ElTituloYLosEncabezadosDelDetalleDelIvaVanConSusFilas)
{
    FacturasDePrueba facturas;
    for (int renglones = 30; renglones <= 40; ++renglones) {
        SCOPED_TRACE(renglones);
        const int numero = 9300 + renglones;
        const QString id = QStringLiteral("00010000%1A").arg(numero);
        QStringList valores;
        for (int i = 1; i <= renglones; ++i)
            valores << QStringLiteral("('FC', '%1', 'TUE-08', 'Renglón%2', 'UN', 1, 121, 100, 21, 121)").arg(QStringLiteral("%1"), QString::number(i));
        const QString pdf = salida(QStringLiteral("detalle_iva_%1_renglones.pdf").arg(renglones));
        const QString texto = imprimirFactura(facturas, id, numero, QString::number(121 * renglones), QStringLiteral("1"),
                                              {valores.join(QStringLiteral(", "))}, pdf);
        ASSERT_FALSE(texto.isEmpty());
        const auto importe = [](int pesos) {
            QString t = QString::number(pesos);
            for (qsizetype k = t.size() - 3; k > 0; k -= 3)
                t.insert(k, u'.');
            return t + QStringLiteral(",00");
        };
        const QString neto = importe(100 * renglones), iva = importe(21 * renglones);
        for (const QString &una : {QStringLiteral("Detalle del IVA"), QStringLiteral("IVA 21,00 % %1 %2").arg(neto, iva),
                                   QStringLiteral("Total %1 %2").arg(neto, iva)})
            EXPECT_EQ(texto.count(una), 1) << una.toStdString() << "\n" << texto.toStdString();

        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        QMap<QString, int> veces;
        for (const PalabraPdf &p : palabras)
            ++veces[p.texto];
        for (int i = 1; i <= renglones; ++i)
            EXPECT_EQ(veces.value(QStringLiteral("Renglón%1").arg(i)), 1) << i;
        // What each title or heading line must have right under it on its page.
        const auto empieza = [](const QList<PalabraPdf> &l, const char *texto) { return l.first().texto == QString::fromUtf8(texto); };
        const auto tiene = [](const QList<PalabraPdf> &l, const char *texto) {
            return std::any_of(l.cbegin(), l.cend(), [&](const PalabraPdf &p) { return p.texto.startsWith(QString::fromUtf8(texto)); });
        };
        const QList<QList<PalabraPdf>> lineas = lineasPorPagina(palabras);
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const QList<PalabraPdf> &l = lineas[i];
            const QList<PalabraPdf> debajo = i + 1 < lineas.size() && lineas[i + 1].first().pagina == l.first().pagina
                ? lineas[i + 1] : QList<PalabraPdf>{{QStringLiteral("(fin de la página)"), l.first().pagina, {}}};
            const auto leer = [](const QList<PalabraPdf> &linea) {
                QStringList t;
                for (const PalabraPdf &p : linea)
                    t << p.texto;
                return t.join(u' ').toStdString();
            };
            if (empieza(l, "Detalle") && tiene(l, "IVA"))
                EXPECT_TRUE(empieza(debajo, "Alícuota")) << "pagina " << l.first().pagina + 1 << ": " << leer(debajo);
            if (empieza(l, "Alícuota"))
                EXPECT_TRUE(empieza(debajo, "IVA")) << "pagina " << l.first().pagina + 1 << ": " << leer(debajo);
            // The voucher's lines open with the title of their section.
            if (empieza(l, "Artículo"))
                EXPECT_TRUE(tiene(debajo, "Renglón") || empieza(debajo, "Insumos")) << "pagina " << l.first().pagina + 1 << ": " << leer(debajo);
        }
        for (qsizetype i = 0; i < palabras.size(); ++i)
            for (qsizetype j = i + 1; j < palabras.size() && palabras[j].pagina == palabras[i].pagina; ++j)
                EXPECT_FALSE(seSolapan(palabras[i], palabras[j])) << palabras[i].texto.toStdString() << " / " << palabras[j].texto.toStdString();
    }
}

// The QR of an electronic voucher names the taxpayer the voucher prints: its business unit when
// the unit's row has a tax id of its own, the company otherwise.
TEST_F(PorElControlador, ElQrNombraAlMismoContribuyenteQueElComprobante)
{
    const QString id = QStringLiteral("000100001003A");
    struct Caso {
        const char *unidad;
        const char *cuit;
        const char *nombre;
    };
    const Caso casos[] = {
        {"   2", "30712345680", "Comercial del Plata Rosario S.R.L."},
        {"   3", "30712345679", "Comercial del Plata S.A."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.unidad);
        gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET UNEGOCIO = '%1' WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'")
                                    .arg(QString::fromLatin1(c.unidad), id));
        filas(QStringLiteral("FC"), id);
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("FC"), id);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("qr_unidad_%1.pdf").arg(QString::fromLatin1(c.unidad).trimmed()));
        const QString texto = aPdf(corridas.front(), pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.nombre))) << texto.toStdString();
        // The page writes the CUIT with its hyphens, the QR without them.
        EXPECT_TRUE(QString(texto).remove(u'-').contains(QStringLiteral("CUIT:") + QString::fromLatin1(c.cuit))) << texto.toStdString();
        const QString png = pdf.left(pdf.size() - 4);
        ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "150", "-png", "-singlefile", pdf, png}), 0);
        const QString qr = leerQR(png + QStringLiteral(".png"));
        const QJsonObject datos =
            QJsonDocument::fromJson(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1())).object();
        EXPECT_EQ(QString::number(datos.value(QStringLiteral("cuit")).toInteger()), QString::fromLatin1(c.cuit)) << qr.toStdString();
    }
    gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET UNEGOCIO = '   2' WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id));
}

// A withholding certificate asked of the driver by its key prints that template once, for the
// payment alone.
TEST_F(PorElControlador, UnCertificadoDeRetencionSeImprimePorSuClave)
{
    for (const char *clave : {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"}) {
        SCOPED_TRACE(clave);
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("PG"), QStringLiteral("000100000400X"),
                                                                 QString::fromLatin1(clave));
        ASSERT_EQ(corridas.size(), 1u) << gReporte.UltimoError().toStdString();
        const QString texto = aPdf(corridas.front(), salida(QStringLiteral("controlador_%1.pdf").arg(QString::fromLatin1(clave))));
        for (const char *buscado : {"Certificado de Retención", "Pago PG 000100000400X", "Agente de retención: Comercial del Plata S.A.",
                                    "Importe retenido:"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    }
}

const QString kCliente = QStringLiteral("O'Higgins Materiales S.A.");

const Caso kComprobantes[] = {
    Caso{"NC", "000100000045A", "NC-A", "NC.rpt", "1210",
         {"Nota de Crédito", kCliente, "CUIT", "Tornillo de acero 8 mm", "Devolución de mercadería fallada",
          "CAE 74234567890123", "Total: 1.210,00", "Tornillo de acero 8 mm 10 100,00 1.000,00", "IVA 21,00 % 1.000,00 210,00"},
         "74234567890123"},
    Caso{"ND", "000100000012A", "ND-A", "ND.rpt", "605",
         {"Nota de Débito", kCliente, "Intereses por mora", "Intereses por pago fuera de término", "Total: 605,00",
          "Intereses por mora 1 500,00 500,00", "IVA 21,00 % 500,00 105,00"},
         "74345678901234"},
    Caso{"RM", "000100000310R", "RM-R", "RM-R.rpt", "",
         {"Remito", kCliente, "Arandela 8 mm", "L-2024-07", "Entregar en obra: Av. San Martín 2200"}, ""},
    Caso{"RM", "000100000311X", "RM-X", "RM.rpt", "2420",
         {"Remito", kCliente, "Tornillo de acero 8 mm", "L-2024-09", "121,00", "Total: 2.420,00"}, ""},
    Caso{"OT", "000100000077X", "OT-X", "OT.rpt", "45000",
         {"Orden de Trabajo", kCliente, "Revisión de tablero eléctrico", "02:00", "30.000,00", "Recableado de circuito",
          "Total: 45.000,00", "Tablero principal del local"},
         ""},
    Caso{"OT", "000100000077X", "OT-X", "OT.rpt", "45000",
         {"Orden de Trabajo", "VIS", "Visita de diagnóstico Cliente ausente"}, "", "VIS"},
    Caso{"NP", "000100000120X", "NP-X", "NP.rpt", "13400",
         {"Nota de Pedido", kCliente, "Pan de campo 1 kg", "Jamón cocido feteado 250 g", "Agua mineral 1,5 l",
          "Total: 13.400,00"},
         ""},
};

// Order tickets: the driver sends these to the window or a printer, never to a file.
const Caso kComandas[] = {
    Caso{"PEC", "000100000001A", "COMANDA", "COMANDA.rpt", "",
         {"Comanda", "Mesa 12", "Mozo 7", "Milanesa napolitana con papas fritas", "0,75 Asado por kilo", "2 Milanesa"}, ""},
    Caso{"PECO", "000100000001A", "COMANDA_COCINA", "COMANDA_COCINA.rpt", "", {"Comanda Cocina", "Ensalada mixta"}, ""},
    Caso{"PEBA", "000100000001A", "COMANDA_BAR", "COMANDA_BAR.rpt", "", {"Comanda Bar", "Cerveza tirada 500 cc"}, ""},
    Caso{"PEBR", "000100000001A", "COMANDA_BAR2", "COMANDA_BAR2.rpt", "",
         {"Comanda Bar 2", "Flan casero con dulce de leche"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Comprobantes, CadaPlantilla, ::testing::ValuesIn(kComprobantes), nombreCaso);
INSTANTIATE_TEST_SUITE_P(Comandas, CadaPlantilla, ::testing::ValuesIn(kComandas), nombreCaso);
INSTANTIATE_TEST_SUITE_P(Comprobantes, PorElControlador, ::testing::ValuesIn(kComprobantes), nombreCaso);

// An invoice letter with a file of its own is found by its file name alone, with no table row;
// any other letter falls back to the invoice template of every letter.
TEST_F(PlantillasDeComprobantes, LasFacturasSinFilaEnLaTablaSeHallanPorSuArchivo)
{
    EXPECT_EQ(QFileInfo(plantilla(QStringLiteral("FC-B"), QStringLiteral("000100001002B"))).fileName(), QStringLiteral("FC-B.rpt"));
    EXPECT_EQ(QFileInfo(plantilla(QStringLiteral("FC-C"), QStringLiteral("000100009999C"))).fileName(), QStringLiteral("FC.rpt"));
    EXPECT_TRUE(operador.textos().isEmpty()) << operador.textos().join(u'\n').toStdString();
}

// The kitchen copy lists the dishes and the bar copies the drinks, as the serial tickets of those
// places do: the article's places ("C", "B" or both) decide.
TEST_F(PlantillasDeComprobantes, CocinaYBarListanSoloLasLineasDeSuLugar)
{
    struct Comanda {
        const char *tc;
        const char *nombre;
        QStringList estan;
        QStringList faltan;
    };
    const QStringList cocina = {"Milanesa napolitana", "Ensalada mixta", "Asado por kilo"};
    const QStringList barra = {"Cerveza tirada 500 cc"};
    const QStringList ambos = {"Flan casero con dulce de leche"};
    const Comanda comandas[] = {
        {"PECO", "COMANDA_COCINA", cocina + ambos, barra},
        {"PEBA", "COMANDA_BAR", barra + ambos, cocina},
        {"PEBR", "COMANDA_BAR2", barra + ambos, cocina},
    };
    const QString id = QStringLiteral("000100000001A");
    for (const Comanda &c : comandas) {
        SCOPED_TRACE(c.tc);
        const QString tc = QString::fromLatin1(c.tc);
        filas(tc, id);
        QString formula;
        QStringList orden;
        FormulaSeleccionComprobante(tc, id, QStringLiteral("0"), false, false, QString(), formula, orden);
        const QString texto = imprimirPdf(plantilla(QString::fromLatin1(c.nombre), id), orden, formula, kTextosEmpresa,
                                          salida(QStringLiteral("lugar_%1.pdf").arg(tc)));
        ASSERT_FALSE(texto.isEmpty());
        for (const QString &d : c.estan)
            EXPECT_TRUE(texto.contains(d)) << d.toStdString() << "\n" << texto.toStdString();
        for (const QString &d : c.faltan)
            EXPECT_FALSE(texto.contains(d)) << d.toStdString() << "\n" << texto.toStdString();
    }
}

// The report key "OT2" prints the work order's template with "2" before its extension: the
// technician's copy, without values.
TEST_F(PlantillasDeComprobantes, LaOrdenDeTrabajoDelTecnicoNoLlevaImportes)
{
    const QString id = QStringLiteral("000100000077X");
    filas(QStringLiteral("OT"), id);
    QString formula;
    QStringList orden;
    FormulaSeleccionComprobante(QStringLiteral("OT"), id, QStringLiteral("0"), false, false, QStringLiteral("OT2"),
                                formula, orden);
    const QString principal = plantilla(QStringLiteral("OT-X"), id);
    const QString tecnico = principal.left(principal.size() - 4) + QStringLiteral("2.rpt");
    ASSERT_TRUE(QFileInfo::exists(tecnico)) << tecnico.toStdString();
    const QString texto = imprimirPdf(tecnico, orden, formula, kTextosEmpresa, salida(QStringLiteral("plantilla_OT2.pdf")));
    for (const char *buscado : {"Orden de Trabajo - Técnico", "000100000077X", "Revisión de tablero eléctrico", "02:00",
                                "Detalles de Tareas a Realizar", "Técnico: ____"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    for (const char *ausente : {"15000,00", "30000,00", "Total:", "Son:"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente << "\n" << texto.toStdString();
}

// The certificates of a supplier payment: the key names the template, the formula reads the payment
// alone and the run has no formula texts.
TEST_F(PlantillasDeComprobantes, LosCertificadosDeRetencionMuestranAgenteSujetoEImporte)
{
    struct Certificado {
        const char *clave;
        const char *titulo;
        const char *importe;
    };
    const Certificado certificados[] = {
        {"RETIGAN", "Certificado de Retención del Impuesto a las Ganancias", "2.000,00"},
        {"RETIBR", "Certificado de Retención de Ingresos Brutos", "1.500,00"},
        {"RETIVA", "Certificado de Retención de IVA", "1.050,00"},
        {"RETSUSS", "Certificado de Retención SUSS", "700,00"},
    };
    const QString id = QStringLiteral("000100000400X");
    const QString proveedor = gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), id, QStringLiteral("NOMBRE"),
                                              QStringLiteral("IDCOMPROBANTE"), 8, QStringLiteral(" TC='PG'"), true)
                                  .toString();
    ASSERT_FALSE(proveedor.isEmpty());
    const QString domicilio = dato(QStringLiteral("SELECT p.DOMICILIO FROM MA_PROVEEDORES p JOIN V_MV_CPTE v ON v.CUENTA = p.CODIGO "
                                                  "WHERE v.TC = 'PG'"));
    ASSERT_FALSE(domicilio.isEmpty());
    const QString cuit = dato(QStringLiteral("SELECT p.CUIT FROM MA_PROVEEDORES p JOIN V_MV_CPTE v ON v.CUENTA = p.CODIGO "
                                             "WHERE v.TC = 'PG'"));
    ASSERT_EQ(cuit.size(), 11) << cuit.toStdString();
    const QString cuitProveedor = cuit.left(2) + u'-' + cuit.mid(2, 8) + u'-' + cuit.right(1);
    for (const Certificado &cert : certificados) {
        SCOPED_TRACE(cert.clave);
        QString formula;
        QStringList orden;
        FormulaSeleccionComprobante(QStringLiteral("PG"), id, QStringLiteral("0"), false, false,
                                    QString::fromLatin1(cert.clave), formula, orden);
        const QString pdf = salida(QStringLiteral("plantilla_%1.pdf").arg(QString::fromLatin1(cert.clave)));
        const QString texto = imprimirPdf(QString::fromLatin1(cert.clave), orden, formula, {}, pdf);
        ASSERT_FALSE(texto.isEmpty());
        // Both tax ids with their hyphens, as the vouchers print them.
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("(?<!\\d)\\d{11}(?!\\d)")))) << texto.toStdString();
        for (const QString &b : {QString::fromUtf8(cert.titulo), QStringLiteral("Comercial del Plata S.A."),
                                 QStringLiteral("CUIT 30-71234567-9"), QStringLiteral("CUIT ") + cuitProveedor, proveedor,
                                 id, QString::fromLatin1(cert.importe),
                                 QStringLiteral("100.000,00"), QStringLiteral("Domicilio: ") + domicilio,
                                 QStringLiteral("Referencia: Orden de Pago PG ") + id})
            EXPECT_TRUE(texto.contains(unaLinea(b))) << b.toStdString() << "\n" << texto.toStdString();
    }
}

// A voucher settled by an accounting entry prints the entry: the demo NCPE through the entry
// template, with the formula of its entry.
TEST_F(PlantillasDeComprobantes, LaNotaDeCreditoPorAsientoImprimeSuAsiento)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT MES_OPERATIVO, PERIODO FROM MV_ASIENTOS WHERE TC = 'NCPE'"), rs);
    ASSERT_FALSE(rs.Eof());
    const QString mes = rs.Fields()["MES_OPERATIVO"].Value().toString();
    const QVariant periodo = rs.Fields()["PERIODO"].Value();
    gDll.CierraRecordset(rs);
    const QString texto = imprimirPdf(PlantillaAsiento(false, false), {},
                                      FormulaAsiento(QStringLiteral("NCPE"), QStringLiteral("0001"), QStringLiteral("00000005"),
                                                     QStringLiteral("X"), mes, QStringLiteral("400"), periodo),
                                      {QStringLiteral("EMPRESA = 'Comercial del Plata S.A.'")}, salida(QStringLiteral("plantilla_NCPE.pdf")));
    for (const char *buscado : {"Comercial del Plata S.A.", "4101", "Bonificación comercial", "5.000,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
}

// The electronic invoice's preview with its QR and logo, grabbed to the build folder (run the
// test under Xvfb to see it as on a desktop: scripts/captura-factura.sh).
TEST_F(PlantillasDeComprobantes, LaVistaPreviaDeLaFacturaElectronicaMuestraQrYLogo)
{
    const QString id = QStringLiteral("000100001003A");
    filas(QStringLiteral("FC"), id);
    QString formula;
    QStringList orden;
    FormulaSeleccionComprobante(QStringLiteral("FC"), id, QStringLiteral("0"), false, false, QString(), formula, orden);
    const QString captura = salida(QStringLiteral("factura_electronica.png"));
    QFile::remove(captura);
    int paginas = 0;
    QString qr;
    operador.siguienteVentana([&](QWidget *w) {
        auto *vista = qobject_cast<report::VistaPrevia *>(w);
        ASSERT_NE(vista, nullptr);
        paginas = vista->paginas();
        w->resize(1400, 1000);
        auto *zoom = w->findChild<QComboBox *>(QStringLiteral("cboZoom"));
        ASSERT_NE(zoom, nullptr);
        // The code is read where the page shows at twice its size; the capture shows the whole width.
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
        QCoreApplication::processEvents();
        const QString ampliada = salida(QStringLiteral("factura_electronica_200.png"));
        EXPECT_TRUE(w->grab().save(ampliada));
        qr = leerQR(ampliada);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("Ancho de página")));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(captura));
        auto *cerrar = w->findChild<QToolButton *>(QStringLiteral("cmdCerrar"));
        ASSERT_NE(cerrar, nullptr);
        cerrar->click();
    });
    gReporte.setDestino(maker::Reporte::DestinoVentana);
    ASSERT_TRUE(gReporte.Ejecutar(plantilla(QStringLiteral("FC-A"), id), orden, formula, QString(), kTextosEmpresa))
        << gReporte.UltimoError().toStdString();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(tieneCae(qr, "74123456789012")) << qr.toStdString();
}

} // namespace

#include "DocumentoPrueba.h"

#include "platform/report/Salidas.h"
#include "platform/vb/Importe.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {
void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(ReporteGuardado, VuelveAAbrirseYDaElMismoPdf)
{
    Documento d = prueba::cheques(120);
    d.orientacion = QPageLayout::Landscape;
    d.tamanio = QPageSize(QSizeF(200, 150), QPageSize::Millimeter, QStringLiteral("Formulario"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    d.imagenes.append({QStringLiteral("LOGO"), logo, 12, 0});
    Documento sub;
    sub.titulo = QStringLiteral("Cheques rechazados");
    sub.columnas = {{QStringLiteral("Motivo"), 60, Alineacion::Derecha}};
    sub.bandas.push_back({TipoBanda::Detalle, 2, {QStringLiteral("Sin fondos")}, {QVariant(true)}});
    sub.bandas.push_back({TipoBanda::SaltoPagina, 0, {}, {}});
    sub.bandas.push_back({TipoBanda::Texto, 1, {QStringLiteral("Fin")}, {QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), 2.5, 7}});
    d.subreportes.append(sub);

    QTemporaryDir dir;
    const QString guardado = dir.filePath(QStringLiteral("CHEQUES.RPT"));
    QString error;
    ASSERT_TRUE(guardarReporte(d, guardado, error)) << error.toStdString();
    EXPECT_TRUE(esReporteGuardado(guardado));

    Documento leido;
    ASSERT_TRUE(abrirReporteGuardado(guardado, leido, error)) << error.toStdString();
    EXPECT_EQ(leido.titulo, d.titulo);
    EXPECT_EQ(leido.encabezado, d.encabezado);
    EXPECT_EQ(leido.tamanio.size(QPageSize::Millimeter), QSizeF(200, 150));
    EXPECT_EQ(leido.orientacion, QPageLayout::Landscape);
    ASSERT_EQ(leido.bandas.size(), d.bandas.size());
    EXPECT_EQ(leido.bandas[1].valores, d.bandas[1].valores);
    EXPECT_EQ(leido.bandas[1].valores[3].value<vb::Importe>(), vb::Importe::fromDiezMilesimas(12345000));
    ASSERT_EQ(leido.imagenes.size(), 1);
    EXPECT_EQ(leido.imagenes[0].imagen, logo);
    ASSERT_EQ(leido.subreportes.size(), 1);
    EXPECT_EQ(leido.subreportes[0].bandas[2].valores, sub.bandas[2].valores);
    EXPECT_EQ(leido.subreportes[0].columnas[0].alineacion, Alineacion::Derecha);

    const QString pdfOriginal = dir.filePath(QStringLiteral("original.pdf"));
    const QString pdfLeido = dir.filePath(QStringLiteral("leido.pdf"));
    ASSERT_TRUE(escribirPdf(d, pdfOriginal, error));
    ASSERT_TRUE(escribirPdf(leido, pdfLeido, error));
    const QString texto = prueba::textoPdf(pdfLeido);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cheques rechazados")));
    EXPECT_EQ(texto, prueba::textoPdf(pdfOriginal));
}

TEST(ReporteGuardado, SoloGuardaElDocumento)
{
    // The file is a function of the document alone: what re-opens saves to the same bytes, so
    // nothing of the session (connection, user) travels with a mailed report.
    QTemporaryDir dir;
    const QString primero = dir.filePath(QStringLiteral("primero.rpt"));
    const QString segundo = dir.filePath(QStringLiteral("segundo.rpt"));
    QString error;
    ASSERT_TRUE(guardarReporte(prueba::conSubreportes(), primero, error)) << error.toStdString();
    Documento leido;
    ASSERT_TRUE(abrirReporteGuardado(primero, leido, error)) << error.toStdString();
    ASSERT_TRUE(guardarReporte(leido, segundo, error)) << error.toStdString();
    QFile a(primero), b(segundo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(ReporteGuardado, ArchivosAjenosOdanadosDanUnMensajeClaro)
{
    QTemporaryDir dir;
    const QString bueno = dir.filePath(QStringLiteral("bueno.rpt"));
    QString error;
    ASSERT_TRUE(guardarReporte(prueba::cheques(), bueno, error));
    QFile f(bueno);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    QByteArray alterado = bytes;
    alterado[alterado.size() - 10] = char(alterado[alterado.size() - 10] ^ 0x55);
    QByteArray otraVersion = bytes;
    otraVersion[13] = 9;

    struct Caso {
        const char *nombre;
        QByteArray contenido;
        bool guardado;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"plantilla.rpt", "[Reporte]\nNombre=RP_CHEQUESEMITIDOS\n", false, "no es un reporte guardado"},
        {"ajeno.rpt", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), false, "no es un reporte guardado"},
        {"vacio.rpt", QByteArray(), false, "no es un reporte guardado"},
        {"cortado.rpt", bytes.left(bytes.size() / 2), true, "está dañado o incompleto"},
        {"alterado.rpt", alterado, true, "está dañado o incompleto"},
        {"solofirma.rpt", bytes.left(12), true, "está dañado o incompleto"},
        {"version.rpt", otraVersion, true, "otra versión del programa"},
    };
    for (const Caso &c : casos) {
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        escribir(ruta, c.contenido);
        EXPECT_EQ(esReporteGuardado(ruta), c.guardado) << c.nombre;
        Documento doc;
        doc.titulo = QStringLiteral("sin tocar");
        error.clear();
        EXPECT_FALSE(abrirReporteGuardado(ruta, doc, error)) << c.nombre;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << c.nombre << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.nombre))) << error.toStdString();
        EXPECT_EQ(doc.titulo, QStringLiteral("sin tocar"));
    }
    EXPECT_FALSE(esReporteGuardado(dir.filePath(QStringLiteral("falta.rpt"))));
    Documento doc;
    EXPECT_FALSE(abrirReporteGuardado(dir.filePath(QStringLiteral("falta.rpt")), doc, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo abrir el archivo"))) << error.toStdString();
}

#include "DocumentoPrueba.h"

#include "platform/ado/Connection.h"
#include "platform/report/Motor.h"
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"
#include "platform/vb/Importe.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/Plazo.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>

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
    // A picture under the logo, a head band above the column headings and a row that keeps with
    // the next.
    d.imagenes.append({QStringLiteral("SELLO"), logo, 12, 6, true});
    d.bandasCabecera = 1;
    d.bandas[1].conSiguiente = true;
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
    EXPECT_TRUE(leido.bandas[1].conSiguiente);
    EXPECT_FALSE(leido.bandas[2].conSiguiente);
    ASSERT_EQ(leido.imagenes.size(), 2);
    EXPECT_EQ(leido.imagenes[0].imagen, logo);
    EXPECT_FALSE(leido.imagenes[0].debajo);
    EXPECT_TRUE(leido.imagenes[1].debajo);
    EXPECT_EQ(leido.bandasCabecera, 1);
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

// More sub-reports than 16 bits count: the last one is laid out as itself, not as another section.
TEST(ReporteGuardado, MasDe65535SubreportesSeReabrenYPaginan)
{
    Documento d;
    d.titulo = QStringLiteral("Principal");
    constexpr int kSubreportes = 65537;
    for (int k = 1; k <= kSubreportes; ++k) {
        Documento sub;
        sub.titulo = QStringLiteral("Sub %1").arg(k);
        sub.bandas.push_back({TipoBanda::Texto, 0, {QStringLiteral("Linea %1").arg(k)}, {}});
        d.subreportes.append(std::move(sub));
    }
    QTemporaryDir dir;
    const QString guardado = dir.filePath(QStringLiteral("muchos.rpt"));
    QString error;
    ASSERT_TRUE(guardarReporte(d, guardado, error)) << error.toStdString();
    Documento leido;
    ASSERT_TRUE(abrirReporteGuardado(guardado, leido, error)) << error.toStdString();
    ASSERT_EQ(leido.subreportes.size(), kSubreportes);

    const Paginador paginador(leido);
    ASSERT_GT(paginador.paginas(), 1000);
    const QString pdf = dir.filePath(QStringLiteral("ultima.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(paginador.diseno());
        QPainter painter(&writer);
        ASSERT_TRUE(paginador.dibujarTodo(painter, writer, {}, paginador.paginas(), paginador.paginas()));
    }
    const QString ultima = prueba::textoPdf(pdf);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Sub 65537"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Linea 65537"))) << ultima.toStdString();
}

namespace {

// A saved report around a body of the test's own, with a true length and digest, so only the
// body is hostile.
QByteArray archivoConCuerpo(const QByteArray &comprimido, quint32 version = 1)
{
    QByteArray archivo = QByteArrayLiteral("\x89VXRPT\r\n\x1A\n");
    QDataStream o(&archivo, QIODevice::Append);
    o << version << quint64(comprimido.size());
    archivo += QCryptographicHash::hash(comprimido, QCryptographicHash::Sha256);
    archivo += comprimido;
    return archivo;
}

// The body's fields up to its list of columns, as the writer puts them.
struct Cabecera {
    quint32 lineasEncabezado = 0;
    QSizeF papelMm{210, 297};
    QMarginsF margenesMm{10, 10, 10, 10};
};

QByteArray cuerpo(const Cabecera &c, const std::function<void(QDataStream &)> &resto)
{
    QByteArray b;
    QDataStream o(&b, QIODevice::WriteOnly);
    o.setVersion(QDataStream::Qt_6_4);
    o << QString() << QString() << c.lineasEncabezado << quint32(0);
    o << qint32(QPageSize::Custom) << c.papelMm << QString() << qint32(0) << c.margenesMm;
    resto(o);
    return b;
}

void sinNada(QDataStream &o)
{
    o << quint32(0) << quint64(0) << quint32(0) << quint32(0);
}

} // namespace

// Counts and measures from the file are held against what the bytes left can hold and against a
// page; a damaged body ends in the "damaged" message, never in an abort.
TEST(ReporteGuardado, UnCuerpoHostilTerminaEnElMensajeDeDanado)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto banda = [](qint32 nivel, quint32 celdas) {
        return [=](QDataStream &o) {
            o << quint32(0) << quint64(1) << quint8(TipoBanda::Texto) << nivel << celdas << quint32(0) << quint32(0)
              << quint32(0);
        };
    };
    const auto columna = [](double ancho) {
        return [=](QDataStream &o) {
            o << quint32(1) << QString() << ancho << qint32(0) << quint64(0) << quint32(0) << quint32(0);
        };
    };
    QByteArray tamanioFalso = qCompress(cuerpo({}, sinNada));
    tamanioFalso[0] = char(0x7F);
    QByteArray tamanioCorto = qCompress(cuerpo({}, sinNada));
    tamanioCorto[3] = char(tamanioCorto[3] - 1);
    const struct {
        const char *nombre;
        QByteArray comprimido;
    } casos[] = {
        {"encabezado de cuatro mil millones de lineas", qCompress(cuerpo({0xFFFFFFF0u}, sinNada))},
        {"banda de dos mil millones de celdas", qCompress(cuerpo({}, banda(0, 0x7FFFFFFF)))},
        {"mil millones de bandas", qCompress(cuerpo({}, [](QDataStream &o) {
             o << quint32(0) << quint64(1000000000);
             o.writeRawData(QByteArray(1000000, '\0').constData(), 1000000);
         }))},
        {"nivel negativo", qCompress(cuerpo({}, banda(-5, 0)))},
        {"nivel enorme", qCompress(cuerpo({}, banda(1 << 30, 0)))},
        {"ancho nan", qCompress(cuerpo({}, columna(nan)))},
        {"ancho 1e300", qCompress(cuerpo({}, columna(1e300)))},
        {"margen infinito", qCompress(cuerpo({0, {210, 297}, {10, inf, 10, 10}}, sinNada))},
        {"papel negativo", qCompress(cuerpo({0, {-210, 297}}, sinNada))},
        {"tamanio declarado enorme", tamanioFalso},
        {"tamanio declarado corto", tamanioCorto},
        {"sin cuerpo", QByteArray()},
    };
    QTemporaryDir dir;
    QString error;
    // The frames themselves read: only what each case changes is refused.
    for (const QByteArray &sano : {cuerpo({}, sinNada), cuerpo({}, banda(3, 0)), cuerpo({}, columna(25.5))}) {
        const QString ruta = dir.filePath(QStringLiteral("sano.rpt"));
        escribir(ruta, archivoConCuerpo(qCompress(sano)));
        Documento doc;
        ASSERT_TRUE(abrirReporteGuardado(ruta, doc, error)) << error.toStdString();
    }

    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QStringLiteral("hostil.rpt"));
        escribir(ruta, archivoConCuerpo(c.comprimido));
        Documento leido;
        leido.titulo = QStringLiteral("sin tocar");
        error.clear();
        EXPECT_FALSE(abrirReporteGuardado(ruta, leido, error));
        EXPECT_EQ(error, QStringLiteral("El reporte guardado «%1» está dañado o incompleto.").arg(QDir::toNativeSeparators(ruta)));
        EXPECT_EQ(leido.titulo, QStringLiteral("sin tocar"));
    }
}

namespace {

// zlib stream of `prefijo`, `ceros` zero bytes and `sufijo`, in qCompress's frame, written a
// piece at a time so the test never holds the whole body.
QByteArray comprimirConCeros(const QByteArray &prefijo, quint64 ceros, const QByteArray &sufijo)
{
    const quint64 total = quint64(prefijo.size()) + ceros + quint64(sufijo.size());
    QByteArray salida(4, '\0');
    salida[0] = char(total >> 24);
    salida[1] = char(total >> 16);
    salida[2] = char(total >> 8);
    salida[3] = char(total);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray trozo(1 << 16, '\0');
    const auto pasar = [&](const char *datos, qsizetype largo, int vaciar) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datos));
        z.avail_in = uInt(largo);
        do {
            z.next_out = reinterpret_cast<Bytef *>(trozo.data());
            z.avail_out = uInt(trozo.size());
            deflate(&z, vaciar);
            salida.append(trozo.constData(), trozo.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    };
    pasar(prefijo.constData(), prefijo.size(), Z_NO_FLUSH);
    const QByteArray nulos(1 << 20, '\0');
    for (quint64 hecho = 0; hecho < ceros; hecho += quint64(nulos.size()))
        pasar(nulos.constData(), qsizetype(std::min<quint64>(quint64(nulos.size()), ceros - hecho)), Z_NO_FLUSH);
    pasar(sufijo.constData(), sufijo.size(), Z_FINISH);
    deflateEnd(&z);
    return salida;
}

} // namespace

// A body past the cap is neither written nor inflated: a small file cannot make the program take
// hundreds of megabytes, and no report is saved that could not be opened again.
TEST(ReporteGuardado, UnCuerpoMayorQueElTopeNiSeGuardaNiSeAbre)
{
    QTemporaryDir dir;
    constexpr quint32 kBytesTexto = 80u * 1024 * 1024; // one title of 40 million characters
    QByteArray prefijo;
    {
        QDataStream o(&prefijo, QIODevice::WriteOnly);
        o.setVersion(QDataStream::Qt_6_4);
        o << kBytesTexto;
    }
    QByteArray sufijo;
    {
        QDataStream o(&sufijo, QIODevice::WriteOnly);
        o.setVersion(QDataStream::Qt_6_4);
        o << QString() << quint32(0) << quint32(0) << qint32(QPageSize::A4) << QSizeF(210, 297) << QString() << qint32(0)
          << QMarginsF(10, 10, 10, 10);
        sinNada(o);
    }
    const QByteArray comprimido = comprimirConCeros(prefijo, kBytesTexto, sufijo);
    EXPECT_LT(comprimido.size(), 200 * 1024);
    const QString grande = dir.filePath(QStringLiteral("grande.rpt"));
    escribir(grande, archivoConCuerpo(comprimido));
    Documento leido;
    QString error;
    EXPECT_FALSE(abrirReporteGuardado(grande, leido, error));
    EXPECT_EQ(error, QStringLiteral("El reporte guardado «%1» está dañado o incompleto.").arg(QDir::toNativeSeparators(grande)));

    Documento d;
    d.titulo = QString(int(kBytesTexto / 2), QLatin1Char('x'));
    const QString destino = dir.filePath(QStringLiteral("destino.rpt"));
    EXPECT_FALSE(guardarReporte(d, destino, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("El reporte es demasiado grande para guardarlo"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(destino));
}

namespace {

void trozoPng(QByteArray &png, const char *tipo, const QByteArray &datos)
{
    const QByteArray tipoYDatos = QByteArray(tipo) + datos;
    char cuatro[4];
    qToBigEndian<quint32>(quint32(datos.size()), cuatro);
    png.append(cuatro, 4).append(tipoYDatos);
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(tipoYDatos.constData()), uInt(tipoYDatos.size()))),
                          cuatro);
    png.append(cuatro, 4);
}

// A PNG of black pixels, 8 bits a channel (1 channel: grey, 4: RGBA), its rows deflated a piece
// at a time: a large picture in a few kilobytes. `comentario` goes in a compressed text chunk.
QByteArray pngNegro(quint32 ancho, quint32 alto, int canales, const QByteArray &comentario = {})
{
    QByteArray cabecera(13, '\0');
    qToBigEndian<quint32>(ancho, cabecera.data());
    qToBigEndian<quint32>(alto, cabecera.data() + 4);
    cabecera[8] = 8;
    cabecera[9] = canales == 4 ? 6 : 0;
    QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1A\n");
    trozoPng(png, "IHDR", cabecera);
    if (!comentario.isEmpty())
        trozoPng(png, "zTXt", QByteArray("Comment\0\0", 9) + qCompress(comentario, 9).mid(4));
    trozoPng(png, "IDAT", comprimirConCeros({}, quint64(alto) * (1 + quint64(ancho) * quint64(canales)), {}).mid(4));
    trozoPng(png, "IEND", {});
    return png;
}

// A body whose only content is pictures, each written as QDataStream writes a QImage.
QByteArray cuerpoConImagenes(const QList<QByteArray> &pngs)
{
    return cuerpo({}, [&](QDataStream &o) {
        o << quint32(0) << quint64(0) << quint32(pngs.size());
        for (const QByteArray &png : pngs) {
            o << QStringLiteral("LOGO") << qint32(1);
            o.writeRawData(png.constData(), int(png.size()));
            o << 0.0 << 0.0;
        }
        o << quint32(0);
    });
}

struct Hostil {
    const char *nombre;
    QByteArray archivo;
};

// Small files whose counts would ask for gigabytes: sixty million one-byte null values; eight and
// twenty-four pictures of 8192 x 4096 RGBA, 128 MB each once decoded.
QList<Hostil> archivosHostiles()
{
    constexpr quint32 kValores = 60000000;
    const QByteArray banda = cuerpo({}, [](QDataStream &o) {
        o << quint32(0) << quint64(1) << quint8(TipoBanda::Detalle) << qint32(0) << quint32(0) << kValores;
    });
    QByteArray sinImagenesNiSubreportes;
    QDataStream(&sinImagenesNiSubreportes, QIODevice::WriteOnly) << quint32(0) << quint32(0);
    const QByteArray grande = pngNegro(8192, 4096, 4);
    return {
        {"valores nulos", archivoConCuerpo(comprimirConCeros(banda, kValores, sinImagenesNiSubreportes))},
        {"ocho imagenes", archivoConCuerpo(qCompress(cuerpoConImagenes(QList<QByteArray>(8, grande)), 9))},
        {"veinticuatro imagenes", archivoConCuerpo(qCompress(cuerpoConImagenes(QList<QByteArray>(24, grande)), 9))},
    };
}

// CPU time of the whole process so far: what a run costs, however busy the machine.
QString mensajeDanado(const QString &ruta)
{
    return QStringLiteral("El reporte guardado «%1» está dañado o incompleto.").arg(QDir::toNativeSeparators(ruta));
}

} // namespace

// Opening a report never takes more than its bound: a picture past 8192 pixels a side, pictures
// past 64 megapixels together, or a count that would take more memory end in the message. (Qt
// itself reads no picture past 128 MB at 32 bits a pixel: 8192 x 4096.)
TEST(ReporteGuardado, UnArchivoPequenoNoTomaMasMemoriaQueElTope)
{
    const QByteArray mitadGris = pngNegro(8192, 4096, 1);
    struct Caso {
        const char *nombre;
        QByteArray archivo;
        bool abre;
    };
    QList<Caso> casos;
    for (const Hostil &h : archivosHostiles()) {
        EXPECT_LT(h.archivo.size(), 64 * 1024) << h.nombre;
        casos.append({h.nombre, h.archivo, false});
    }
    const auto conImagenes = [](const QList<QByteArray> &pngs) { return archivoConCuerpo(qCompress(cuerpoConImagenes(pngs))); };
    casos << Caso{"8193 de ancho", conImagenes({pngNegro(8193, 1, 1)}), false}
          << Caso{"8193 de alto", conImagenes({pngNegro(1, 8193, 1)}), false}
          << Caso{"64 megapixeles entre dos", conImagenes({mitadGris, mitadGris}), true}
          << Caso{"un pixel mas", conImagenes({mitadGris, mitadGris, pngNegro(1, 1, 1)}), false};
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QStringLiteral("hostil.rpt"));
        escribir(ruta, c.archivo);
        Documento leido;
        QString error;
        EXPECT_EQ(abrirReporteGuardado(ruta, leido, error), c.abre);
        EXPECT_EQ(error, c.abre ? QString() : mensajeDanado(ruta));
    }

    // A text inside a picture could inflate to megabytes: the picture opens without it.
    const QString ruta = dir.filePath(QStringLiteral("comentario.rpt"));
    escribir(ruta, conImagenes({pngNegro(2, 2, 1, QByteArray(4 * 1024 * 1024, 'x'))}));
    Documento leido;
    QString error;
    ASSERT_TRUE(abrirReporteGuardado(ruta, leido, error)) << error.toStdString();
    ASSERT_EQ(leido.imagenes.size(), 1);
    EXPECT_EQ(leido.imagenes[0].imagen.size(), QSize(2, 2));
    EXPECT_EQ(leido.imagenes[0].imagen.textKeys(), QStringList());
}

// The same files read by a process of its own under a cap on its address space: each ends in the
// message, none in an allocation failure.
TEST(ReporteGuardado, BajoUnTopeDeMemoriaLosArchivosHostilesTerminanEnElMensaje)
{
    QTemporaryDir dir;
    QStringList rutas, esperado;
    for (const Hostil &h : archivosHostiles()) {
        rutas << dir.filePath(QString::fromLatin1(h.nombre).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".rpt"));
        escribir(rutas.last(), h.archivo);
        esperado << mensajeDanado(rutas.last());
    }
    QProcess lector;
    lector.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v 1200000 && exec \"$0\" abrir \"$@\""),
                                                         QStringLiteral(VALDRIX_PROGRAMA_REPORTE)}
                                                + rutas);
    ASSERT_TRUE(lector.waitForFinished(plazo::kProgramaMs));
    EXPECT_EQ(lector.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado);
}

// Nothing is saved that could not be opened again.
TEST(ReporteGuardado, UnaImagenFueraDeLosTopesNoSeGuarda)
{
    QImage mitad(8192, 4096, QImage::Format_Grayscale8);
    mitad.fill(0);
    const struct {
        const char *nombre;
        QList<QImage> imagenes;
    } casos[] = {
        {"8193 de ancho", {QImage(8193, 1, QImage::Format_Grayscale8)}},
        {"mas de lo que Qt lee", {QImage(8192, 4097, QImage::Format_Grayscale8)}},
        {"mas de 64 megapixeles", {mitad, mitad, QImage(1, 1, QImage::Format_Grayscale8)}},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Documento d = prueba::cheques();
        for (const QImage &img : c.imagenes)
            d.imagenes.append({QStringLiteral("LOGO"), img, 0, 0});
        const QString destino = dir.filePath(QStringLiteral("imagenes.rpt"));
        QString error;
        EXPECT_FALSE(guardarReporte(d, destino, error));
        EXPECT_EQ(error, QStringLiteral("El reporte es demasiado grande para guardarlo como reporte."));
        EXPECT_FALSE(QFile::exists(destino));
    }
}

namespace {

// A version-2 body of few bytes whose pages repeat much: `lineas` head lines and `imagenes`
// one-pixel head pictures, over `bandas` one-line bands, each on a page of its own when `saltos`.
QByteArray cuerpoRepetido(quint32 lineas, quint32 imagenes, quint32 bandas, bool saltos)
{
    QByteArray b;
    QDataStream o(&b, QIODevice::WriteOnly);
    o.setVersion(QDataStream::Qt_6_4);
    o << QString() << QStringLiteral("Reporte") << lineas;
    const QByteArray linea = QByteArray("\0\0\0\2\0x", 6); // QString "x"
    o.writeRawData(linea.repeated(lineas).constData(), int(linea.size() * lineas));
    o << quint32(0) << qint32(QPageSize::A4) << QSizeF(210, 297) << QString() << qint32(0) << QMarginsF(10, 10, 10, 10);
    o << quint32(0) << quint64(saltos ? 2 * bandas - 1 : bandas);
    for (quint32 k = 0; k < bandas; ++k) {
        if (saltos && k > 0)
            o << quint8(TipoBanda::SaltoPagina) << qint32(0) << QStringList() << quint32(0);
        o << quint8(TipoBanda::Texto) << qint32(0) << QStringList{QStringLiteral("x")} << quint32(0);
    }
    o << qint32(0) << imagenes;
    QImage punto(1, 1, QImage::Format_Grayscale8);
    punto.fill(0);
    for (quint32 k = 0; k < imagenes; ++k)
        o << QString() << punto << 0.0 << 0.0 << false;
    o << quint32(0);
    return b;
}

} // namespace

// Every page draws the head again, as much of it as half a page keeps: a few bytes that repeat head
// lines or a picture on every page ask for hours of drawing. They end in the message when they are
// opened, before any page is drawn.
TEST(ReporteGuardado, UnArchivoPequenoNoPideMasDibujoQueElTope)
{
    const struct {
        const char *nombre;
        QByteArray archivo;
        qint64 bytes; // about what the file takes
    } casos[] = {
        {"8.000 lineas de encabezado sobre 2.000 paginas", archivoConCuerpo(qCompress(cuerpoRepetido(8000, 0, 2000, true), 9), 2), 512},
        {"5 millones de lineas de encabezado sobre 2.000 bandas",
         archivoConCuerpo(qCompress(cuerpoRepetido(5000000, 0, 2000, false), 9), 2), 48 * 1024},
        {"20.000 imagenes sobre 10 paginas", archivoConCuerpo(qCompress(cuerpoRepetido(0, 20000, 10, true), 9), 2), 8 * 1024},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_LT(c.archivo.size(), c.bytes);
        const QString ruta = dir.filePath(QStringLiteral("repetido.rpt"));
        escribir(ruta, c.archivo);
        Documento leido;
        QString error;
        EXPECT_FALSE(abrirReporteGuardado(ruta, leido, error));
        EXPECT_EQ(error, mensajeDanado(ruta));
        EXPECT_TRUE(leido.bandas.empty());
    }
}

// The reader stops a file as soon as what it has read asks for more drawing than the file's bound:
// five million head lines, some 400 MB once read, are refused by a process held to 250 MB of
// address space, the program's own libraries included.
TEST(ReporteGuardado, MillonesDeLineasDeEncabezadoSeRechazanSinLeerlasTodas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("encabezado.rpt"));
    escribir(ruta, archivoConCuerpo(qCompress(cuerpoRepetido(5000000, 0, 2000, false), 9), 2));
    QProcess lector;
    lector.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v 250000 && exec \"$0\" abrir \"$1\""),
                                                         QStringLiteral(VALDRIX_PROGRAMA_REPORTE), ruta});
    ASSERT_TRUE(lector.waitForFinished(plazo::kProgramaMs));
    EXPECT_EQ(lector.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()).trimmed(), mensajeDanado(ruta));
}

// Nothing is saved that would not open again: the same pages, made by the program, are refused
// when they are saved.
TEST(ReporteGuardado, UnReporteQuePideMasDibujoQueElTopeNoSeGuarda)
{
    Documento lineas;
    for (int k = 0; k < 8000; ++k)
        lineas.encabezado << QStringLiteral("x");
    for (int k = 0; k < 2000; ++k) {
        lineas.bandas.push_back({TipoBanda::Texto, 0, {QStringLiteral("x")}, {}});
        lineas.bandas.push_back({TipoBanda::SaltoPagina, 0, {}, {}});
    }
    Documento imagenes;
    QImage punto(1, 1, QImage::Format_Grayscale8);
    punto.fill(0);
    for (int k = 0; k < 20000; ++k)
        imagenes.imagenes.append({QStringLiteral("LOGO"), punto, 0, 0});
    for (int k = 0; k < 10; ++k) {
        imagenes.bandas.push_back({TipoBanda::Texto, 0, {QStringLiteral("x")}, {}});
        imagenes.bandas.push_back({TipoBanda::SaltoPagina, 0, {}, {}});
    }
    QTemporaryDir dir;
    for (const Documento *d : {&lineas, &imagenes}) {
        const QString destino = dir.filePath(QStringLiteral("repetido.rpt"));
        QString error;
        EXPECT_FALSE(guardarReporte(*d, destino, error));
        EXPECT_EQ(error, QStringLiteral("El reporte es demasiado grande para guardarlo como reporte."));
        EXPECT_FALSE(QFile::exists(destino));
    }
}

namespace {

// A template of the program's own with every text marked to wrap, written in `dir`.
QString plantillaAjustada(const QTemporaryDir &dir, const QString &nombre)
{
    QFile original(QStringLiteral(VALDRIX_REPORTES "/") + nombre + QStringLiteral(".rpt"));
    EXPECT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray texto = original.readAll();
    for (const char *seccion : {"[Reporte]\n", "[Grupo]\n", "[Columna]\n"})
        texto.replace(seccion, QByteArray(seccion) + "Ajustar = Si\n");
    QFile copia(dir.filePath(nombre + QStringLiteral(".rpt")));
    EXPECT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(texto);
    return copia.fileName();
}

} // namespace

// Large reports of the program's own, the received and the own cheques over ten thousand rows
// with details long enough to wrap, as printed and with every text wrapped, are saved, open again
// and export whole.
TEST(ReporteGuardado, UnReporteGrandeDelProgramaSeReabreYSeExporta)
{
    constexpr int kFilas = 10000;
    EmpresaPrueba empresa;
    empresa.ejecutar(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
        "INSERT INTO MV_CHEQUESTERCEROS (IdBanco, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, DETALLE, FECHA, VENCIMIENTO, "
        "IMPORTE, CLEARING, UNEGOCIO, ESTADO) "
        "SELECT CASE k % 4 WHEN 0 THEN '011' WHEN 1 THEN '007' WHEN 2 THEN '072' ELSE '285' END, "
        "printf('%04d-%08d', k % 7 + 1, 40000000 + k), printf('%6d', 101 + k % 5), "
        "printf('Cobranza factura A 0001-%08d y siguientes de la zona norte, entrega a cargo del comprador', k), "
        "date('2024-01-01', '+' || (k % 365) || ' days'), "
        "date('2024-02-01', '+' || (k % 400) || ' days'), (k * 7919 % 10000000) / 100.0, 48, '   1', 'C' FROM n").arg(kFilas));
    empresa.ejecutar(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
        "INSERT INTO MV_CHEQUESPROPIOS (CUENTA, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, CUENTADESTINO, DETALLE, FECHA, "
        "VENCIMIENTO, IMPORTE, UNEGOCIO, FechaConc, TJ_Autorizo) "
        "SELECT CASE k % 2 WHEN 0 THEN '1101' ELSE '1102' END, printf('0001-%08d', 70000000 + k), '  2001', '  2001', "
        "printf('Pago facturas 0003-%08d y siguientes, fletes incluidos', k), "
        "date('2024-01-01', '+' || (k % 365) || ' days'), date('2024-02-01', '+' || (k % 400) || ' days'), "
        "(k * 7919 % 10000000) / 100.0, '   1', NULL, '0' FROM n").arg(kFilas));
    ado::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;").arg(empresa.server(), empresa.dbName())));
    QTemporaryDir dir;
    for (const QString nombre : {QStringLiteral("RP_CHEQUESRECIBIDOS"), QStringLiteral("RP_CHEQUESEMITIDOS")})
        for (const bool ajustada : {false, true}) {
            SCOPED_TRACE(nombre.toStdString() + (ajustada ? " ajustada" : ""));
            report::Ejecucion e;
            e.plantilla = ajustada ? plantillaAjustada(dir, nombre) : QStringLiteral(VALDRIX_REPORTES "/") + nombre + QStringLiteral(".rpt");
            e.formulas = {QStringLiteral("Empresa = 'Comercial del Plata S.A.'"), QStringLiteral("Parametros = 'Todos los cheques'")};
            Documento doc;
            QString error;
            ASSERT_TRUE(report::ejecutarReporte(cn, e, doc, error)) << error.toStdString();
            ASSERT_GT(doc.bandas.size(), std::size_t(kFilas));

            const QString guardado = dir.filePath(QStringLiteral("GUARDADO.RPT"));
            ASSERT_TRUE(guardarReporte(doc, guardado, error)) << error.toStdString();
            Documento leido;
            ASSERT_TRUE(abrirReporteGuardado(guardado, leido, error)) << error.toStdString();
            ASSERT_EQ(leido.bandas.size(), doc.bandas.size());
            const QString pdf = dir.filePath(QStringLiteral("GUARDADO.pdf"));
            ASSERT_TRUE(escribirPdf(leido, pdf, error)) << error.toStdString();
            const QStringList paginas = prueba::paginasPdf(pdf);
            // Its layout and drawing ask for well under the bound of 8 steps a byte, wrapped or not.
            const Paginador paginador(doc);
            EXPECT_LT(paginador.trabajo(), 4 * quint64(QFileInfo(guardado).size()));
            ASSERT_EQ(paginas.size(), paginador.paginas());
            EXPECT_TRUE(paginas.last().contains(doc.bandas.back().celdas.last())) << paginas.last().toStdString();
        }
}

namespace {

// The body of a document without values, pictures or sub-reports, as a program of `version`
// writes it: a hostile author's own writer.
QByteArray cuerpoDe(const Documento &d, quint32 version)
{
    QByteArray b;
    QDataStream o(&b, QIODevice::WriteOnly);
    o.setVersion(QDataStream::Qt_6_4);
    o << d.nombre << d.titulo << d.encabezado << d.pie;
    o << qint32(QPageSize::A4) << QSizeF(210, 297) << QString() << qint32(0) << d.margenesMm;
    if (version >= 4)
        o << d.ajustar;
    o << quint32(d.columnas.size());
    for (const Columna &c : d.columnas) {
        o << c.titulo << c.anchoMm << qint32(c.alineacion);
        if (version >= 3)
            o << c.ajustar;
    }
    o << quint64(d.bandas.size());
    for (const Banda &banda : d.bandas) {
        o << quint8(banda.tipo) << qint32(banda.nivel);
        if (version >= 3)
            o << banda.ajustar;
        if (version >= 5)
            o << banda.conSiguiente;
        o << banda.celdas << quint32(0);
    }
    if (version >= 2)
        o << qint32(0);
    o << quint32(0) << quint32(0);
    return b;
}

struct Costoso {
    const char *nombre;
    Documento documento;
    quint32 version;
};

// One wrapped column holding one word of `largo` characters.
Documento palabraLarga(int largo, double anchoMm, int bandas = 1)
{
    Documento d;
    d.columnas = {{QStringLiteral("Texto"), anchoMm, Alineacion::Izquierda, true}};
    const QString palabra(largo, u'W');
    for (int k = 0; k < bandas; ++k)
        d.bandas.push_back({TipoBanda::Detalle, 0, {palabra}, {}});
    return d;
}

// A run of `n` group captions (or footers after a row, or rows that keep with the next) before
// one row.
Documento corridaDeRotulos(int n, bool ajustar, TipoBanda tipo, bool conSiguiente = false)
{
    Documento d;
    d.columnas = {{QStringLiteral("Texto"), 30, Alineacion::Izquierda, ajustar}};
    if (tipo == TipoBanda::PieGrupo)
        d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("fila")}, {}});
    for (int k = 0; k < n; ++k)
        d.bandas.push_back({tipo, 0, {QString()}, {}, false, conSiguiente});
    if (tipo == TipoBanda::EncabezadoGrupo)
        d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("fila")}, {}});
    return d;
}

// One cell of `largo` blanks or line breaks and an "x", in a column that wraps or cuts.
Documento celdaDeBlancos(int largo, QChar blanco, bool ajustar)
{
    Documento d;
    d.columnas = {{QStringLiteral("Texto"), 60, Alineacion::Izquierda, ajustar}};
    d.bandas.push_back({TipoBanda::Detalle, 0, {QString(largo, blanco) + u'x'}, {}});
    return d;
}

QList<Costoso> archivosCostosos()
{
    Documento blancas;
    // A name that does not compress raises the file's size, and with it the bound.
    QString nombre;
    quint32 semilla = 1;
    for (int k = 0; k < 90000; ++k) {
        semilla = semilla * 1103515245u + 12345u;
        nombre += QChar(u'A' + int(semilla >> 16) % 26);
    }
    blancas.nombre = nombre;
    for (int k = 0; k < 250000; ++k)
        blancas.columnas.append({QString(), 0, Alineacion::Izquierda});
    blancas.bandas.push_back({TipoBanda::Detalle, 0, QStringList(250000, QString()) << QStringLiteral("x"), {}});
    blancas.bandas.back().celdas[0] = QStringLiteral("inicio");
    Documento encabezado;
    encabezado.encabezado = QStringList(5000000, QStringLiteral("x"));
    for (int k = 0; k < 2000; ++k)
        encabezado.bandas.push_back({TipoBanda::Texto, 0, {QStringLiteral("x")}, {}});
    return {
        {"palabra de 400 en 0 mm", palabraLarga(400, 0), 3},
        {"palabra de 800 en 0 mm", palabraLarga(800, 0), 3},
        {"palabra de 1.600 en 0 mm", palabraLarga(1600, 0), 3},
        {"palabra de 1.600 en 18 mm", palabraLarga(1600, 18), 3},
        {"1.000 palabras de 3.200 en 0 mm", palabraLarga(3200, 0, 1000), 3},
        {"150.000 rotulos sin ajuste", corridaDeRotulos(150000, false, TipoBanda::EncabezadoGrupo), 2},
        {"55.000 rotulos con una columna que ajusta", corridaDeRotulos(55000, true, TipoBanda::EncabezadoGrupo), 3},
        {"55.000 pies con una columna que ajusta", corridaDeRotulos(55000, true, TipoBanda::PieGrupo), 3},
        {"55.000 filas que van con la siguiente", corridaDeRotulos(55000, true, TipoBanda::Detalle, true), 5},
        {"250.000 columnas en blanco", blancas, 3},
        {"500.000 blancos y una x sin ajuste", celdaDeBlancos(500000, u' ', false), 4},
        {"300.000 blancos y una x con ajuste", celdaDeBlancos(300000, u' ', true), 4},
        {"1.000.000 de saltos de linea con ajuste", celdaDeBlancos(1000000, u'\n', true), 4},
        {"5 millones de lineas de encabezado sobre 2.000 bandas", encabezado, 4},
    };
}

} // namespace

// Files of a few hundred bytes to 100 KB whose layout once took minutes to weeks: a long word in a
// narrow wrapped column, long runs of captions or footers, a quarter of a million blank columns, a
// cell of hundreds of thousands of blanks or a million line breaks, millions of head lines.
// Each opens and draws, or ends in the damaged-report message; and the layout's own count of what
// it measured, made and walked, which the opening holds against the file's size, stays within a
// fixed multiple of that size, whether the file opens or not.
TEST(ReporteGuardado, UnArchivoCostosoDeDibujarSeAbreYDibujaOTerminaEnElMensaje)
{
    QTemporaryDir dir;
    for (const Costoso &c : archivosCostosos()) {
        SCOPED_TRACE(c.nombre);
        const QByteArray archivo = archivoConCuerpo(qCompress(cuerpoDe(c.documento, c.version), 9), c.version);
        EXPECT_GT(archivo.size(), 100);
        EXPECT_LT(archivo.size(), 100 * 1024);
        const QString ruta = dir.filePath(QStringLiteral("costoso.rpt"));
        escribir(ruta, archivo);
        Documento leido;
        QString error;
        const quint64 cota = 8 * quint64(archivo.size()) + 50000;
        const Paginador medido(c.documento, cota);
        EXPECT_LE(medido.trabajo(), 3 * cota);
        if (abrirReporteGuardado(ruta, leido, error)) {
            EXPECT_FALSE(medido.agotado());
            ASSERT_TRUE(escribirPdf(leido, dir.filePath(QStringLiteral("costoso.pdf")), error)) << error.toStdString();
        } else {
            EXPECT_TRUE(medido.agotado());
            EXPECT_EQ(error, mensajeDanado(ruta));
        }
    }
}

// A run of blanks or line breaks in a cell, wrapped or cut, costs its length at every step: the
// number test, wrapping, drawing. Doubling it from 16,000 doubles the layout's count, and the
// saved file opens and draws, or ends in the damaged-report message, at every length. What the
// doubling costs in time is measured by the DibujoCorrida and AbrirCorrida benchmarks.
TEST(ReporteGuardado, DuplicarUnaCorridaDeBlancosDuplicaSuCuenta)
{
    const struct {
        const char *nombre;
        QChar blanco;
        bool ajustar;
    } corridas[] = {
        {"blancos sin ajuste", u' ', false},
        {"blancos con ajuste", u' ', true},
        {"saltos de linea sin ajuste", u'\n', false},
        {"saltos de linea con ajuste", u'\n', true},
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("corrida.rpt"));
    const QString pdf = dir.filePath(QStringLiteral("corrida.pdf"));
    constexpr int kMenor = 16000, kMayor = 256000;
    for (const auto &c : corridas) {
        std::uint64_t cuentaAntes = 0;
        for (int largo = kMenor; largo <= kMayor; largo *= 2) {
            SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(largo));
            const Documento d = celdaDeBlancos(largo, c.blanco, c.ajustar);
            escribir(ruta, archivoConCuerpo(qCompress(cuerpoDe(d, 4), 9), 4));
            const std::uint64_t cuenta = Paginador(d).trabajo();
            Documento leido;
            QString error;
            if (abrirReporteGuardado(ruta, leido, error))
                EXPECT_TRUE(escribirPdf(leido, pdf, error)) << error.toStdString();
            else
                EXPECT_EQ(error, mensajeDanado(ruta));
            if (cuentaAntes > 0) {
                EXPECT_GE(double(cuenta) / double(cuentaAntes), 1.8);
                EXPECT_LE(double(cuenta) / double(cuentaAntes), 2.2);
            }
            cuentaAntes = cuenta;
        }
    }
}

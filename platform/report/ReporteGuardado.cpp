// A saved report: the finished document with its rows, so it re-opens and exports without the
// database. It holds only what was printed: no connection text, no credential.
//
// Layout: the 10-byte signature "\x89VXRPT\r\n\x1A\n" (a non-text first byte tells it from a
// text template; the CR LF and Ctrl-Z catch a copy mangled as text), then big-endian: format
// version (quint32), length of the body (quint64), SHA-256 of the body (32 bytes), and the body:
// the document written with QDataStream (Qt 6.4) and compressed with qCompress. Version 2 adds,
// after each document's bands, how many of them print above the column headings, and to each
// image whether it stands under the one before it; files of version 1 still open, without them.
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Medidas.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"

#include "platform/vb/Importe.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <zlib.h>

#include <cmath>

namespace report {

namespace {

const QByteArray kFirma = QByteArrayLiteral("\x89VXRPT\r\n\x1A\n");
constexpr quint32 kVersion = 2;
constexpr int kProfundidadMaxima = 32; // sub-reports inside sub-reports
// Largest body, uncompressed: some 150,000 rows of a dozen columns. Reading a body takes up
// to a few times its size, so a file from outside cannot ask for more than this allows.
constexpr quint64 kCuerpoMaximo = 64 * 1024 * 1024;

// Tags of the typed values of a band.
enum : quint8 { kNulo, kTexto, kEntero, kReal, kImporte, kFecha, kFechaHora, kLogico };

void escribirValor(QDataStream &o, const QVariant &v)
{
    switch (tipoValor(v)) {
    case TipoValor::Nulo:
        o << quint8(kNulo);
        return;
    case TipoValor::Importe:
        o << quint8(kImporte) << qint64(v.value<vb::Importe>().diezMilesimas());
        return;
    case TipoValor::Entero:
        o << quint8(kEntero) << v.toLongLong();
        return;
    case TipoValor::Real:
        o << quint8(kReal) << v.toDouble();
        return;
    case TipoValor::Fecha:
        o << quint8(kFecha) << v.toDate();
        return;
    case TipoValor::FechaHora:
        o << quint8(kFechaHora) << v.toDateTime();
        return;
    case TipoValor::Logico:
        o << quint8(kLogico) << v.toBool();
        return;
    case TipoValor::Texto:
        break;
    }
    o << quint8(kTexto) << v.toString();
}

QVariant leerValor(QDataStream &i)
{
    quint8 tag = 0;
    i >> tag;
    switch (tag) {
    case kNulo:
        return {};
    case kTexto: {
        QString t;
        i >> t;
        return t;
    }
    case kEntero: {
        qint64 n = 0;
        i >> n;
        return QVariant::fromValue(n);
    }
    case kReal: {
        double d = 0;
        i >> d;
        return d;
    }
    case kImporte: {
        qint64 n = 0;
        i >> n;
        return QVariant::fromValue(vb::Importe::fromDiezMilesimas(n));
    }
    case kFecha: {
        QDate d;
        i >> d;
        return d;
    }
    case kFechaHora: {
        QDateTime d;
        i >> d;
        return d;
    }
    case kLogico: {
        bool b = false;
        i >> b;
        return b;
    }
    default:
        i.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
}

void escribirDocumento(QDataStream &o, const Documento &d)
{
    o << d.nombre << d.titulo << d.encabezado << d.pie;
    o << qint32(d.tamanio.id()) << d.tamanio.size(QPageSize::Millimeter) << d.tamanio.name();
    o << qint32(d.orientacion) << d.margenesMm;
    o << quint32(d.columnas.size());
    for (const Columna &c : d.columnas)
        o << c.titulo << c.anchoMm << qint32(c.alineacion);
    o << quint64(d.bandas.size());
    for (const Banda &b : d.bandas) {
        o << quint8(b.tipo) << qint32(b.nivel) << b.celdas << quint32(b.valores.size());
        for (const QVariant &v : b.valores)
            escribirValor(o, v);
    }
    o << qint32(d.bandasCabecera);
    o << quint32(d.imagenes.size());
    for (const ImagenReporte &img : d.imagenes)
        o << img.nombre << img.imagen << img.anchoMm << img.altoMm << img.debajo;
    o << quint32(d.subreportes.size());
    for (const Documento &sub : d.subreportes)
        escribirDocumento(o, sub);
}

// Fewest bytes each item takes in the body (a QString is at least its 4-byte length), so a count
// read from the file is held against what the bytes left could really hold.
constexpr quint64 kBytesTexto = 4;
constexpr quint64 kBytesColumna = kBytesTexto + 8 + 4;
constexpr quint64 kBytesBanda = 1 + 4 + 4 + 4;
constexpr quint64 kBytesValor = 1;
constexpr quint64 kBytesImagen = kBytesTexto + 4 + 8 + 8;
constexpr quint64 kBytesDocumento = 4 * kBytesTexto + 4 + 16 + kBytesTexto + 4 + 32 + 4 + 8 + 4 + 4;
// Group depth of a band: its indent must stay on the page.
constexpr qint32 kNivelMaximo = 255;

bool cuenta(QDataStream &i, quint64 leido, quint64 bytesPorItem, quint64 &n)
{
    n = leido;
    if (i.status() != QDataStream::Ok || n > quint64(i.device()->bytesAvailable()) / bytesPorItem) {
        i.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// QDataStream would reserve room for the count it reads before reading a single item.
bool leerLista(QDataStream &i, QStringList &lista)
{
    quint32 n32 = 0;
    quint64 n = 0;
    i >> n32;
    if (!cuenta(i, n32, kBytesTexto, n))
        return false;
    lista.clear();
    lista.reserve(qsizetype(n));
    for (quint64 k = 0; k < n && i.status() == QDataStream::Ok; ++k) {
        QString t;
        i >> t;
        lista.append(t);
    }
    return i.status() == QDataStream::Ok;
}

bool medida(double mm)
{
    return std::isfinite(mm) && mm >= 0 && mm <= kMedidaMaximaMm;
}

bool leerDocumento(QDataStream &i, Documento &d, int profundidad, quint32 version)
{
    if (profundidad > kProfundidadMaxima)
        return false;
    i >> d.nombre >> d.titulo;
    if (!leerLista(i, d.encabezado) || !leerLista(i, d.pie))
        return false;
    qint32 idPagina = 0, orientacion = 0;
    QSizeF papelMm;
    QString nombrePapel;
    i >> idPagina >> papelMm >> nombrePapel >> orientacion >> d.margenesMm;
    if (idPagina > QPageSize::Custom || idPagina < 0 || orientacion < 0 || orientacion > 1)
        return false;
    const QMarginsF &m = d.margenesMm;
    if (!medida(papelMm.width()) || !medida(papelMm.height()) || papelMm.isEmpty() || !medida(m.left()) || !medida(m.top())
        || !medida(m.right()) || !medida(m.bottom()))
        return false;
    d.tamanio = idPagina == QPageSize::Custom ? QPageSize(papelMm, QPageSize::Millimeter, nombrePapel)
                                              : QPageSize(QPageSize::PageSizeId(idPagina));
    d.orientacion = QPageLayout::Orientation(orientacion);

    quint32 n32 = 0;
    quint64 n = 0;
    i >> n32;
    if (!cuenta(i, n32, kBytesColumna, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        Columna c;
        qint32 a = 0;
        i >> c.titulo >> c.anchoMm >> a;
        if (a < 0 || a > qint32(Alineacion::Derecha) || !medida(c.anchoMm))
            return false;
        c.alineacion = Alineacion(a);
        d.columnas.append(c);
    }
    quint64 bandas = 0;
    i >> bandas;
    if (!cuenta(i, bandas, kBytesBanda, n))
        return false;
    d.bandas.reserve(n);
    for (quint64 k = 0; k < n && i.status() == QDataStream::Ok; ++k) {
        Banda b;
        quint8 tipo = 0;
        qint32 nivel = 0;
        i >> tipo >> nivel;
        if (!leerLista(i, b.celdas))
            return false;
        i >> n32;
        quint64 valores = 0;
        if (tipo > quint8(TipoBanda::SaltoPagina) || nivel < 0 || nivel > kNivelMaximo
            || !cuenta(i, n32, kBytesValor, valores))
            return false;
        b.tipo = TipoBanda(tipo);
        b.nivel = nivel;
        for (quint64 v = 0; v < valores; ++v)
            b.valores.append(leerValor(i));
        d.bandas.push_back(std::move(b));
    }
    if (version >= 2) {
        qint32 cabecera = 0;
        i >> cabecera;
        if (cabecera < 0 || quint64(cabecera) > d.bandas.size())
            return false;
        d.bandasCabecera = cabecera;
    }
    i >> n32;
    if (!cuenta(i, n32, kBytesImagen, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        ImagenReporte img;
        i >> img.nombre >> img.imagen >> img.anchoMm >> img.altoMm;
        if (version >= 2)
            i >> img.debajo;
        if (!medida(img.anchoMm) || !medida(img.altoMm))
            return false;
        d.imagenes.append(img);
    }
    i >> n32;
    if (!cuenta(i, n32, kBytesDocumento, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        Documento sub;
        if (!leerDocumento(i, sub, profundidad + 1, version))
            return false;
        d.subreportes.append(std::move(sub));
    }
    return i.status() == QDataStream::Ok;
}

// The body as qCompress left it: its size (4 bytes, big-endian), then a zlib stream. The size is
// held against the cap before any memory is taken, and the stream must give exactly that much.
bool inflar(const QByteArray &comprimido, QByteArray &cuerpo)
{
    if (comprimido.size() < 4)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(comprimido.constData());
    const quint32 largo = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    // Deflate expands at most 1032 to 1: a larger size is a lie, refused before taking memory.
    if (largo == 0 || largo > kCuerpoMaximo || largo > quint64(comprimido.size() - 4) * 1032 + 1024)
        return false;
    cuerpo.resize(qsizetype(largo));
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef *>(p + 4);
    z.avail_in = uInt(comprimido.size() - 4);
    z.next_out = reinterpret_cast<Bytef *>(cuerpo.data());
    z.avail_out = uInt(largo);
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
}

QString nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

} // namespace

bool guardarReporte(const Documento &doc, const QString &ruta, QString &error)
{
    QByteArray cuerpo;
    {
        QDataStream o(&cuerpo, QIODevice::WriteOnly);
        o.setVersion(QDataStream::Qt_6_4);
        escribirDocumento(o, doc);
    }
    if (quint64(cuerpo.size()) > kCuerpoMaximo) {
        error = QStringLiteral("El reporte es demasiado grande para guardarlo (más de %1 MB); guárdelo como PDF o "
                               "planilla.")
                    .arg(kCuerpoMaximo / (1024 * 1024));
        return false;
    }
    cuerpo = qCompress(cuerpo);
    QByteArray archivo = kFirma;
    {
        QDataStream o(&archivo, QIODevice::Append);
        o << kVersion << quint64(cuerpo.size());
    }
    archivo += QCryptographicHash::hash(cuerpo, QCryptographicHash::Sha256);
    archivo += cuerpo;
    return escribirArchivo(ruta, archivo, error);
}

bool esReporteGuardado(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(kFirma.size()) == kFirma;
}

bool abrirReporteGuardado(const QString &ruta, Documento &doc, QString &error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se pudo abrir el archivo «%1»: %2").arg(nativa(ruta), f.errorString());
        return false;
    }
    if (f.read(kFirma.size()) != kFirma) {
        error = QStringLiteral("El archivo «%1» no es un reporte guardado.").arg(nativa(ruta));
        return false;
    }
    const QString danado = QStringLiteral("El reporte guardado «%1» está dañado o incompleto.").arg(nativa(ruta));
    QDataStream cabecera(&f);
    quint32 version = 0;
    quint64 largo = 0;
    cabecera >> version >> largo;
    if (cabecera.status() != QDataStream::Ok) {
        error = danado;
        return false;
    }
    if (version < 1 || version > kVersion) {
        error = QStringLiteral("El reporte guardado «%1» fue escrito por otra versión del programa y no se puede abrir.")
                    .arg(nativa(ruta));
        return false;
    }
    const QByteArray resumen = f.read(32);
    if (largo != quint64(f.bytesAvailable()) || largo > kCuerpoMaximo) {
        error = danado;
        return false;
    }
    const QByteArray comprimido = f.readAll();
    if (QCryptographicHash::hash(comprimido, QCryptographicHash::Sha256) != resumen) {
        error = danado;
        return false;
    }
    QByteArray cuerpo;
    if (!inflar(comprimido, cuerpo)) {
        error = danado;
        return false;
    }
    QDataStream i(cuerpo);
    i.setVersion(QDataStream::Qt_6_4);
    Documento leido;
    if (!leerDocumento(i, leido, 0, version) || !i.atEnd()) {
        error = danado;
        return false;
    }
    doc = std::move(leido);
    return true;
}

} // namespace report

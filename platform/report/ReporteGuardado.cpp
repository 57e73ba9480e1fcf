// A saved report: the finished document with its rows, so it re-opens and exports without the
// database. It holds only what was printed: no connection text, no credential.
//
// Layout: the 10-byte signature "\x89VXRPT\r\n\x1A\n" (a non-text first byte tells it from a
// text template; the CR LF and Ctrl-Z catch a copy mangled as text), then big-endian: format
// version (quint32), length of the body (quint64), SHA-256 of the body (32 bytes), and the body:
// the document written with QDataStream (Qt 6.4) and compressed with qCompress. Version 2 adds,
// after each document's bands, how many of them print above the column headings, and to each
// image whether it stands under the one before it; version 3 adds to each column and each band
// whether its texts run on in further lines; version 4 adds, after each document's margins,
// whether its title, header and footer lines do; version 5 adds to each band whether it keeps with
// the band after it. Older files still open, without what they lack.
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Medidas.h"
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"

#include "platform/vb/Importe.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

const QByteArray kFirma = QByteArrayLiteral("\x89VXRPT\r\n\x1A\n");
constexpr quint32 kVersion = 5;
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

void escribirDocumento(QDataStream &o, const Documento &d)
{
    o << d.nombre << d.titulo << d.encabezado << d.pie;
    o << qint32(d.tamanio.id()) << d.tamanio.size(QPageSize::Millimeter) << d.tamanio.name();
    o << qint32(d.orientacion) << d.margenesMm << d.ajustar;
    o << quint32(d.columnas.size());
    for (const Columna &c : d.columnas)
        o << c.titulo << c.anchoMm << qint32(c.alineacion) << c.ajustar;
    o << quint64(d.bandas.size());
    for (const Banda &b : d.bandas) {
        o << quint8(b.tipo) << qint32(b.nivel) << b.ajustar << b.conSiguiente << b.celdas << quint32(b.valores.size());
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

// All the memory opening one report may take: its body and the document read from it. Each item
// is taken from it before it is allocated, so a few bytes on disk cannot ask for far more (a
// one-byte null value becomes a variant of 32 bytes, a small PNG a large picture).
constexpr quint64 kMemoriaMaxima = 512 * 1024 * 1024;
// Each side of a picture, and the pixels of all the pictures of a report together.
constexpr quint32 kLadoImagenMaximo = 8192;
constexpr quint64 kPixelesMaximos = 64 * 1024 * 1024;
// What one block on the heap costs beyond its content (allocator and Qt's own header).
constexpr quint64 kBloque = 48;
// A date and time may keep a private part with its time zone.
constexpr quint64 kCosteFechaHora = 128;
// A document's page size and its own bookkeeping.
constexpr quint64 kCosteDocumento = 512;
// Room kept for what is taken in passing and not counted: a time zone's name read by Qt (at most
// twice the body, in steps of a million characters), a picture's chunks handed to the decoder.
quint64 margenLectura(quint64 cuerpo)
{
    return 2 * cuerpo + 2 * 1024 * 1024;
}

quint64 costeTexto(qsizetype largo)
{
    return largo == 0 ? 0 : kBloque + 2 * (quint64(largo) + 1);
}

quint64 costeLista(quint64 n, quint64 bytesItem)
{
    return n == 0 ? 0 : kBloque + n * bytesItem;
}

quint64 costeImagen(quint32 ancho, quint32 alto, int bitsPorPixel)
{
    return kBloque + (quint64(ancho) * quint64(bitsPorPixel) + 31) / 32 * 4 * alto;
}

quint64 costeValor(TipoValor tipo)
{
    return tipo == TipoValor::FechaHora ? kCosteFechaHora : 0;
}

quint64 costeTextos(const QStringList &lista)
{
    quint64 m = costeLista(quint64(lista.size()), sizeof(QString));
    for (const QString &t : lista)
        m += costeTexto(t.size());
    return m;
}

// Qt reads no picture whose pixels, at 32 bits each, pass its allocation limit.
bool legibleParaQt(quint32 ancho, quint32 alto)
{
    const quint64 limite = quint64(std::max(0, QImageReader::allocationLimit())) * 1024 * 1024;
    return limite == 0 || quint64(ancho) * alto * 4 <= limite;
}

// What reading `d` back will take, counted as the reader counts it; false when a picture is past
// its caps. A PNG picture comes back at least 32 bits a pixel.
bool memoriaAlLeer(const Documento &d, quint64 &memoria, quint64 &pixeles)
{
    memoria += kCosteDocumento + costeTexto(d.nombre.size()) + costeTexto(d.titulo.size()) + costeTextos(d.encabezado)
               + costeTextos(d.pie) + costeTexto(d.tamanio.name().size());
    memoria += costeLista(quint64(d.columnas.size()), sizeof(Columna));
    for (const Columna &c : d.columnas)
        memoria += costeTexto(c.titulo.size());
    memoria += quint64(d.bandas.size()) * sizeof(Banda);
    for (const Banda &b : d.bandas) {
        memoria += costeTextos(b.celdas) + costeLista(quint64(b.valores.size()), sizeof(QVariant));
        for (const QVariant &v : b.valores) {
            const TipoValor tipo = tipoValor(v);
            memoria += costeValor(tipo) + (tipo == TipoValor::Texto ? costeTexto(v.toString().size()) : 0);
        }
    }
    memoria += costeLista(quint64(d.imagenes.size()), sizeof(ImagenReporte));
    for (const ImagenReporte &img : d.imagenes) {
        memoria += costeTexto(img.nombre.size());
        if (img.imagen.isNull())
            continue;
        const auto ancho = quint32(img.imagen.width()), alto = quint32(img.imagen.height());
        pixeles += quint64(ancho) * alto;
        if (ancho > kLadoImagenMaximo || alto > kLadoImagenMaximo || pixeles > kPixelesMaximos
            || !legibleParaQt(ancho, alto))
            return false;
        memoria += costeImagen(ancho, alto, std::max(32, img.imagen.depth()));
    }
    memoria += costeLista(quint64(d.subreportes.size()), sizeof(Documento));
    for (const Documento &sub : d.subreportes)
        if (!memoriaAlLeer(sub, memoria, pixeles))
            return false;
    return true;
}

// The drawing a file may ask for grows with its size, so only a few bytes that ask for far more
// are refused. It is counted by laying the report out as the outputs do (Paginador::trabajo: texts
// measured and drawn by their length, lines made, cells walked, and what each page repeats), and
// the layout stops as soon as the count passes the bound, so checking a hostile file costs no more
// than the bound. A report the program saves asks for well under the bound: the received-cheques
// report, its text columns wrapped, about one step per byte at any number of rows, as its rows,
// pages and bytes grow together. The floor is over a hundred pages of that report, whatever the
// file's size.
constexpr quint64 kTrabajoPorByte = 8;
constexpr quint64 kTrabajoMinimo = 50000;

quint64 trabajoMaximo(quint64 bytesArchivo)
{
    return kTrabajoPorByte * bytesArchivo + kTrabajoMinimo;
}

bool trabajoAdmitido(const Documento &d, quint64 bytesArchivo)
{
    return !Paginador(d, trabajoMaximo(bytesArchivo)).agotado();
}

struct Lectura {
    QDataStream &i;
    const QByteArray &cuerpo;
    quint32 version;
    // The drawing the file may ask for: what the layout surely counts is taken from it as it is
    // read (Paginador::trabajo), so millions of head lines stop long before the layout.
    quint64 pasosLibres;
    quint64 libre = kMemoriaMaxima;
    quint64 pixeles = 0;

    bool pasos(quint64 n)
    {
        if (n > pasosLibres) {
            i.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        pasosLibres -= n;
        return true;
    }

    // Takes `bytes` of what is left before they are allocated; the stream is damaged when they
    // are not there.
    bool tomar(quint64 bytes)
    {
        if (bytes > libre) {
            i.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        libre -= bytes;
        return true;
    }

    quint64 restante() const { return quint64(i.device()->bytesAvailable()); }

    bool bien() const { return i.status() == QDataStream::Ok; }
};

bool cuenta(Lectura &l, quint64 leido, quint64 bytesPorItem, quint64 &n)
{
    n = leido;
    if (!l.bien() || n > l.restante() / bytesPorItem) {
        l.i.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// A text as QDataStream writes it (its length in bytes, then UTF-16 big-endian), taken from the
// budget before its memory is.
bool leerTexto(Lectura &l, QString &t)
{
    quint32 bytes = 0;
    l.i >> bytes;
    if (!l.bien())
        return false;
    if (bytes == 0xFFFFFFFFu) {
        t = QString();
        return true;
    }
    if (bytes % 2 != 0 || bytes > l.restante()) {
        l.i.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (bytes == 0) {
        t = QString(QLatin1StringView(""));
        return true;
    }
    const qsizetype largo = qsizetype(bytes / 2);
    if (!l.tomar(costeTexto(largo)))
        return false;
    t = QString(largo, Qt::Uninitialized);
    if (l.i.readRawData(reinterpret_cast<char *>(t.data()), int(bytes)) != int(bytes)) {
        l.i.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    qFromBigEndian<char16_t>(t.data(), largo, t.data());
    return true;
}

// QDataStream would reserve room for the count it reads before reading a single item. Each item
// takes `pasosPorItem` of the drawing the file may ask for.
bool leerLista(Lectura &l, QStringList &lista, quint64 pasosPorItem = 0)
{
    quint32 n32 = 0;
    quint64 n = 0;
    l.i >> n32;
    if (!cuenta(l, n32, kBytesTexto, n) || !l.tomar(costeLista(n, sizeof(QString))))
        return false;
    lista.clear();
    lista.reserve(qsizetype(n));
    for (quint64 k = 0; k < n; ++k) {
        QString t;
        if (!l.pasos(pasosPorItem) || !leerTexto(l, t))
            return false;
        lista.append(t);
    }
    return true;
}

QVariant leerValor(Lectura &l)
{
    QDataStream &i = l.i;
    quint8 tag = 0;
    i >> tag;
    switch (tag) {
    case kNulo:
        return {};
    case kTexto: {
        QString t;
        leerTexto(l, t);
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
        if (l.tomar(costeValor(TipoValor::FechaHora)))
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

const QByteArray kFirmaPng = QByteArrayLiteral("\x89PNG\r\n\x1A\n");

// Chunks that make the pixels and their colours; the others (texts, profiles) may inflate to
// megabytes and are left out before decoding.
bool trozoDePixeles(QByteArrayView tipo)
{
    for (const char *t : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND", "gAMA", "cHRM", "sRGB"})
        if (tipo == QByteArrayView(t))
            return true;
    return false;
}

// A picture as QDataStream writes a QImage: a non-zero mark, then a PNG. The PNG's chunks are
// walked first, so its size is held against the caps and the budget before any decoding.
bool leerImagen(Lectura &l, QImage &imagen)
{
    qint32 marca = 0;
    l.i >> marca;
    if (!l.bien())
        return false;
    if (marca == 0) {
        imagen = QImage();
        return true;
    }
    const QByteArrayView resto = QByteArrayView(l.cuerpo).sliced(l.i.device()->pos());
    if (!resto.startsWith(kFirmaPng))
        return false;
    QByteArray png = kFirmaPng;
    qsizetype p = kFirmaPng.size();
    quint32 ancho = 0, alto = 0;
    for (bool fin = false; !fin;) {
        if (resto.size() - p < 12)
            return false;
        const quint32 largo = qFromBigEndian<quint32>(resto.data() + p);
        if (largo > quint64(resto.size() - p - 12))
            return false;
        const QByteArrayView tipo = resto.sliced(p + 4, 4);
        if (p == kFirmaPng.size()) {
            if (tipo != QByteArrayView("IHDR") || largo != 13)
                return false;
            ancho = qFromBigEndian<quint32>(resto.data() + p + 8);
            alto = qFromBigEndian<quint32>(resto.data() + p + 12);
            l.pixeles += quint64(ancho) * alto;
            if (ancho == 0 || alto == 0 || ancho > kLadoImagenMaximo || alto > kLadoImagenMaximo
                || l.pixeles > kPixelesMaximos)
                return false;
        }
        fin = tipo == QByteArrayView("IEND");
        if (trozoDePixeles(tipo))
            png += resto.sliced(p, 12 + qsizetype(largo));
        p += 12 + qsizetype(largo);
    }
    QBuffer dispositivo(&png);
    dispositivo.open(QIODevice::ReadOnly);
    QImageReader lector(&dispositivo, "png");
    const QImage::Format formato = lector.imageFormat();
    if (formato == QImage::Format_Invalid || lector.size() != QSize(int(ancho), int(alto))
        || !l.tomar(costeImagen(ancho, alto, QImage::toPixelFormat(formato).bitsPerPixel())))
        return false;
    imagen = lector.read();
    return !imagen.isNull() && l.i.skipRawData(int(p)) == int(p);
}

bool medida(double mm)
{
    return std::isfinite(mm) && mm >= 0 && mm <= kMedidaMaximaMm;
}

bool leerDocumento(Lectura &l, Documento &d, int profundidad)
{
    QDataStream &i = l.i;
    if (profundidad > kProfundidadMaxima || !l.tomar(kCosteDocumento))
        return false;
    // Only the report's own head and footer are drawn; a sub-report prints its title.
    const quint64 pasosCabecera = profundidad == 0 ? 1 : 0;
    if (!leerTexto(l, d.nombre) || !leerTexto(l, d.titulo) || !leerLista(l, d.encabezado, pasosCabecera)
        || !leerLista(l, d.pie, pasosCabecera))
        return false;
    qint32 idPagina = 0, orientacion = 0;
    QSizeF papelMm;
    QString nombrePapel;
    i >> idPagina >> papelMm;
    if (!leerTexto(l, nombrePapel))
        return false;
    i >> orientacion >> d.margenesMm;
    if (l.version >= 4)
        i >> d.ajustar;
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
    if (!cuenta(l, n32, kBytesColumna, n) || !l.tomar(costeLista(n, sizeof(Columna))))
        return false;
    d.columnas.reserve(qsizetype(n));
    for (quint64 k = 0; k < n; ++k) {
        Columna c;
        qint32 a = 0;
        if (!leerTexto(l, c.titulo))
            return false;
        i >> c.anchoMm >> a;
        if (l.version >= 3)
            i >> c.ajustar;
        if (a < 0 || a > qint32(Alineacion::Derecha) || !medida(c.anchoMm))
            return false;
        c.alineacion = Alineacion(a);
        d.columnas.append(c);
    }
    quint64 bandas = 0;
    i >> bandas;
    if (!cuenta(l, bandas, kBytesBanda, n) || !l.tomar(n * sizeof(Banda)))
        return false;
    d.bandas.reserve(n);
    for (quint64 k = 0; k < n && l.bien(); ++k) {
        Banda b;
        quint8 tipo = 0;
        qint32 nivel = 0;
        i >> tipo >> nivel;
        if (l.version >= 3)
            i >> b.ajustar;
        if (l.version >= 5)
            i >> b.conSiguiente;
        const bool salto = tipo == quint8(TipoBanda::SaltoPagina);
        if (!l.pasos(salto ? 0 : 1) || !leerLista(l, b.celdas, salto ? 0 : 1))
            return false;
        i >> n32;
        quint64 valores = 0;
        if (tipo > quint8(TipoBanda::SaltoPagina) || nivel < 0 || nivel > kNivelMaximo
            || !cuenta(l, n32, kBytesValor, valores) || !l.tomar(costeLista(valores, sizeof(QVariant))))
            return false;
        b.tipo = TipoBanda(tipo);
        b.nivel = nivel;
        b.valores.reserve(qsizetype(valores));
        for (quint64 v = 0; v < valores && l.bien(); ++v)
            b.valores.append(leerValor(l));
        d.bandas.push_back(std::move(b));
    }
    if (l.version >= 2) {
        qint32 cabecera = 0;
        i >> cabecera;
        if (cabecera < 0 || quint64(cabecera) > d.bandas.size())
            return false;
        d.bandasCabecera = cabecera;
    }
    i >> n32;
    if (!cuenta(l, n32, kBytesImagen, n) || !l.tomar(costeLista(n, sizeof(ImagenReporte))))
        return false;
    d.imagenes.reserve(qsizetype(n));
    for (quint64 k = 0; k < n; ++k) {
        ImagenReporte img;
        if (!leerTexto(l, img.nombre) || !leerImagen(l, img.imagen))
            return false;
        i >> img.anchoMm >> img.altoMm;
        if (l.version >= 2)
            i >> img.debajo;
        if (!medida(img.anchoMm) || !medida(img.altoMm))
            return false;
        d.imagenes.append(img);
    }
    i >> n32;
    if (!cuenta(l, n32, kBytesDocumento, n) || !l.tomar(costeLista(n, sizeof(Documento))))
        return false;
    d.subreportes.reserve(qsizetype(n));
    for (quint64 k = 0; k < n; ++k) {
        Documento sub;
        if (!leerDocumento(l, sub, profundidad + 1))
            return false;
        d.subreportes.append(std::move(sub));
    }
    return l.bien();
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
    // Nothing is saved that the reader would refuse to open again.
    quint64 memoria = quint64(cuerpo.size()) + margenLectura(quint64(cuerpo.size()));
    quint64 pixeles = 0;
    const QString demasiadoGrande = mensajeDemasiadoGrande();
    if (quint64(cuerpo.size()) > kCuerpoMaximo || !memoriaAlLeer(doc, memoria, pixeles) || memoria > kMemoriaMaxima) {
        error = demasiadoGrande;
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
    if (!trabajoAdmitido(doc, quint64(archivo.size()))) {
        error = demasiadoGrande;
        return false;
    }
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
    QByteArray comprimido = f.readAll();
    if (QCryptographicHash::hash(comprimido, QCryptographicHash::Sha256) != resumen) {
        error = danado;
        return false;
    }
    QByteArray cuerpo;
    if (!inflar(comprimido, cuerpo)) {
        error = danado;
        return false;
    }
    comprimido.clear();
    QDataStream i(cuerpo);
    i.setVersion(QDataStream::Qt_6_4);
    Lectura lectura{i, cuerpo, version, trabajoMaximo(quint64(f.size()))};
    Documento leido;
    if (!lectura.tomar(quint64(cuerpo.size()) + margenLectura(quint64(cuerpo.size())))
        || !leerDocumento(lectura, leido, 0) || !i.atEnd() || !trabajoAdmitido(leido, quint64(f.size()))) {
        error = danado;
        return false;
    }
    doc = std::move(leido);
    return true;
}

} // namespace report

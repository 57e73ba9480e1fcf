// A saved report: the finished document with its rows, so it re-opens and exports without the
// database. It holds only what was printed: no connection text, no credential.
//
// Layout: the 10-byte signature "\x89VXRPT\r\n\x1A\n" (a non-text first byte tells it from a
// text template; the CR LF and Ctrl-Z catch a copy mangled as text), then big-endian: format
// version (quint32), length of the body (quint64), SHA-256 of the body (32 bytes), and the body:
// the document written with QDataStream (Qt 6.4) and compressed with qCompress.
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"

#include "platform/vb/Importe.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace report {

namespace {

const QByteArray kFirma = QByteArrayLiteral("\x89VXRPT\r\n\x1A\n");
constexpr quint32 kVersion = 1;
constexpr int kProfundidadMaxima = 32; // sub-reports inside sub-reports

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
    o << quint32(d.imagenes.size());
    for (const ImagenReporte &img : d.imagenes)
        o << img.nombre << img.imagen << img.anchoMm << img.altoMm;
    o << quint32(d.subreportes.size());
    for (const Documento &sub : d.subreportes)
        escribirDocumento(o, sub);
}

// A count read from the file: no larger than the bytes left, so a damaged count cannot ask
// for more memory than the file could fill.
bool cuenta(QDataStream &i, quint64 leido, quint64 &n)
{
    n = leido;
    if (i.status() != QDataStream::Ok || n > quint64(i.device()->bytesAvailable())) {
        i.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

bool leerDocumento(QDataStream &i, Documento &d, int profundidad)
{
    if (profundidad > kProfundidadMaxima)
        return false;
    i >> d.nombre >> d.titulo >> d.encabezado >> d.pie;
    qint32 idPagina = 0, orientacion = 0;
    QSizeF papelMm;
    QString nombrePapel;
    i >> idPagina >> papelMm >> nombrePapel >> orientacion >> d.margenesMm;
    if (idPagina > QPageSize::Custom || idPagina < 0 || orientacion < 0 || orientacion > 1)
        return false;
    d.tamanio = idPagina == QPageSize::Custom ? QPageSize(papelMm, QPageSize::Millimeter, nombrePapel)
                                              : QPageSize(QPageSize::PageSizeId(idPagina));
    d.orientacion = QPageLayout::Orientation(orientacion);

    quint32 n32 = 0;
    quint64 n = 0;
    i >> n32;
    if (!cuenta(i, n32, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        Columna c;
        qint32 a = 0;
        i >> c.titulo >> c.anchoMm >> a;
        if (a < 0 || a > qint32(Alineacion::Derecha))
            return false;
        c.alineacion = Alineacion(a);
        d.columnas.append(c);
    }
    quint64 bandas = 0;
    i >> bandas;
    if (!cuenta(i, bandas, n))
        return false;
    d.bandas.reserve(n);
    for (quint64 k = 0; k < n && i.status() == QDataStream::Ok; ++k) {
        Banda b;
        quint8 tipo = 0;
        qint32 nivel = 0;
        i >> tipo >> nivel >> b.celdas >> n32;
        quint64 valores = 0;
        if (tipo > quint8(TipoBanda::SaltoPagina) || !cuenta(i, n32, valores))
            return false;
        b.tipo = TipoBanda(tipo);
        b.nivel = nivel;
        for (quint64 v = 0; v < valores; ++v)
            b.valores.append(leerValor(i));
        d.bandas.push_back(std::move(b));
    }
    i >> n32;
    if (!cuenta(i, n32, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        ImagenReporte img;
        i >> img.nombre >> img.imagen >> img.anchoMm >> img.altoMm;
        d.imagenes.append(img);
    }
    i >> n32;
    if (!cuenta(i, n32, n))
        return false;
    for (quint64 k = 0; k < n; ++k) {
        Documento sub;
        if (!leerDocumento(i, sub, profundidad + 1))
            return false;
        d.subreportes.append(std::move(sub));
    }
    return i.status() == QDataStream::Ok;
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
    if (version != kVersion) {
        error = QStringLiteral("El reporte guardado «%1» fue escrito por otra versión del programa y no se puede abrir.")
                    .arg(nativa(ruta));
        return false;
    }
    const QByteArray resumen = f.read(32);
    if (largo != quint64(f.bytesAvailable())) {
        error = danado;
        return false;
    }
    const QByteArray comprimido = f.readAll();
    if (QCryptographicHash::hash(comprimido, QCryptographicHash::Sha256) != resumen) {
        error = danado;
        return false;
    }
    const QByteArray cuerpo = qUncompress(comprimido);
    QDataStream i(cuerpo);
    i.setVersion(QDataStream::Qt_6_4);
    Documento leido;
    if (cuerpo.isEmpty() || !leerDocumento(i, leido, 0) || !i.atEnd()) {
        error = danado;
        return false;
    }
    doc = std::move(leido);
    return true;
}

} // namespace report

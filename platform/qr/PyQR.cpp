/*
 * Turns a voucher's thirteen values into the authority's JSON data, appends its base64 to the
 * object's address and draws that text as a QR code in a grayscale PNG through libqrencode. The
 * local helpers reduce digit texts to JSON numbers and quote free texts, so DatosQR only fills a
 * fixed template. GenerarImagen writes to the file that crearArchivo reserved; that file is
 * deleted by the destructor or by the next crearArchivo.
 */
#include "platform/qr/PyQR.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>

#include <qrencode.h>

#include <memory>

namespace qr {

namespace {

constexpr int kPixelesPorModulo = 4;
constexpr int kMargenModulos = 4; // the quiet zone the readers need

// A digit text as a JSON number: leading zeros dropped; anything else is 0.
QString numero(const QString &texto)
{
    // Any non-digit gives "0". Leading zeros are skipped but never the last character, so "00042"
    // gives "42" and "000" gives "0" rather than an empty text.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    for (const QChar c : t)
        if (!c.isDigit())
            return QStringLiteral("0");
    qsizetype i = 0;
    while (i < t.size() - 1 && t[i] == u'0')
        ++i;
    return t.mid(i);
}

// A zero-padded text with implied decimals as a JSON number: "000000001234550" with 2 is 12345.5.
QString conDecimales(const QString &texto, int decimales)
{
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    if (t.isEmpty())
        return QStringLiteral("0");
    for (const QChar c : t)
        if (!c.isDigit())
            return QStringLiteral("0");
    // Pads to one digit more than the decimals so the integer part is never empty: "5" with 2
    // becomes "005", integer "0", fraction "05", answer "0.05".
    t = t.rightJustified(decimales + 1, u'0');
    const QString entero = numero(t.left(t.size() - decimales));
    QString fraccion = t.right(decimales);
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    const QString valor = fraccion.isEmpty() ? entero : entero + u'.' + fraccion;
    // A value that reduces to "0" drops its sign, so "-000" gives "0", never "-0".
    return negativo && valor != QLatin1String("0") ? u'-' + valor : valor;
}

QString cadena(const QString &texto)
{
    QString t = texto;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just put before each quote.
    t.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + t + u'"';
}

bool escribirPng(const QByteArray &texto, const QString &archivo)
{
    // Version 0 lets the library pick the smallest symbol that holds the text, at level M in 8-bit
    // mode; the unique_ptr frees the code on every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(
        QRcode_encodeString(texto.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!codigo)
        return false;
    // A quiet zone is added on each side: a 21-module code gives (21 + 8) * 4 = 116 pixels.
    const int lado = (codigo->width + 2 * kMargenModulos) * kPixelesPorModulo;
    QImage imagen(lado, lado, QImage::Format_Grayscale8);
    imagen.fill(255);
    for (int y = 0; y < codigo->width; ++y)
        for (int x = 0; x < codigo->width; ++x) {
            // The lowest bit of each byte marks a dark module; light ones keep the white fill.
            if (!(codigo->data[y * codigo->width + x] & 1))
                continue;
            for (int dy = 0; dy < kPixelesPorModulo; ++dy) {
                uchar *linea = imagen.scanLine((y + kMargenModulos) * kPixelesPorModulo + dy);
                for (int dx = 0; dx < kPixelesPorModulo; ++dx)
                    linea[(x + kMargenModulos) * kPixelesPorModulo + dx] = 0;
            }
        }
    return imagen.save(archivo, "PNG");
}

} // namespace

QString DatosQR(qint16 ver, const QString &fecha, const QString &cuit, qint32 ptoVta, qint32 tipoCmp, qint32 nroCmp,
                const QString &importe, const QString &moneda, const QVariant &ctz, qint16 tipoDocRec,
                const QString &nroDocRec, const QString &tipoCodAut, const QString &codAut)
{
    // A rate given as text has six implied decimals; any other variant is written whole through
    // toLongLong.
    const bool ctzTexto = ctz.typeId() == QMetaType::QString;
    // The multi-value arg takes at most nine values, so the second arg fills %10 to %13, then the
    // lowest placeholders left.
    return QStringLiteral("{\"ver\":%1,\"fecha\":%2,\"cuit\":%3,\"ptoVta\":%4,\"tipoCmp\":%5,\"nroCmp\":%6,"
                          "\"importe\":%7,\"moneda\":%8,\"ctz\":%9,\"tipoDocRec\":%10,\"nroDocRec\":%11,"
                          "\"tipoCodAut\":%12,\"codAut\":%13}")
        .arg(QString::number(ver), cadena(fecha), numero(cuit), QString::number(ptoVta), QString::number(tipoCmp),
             QString::number(nroCmp), conDecimales(importe, 2), cadena(moneda),
             ctzTexto ? conDecimales(ctz.toString(), 6) : QString::number(ctz.toLongLong()))
        .arg(QString::number(tipoDocRec), numero(nroDocRec), cadena(tipoCodAut), numero(codAut));
}

PyQR::PyQR() = default;

PyQR::~PyQR()
{
    if (!m_archivo.isEmpty())
        QFile::remove(m_archivo);
}

QString PyQR::crearArchivo()
{
    if (!m_archivo.isEmpty())
        QFile::remove(m_archivo);
    // Qt names no folder for a TMPDIR it cannot resolve: then no image, never one at the root.
    const QString temporal = QDir::tempPath();
    QTemporaryFile archivo(temporal + QStringLiteral("/qr_XXXXXX.png"));
    // With autoremove off the file outlives this object and later receives the image.
    archivo.setAutoRemove(false);
    m_archivo = !temporal.isEmpty() && archivo.open() ? archivo.fileName() : QString();
    return m_archivo;
}

QString PyQR::GenerarImagen(qint16 ver, const QString &fecha, const QString &cuit, qint32 ptoVta, qint32 tipoCmp,
                            qint32 nroCmp, const QString &importe, const QString &moneda, const QVariant &ctz,
                            qint16 tipoDocRec, const QString &nroDocRec, const QString &tipoCodAut,
                            const QString &codAut)
{
    if (codAut.trimmed().isEmpty() || m_archivo.isEmpty())
        return QString();
    const QString datos = DatosQR(ver, fecha, cuit, ptoVta, tipoCmp, nroCmp, importe, moneda, ctz, tipoDocRec,
                                  nroDocRec, tipoCodAut, codAut);
    // The QR holds the address and then the base64 of the JSON's UTF-8 bytes; the same text is
    // answered once the PNG is saved.
    const QString texto = m_direccion + QString::fromLatin1(datos.toUtf8().toBase64());
    return escribirPng(texto.toUtf8(), m_archivo) ? texto : QString();
}

} // namespace qr

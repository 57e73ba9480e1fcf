/*
 * Uploads a file over HTTPS as a one-part multipart form into a server path made of customer code,
 * folder and file name. Helpers build the query encoding, turn URL pieces into file names, and
 * make the boundary and body. uploadAdjuntoWeb checks the settings and the FTP client, names the
 * file, sets the public link and calls SubirArchivoHTTPS, which reads the file and posts it.
 */
#include "sending/SubidaWeb.h"

#include "core/config/Configuracion.h"
#include "core/config/FechaServidor.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Profile.h"
#include "platform/net/HttpGet.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Texto.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace {

const QString kError = QStringLiteral("Error");

// Certificate authorities of the upload server, when it does not use the system's (a PEM file).
QString certificadosSubida()
{
    // The ini file is looked up by name without regard to case in the application folder. Its key
    // "Certificados" in group "SubidaWeb" gives an empty string when absent.
    return maker::getProfileString(vb::findFileNoCase(vb::appPath(), QStringLiteral("tz418vk.ini")),
                                   QStringLiteral("SubidaWeb"), QStringLiteral("Certificados"), QString())
        .trimmed();
}

// A name inside the part header's quotes: nothing in it can close the quotes or start a line.
QString nombreEnCabecera(QString nombre)
{
    // Quote, CR and LF each become "_", so a name like a"b.pdf is sent as a_b.pdf.
    for (QChar c : {u'"', u'\r', u'\n'})
        nombre.replace(c, u'_');
    return nombre;
}

void avisar(bool silencioso, const QString &texto, int icono, const QString &titulo)
{
    if (!silencioso)
        ui::MsgBox(texto, icono, titulo);
}

} // namespace

QString ServidorSubida()
{
    const QString host = vb::Trim(Cfg(QStringLiteral("SubidaWebHost")));
    // A setting that trims to empty falls back to the built-in host.
    return QStringLiteral("https://") + (host.isEmpty() ? QStringLiteral("archivos.brivola.com.ar") : host);
}

QString PaginaSubida()
{
    const QString pagina = vb::Trim(Cfg(QStringLiteral("SubidaWebPagina")));
    return pagina.isEmpty() ? QStringLiteral("subir_archivo.php") : pagina;
}

QString URLEncode(const QString &str)
{
    // Blank and "!" are left out of escaping and "~" is escaped. Then blanks become "+", so "a b~"
    // gives "a+b%7E".
    QString r = QString::fromLatin1(str.toUtf8().toPercentEncoding(QByteArrayLiteral(" !"), QByteArrayLiteral("~")));
    r.replace(u' ', u'+');
    return r;
}

QString GetStringFile(QString &Value, bool Force)
{
    // "+" turns into a blank before decoding, so an escaped "%2B" still comes out as "+".
    if (Force)
        Value.replace(u'+', u' ');
    const QByteArray bytes = QByteArray::fromPercentEncoding(Value.toUtf8());
    // A stateless decoder flags invalid UTF-8. The same bytes are then read as Windows-1252
    // instead, so a lone "%E9" still yields a letter.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    Value = utf8(bytes);
    if (utf8.hasError())
        Value = vb::fromWindows1252(bytes);
    Value.replace(u'/', u'\\');
    // Value keeps its blanks and only the returned copy has them as "_".
    return QString(Value).replace(u' ', u'_');
}

QString NombreArchivoDeURL(const QString &url)
{
    // With no "/" the answer is empty. A trailing "/" leaves an empty piece, which also gives
    // empty.
    const qsizetype barra = url.lastIndexOf(u'/');
    if (barra < 0)
        return QString();
    QString pieza = url.mid(barra + 1);
    return GetStringFile(pieza, true);
}

QString SelloSubida(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QByteArray LimiteMultipart(const QTime &hora)
{
    // The count goes through single precision. Noon gives 43200000 ms, exact in a float, so the
    // boundary ends in "2932E00". Late-day values may round to a few milliseconds off.
    const float segundos = float(hora.msecsSinceStartOfDay()) / 1000.0f;
    const float milisegundos = segundos * 1000.0f;
    return QByteArray(27, '-') + QByteArray::number(qlonglong(std::nearbyint(milisegundos)), 16).toUpper();
}

QByteArray CuerpoSubida(const QByteArray &limite, const QString &nombreArchivo, const QByteArray &datos)
{
    // Only the part header is converted to Windows-1252. The file's bytes are appended exactly as
    // read.
    const QByteArray cabecera = vb::toWindows1252(
        QStringLiteral("--") + QString::fromLatin1(limite) + QStringLiteral("\r\n")
        + QStringLiteral("Content-Disposition: form-data; name=\"archivo\"; filename=\"") + nombreEnCabecera(nombreArchivo)
        + QStringLiteral("\"\r\nContent-Type: application/octet-stream\r\n\r\n"));
    // The closing delimiter is the boundary between "--" and "--", on its own line after the data.
    return cabecera + datos + "\r\n--" + limite + "--\r\n";
}

bool SubirArchivoHTTPS(const QString &sURL, const QString &sRutaArchivo, const QString &sRutaDestino, bool silencioso)
{
    QFile archivo(sRutaArchivo);
    // A path that is not a regular file and a file that cannot be opened give the same message.
    if (!QFileInfo(sRutaArchivo).isFile() || !archivo.open(QIODevice::ReadOnly)) {
        avisar(silencioso, QStringLiteral("Error: El archivo especificado no existe: ") + sRutaArchivo, ui::vbCritical, kError);
        return false;
    }
    // The boundary comes from the current time of day, so it changes with each upload.
    const QByteArray limite = LimiteMultipart(QTime::currentTime());
    const QByteArray cuerpo = CuerpoSubida(limite, QFileInfo(sRutaArchivo).fileName(), archivo.readAll());
    archivo.close();

    net::OpcionesHttp opciones;
    opciones.archivoCA = certificadosSubida();
    opciones.segundosTotal = 600; // a large document on a slow link
    const net::RespuestaHttp r =
        net::HttpPost(sURL + QStringLiteral("?ruta_destino=") + URLEncode(sRutaDestino),
                      {{"Content-Type", "multipart/form-data; boundary=" + limite}, {"Cache-Control", "no-cache"}}, cuerpo,
                      opciones);
    // A transfer that never got a reply is told with its error. A reply with a status other than
    // 200 is told with the status and body. Only 200 returns true.
    if (!r.enviada) {
        avisar(silencioso, QStringLiteral("Se produjo un error: ") + r.error, ui::vbCritical, kError);
        return false;
    }
    if (r.estado != 200) {
        avisar(silencioso,
               QStringLiteral("Error en la subida: ") + QString::number(r.estado) + QStringLiteral(" - ")
                   + QString::fromUtf8(r.cuerpo),
               ui::vbCritical, kError);
        return false;
    }
    return true;
}

bool uploadAdjuntoWeb(const QString &archivoOriginal, QString &nombreArchivo, QString &Ext, bool MantenerNombre,
                      bool EsContrato, bool EsPresupuesto, bool silencioso, QString &LinkDocumento)
{
    QString codigo = CfgKQ(QStringLiteral("FTP_CODIGOCTA"));
    if (vb::Trim(codigo).isEmpty())
        codigo = CfgKQ(QStringLiteral("FTP_CODIGOCTA"));
    codigo = vb::Trim(codigo);
    // A contract always keeps its given name, whatever MantenerNombre was passed.
    if (EsContrato)
        MantenerNombre = true;
    if (codigo.isEmpty()) {
        avisar(silencioso, QStringLiteral("Debe configurar el codigo de cliente!\r\nComuniquese con Briv Ola Plus."),
               ui::vbInformation, QStringLiteral("Aviso"));
        return false;
    }
    if (vb::Trim(nombreArchivo).isEmpty())
        nombreArchivo = QStringLiteral("DOCUMENTO_TMP");
    // Every dot is removed, so ".pdf" becomes "pdf".
    Ext.remove(u'.');

    // FACT with pdf gives "FACT.pdf" when the name is kept. Otherwise it gives "FACT_", the
    // 14-digit server stamp and ".pdf".
    QString nombre = MantenerNombre ? nombreArchivo + u'.' + Ext
                                    : nombreArchivo + u'_' + SelloSubida(FechaServidor()) + u'.' + Ext;
    // The pages and style sheets of a web page keep their names, so that their links still meet.
    if (archivoOriginal.contains(QLatin1String(".html"), Qt::CaseInsensitive)
        || archivoOriginal.contains(QLatin1String(".css"), Qt::CaseInsensitive)) {
        QString carpeta, base, extension;
        maker::Funciones().DividirRuta(archivoOriginal, &carpeta, &base, &extension);
        nombre = base + u'.' + extension;
        Ext = extension;
    }

    // The executable must exist in the application folder, or the upload is refused before any
    // transfer.
    if (!QFileInfo::exists(vb::findFileNoCase(vb::appPath(), QStringLiteral("ruvov.exe")))) {
        avisar(silencioso, QStringLiteral("No se encuentra el cliente FTP RuVOV, comuniquelo a su proveedor de sistemas."),
               ui::vbInformation, QStringLiteral("Aviso"));
        return false;
    }

    // Contracts and quotes have fixed folders. Everything else goes into the current local month
    // as yyyyMM, taken from the local date, not the server stamp.
    const QString carpeta = EsContrato      ? QStringLiteral("CONTRATOS")
                            : EsPresupuesto ? QStringLiteral("PRESUPUESTOS")
                                            : QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QString ruta = QStringLiteral("/Clientes/") + codigo + u'/' + carpeta + u'/' + nombre;
    const QString servidor = ServidorSubida();
    // The link is set before the upload and replaced by the error text when the upload fails.
    LinkDocumento = servidor + ruta;
    const bool subido = SubirArchivoHTTPS(servidor + u'/' + PaginaSubida(), archivoOriginal, ruta, silencioso);
    QCoreApplication::processEvents();
    if (!subido)
        LinkDocumento = QStringLiteral("** Error al subir el archivo ") + nombre;
    return subido;
}

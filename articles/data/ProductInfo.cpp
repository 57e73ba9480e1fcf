/*
 * Fetches a product's data and reference prices from the web service, and saves its picture or a
 * commerce's icon to a file. The helpers in the unnamed namespace convert one JSON member each to
 * the wanted type. When the member's kind does not fit, they raise FalloEjecucion with a runtime
 * number. GetProductInfo and descargar catch that failure and turn it into a false result, with
 * the failure's text as the message. GetProductInfo parses the body and takes the "data" object
 * when there is one. It reads every field into locals and stores them in the members only once the
 * whole reply has converted. Otherwise an "error" object, or the body itself, becomes ErrMessage.
 */
#include "articles/data/ProductInfo.h"

#include "articles/data/JSON.h"
#include "articles/data/cStringBuilder.h"
#include "platform/vb/ErrorArchivo.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

using articles::FalloEjecucion;
using articles::ValorJSON;

// Raises the failure for `numero`. Only 6, 94 and 424 have texts of their own; any other number is
// thrown as 13, so the number thrown can differ from the one passed.
[[noreturn]] void fallo(int numero)
{
    switch (numero) {
    case 6:
        throw FalloEjecucion(6, QStringLiteral("Desbordamiento"));
    case 94:
        throw FalloEjecucion(94, QStringLiteral("Uso no válido de Null"));
    case 424:
        throw FalloEjecucion(424, QStringLiteral("Se requiere un objeto"));
    default:
        throw FalloEjecucion(13, QStringLiteral("No coinciden los tipos"));
    }
}

// A member as text: a Null is a failure, a missing member is empty.
QString texto(const ValorJSON &v)
{
    // A number goes out through its decimal's text and a Boolean as "True" or "False". Objects and
    // arrays fail with 13. Cases need no break after fallo because it never returns.
    switch (v.tipo()) {
    case ValorJSON::Tipo::Nulo:
        fallo(94);
    case ValorJSON::Tipo::Texto:
        return v.aTexto();
    case ValorJSON::Tipo::Numero:
        return v.aNumero().toString();
    case ValorJSON::Tipo::Booleano:
        return v.aBooleano() ? QStringLiteral("True") : QStringLiteral("False");
    case ValorJSON::Tipo::Vacio:
        return QString();
    default:
        fallo(13);
    }
}

// A member joined to an empty text: Null and missing members read as empty.
QString textoONada(const ValorJSON &v)
{
    // Null is caught before texto, which would fail with 94 on it.
    return v.esNulo() ? QString() : texto(v);
}

// A number is re-read through its decimal text and a text is trimmed; both then go through
// Importe::fromPlainText. A Null fails with 94 and any other kind with 13.
vb::Importe importe(const ValorJSON &v)
{
    bool ok = false;
    vb::Importe i;
    if (v.tipo() == ValorJSON::Tipo::Numero)
        i = vb::Importe::fromPlainText(v.aNumero().toString(), &ok);
    else if (v.tipo() == ValorJSON::Tipo::Texto)
        i = vb::Importe::fromPlainText(v.aTexto().trimmed(), &ok);
    else
        fallo(v.esNulo() ? 94 : 13);
    // A refused parse reports overflow (6) for a number and a type mismatch (13) for a text.
    if (!ok)
        fallo(v.tipo() == ValorJSON::Tipo::Numero ? 6 : 13);
    return i;
}

// Rounds to a whole number, then checks the magnitude against the qint32 range, allowing one more
// on the negative side. A Null fails with 94, and a text that Decimal::fromText refuses fails with
// 13.
qint32 entero(const ValorJSON &v)
{
    if (v.esNulo())
        fallo(94);
    vb::Decimal d;
    if (v.tipo() == ValorJSON::Tipo::Numero)
        d = v.aNumero();
    else if (v.tipo() != ValorJSON::Tipo::Texto || vb::Decimal::fromText(v.aTexto().trimmed(), &d) != 0)
        fallo(13);
    const vb::Decimal r = d.rounded(0, true);
    bool ok = false;
    const qlonglong n = r.entero.toLongLong(&ok);
    // Example: -2147483648 rounds to entero 2147483648 with negative set. The limit is 2147483647
    // + 1, so it passes and is returned negated; +2147483648 fails with 6.
    if (!ok || n > std::numeric_limits<qint32>::max() + qlonglong(r.negative))
        fallo(6);
    return qint32(r.negative ? -n : n);
}

// Accepts a Boolean, a number (any non-zero is true) or the text true/false in any case with
// blanks around it. Texts such as "1" or "yes" fail with 13, and a Null fails with 94.
bool booleano(const ValorJSON &v)
{
    switch (v.tipo()) {
    case ValorJSON::Tipo::Booleano:
        return v.aBooleano();
    case ValorJSON::Tipo::Numero:
        return !v.aNumero().isZero();
    case ValorJSON::Tipo::Texto:
        if (v.aTexto().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (v.aTexto().trimmed().compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
        fallo(13);
    case ValorJSON::Tipo::Nulo:
        fallo(94);
    default:
        fallo(13);
    }
}

// The service writes the date as ISO yyyy-mm-dd, possibly followed by a time.
QDate fecha(const ValorJSON &v)
{
    // Only the first ten characters are parsed, so a time after the date is dropped. A Null fails
    // with 94 through texto; an empty or malformed text fails with 13.
    const QDate d = QDate::fromString(texto(v).left(10), Qt::ISODate);
    if (!d.isValid())
        fallo(13);
    return d;
}

} // namespace

// The length limit counts UTF-16 characters before encoding. With `mas`, the blank is excluded
// from encoding so it stays a raw space and is then turned into '+'.
QString ClienteProductInfo::URLEncode(const QString &texto, bool mas)
{
    if (texto.size() > 2048)
        throw FalloEjecucion(qint32(0x8004D700), QStringLiteral("URL parameter too long"));
    const QByteArray codificado = texto.toUtf8().toPercentEncoding(mas ? QByteArray(" ") : QByteArray());
    // The percent-encoded bytes are plain ASCII, so Latin-1 decoding gives them back unchanged.
    QString r = QString::fromLatin1(codificado);
    if (mas)
        r.replace(u' ', u'+');
    return r;
}

bool ClienteProductInfo::GetProductInfo(const QString &ean)
{
    // Cleared first, so it is empty after a success. Every false return leaves the product members
    // as they were.
    ErrMessage.clear();
    try {
        const net::RespuestaHttp respuesta = net::HttpGet(URL_SERVICE + QStringLiteral("/ProductInfo/") +
                                                              URLEncode(ean, false) + QStringLiteral("?ApiKey=") +
                                                              URLEncode(API_KEY, false),
                                                          Opciones);
        // A request that got no answer reports the transport's own error text; a status other than
        // 200 reports only its number.
        if (!respuesta.enviada) {
            ErrMessage = respuesta.error;
            return false;
        }
        if (respuesta.estado != 200) {
            ErrMessage = QStringLiteral("HTTP Status = ") + QString::number(respuesta.estado);
            return false;
        }
        const QString cuerpo = QString::fromUtf8(respuesta.cuerpo);
        // The reply is told data or error by its members, however it is laid out.
        const ValorJSON raiz = articles::ParseJSON(cuerpo);
        const articles::ObjetoJSON *objeto = raiz.aObjeto();
        // A reply that is not an object, or whose "data" is missing or is no object, goes on to
        // the error branches below.
        const articles::ObjetoJSON *data = objeto ? objeto->Item(QStringLiteral("data")).aObjeto() : nullptr;
        if (data) {
            // Read whole before anything is kept: a reply that fails half-way leaves the last
            // success as it was.
            const QString descripcion = texto(data->Item(QStringLiteral("description")));
            const QString enlace = textoONada(data->Item(QStringLiteral("imageLinkToDownload")));
            const QString imagen = textoONada(data->Item(QStringLiteral("imageName")));
            const QString marca = textoONada(data->Item(QStringLiteral("descriptionBrand")));
            const QString unidad = textoONada(data->Item(QStringLiteral("descriptionUnitOfMeasurement")));
            const articles::ArregloJSON *precios = data->Item(QStringLiteral("prices")).aArreglo();
            // "prices" must be an array; anything else, including a missing member, fails with
            // 424.
            if (!precios)
                fallo(424);
            // Starts with one empty row and appends a row only before another element follows. So
            // an empty array still leaves one blank row, and 3 elements give rows after elements 1
            // and 2: 3 rows.
            QList<ProductPriceItem> filas = {ProductPriceItem()};
            for (qint32 i = 1; i <= precios->Count(); ++i) {
                const articles::ObjetoJSON *p = precios->Item(i).aObjeto();
                // Each element of the array must be an object, or the whole reply fails with 424.
                if (!p)
                    fallo(424);
                ProductPriceItem &item = filas.last();
                item.commerce = texto(p->Item(QStringLiteral("commerce")));
                item.priceDate = fecha(p->Item(QStringLiteral("priceDate")));
                item.isAvailable = booleano(p->Item(QStringLiteral("isAvailable")));
                item.availableQuantity = entero(p->Item(QStringLiteral("availableQuantity")));
                item.currentPrice = importe(p->Item(QStringLiteral("currentPrice")));
                item.url = texto(p->Item(QStringLiteral("url")));
                if (i < precios->Count())
                    filas.append(ProductPriceItem());
            }
            // Reached only when every member has converted, so the members change together.
            Description = descripcion;
            ImageLinkToDownload = enlace;
            ImageName = imagen;
            DescriptionBrand = marca;
            DescriptionUnitOfMeasurement = unidad;
            ProductPrices = filas;
            return true;
        }
        // Checked only when there is no "data" object.
        const articles::ObjetoJSON *error = objeto ? objeto->Item(QStringLiteral("error")).aObjeto() : nullptr;
        if (error) {
            const QString mensaje = textoONada(error->Item(QStringLiteral("message")));
            // The service's not-found message is matched in any case and replaced by a Spanish
            // text. A blank message shows the whole body instead.
            if (mensaje.compare(QStringLiteral("BARCODE NOT FOUND"), Qt::CaseInsensitive) == 0)
                ErrMessage = QStringLiteral("No se ha encontrado el CODIGO de BARRAS en nuestro web service");
            else
                ErrMessage = mensaje.trimmed().isEmpty() ? cuerpo : mensaje;
            return false;
        }
        // Built once. It matches "{", blanks, "data" in any case, blanks and ":".
        static const QRegularExpression marcaDatos(QStringLiteral("\\{\\s*\"data\"\\s*:"),
                                                   QRegularExpression::CaseInsensitiveOption);
        // A body that failed to parse as an object but looks like a data reply is reported as a
        // parse error. Any other body is shown as it is.
        ErrMessage = !objeto && marcaDatos.match(cuerpo).hasMatch() ? QStringLiteral("Error parsing JSON") : cuerpo;
        return false;
    } catch (const FalloEjecucion &f) {
        ErrMessage = f.Description;
        return false;
    }
}

// Handles the request and status the same way as GetProductInfo, with "HTTP Status: " as the
// wording. ErrMessage here is the caller's out parameter, not the member. `formato`, when not
// empty, is appended after the key as a further query part.
bool ClienteProductInfo::descargar(const QString &servicio, const QString &valor, const QString &formato,
                                   const QString &Filename, QString &ErrMessage) const
{
    ErrMessage.clear();
    try {
        const net::RespuestaHttp respuesta =
            net::HttpGet(URL_SERVICE + servicio + URLEncode(valor, false) + QStringLiteral("?ApiKey=") +
                             URLEncode(API_KEY, false) + formato,
                         Opciones);
        if (!respuesta.enviada) {
            ErrMessage = respuesta.error;
            return false;
        }
        if (respuesta.estado != 200) {
            ErrMessage = QStringLiteral("HTTP Status: ") + QString::number(respuesta.estado);
            return false;
        }
        // Written beside and renamed over the old file, so a failure leaves no half file.
        QSaveFile archivo(Filename);
        // The steps short-circuit, so a failed open skips writing and commit runs only after a
        // full write. Any of the three failing reports the file name and the reason from
        // vb::motivoErrorArchivo.
        if (!archivo.open(QIODevice::WriteOnly) || !vb::escribirTodo(archivo, respuesta.cuerpo) || !archivo.commit()) {
            ErrMessage = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(Filename, vb::motivoErrorArchivo(archivo));
            return false;
        }
        return true;
    } catch (const FalloEjecucion &f) {
        ErrMessage = f.Description;
        return false;
    }
}

bool ClienteProductInfo::DownloadProductImage(const QString &ean, const QString &Filename, QString &ErrMessage,
                                              const std::optional<QString> &Format) const
{
    // Without Format, no format parameter is added to the query.
    return descargar(QStringLiteral("/ProductImage/"), ean, Format ? QStringLiteral("&format=JPG") : QString(),
                     Filename, ErrMessage);
}

bool ClienteProductInfo::DownloadCommerceFavIcon(const QString &commerce, const QString &Filename,
                                                 QString &ErrMessage, const std::optional<QString> &Format) const
{
    return descargar(QStringLiteral("/CommerceFavIcon/"), commerce, Format ? QStringLiteral("&format=ICO") : QString(),
                     Filename, ErrMessage);
}

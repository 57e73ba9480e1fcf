/*
 * Performs single HTTP or HTTPS requests with libcurl and returns the status and body in a
 * RespuestaHttp. HttpGet and HttpPost add only their method's options, through a lambda passed to
 * transferir. transferir makes a fresh handle for each call, sets the shared options, runs the
 * transfer and frees the handle. A transport failure becomes a Spanish message from motivo
 * together with an empty body, while any HTTP status counts as an answer.
 */
#include "platform/net/HttpGet.h"

#include "platform/net/Curl.h"

#include <functional>

namespace net {

namespace {

// Write callback: appends each chunk to the QByteArray and returns the full count, so the transfer
// continues.
size_t acumular(char *datos, size_t tamano, size_t cuantos, void *destino)
{
    static_cast<QByteArray *>(destino)->append(datos, qsizetype(tamano * cuantos));
    return tamano * cuantos;
}

QString motivo(CURLcode codigo, const char *detalle)
{
    // Prefers libcurl's specific text from the error buffer, falling back to the generic text for
    // the code when the buffer is empty.
    const QString texto = detalle && *detalle ? QString::fromUtf8(detalle) : QString::fromUtf8(libcurl::easy_strerror(codigo));
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("No se encontró el servidor (%1)").arg(texto);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("No se pudo conectar con el servidor (%1)").arg(texto);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servidor no respondió a tiempo (%1)").arg(texto);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("No se pudo verificar el certificado del servidor (%1)").arg(texto);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("La dirección no es válida (%1)").arg(texto);
    default:
        return QStringLiteral("Falló la comunicación con el servidor (%1)").arg(texto);
    }
}

// One transfer with the options every request shares: certificate and name always checked,
// only http and https, the answer gathered whole. `preparar` adds what the request is.
RespuestaHttp transferir(const QString &direccion, const OpcionesHttp &opciones,
                         const std::function<void(CURL *)> &preparar)
{
    RespuestaHttp r;
    CURL *curl = libcurl::easy_init();
    if (!curl) {
        r.error = QStringLiteral("No se pudo preparar la comunicación con el servidor");
        return r;
    }
    // Zeroed, so an empty text means libcurl wrote nothing into it; it lives until the handle is
    // freed.
    char detalle[CURL_ERROR_SIZE] = {};
    const QByteArray url = direccion.toUtf8();
    const QByteArray ca = opciones.archivoCA.toLocal8Bit();
    libcurl::easy_setopt(curl, CURLOPT_URL, url.constData());
    libcurl::easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl::easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    libcurl::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    libcurl::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(opciones.segundosConexion));
    libcurl::easy_setopt(curl, CURLOPT_TIMEOUT, long(opciones.segundosTotal));
    libcurl::easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // Level 2 requires the host name to match the certificate.
    libcurl::easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        libcurl::easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    libcurl::easy_setopt(curl, CURLOPT_ERRORBUFFER, detalle);
    libcurl::easy_setopt(curl, CURLOPT_WRITEFUNCTION, acumular);
    libcurl::easy_setopt(curl, CURLOPT_WRITEDATA, &r.cuerpo);
    // preparar runs after the shared options, so it can add to them or override them.
    preparar(curl);
    const CURLcode codigo = libcurl::easy_perform(curl);
    if (codigo == CURLE_OK) {
        r.enviada = true;
        // The status is read only after a completed transfer.
        libcurl::easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.estado);
    } else {
        r.error = motivo(codigo, detalle);
        // Any partial body is dropped on failure.
        r.cuerpo.clear();
    }
    libcurl::easy_cleanup(curl);
    return r;
}

} // namespace

RespuestaHttp HttpGet(const QString &direccion, const OpcionesHttp &opciones)
{
    return transferir(direccion, opciones, [](CURL *curl) {
        libcurl::easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        // Up to 5 redirections are followed, and only to http or https targets.
        libcurl::easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        libcurl::easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    });
}

RespuestaHttp HttpPost(const QString &direccion, const QList<QPair<QByteArray, QByteArray>> &cabeceras,
                       const QByteArray &cuerpo, const OpcionesHttp &opciones)
{
    curl_slist *lista = nullptr;
    for (const auto &[nombre, valor] : cabeceras)
        lista = libcurl::slist_append(lista, QByteArray(nombre + ": " + valor).constData());
    // No "100-continue" round trip: the body goes with the request, as a plain POST.
    lista = libcurl::slist_append(lista, "Expect:");
    RespuestaHttp r = transferir(direccion, opciones, [&](CURL *curl) {
        libcurl::easy_setopt(curl, CURLOPT_POST, 1L);
        libcurl::easy_setopt(curl, CURLOPT_POSTFIELDS, cuerpo.constData());
        // The size is given explicitly, so a body containing zero bytes is sent whole; cuerpo
        // outlives the transfer because transferir returns before it is destroyed.
        libcurl::easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
        libcurl::easy_setopt(curl, CURLOPT_HTTPHEADER, lista);
    });
    // The list is freed only after transferir has finished with the handle.
    libcurl::slist_free_all(lista);
    return r;
}

} // namespace net

/*
 * Sends mail through libcurl's SMTP support for ClienteSmtp. Conectar checks with a connect-only
 * handle that the server greets, secures the link and accepts the login, then frees that handle.
 * Crear clears the message, AgregarDestinatario and Adjuntar gather its parts, and Enviar builds
 * the MIME text with Mensaje and sends it over a new connection. Crear and Enviar refuse until
 * Conectar has succeeded. Each failure goes through fallo, which stores the message in m_error and
 * returns false. sinSaltos and palabraCodificada keep header values free of line breaks and encode
 * those that are not plain ASCII.
 */
#include "platform/net/Smtp.h"

#include "platform/net/Curl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <cstring>
#include <sys/socket.h>
#include <memory>

namespace net {

namespace {

using Curl = std::unique_ptr<CURL, decltype(&libcurl::easy_cleanup)>;

Curl nuevoCurl()
{
    // The handle is freed by easy_cleanup when the Curl leaves scope; a null handle gets no
    // cleanup call.
    return Curl(libcurl::easy_init(), &libcurl::easy_cleanup);
}

// Frees the recipients list when Enviar returns, after the transfer has used it.
struct Lista {
    curl_slist *p = nullptr;
    ~Lista() { libcurl::slist_free_all(p); }
    void agregar(const QByteArray &s) { p = libcurl::slist_append(p, s.constData()); }
};

struct Lectura {
    const QByteArray *datos;
    qsizetype pos = 0;
};

// Serves the message from pos onward and returns 0 once it is exhausted, which ends the upload;
// pos later tells Enviar whether the whole message went out.
size_t leerMensaje(char *buffer, size_t tam, size_t n, void *usuario)
{
    auto *l = static_cast<Lectura *>(usuario);
    const qsizetype resto = l->datos->size() - l->pos;
    const qsizetype cuanto = std::min<qsizetype>(resto, qsizetype(tam * n));
    std::memcpy(buffer, l->datos->constData() + l->pos, size_t(cuanto));
    l->pos += cuanto;
    return size_t(cuanto);
}

// True only for printable ASCII that has no "=?", since that could be read as an encoded word;
// such text goes out unchanged.
bool asciiImprimible(const QString &t)
{
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return !t.contains(QLatin1String("=?"));
}

// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray base64EnLineas(const QByteArray &datos)
{
    const QByteArray b = datos.toBase64();
    QByteArray out;
    // Reserves room for CR LF after each 76-character line. Example: 200 characters make lines of
    // 76, 76 and 48, so 206 bytes are written, and the reserve is 200 + 2*2 + 2 = 206.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out += QByteArrayView(b).sliced(i, std::min<qsizetype>(76, b.size() - i));
        out += "\r\n";
    }
    return out;
}

QByteArray parte(const QByteArray &tipo, const QByteArray &datos)
{
    // Every part is base64-encoded whatever its content, so its lines stay short.
    return "Content-Type: " + tipo + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64EnLineas(datos);
}

// A file name inside a quoted parameter: no quote or backslash can close it early.
QByteArray nombreParametro(const QString &nombre)
{
    QString n = sinSaltos(nombre);
    n.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    return palabraCodificada(n);
}

} // namespace

QString sinSaltos(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t;
}

// Example: a 100-byte UTF-8 subject becomes words of 45, 45 and 10 bytes, each written as
// "=?UTF-8?B?...?=" (45 bytes make 60 base64 characters), joined by CR LF and a space.
QByteArray palabraCodificada(const QString &texto)
{
    if (asciiImprimible(texto))
        return texto.toLatin1();
    const QByteArray utf8 = texto.toUtf8();
    QByteArray out;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // At most 45 bytes a word (60 in base64), never cutting a character.
        qsizetype fin = std::min<qsizetype>(i + 45, utf8.size());
        // Moves fin back while the byte there is a UTF-8 continuation byte (10xxxxxx), so the cut
        // falls at the start of a character; if byte 45 is the second byte of "é", fin becomes 44.
        while (fin < utf8.size() && (uchar(utf8[fin]) & 0xC0) == 0x80)
            --fin;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(i, fin - i).toBase64() + "?=";
        i = fin;
    }
    return out;
}

bool ClienteSmtp::fallo(const QString &texto)
{
    m_error = texto;
    return false;
}

bool ClienteSmtp::preparar(void *c, char *errbuf) const
{
    CURL *curl = static_cast<CURL *>(c);
    const bool implicito = m_seguridad == Seguridad::Implicita;
    // toAce writes an international host name in its ASCII form; with a port of 0 or less the
    // scheme's default port applies.
    QByteArray url = (implicito ? "smtps://" : "smtp://") + QUrl::toAce(m_host);
    if (m_puerto > 0)
        url += ':' + QByteArray::number(m_puerto);
    libcurl::easy_setopt(curl, CURLOPT_URL, url.constData());
    libcurl::easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    libcurl::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    libcurl::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_espera));
    // A stalled transfer ends; a large one that moves does not.
    libcurl::easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    libcurl::easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_espera));
    // Each reply of the server, the one after the message's final "." too, is waited for as
    // long as the connection, not the library's two minutes.
    libcurl::easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_espera));
    libcurl::easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl::easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_ca.isEmpty())
        libcurl::easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_ca).constData());
    if (!implicito) {
        // Without security asked, STARTTLS is still used when offered, and a password only
        // travels once the link is encrypted.
        const long tls =
            (m_seguridad == Seguridad::StartTls || !m_clave.isEmpty()) ? CURLUSESSL_ALL : CURLUSESSL_TRY;
        // When the encryption required this way is not offered, the transfer fails with
        // CURLE_USE_SSL_FAILED, which motivoCurl explains.
        libcurl::easy_setopt(curl, CURLOPT_USE_SSL, tls);
    }
    if (!m_usuario.isEmpty()) {
        // libcurl copies string options, so the temporary UTF-8 copies may go.
        libcurl::easy_setopt(curl, CURLOPT_USERNAME, m_usuario.toUtf8().constData());
        libcurl::easy_setopt(curl, CURLOPT_PASSWORD, m_clave.toUtf8().constData());
    }
    return true;
}

namespace {

// After a failure the link is cut instead of closed with QUIT: the library would wait for the
// reply to QUIT as long again, from a server that did not answer or has gone.
void cortar(CURL *curl)
{
    curl_socket_t s = CURL_SOCKET_BAD;
    // Only a socket that libcurl reports as open is shut down.
    if (libcurl::easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &s) == CURLE_OK && s != CURL_SOCKET_BAD)
        ::shutdown(s, SHUT_RDWR);
}

QString motivoCurl(CURLcode rc, const char *errbuf, const QString &host, int puerto)
{
    // The error buffer's text wins, and libcurl's generic text for the code is used when the
    // buffer is empty.
    const QString detalle = QString::fromUtf8(*errbuf ? errbuf : libcurl::easy_strerror(rc));
    switch (rc) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("El servidor de correo rechazó el usuario o la contraseña.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        // Failures to resolve, connect or get an answer in time share one message that names the
        // host and port.
        return QStringLiteral("No se pudo conectar con el servidor de correo %1 (puerto %2): %3").arg(host).arg(puerto).arg(detalle);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("El servidor de correo no ofrece una conexión cifrada; la contraseña no se envía por una "
                              "conexión sin cifrar.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("El certificado del servidor de correo no es válido: ") + detalle;
    default:
        return QStringLiteral("Error del servidor de correo: ") + detalle;
    }
}

} // namespace

ClienteSmtp::Seguridad ClienteSmtp::seguridadPara(int puerto, bool seguro)
{
    // Example: (465, true) gives Implicita, (587, true) gives StartTls, and any port with seguro
    // false gives StartTlsSiOfrece.
    if (!seguro)
        return Seguridad::StartTlsSiOfrece;
    return puerto == 465 ? Seguridad::Implicita : Seguridad::StartTls;
}

bool ClienteSmtp::Conectar(const QString &host, const QString &usuario, const QString &clave, int puerto,
                           Seguridad seguridad)
{
    // Line breaks are removed and blanks trimmed, because the host goes into the URL.
    m_host = sinSaltos(host).trimmed();
    m_usuario = usuario;
    m_clave = clave;
    m_puerto = puerto;
    m_seguridad = seguridad;
    m_conectado = false;
    m_error.clear();
    if (m_host.isEmpty())
        return fallo(QStringLiteral("No se indicó el servidor de correo."));
    // The connection phase greets, secures the link and logs in; the send opens its own.
    Curl curl = nuevoCurl();
    char errbuf[CURL_ERROR_SIZE] = {};
    preparar(curl.get(), errbuf);
    // easy_perform stops after the connection phase and sends no mail; the handle is freed when
    // Conectar returns, closing that connection.
    libcurl::easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode rc = libcurl::easy_perform(curl.get());
    if (rc != CURLE_OK)
        return fallo(motivoCurl(rc, errbuf, m_host, m_puerto));
    m_conectado = true;
    return true;
}

bool ClienteSmtp::Crear()
{
    if (!m_conectado)
        return fallo(QStringLiteral("No hay conexión con el servidor de correo."));
    // Clears only the message; the connection settings from Conectar stay.
    m_remitente.clear();
    m_responderA.clear();
    m_destinatarios.clear();
    m_motivo.clear();
    m_texto.clear();
    m_html.clear();
    m_archivos.clear();
    return true;
}

bool ClienteSmtp::AgregarDestinatario(const QString &direccion)
{
    const QString d = direccion.trimmed();
    const qsizetype arroba = d.indexOf(QLatin1Char('@'));
    // Requires exactly one '@', neither first nor last, and no blank or any of <>,;". For example
    // "a@b" passes, while "@b", "a@", "a@b@c" and "a b@c" fail.
    const bool valida = arroba > 0 && arroba == d.lastIndexOf(QLatin1Char('@')) && arroba < d.size() - 1
                        && !d.contains(QRegularExpression(QStringLiteral("[\\s<>,;\"]")));
    if (!valida)
        return fallo(QStringLiteral("La dirección de correo \"%1\" no es válida.").arg(sinSaltos(d)));
    m_destinatarios << d;
    return true;
}

bool ClienteSmtp::Adjuntar(const QString &ruta)
{
    QFile f(ruta);
    if (ruta.trimmed().isEmpty() || !QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
        return fallo(QStringLiteral("No se puede leer el archivo adjunto \"%1\".").arg(ruta));
    // The whole file is read now, so later changes to it are not sent.
    m_archivos.append({QFileInfo(ruta).fileName(), f.readAll()});
    return true;
}

QByteArray ClienteSmtp::Mensaje() const
{
    // One UUID gives both boundaries and the Message-ID, so each message gets its own.
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray mixto = "mixto_" + id;
    const QByteArray alternativo = "alternativo_" + id;
    const QString remitente = sinSaltos(m_remitente);
    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + remitente.toUtf8() + "\r\n";
    if (!sinSaltos(m_responderA).trimmed().isEmpty())
        m += "Reply-To: " + sinSaltos(m_responderA).toUtf8() + "\r\n";
    m += "To: " + sinSaltos(m_destinatarios.join(QStringLiteral(", "))).toUtf8() + "\r\n";
    m += "Subject: " + palabraCodificada(sinSaltos(m_motivo)) + "\r\n";
    const qsizetype arroba = remitente.indexOf(QLatin1Char('@'));
    // Uses the domain after the sender's '@', or "localhost" when the sender has none.
    m += "Message-ID: <" + id + '@' + (arroba >= 0 ? remitente.mid(arroba + 1).toUtf8() : QByteArray("localhost")) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";

    // The text and HTML alternatives are always both present, even when one is empty.
    QByteArray cuerpo = "Content-Type: multipart/alternative; boundary=\"" + alternativo + "\"\r\n\r\n";
    cuerpo += "--" + alternativo + "\r\n" + parte("text/plain; charset=UTF-8", m_texto.toUtf8());
    cuerpo += "--" + alternativo + "\r\n" + parte("text/html; charset=UTF-8", m_html.toUtf8());
    cuerpo += "--" + alternativo + "--\r\n";
    // Without attachments the alternative part is the whole body; with attachments it becomes the
    // first part of a multipart/mixed.
    if (m_archivos.isEmpty())
        return m + cuerpo;

    m += "Content-Type: multipart/mixed; boundary=\"" + mixto + "\"\r\n\r\n";
    m += "--" + mixto + "\r\n" + cuerpo;
    QMimeDatabase tipos;
    for (const Archivo &a : m_archivos) {
        const QByteArray nombre = nombreParametro(a.nombre);
        // The type is chosen by file extension alone, and an unknown extension gets the database's
        // default type.
        const QByteArray tipo = tipos.mimeTypeForFile(a.nombre, QMimeDatabase::MatchExtension).name().toLatin1();
        m += "--" + mixto + "\r\n";
        m += "Content-Disposition: attachment; filename=\"" + nombre + "\"\r\n";
        m += parte(tipo + "; name=\"" + nombre + '"', a.datos);
    }
    m += "--" + mixto + "--\r\n";
    return m;
}

bool ClienteSmtp::Enviar()
{
    if (!m_conectado)
        return fallo(QStringLiteral("No hay conexión con el servidor de correo."));
    if (m_destinatarios.isEmpty())
        return fallo(QStringLiteral("El correo no tiene destinatarios."));
    const QByteArray mensaje = Mensaje();
    Curl curl = nuevoCurl();
    char errbuf[CURL_ERROR_SIZE] = {};
    preparar(curl.get(), errbuf);
    const QByteArray de = '<' + sinSaltos(m_remitente).trimmed().toUtf8() + '>';
    libcurl::easy_setopt(curl.get(), CURLOPT_MAIL_FROM, de.constData());
    Lista rcpt;
    for (const QString &d : m_destinatarios)
        rcpt.agregar('<' + d.toUtf8() + '>');
    libcurl::easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.p);
    Lectura lectura{&mensaje};
    libcurl::easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    libcurl::easy_setopt(curl.get(), CURLOPT_READFUNCTION, &leerMensaje);
    libcurl::easy_setopt(curl.get(), CURLOPT_READDATA, &lectura);
    libcurl::easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(mensaje.size()));
    const CURLcode rc = libcurl::easy_perform(curl.get());
    if (rc != CURLE_OK)
        cortar(curl.get());
    const QString sinSaber = QStringLiteral("no se sabe si lo envió. Revise la bandeja de enviados antes de repetir el envío.");
    // Example: with the whole message read (pos equals its size), a time-out or a closed
    // connection means the server may have accepted it, so the message asks the user to check
    // before sending again.
    if (rc == CURLE_OPERATION_TIMEDOUT && lectura.pos == mensaje.size())
        return fallo(QStringLiteral("El servidor de correo %1 recibió el mensaje pero no respondió en %2 segundos: %3")
                         .arg(m_host)
                         .arg(m_espera)
                         .arg(sinSaber));
    if (rc == CURLE_RECV_ERROR && lectura.pos == mensaje.size())
        return fallo(QStringLiteral("El servidor de correo %1 recibió el mensaje pero cerró la conexión sin responder: %2")
                         .arg(m_host, sinSaber));
    if (rc != CURLE_OK)
        return fallo(motivoCurl(rc, errbuf, m_host, m_puerto));
    // Clears any earlier error after a successful send.
    m_error.clear();
    return true;
}

} // namespace net

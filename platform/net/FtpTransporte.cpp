/*
 * Runs an FTP session over a single libcurl easy handle held in m_curl, so the control connection
 * is reused from one call to the next. Every public operation first asks listo whether it may run,
 * then preparar resets the handle's options and the per-operation reply state. The operation then
 * sets its URL and callbacks, and realizar runs the transfer while ejecutar maps the result to an
 * FtpFallo. Server lines reach lineaDeControl through alRecibirLinea and are grouped there into
 * whole replies in m_respuestas. conectar reads the FEAT and PWD replies from that list to learn
 * MLSD support and the login folder.
 */
#include "platform/net/FtpTransporte.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/net/Curl.h"

#include <algorithm>

namespace net {

namespace {

// m_curl is stored untyped, and each use casts it back here.
CURL *manejador(void *p) { return static_cast<CURL *>(p); }

// Header callback for control-connection lines; `yo` is the FtpTransporte passed as
// CURLOPT_HEADERDATA, and returning the full count lets the transfer continue.
size_t alRecibirLinea(char *datos, size_t tam, size_t n, void *yo)
{
    static_cast<FtpTransporte *>(yo)->lineaDeControl(datos, tam * n);
    return tam * n;
}

// Default write callback installed by preparar: it swallows any body of a command-only request
// instead of letting libcurl write it to standard output.
size_t descartar(char *, size_t tam, size_t n, void *) { return tam * n; }

// Pointers to the caller's writer and to m_cancelado. The Bajada lives on bajar's stack for the
// length of easy_perform.
struct Bajada {
    const std::function<bool(const char *, qint64)> *escribir;
    bool *cancelado;
};

size_t alRecibirDatos(char *datos, size_t tam, size_t n, void *p)
{
    auto *b = static_cast<Bajada *>(p);
    // When the writer refuses, the cancel flag is set so that ejecutar reports Cancelado instead
    // of the write error libcurl returns.
    if (!(*b->escribir)(datos, qint64(tam * n))) {
        *b->cancelado = true;
        return 0; // a short count makes libcurl abort the transfer
    }
    return tam * n;
}

// listar gathers the whole listing in memory before parsing it.
size_t alAcumular(char *datos, size_t tam, size_t n, void *p)
{
    static_cast<QByteArray *>(p)->append(datos, qsizetype(tam * n));
    return tam * n;
}

struct Subida {
    const std::function<qint64(char *, qint64)> *leer;
    bool *cancelado;
};

// The reader's count is sent as is, and 0 ends the upload; a negative count sets the cancel flag
// and returns CURL_READFUNCTION_ABORT.
size_t alEnviarDatos(char *destino, size_t tam, size_t n, void *p)
{
    auto *s = static_cast<Subida *>(p);
    const qint64 leido = (*s->leer)(destino, qint64(tam * n));
    if (leido < 0) {
        *s->cancelado = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(leido);
}

// A command line may not carry another command inside it.
bool lineaSegura(const QString &linea)
{
    return !linea.contains(u'\r') && !linea.contains(u'\n');
}

} // namespace

FtpTransporte::~FtpTransporte() { desconectar(); }

// Can be called with no handle open. It also clears the MLSD flag and the login folder, so the
// next conectar learns them afresh.
void FtpTransporte::desconectar()
{
    if (m_curl)
        libcurl::easy_cleanup(manejador(m_curl)); // sends QUIT on the open control connection
    m_curl = nullptr;
    m_mlsd = false;
    m_carpetaInicial.clear();
}

QByteArray FtpTransporte::url(const QString &ruta, bool carpeta) const
{
    // An FTP URL's path is relative to the login folder; "%2F" at its head makes it absolute.
    QByteArray u = m_base + "%2F";
    const QStringList partes = ruta.split(u'/', Qt::SkipEmptyParts);
    for (int i = 0; i < partes.size(); ++i) {
        if (i)
            u += '/';
        u += QUrl::toPercentEncoding(partes[i]);
    }
    // The trailing '/' makes libcurl treat the URL as a folder to list, not as a file to fetch.
    if (carpeta && !partes.isEmpty())
        u += '/';
    return u;
}

void FtpTransporte::lineaDeControl(const char *datos, size_t largo)
{
    // libcurl hands over each line with its line ending, which is stripped here.
    QString linea = QString::fromUtf8(datos, qsizetype(largo));
    while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
        linea.chop(1);
    if (!m_respuestaEnCurso.isEmpty())
        m_respuestaEnCurso += QLatin1String("\r\n");
    m_respuestaEnCurso += linea;
    // A reply ends with the line that has its code followed by a blank (or nothing).
    static const QRegularExpression fin(QStringLiteral("^\\d{3}( |$)"));
    // Example: the lines "211-Features:", " MLST type*;" and "211 End" form one reply of three
    // lines joined by CR LF, with code 211.
    if (fin.match(linea).hasMatch()) {
        m_ultimaRespuesta = m_respuestaEnCurso;
        // m_codigoUltima is what ejecutar checks to classify a failure as the server's refusal.
        m_codigoUltima = linea.left(3).toInt();
        m_respuestas.append(m_respuestaEnCurso);
        m_respuestaEnCurso.clear();
    }
}

void FtpTransporte::preparar()
{
    CURL *c = manejador(m_curl);
    // Every option, callbacks and URL included, is set again below because reset clears them all.
    libcurl::easy_reset(c); // options only: the connection cache of the handle stays
    libcurl::easy_setopt(c, CURLOPT_USERNAME, m_usuario.constData());
    libcurl::easy_setopt(c, CURLOPT_PASSWORD, m_clave.constData());
    libcurl::easy_setopt(c, CURLOPT_HEADERFUNCTION, alRecibirLinea);
    libcurl::easy_setopt(c, CURLOPT_HEADERDATA, this);
    libcurl::easy_setopt(c, CURLOPT_WRITEFUNCTION, descartar);
    // SINGLECWD sends one CWD to the file's folder and then the command on the bare file name.
    libcurl::easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    libcurl::easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_tiempoEspera));
    libcurl::easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_tiempoEspera));
    // With a limit of 1 byte per second over m_tiempoEspera seconds, a stalled transfer ends as a
    // time-out while a slow transfer that still moves goes on.
    libcurl::easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    libcurl::easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(m_tiempoEspera));
    // libcurl then uses no signals for its time-outs.
    libcurl::easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only ftp URLs are accepted on this handle.
    libcurl::easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // "-" makes active mode use the address of the control connection; otherwise libcurl stays in
    // passive mode.
    if (!m_pasivo)
        libcurl::easy_setopt(c, CURLOPT_FTPPORT, "-");
    // Reply state is cleared for each operation, so respuestas() holds only the last operation's
    // replies.
    m_respuestas.clear();
    m_respuestaEnCurso.clear();
    m_codigoUltima = 0;
    m_cancelado = false;
}

bool FtpTransporte::ejecutar(int codigoCurl)
{
    // Cancellation is checked first because a cancel surfaces as a read or write abort code. Any
    // other failure after a reply code of 400 or above counts as the server's refusal; the
    // remaining failures count as an interrupted connection.
    const auto rc = CURLcode(codigoCurl);
    if (rc == CURLE_OK) {
        m_fallo = FtpFallo::Ninguno;
        return true;
    }
    if (m_cancelado)
        m_fallo = FtpFallo::Cancelado;
    else if (rc == CURLE_COULDNT_CONNECT)
        m_fallo = FtpFallo::NoConecta;
    else if (rc == CURLE_OPERATION_TIMEDOUT)
        m_fallo = FtpFallo::TiempoAgotado;
    else if (rc == CURLE_COULDNT_RESOLVE_HOST)
        m_fallo = FtpFallo::NombreNoResuelto;
    else if (m_codigoUltima >= 400)
        m_fallo = FtpFallo::Servidor;
    else
        m_fallo = FtpFallo::ConexionInterrumpida;
    return false;
}

bool FtpTransporte::listo()
{
    if (!m_curl)
        m_fallo = FtpFallo::SinConexion;
    else if (m_ocupado)
        m_fallo = FtpFallo::Ocupado;
    else
        return true;
    return false;
}

bool FtpTransporte::realizar()
{
    // m_ocupado covers the whole perform, so a call made from a writer or reader callback is
    // refused by listo with Ocupado.
    m_ocupado = true;
    const CURLcode rc = libcurl::easy_perform(manejador(m_curl));
    m_ocupado = false;
    return ejecutar(rc);
}

bool FtpTransporte::conectar(const QString &host, quint16 puerto, const QString &usuario,
                             const QString &clave, bool pasivo)
{
    desconectar();
    m_curl = libcurl::easy_init();
    m_base = "ftp://" + QUrl::toPercentEncoding(host, ":[]") + ':' + QByteArray::number(puerto) + '/';
    m_usuario = usuario.toUtf8();
    m_clave = clave.toUtf8();
    m_pasivo = pasivo;
    // Logging in, the features and the login folder in one visit; a server without FEAT is fine.
    if (!comandos({QStringLiteral("*FEAT"), QStringLiteral("PWD")})) {
        desconectar();
        return false;
    }
    // A server's FEAT reply (211) lists one feature per line, and a line starting with MLST turns
    // on MLSD listings.
    for (const QString &r : std::as_const(m_respuestas))
        if (r.startsWith(QLatin1String("211")) &&
            r.contains(QRegularExpression(QStringLiteral("^\\s*MLST\\b"), QRegularExpression::MultilineOption |
                                                                             QRegularExpression::CaseInsensitiveOption)))
            m_mlsd = true;
    // PWD's 257 reply gives the login folder, and "/" is used when it cannot be read.
    m_carpetaInicial = carpetaDeRespuesta();
    if (m_carpetaInicial.isEmpty())
        m_carpetaInicial = QStringLiteral("/");
    return true;
}

bool FtpTransporte::comandos(const QStringList &lineas)
{
    if (!listo())
        return false;
    for (const QString &l : lineas)
        if (!lineaSegura(l)) {
            m_fallo = FtpFallo::Servidor;
            m_ultimaRespuesta = QStringLiteral("501 Nombre no válido");
            return false;
        }
    preparar();
    CURL *c = manejador(m_curl);
    QList<QByteArray> textos;
    curl_slist *lista = nullptr;
    for (const QString &l : lineas) {
        textos.append(l.toUtf8());
        lista = libcurl::slist_append(lista, textos.last().constData());
    }
    libcurl::easy_setopt(c, CURLOPT_URL, m_base.constData());
    // NOBODY means only the commands run, with no file transfer; the base URL keeps the login
    // folder.
    libcurl::easy_setopt(c, CURLOPT_NOBODY, 1L);
    // The quote commands run after login; libcurl stops at the first failing one unless it is
    // starred.
    libcurl::easy_setopt(c, CURLOPT_QUOTE, lista);
    const bool ok = realizar();
    // The option is cleared before the list is freed, so the handle keeps no pointer to freed
    // memory.
    libcurl::easy_setopt(c, CURLOPT_QUOTE, nullptr);
    libcurl::slist_free_all(lista);
    return ok;
}

QString FtpTransporte::carpetaDeRespuesta() const
{
    // 257 "<folder>" ...: a quote inside the name is written twice.
    for (qsizetype i = m_respuestas.size() - 1; i >= 0; --i) {
        const QString &r = m_respuestas[i];
        if (!r.startsWith(QLatin1String("257")))
            continue;
        const qsizetype a = r.indexOf(u'"');
        if (a < 0)
            continue;
        QString nombre;
        for (qsizetype j = a + 1; j < r.size(); ++j) {
            if (r[j] == u'"') {
                if (j + 1 < r.size() && r[j + 1] == u'"') {
                    nombre += u'"';
                    ++j;
                    continue;
                }
                return nombre;
            }
            nombre += r[j];
        }
    }
    return QString();
}

bool FtpTransporte::listar(const QString &carpeta, QList<FtpEntrada> *entradas)
{
    // Cleared first, so on failure the caller gets an empty list.
    entradas->clear();
    if (!listo())
        return false;
    preparar();
    CURL *c = manejador(m_curl);
    QByteArray texto;
    const QByteArray u = url(carpeta, true);
    libcurl::easy_setopt(c, CURLOPT_URL, u.constData());
    libcurl::easy_setopt(c, CURLOPT_WRITEFUNCTION, alAcumular);
    libcurl::easy_setopt(c, CURLOPT_WRITEDATA, &texto);
    // CUSTOMREQUEST replaces LIST with MLSD for the folder's listing.
    if (m_mlsd)
        libcurl::easy_setopt(c, CURLOPT_CUSTOMREQUEST, "MLSD");
    if (!realizar())
        return false;
    *entradas = m_mlsd ? LeerListadoMlsd(texto) : LeerListadoList(texto, QDate::currentDate());
    return true;
}

bool FtpTransporte::bajar(const QString &ruta, bool ascii,
                          const std::function<bool(const char *, qint64)> &escribir)
{
    if (!listo())
        return false;
    preparar();
    CURL *c = manejador(m_curl);
    // b must outlive realizar, because alRecibirDatos reads it during the transfer.
    Bajada b{&escribir, &m_cancelado};
    const QByteArray u = url(ruta, false);
    libcurl::easy_setopt(c, CURLOPT_URL, u.constData());
    libcurl::easy_setopt(c, CURLOPT_WRITEFUNCTION, alRecibirDatos);
    libcurl::easy_setopt(c, CURLOPT_WRITEDATA, &b);
    // TRANSFERTEXT selects ASCII mode for the transfer.
    libcurl::easy_setopt(c, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    return realizar();
}

bool FtpTransporte::subir(const QString &ruta, bool ascii, qint64 tamano,
                          const std::function<qint64(char *, qint64)> &leer)
{
    if (!listo())
        return false;
    preparar();
    CURL *c = manejador(m_curl);
    Subida s{&leer, &m_cancelado};
    const QByteArray u = url(ruta, false);
    libcurl::easy_setopt(c, CURLOPT_URL, u.constData());
    libcurl::easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // The size lets libcurl know the upload's length in advance.
    libcurl::easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(tamano));
    libcurl::easy_setopt(c, CURLOPT_READFUNCTION, alEnviarDatos);
    libcurl::easy_setopt(c, CURLOPT_READDATA, &s);
    libcurl::easy_setopt(c, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    return realizar();
}

} // namespace net

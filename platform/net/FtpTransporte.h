#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace net {

// One entry of a remote folder listing.
struct FtpEntrada {
    QString nombre;
    bool carpeta = false;
    qint64 tamano = 0;
    QDateTime modificado; // UTC; invalid when the server gave no time
};

// Why the last operation failed.
enum class FtpFallo {
    Ninguno,
    Servidor,             // the server refused: its last reply says why
    NoConecta,            // no connection to the host and port
    TiempoAgotado,        // no answer within the time-out
    NombreNoResuelto,     // the host name is unknown
    ConexionInterrumpida, // the connection broke during the operation
    Cancelado,            // the caller cancelled a transfer
    SinConexion,          // no session open
    Ocupado,              // another operation of this session is running
};

// An FTP session over one libcurl easy handle, which keeps the control connection open between
// operations. Every path given is absolute on the server ("/a/b"); names travel as UTF-8.
// Synchronous: each call returns when the server has answered.
class FtpTransporte {
public:
    FtpTransporte() = default;
    ~FtpTransporte();
    FtpTransporte(const FtpTransporte &) = delete;
    FtpTransporte &operator=(const FtpTransporte &) = delete;

    // Logs in at once; on success the server's folder after login is carpetaInicial().
    bool conectar(const QString &host, quint16 puerto, const QString &usuario, const QString &clave,
                  bool pasivo);
    // Ends the session (QUIT) and drops the handle.
    void desconectar();
    bool conectado() const { return m_curl != nullptr; }
    bool ocupado() const { return m_ocupado; }

    // Seconds allowed to connect, to wait for a reply and for a stalled transfer.
    void setTiempoEspera(int segundos) { m_tiempoEspera = segundos; }

    QString carpetaInicial() const { return m_carpetaInicial; }
    bool ofreceMlsd() const { return m_mlsd; }

    // Runs the commands in order in the session; the first refusal stops them.
    // Texts of the server's replies to them are in respuestas().
    bool comandos(const QStringList &lineas);
    // The folder of the last "257" reply among respuestas() (PWD, MKD).
    QString carpetaDeRespuesta() const;

    // The entries of a folder (MLSD when the server offers it, LIST otherwise), "." and ".." left out.
    bool listar(const QString &carpeta, QList<FtpEntrada> *entradas);

    // Receives a file; `escribir` gets the bytes as they come and returns false to cancel.
    bool bajar(const QString &ruta, bool ascii, const std::function<bool(const char *, qint64)> &escribir);
    // Sends a file of `tamano` bytes; `leer` fills at most `max` bytes and returns how many
    // (0 at the end), or -1 to cancel.
    bool subir(const QString &ruta, bool ascii, qint64 tamano,
               const std::function<qint64(char *, qint64)> &leer);

    FtpFallo fallo() const { return m_fallo; }
    // The server's last complete reply, as it sent it (lines joined by CR LF).
    QString ultimaRespuesta() const { return m_ultimaRespuesta; }
    QStringList respuestas() const { return m_respuestas; }

    // Percent-encoded URL of an absolute path; a folder ends with "/".
    QByteArray url(const QString &ruta, bool carpeta) const;

    // Called by libcurl with each line the server sends on the control connection.
    void lineaDeControl(const char *datos, size_t largo);

private:
    bool ejecutar(int codigoCurl);
    // False, with the reason, when there is no session or one of its operations is running.
    bool listo();
    void preparar();
    bool realizar();

    void *m_curl = nullptr;
    QByteArray m_base;
    QByteArray m_usuario;
    QByteArray m_clave;
    bool m_pasivo = true;
    bool m_mlsd = false;
    bool m_ocupado = false;
    int m_tiempoEspera = 30;
    bool m_cancelado = false;
    QString m_carpetaInicial;
    FtpFallo m_fallo = FtpFallo::Ninguno;
    QString m_ultimaRespuesta;
    QString m_respuestaEnCurso;
    QStringList m_respuestas;
    int m_codigoUltima = 0;
};

// Readers of the listing forms, apart so that the forms servers send can be tested as text.
QList<FtpEntrada> LeerListadoMlsd(const QByteArray &texto);
// Unix "ls -l" lines and DOS "dir" lines; `hoy` dates the Unix lines that carry no year.
QList<FtpEntrada> LeerListadoList(const QByteArray &texto, const QDate &hoy);

} // namespace net

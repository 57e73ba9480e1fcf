/*
 * Creates a key and certificate with openssl in a temporary folder, then launches a Python script
 * with them through peer_python::arrancar, which reads the listening port back from a file. Tests
 * point the upload at host() and trust ca(), then read the request line, headers and body the
 * script wrote into the same folder. The destructor kills the process and waits for it to end.
 */
#pragma once
// The upload server's stand-in: python3's http.server with TLS on loopback, under a
// self-signed certificate made for the test, recording the last request.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/PeerPython.h"

#include <stdexcept>
#include "tests/support/Plazo.h"

class PeerSubida {
public:
    explicit PeerSubida(int estado = 200, const QString &texto = QStringLiteral("OK"))
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       ruta("key.pem"), "-out", ca(), "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        // A failure or timeout throws with openssl's merged output, so the test stops before any
        // server starts.
        if (!openssl.waitForFinished(plazo::kProgramaMs) || openssl.exitCode() != 0)
            throw std::runtime_error(("openssl: " + openssl.readAll()).toStdString());
        // The status and text are what the script answers uploads with.
        m_puerto = peer_python::arrancar(
            m_proceso, QStringLiteral(VALDRIX_PYTHON3),
            {QStringLiteral(VALDRIX_PEER_SUBIDA), QStringLiteral("--carpeta"), m_dir.path(), QStringLiteral("--cert"), ca(),
             QStringLiteral("--key"), ruta("key.pem"), QStringLiteral("--estado"), QString::number(estado),
             QStringLiteral("--texto"), texto},
            ruta("puerto"), "el servidor de subida");
    }
    ~PeerSubida()
    {
        m_proceso.kill();
        m_proceso.waitForFinished();
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_puerto); }
    // The self-signed certificate doubles as the CA a client must trust.
    QString ca() const { return ruta("cert.pem"); }
    // What the last request left; empty before any.
    QByteArray peticion() const { return leer("peticion.txt").trimmed(); }
    QByteArray cabeceras() const { return leer("cabeceras.txt"); }
    QByteArray cuerpo() const { return leer("cuerpo.bin"); }

private:
    QString ruta(const char *nombre) const { return m_dir.filePath(QString::fromLatin1(nombre)); }
    // A file that cannot be opened yields an empty array rather than an error.
    QByteArray leer(const char *nombre) const
    {
        QFile f(ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QProcess m_proceso;
    int m_puerto = 0;
};

#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/PeerPython.h"

#include <stdexcept>

// The product service's test peer on loopback, plain or with a certificate made for the test.
class ServidorProductos {
public:
    // Throws std::runtime_error if openssl fails; the peer is then never started.
    explicit ServidorProductos(bool https = false)
    {
        QStringList argumentos = {QStringLiteral(VALDRIX_SERVIDOR_PRODUCTOS), QStringLiteral("--log"), log()};
        if (https) {
            m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
            const QString clave = m_dir.filePath(QStringLiteral("key.pem"));
            const int rc = QProcess::execute(
                QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", clave, "-out", m_cert, "-days", "1",
                 "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
            if (rc != 0)
                throw std::runtime_error("openssl no pudo hacer el certificado");
            argumentos << QStringLiteral("--cert") << m_cert << QStringLiteral("--key") << clave;
        }
        // arrancar receives a file path inside the temporary folder ("puerto") and returns the
        // port number the peer listens on.
        const int puerto = peer_python::arrancar(m_proceso, QStringLiteral("python3"), argumentos,
                                                 m_dir.filePath(QStringLiteral("puerto")), "el servidor de prueba");
        m_raiz = QStringLiteral("%1://127.0.0.1:%2").arg(https ? "https" : "http").arg(puerto);
    }
    ~ServidorProductos()
    {
        // Kills the peer and waits for it before the members are destroyed, so the process has
        // ended before its folder is removed.
        m_proceso.kill();
        m_proceso.waitForFinished();
    }

    // The product-information service; the master base is raiz() + "/maestra/", the pictures by
    // barcode raiz() + "/UPC/".
    QString base() const { return m_raiz + QStringLiteral("/api/v1"); }
    QString raiz() const { return m_raiz; }
    QString certificado() const { return m_cert; }
    QString log() const { return m_dir.filePath(QStringLiteral("pedidos.log")); }
    QStringList pedidos() const
    {
        QFile f(log());
        // If the log cannot be opened, readAll returns nothing and the result is an empty list.
        // SkipEmptyParts drops the blank entry that the final newline would otherwise add.
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString carpeta() const { return m_dir.path(); }

private:
    // Declared before m_proceso, so it is destroyed after the process object and the peer's files
    // stay in place while it shuts down.
    QTemporaryDir m_dir;
    QProcess m_proceso;
    QString m_raiz, m_cert;
};

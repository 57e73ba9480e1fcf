#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/PeerPython.h"

// The FTP peer of the tests: a pyftpdlib server on 127.0.0.1 at a free port over a temporary
// home, with the users "escritor" (read-write) and "lector" (read-only). Stopped when it goes.
class ServidorFtp {
public:
    enum class Modo { ConMlsd, SinMlsd, Mudo };

    static inline const QString kEscritor = QStringLiteral("escritor");
    static inline const QString kClaveEscritor = QStringLiteral("clave-escritor");
    static inline const QString kLector = QStringLiteral("lector");
    static inline const QString kClaveLector = QStringLiteral("clave-lector");

    explicit ServidorFtp(Modo modo = Modo::ConMlsd)
    {
        QStringList args{QStringLiteral(VALDRIX_FTP_PEER), QStringLiteral("--home"), m_home.path()};
        if (modo == Modo::SinMlsd)
            args << QStringLiteral("--sin-mlsd");
        if (modo == Modo::Mudo)
            args << QStringLiteral("--mudo");
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_puerto = quint16(peer_python::arrancar(m_proceso, QStringLiteral(VALDRIX_PYTHON3), args,
                                                 m_puertoDir.filePath(QStringLiteral("puerto")), "el servidor FTP de prueba"));
    }
    ~ServidorFtp() { detener(); }

    quint16 puerto() const { return m_puerto; }
    QString home() const { return m_home.path(); }
    QString ruta(const QString &relativa) const { return m_home.filePath(relativa); }

    void escribir(const QString &relativa, const QByteArray &datos) const
    {
        QDir(m_home.path()).mkpath(QFileInfo(ruta(relativa)).path());
        QFile f(ruta(relativa));
        f.open(QIODevice::WriteOnly);
        f.write(datos);
    }
    QByteArray leer(const QString &relativa) const
    {
        QFile f(ruta(relativa));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool existe(const QString &relativa) const { return QFileInfo::exists(ruta(relativa)); }

    void detener()
    {
        if (m_proceso.state() != QProcess::NotRunning) {
            m_proceso.kill();
            m_proceso.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_puertoDir; // outside the served home, so listings stay as the tests make them
    QProcess m_proceso;
    quint16 m_puerto = 0;
};

// Bytes that differ from block to block, so that a shifted or lost block shows.
inline QByteArray DatosDePrueba(qint64 largo)
{
    QByteArray d(largo, Qt::Uninitialized);
    for (qint64 i = 0; i < largo; ++i)
        d[i] = char((i * 7 + i / 255) & 0xFF);
    return d;
}

#pragma once

#include "platform/vb/CodePage.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

// Environment variables set for one test and given back afterwards.
class Entorno
{
public:
    void fijar(const char *nombre, const QByteArray &valor)
    {
        recordar(nombre);
        qputenv(nombre, valor);
    }
    void quitar(const char *nombre)
    {
        recordar(nombre);
        qunsetenv(nombre);
    }
    ~Entorno()
    {
        for (auto it = m_previos.begin(); it != m_previos.end(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    void recordar(const char *nombre)
    {
        if (!m_previos.contains(nombre))
            m_previos.insert(nombre, qEnvironmentVariableIsSet(nombre) ? qgetenv(nombre) : QByteArray());
    }
    QMap<QByteArray, QByteArray> m_previos;
};

// An application folder of its own, user "juan" on computer "caja1" with database "ventas",
// and a settings file written in Windows-1252 with CR LF.
class CarpetaAplicacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_entorno.fijar("VALDRIX_APPDIR", m_dir.path().toLocal8Bit());
        m_entorno.fijar("USERNAME", "juan");
        m_entorno.fijar("USER", "juan");
        m_entorno.fijar("COMPUTERNAME", "caja1");
        m_entorno.quitar("KQM_DBNAME");
        m_entorno.quitar("GDBNAME");
        m_entorno.fijar("DBNAME", "ventas");
    }

    void escribirIni(const QString &texto)
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("tz418vk.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString t = texto;
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        f.write(vb::toWindows1252(t));
    }

    QString ruta(const QString &nombre) const { return QDir(m_dir.path()).filePath(nombre); }

    QTemporaryDir m_dir;
    Entorno m_entorno;
};

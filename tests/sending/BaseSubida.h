#pragma once
// The test company ready to publish files: the statistics database open for the customer code,
// the FTP client present in the application folder, and files written into the company folder.

#include "core/config/Configuracion.h"
#include "platform/maker/Profile.h"
#include "tests/sending/BaseEnvio.h"
#include "tests/sending/PeerSubida.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// For its lifetime the suite's temporary folder is a fresh folder of the test (TEMP set, TMP
// naming it); the variables are put back afterwards.
class TemporalDePrueba {
public:
    TemporalDePrueba() : m_temp(qgetenv("TEMP")), m_tmp(qgetenv("TMP"))
    {
        qputenv("TEMP", "x");
        qputenv("TMP", m_dir.path().toUtf8());
    }
    ~TemporalDePrueba()
    {
        qputenv("TEMP", m_temp);
        qputenv("TMP", m_tmp);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_temp, m_tmp;
};

class BaseSubida : public BaseEnvio {
protected:
    void SetUp() override
    {
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        BaseEnvio::SetUp();
        // The customer code lives in the statistics database.
        gDllEstadisticas.gServidor = empresa.server();
        gDllEstadisticas.gDBName = gDllEstadisticas.gUsuario = gDllEstadisticas.gUserPassWord = empresa.statsDbName();
        gDllEstadisticas.OpenServerADODB(false, 3, QString(), false, false);
        ASSERT_TRUE(gDllEstadisticas.gOpenFlag);
        GrabaCfgKQ(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral("0042"));
        archivo("ruvov.exe", "MZ");
    }
    void TearDown() override
    {
        gDllEstadisticas.gCnn().Close();
        BaseEnvio::TearDown();
        qunsetenv("VALDRIX_APPDIR");
    }

    // Uploads go to the peer; its certificate is trusted unless `confiar` is false.
    void servidorSubida(const PeerSubida &peer, bool confiar = true)
    {
        GrabaDfg(QStringLiteral("SubidaWebHost"), peer.host());
        if (confiar)
            maker::writeProfileString(empresa.folder() + QStringLiteral("/tz418vk.ini"), QStringLiteral("SubidaWeb"),
                                      QStringLiteral("Certificados"), peer.ca());
    }

    QString archivo(const char *nombre, const QByteArray &datos) const
    {
        const QString r = empresa.folder() + QLatin1Char('/') + QString::fromUtf8(nombre);
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return r;
    }
};

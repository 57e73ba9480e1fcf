/*
 * Runs an SMTP server child process for the mail tests, with its own temporary folder. The
 * constructor creates the output folder, makes a CA and a server certificate unless the mode is
 * Plano, and builds the script's arguments from Opciones. It then waits through
 * peer_python::arrancar for the port the script reports in the "puerto" file. Tests read what the
 * server stored under "correo": N.eml and N.json for each message, and a flag file when a password
 * arrived on an unencrypted link. The destructor closes the child's input and waits for it,
 * killing it if it does not exit in time.
 */
#pragma once
// The SMTP peer of the mail tests: python3-aiosmtpd on loopback, started and stopped by the
// test, with certificates made by openssl in its own temporary folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/PeerPython.h"

#include <stdexcept>
#include "tests/support/Plazo.h"

class PeerSmtp {
public:
    // Each mode is passed to the script as "--modo implicito", "starttls" or "plano".
    enum class Modo { Implicito, StartTls, Plano };

    // Tests fill this positionally, so the field order is part of its use: mode, user, password,
    // rejected recipients, then the two flags.
    struct Opciones {
        Modo modo = Modo::StartTls;
        QString usuario;
        QString clave;
        QStringList rechazar; // recipients answered 550
        bool callar = false;  // no answer after the message's final "."
        bool cerrar = false;  // the link closed right after the message's final "."
    };

    explicit PeerSmtp(const Opciones &o)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("sin carpeta temporal");
        // The output folder must exist before the child starts, since the peer writes the messages
        // there.
        QDir().mkpath(salida());
        // Certificates are needed only for the two TLS modes, and the same applies to --cert and
        // --key below.
        if (o.modo != Modo::Plano)
            certificados();
        QStringList args{QStringLiteral(VALDRIX_PEER_SMTP), QStringLiteral("--salida"), salida(), QStringLiteral("--modo"),
                         o.modo == Modo::Implicito ? QStringLiteral("implicito")
                         : o.modo == Modo::StartTls ? QStringLiteral("starttls")
                                                    : QStringLiteral("plano")};
        if (o.modo != Modo::Plano)
            args << QStringLiteral("--cert") << ruta("srv.pem") << QStringLiteral("--key") << ruta("srv.key");
        // Without a user no login is configured; the password is still placed in the environment,
        // possibly empty.
        if (!o.usuario.isEmpty())
            args << QStringLiteral("--usuario") << o.usuario;
        for (const QString &r : o.rechazar)
            args << QStringLiteral("--rechazar") << r;
        if (o.callar)
            args << QStringLiteral("--callar");
        if (o.cerrar)
            args << QStringLiteral("--cerrar");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PEER_CLAVE"), o.clave); // not on the command line
        m_proc.setProcessEnvironment(env);
        // The child's error output goes to the test's own, so script failures show in the test
        // log.
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_puerto = peer_python::arrancar(m_proc, QStringLiteral(VALDRIX_PYTHON3), args, ruta("puerto"),
                                         "el servidor SMTP de prueba");
    }

    ~PeerSmtp()
    {
        // The child gets 5 s to exit after its input closes; only then is it killed and given 2 s
        // more.
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }

    int puerto() const { return m_puerto; }
    QString ca() const { return ruta("ca.pem"); }
    // Every file of the peer lives in the temporary folder, so it disappears with the object.
    QString ruta(const char *nombre) const { return ruta(QString::fromLatin1(nombre)); }
    QString ruta(const QString &nombre) const { return m_dir.path() + QLatin1Char('/') + nombre; }
    QString salida() const { return ruta(QStringLiteral("correo")); }

    // Counts the stored .eml files, so it is 0 when the server accepted nothing.
    int recibidos() const { return int(QDir(salida()).entryList({QStringLiteral("*.eml")}).size()); }
    QByteArray mensaje(int n) const { return leer(salida() + QStringLiteral("/%1.eml").arg(n)); }
    // Messages are numbered from 1; a missing or unreadable JSON file yields an empty object,
    // because leer returns an empty array.
    QJsonObject sobre(int n) const { return QJsonDocument::fromJson(leer(salida() + QStringLiteral("/%1.json").arg(n))).object(); }
    // The flag file exists only if the peer saw the password on an unencrypted link.
    bool claveEnClaro() const { return QFile::exists(salida() + QStringLiteral("/clave_en_claro")); }

private:
    // Returns an empty array when the file cannot be opened, instead of failing.
    static QByteArray leer(const QString &r)
    {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void openssl(const QStringList &args)
    {
        QProcess p;
        // Merged channels put openssl's diagnostics into the exception text.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(plazo::kProgramaMs) || p.exitCode() != 0)
            throw std::runtime_error(("openssl: " + p.readAll()).toStdString());
    }

    void certificados()
    {
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                + QStringList{QStringLiteral("-keyout"), ruta("ca.key"), QStringLiteral("-out"), ruta("ca.pem"),
                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                              QStringLiteral("/CN=Valdrix prueba CA")});
        openssl(QStringList{QStringLiteral("req")} + ec
                + QStringList{QStringLiteral("-keyout"), ruta("srv.key"), QStringLiteral("-out"), ruta("srv.csr"),
                              QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
        // The extension file holds the subject alternative names read by the signing step.
        QFile ext(ruta("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        ext.close();
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), ruta("srv.csr"),
                 QStringLiteral("-CA"), ruta("ca.pem"), QStringLiteral("-CAkey"), ruta("ca.key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), ruta("srv.pem"), QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-extfile"), ruta("ext.cnf")});
    }

    // Declared first, so the folder outlives the process member during destruction.
    QTemporaryDir m_dir;
    QProcess m_proc;
    int m_puerto = 0;
};

#pragma once
// The mail component of the sending window, over libcurl: connect and log in, build one
// message (UTF-8, subject in RFC 2047 words, plain and HTML alternatives, base64 files) and
// send it. Certificates are always checked and a password never crosses a plain link.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace net {

class ClienteSmtp {
public:
    // How the link is secured. StartTlsSiOfrece takes a plain link when the server offers no
    // STARTTLS, but only without a password: a login never crosses a plain link.
    enum class Seguridad { Implicita, StartTls, StartTlsSiOfrece };
    // Implicit TLS on port 465 and STARTTLS on any other when `seguro`; else STARTTLS if offered.
    static Seguridad seguridadPara(int puerto, bool seguro);

    // Greets the server, secures the link and logs in (without a user name, no login).
    bool Conectar(const QString &host, const QString &usuario, const QString &clave, int puerto,
                  Seguridad seguridad = Seguridad::StartTls);
    bool Crear();

    void setRemitente(const QString &direccion) { m_remitente = direccion; }
    void setResponderA(const QString &direccion) { m_responderA = direccion; }
    // False for a text that is not one mail address.
    bool AgregarDestinatario(const QString &direccion);
    void setMotivo(const QString &asunto) { m_motivo = asunto; }
    void setMensajeTexto(const QString &texto) { m_texto = texto; }
    void setMensajeHTML(const QString &html) { m_html = html; }
    // False when the file cannot be read.
    bool Adjuntar(const QString &ruta);
    bool Enviar();

    // Certificate authorities to trust instead of the system's (a PEM file).
    void setCertificadosCA(const QString &archivo) { m_ca = archivo; }
    void setSegundosEspera(int segundos) { m_espera = segundos; }

    // The reason of the last failure, in the operator's words; never holds the password.
    QString UltimoError() const { return m_error; }

    // The message as it goes on the wire (headers and body, CR LF lines).
    QByteArray Mensaje() const;

private:
    struct Archivo {
        QString nombre;
        QByteArray datos;
    };
    bool preparar(void *curl, char *errbuf) const;
    bool fallo(const QString &texto);

    QString m_host;
    QString m_usuario;
    QString m_clave;
    int m_puerto = 0;
    Seguridad m_seguridad = Seguridad::StartTls;
    bool m_conectado = false;
    QString m_ca;
    int m_espera = 60;

    QString m_remitente;
    QString m_responderA;
    QStringList m_destinatarios;
    QString m_motivo;
    QString m_texto;
    QString m_html;
    QList<Archivo> m_archivos;
    QString m_error;
};

// Header helpers, public for the tests of the wire form.
// The text with CR and LF removed, so that no value can add a header line.
QString sinSaltos(const QString &texto);
// A header value: plain when printable ASCII, else RFC 2047 "B" words of UTF-8 folded by CR LF SP.
QByteArray palabraCodificada(const QString &texto);

} // namespace net

#pragma once
// The e-mail send of the sending window through the SMTP client: host, port and security
// from the account and the settings, then the message built from the window's boxes.

#include "platform/net/Smtp.h"
#include "sending/CuentaMail.h"

#include <QString>

#include <functional>

// Host, port and security of a send.
struct ServidorCorreo {
    QString Host;
    int Puerto = 0;
    net::ClienteSmtp::Seguridad Seguridad = net::ClienteSmtp::Seguridad::StartTls;
};

// By the account's kind: Gmail and Hotmail on their services (465 and 25 when the port setting
// is 0); the installation's senders on 465; any other on OtroServidor, with the setting's port
// and security unless eMail_SSL is "NO".
ServidorCorreo ElegirServidor(const CuentaMail &cuenta, const QString &puertoTexto, const QString &ssl);

// The HTML body: TextoAHtml of the message with the accented vowels, capital or small, written
// as plain small vowels.
QString CuerpoHtmlCorreo(const QString &mensaje);

class EnvioCorreo {
public:
    // PorOutlook: the send went to the Outlook program (eMail_Outlook "SI"), whose outcome the
    // handlers have told.
    enum class Resultado { Enviado, Fallido, SinRemitente, PorOutlook };

    // The window's boxes and outcome handlers.
    struct Ventana {
        QString De;
        QString Para;
        QString Asunto;
        QString Mensaje;
        QString Adjunto;
        bool Silencioso = false;
        std::function<void()> EnvioCorrecto;                  // logs and announces the send
        std::function<void(const QString &motivo)> EnvioFallido; // the server refused the mail
        std::function<void(const QString &motivo)> Fallo;        // one failure row, already told
    };

    // Sends one mail from `cuenta`, or through the Outlook program when so configured (no
    // account needed there). Every refusal (no account, login, recipient, attachment)
    // is told unless silent, writes one failure row and sends nothing; SinRemitente asks for
    // the "De" box and writes no row.
    Resultado EnviarPyMail(const CuentaMail &cuenta, Ventana &v);

    QString UltimoError() const { return m_error; }
    // Time limit of the Outlook program (60 seconds unless set).
    void setLimiteOutlookMs(int ms) { m_limiteOutlookMs = ms; }

private:
    Resultado fallo(Ventana &v, const QString &aviso, const QString &motivo);
    QString m_error;
    int m_limiteOutlookMs = 60000;
};

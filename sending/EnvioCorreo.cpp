/*
 * Sends one mail for a sending window, either by handing it to the Outlook program when
 * eMail_Outlook is "SI" or through the SMTP client. ElegirServidor turns the account's kind and
 * the port and SSL settings into host, port and security. EnviarPyMail then connects, sets the
 * sender and reply-to, adds each recipient and attachment from ";" lists, sets the subject, plain
 * text and HTML body, and sends. Every refusal goes through fallo, which stores the reason, tells
 * the operator unless silent and calls the window's Fallo handler. The steps stop at the first
 * refusal.
 */
#include "sending/EnvioCorreo.h"

#include "core/config/Configuracion.h"
#include "platform/maker/Profile.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Texto.h"
#include "sending/EnvioOutlook.h"
#include "sending/eMailAux.h"

using net::ClienteSmtp;

namespace {

// Fixed hosts for the Gmail and Hotmail account kinds; only their port comes from the setting,
// with a default when it reads as 0.
const QString kHostGmail = QStringLiteral("smtp.gmail.com");
const QString kHostHotmail = QStringLiteral("smtp-mail.outlook.com");
const QString kTitulo = QStringLiteral("Aviso al operador");

// Certificate authorities of the installation's mail server, when it does not use the system's.
QString certificadosCorreo()
{
    // Read from key Certificados of section CorreoEnvio in that ini file, found in the application
    // folder with case ignored; the default passed for an absent key is empty, and the trimmed
    // result goes to setCertificadosCA as it is.
    return maker::getProfileString(vb::findFileNoCase(vb::appPath(), QStringLiteral("tz418vk.ini")),
                                   QStringLiteral("CorreoEnvio"), QStringLiteral("Certificados"), QString())
        .trimmed();
}

// The non-empty pieces of a ";" list.
QStringList piezas(const QString &lista)
{
    QStringList r;
    for (const QString &p : lista.split(QLatin1Char(';')))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

} // namespace

ServidorCorreo ElegirServidor(const CuentaMail &cuenta, const QString &puertoTexto, const QString &ssl)
{
    // A setting that reads as 0, such as an empty one, is what the Gmail and Hotmail branches take
    // as "use the default port".
    const int puerto = int(vb::Val(vb::Trim(puertoTexto)));
    ServidorCorreo s;
    // The kind is compared with case ignored; e.g. kind "gmail" with a port setting of "" gives
    // smtp.gmail.com, port 465, and whatever security seguridadPara picks for 465.
    if (cuenta.TipoServidor.compare(QLatin1String("Hotmail"), Qt::CaseInsensitive) == 0) {
        s.Host = kHostHotmail;
        s.Puerto = puerto == 0 ? 25 : puerto;
        s.Seguridad = ClienteSmtp::seguridadPara(s.Puerto, true);
    } else if (cuenta.TipoServidor.compare(QLatin1String("Gmail"), Qt::CaseInsensitive) == 0) {
        s.Host = kHostGmail;
        s.Puerto = puerto == 0 ? 465 : puerto;
        s.Seguridad = ClienteSmtp::seguridadPara(s.Puerto, true);
    } else if (EsRemitenteInstalacion(cuenta.UsuarioMail)) {
        s.Host = cuenta.OtroServidor;
        s.Puerto = 465;
        s.Seguridad = ClienteSmtp::Seguridad::Implicita;
    } else {
        // Any other account takes the port exactly as read, even 0. Security is asked of
        // seguridadPara with TLS wanted unless eMail_SSL, trimmed and with case ignored, is "NO".
        s.Host = cuenta.OtroServidor;
        s.Puerto = puerto;
        s.Seguridad = ClienteSmtp::seguridadPara(puerto, vb::Trim(ssl).compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0);
    }
    return s;
}

QString CuerpoHtmlCorreo(const QString &mensaje)
{
    // TextoAHtml works on a local copy, so nothing it does to its argument reaches the caller's
    // message.
    QString texto = mensaje;
    QString html = eMailAux::TextoAHtml(texto);
    const QString acentos = QStringLiteral("áéíóú");
    const QString vocales = QStringLiteral("aeiou");
    // vbTextCompare makes each match ignore case, so "Á" and "á" both become "a"; start 1 and
    // count -1 replace every occurrence. E.g. "Canción" becomes "Cancion".
    for (int i = 0; i < acentos.size(); ++i)
        html = vb::Replace(html, acentos.at(i), vocales.at(i), 1, -1, vb::vbTextCompare);
    return html;
}

// Common exit for every refusal. The short reason goes to m_error and to the window's failure row,
// and the longer aviso goes only to the message box, which is shown unless silent.
EnvioCorreo::Resultado EnvioCorreo::fallo(Ventana &v, const QString &aviso, const QString &motivo)
{
    m_error = motivo;
    if (!v.Silencioso)
        ui::MsgBox(aviso, ui::vbCritical, kTitulo);
    v.Fallo(motivo);
    return Resultado::Fallido;
}

EnvioCorreo::Resultado EnvioCorreo::EnviarPyMail(const CuentaMail &cuenta, Ventana &v)
{
    // Cleared first so UltimoError describes only this call.
    m_error.clear();
    // With Outlook on, the account is not used at all. The window's boxes and handlers are copied
    // into the Outlook struct, and the result is PorOutlook whatever the program reported.
    if (vb::Trim(Cfg(QStringLiteral("eMail_Outlook"))).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0) {
        EnvioOutlook outlook;
        outlook.setLimiteMs(m_limiteOutlookMs);
        EnvioOutlook::Ventana o{v.Para, v.Asunto, v.Mensaje, v.Adjunto, v.Silencioso, v.EnvioCorrecto, v.EnvioFallido, v.Fallo};
        // Only a time-out is stored in m_error and shown here; every other Outlook outcome leaves
        // m_error empty.
        if (outlook.EnviarDesdeOutLook(o) == EnvioOutlook::Resultado::TiempoAgotado) {
            m_error = outlook.Descripcion();
            if (!v.Silencioso)
                ui::MsgBox(m_error, ui::vbCritical, QStringLiteral(" No se envió el correo. "));
        }
        return Resultado::PorOutlook;
    }
    // Checked after the Outlook branch, so a missing SMTP account only matters when Outlook is
    // off.
    if (vb::Trim(cuenta.UsuarioMail).isEmpty())
        return fallo(v,
                     QStringLiteral("No hay una cuenta de correo para enviar. Configure la cuenta de correo del usuario "
                                    "o de la empresa y vuelva a intentarlo"),
                     QStringLiteral("No hay una cuenta de correo configurada."));

    const ServidorCorreo servidor = ElegirServidor(cuenta, Cfg(QStringLiteral("email_puerto")), Cfg(QStringLiteral("eMail_SSL")));
    ClienteSmtp smtp;
    // The CA list is set before Conectar, the call that opens the connection.
    smtp.setCertificadosCA(certificadosCorreo());
    if (!smtp.Conectar(servidor.Host, cuenta.UsuarioMail, cuenta.PasswordMail, servidor.Puerto, servidor.Seguridad))
        return fallo(v,
                     QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"
                                    "Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y contraseña\r\n"
                                    "y vuelva a intentarlo"),
                     smtp.UltimoError());
    if (!smtp.Crear())
        return fallo(v,
                     QStringLiteral("No se ha podido crear el correo con los parametros indicados, verifiquelo y vuelva a "
                                    "intentarlo"),
                     smtp.UltimoError());

    // The account user is always the sender; the window's De box only ever becomes the reply-to
    // address.
    smtp.setRemitente(cuenta.UsuarioMail);
    const QString deAjuste = vb::Trim(Cfg(QStringLiteral("email_de")));
    // The De box wins when it holds an "@", then the email_de setting. With neither, SinRemitente
    // is returned without a failure row.
    if (v.De.contains(QLatin1Char('@'))) {
        smtp.setResponderA(v.De);
    } else if (!deAjuste.isEmpty()) {
        smtp.setResponderA(deAjuste);
    } else {
        if (!v.Silencioso)
            ui::MsgBox(QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"), ui::vbInformation, kTitulo);
        return Resultado::SinRemitente;
    }

    // Every recipient is checked; empty pieces (a final ";") are skipped.
    const QStringList destinatarios = piezas(v.Para);
    const QString avisoDestinatarios = QStringLiteral("No se ha podido agregar los destinatarios el correo con los parametros "
                                                      "indicados, verifiquelo y vuelva a intentarlo");
    // A Para made only of ";" and spaces stops here, before any recipient is added.
    if (destinatarios.isEmpty())
        return fallo(v, avisoDestinatarios, QStringLiteral("El correo no tiene destinatarios."));
    // The first recipient the client refuses ends the call; recipients added before it are dropped
    // with the unsent mail.
    for (const QString &d : destinatarios)
        if (!smtp.AgregarDestinatario(d))
            return fallo(v, avisoDestinatarios, smtp.UltimoError());

    smtp.setMotivo(eMailAux::AsuntoConMayuscula(v.Asunto));
    smtp.setMensajeTexto(v.Mensaje);
    smtp.setMensajeHTML(CuerpoHtmlCorreo(v.Mensaje));

    // Attachments follow the same ";" rules as recipients, so an empty Adjunto adds none.
    for (const QString &archivo : piezas(v.Adjunto))
        if (!smtp.Adjuntar(archivo))
            return fallo(v,
                         QStringLiteral("No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo y "
                                        "vuelva a intentarlo"),
                         smtp.UltimoError());

    // A refusal at send time goes to EnvioFallido rather than fallo: no message box here and no
    // Fallo row.
    if (!smtp.Enviar()) {
        m_error = smtp.UltimoError();
        v.EnvioFallido(m_error);
        return Resultado::Fallido;
    }
    v.EnvioCorrecto();
    return Resultado::Enviado;
}

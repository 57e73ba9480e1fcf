/*
 * Builds the messaging service's send-page link, opens it through the desktop and logs the send.
 * EnviarPorMensajeria checks the inputs, hands the link from EnlaceMensajeria to the shell and
 * writes a log row through RegistrarEnvio. The phone is kept in two forms: the cleaned one goes in
 * the log's Para, and the international one, with "+549", goes in the link.
 */
#include "sending/EnlaceMensajeria.h"

#include "core/config/Configuracion.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Texto.h"

#include <QUrl>

QString HostMensajeria()
{
    const QString host = vb::Trim(Cfg(QStringLiteral("MensajeriaHost")));
    // A blank setting gives the service's own host.
    return host.isEmpty() ? QStringLiteral("api.whatsapp.com") : host;
}

QString ParaMensajeria(const QString &telefono)
{
    const maker::Funciones f;
    // Blanks, dashes and slashes are removed, but a leading "+" is kept in this form.
    return f.NormalizarTexto(f.QuitarCaracteres(telefono, QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("/")));
}

QString TelefonoMensajeria(const QString &telefono)
{
    const maker::Funciones f;
    QString t = f.NormalizarTexto(f.QuitarCaracteres(f.QuitarCaracteres(telefono, QStringLiteral(" "), QStringLiteral("-"),
                                                                        QStringLiteral("/")),
                                                     QStringLiteral("+")));
    // Example: "11 4567-8901" becomes "1145678901", then "5491145678901", then "+5491145678901";
    // "+54 9 11 4567-8901" already starts with 549 once cleaned, so it gets no second prefix.
    if (t.left(3).compare(QLatin1String("549"), Qt::CaseInsensitive) != 0)
        t = QStringLiteral("549") + t;
    return QLatin1Char('+') + t;
}

QString EnlaceMensajeria(const QString &telefono, const QString &mensaje)
{
    QString texto = mensaje;
    // CR LF and lone CR become LF first, so each line break is encoded as a single %0A.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("https://") + HostMensajeria() + QStringLiteral("/send?phone=")
           + QString::fromLatin1(QUrl::toPercentEncoding(TelefonoMensajeria(telefono))) + QStringLiteral("&text=")
           + QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

bool EnviarPorMensajeria(const QString &telefono, const QString &mensaje, const DatosEnvio &datos, QWidget *ventana,
                         bool silencioso)
{
    // Returns false, so each failed check can end the method in one line; nothing is shown when
    // silencioso is set.
    const auto falta = [silencioso](const QString &aviso) {
        if (!silencioso)
            ui::MsgBox(aviso, ui::vbInformation, QStringLiteral("Aviso"));
        return false;
    };
    if (vb::Trim(telefono).isEmpty())
        return falta(QStringLiteral("Debe informar el número de contacto"));
    if (vb::Trim(mensaje).isEmpty())
        return falta(QStringLiteral("Debe informar el mensaje a enviar"));
    // As the shell's answer, the browser's is not examined: the operator sends from there.
    maker::Sistema().EjecutarShell(ventana, QStringLiteral("open"), EnlaceMensajeria(telefono, mensaje), QString(), QString(), 1);
    // The copy keeps the caller's record unchanged; the log row gets the cleaned phone and the
    // message as typed.
    DatosEnvio fila = datos;
    fila.Para = ParaMensajeria(telefono);
    fila.Mensaje = mensaje;
    RegistrarEnvio(false, QString(), QString(), true, fila);
    // True once the link has been handed to the shell, whatever the shell or browser then does.
    return true;
}

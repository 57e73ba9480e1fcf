/*
 * Handlers run at the start and the end of an e-mail send: the subject check, the log row and the
 * operator's notice.
 */
#include "sending/ResultadoEnvio.h"

#include "platform/ui/Operador.h"
#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"

bool ComienzaEnvio(const QString &asunto, bool automatico, bool silencioso)
{
    // ModoEnvioMail is set before the subject is checked, so it changes even when a blank subject
    // stops the send.
    eMailAux::valores().ModoEnvioMail = automatico ? 1 : 0;
    if (asunto.trimmed().isEmpty()) {
        if (!silencioso)
            ui::MsgBox(QStringLiteral("Debe informar el asunto del mensaje"), ui::vbInformation, QStringLiteral("Aviso al operador!"));
        return false;
    }
    return true;
}

bool EnvioCorrecto(const VentanaEnvio &v)
{
    // The success row is written first, whatever notice follows.
    RegistrarEnvio(false, QString(), QString(), false, v.Datos);
    if (!v.IdEvento.isEmpty())
        return true;
    if (eMailAux::valores().ListaDestinatarios.size() > 2) // bounds 0 to n: more than one chosen
        return false;
    if (!v.Silencioso) {
        FrmMsgBox aviso;
        aviso.Mensaje = QStringLiteral("Mensaje Enviado correctamente");
        aviso.Titulo = QStringLiteral("Aviso del mail");
        aviso.Espera = 2;
        // Espera 2 makes the notice hide itself after two seconds unless accepted earlier.
        ui::mostrarModal(&aviso);
    }
    return false;
}

void InformarFalloEnvio(const VentanaEnvio &v, const QString &texto, const QString &motivo)
{
    if (v.MostrarAntes && !v.Silencioso)
        ui::MsgBox(QStringLiteral("El envío del Email falló por las posibles razones:: \r\n") + texto);
    // The failure row is written whether or not the operator was told.
    RegistrarEnvio(true, motivo, QString(), false, v.Datos);
}

void EnvioFallido(const VentanaEnvio &v, const QString &motivo)
{
    InformarFalloEnvio(v, QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta"), motivo);
}

#pragma once
// The messaging channel: the messaging service's web send page opened in the operator's
// browser with the phone and the text filled in; the operator sends from there.

#include "sending/RegistroEnvios.h"

#include <QString>

class QWidget;

// The send page's host: the setting "MensajeriaHost" (group "DATOS"), else the service's own.
QString HostMensajeria();

// The phone without blanks, dashes and slashes, cleaned: the Para of the send log's row.
QString ParaMensajeria(const QString &telefono);
// "+" + "549" (unless already there) + the phone without separators or "+".
QString TelefonoMensajeria(const QString &telefono);
// "https://" + host + "/send?phone=" + phone + "&text=" + text, both percent-encoded whole
// (every line break one %0A, the "+" %2B, accented letters by their UTF-8 bytes).
QString EnlaceMensajeria(const QString &telefono, const QString &mensaje);

// cmdEnviarWhatsapp_Click: checks phone and text (a missing one is told unless `silencioso`),
// opens the link through the desktop and logs the send (messaging row). True when the window
// may close (pSalir).
bool EnviarPorMensajeria(const QString &telefono, const QString &mensaje, const DatosEnvio &datos, QWidget *ventana,
                         bool silencioso = false);

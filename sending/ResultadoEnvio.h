#pragma once
// The outcome handlers every e-mail channel of the sending window calls when a send ends:
// the send log's row and the notice to the operator.

#include "sending/RegistroEnvios.h"

#include <QString>

// What the handlers read of the window.
struct VentanaEnvio {
    DatosEnvio Datos;         // the boxes and the document, for the log row
    QString IdEvento;         // set by a caller that waits for an event: no notice, the window hides
    bool MostrarAntes = true; // false for an automatic send: a failure tells nothing
    bool Silencioso = false;  // no box at all
};

// The send command's first steps: ModoEnvioMail becomes 1 with "ENVIO AUTOMATICO" ticked, else
// 0; a blank subject stops the send and is told ("Debe informar el asunto del mensaje") unless
// the window is silent.
bool ComienzaEnvio(const QString &asunto, bool automatico, bool silencioso = false);

// Logs the success; true when the window is to hide (IdEvento given). Otherwise, unless
// several recipients were chosen or the window is silent, "Mensaje Enviado correctamente" shows
// for two seconds.
bool EnvioCorrecto(const VentanaEnvio &v);

// Tells the failure (only with MostrarAntes and not silent) and logs one failure row whose
// Status carries `motivo`.
void InformarFalloEnvio(const VentanaEnvio &v, const QString &texto, const QString &motivo);
// EnvioFallido: the failure with the window's own words.
void EnvioFallido(const VentanaEnvio &v, const QString &motivo);

#pragma once
// The send log V_MA_EMAILMOV: one row for every e-mail or messaging send and for every failed
// attempt, and the mark of a received mail as answered.

#include <QString>

// What the window holds of the send being logged.
struct DatosEnvio {
    QString De;            // "De" box (e-mail rows)
    QString Para;          // "Para" box, or the cleaned phone of a messaging row
    QString Asunto;        // "Asunto" box (e-mail rows)
    QString Mensaje;       // "Mensaje" box, or the messaging text
    QString Adjunto;       // attachment box (e-mail rows)
    QString TC;
    QString IdComprobante;
    QString Cuenta;
    QString CuentaEmail;   // the sending account's login (e-mail rows)
};

// The Status of a failure row: "ERROR AL ENVIAR: " + the reason, cut to `tamano` characters.
QString EstadoFallido(const QString &TextoError, int tamano);

// Writes one row. A failed e-mail row carries CodigoActivador when given, else
// EstadoFallido(TextoError); a messaging row's Status is "OK" or CodigoActivador. A failing
// write goes to RegistraError with retry, ignore or abort.
void RegistrarEnvio(bool HayError, const QString &TextoError, const QString &CodigoActivador, bool esWhatsapp,
                    const DatosEnvio &datos);

// Marks the rows of a received mail as answered; a blank UIDL runs nothing. `CuentaEmail` is
// accepted and not used.
void ActualizaContestado(const QString &Usuario, const QString &UIDL, const QString &CuentaEmail);

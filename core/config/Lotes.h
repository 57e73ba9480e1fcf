#pragma once

#include "core/util/RegistraError.h"

#include <QString>
#include <QStringList>

// Runs the statements as one batch in one transaction on the main connection. Blank
// statements are skipped; with none left nothing is sent. On any error of the batch it is
// rolled back, an AUX_ERR row is written and, with mostrarMensaje, the error lines are shown.
// huboError: the connection reported an error; nroError: native number of the first one;
// textoEnviado: the batch as sent; textoError: "number : description" lines (the last entry
// left out when there are several), or the bare description of a first 2627 / 547 when that
// one is tolerated (then no message is shown; the batch is rolled back all the same).
void GActualizarDatoScript(const QStringList &script, bool &huboError, qint32 &nroError, bool ignorar2627,
                           bool ignorar547, QString &textoEnviado, QString &textoError, bool mostrarMensaje);

// Explains a failed save to the operator: conversion errors (3421, 1010), NULL into a NOT NULL
// column (515), a duplicate key (2627); any other error goes to the shared error reporter
// ("Actualizar Datos"). 0 after an explanation, else the reporter's answer (3, 4, 5) or 0.
qint16 MostrarErrorGrabacion(const ErrorInfo &ErrorActual, const QString &Campo);

#pragma once

#include <QString>

// The print settings of a voucher type and letter for this workstation (its own row in
// TA_CONFIG_IMP_CPTE, else the row for every workstation): printer, copies, lines and default
// destination. A blank Clave becomes computer name "|" Windows user name. Without any row the
// printer is empty and the copies 0; lines and destination stay as given. A copies or lines
// value beyond 16 bits goes to the error reporter ("ObtieneImpresoraComprobante").
void ObtieneImpresoraComprobante(const QString &TC, const QString &Letra, QString &Impresora, qint16 &Copias,
                                 qint16 &Lineas, QString &DestinoDefault, QString &Clave);

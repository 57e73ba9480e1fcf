#pragma once

#include <QString>

// Batch-process mark written with every audit row; no routine assigns it yet.
extern QString ProcesoLote;

// One V_MV_CPTEACCIONES row for a voucher action: 'ER' when EsError, else 'A' (Alta),
// 'M' (Modificacion) or 'B'. An empty IdComplemento becomes "0", also in the caller's
// variable. Failures are silent.
void RegistrarAccionCpte(const QString &TC, const QString &IdComprobante, QString &IdComplemento, bool Alta,
                         bool Modificacion, bool Baja, const QString &Detalle, const QString &Cuenta, bool EsError);

// One AUX_ERR row for a failed save. An empty Proceso becomes the running program's name, also
// in the caller's variable. Failures are silent.
void GrabarErrorAux(const QString &Sql, QString &Proceso, qint32 Numero, const QString &Descripcion);

// The running program's name, as the audit and error rows record it.
QString NombrePrograma();

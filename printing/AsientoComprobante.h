#pragma once

#include <QString>

// Prints on the window each accounting entry (entry number, operating month and period) that the
// voucher left in MV_ASIENTOS on its date; an empty date takes every date. False with *error when
// the date cannot be read (nothing printed) or an entry print fails.
bool ImprimeAsientoComprobante(const QString &TC, const QString &IdComprobante, const QString &FechaComprobante,
                               bool ConCentroDeCosto, QString *error = nullptr);

// The statement that groups the voucher's entry lines; an empty *valida when the date is not one.
QString SentenciaAsientosComprobante(const QString &TC, const QString &IdComprobante, const QString &FechaComprobante,
                                     bool *valida = nullptr);

#pragma once

#include <QString>
#include <QStringList>

// What the voucher print driver and its section prints share about the report object.

// One run of a voucher template on the current destination. A failing run goes to the error
// reporter ("ImprimirComprobante"): Retry runs it again, Ignore goes on (true); any other answer
// means the print is abandoned (false).
bool CorreReporteComprobante(const QString &plantilla, const QStringList &orden, const QString &formula,
                             const QStringList &formulas, const QStringList &subreportes);

// A printer text "name|port" (a text without "|" is a name alone) into the report object's two
// printer names and its port; an empty text clears them.
void FijaImpresoraComprobante(const QString &impresora);

#pragma once

#include <QString>
#include <QStringList>

// Prints one stored voucher: an accounting voucher prints its entries; otherwise the company
// texts, the selection formula of the voucher's family and the print settings of its type and
// letter (printer, copies, default destination) lead to one report run per copy ("ORIGINAL",
// "DUPLICADO", "TRIPLICADO"), or to an order ticket when the destination names a ticket printer.
// FormularioElegido empty or "Todos" prints every copy through the type's templates; any other
// text names the one template to print once. DestinoReporte -1 takes the destination from the
// settings. CamposOrden, FormulaSeleccion, DestinoReporte and EsContable come back as used.
void ImprimirComprobante(const QString &TC, const QString &IdComprobante, const QString &IdComplemento,
                         QString ClaveReporte, QStringList &CamposOrden, QString &FormulaSeleccion,
                         const QStringList &FormulasAdicionales, qint16 &DestinoReporte, bool SinFiltroNumero,
                         const QString &FechaComprobante, const QString &FormularioElegido, bool &EsContable,
                         bool UnaSolaCopia);

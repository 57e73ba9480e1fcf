#pragma once

#include <QString>
#include <QStringList>

// The voucher's selection formula and sort field by its family. `FormulaSeleccion` gets the
// family's conditions appended (or replaced, for the families that start it afresh);
// `CamposOrden`(0) takes the family's sort field. Without `SinFiltroNumero` the voucher's number
// is part of the formula. Types of no family leave both as they are. `ClaveReporte` tells the
// withholding certificates of payment orders apart.
void FormulaSeleccionComprobante(const QString &TC, const QString &IdComprobante, const QString &IdComplemento,
                                 bool SinFiltroNumero, bool EsStock, const QString &ClaveReporte,
                                 QString &FormulaSeleccion, QStringList &CamposOrden);

#pragma once

#include "platform/ado/Recordset.h"
#include "platform/vb/Importe.h"

#include <QString>

#include <memory>

// Finds one article of V_MA_ARTICULOS by id, barcode, pack (DUN) barcode, the four alternate
// barcodes or the supplier's codes, reading a quantity before "*", a batch number before "A"
// and the code, weight, count or amount packed in a scale barcode (PatronBalanza). After a hit
// Codigo holds the article's id, Descripcion and Unidad (its base unit) come from the row, and
// Rs holds the rows of the last query run (a new recordset when the caller passed none).
// Failures go to RegistraError: Retry runs the step again, Ignore goes on, anything else
// gives False.
bool ExisteArticulo(QString &Codigo, std::unique_ptr<ado::Recordset> &Rs, bool SoloLectura,
                    bool &BusquedaDirecta, QString &Descripcion, const QString &CuentaProveedor,
                    QString &Unidad, const QString &IdLista, double &Cantidad, vb::Importe &ImporteTotal,
                    QString &Lote, const QString &TC, qint16 &AvisoUnidadNegocio);

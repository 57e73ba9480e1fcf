#pragma once

#include <QString>

class QWidget;

// The VAT condition of the last DatosEmpresa call, as text and as a number.
extern QString CondicionIvaTexto;
extern qint16 CondicionIvaEmpresa;

// The fiscal identity of a business unit, completed with the company's settings: values the
// caller passes non-empty stay unless the unit's row replaces them; empty ones are filled from
// the company keys. False when the VAT condition is not a whole number (CondicionIvaEmpresa is
// then left as it was); the seven texts are filled all the same.
bool DatosEmpresa(const QString &UnidadNegocio, QString &RazonSocial, QString &Cuit, QString &InicioActividades,
                  QString &IngresosBrutos, QString &CondicionIva, QString &PuntoVenta, QString &Domicilio);

// True when the rate equals one of the five configured VAT rates (PIVA, PIVAREC, PIVADIF,
// PIVADIF1, PIVADIF2).
bool LeerPorcentajesIVA(float Porcentaje);

// Called by the saved-form-state loader before it restores a form; the suite's modules that
// need to prepare a form do it here. This module has nothing to prepare.
void PreparaConfigForm(QWidget *formulario, const QString &sufijo);

#pragma once

#include <QString>

// Account services of the receipt rows: the withholding and discount accounts of collections
// and payments, the payment-means class of an account (MA_CUENTAS.MedioDePago, TipoVista) and
// the withholding-kind lookups. Everything reads the main connection gDll and keeps no state.

// TA_CUENTASIVA's first row (CB_ columns for a collection, PG_ for a payment, CFI_ where those
// are blank); the discount account falls back on the setting CuentaDesCuentosOtorgados /
// CuentaDesCuentosObtenidos as Cfg returns it.
void ObtenerCuentasRetencion(QString &CtaRetIVA, QString &CtaRetIB, QString &CtaRetGan,
                             QString &CtaDescuento, bool EsCobro);

// The class tests find the account by its code or optional code, write its description (and,
// in the second shape, its own code) whenever found, and answer whether it is of the class.
bool EsCuentaEfectivoORetencion(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo);
bool EsCuentaCheques(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo);
bool EsCuentaTarjeta(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo);
bool EsCuentaBancoCheques(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion);
bool EsCuentaMedioDC(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion);
bool EsCuentaMedioDB(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion);

// Codigo when MA_CUENTAS holds it with that withholding code (RI VAT, RG income tax, RB gross
// income, RO other), else "" (no query for an empty code).
QString CuentaRetencionRI(const QString &Codigo);
QString CuentaRetencionRG(const QString &Codigo);
QString CuentaRetencionRB(const QString &Codigo);
QString CuentaRetencionRO(const QString &Codigo);

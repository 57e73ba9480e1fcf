#pragma once

#include <QString>

// The mail recipients of a voucher of type TC for the account: the addresses of the account's
// contacts that take receipts and payment orders by mail (MAILPGCB) and, for "OT" and "OC"
// vouchers, that family too, joined by ";"; without any, the mail of the account's additional
// data (MA_CUENTASADIC) as stored, losing only a final ";".
QString ObtieneMailsComprobante(const QString &TC, const QString &Cuenta);

#pragma once

#include <QString>

// Codes of the tax authority's tables for the QR data of electronic vouchers; 0 when the
// authority has no code for the input (a QR with 0 does not verify).

// Invoices "FC", debit notes "ND" and credit notes "NC" by letter (A, B, C, E, M); with `EsFCE`
// the credit-invoice codes of letters A, B and C (201 to 213).
qint16 CodigoAfipComprobante(const QString &TC, const QString &Letra, bool &EsFCE);

// The receiver's document type, by the authority's code ("80") or by its name ("CUIT", "DNI"),
// without regard to case or surrounding blanks.
qint16 CodigoAfipDocumento(const QString &TipoDocumento);

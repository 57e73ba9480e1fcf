#pragma once

#include <QString>

// Amounts written out in Spanish words for printed vouchers and receipts.

// Fills the word tables; calling it again is harmless (NumeroEnLetras calls it itself).
void InicializaNumerosEnLetras();

// A whole number in words, up to the largest amount the currency type holds ("cero" for
// anything below one, beyond that or that is no number).
QString NumeroEnLetras(const QString &numero);

// The whole line: words, currency word and cents over 100. `ancho` > 0 pads or cuts the
// line to that many characters. The cents word is accepted and not written.
QString ImporteEnLetras(const QString &importe, int ancho = 0, const QString &moneda = QString(),
                        const QString &centavos = QString());

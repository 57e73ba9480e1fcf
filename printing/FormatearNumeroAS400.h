#pragma once

#include <QString>

// A number text as zero-padded digits with `decimales` implied decimals: the whole part in at
// least `ancho` digits (never cut), then the decimals completed with zeros or cut, not rounded.
// The decimal separator is the workstation's; a negative number has "-" before the zeros.
QString FormatearNumeroAS400(const QString &texto, qint16 ancho, qint16 decimales);

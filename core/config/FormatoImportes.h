#pragma once

#include <QString>
#include <QVariant>

// Decimals selector of FmtMoneda.
inline constexpr int kSinFormato = -3;          // the text comes back unchanged
inline constexpr int kDecimalesSinDecimales = -2;
inline constexpr int kDecimalesConfigurados = -1; // CantidadDecimales
inline constexpr int kDecimalesDeMoneda = 0;      // the regional currency digits

// An amount text rounded (halves to even) and written with the regional decimal and group marks
// (vb::regional()), with or without
// group marks; `ancho` > 0 pads it on the left to that width (a width above 25 becomes 25, also
// in the caller's variable).
QString FmtMoneda(const QString &importe, int decimales, bool miles, int &ancho);
QString FmtMoneda(const QString &importe, int decimales = kDecimalesConfigurados, bool miles = true);

// Minutes as hours: "hh" + separator + "mm" (at least two digits each), with the separator of
// the setting "SeparadorHora" (":" when blank or when forced); with the separator "." the
// hours as a decimal number ("1.50"), leaving `horas` and `resto` untouched.
QString FormatoHoras(const QVariant &minutos, qint32 &horas, qint32 &resto, bool forzarDosPuntos = false);

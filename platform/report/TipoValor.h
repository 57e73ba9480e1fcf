#pragma once
// What kind of value a band's typed cell holds, for the outputs that keep types (the saved
// report and the spreadsheet).
#include <QStringView>
#include <QVariant>

namespace report {

enum class TipoValor { Nulo, Texto, Entero, Real, Importe, Fecha, FechaHora, Logico };

TipoValor tipoValor(const QVariant &v);

// A text shaped as a number: blanks, a sign, a "$", a sign, a digit, then digits and separators,
// a trailing minus, blanks (blanks as tabs, line breaks, form feeds and spaces). One pass over the
// text, whatever its blanks.
bool textoNumerico(QStringView texto);

} // namespace report

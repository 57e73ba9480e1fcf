#pragma once
// What kind of value a band's typed cell holds, for the outputs that keep types (the saved
// report and the spreadsheet).
#include <QVariant>

namespace report {

enum class TipoValor { Nulo, Texto, Entero, Real, Importe, Fecha, FechaHora, Logico };

TipoValor tipoValor(const QVariant &v);

} // namespace report

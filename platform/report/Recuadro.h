#pragma once
// A short text in a box, drawn as a picture so every output (preview, printer, PDF, HTML, RTF,
// saved report) carries it with the header's images: the letter of a voucher in its box.
#include <QImage>
#include <QString>

namespace report {

inline constexpr double kLadoRecuadroMm = 14.0; // a box's side when the template gives none

// The box of `anchoMm` x `altoMm` with `texto` centred in bold, as large as
// fits, and `leyenda`, when given, in a small line under it; white inside, black border.
QImage imagenRecuadro(const QString &texto, double anchoMm, double altoMm, const QString &leyenda = QString());

} // namespace report

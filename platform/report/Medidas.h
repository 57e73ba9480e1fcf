#pragma once
// No measure of a report (paper side, margin, column, image) passes the long side of A0, the
// largest paper: anything past it comes from a damaged or hostile file, not from a layout.

namespace report {

inline constexpr double kMedidaMaximaMm = 1200.0;

} // namespace report

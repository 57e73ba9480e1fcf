#pragma once

#include <QColor>

class QKeyEvent;

namespace ui {

// Key code that the suite's key handlers test (8 Backspace, 13 Enter, 27 Esc, 33–40 the
// navigation keys, 45/46 Insert/Delete, letters and digits as their capitals, 96–105 the keypad
// digits, 112 F1 … 135 F24) for a key press; 0 for a key without one.
int codigoTecla(const QKeyEvent *evento);

// A colour as the suite stores it (0x00BBGGRR).
inline QColor colorVb(qint64 valor)
{
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

} // namespace ui

#pragma once

#include <QColor>
#include <QRect>

class QKeyEvent;
class QWidget;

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

// An entry box's back and text colours (the focus colours of the suite's windows).
void coloresCaja(QWidget *caja, const QColor &fondo, const QColor &letra);

// A rectangle of a window's design, given in twips, in pixels (15 twips to the pixel).
inline QRect rectTwips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace ui

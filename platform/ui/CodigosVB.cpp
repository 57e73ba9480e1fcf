#include "platform/ui/CodigosVB.h"

#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace ui {

void coloresCaja(QWidget *caja, const QColor &fondo, const QColor &letra)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, letra);
    caja->setPalette(p);
    // A skin's style sheet paints the boxes white over their palette: the box's own sheet is the
    // one the painting obeys, and it keeps the skin's border.
    caja->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(fondo.name(), letra.name()));
}

int codigoTecla(const QKeyEvent *evento)
{
    const int k = evento->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (evento->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    switch (k) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

} // namespace ui

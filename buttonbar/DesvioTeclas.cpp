#include "buttonbar/DesvioTeclas.h"

#include "buttonbar/BarraBotones.h"

#include <QKeyEvent>

int CodigoTeclaVB(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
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

DesvioTeclasBarra::DesvioTeclasBarra(BarraBotones *barra, QObject *parent)
    : QObject(parent)
    , m_barra(barra)
{
}

void DesvioTeclasBarra::vigilar(QObject *caja)
{
    if (caja)
        caja->installEventFilter(this);
}

bool DesvioTeclasBarra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && m_barra) {
        const int codigo = CodigoTeclaVB(static_cast<QKeyEvent *>(evento)->key());
        if (codigo != 0)
            m_barra->KeyAnalisis(codigo);
    }
    return QObject::eventFilter(objeto, evento);
}

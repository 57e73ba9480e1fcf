/*
 * Event filter that turns each key press in the watched boxes into the bar's key code and passes
 * it to KeyAnalisis. Code 0 is dropped, a destroyed bar silently stops the forwarding through the
 * QPointer, and the base filter's result lets the key reach the box.
 */
#include "buttonbar/DesvioTeclas.h"

#include "buttonbar/BarraBotones.h"
#include "platform/ui/CodigosVB.h"

#include <QKeyEvent>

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
        const int codigo = ui::codigoTecla(static_cast<QKeyEvent *>(evento));
        if (codigo != 0)
            m_barra->KeyAnalisis(codigo);
    }
    return QObject::eventFilter(objeto, evento);
}

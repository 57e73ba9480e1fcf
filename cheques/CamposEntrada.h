#pragma once

#include <QString>

class QWidget;

namespace cheques {

// Title of the notices these windows give the operator.
inline constexpr const char16_t *kTituloAviso = u"Aviso al operador";

// Text of a single- or multi-line entry box, and writing it.
QString textoCaja(const QWidget *caja);
void ponerTextoCaja(QWidget *caja, const QString &texto);

// Enter completes the field in `desde`: the focus moves to the next control in tab order.
void pasarAlSiguiente(QWidget *desde);

// White back, black text: how a box looks once it has lost the focus.
void coloresSinFoco(QWidget *caja);
// The colours of the box that has the focus, as the configuration gives them.
void coloresConFoco(QWidget *caja);

} // namespace cheques

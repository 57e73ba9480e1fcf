#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace cheques {

// Name of the dynamic property that carries an entry box's DataField.
inline constexpr const char *kDataField = "DataField";

// Index of the box whose DataField equals `nombre` (without regard to case); -1 when none.
int indicePorDataField(const QList<QWidget *> &cajas, const QString &nombre);

// Text of a single- or multi-line entry box, and writing it.
QString textoCaja(const QWidget *caja);
void ponerTextoCaja(QWidget *caja, const QString &texto);

// Enter completes an entry field.
bool esTeclaFinDeCampo(int codigoTecla);
// Gives the focus to the control after `desde` in its window's tab order.
void pasarAlSiguiente(QWidget *desde);

// White back, black text: how a box looks once it has lost the focus.
void coloresSinFoco(QWidget *caja);
// The colours of the box that has the focus, as the configuration gives them.
void coloresConFoco(QWidget *caja);

} // namespace cheques

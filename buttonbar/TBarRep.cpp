/*
 * The report bar over the shared base, with two host flags whose setters store only values that
 * convert to booleans, then announce the change.
 */
#include "buttonbar/TBarRep.h"

TBarRep::TBarRep(QWidget *parent, const BolsaPropiedades *guardadas)
    : BarraBotones(Gemelo::TBarRep, parent, guardadas)
{
}

bool TBarRep::setMensajesVisible(const QVariant &v)
{
    bool b = false;
    // A value that does not convert changes nothing and emits nothing.
    if (!VarianteABooleano(v, &b))
        return false;
    m_mensajesVisible = b;
    emit PropertyChanged(QStringLiteral("MensajesVisible"));
    return true;
}

bool TBarRep::setMensajeEnabled(const QVariant &v)
{
    bool b = false;
    if (!VarianteABooleano(v, &b))
        return false;
    m_mensajeEnabled = b;
    emit PropertyChanged(QStringLiteral("MensajeEnabled"));
    return true;
}

#pragma once

#include "buttonbar/BarraBotones.h"

// The fixed report bar: 19 item slots, the five report items by default.
class TBarRep : public BarraBotones
{
    Q_OBJECT

public:
    // Without saved data the bar is placed new; with the host's saved data it is restored from it.
    explicit TBarRep(QWidget *parent = nullptr, const BolsaPropiedades *guardadas = nullptr);

    // Flags kept for the hosts' code; nothing reads, saves or restores them.
    QVariant MensajesVisible() const { return QVariant(m_mensajesVisible); }
    bool setMensajesVisible(const QVariant &v);
    QVariant MensajeEnabled() const { return QVariant(m_mensajeEnabled); }
    bool setMensajeEnabled(const QVariant &v);

private:
    bool m_mensajesVisible = false;
    bool m_mensajeEnabled = false;
};

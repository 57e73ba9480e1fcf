/*
 * Manages one Lbf_CtrlDisplay window held behind a QPointer. The methods that show or change the
 * window go through cargar, which creates it on demand. CartelCerrar deletes it and the QPointer
 * turns null, so the next use builds a fresh window.
 */
#include "startup/Dll_Display.h"

#include "platform/vb/Conversion.h"
#include "startup/Lbf_CtrlDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

Dll_Display::~Dll_Display()
{
    // Deleting through a null QPointer does nothing when the cartel was already closed.
    delete m_ventana;
}

Lbf_CtrlDisplay *Dll_Display::ventana() const
{
    return m_ventana;
}

Lbf_CtrlDisplay &Dll_Display::cargar()
{
    if (!m_ventana)
        m_ventana = new Lbf_CtrlDisplay;
    return *m_ventana;
}

void Dll_Display::CartelInicio(const QString &titulo, bool PermiteCancelar)
{
    Lbf_CtrlDisplay &v = cargar();
    v.Timer1->start(100);
    v.setWindowTitle(titulo);
    v.CmdDisplayCancelar->setVisible(PermiteCancelar);
    v.show();
}

void Dll_Display::CartelMostrar(bool &Cancelado, const std::optional<QVariant> &L1, const std::optional<QVariant> &l2,
                                const std::optional<QVariant> &l3)
{
    Lbf_CtrlDisplay &v = cargar();
    const std::optional<QVariant> *lineas[3] = {&L1, &l2, &l3};
    for (int i = 0; i < 3; ++i)
        if (lineas[i]->has_value())
            v.LblCtrol[i]->setText(lineas[i]->value().isNull() ? QString() : vb::CStr(lineas[i]->value()));
    // repaint draws at once, because the caller's long loop may not return to the event loop in
    // between.
    v.repaint();
    // Cancellation is read from the button's caption before pending events run, so a click handled
    // by processEvents is seen on the next call.
    Cancelado = v.CmdDisplayCancelar->text() == QLatin1String("Abortado");
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar()
{
    if (!m_ventana)
        return;
    m_ventana->Timer1->stop();
    m_ventana->hide();
    delete m_ventana;
}

void Dll_Display::setSiempre_Visible(bool valor)
{
    Lbf_CtrlDisplay &v = cargar();
    const bool visible = v.isVisible();
    v.setWindowFlag(Qt::WindowStaysOnTopHint, valor);
    // Changing the flags hides the window; only its place in the order was to change.
    if (visible)
        v.show();
}

Dll_Display &gCartel()
{
    // Created on the first call and never deleted, so it lasts the whole run.
    static Dll_Display *cartel = new Dll_Display;
    return *cartel;
}

#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class Lbf_CtrlDisplay;

// The progress cartel: a small translucent window that tells the operator what a long task is
// doing. The window is created on first use and released by CartelCerrar.
class Dll_Display {
public:
    Dll_Display() = default;
    ~Dll_Display();
    Dll_Display(const Dll_Display &) = delete;
    Dll_Display &operator=(const Dll_Display &) = delete;

    // Opens the cartel (not modal), animating every 100 ms; the cancel button only when allowed.
    void CartelInicio(const QString &titulo, bool PermiteCancelar);
    // Each given line replaces label 0, 1 or 2 (Null shows empty); a line not given keeps its
    // text. Cancelado: the operator pressed the cancel button. Pending events run once.
    void CartelMostrar(bool &Cancelado, const std::optional<QVariant> &L1 = std::nullopt,
                       const std::optional<QVariant> &l2 = std::nullopt,
                       const std::optional<QVariant> &l3 = std::nullopt);
    void CartelCerrar();
    // Keeps the cartel above every other window, or returns it to the normal order.
    void setSiempre_Visible(bool valor);

    // The open window, or nullptr.
    Lbf_CtrlDisplay *ventana() const;

private:
    Lbf_CtrlDisplay &cargar();

    QPointer<Lbf_CtrlDisplay> m_ventana;
};

// The shared module's cartel, created on first use.
Dll_Display &gCartel();

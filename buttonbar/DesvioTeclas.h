#pragma once

#include <QObject>
#include <QPointer>


class BarraBotones;

// Hands every key pressed in the watched entry boxes to a bar's KeyAnalisis, as a window
// whose key-down handler passes its key codes does; the key goes on to the box unchanged.
class DesvioTeclasBarra : public QObject
{
    Q_OBJECT

public:
    explicit DesvioTeclasBarra(BarraBotones *barra, QObject *parent = nullptr);

    // Installs the filter on a box (the filter is owned by the caller or its parent).
    void vigilar(QObject *caja);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<BarraBotones> m_barra;
};

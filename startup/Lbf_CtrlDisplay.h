#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The progress cartel's window: a title, three lines, a looping twelve-frame animation and an
// optional cancel button, slightly translucent. Driven by Dll_Display.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    explicit Lbf_CtrlDisplay(QWidget *parent = nullptr);

    QLabel *LblCtrol[3] = {};
    QLabel *Image1 = nullptr;
    QPushButton *CmdDisplayCancelar = nullptr;
    QTimer *Timer1 = nullptr;
    QList<QPixmap> ImageList1; // frames 1 to 12 at indexes 0 to 11; a frame not yet shown is null

    // The frame Image1 shows, 1 to 12.
    int cuadroMostrado() const { return m_cuadroMostrado; }

public slots:
    void CmdDisplayCancelar_Click();
    void Timer1_Timer();

private:
    void mostrarCuadro(int cuadro);

    qint16 m_contador = 0;
    int m_cuadroMostrado = 0;
};

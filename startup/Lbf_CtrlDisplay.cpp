/*
 * Builds the progress cartel window in code, converting a twips layout to pixels at 15 twips per
 * pixel. It animates a ring of twelve dots: each timeout of Timer1 advances m_contador and shows
 * the next frame, wrapping after frame 12. Frames are painted on first display and cached in
 * ImageList1. The cancel button only changes its caption. The timer is created here but not
 * started.
 */
#include "startup/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kCuadros = 12;
constexpr int kTwipsPorPixel = 15;

QRect twips(int izquierda, int arriba, int ancho, int alto)
{
    // Integer division truncates: e.g. a width of 7815 twips gives 521 pixels and a height of 290
    // gives 19.
    return QRect(izquierda / kTwipsPorPixel, arriba / kTwipsPorPixel, ancho / kTwipsPorPixel, alto / kTwipsPorPixel);
}

// Frame n of the animation: a ring of twelve dots whose bright head has moved n steps.
QPixmap cuadroAnimacion(int n, const QSize &tamano)
{
    QPixmap p(tamano);
    p.fill(Qt::white);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    // Leaves an 8-pixel margin for the dots, whose radius is at most 5.5.
    const double radio = std::min(tamano.width(), tamano.height()) / 2.0 - 8.0;
    for (int i = 0; i < kCuadros; ++i) {
        // Dot i sits 30 degrees times i from the top and runs clockwise on screen, since y grows
        // downward.
        const double angulo = (i * 30.0 - 90.0) * M_PI / 180.0;
        // The head is dot n-1: for n=1 dot 0 has atras 0 and dot 11 has atras 1; for n=12 dot 11
        // is the head.
        const int atras = (n - 1 - i + kCuadros) % kCuadros; // 0 = the head
        QColor color(0, 84, 166);
        // Opacity falls 0.09 per step behind the head, floored at 0.12: atras 11 would give 0.01
        // and gets 0.12.
        color.setAlphaF(std::max(0.12, 1.0 - atras * 0.09));
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(color);
        const double punto = atras == 0 ? 5.5 : 4.0;
        pintor.drawEllipse(centro + QPointF(radio * std::cos(angulo), radio * std::sin(angulo)), punto, punto);
    }
    return p;
}

} // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    // 7845 by 2790 twips gives a fixed 523 by 186 pixel window.
    setFixedSize(7845 / kTwipsPorPixel, 2790 / kTwipsPorPixel);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);

    QFont letra(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    letra.setStyleHint(QFont::SansSerif);
    // Label tops in twips: 120, 480 and 840, i.e. 8, 32 and 56 pixels.
    const int topes[3] = {120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        LblCtrol[i] = new QLabel(this);
        LblCtrol[i]->setObjectName(QStringLiteral("LblCtrol%1").arg(i));
        LblCtrol[i]->setGeometry(twips(0, topes[i], 7815, 290));
        LblCtrol[i]->setFont(letra);
        LblCtrol[i]->setAlignment(Qt::AlignCenter);
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(3480, 1320, 1095, 975));
    CmdDisplayCancelar = new QPushButton(QStringLiteral("&Cancelar "), this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    CmdDisplayCancelar->setGeometry(twips(3120, 2400, 1695, 375));
    Timer1 = new QTimer(this);
    // Each frame is drawn the first time it is shown: a cartel closed within a tenth of a second
    // never needs more than the first.
    ImageList1.resize(kCuadros);

    connect(CmdDisplayCancelar, &QPushButton::clicked, this, &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);
    connect(Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);

    // Load: centred on the screen, cancel caption without its design blank, first frame, and
    // slightly translucent (200 of 255).
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
    // Frame 1 is painted at Image1's size, 73 by 65 pixels, so it must follow Image1's
    // setGeometry.
    mostrarCuadro(1);
    setWindowOpacity(200.0 / 255.0);
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click()
{
    CmdDisplayCancelar->setText(QStringLiteral("Abortado"));
}

void Lbf_CtrlDisplay::Timer1_Timer()
{
    // m_contador runs 1 to 12 and is reset to 0 after showing 12, so the next tick shows frame 1.
    // mostrarCuadro indexes cuadro - 1 and needs 1 to 12.
    ++m_contador;
    mostrarCuadro(m_contador);
    if (m_contador == kCuadros)
        m_contador = 0;
}

void Lbf_CtrlDisplay::mostrarCuadro(int cuadro)
{
    m_cuadroMostrado = cuadro;
    QPixmap &imagen = ImageList1[cuadro - 1];
    // A cached frame keeps the size Image1 had when it was drawn; a later resize does not redraw
    // it.
    if (imagen.isNull())
        imagen = cuadroAnimacion(cuadro, Image1->size());
    Image1->setPixmap(imagen);
}

/*
 * A modal operator notice with five drawn icons stacked at one spot, of which the caller shows
 * one. Title and message are public fields that are read when the window is first shown. After
 * each show a queued Form_Activate pumps events for Espera seconds, then hides the window unless
 * it was accepted or destroyed first. MostrarMsgBoxTemporal builds one on the stack, picks the
 * icon from a message-box constant and runs it modally.
 */
#include "sending/FrmMsgBox.h"

#include "platform/ui/Operador.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <limits>

namespace {

// Side in pixels of each icon pixmap and of the label that holds it.
constexpr int kLado = 156;

// The order is the index into Image1. The constructor casts 0..4 to this type and
// MostrarMsgBoxTemporal maps constants to the same indices.
enum class Dibujo { Error, Informacion, Pregunta, Advertencia, Emblema };

QPixmap dibujo(Dibujo d)
{
    QPixmap pm(kLado, kLado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // An 8-pixel margin on every side leaves a 140 x 140 box for circle, square and text.
    const QRectF caja(8, 8, kLado - 16, kLado - 16);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(96);
    p.setFont(f);
    switch (d) {
    case Dibujo::Error:
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.setPen(Qt::NoPen);
        p.drawEllipse(caja);
        p.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(50, 50), QPointF(106, 106));
        p.drawLine(QPointF(106, 50), QPointF(50, 106));
        break;
    case Dibujo::Informacion: {
        QPainterPath burbuja;
        // The bubble is 24 pixels shorter than the box and has a tail below it. simplified()
        // merges tail and rectangle into one outline before filling.
        burbuja.addRoundedRect(QRectF(8, 8, kLado - 16, kLado - 40), 30, 30);
        burbuja.moveTo(40, kLado - 34);
        burbuja.lineTo(36, kLado - 8);
        burbuja.lineTo(70, kLado - 34);
        p.fillPath(burbuja.simplified(), QColor(0x1e, 0x6f, 0xd9));
        p.setPen(Qt::white);
        p.drawText(QRectF(8, 8, kLado - 16, kLado - 40), Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case Dibujo::Pregunta:
        p.setBrush(QColor(0x1e, 0x6f, 0xd9));
        p.setPen(Qt::NoPen);
        p.drawEllipse(caja);
        p.setPen(Qt::white);
        p.drawText(caja, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Dibujo::Advertencia: {
        QPainterPath tri;
        tri.moveTo(kLado / 2.0, 10);
        tri.lineTo(kLado - 6, kLado - 14);
        tri.lineTo(6, kLado - 14);
        tri.closeSubpath();
        p.fillPath(tri, QColor(0xf9, 0xc8, 0x0e));
        p.setPen(Qt::black);
        // The text rectangle starts 30 pixels down so that the mark sits in the wide lower part of
        // the triangle.
        p.drawText(QRectF(0, 30, kLado, kLado - 44), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case Dibujo::Emblema:
        p.setBrush(QColor(0x5a, 0x6b, 0x7d));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(caja, 24, 24);
        p.setPen(Qt::white);
        p.drawText(caja, Qt::AlignCenter, QStringLiteral("V"));
        break;
    }
    return pm;
}

} // namespace

FrmMsgBox::FrmMsgBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowTitle(QStringLiteral("Aviso al operador"));
    setFixedSize(520, 230);
    // All five labels share one geometry. Only one should be visible, or they paint over each
    // other.
    for (int i = 0; i < 5; ++i) {
        auto *img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image1_%1").arg(i));
        img->setGeometry(16, 16, kLado, kLado);
        img->setPixmap(dibujo(static_cast<Dibujo>(i)));
        Image1.append(img);
    }
    LblMensaje = new QLabel(QStringLiteral("Atencion!"), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(188, 16, 316, 140);
    LblMensaje->setWordWrap(true);
    LblMensaje->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(16, 178, 488, 2);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(404, 188, 100, 30);
    CmdAceptar->setDefault(true);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmMsgBox::CmdAceptar_Click);
}

void FrmMsgBox::ActualizarLeyenda()
{
    setWindowTitle(Titulo);
    LblMensaje->setText(Mensaje);
    // repaint() paints at once instead of waiting for the event loop, so new text shows even while
    // the code is busy.
    LblMensaje->repaint();
}

void FrmMsgBox::Form_Load()
{
    // Centres the window on the available area of its own screen, falling back to the primary one.
    // If there is no screen, the window is not moved.
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    setWindowTitle(Titulo);
    LblMensaje->setText(Mensaje);
}

void FrmMsgBox::showEvent(QShowEvent *event)
{
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    // A zero-delay timer runs the wait after the show has finished. It runs on every show, not
    // only on the first.
    QTimer::singleShot(0, this, &FrmMsgBox::Form_Activate);
}

void FrmMsgBox::Form_Activate()
{
    if (Espera <= 0)
        return;
    // The wait is worked out in 16-bit milliseconds: past 32 seconds it overflows and the
    // notice stays until accepted.
    if (int(Espera) * 1000 > std::numeric_limits<qint16>::max())
        return;
    // Espera 2 gives total = 2000 ms. Espera 32 gives 32000, still at most 32767, so it waits,
    // while 33 has already returned above.
    const qint64 total = qint64(Espera) * 1000;
    QElapsedTimer reloj; // monotonic: midnight changes nothing
    reloj.start();
    // Events are processed inside the loop, so the dialog may be accepted (hidden) or destroyed
    // meanwhile. The QPointer and isVisible() checks end the wait in both cases.
    QPointer<FrmMsgBox> yo(this);
    while (yo && isVisible() && reloj.elapsed() < total)
        ui::esperar(int(std::min<qint64>(50, total - reloj.elapsed())));
    if (yo && isVisible())
        hide();
}

void FrmMsgBox::CmdAceptar_Click()
{
    setWindowTitle(QStringLiteral("ATENCION"));
    LblMensaje->clear();
    done(QDialog::Accepted);
}

void MostrarMsgBoxTemporal(const QString &Mensaje, qint16 icono, const QString &Titulo, qint16 Espera)
{
    FrmMsgBox ventana;
    ventana.Mensaje = Mensaje;
    ventana.Titulo = Titulo;
    ventana.Espera = Espera;
    for (QLabel *img : ventana.Image1)
        img->hide();
    // 16 gives 0 (error), 64 gives 1 (information), 32 gives 2 (question) and 48 gives 3
    // (warning). Any other value gives 4 (emblem).
    const int indice = icono == 16 ? 0 : icono == 64 ? 1 : icono == 32 ? 2 : icono == 48 ? 3 : 4;
    ventana.Image1[indice]->show();
    // The window lives on the stack, so this returns only when the modal run has ended.
    ui::mostrarModal(&ventana);
}

/*
 * Shows one picture file in a dialog, fitted into the box that fills the window. The picture is
 * read and drawn on the first show only, and it is redrawn on every resize. The window's size is
 * kept in twips at 15 per pixel. Each activation adds 10 twips, and a resize the operator makes is
 * taken back into twips.
 */
#include "sending/FrmImgNew.h"

#include "core/util/ImgThumbs.h"
#include "core/util/RegistraError.h"
#include "platform/ui/Operador.h"
#include "sending/AjusteImagen.h"

#include <QEvent>
#include <QImageReader>

#include <cmath>

namespace {

// 9000 x 6750 twips divided by 15 gives the starting 600 x 450 pixels.
constexpr float kTwipsPorPixel = 15.0f;

} // namespace

FrmImgNew::FrmImgNew(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImgNew"));
    setWindowTitle(QStringLiteral("Ver imagen"));
    Picture1 = new CuadroImagen(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    m_anchoTw = 9000;
    m_altoTw = 6750;
    resize(int(std::lround(m_anchoTw / kTwipsPorPixel)), int(std::lround(m_altoTw / kTwipsPorPixel)));
}

void FrmImgNew::Form_Load()
{
    setWindowTitle(pImagen);
    // Backslashes become slashes before the path is resolved, so a Windows-style relative path
    // still finds the file.
    const QString ruta = RutaAbsolutaImagen(QString(pImagen).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Retry reads the file again and Ignore goes on to scale whatever was read, even a null image.
    // Any other answer returns without drawing.
    for (;;) {
        QImageReader lector(ruta);
        lector.setAutoTransform(true);
        Image1 = lector.read();
        if (!Image1.isNull())
            break;
        const int r = RegistraError({53, QStringLiteral("No se pudo abrir la imagen ") + ruta + QStringLiteral(": ")
                                             + lector.errorString(),
                                     QStringLiteral("FrmImgNew")},
                                    BotonesErrorPorDefecto, QStringLiteral("Load"));
        if (r == ui::vbIgnore)
            break;
        if (r != ui::vbRetry)
            return;
    }
    Escalar_Imagen(Image1, Picture1);
}

void FrmImgNew::showEvent(QShowEvent *event)
{
    // m_cargado makes the load run once, on the first show only, however often the dialog is shown
    // again.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool FrmImgNew::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void FrmImgNew::Form_Activate()
{
    // The first activation gives 9010 / 15 = 600.67, which rounds to 601 pixels. Later ones add
    // 0.67 pixel each, so the fractions add up in the float fields.
    m_anchoTw += 10;
    m_altoTw += 10;
    resize(int(std::lround(m_anchoTw / kTwipsPorPixel)), int(std::lround(m_altoTw / kTwipsPorPixel)));
}

void FrmImgNew::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A resize made by Form_Activate matches the rounded twips and keeps their fractions. Any
    // other pixel size came from outside, so the twips are taken from it again.
    if (std::lround(m_anchoTw / kTwipsPorPixel) != width() || std::lround(m_altoTw / kTwipsPorPixel) != height()) {
        m_anchoTw = width() * kTwipsPorPixel; // sized by the operator
        m_altoTw = height() * kTwipsPorPixel;
    }
    // The box takes the inner area, so the centre drawn is the centre seen.
    Picture1->setGeometry(rect());
    Escalar_Imagen(Image1, Picture1);
}

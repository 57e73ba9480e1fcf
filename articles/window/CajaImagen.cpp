/*
 * Paints the box: its background, a frame, its own picture at the top-left corner at natural size,
 * and over them the last drawing of Escalar_Imagen, smoothly scaled.
 */
#include "articles/window/CajaImagen.h"

#include <QPainter>

CajaImagen::CajaImagen(QWidget *parent)
    : CuadroImagen(parent)
{
}

void CajaImagen::setPicture(const QImage &imagen)
{
    m_picture = imagen;
    update();
}

void CajaImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The frame goes under the pictures: a fitted picture may fill the whole box.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
    if (!UltimaImagen().isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Each coordinate of the last drawing's rectangle is divided by 15 to give widget
        // coordinates.
        const QRectF twips = UltimoDibujo();
        p.drawImage(QRectF(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15), UltimaImagen());
    }

}

#include "articles/window/CajaImagen.h"

#include <QPainter>

CajaImagen::CajaImagen(QWidget *parent)
    : QWidget(parent)
{
}

void CajaImagen::setPicture(const QImage &imagen)
{
    m_picture = imagen;
    update();
}

void CajaImagen::Cls()
{
    m_dibujo = QImage();
    update();
}

void CajaImagen::PaintPicture(const QImage &imagen, double x, double y, double ancho, double alto)
{
    if (m_dibujo.size() != size()) {
        m_dibujo = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_dibujo.fill(Qt::transparent);
    }
    QPainter p(&m_dibujo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x / 15.0, y / 15.0, ancho / 15.0, alto / 15.0), imagen);
    update();
}

QImage CajaImagen::Vista() const
{
    QImage vista(size(), QImage::Format_ARGB32_Premultiplied);
    vista.fill(Qt::white);
    QPainter p(&vista);
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
    if (!m_dibujo.isNull())
        p.drawImage(QPoint(0, 0), m_dibujo);
    return vista;
}

void CajaImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), Vista());
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

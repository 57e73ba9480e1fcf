#pragma once

#include "sending/AjusteImagen.h"

#include <QImage>

// A picture box with a picture of its own (what a load puts in it, shown at its natural size)
// under the drawing of Escalar_Imagen.
class CajaImagen : public CuadroImagen {
    Q_OBJECT
public:
    explicit CajaImagen(QWidget *parent = nullptr);

    // The picture property; a null image is "no picture" (handle 0).
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &imagen);
    bool TienePicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

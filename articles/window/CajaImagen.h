#pragma once

#include <QImage>
#include <QWidget>

// A picture box: holds a picture of its own (what a load or a paste puts in it) and a drawing
// layer on which a picture can be painted scaled at a place, as the suite's picture boxes do.
// Sizes given in twips (15 to a pixel) like the rest of the window's geometry.
class CajaImagen : public QWidget {
    Q_OBJECT
public:
    explicit CajaImagen(QWidget *parent = nullptr);

    // The picture property; a null image is "no picture" (handle 0).
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &imagen);
    bool TienePicture() const { return !m_picture.isNull(); }

    // Clears the drawing layer (not the picture property).
    void Cls();
    // Paints `imagen` into the drawing layer at (x, y) with the size ancho x alto, in twips.
    void PaintPicture(const QImage &imagen, double x, double y, double ancho, double alto);

    // What the box shows: its drawing over its picture.
    QImage Vista() const;
    // Width and height of the box in twips.
    double AnchoTwips() const { return width() * 15.0; }
    double AltoTwips() const { return height() * 15.0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QImage m_dibujo;
};

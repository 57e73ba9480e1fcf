#pragma once
// The fit-and-centre drawing of a picture into a picture box, shared by the sending window's
// picture and the image viewer. Sizes are single-precision twips (15 per pixel).

#include <QImage>
#include <QPixmap>
#include <QWidget>

// One proportional reduction: `lado` loses `paso` and `otro` keeps its proportion to it.
void ReducirProporcional(float &lado, float &otro, float paso);

// The drawn size of a W x H picture in a BW x BH box: a picture that fits keeps its natural
// size (never enlarged); otherwise the side in excess (the height when both are and W < H)
// is reduced to the box, and again while a side is still too large.
void AjustarDimensiones(float W, float H, float BW, float BH, float &ancho, float &alto);

// A picture box: a canvas of the widget's size that Escalar_Imagen draws into.
class CuadroImagen : public QWidget {
    Q_OBJECT
public:
    explicit CuadroImagen(QWidget *parent = nullptr);
    void Cls();
    // A fixed single border, so that the operator sees where a picture goes.
    void setBorde(bool borde);
    void PaintPicture(const QImage &imagen, const QRectF &destinoTwips);
    // Where the last picture was drawn, in twips of the box, and that picture.
    QRectF UltimoDibujo() const { return m_dibujo; }
    const QImage &UltimaImagen() const { return m_imagen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_imagen;
    QRectF m_dibujo;
    bool m_borde = false;
};

// Clears the box and draws the picture fitted and centred; an empty picture draws nothing.
void Escalar_Imagen(const QImage &Img1, CuadroImagen *Destino);

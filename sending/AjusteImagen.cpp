/*
 * Fits a picture into a picture box by proportional reductions measured in twips, then centres it
 * and lets the box repaint it. Escalar_Imagen converts the image's and the box's pixel sizes to
 * twips and asks AjustarDimensiones for the drawn size. It hands the image and its centred
 * rectangle to CuadroImagen::PaintPicture, which only stores them. paintEvent turns the twips back
 * into pixels when the widget redraws.
 */
#include "sending/AjusteImagen.h"

#include <QPainter>

namespace {

constexpr float kTwipsPorPixel = 15.0f;

} // namespace

void ReducirProporcional(float &lado, float &otro, float paso)
{
    // p is otro as a percentage of lado, taken before lado shrinks; a zero or negative lado gives
    // 0, so otro becomes 0 instead of a division by zero. Example: lado 300, otro 150, paso 100
    // gives p 50, lado 200, otro 100.
    const float p = lado > 0 ? otro * 100.0f / lado : 0.0f;
    lado = lado - paso;
    otro = lado * p / 100.0f;
}

void AjustarDimensiones(float W, float H, float BW, float BH, float &ancho, float &alto)
{
    // At most two reductions: each makes its side equal to the box.
    for (;;) {
        if (W <= BW && H <= BH) {
            ancho = W;
            alto = H;
            return;
        }
        // Example: W 3000, H 6000 in a 4500 x 4500 box; W fits, so the height loses 1500 to 4500
        // and W becomes 2250, which fits. When both sides exceed and W >= H, the width is reduced
        // instead.
        const bool reducirAlto = W <= BW || (H > BH && W < H);
        if (reducirAlto)
            ReducirProporcional(H, W, H - BH);
        else
            ReducirProporcional(W, H, W - BW);
    }
}

CuadroImagen::CuadroImagen(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CuadroImagen::Cls()
{
    m_imagen = QImage();
    m_dibujo = QRectF();
    update();
}

void CuadroImagen::setBorde(bool borde)
{
    m_borde = borde;
    update();
}

void CuadroImagen::PaintPicture(const QImage &imagen, const QRectF &destinoTwips)
{
    m_imagen = imagen;
    m_dibujo = destinoTwips;
    update();
}

void CuadroImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole widget is filled first, so a cleared box and the margins around a centred picture
    // show the window colour.
    p.fillRect(rect(), palette().window());
    if (!m_imagen.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF px(m_dibujo.x() / kTwipsPorPixel, m_dibujo.y() / kTwipsPorPixel,
                        m_dibujo.width() / kTwipsPorPixel, m_dibujo.height() / kTwipsPorPixel);
        p.drawImage(px, m_imagen);
    }
    if (m_borde) {
        // A one-pixel pen on rect() would put the right and bottom edges outside the widget;
        // adjusted(0, 0, -1, -1) keeps them visible.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Escalar_Imagen(const QImage &Img1, CuadroImagen *Destino)
{
    if (Img1.isNull() || !Destino)
        return;
    // The old picture is dropped first; Qt merges the two update() calls into one repaint.
    Destino->Cls();
    const float W = Img1.width() * kTwipsPorPixel;
    const float H = Img1.height() * kTwipsPorPixel;
    const float BW = Destino->width() * kTwipsPorPixel;
    const float BH = Destino->height() * kTwipsPorPixel;
    float ancho = 0;
    float alto = 0;
    AjustarDimensiones(W, H, BW, BH, ancho, alto);
    // Example: a 100 x 50 px image in a 200 x 200 px box fits as is and is drawn at (750, 1125)
    // twips with size 1500 x 750, that is pixel (50, 75).
    Destino->PaintPicture(Img1, QRectF((BW - ancho) / 2, (BH - alto) / 2, ancho, alto));
}

/*
 * Checks the picture-fitting arithmetic and the image viewer window. AjustarDimensiones and
 * ReducirProporcional are run on plain numbers. Escalar_Imagen is checked through the rectangle a
 * CuadroImagen last drew, in twips at 15 per pixel. FrmImgNew is shown against a temporary
 * application folder holding one PNG and checked for its title, its fitted drawing on resize and
 * its growth on each activation.
 */
#include "sending/AjusteImagen.h"
#include "sending/FrmImgNew.h"

#include "platform/ui/OperadorGuion.h"
#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QTemporaryDir>

TEST(AjustarDimensiones, EjemplosDelAjuste)
{
    const struct {
        // Each row holds the picture size, the box size and the expected fitted size. In the third
        // row, 8000x4000 is first cut to width 6000, giving 6000x3000; 3000 still exceeds 2500, so
        // the height is cut too, giving 5000x2500.
        float W, H, BW, BH, ancho, alto;
    } casos[] = {
        {6000, 3000, 3000, 3000, 3000, 1500}, // only the width is too large
        {4000, 8000, 3000, 3000, 1500, 3000}, // both, W < H: the height first
        {8000, 4000, 6000, 2500, 5000, 2500}, // both, W >= H: the width, then the height
        {3000, 3000, 1500, 1500, 1500, 1500}, // a square loses width first
        {1500, 750, 3000, 3000, 1500, 750},   // a picture that fits is never enlarged
        {3000, 6000, 4000, 3000, 1500, 3000}, // only the height
    };
    for (const auto &c : casos) {
        float ancho = 0, alto = 0;
        AjustarDimensiones(c.W, c.H, c.BW, c.BH, ancho, alto);
        EXPECT_FLOAT_EQ(ancho, c.ancho) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(alto, c.alto) << c.W << "x" << c.H;
    }
    float lado = 0, otro = 100;
    // A zero side reduced to a limit of zero leaves the other side at zero, not at 100.
    ReducirProporcional(lado, otro, 0);
    EXPECT_FLOAT_EQ(otro, 0);
}

TEST(EscalarImagen, CentradaEnElCuadro)
{
    CuadroImagen cuadro;
    cuadro.resize(200, 200); // 3000 x 3000 twips
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    // 400x200 pixels is 6000x3000 twips. Fitted to 3000 wide it becomes 3000x1500, centred
    // vertically at (3000 - 1500) / 2 = 750.
    Escalar_Imagen(img, &cuadro);
    EXPECT_EQ(cuadro.UltimoDibujo(), QRectF(0, 750, 3000, 1500));
    Escalar_Imagen(QImage(), &cuadro); // nothing to draw: the box keeps its drawing
    EXPECT_EQ(cuadro.UltimoDibujo(), QRectF(0, 750, 3000, 1500));
}

namespace {

class VisorImagen : public ::testing::Test {
protected:
    QTemporaryDir app;
    ui::OperadorGuion operador;

    // Points the application folder variable at the temporary directory and writes
    // IMAGENES/foto.png there, 300x150 pixels with a yellow block, so FrmImgNew can resolve a
    // relative path against it; TearDown clears the variable again.
    void SetUp() override
    {
        qputenv("VALDRIX_APPDIR", app.path().toUtf8());
        QDir(app.path()).mkpath(QStringLiteral("IMAGENES"));
        QImage img(300, 150, QImage::Format_RGB32);
        img.fill(QColor(0x1e, 0x6f, 0xd9));
        QPainter p(&img);
        p.fillRect(100, 50, 100, 50, Qt::yellow);
        p.end();
        img.save(app.path() + QStringLiteral("/IMAGENES/foto.png"));
    }
    void TearDown() override { qunsetenv("VALDRIX_APPDIR"); }
};

} // namespace

TEST_F(VisorImagen, RutaRelativaAjustadaAlAreaInterior)
{
    FrmImgNew w;
    // A relative path with a backslash separator, resolved under the application folder.
    w.pImagen = QStringLiteral("IMAGENES\\foto.png");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("IMAGENES\\foto.png"));
    ASSERT_FALSE(w.Image1.isNull());
    EXPECT_EQ(w.Picture1->geometry(), w.rect());
    // Natural size in a larger box: centred in what the operator sees.
    const QRectF d = w.Picture1->UltimoDibujo();
    // 300x150 pixels at 15 twips per pixel is 4500x2250, drawn at natural size.
    EXPECT_FLOAT_EQ(d.width(), 4500);
    EXPECT_FLOAT_EQ(d.height(), 2250);
    EXPECT_FLOAT_EQ(d.center().x(), w.width() * 15 / 2.0);
    EXPECT_FLOAT_EQ(d.center().y(), w.height() * 15 / 2.0);
    w.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmImgNew.png"));

    w.resize(150, 150);
    // At 150x150 the box is 2250 twips square, so the 4500x2250 picture halves to 2250x1125 and is
    // centred at (2250 - 1125) / 2 = 562.5.
    EXPECT_EQ(w.Picture1->UltimoDibujo(), QRectF(0, 562.5, 2250, 1125));
    w.resize(900, 600);
    // At 900x600 the box is larger than the picture, which stays 4500 wide.
    EXPECT_FLOAT_EQ(w.Picture1->UltimoDibujo().width(), 4500);

    // Each activation makes the window 10 twips larger each way.
    const QSize antes = w.size();
    for (int i = 0; i < 3; ++i) {
        QEvent activa(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activa);
    }
    // At 15 twips per pixel, 30 twips is 2 pixels each way.
    EXPECT_EQ(w.size(), antes + QSize(2, 2)); // 30 twips
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(VisorImagen, ImagenQueFaltaAbreVacio)
{
    // The operator answers Ignore to the missing-file warning; the window still opens, empty, with
    // nothing drawn.
    operador.responder(ui::vbIgnore);
    FrmImgNew w;
    w.pImagen = QStringLiteral("IMAGENES\\no.png");
    w.show();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QStringLiteral("no.png")));
    EXPECT_TRUE(w.Image1.isNull());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Picture1->UltimoDibujo().isNull());
}

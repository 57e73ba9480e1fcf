/*
 * Covers image file naming, fit-to-box scaling, and making and deleting thumbnails. GenerarThumbs
 * copies a source into a folder resolved against the application folder and writes five BMP
 * thumbnails into thumbs0 to thumbs4 beneath it. GenerarThumbPersonalizado writes one thumbnail of
 * a chosen box into thumbs5, and BorrarThumbs removes the stored image and thumbs0 to thumbs4
 * only. The fixture sets VALDRIX_APPDIR to one temporary folder and keeps source images in a
 * second, so sources never collide with stored copies.
 */
#include "core/util/ImgThumbs.h"

#include "platform/ui/OperadorGuion.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NombreArchivoImagen, DejaSoloLasExtensionesConocidas)
{
    // A final lowercase ".jpg", ".png", ".gif" or ".bmp" is kept and every other dot becomes "_",
    // so "FOTO.JPG" is not recognised. "foto.jpeg" loses its extension completely.
    const std::pair<const char *, const char *> casos[] = {
        {"foto.a2.jpg", "foto_a2.jpg"}, {"foto.jpeg", "foto"}, {"FOTO.JPG", "FOTO_JPG"}, {"A.1", "A_1"},
        {"logo.png", "logo.png"},       {"x.gif", "x.gif"},    {"sin", "sin"},           {"a.b.bmp", "a_b.bmp"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(NombreArchivoImagen(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
}

TEST(AjustarAlRecuadro, EscalaSinAgrandar)
{
    struct Caso {
        float w, h, bw, bh;
        int ew, eh;
    };
    // Each row behaves as scale = min(bw/w, bh/h), capped at 1. For example, 800x600 in 20x24
    // gives min(0.025, 0.04) = 0.025, which is 20x15, and 10x100 gives 0.24, which is 2.4x24 and
    // rounds to 2x24. 800x600 in 1100x950 stays at its own size.
    const Caso casos[] = {
        {800, 600, 20, 24, 20, 15},    {600, 800, 20, 24, 18, 24},   {10, 10, 20, 24, 10, 10},
        {30, 10, 20, 24, 20, 7},       {800, 600, 300, 360, 300, 225}, {4000, 3000, 1100, 950, 1100, 825},
        {800, 600, 1100, 950, 800, 600}, {10, 100, 20, 24, 2, 24},
    };
    for (const Caso &c : casos) {
        float w = 0;
        float h = 0;
        AjustarAlRecuadro(c.w, c.h, c.bw, c.bh, w, h);
        EXPECT_EQ(int(std::nearbyint(w)), c.ew) << c.w << "x" << c.h << " en " << c.bw << "x" << c.bh;
        EXPECT_EQ(int(std::nearbyint(h)), c.eh) << c.w << "x" << c.h << " en " << c.bw << "x" << c.bh;
    }
}

class Thumbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.isValid());
        qputenv("VALDRIX_APPDIR", app.path().toUtf8());
    }
    void TearDown() override { qunsetenv("VALDRIX_APPDIR"); }
    QString imagen(const QString &nombre, int w, int h)
    {
        // A solid-colour image, saved in the format its extension names.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString ruta = fuentes.filePath(nombre);
        EXPECT_TRUE(img.save(ruta));
        return ruta;
    }
    QSize tamano(const QString &ruta) { return QImage(ruta).size(); }

    QTemporaryDir app;
    QTemporaryDir fuentes;
};

TEST_F(Thumbs, GeneraLasCincoMiniaturasConSusTamanos)
{
    // Landscape and portrait sources fit boxes consistent with 20x24, 60x80, 100x120, 200x240 and
    // 300x360. For example, 600x800 in 100x120 scales by min(0.167, 0.15), which gives 90x120.
    const struct {
        int w, h;
        QList<QSize> esperados;
    } casos[] = {
        {800, 600, {{20, 15}, {60, 45}, {100, 75}, {200, 150}, {300, 225}}},
        {600, 800, {{18, 24}, {60, 80}, {90, 120}, {180, 240}, {270, 360}}},
    };
    for (const auto &c : casos) {
        const QString nombre = QStringLiteral("art%1").arg(c.w);
        const QString origen = imagen(nombre + QStringLiteral(".png"), c.w, c.h);
        QString carpeta = QStringLiteral("IMAGENES");
        QString destino;
        // With the last argument true, the stored copy is named ".jpg" even from a .png source;
        // calls without it keep the source's extension.
        ASSERT_TRUE(GenerarThumbs(carpeta, origen, nombre, 0, destino, true));
        // carpeta is in/out and gains a trailing "/".
        EXPECT_EQ(carpeta, QStringLiteral("IMAGENES/"));
        EXPECT_EQ(destino, QStringLiteral("IMAGENES/") + nombre + QStringLiteral(".jpg"));
        EXPECT_TRUE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/") + nombre + QStringLiteral(".jpg"))));
        for (int k = 0; k < 5; ++k) {
            const QString thumb = app.filePath(QStringLiteral("IMAGENES/thumbs%1/%2.bmp").arg(k).arg(nombre));
            EXPECT_EQ(tamano(thumb), c.esperados[k]) << thumb.toStdString();
            QFile f(thumb);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Every thumbnail is a BMP and starts with the "BM" signature.
            EXPECT_EQ(f.read(2), QByteArray("BM"));
        }

        BorrarThumbs(carpeta, nombre, 0);
        EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/") + nombre + QStringLiteral(".jpg"))));
        for (int k = 0; k < 5; ++k)
            EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/thumbs%1/%2.bmp").arg(k).arg(nombre))));
    }
}

TEST_F(Thumbs, ConNumeroGuardaConSufijoYMiniaturasSinEl)
{
    const QString origen = imagen(QStringLiteral("foto.png"), 30, 10);
    QString carpeta = QStringLiteral("IMAGENES");
    QString destino;
    // Number 3 names the stored copy foto_3.png, while the thumbnails keep the plain "foto". 30x10
    // in 20x24 scales to 20x6.67, which rounds to 7.
    ASSERT_TRUE(GenerarThumbs(carpeta, origen, QStringLiteral("foto"), 3, destino));
    EXPECT_EQ(destino, QStringLiteral("IMAGENES/foto_3.png"));
    EXPECT_EQ(tamano(app.filePath(QStringLiteral("IMAGENES/thumbs0/foto.bmp"))), QSize(20, 7));

    // The stored image itself as source: no copy, thumbnails written all the same.
    QFile::remove(app.filePath(QStringLiteral("IMAGENES/thumbs1/foto.bmp")));
    // The source here is the stored copy itself. thumbs1 was deleted just before, so finding it
    // again at 30x10 (small enough to stay unscaled) proves it was rewritten.
    ASSERT_TRUE(GenerarThumbs(carpeta, app.filePath(QStringLiteral("IMAGENES/foto_3.png")), QStringLiteral("foto"), 3,
                              destino));
    EXPECT_EQ(tamano(app.filePath(QStringLiteral("IMAGENES/thumbs1/foto.bmp"))), QSize(30, 10));

    BorrarThumbs(carpeta, QStringLiteral("foto"), 3);
    EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/foto_3.png"))));
    EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/thumbs0/foto.bmp"))));
}

TEST_F(Thumbs, UnaCarpetaAbsolutaSeCreaDondeSeIndica)
{
    QTemporaryDir otra;
    const QString origen = imagen(QStringLiteral("abs.png"), 100, 50);
    QString carpeta = otra.path() + QStringLiteral("/fotos");
    QString destino;
    // An absolute folder is used as given, and 100x50 fits the thumbs2 box unscaled.
    ASSERT_TRUE(GenerarThumbs(carpeta, origen, QStringLiteral("abs"), 0, destino));
    EXPECT_EQ(destino, otra.path() + QStringLiteral("/fotos/abs.png"));
    EXPECT_TRUE(QFileInfo::exists(destino));
    EXPECT_EQ(tamano(otra.path() + QStringLiteral("/fotos/thumbs2/abs.bmp")), QSize(100, 50));
    EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("fotos")))) << "nothing under the application folder";
}

TEST_F(Thumbs, MiniaturaPersonalizadaEnThumbs5)
{
    const QString grande = imagen(QStringLiteral("grande.png"), 4000, 3000);
    const QString chica = imagen(QStringLiteral("chica.png"), 800, 600);
    QString destino;
    // destino keeps the backslash form it was given, but the file lands under IMAGENES/thumbs5.
    // 4000x3000 in 1100x950 scales by min(0.275, 0.317) = 0.275, which gives 1100x825.
    ASSERT_TRUE(GenerarThumbPersonalizado(QStringLiteral("IMAGENES\\"), grande, QStringLiteral("grande"), 0, destino,
                                          1100, 950));
    EXPECT_EQ(destino, QStringLiteral("IMAGENES\\grande.png"));
    EXPECT_EQ(tamano(app.filePath(QStringLiteral("IMAGENES/thumbs5/grande.bmp"))), QSize(1100, 825));
    ASSERT_TRUE(GenerarThumbPersonalizado(QStringLiteral("IMAGENES/"), chica, QStringLiteral("chica"), 0, destino,
                                          1100, 950));
    EXPECT_EQ(tamano(app.filePath(QStringLiteral("IMAGENES/thumbs5/chica.bmp"))), QSize(800, 600));

    // thumbs5 is left alone by BorrarThumbs.
    BorrarThumbs(QStringLiteral("IMAGENES/"), QStringLiteral("chica"), 0);
    EXPECT_TRUE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/thumbs5/chica.bmp"))));
}

TEST_F(Thumbs, OrigenInexistenteAvisaYNoGeneraNada)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbOK);
    QString carpeta = QStringLiteral("IMAGENES");
    QString destino;
    const QString falta = fuentes.filePath(QStringLiteral("falta.jpg"));
    // A missing source fails with a plain OK message naming the destination it would have had (its
    // ".jpg" from the source), and writes no thumbnail.
    EXPECT_FALSE(GenerarThumbs(carpeta, falta, QStringLiteral("x"), 0, destino));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("No se pudo cargar la imagen ") + falta
                                              + QStringLiteral("\r\nen IMAGENES/x.jpg"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbOKOnly);
    EXPECT_FALSE(QFileInfo::exists(app.filePath(QStringLiteral("IMAGENES/thumbs0/x.bmp"))));
}

} // namespace

/*
 * Checks how the article window shows, pastes, picks, drops and searches pictures. The pictures
 * are solid red, so `zonaPintada` can find the painted rectangle in a grab of the box and compare
 * it with the expected placement. Each test opens the window from the shared fixture and calls the
 * window's picture handlers directly. It then checks the path box, the stored picture, any notices
 * from the fake operator and any files on disk. `Navegador` catches the web-search addresses the
 * same way as a desktop link handler.
 */
#include "BaseVentanaArticulo.h"

#include "articles/window/CajaImagen.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace {

// The rectangle of the painted picture inside the box's view: its red pixels.
QRect zonaPintada(CajaImagen *caja)
{
    // Grabs the widget as it is painted on screen, so the test checks what the user sees rather
    // than what the widget stores.
    const QImage vista = caja->grab().toImage();
    QRect zona;
    for (int y = 0; y < vista.height(); ++y)
        for (int x = 0; x < vista.width(); ++x) {
            const QColor c = vista.pixelColor(x, y);
            // Thresholds rather than an exact red tolerate smoothing at the picture's edges.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                zona |= QRect(x, y, 1, 1);
        }
    return zona;
}

// Sizes equal but for the pixel that smoothing adds at a fractional edge.
bool casiIgual(QSize a, QSize b)
{
    return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1;
}

// A red picture of that many pixels at 96 dots per inch (15 twips a pixel).
QImage roja(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    // 3780 dots per metre is about 96 dots per inch, which is the scale the twip figures below
    // assume.
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    return imagen;
}

// Catches the addresses the window asks the desktop to open.
class Navegador : public QObject {
    Q_OBJECT
public:
    // Takes over http and https for as long as the object lives.
    Navegador()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abrir");
    }
    ~Navegador() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList abiertas;
public slots:
    // Stores the fully encoded form so the tests can check how the query was escaped, for example
    // `&` becoming `%26`.
    void abrir(const QUrl &url) { abiertas.append(url.toString(QUrl::FullyEncoded)); }
};

using ImagenArticulo = BaseVentanaArticulo;

TEST_F(ImagenArticulo, PicturesAreFittedWithoutEnlargingAndCentred)
{
    // The box is 2775 x 2535 twips, 185 x 169 pixels.
    const struct {
        int ancho, alto;
        QRect esperado;
    } casos[] = {
        {60, 40, QRect(62, 64, 60, 40)},     // smaller: its own size, centred
        {600, 240, QRect(0, 47, 185, 74)},   // wide: width to the box, height 1110 twips at Y 712.5
        {100, 600, QRect(78, 0, 28, 169)},   // tall: height to the box, width about 422.5 twips
        {400, 400, QRect(8, 0, 169, 169)},   // square: width first, then the height that still exceeds
    };
    FrmArtAlta &v = abrir();
    for (const auto &c : casos) {
        v.Escalar_Imagen(roja(c.ancho, c.alto), v.PicLogo());
        const QRect zona = zonaPintada(v.PicLogo());
        // A tolerance of one pixel absorbs the rounding of half-pixel offsets such as 47.5.
        EXPECT_NEAR(zona.x(), c.esperado.x(), 1) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(zona.y(), c.esperado.y(), 1) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(zona.width(), c.esperado.width(), 1) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(zona.height(), c.esperado.height(), 1) << c.ancho << "x" << c.alto;
    }
    // No picture: the box keeps what it shows.
    v.Escalar_Imagen(QImage(), v.PicLogo());
    EXPECT_FALSE(zonaPintada(v.PicLogo()).isEmpty());
}

TEST_F(ImagenArticulo, PastedPictureIsSavedAsJpegNamedAfterTheArticleCode)
{
    // The padding spaces around the folder setting show that the path is trimmed before use.
    config(QStringLiteral("RutaImagenes"), QStringLiteral(" imagenes "));
    ASSERT_TRUE(QDir(empresa.folder()).mkpath(QStringLiteral("imagenes")));
    FrmArtAlta &v = abrir();
    // Spaces are trimmed and the dot is replaced, so " A.B " gives the file TMP_A_B.jpg.
    caja("IdArticulo")->setText(QStringLiteral(" A.B "));
    QGuiApplication::clipboard()->setImage(roja(50, 30));
    v.cmdPegar_Click();
    const QString archivo = empresa.folder() + QStringLiteral("/imagenes/TMP_A_B.jpg");
    EXPECT_EQ(caja("RutaImagen")->text(), archivo);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first three bytes must be the JPEG start marker, whatever the picture's original format
    // was.
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF")) << "not a JPEG";
    EXPECT_TRUE(casiIgual(zonaPintada(v.PicLogo()).size(), QSize(50, 30)));

    // "Quitar" forgets the picture and its path; the file stays.
    v.CmdQuitar1_Click();
    EXPECT_TRUE(caja("RutaImagen")->text().isEmpty());
    EXPECT_TRUE(zonaPintada(v.PicLogo()).isEmpty());
    EXPECT_TRUE(v.imglogoPicture.isNull());
    EXPECT_TRUE(QFile::exists(archivo));
}

TEST_F(ImagenArticulo, PasteWithoutAPictureGoesToTheErrorDialog)
{
    FrmArtAlta &v = abrir();
    caja("IdArticulo")->setText(QStringLiteral("0001"));
    QGuiApplication::clipboard()->setText(QStringLiteral("texto"));
    // Abort is queued as the answer to the error dialog that the failed paste raises.
    operador.responder(ui::vbAbort);
    v.cmdPegar_Click();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.contains(QStringLiteral("No hay una imagen en el portapapeles")));
    // The dialog title names the handler that failed.
    EXPECT_TRUE(operador.avisos().first().titulo.contains(QStringLiteral("CmdPegar_Click")));
    EXPECT_TRUE(caja("RutaImagen")->text().isEmpty());
    // A failed paste writes no file.
    EXPECT_FALSE(QFile::exists(empresa.folder() + QStringLiteral("/TMP_0001.jpg")));
}

TEST_F(ImagenArticulo, PickedFileIsShownAndBecomesThePicturePath)
{
    const QString archivo = empresa.folder() + QStringLiteral("/lata.png");
    ASSERT_TRUE(roja(40, 20).save(archivo));
    FrmArtAlta &v = abrir();
    // The queued text stands in for the file chosen in the open dialog; an empty answer later
    // stands for a cancelled dialog.
    operador.responderTexto(archivo);
    v.CmdBuscar1_Click();
    EXPECT_EQ(caja("RutaImagen")->text(), archivo);
    EXPECT_EQ(v.imglogo()->toolTip(), archivo);
    EXPECT_TRUE(casiIgual(zonaPintada(v.PicLogo()).size(), QSize(40, 20)));

    // A cancelled dialog changes nothing.
    operador.responderTexto(QString());
    v.CmdBuscar1_Click();
    EXPECT_EQ(caja("RutaImagen")->text(), archivo);
}

TEST_F(ImagenArticulo, MissingOrBrokenPictureFiles)
{
    FrmArtAlta &v = abrir();
    // A missing file only sets the tooltip and clears the box; it raises no notice.
    v.AsignarFoto(empresa.folder() + QStringLiteral("/lata.png"));
    EXPECT_EQ(v.imglogo()->toolTip(), QStringLiteral("No existe el archivo..."));
    EXPECT_TRUE(zonaPintada(v.PicLogo()).isEmpty());
    EXPECT_TRUE(operador.avisos().isEmpty());

    const QString roto = empresa.folder() + QStringLiteral("/roto.jpg");
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Not image data, so loading it must fail and raise the operator notice.
    f.write("no es una imagen");
    f.close();
    operador.aceptarAvisos();
    v.AsignarFoto(roto);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_TRUE(v.imglogoPicture.isNull());
}

TEST_F(ImagenArticulo, WebSearchOfTheDescription)
{
    Navegador navegador;
    FrmArtAlta &v = abrir();
    // Surrounding spaces are trimmed and inner spaces become `+` in the query.
    caja("Descripcion")->setText(QStringLiteral("  Coca Cola 2 L "));
    v.CmdGoogle_Click();
    // `&` and `#` must be percent-encoded, or the query would break into separate parameters or a
    // fragment.
    caja("Descripcion")->setText(QStringLiteral("A&B #1"));
    v.CmdGoogle_Click();
    EXPECT_EQ(navegador.abiertas, (QStringList{QStringLiteral("https://www.google.com/search?q=Coca+Cola+2+L"),
                                               QStringLiteral("https://www.google.com/search?q=A%26B+%231")}));
}

} // namespace

#include "FrmArtAltaImagenTest.moc"

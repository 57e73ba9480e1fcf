/*
 * Exercises the attachment and picture tools of the sending window: how a file-dialog pick joins
 * the attachment list, the time stamp that names stored pictures, and the FrmEnviar buttons that
 * browse, open, search, paste, view and copy. Plain tests call AgregarAdjuntos,
 * NombreArchivoDialogo and SelloImagen directly. The AdjuntosVentana fixture points VALDRIX_APPDIR
 * at the company folder around the base fixture's own steps and resets the eMailAux values, so
 * each window test starts from the same settings. Escritorio catches what the window hands to the
 * desktop, and the SubirImagen hook stands in for the upload, so nothing leaves the machine.
 */
#include "sending/AdjuntosEnvio.h"
#include "sending/AjusteImagen.h"
#include "sending/FrmEnviar.h"
#include "sending/FrmImgNew.h"
#include "sending/eMailAux.h"

#include "tests/sending/BaseEnvio.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Catches the files the program hands to the desktop to open.
class Escritorio : public QObject {
    Q_OBJECT
public:
    // File URLs opened through QDesktopServices reach abrir instead of the desktop. The destructor
    // removes the handler so that later tests open files for real again; the slot is found by
    // name, hence Q_OBJECT and the moc include at the end.
    Escritorio() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir"); }
    ~Escritorio() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abiertos;
public slots:
    void abrir(const QUrl &url) { abiertos << url.toLocalFile(); }
};

// Separates the folder from the file names in a multiple pick, as the file dialog returns it.
const QChar kNul(0);

QImage figura(int ancho, int alto)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(QColor(0x2a, 0x7a, 0x3b));
    QPainter p(&img);
    // A yellow centre on green, so the picture is not one flat colour.
    p.fillRect(ancho / 4, alto / 4, ancho / 2, alto / 2, Qt::yellow);
    return img;
}

class AdjuntosVentana : public BaseEnvio {
protected:
    void SetUp() override
    {
        // Set before and cleared after the base fixture's own steps, so the whole test runs with
        // the company folder there.
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        BaseEnvio::SetUp();
        eMailAux::reiniciarValores();
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qunsetenv("VALDRIX_APPDIR");
    }
    QString archivo(const QString &nombre)
    {
        // Creates any missing folders and writes one byte; the full path is returned.
        const QString ruta = empresa.folder() + QLatin1Char('/') + nombre;
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return ruta;
    }
    // A picture saved under the company folder; its full path.
    QString guardarFigura(const QString &relativa, int ancho, int alto)
    {
        const QString ruta = empresa.folder() + QLatin1Char('/') + relativa;
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        EXPECT_TRUE(figura(ancho, alto).save(ruta));
        return ruta;
    }
    // A loaded window in the messaging mode.
    std::unique_ptr<FrmEnviar> mensajeria()
    {
        auto v = std::make_unique<FrmEnviar>();
        v->setTexto(QStringLiteral("Asunto"), QStringLiteral("Foto"));
        // Switches the window to messaging mode.
        v->Image1_Click();
        return v;
    }
    QStringList enImagenes(const QString &sub, const QString &patron)
    {
        // Names only, without folder, of the files matching the pattern under IMAGENES/sub.
        return QDir(empresa.folder() + QStringLiteral("/IMAGENES/") + sub).entryList({patron}, QDir::Files);
    }
};

} // namespace

TEST(Adjuntos, ListaDelDialogo)
{
    const struct {
        QString lista, elegido, esperado;
    } casos[] = {
        {"", "C:\\Docs" + QString(kNul) + "a.pdf" + kNul + "b.pdf" + kNul + "c.pdf",
         "C:\\Docs\\a.pdf;C:\\Docs\\b.pdf;C:\\Docs\\c.pdf"},
        {"C:\\Docs\\a.pdf", "C:\\Otro\\d.pdf", "C:\\Docs\\a.pdf;C:\\Otro\\d.pdf"},
        {"", "/datos/uno.pdf", "/datos/uno.pdf"},
        {"/a.txt", "/datos/" + QString(kNul) + "b.txt", "/a.txt;/datos/b.txt"},
        {"/a.txt", "/datos" + QString(kNul) + "b.txt", "/a.txt;/datos/b.txt"},
        {"/a.txt", "", "/a.txt"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AgregarAdjuntos(c.lista, c.elegido), c.esperado) << c.elegido.toStdString();

    // The reverse: no file gives "", one gives its path, and several give the folder and the names
    // separated by NUL.
    EXPECT_EQ(NombreArchivoDialogo({}), "");
    EXPECT_EQ(NombreArchivoDialogo({"/d/a.pdf"}), "/d/a.pdf");
    EXPECT_EQ(NombreArchivoDialogo({"/d/a.pdf", "/d/b c.pdf"}), "/d" + QString(kNul) + "a.pdf" + kNul + "b c.pdf");
}

TEST(Adjuntos, SelloConDosCifrasYSiempreElDia)
{
    // Fourteen digits, yyyyMMddHHmmss, each field zero-padded.
    EXPECT_EQ(SelloImagen(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), "20240305090702");
    // Without the day or the zeros, 1 Nov 10:05:03 and 11 Jan 00:05:03 would share 2024111053.
    EXPECT_NE(SelloImagen(QDateTime(QDate(2024, 11, 1), QTime(10, 5, 3))),
              SelloImagen(QDateTime(QDate(2024, 1, 11), QTime(0, 5, 3))));
}

TEST_F(AdjuntosVentana, AgregarVariosLuegoUnoYCancelarEnSilencio)
{
    FrmEnviar v;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Docs"));
    // Three answers: three paths at once, then one path, then a cancel.
    operador.responderTexto(QStringLiteral("/docs/a.pdf\n/docs/b.pdf\n/docs/c.pdf"));
    QTest::mouseClick(v.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(v.txtAttach->text(), "/docs/a.pdf;/docs/b.pdf;/docs/c.pdf");
    operador.responderTexto(QStringLiteral("/otra/d.pdf"));
    QTest::mouseClick(v.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(v.txtAttach->text(), "/docs/a.pdf;/docs/b.pdf;/docs/c.pdf;/otra/d.pdf");
    operador.responderTexto(QString());
    QTest::mouseClick(v.cmdBrowse, Qt::LeftButton);
    // A cancel leaves the list as it was and brings no box beyond the dialog itself.
    EXPECT_EQ(v.txtAttach->text(), "/docs/a.pdf;/docs/b.pdf;/docs/c.pdf;/otra/d.pdf");
    v.show();
    v.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_adjuntos.png"));
    ASSERT_EQ(operador.avisos().size(), 3);
    for (const auto &a : operador.avisos()) {
        EXPECT_EQ(a.tipo, ui::OperadorGuion::Tipo::AbrirArchivo);
        EXPECT_EQ(a.titulo, "Select File Attachment(s)");
    }
}

TEST_F(AdjuntosVentana, AbrirAbreCadaArchivoDeLaLista)
{
    Escritorio escritorio;
    const QString a = archivo(QStringLiteral("mis documentos/x.pdf"));
    const QString b = archivo(QStringLiteral("y.pdf"));
    FrmEnviar v;
    v.archAdjunto = a + QLatin1Char(';') + b;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Docs"));
    // The empty item between ";;" opens nothing.
    v.txtAttach->setText(a + QStringLiteral(";;") + b);
    QTest::mouseClick(v.CmdAbrir, Qt::LeftButton);
    EXPECT_EQ(escritorio.abiertos, QStringList({a, b}));
}

TEST_F(AdjuntosVentana, BuscarImagenHaceLaMiniaturaLaSubeYAgregaElEnlace)
{
    const QString foto = guardarFigura(QStringLiteral("fotos/mi foto.png"), 1600, 800);
    const auto ventana = mensajeria();
    FrmEnviar &v = *ventana;
    QStringList subidos;
    // Stands in for the upload and sets the link as a real upload would.
    v.SubirImagen = [&](const QString &archivo) {
        subidos << archivo;
        v.LinkDocumento = QStringLiteral("https://archivos.example/DOCUMENTO_IMAGEN.bmp");
    };
    const QString antes = v.txtMensajeWhatsapp->toPlainText();
    operador.responderTexto(foto);
    QTest::mouseClick(v.CmdBuscar, Qt::LeftButton);

    // The thumbnail lands in IMAGENES/thumbs5, named by the 14-digit stamp, and a JPG copy with
    // the same stamp stays in IMAGENES.
    const QStringList thumbs = enImagenes(QStringLiteral("thumbs5"), QStringLiteral("*.bmp"));
    ASSERT_EQ(thumbs.size(), 1);
    const QString sello = QFileInfo(thumbs[0]).completeBaseName();
    EXPECT_EQ(sello.size(), 14);
    const QString thumb = empresa.folder() + QStringLiteral("/IMAGENES/thumbs5/") + thumbs[0];
    EXPECT_EQ(subidos, QStringList{thumb});
    EXPECT_EQ(v.texto(QStringLiteral("RutaImagen")), thumb);
    // The working copy goes, the store's copy stays.
    EXPECT_TRUE(enImagenes(QString(), QStringLiteral("TMP_*")).isEmpty());
    EXPECT_EQ(enImagenes(QString(), QStringLiteral("*.jpg")), QStringList{sello + QStringLiteral(".jpg")});
    const QImage mini(thumb);
    // The 1600x800 picture is shrunk to fit within 1100x950.
    EXPECT_LE(mini.width(), 1100);
    EXPECT_LE(mini.height(), 950);
    EXPECT_EQ(v.txtMensajeWhatsapp->toPlainText(),
              antes + QStringLiteral("\nLink del documento : https://archivos.example/DOCUMENTO_IMAGEN.bmp"));
    // The picked file is what is shown, fitted into the box.
    EXPECT_EQ(v.PicLogo->toolTip(), foto);
    EXPECT_EQ(v.imglogo.size(), QSize(1600, 800));
    EXPECT_FLOAT_EQ(v.PicLogo->UltimoDibujo().width(), v.PicLogo->width() * 15.0f);
    v.show();
    v.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_imagen.png"));
    EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
}

TEST_F(AdjuntosVentana, PegarImagenYPortapapelesSinImagen)
{
    const auto ventana = mensajeria();
    FrmEnviar &v = *ventana;
    // Text but no picture on the clipboard: one "Imagen no válida" warning, no wait frame and no
    // thumbnail.
    QGuiApplication::clipboard()->setText(QStringLiteral("sin imagen"));
    operador.aceptarAvisos();
    QTest::mouseClick(v.cmdPegar, Qt::LeftButton);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, "Imagen no válida");
    EXPECT_EQ(operador.avisos()[0].titulo, "Aviso");
    EXPECT_FALSE(v.frmEspera->isVisible());
    EXPECT_TRUE(enImagenes(QStringLiteral("thumbs5"), QStringLiteral("*")).isEmpty());

    // A 300x200 picture is uploaded at its own size.
    QGuiApplication::clipboard()->setImage(figura(300, 200));
    QStringList subidos;
    v.SubirImagen = [&](const QString &archivo) { subidos << archivo; };
    QTest::mouseClick(v.cmdPegar, Qt::LeftButton);
    EXPECT_EQ(subidos.size(), 1);
    EXPECT_EQ(v.texto(QStringLiteral("RutaImagen")), subidos.value(0));
    EXPECT_EQ(QImage(subidos.value(0)).size(), QSize(300, 200));
    // Without a link nothing is added to the message.
    EXPECT_FALSE(v.txtMensajeWhatsapp->toPlainText().contains(QStringLiteral("Link del documento")));
    EXPECT_EQ(operador.avisos().size(), 1);
}

// While a pasted picture is uploaded the wait frame covers the messaging frame: nothing below it
// shows through, and the picture box has a border the operator can see.
TEST_F(AdjuntosVentana, ElCuadroDeEsperaTapaLoDeAbajoYLaImagenTieneBorde)
{
    const auto ventana = mensajeria();
    FrmEnviar &v = *ventana;
    // Rows of "#" that would show through if the wait frame let the box beneath be seen.
    v.txtMensajeWhatsapp->setPlainText(QString(20, u'#') + QStringLiteral("\n") + QString(20, u'#'));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The empty picture box shows its edges.
    const QImage cuadro = v.PicLogo->grab().toImage();
    const qreal escalaCuadro = cuadro.devicePixelRatio();
    // Each edge pixel, scaled by the device pixel ratio, must differ from the window colour.
    for (const QPoint borde : {QPoint(0, v.PicLogo->height() / 2), QPoint(v.PicLogo->width() - 1, v.PicLogo->height() / 2),
                               QPoint(v.PicLogo->width() / 2, 0), QPoint(v.PicLogo->width() / 2, v.PicLogo->height() - 1)})
        EXPECT_NE(cuadro.pixelColor(borde * escalaCuadro), v.PicLogo->palette().color(QPalette::Window))
            << borde.x() << "," << borde.y();

    QGuiApplication::clipboard()->setImage(figura(300, 200));
    QImage subiendo, espera;
    // Captured during the upload, the only time the wait frame is up.
    v.SubirImagen = [&](const QString &) {
        ASSERT_TRUE(v.frmEspera->isVisible());
        subiendo = v.grab().toImage();
        espera = v.frmEspera->grab().toImage();
    };
    QTest::mouseClick(v.cmdPegar, Qt::LeftButton);
    ASSERT_FALSE(subiendo.isNull());
    subiendo.save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_subiendo.png"));

    // Where the message box lies beneath the frame, the window shows the frame as it draws
    // itself alone: nothing of the box shows through.
    const QRect marco = v.frmEspera->geometry();
    // The message box's rectangle, moved into window coordinates by its frame's position and cut
    // to the wait frame.
    const QRect debajo = v.txtMensajeWhatsapp->geometry().translated(v.frameWhatsapp->pos()).intersected(marco);
    ASSERT_FALSE(debajo.isEmpty());
    const qreal escala = subiendo.devicePixelRatio();
    // Each pixel there must match the wait frame drawn alone at the same offset.
    for (int y = debajo.top(); y <= debajo.bottom(); ++y)
        for (int x = debajo.left(); x <= debajo.right(); ++x)
            ASSERT_EQ(subiendo.pixelColor(QPoint(x, y) * escala), espera.pixelColor((QPoint(x, y) - marco.topLeft()) * escala))
                << x << "," << y;
}

TEST_F(AdjuntosVentana, DobleClicAbreElVisorSoloConRuta)
{
    guardarFigura(QStringLiteral("IMAGENES/ver.png"), 200, 100);
    const auto ventana = mensajeria();
    FrmEnviar &v = *ventana;
    // Without a RutaImagen the double click opens no viewer.
    QTest::mouseDClick(v.PicLogo, Qt::LeftButton);
    EXPECT_TRUE(operador.ventanas().isEmpty());

    QString titulo;
    operador.alMostrar(QStringLiteral("FrmImgNew"), [&](QWidget *w) {
        titulo = w->windowTitle();
        EXPECT_FALSE(static_cast<FrmImgNew *>(w)->Image1.isNull());
    });
    v.setTexto(QStringLiteral("RutaImagen"), QStringLiteral("IMAGENES\\ver.png"));
    // Both the double click and cmdAbrirImg open the viewer, hence two windows, titled with the
    // path as stored, backslashes included.
    QTest::mouseDClick(v.PicLogo, Qt::LeftButton);
    QTest::mouseClick(v.cmdAbrirImg, Qt::LeftButton);
    EXPECT_EQ(operador.ventanas().size(), 2);
    EXPECT_EQ(titulo, "IMAGENES\\ver.png");
}

TEST_F(AdjuntosVentana, CopiarMensajeAlPortapapeles)
{
    const auto ventana = mensajeria();
    FrmEnviar &v = *ventana;
    v.txtMensajeWhatsapp->setPlainText(QStringLiteral("Hola\nmundo"));
    QTest::mouseClick(v.CmdCopiar, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hola\nmundo");
    // Copying shows no notice label.
    EXPECT_FALSE(v.lblAviso->isVisible());
}

#include "AdjuntosEnvioTest.moc"

/*
 * Checks the button bars' icons on the cheque, article and sending windows of a fresh test company
 * whose `img_menu` is a link to the installed icon folder. Each visible item must draw its own
 * icon with three files taken from that folder. Hovering one item and disabling another must
 * change what the bar paints, and a screenshot of each window is left behind. Each installed
 * icon's hover and disabled pictures must follow from the normal one pixel by pixel, and the
 * disabled one must differ from it in tone. The icon generator must write three files per key or
 * stop with a message.
 */
#include "articles/window/FrmArtAlta.h"
#include "buttonbar/TBarRep.h"
#include "buttonbar/UtilNet.h"
#include "cheques/FrmValdrix.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Regional.h"
#include "sending/FrmEnviar.h"
#include "sending/eMailAux.h"
#include "tests/support/CapturaPantalla.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/Plazo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The installed icon folder. Every check compares against it, either directly or through the
// company's link to it.
const QString kInstalada = QStringLiteral(VALDRIX_IMG_MENU);

// The program's windows on a fresh company, with the application folder's img_menu being the
// folder the build installs beside the program.
class IconosDeLasVentanas : public ::testing::Test {
protected:
    // Shared module, regional settings and mail values are reset here and again in `TearDown`, so
    // nothing from another test leaks into the windows built here.
    void SetUp() override
    {
        reiniciarModuloCompartido();
        vb::setRegional({});
        eMailAux::reiniciarValores();
        // `iconosCompletos` expects `vb::appPath()` to be this company folder, so the environment
        // variable is pointed at it before any window is made.
        qputenv("VALDRIX_APPDIR", QFile::encodeName(empresa.folder()));
        // A symbolic link, not a copy. Icon paths built under the company folder therefore resolve
        // to the installed files, which `iconosCompletos` verifies through `canonicalFilePath`.
        ASSERT_TRUE(QFile::link(kInstalada, empresa.folder() + QStringLiteral("/img_menu")));
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.gEsAdmin = true;
        UsuarioActual = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        // Anything the script operator recorded while the test ran fails the test here, after its
        // own checks.
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        vb::setRegional({});
        qunsetenv("VALDRIX_APPDIR");
    }

    // Every item the bar shows draws its own icon, and its three files are those of the
    // installed folder.
    static void iconosCompletos(const BarraBotones &barra, const char *ventana)
    {
        // The folder the bar is expected to build its paths from, with a trailing slash so a file
        // name can be appended.
        const QString carpeta = QDir(vb::appPath()).filePath(QStringLiteral("img_menu")) + u'/';
        int mostrados = 0;
        for (const QString &clave : barra.Claves()) {
            const ItemBarra it = *barra.Item(clave);
            if (!it.Visible)
                continue;
            ++mostrados;
            // Icon files are named by the upper-cased key, so a key such as `Grabar` maps to
            // `GRABAR.png`.
            const QString k = clave.toUpper();
            SCOPED_TRACE(std::string(ventana) + " " + k.toStdString());
            EXPECT_TRUE(it.IconoPropio);
            // The canonical comparison follows the link and proves the file is the installed one.
            // The next line checks that the literal path was built from the application folder.
            EXPECT_EQ(QFileInfo(it.ArchivoIcono).canonicalFilePath(), QFileInfo(kInstalada + u'/' + k + QStringLiteral(".png")).canonicalFilePath());
            EXPECT_EQ(it.ArchivoIcono, carpeta + k + QStringLiteral(".png"));
            EXPECT_EQ(it.ArchivoIconoOver, carpeta + k + QStringLiteral("_over.png"));
            EXPECT_EQ(it.ArchivoIconoDis, carpeta + k + QStringLiteral("_dis.png"));
            // All three variants must exist as regular files in the installed folder, whatever
            // paths the item holds.
            for (const char *sufijo : {"", "_over", "_dis"})
                EXPECT_TRUE(QFileInfo(kInstalada + u'/' + k + QLatin1String(sufijo) + QStringLiteral(".png")).isFile())
                    << sufijo;
        }
        // Without this a bar with no visible items would pass without checking anything.
        EXPECT_GT(mostrados, 0) << ventana;
    }

    // These helpers use `EXPECT_TRUE` because gtest's `ASSERT_*` cannot be used in a function that
    // returns a value. Each one waits until the window is exposed, so grabs and mouse moves reach
    // a mapped window.
    static std::unique_ptr<FrmValdrix> cheques()
    {
        auto v = std::make_unique<FrmValdrix>();
        v->Preparar();
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        return v;
    }
    static std::unique_ptr<FrmEnviar> envio()
    {
        auto v = std::make_unique<FrmEnviar>();
        v->setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldo de Cheques"));
        v->setTexto(QStringLiteral("Mensaje"), QStringLiteral("Estimado cliente, le enviamos el saldo."));
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        return v;
    }
    static std::unique_ptr<FrmArtAlta> articulo()
    {
        auto v = std::make_unique<FrmArtAlta>();
        v->PonerCodigo();
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        return v;
    }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
};

TEST_F(IconosDeLasVentanas, CadaItemDeCadaBarraTieneSusTresIconosInstalados)
{
    iconosCompletos(*cheques()->TBarRep1(), "FrmValdrix");
    iconosCompletos(*articulo()->UtilNet1(), "FrmArtAlta");

    auto enviar = envio();
    // The messaging frame starts hidden. Clicking the bar's messaging item shows it, and the bar
    // is checked again in that state because its visible items can differ.
    EXPECT_FALSE(enviar->frameWhatsapp->isVisible());
    iconosCompletos(*enviar->UtilNet1, "FrmEnviar correo");
    enviar->UtilNet1_click(QStringLiteral("Whatsapp"));
    EXPECT_TRUE(enviar->frameWhatsapp->isVisible());
    iconosCompletos(*enviar->UtilNet1, "FrmEnviar mensajeria");
}

// Hovers one item and disables another, checks that both show it, and leaves a screenshot of
// the window in the build folder.
void estadosVisibles(QWidget *ventana, BarraBotones *barra, const QString &sobre, const QString &apagado,
                     const QString &captura)
{
    SCOPED_TRACE(captura.toStdString());
    // An empty rectangle means the item has no cell in the bar. The asserts stop before cropping
    // and comparing nothing.
    const QRect celdaSobre = barra->RectanguloItem(sobre);
    const QRect celdaApagada = barra->RectanguloItem(apagado);
    ASSERT_FALSE(celdaSobre.isEmpty());
    ASSERT_FALSE(celdaApagada.isEmpty());
    // Picture of the bar before any change, kept for comparing the two cells.
    const QImage antes = barra->grab().toImage();

    // The disable and the hover both happen before `processEvents`, so one repaint shows both
    // states when the bar is grabbed again.
    barra->SetItemEnabled(apagado, false);
    QTest::mouseMove(barra, celdaSobre.center());
    QApplication::processEvents();
    // `ItemHover` is an index into `Claves()`. The index is found through the item's own `Clave`,
    // so the case of `sobre` need not match the stored key.
    ASSERT_EQ(barra->ItemHover(), barra->Claves().indexOf(barra->Item(sobre)->Clave));
    const QImage despues = barra->grab().toImage();
    // Each cell must look different afterwards. A state change that repaints nothing fails here.
    EXPECT_NE(antes.copy(celdaSobre), despues.copy(celdaSobre));
    EXPECT_NE(antes.copy(celdaApagada), despues.copy(celdaApagada));
    capturaDePantalla(ventana, captura);
}

TEST_F(IconosDeLasVentanas, CapturasConElementoSobrevoladoYDeshabilitado)
{
    // One window at a time: the pointer goes to the window on top.
    auto valdrix = cheques();
    estadosVisibles(valdrix.get(), valdrix->TBarRep1(), QStringLiteral("IMPRESORA"), QStringLiteral("COMPARTIR"),
                    QStringLiteral("iconos_FrmValdrix"));
    valdrix.reset();

    auto enviar = envio();
    estadosVisibles(enviar.get(), enviar->UtilNet1, QStringLiteral("ENVIAR"), QStringLiteral("CONSULTAR_50"),
                    QStringLiteral("iconos_FrmEnviar_correo"));
    // The item disabled for the first capture is enabled again, so the next capture on the same
    // window shows only the newly disabled item.
    enviar->UtilNet1->SetItemEnabled(QStringLiteral("CONSULTAR_50"), true);
    enviar->UtilNet1_click(QStringLiteral("Whatsapp"));
    estadosVisibles(enviar.get(), enviar->UtilNet1, QStringLiteral("SALIR_50"), QStringLiteral("ENVIAR"),
                    QStringLiteral("iconos_FrmEnviar_mensajeria"));
    enviar.reset();

    auto alta = articulo();
    estadosVisibles(alta.get(), alta->UtilNet1(), QStringLiteral("CONSULTAR"), QStringLiteral("GRABAR"),
                    QStringLiteral("iconos_FrmArtAlta"));
}

// Only `.png` files, sorted by name. The list includes the `_over` and `_dis` variants, which
// callers skip.
QStringList iconosInstalados()
{
    return QDir(kInstalada).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// Each installed icon fills the bars' 42-pixel box; the hover picture is the same drawing, lit and
// haloed, and the disabled one is grey and half see-through.
TEST(IconosInstalados, LasVariantesSalenDelIconoNormal)
{
    EXPECT_TRUE(QFileInfo(kInstalada + QStringLiteral("/adwaita-icon-theme.copyright")).isFile());
    int normales = 0;
    for (const QString &archivo : iconosInstalados()) {
        if (archivo.endsWith(QLatin1String("_over.png")) || archivo.endsWith(QLatin1String("_dis.png")))
            continue;
        ++normales;
        SCOPED_TRACE(archivo.toStdString());
        // `chopped(4)` drops the `.png` suffix, leaving the base that the `_over` and `_dis` names
        // are built from.
        const QString base = kInstalada + u'/' + archivo.chopped(4);
        const QImage normal(base + QStringLiteral(".png"));
        const QImage sobre(base + QStringLiteral("_over.png"));
        const QImage apagado(base + QStringLiteral("_dis.png"));
        // The pixel loops below assume a 42×42 image. These asserts end the whole test before an
        // image of another size could be read out of bounds.
        ASSERT_EQ(normal.size(), QSize(42, 42));
        ASSERT_EQ(sobre.size(), normal.size());
        ASSERT_EQ(apagado.size(), normal.size());
        int aclarados = 0;
        int halo = 0;
        int coloreados = 0;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) {
                const QRgb n = normal.pixel(x, y);
                const QRgb s = sobre.pixel(x, y);
                const QRgb d = apagado.pixel(x, y);
                // A hover pixel is never less opaque than the normal one, so the hover picture
                // only adds to the drawing.
                ASSERT_GE(qAlpha(s), qAlpha(n));
                // The disabled alpha is exactly half of the normal alpha, using integer division:
                // 255 gives 127, and 1 gives 0.
                ASSERT_EQ(qAlpha(d), qAlpha(n) / 2);
                // Halo pixels are transparent in the normal picture but visible in the hover
                // picture.
                halo += qAlpha(n) == 0 && qAlpha(s) > 0;
                // A transparent pixel's colour is not drawn, so its colour is not checked.
                if (qAlpha(n) == 0)
                    continue;
                // Wherever the normal picture draws, the disabled pixel must be grey, with all
                // three channels equal.
                ASSERT_TRUE(qRed(d) == qGreen(d) && qGreen(d) == qBlue(d));
                coloreados += qRed(n) != qGreen(n) || qGreen(n) != qBlue(n);
                // Partly transparent edge pixels are left out of the brightness check. Only fully
                // opaque pixels must keep or gain brightness.
                if (qAlpha(n) < 255)
                    continue;
                // Brightness is compared as the sum of the channels. A normal pixel of
                // (100,100,100), summing to 300, needs a hover pixel summing to at least 300.
                ASSERT_GE(qRed(s) + qGreen(s) + qBlue(s), qRed(n) + qGreen(n) + qBlue(n));
                aclarados += qRed(s) + qGreen(s) + qBlue(s) > qRed(n) + qGreen(n) + qBlue(n);
            }
        // Each icon needs at least one pixel that is strictly brighter on hover, one halo pixel
        // and one non-grey pixel.
        EXPECT_GT(aclarados, 0);
        EXPECT_GT(halo, 0);
        EXPECT_GT(coloreados, 0) << "the normal picture has its colours";
    }
    // An empty or missing folder would otherwise pass with nothing checked.
    EXPECT_GT(normales, 0);
}

// Mean saturation and relative luminance of the pixels a picture draws, each weighted by its
// opacity: the picture's colour and lightness, whatever lies behind it.
struct Tono {
    double saturacion = 0;
    double luminancia = 0;
};

// Each pixel counts in proportion to its alpha. For a fully transparent image the division is
// skipped and both measures stay 0.
Tono tonoMedio(const QImage &imagen)
{
    double peso = 0;
    Tono t;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = QColor::fromRgba(imagen.pixel(x, y));
            const double a = c.alphaF();
            peso += a;
            t.saturacion += a * c.hsvSaturationF();
            // Luminance uses the Rec. 709 weights on the channel values as stored, without undoing
            // their gamma.
            t.luminancia += a * (0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF());
        }
    if (peso > 0) {
        t.saturacion /= peso;
        t.luminancia /= peso;
    }
    return t;
}

// Every normal picture stands apart from its disabled one in colour or in lightness: a grey
// drawing would pass for a disabled item.
TEST(IconosInstalados, ElNormalSeDistingueDelDeshabilitado)
{
    // A threshold on the 0–1 scale of either measure. For example, saturation 0.30 against 0.00
    // passes, while a grey drawing at luminance 0.50 against 0.47 fails.
    constexpr double kDiferencia = 0.08;
    int normales = 0;
    for (const QString &archivo : iconosInstalados()) {
        if (archivo.endsWith(QLatin1String("_over.png")) || archivo.endsWith(QLatin1String("_dis.png")))
            continue;
        ++normales;
        const QString base = kInstalada + u'/' + archivo.chopped(4);
        const Tono normal = tonoMedio(QImage(base + QStringLiteral(".png")));
        const Tono apagado = tonoMedio(QImage(base + QStringLiteral("_dis.png")));
        EXPECT_TRUE(std::abs(normal.saturacion - apagado.saturacion) >= kDiferencia
                    || std::abs(normal.luminancia - apagado.luminancia) >= kDiferencia)
            << archivo.toStdString() << ": saturation " << normal.saturacion << " / " << apagado.saturacion
            << ", luminance " << normal.luminancia << " / " << apagado.luminancia;
    }
    EXPECT_GT(normales, 0);
}

// The build's generator on a table of its own: the three files of a key, and a clear refusal of
// an icon the theme does not have.
TEST(GeneradorDeIconos, TresArchivosPorClaveOUnMensaje)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the table to `tabla.txt` and runs the generator with the table, the theme, an output
    // folder and a 32-pixel size. It returns the exit code, or -1 if the generator did not exit
    // normally. It uses `EXPECT` for the same reason as the window helpers.
    const auto correr = [&](const QByteArray &tabla, QString *error) {
        QFile f(dir.filePath(QStringLiteral("tabla.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tabla);
        f.close();
        QProcess p;
        p.start(QStringLiteral(VALDRIX_GENERAR_ICONOS),
                {f.fileName(), QStringLiteral(VALDRIX_TEMA_ICONOS), dir.filePath(QStringLiteral("salida")), QStringLiteral("32")});
        EXPECT_TRUE(p.waitForFinished(plazo::kProgramaMs));
        *error = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString error;
    // The generator's table may hold `#` comments, blank lines, trailing comments and runs of
    // spaces. The key `Grabar` comes out as the upper-case `GRABAR` files.
    ASSERT_EQ(correr("# nota\n\nGrabar  document-save   # al pie\n", &error), 0) << error.toStdString();
    for (const char *nombre : {"GRABAR.png", "GRABAR_over.png", "GRABAR_dis.png"})
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("salida/") + QLatin1String(nombre))).size(), QSize(32, 32)) << nombre;

    // An icon the theme lacks makes the generator exit with 1, and its message names both the icon
    // and the key.
    EXPECT_EQ(correr("NUEVO no-existe-este-icono\n", &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("no tiene el icono no-existe-este-icono (clave NUEVO)"))) << error.toStdString();
    // A key with no icon name is a format error, reported as the file name and line number.
    EXPECT_EQ(correr("NUEVO\n", &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("tabla.txt:1: se esperaba"))) << error.toStdString();
}

} // namespace

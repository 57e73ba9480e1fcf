/*
 * Checks how the button bars pick icon files from a folder for each item and draw them. The Iconos
 * fixture makes an icons directory under the test folder and writes solid-colour PNGs into it.
 * caja finds where one colour lands in a grab of the bar, so a test can tell which file (normal,
 * hover or disabled) was painted and at what size. Each test first writes the files, then loads or
 * refreshes the icons, then shows the widget and waits until it is exposed before grabbing it.
 */
#include "buttonbar/TBarRep.h"
#include "buttonbar/UtilNet.h"
#include "tests/buttonbar/EntornoPrueba.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture that adds an icons directory to the per-test application folder prepared by
// CarpetaAplicacion.
class Iconos : public CarpetaAplicacion
{
protected:
    // The base SetUp must run first because ruta builds paths inside the folder it prepares.
    void SetUp() override
    {
        CarpetaAplicacion::SetUp();
        m_carpeta = ruta(QStringLiteral("iconos"));
        ASSERT_TRUE(QDir().mkpath(m_carpeta));
    }

    // Writes a PNG of one flat colour, so any pixel of that colour in a grab can only come from
    // this file; a failed save stops the test.
    void png(const QString &nombre, QSize tamano, QColor color)
    {
        QImage img(tamano, QImage::Format_ARGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(QDir(m_carpeta).filePath(nombre)));
    }

    // Bounding box of the pixels of one colour inside a rectangle of the grabbed bar.
    static QRect caja(const QImage &img, const QRect &dentro, QColor color)
    {
        // A null rect united with a pixel gives that pixel, and if no pixel matches the result
        // stays empty, which the tests use to check a colour is absent.
        QRect r;
        // Clipping to the image keeps pixelColor inside the grab when a cell reaches past the
        // widget's edge.
        const QRect area = dentro.intersected(img.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Exact colour equality: only pixels of the pure fill colour count toward the box.
                if (img.pixelColor(x, y) == color)
                    r = r.united(QRect(x, y, 1, 1));
            }
        }
        return r;
    }

    QString m_carpeta;
};

// Files whose base name matches an item key, with no regard to case, become that item's icon, and
// the _over and _DIS suffixes become its hover and disabled pictures.
TEST_F(Iconos, IconsOfTheFolderByStateFittedAndCentred)
{
    png(QStringLiteral("GRABAR.png"), QSize(64, 64), Qt::red);
    png(QStringLiteral("GRABAR_over.png"), QSize(64, 64), Qt::blue);
    png(QStringLiteral("grabar_DIS.png"), QSize(64, 64), Qt::green);
    png(QStringLiteral("CERRAR.png"), QSize(100, 50), Qt::yellow);
    png(QStringLiteral("Consultar_over.png"), QSize(32, 32), Qt::cyan);
    png(QStringLiteral("nuevo.png"), QSize(32, 32), Qt::magenta);

    UtilNet net;
    // A taller item makes a cell large enough that the 64-pixel icons must be shrunk to the bar's
    // icon size.
    net.setItemHeight(900);
    net.LoadIconsFromFolder(m_carpeta);
    // The folder is stored with a trailing slash, which the file paths below are built on.
    EXPECT_EQ(net.ImageFolder(), m_carpeta + QStringLiteral("/"));

    // Item is dereferenced without a check, so GRABAR must be in the bar's default item set.
    const ItemBarra grabar = *net.Item(QStringLiteral("GRABAR"));
    EXPECT_TRUE(grabar.IconoPropio);
    EXPECT_TRUE(grabar.ArchivoIcono.endsWith(QLatin1String("/GRABAR.png")));
    EXPECT_TRUE(grabar.ArchivoIconoOver.endsWith(QLatin1String("/GRABAR_over.png")));
    EXPECT_TRUE(grabar.ArchivoIconoDis.endsWith(QLatin1String("/grabar_DIS.png")));
    EXPECT_TRUE(net.Item(QStringLiteral("NUEVO"))->IconoPropio);
    // A hover file without the normal one leaves the base icon.
    EXPECT_FALSE(net.Item(QStringLiteral("CONSULTAR"))->IconoPropio);
    // Consultar_over.png alone must not count, because an own icon needs the normal file.
    EXPECT_TRUE(net.Item(QStringLiteral("CONSULTAR"))->ArchivoIcono.isEmpty());
    EXPECT_FALSE(net.Item(QStringLiteral("BORRAR"))->IconoPropio);

    net.resize(700, 100);
    net.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&net));
    const QRect celda = net.RectanguloItem(QStringLiteral("GRABAR"));
    // With this item height the cell is 56 by 60 pixels, the numbers the placement checks below
    // depend on.
    ASSERT_EQ(celda.size(), QSize(56, 60));

    QRect rojo = caja(net.grab().toImage(), celda, Qt::red);
    EXPECT_EQ(rojo.size(), QSize(42, 42));
    // Centring in the 56 by 60 cell: (56 − 42) / 2 = 7 across and (60 − 42) / 2 = 9 down.
    EXPECT_EQ(rojo.topLeft() - celda.topLeft(), QPoint(7, 9));
    // A 100 by 50 picture is scaled to fit 42 wide with its aspect kept: 50 × 42 / 100 = 21 high.
    EXPECT_EQ(caja(net.grab().toImage(), net.RectanguloItem(QStringLiteral("CERRAR")), Qt::yellow).size(), QSize(42, 21));
    // A small icon is not enlarged.
    EXPECT_EQ(caja(net.grab().toImage(), net.RectanguloItem(QStringLiteral("NUEVO")), Qt::magenta).size(), QSize(32, 32));

    // processEvents lets the move reach the widget so the hover picture is painted before the
    // grab.
    QTest::mouseMove(&net, celda.center());
    QCoreApplication::processEvents();
    ASSERT_EQ(net.ItemHover(), net.CantidadItems() > 6 ? 6 : -1);
    EXPECT_EQ(caja(net.grab().toImage(), celda, Qt::blue).size(), QSize(42, 42));

    // Disabling a single item switches it to its _DIS file; enabling it again is needed before the
    // active-state check.
    net.SetItemEnabled(QStringLiteral("GRABAR"), false);
    EXPECT_EQ(caja(net.grab().toImage(), celda, Qt::green).size(), QSize(42, 42));
    net.SetItemEnabled(QStringLiteral("GRABAR"), true);
    net.SetActive(QStringLiteral("GRABAR"));
    QTest::mouseMove(&net, QPoint(1, 1));
    QCoreApplication::processEvents();
    // The active item keeps its hover picture with the pointer elsewhere.
    EXPECT_EQ(caja(net.grab().toImage(), celda, Qt::blue).size(), QSize(42, 42));
    // Disabling the whole widget also makes each item with a disabled file show that picture.
    net.setEnabled(false);
    EXPECT_EQ(caja(net.grab().toImage(), celda, Qt::green).size(), QSize(42, 42));
    // Cerrar has no disabled file and keeps its normal picture.
    EXPECT_EQ(caja(net.grab().toImage(), net.RectanguloItem(QStringLiteral("CERRAR")), Qt::yellow).size(), QSize(42, 21));
}

// Icons are looked up when an item is added or when RefreshIcons runs, not when a file appears
// later.
TEST_F(Iconos, FilesAreTakenWhenTheIconsAreRefreshed)
{
    UtilNet net;
    // Emptied so that only the item added below is in the bar.
    net.ClearItems();
    net.setImageFolder(m_carpeta);
    ASSERT_TRUE(net.AddItem(QStringLiteral("Grabar"), QStringLiteral("Grabar")));
    EXPECT_FALSE(net.Item(QStringLiteral("GRABAR"))->IconoPropio);
    png(QStringLiteral("GRABAR.png"), QSize(16, 16), Qt::red);
    // Writing the file alone changes nothing until RefreshIcons.
    EXPECT_FALSE(net.Item(QStringLiteral("GRABAR"))->IconoPropio);
    net.RefreshIcons();
    EXPECT_TRUE(net.Item(QStringLiteral("GRABAR"))->IconoPropio);

    // A file that exists but is no image still makes an own-icon item that shows nothing.
    QFile roto(QDir(m_carpeta).filePath(QStringLiteral("AJUSTES.png")));
    // The item is decided by the file's existence, not by whether it decodes, so any bytes will
    // do.
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es una imagen");
    roto.close();
    ASSERT_TRUE(net.AddItem(QStringLiteral("AJUSTES"), QStringLiteral("Ajustes")));
    EXPECT_TRUE(net.Item(QStringLiteral("AJUSTES"))->IconoPropio);
}

// An icon file rewritten with another picture is drawn anew when the icons are refreshed.
TEST_F(Iconos, ARewrittenIconFileIsDrawnAnew)
{
    // A bar refreshed after its file is overwritten must not keep drawing the earlier picture.
    UtilNet net;
    net.ClearItems();
    net.setImageFolder(m_carpeta);
    png(QStringLiteral("GRABAR.png"), QSize(20, 20), Qt::red);
    ASSERT_TRUE(net.AddItem(QStringLiteral("Grabar"), QStringLiteral("Grabar")));
    net.resize(300, 100);
    net.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&net));
    const QRect celda = net.RectanguloItem(QStringLiteral("GRABAR"));
    // A 20 by 20 icon fits the bar's icon size and is drawn unscaled.
    ASSERT_EQ(caja(net.grab().toImage(), celda, Qt::red).size(), QSize(20, 20));

    png(QStringLiteral("GRABAR.png"), QSize(12, 16), Qt::blue);
    net.RefreshIcons();
    EXPECT_EQ(caja(net.grab().toImage(), celda, Qt::blue).size(), QSize(12, 16));
    // No red may remain, so the old picture is neither kept nor drawn beneath the new one.
    EXPECT_TRUE(caja(net.grab().toImage(), celda, Qt::red).isEmpty());
}

// Saves grabs of both bars to the build directory and checks that their default look is in place.
TEST_F(Iconos, ScreenshotsOfBothBarsInTheirDefaultStyle)
{
    const QString destino = QStringLiteral(VALDRIX_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(destino));

    TBarRep rep;
    // sizeHint gives the bar its natural size so the whole default set is grabbed.
    rep.resize(rep.sizeHint());
    rep.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rep));
    const QImage imgRep = rep.grab().toImage();
    ASSERT_TRUE(imgRep.save(destino + QStringLiteral("/TBarRep.png")));

    UtilNet net;
    // A narrow and tall size fits UtilNet's items in one column.
    net.resize(90, 620);
    net.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&net));
    const QImage imgNet = net.grab().toImage();
    ASSERT_TRUE(imgNet.save(destino + QStringLiteral("/UtilNet.png")));

    // Both show their items on the style's background.
    EXPECT_EQ(imgRep.pixelColor(rep.RectanguloItem(QStringLiteral("PANTALLA")).left() + 2,
                                  rep.RectanguloItem(QStringLiteral("PANTALLA")).center().y()),
              QColor(96, 138, 204));
    // CERRAR has a cell in UtilNet's default set, while PLANILLA has none and gives an empty
    // rectangle.
    EXPECT_FALSE(net.RectanguloItem(QStringLiteral("CERRAR")).isEmpty());
    EXPECT_TRUE(net.RectanguloItem(QStringLiteral("PLANILLA")).isEmpty());
}

} // namespace

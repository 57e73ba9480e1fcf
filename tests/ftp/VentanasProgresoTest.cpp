/*
 * Checks the two progress windows of the FTP module, the scaling helpers for their progress bars,
 * and how a skin is chosen for a window. The first test checks each window's design size, caption
 * and label texts. The second shows that byte counts too large for a QProgressBar are scaled,
 * while small ones pass through. The third writes a style value into a temporary profile and
 * checks the skin that `CargarSkin` applies to a fresh window.
 */
#include "core/db/ModuloCompartido.h"
#include "ftp/FrmMsg.h"
#include "platform/maker/Profile.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/SkinFramework.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VentanasProgreso, DesignSizesAndTexts)
{
    // Unloading both forms first means the checks below see the forms as first built, not in a
    // state left by an earlier test.
    FrmMsg::Descargar();
    FrmNotificacionRecepcioon::Descargar();
    FrmMsg *m = FrmMsg::Instancia();
    EXPECT_EQ(m->size(), QSize(6585 / 15, 1740 / 15));
    EXPECT_FALSE(m->isVisible());
    EXPECT_NE(m->findChild<ui::SkinFramework *>(QStringLiteral("SkinFramework1")), nullptr);
    FrmNotificacionRecepcioon *n = FrmNotificacionRecepcioon::Instancia();
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Recepcionando..."));
    EXPECT_EQ(n->size(), QSize(6285 / 15, 1830 / 15));
    EXPECT_EQ(n->LblTitulo->text(), QStringLiteral("Recepcionando información de Puntos de Venta"));
    EXPECT_EQ(n->LblProgreso->text(), QStringLiteral("."));
}

TEST(VentanasProgreso, BarsCountLargeSizesInSteps)
{
    QProgressBar pb;
    // 30e9 of 60e9 bytes is half the total, so on the scaled range of 10000 steps the bar shows
    // 5000.
    BarraLimites(&pb, 60000000000LL);
    BarraValor(&pb, 30000000000LL, 60000000000LL);
    EXPECT_EQ(pb.maximum(), 10000);
    EXPECT_EQ(pb.value(), 5000);
    // 600 fits the bar's int range, so the limit and the value are kept as given: 510 of 600.
    BarraLimites(&pb, 600);
    BarraValor(&pb, 510, 600);
    EXPECT_EQ(pb.maximum(), 600);
    EXPECT_EQ(pb.value(), 510);
}

TEST(VentanasProgreso, CargarSkinTakesTheUsersStyleForTheMainDatabase)
{
    QTemporaryDir aplicacion;
    const QByteArray antes = qgetenv("VALDRIX_APPDIR");
    qputenv("VALDRIX_APPDIR", aplicacion.path().toUtf8());
    const QString baseAntes = gDll.gDBName;
    gDll.gDBName = QStringLiteral("ventas");
    // The profile section is the upper-cased user name followed by `_VENTASStyles`, because the
    // database name is set to "ventas" just above.
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + QStringLiteral("_VENTASStyles");
    struct Caso {
        const char *valor;
        ui::SkinFramework::Piel piel;
    };
    using P = ui::SkinFramework::Piel;
    // The case with no value must run first, because each later case writes the profile and the
    // value stays in the file. An unreadable value such as "x" gets the same skin as "7".
    for (const Caso &c : {Caso{nullptr, P::ITunes}, Caso{"7", P::Office2007}, Caso{"x", P::Office2007},
                          Caso{"1", P::Vista}}) {
        if (c.valor)
            ASSERT_TRUE(maker::writeProfileString(aplicacion.filePath(QStringLiteral("tz418vk.ini")), seccion,
                                                  QStringLiteral("Styles"), QString::fromLatin1(c.valor)));
        // A new host window and skin object are built for each case, so no skin from the previous
        // case carries over.
        QWidget ventana;
        auto *piel = new ui::SkinFramework(&ventana);
        piel->setObjectName(QStringLiteral("SkinFramework1"));
        FrmNotificacionRecepcioon::Instancia()->CargarSkin(&ventana);
        EXPECT_EQ(piel->piel(), c.piel) << (c.valor ? c.valor : "(none)");
        // Whatever the stored value, bit 1 of the applied options must be set.
        EXPECT_EQ(piel->ApplyOptions() & 1, 1);
    }
    // Restores the global database name and the environment variable, so later tests see the same
    // state as before this test.
    gDll.gDBName = baseAntes;
    if (antes.isEmpty())
        qunsetenv("VALDRIX_APPDIR");
    else
        qputenv("VALDRIX_APPDIR", antes);
}

} // namespace

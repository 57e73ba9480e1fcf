/*
 * Tests drive the Dll_Display progress notice through its public calls and inspect the
 * Lbf_CtrlDisplay window that ventana() returns. CartelInicio opens the window with a title and an
 * optional cancel button. CartelMostrar replaces any of three text lines it is given and writes
 * whether cancel was pressed into its bool. CartelCerrar leaves ventana() null. The fixture closes
 * the notice after each test, so no window carries into the next one. The animation is stepped by
 * calling Timer1_Timer directly instead of waiting on the timer, which keeps the frame checks
 * deterministic.
 */
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Cartel : public ::testing::Test {
protected:
    void TearDown() override { cartel.CartelCerrar(); }
    Dll_Display cartel;
};

TEST_F(Cartel, AbreConTituloLineasYSinCancelar)
{
    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
    // Starts true so that the later check proves CartelMostrar writes false when nothing was
    // cancelled, rather than leaving the flag as it was.
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("valdrix"),
                         QStringLiteral("Espere por favor"));
    Lbf_CtrlDisplay *v = cartel.ventana();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->windowTitle(), "Conectando Base de Datos");
    EXPECT_EQ(v->LblCtrol[0]->text(), "Iniciando Aplicacion");
    EXPECT_EQ(v->LblCtrol[1]->text(), "valdrix");
    EXPECT_EQ(v->LblCtrol[2]->text(), "Espere por favor");
    EXPECT_FALSE(v->CmdDisplayCancelar->isVisible());
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(v->Timer1->interval(), 100);
    EXPECT_TRUE(v->Timer1->isActive());
    // The opacity comes from a 0–255 value: 200/255 is about 0.784, and the 0.01 tolerance absorbs
    // rounding in the stored opacity.
    EXPECT_NEAR(v->windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(v->size(), QSize(523, 186));
}

TEST_F(Cartel, UnaLineaNoDadaConservaSuTexto)
{
    cartel.CartelInicio(QStringLiteral("T"), false);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"));
    // std::nullopt for the first line and the omitted third line both leave those labels
    // untouched; only the second is replaced.
    cartel.CartelMostrar(cancelado, std::nullopt, QStringLiteral("nuevo"));
    EXPECT_EQ(cartel.ventana()->LblCtrol[0]->text(), "uno");
    EXPECT_EQ(cartel.ventana()->LblCtrol[1]->text(), "nuevo");
    EXPECT_EQ(cartel.ventana()->LblCtrol[2]->text(), "tres");
    cartel.CartelMostrar(cancelado, QVariant(), 42);
    EXPECT_EQ(cartel.ventana()->LblCtrol[0]->text(), "");
    EXPECT_EQ(cartel.ventana()->LblCtrol[1]->text(), "42");
}

TEST_F(Cartel, CancelarQuedaAbortadoHastaCerrar)
{
    cartel.CartelInicio(QStringLiteral("Enviando"), true);
    Lbf_CtrlDisplay *v = cartel.ventana();
    EXPECT_TRUE(v->CmdDisplayCancelar->isVisible());
    EXPECT_EQ(v->CmdDisplayCancelar->text(), "&Cancelar");
    // A real click on the visible button sets the aborted state that the next CartelMostrar
    // reports.
    QTest::mouseClick(v->CmdDisplayCancelar, Qt::LeftButton);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    // Opening again while the notice is already open does not reset the cancel; only CartelCerrar
    // does, as the lines below show.
    cartel.CartelInicio(QStringLiteral("Enviando"), true);
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);

    cartel.CartelCerrar();
    EXPECT_EQ(cartel.ventana(), nullptr);
    cartel.CartelInicio(QStringLiteral("Enviando"), true);
    EXPECT_EQ(cartel.ventana()->CmdDisplayCancelar->text(), "&Cancelar");
    // A fresh window after the close starts at frame 1 again.
    EXPECT_EQ(cartel.ventana()->cuadroMostrado(), 1);
    cartel.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado);
}

TEST_F(Cartel, LaAnimacionRecorreDoceCuadros)
{
    cartel.CartelInicio(QStringLiteral("T"), false);
    Lbf_CtrlDisplay *v = cartel.ventana();
    EXPECT_EQ(v->cuadroMostrado(), 1);
    QList<int> vistos;
    // Thirteen ticks: the first still reports frame 1, then 2 through 12 follow, and the
    // thirteenth wraps back to 1, so the cycle has twelve frames.
    for (int i = 0; i < 13; ++i) {
        v->Timer1_Timer();
        vistos << v->cuadroMostrado();
    }
    EXPECT_EQ(vistos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
    // Adjacent frames must differ in their pixels, not only in their index.
    EXPECT_NE(v->ImageList1.at(0).toImage(), v->ImageList1.at(1).toImage());
}

TEST_F(Cartel, SiempreVisibleSoloCambiaElOrden)
{
    cartel.CartelInicio(QStringLiteral("T"), false);
    // Changing window flags hides a shown Qt widget, so the visibility checks confirm that the
    // notice is shown again after each toggle.
    cartel.setSiempre_Visible(true);
    EXPECT_TRUE(cartel.ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(cartel.ventana()->isVisible());
    cartel.setSiempre_Visible(false);
    EXPECT_FALSE(cartel.ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(cartel.ventana()->isVisible());
}

TEST_F(Cartel, CerrarUnCartelNoAbiertoNoMuestraNada)
{
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.ventana(), nullptr);
}

TEST_F(Cartel, Captura)
{
    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), true);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("valdrix"),
                         QStringLiteral("Espere por favor"));
    // Four ticks move the animation to frame 4, following the sequence above, before the grab.
    for (int i = 0; i < 4; ++i)
        cartel.ventana()->Timer1_Timer();
    // VALDRIX_BUILD_DIR comes from the build; the image goes into a capturas folder under it,
    // which is created if it is missing.
    const QString carpeta = QStringLiteral(VALDRIX_BUILD_DIR "/capturas");
    QDir().mkpath(carpeta);
    const QImage imagen = cartel.ventana()->grab().toImage();
    ASSERT_TRUE(imagen.save(carpeta + QStringLiteral("/cartel.png")));
    EXPECT_EQ(imagen.size(), QSize(523, 186));
}

} // namespace

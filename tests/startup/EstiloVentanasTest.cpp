/*
 * Tests cover how a style number from the per-user settings picks a skin file, a bar theme and
 * fonts for a window. SkinSegunEstilo and TemaSegunEstilo map the number to a skin path, an
 * optional ini and a theme. AplicarEstilo then restyles a window's children: it loads the skin
 * into the window's ui::SkinFramework, sets the UtilNet bar theme and changes the fonts and flat
 * look of labels, boxes and buttons. A window named frmMDI is handled apart. The VentanaConEstilo
 * fixture builds one window holding each kind of child, and the tests write their settings to an
 * ini file in the application folder before calling.
 */
#include "EntornoAcceso.h"

#include "buttonbar/TBarRep.h"
#include "buttonbar/UtilNet.h"
#include "platform/maker/Profile.h"
#include "platform/ui/SkinFramework.h"
#include "startup/EstiloVentanas.h"
#include "startup/frmAcceso.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

TEST(EstiloVentanas, EveryStyleNumberHasItsSkinAndBarTheme)
{
    struct Caso {
        qint16 estilo;
        const char *skin;
        const char *ini;
        qint16 tema;
        ui::SkinFramework::Piel piel;
    };
    using P = ui::SkinFramework::Piel;
    // Numbers 0 to 4 each have their own skin. 7 and -1, outside that range, fall back to the skin
    // of style 0 but get theme 2 rather than its theme 1.
    for (const Caso &c : {Caso{0, "Office2007.cjstyles", "", 1, P::Office2007}, Caso{1, "Vista.cjstyles", "", 2, P::Vista},
                          Caso{2, "WinXP.Luna.cjstyles", "", 3, P::WinXPLuna},
                          Caso{3, "WinXP.Royale.cjstyles", "", 4, P::WinXPRoyale},
                          Caso{4, "iTunes", "Normalitunes.ini", 5, P::ITunes},
                          Caso{7, "Office2007.cjstyles", "", 2, P::Office2007},
                          Caso{-1, "Office2007.cjstyles", "", 2, P::Office2007}}) {
        const SkinDeEstilo skin = SkinSegunEstilo(c.estilo);
        EXPECT_TRUE(skin.ruta.endsWith(QStringLiteral("/Styles/") + QString::fromLatin1(c.skin))) << c.estilo;
        EXPECT_EQ(skin.ini, QString::fromLatin1(c.ini)) << c.estilo;
        EXPECT_EQ(TemaSegunEstilo(c.estilo), c.tema) << c.estilo;
        ui::SkinFramework piel;
        // Loading a different skin first makes sure that the next LoadSkin really switches piel
        // instead of leaving an earlier value in place.
        piel.LoadSkin(QStringLiteral("C:\\Otra\\Styles\\Vista.cjstyles"), QString());
        EXPECT_TRUE(piel.LoadSkin(skin.ruta, skin.ini)) << c.estilo;
        EXPECT_EQ(piel.piel(), c.piel) << c.estilo;
    }
    ui::SkinFramework piel;
    // An unknown skin file fails to load, and piel reports the same skin as style 0.
    EXPECT_FALSE(piel.LoadSkin(QStringLiteral("/x/Styles/Otro.cjstyles"), QString()));
    EXPECT_EQ(piel.piel(), ui::SkinFramework::Piel::Office2007);
}

// A window as the suite builds them: skin control, labels, boxes, a list, buttons and both bars.
class VentanaConEstilo : public EntornoAcceso {
protected:
    void SetUp() override
    {
        EntornoAcceso::SetUp();
        // The database name becomes part of the settings section names, so the tests below write
        // sections built from user juan and ventas.
        gDll.gDBName = QStringLiteral("ventas");
        auto *capa = new QVBoxLayout(&ventana);
        piel = new ui::SkinFramework(&ventana);
        chica = etiqueta(12);
        grande = etiqueta(14);
        caja = new QLineEdit(&ventana);
        combo = new QComboBox(&ventana);
        listaBases = new QListWidget(&ventana);
        boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
        // A button drawn in the marlett font, checked later to keep that font while the rest are
        // restyled.
        simbolo = new QPushButton(QStringLiteral("6"), &ventana);
        simbolo->setFont(QFont(QStringLiteral("marlett"), 10));
        barra = new UtilNet(&ventana);
        barra->setObjectName(QStringLiteral("UtilNet1"));
        reporte = new TBarRep(&ventana);
        for (QWidget *w : std::initializer_list<QWidget *>{chica, grande, caja, combo, listaBases, boton, simbolo, barra, reporte})
            capa->addWidget(w);
        // The report bar gets its own colour style before AplicarEstilo, so the tests can see that
        // the style is kept.
        reporte->ApplyColorStyle(3);
    }
    QLabel *etiqueta(int puntos)
    {
        auto *l = new QLabel(QStringLiteral("Etiqueta"), &ventana);
        l->setFont(QFont(QStringLiteral("Tahoma"), puntos));
        return l;
    }
    void configurar(const QString &seccion, const QString &clave, const QString &valor)
    {
        // Settings go to an ini file in the temporary application folder that EntornoAcceso points
        // VALDRIX_APPDIR at; a failed write marks the test failed.
        ASSERT_TRUE(maker::writeProfileString(aplicacion.filePath(QStringLiteral("tz418vk.ini")), seccion, clave, valor));
    }

    QWidget ventana;
    ui::SkinFramework *piel = nullptr;
    QLabel *chica = nullptr;
    QLabel *grande = nullptr;
    QLineEdit *caja = nullptr;
    QComboBox *combo = nullptr;
    QListWidget *listaBases = nullptr;
    QPushButton *boton = nullptr;
    QPushButton *simbolo = nullptr;
    UtilNet *barra = nullptr;
    TBarRep *reporte = nullptr;
};

TEST_F(VentanaConEstilo, WithoutSettingsTheWindowTakesSegoeUi9TheITunesSkinAndTheme5)
{
    // With no settings written, the style falls back to number 4.
    AplicarEstilo(&ventana, true);
    EXPECT_EQ(EstiloActual, 4);
    EXPECT_EQ(piel->piel(), ui::SkinFramework::Piel::ITunes);
    EXPECT_EQ(piel->ApplyOptions() & 1, 1);
    EXPECT_EQ(barra->Theme(), 5);
    EXPECT_EQ(reporte->Theme(), 3) << "report bars keep their own style";

    // The 12-point label, the edit box, the combo, the list and the button all take the new font,
    // while the 14-point label and the marlett button keep theirs.
    for (QWidget *w : std::initializer_list<QWidget *>{chica, caja, combo, listaBases, boton}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Segoe UI")) << w->metaObject()->className();
        EXPECT_EQ(w->font().pointSizeF(), 9.0) << w->metaObject()->className();
    }
    EXPECT_EQ(grande->font().pointSizeF(), 14.0);
    EXPECT_EQ(grande->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(simbolo->font().family(), QStringLiteral("marlett"));

    // aspectoPlano marks the boxes and buttons that are drawn flat; the label and the list never
    // get it.
    for (QWidget *w : std::initializer_list<QWidget *>{caja, combo, boton})
        EXPECT_TRUE(w->property("aspectoPlano").toBool()) << w->metaObject()->className();
    for (QWidget *w : std::initializer_list<QWidget *>{chica, listaBases})
        EXPECT_FALSE(w->property("aspectoPlano").toBool()) << w->metaObject()->className();
    // The window's palette is the one SkinFramework gives for the chosen piel.
    EXPECT_EQ(ventana.palette().color(QPalette::Window), ui::SkinFramework::paleta(ui::SkinFramework::Piel::ITunes).color(QPalette::Window));
}

TEST_F(VentanaConEstilo, TheUsersSettingsForTheDatabaseChooseFontSizeAndStyle)
{
    // The sections are written in mixed case and the font value carries spaces, yet they are
    // matched and the family is read trimmed.
    configurar(QStringLiteral("JUAN_VENTASFont"), QStringLiteral("Font"), QStringLiteral(" DejaVu Sans "));
    configurar(QStringLiteral("juan_ventasFontSize"), QStringLiteral("FontSize"), QStringLiteral("11"));
    configurar(QStringLiteral("JUAN_VENTASStyles"), QStringLiteral("Styles"), QStringLiteral("2"));
    AplicarEstilo(&ventana, false);
    EXPECT_EQ(EstiloActual, 2);
    EXPECT_EQ(piel->piel(), ui::SkinFramework::Piel::WinXPLuna);
    EXPECT_EQ(barra->Theme(), 3);
    EXPECT_EQ(caja->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(caja->font().pointSizeF(), 11.0);
    EXPECT_FALSE(caja->property("aspectoPlano").toBool()) << "no flat look unless asked";

    // A non-numeric style reads as 0, which gives the skin of style 0 and theme 1, not the default
    // 4 used when nothing is set.
    configurar(QStringLiteral("JUAN_VENTASStyles"), QStringLiteral("Styles"), QStringLiteral("abc"));
    AplicarEstilo(&ventana, false);
    EXPECT_EQ(EstiloActual, 0);
    EXPECT_EQ(piel->piel(), ui::SkinFramework::Piel::Office2007);
    EXPECT_EQ(barra->Theme(), 1);
}

TEST_F(VentanaConEstilo, TheMdiWindowKeepsItsFontsAndBordersButItsBarsTakeTheTheme)
{
    // The object name frmMDI alone selects the MDI handling.
    ventana.setObjectName(QStringLiteral("frmMDI"));
    AplicarEstilo(&ventana, true);
    EXPECT_EQ(chica->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(chica->font().pointSizeF(), 12.0);
    // In the MDI window the buttons keep their borders, yet the bar still takes theme 5.
    EXPECT_FALSE(boton->property("aspectoPlano").toBool());
    EXPECT_EQ(barra->Theme(), 5);
}

TEST_F(VentanaConEstilo, TheWindowGetsTheSuitesIcon)
{
    EXPECT_FALSE(ventana.testAttribute(Qt::WA_SetWindowIcon));
    // Before this call the window has no icon of its own; setting one flips WA_SetWindowIcon.
    AplicarIconoYBarras(&ventana);
    EXPECT_TRUE(ventana.testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_FALSE(ventana.windowIcon().pixmap(32, 32).isNull());
}

// The connection window in two skins, written beside the test program for a look.
TEST_F(VentanaConEstilo, ScreenshotsOfTheConnectionWindowInTwoSkins)
{
    struct Caso {
        const char *estilo;
        const char *archivo;
    };
    gDll.gDBName = empresa.dbName();
    // BASES.TXT is written into the application folder before any frmAcceso is built; each of its
    // two CRLF lines has five comma-separated fields.
    QFile bases(aplicacion.filePath(QStringLiteral("BASES.TXT")));
    ASSERT_TRUE(bases.open(QIODevice::WriteOnly));
    bases.write("EMPRESA / LOCAL,EMPRESA,EMPRESA,x,sqlite:/srv/valdrix\r\n"
                "VENTAS / SRV01,ventas,ventas,x,srv01:1450\r\n");
    bases.close();
    for (const Caso &c : {Caso{"4", "frmAcceso.png"}, Caso{"2", "frmAcceso_WinXP.Luna.png"},
                          Caso{"0", "frmAcceso_Office2007.png"}}) {
        // The style goes into the section for user juan and the company database, since gDBName
        // was set to that database above.
        configurar(QStringLiteral("JUAN_EMPRESAStyles"), QStringLiteral("Styles"), QString::fromLatin1(c.estilo));
        frmAcceso v;
        v.TxtUserId->setText(QStringLiteral("ADMIN"));
        v.TxtUserPassword->setText(QStringLiteral("secreto"));
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        const QImage imagen = v.grab().toImage();
        // The grab is in device pixels, so the logical 579x313 size is scaled by the screen's
        // pixel ratio.
        EXPECT_EQ(imagen.size(), QSize(579, 313) * v.devicePixelRatio());
        EXPECT_TRUE(imagen.save(rutaCaptura(QString::fromLatin1(c.archivo)))) << c.archivo;
    }
}

} // namespace

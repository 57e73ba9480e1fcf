/*
 * Runs TBarRep and UtilNet as real widgets through Qt Test and checks what they emit and how they
 * look. Each test builds a bar inside the temporary application folder from CarpetaAplicacion and
 * shows it with mostrar. It then sends clicks, moves, tooltip events or key codes, and reads the
 * results three ways: the ordered signals caught by Registro, the ItemActivo and ItemHover
 * indexes, and pixels of grabbed images. Clicks aim at the centre of RectanguloItem, so each one
 * depends on the layout giving that item a non-empty cell. Tests that read the settings file call
 * escribirIni before they build the bar.
 */
#include "buttonbar/TBarRep.h"
#include "buttonbar/UtilNet.h"
#include "tests/buttonbar/EntornoPrueba.h"
#include "tests/buttonbar/HostDemostracion.h"

#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records the bar's events in the order they arrive.
struct Registro
{
    explicit Registro(BarraBotones *barra)
    {
        // Each click becomes "click:" plus the text the bar sends, and each CheckClick becomes
        // "...:1" or "...:0". A test can then compare the whole ordered sequence of both signals
        // with one QStringList.
        QObject::connect(barra, &BarraBotones::click, [this](const QString &t) { eventos << "click:" + t; });
        QObject::connect(barra, &BarraBotones::CheckClick, [this](const QString &t, bool c) {
            eventos << QStringLiteral("CheckClick:%1:%2").arg(t, c ? "1" : "0");
        });
        // Property names go to a separate list so they never mix into the click sequence.
        QObject::connect(barra, &BarraBotones::PropertyChanged, [this](const QString &n) { propiedades << n; });
    }
    QStringList eventos;
    QStringList propiedades;
};

void clicEn(BarraBotones &barra, const QString &clave)
{
    const QRect r = barra.RectanguloItem(clave);
    // ASSERT_FALSE inside a void helper only returns from this helper. A missing cell records the
    // failure and skips the click, but the calling test carries on.
    ASSERT_FALSE(r.isEmpty()) << clave.toStdString();
    QTest::mouseClick(&barra, Qt::LeftButton, Qt::NoModifier, r.center());
}

void moverA(BarraBotones &barra, const QPoint &p)
{
    QTest::mouseMove(&barra, p);
    // Lets the bar handle the move and update ItemHover before the caller reads it.
    QCoreApplication::processEvents();
}

class Barras : public CarpetaAplicacion
{
protected:
    template <typename B>
    void mostrar(B &barra, QSize tamano = QSize())
    {
        // An invalid default QSize falls back to the bar's own sizeHint; UtilNet tests pass an
        // explicit size.
        barra.resize(tamano.isValid() ? tamano : barra.sizeHint());
        barra.show();
        // As in clicEn, this assertion only leaves mostrar, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
    }
};

TEST_F(Barras, NewBarsTakeTheirDefaults)
{
    TBarRep rep;
    EXPECT_EQ(rep.ItemHeight(), 840);
    EXPECT_EQ(rep.ItemGap(), 120);
    EXPECT_EQ(rep.IconPx(), 42);
    // IconSize is the 42-pixel IconPx passed through PixelesATwips, so the two getters stay
    // consistent.
    EXPECT_EQ(rep.IconSize(), rep.PixelesATwips(42));
    EXPECT_EQ(rep.TopOffset(), 10);
    EXPECT_FALSE(rep.ImpresoraCheckable());
    ASSERT_EQ(rep.CantidadItems(), 5);
    const char *titulos[] = {"Pantalla", "Impresora", "Consultar", "Mensaje", "Cerrar"};
    // Keys and captions differ: key COMPARTIR carries the caption Mensaje on the report bar.
    const char *claves[] = {"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"};
    for (int i = 0; i < 5; ++i) {
        const auto it = rep.Item(QString::fromUtf8(claves[i]));
        ASSERT_TRUE(it.has_value());
        EXPECT_EQ(it->Titulo, QString::fromUtf8(titulos[i]));
        EXPECT_TRUE(it->Visible);
        EXPECT_TRUE(it->Habilitado);
    }
    // Loading the defaults again still gives 5, so reloading replaces the items rather than
    // appending them.
    rep.LoadDefaultItems();
    EXPECT_EQ(rep.CantidadItems(), 5);

    UtilNet net;
    EXPECT_EQ(net.ItemHeight(), 520);
    EXPECT_EQ(net.ItemGap(), 0);
    EXPECT_TRUE(net.ImpresoraCheckable());
    EXPECT_TRUE(net.ItemCheckable(QStringLiteral("IMPRESORA")));
    ASSERT_EQ(net.CantidadItems(), 19);
    // LimiteItems is 18 while 19 items are held. It matches ultimoSlot, the highest usable index,
    // so slots 0 to 18 give 19 items.
    EXPECT_EQ(net.LimiteItems(), 18);
    QStringList visibles;
    // Walks the standard rows in order and keeps only the keys UtilNet shows by default.
    for (const FilaItemDefecto &f : ItemsBarra::ItemsEstandar()) {
        if (net.ItemVisible(QString::fromUtf8(f.clave)))
            visibles << QString::fromUtf8(f.clave);
    }
    EXPECT_EQ(visibles, QStringList({"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"}));
    EXPECT_EQ(net.Item(QStringLiteral("CAJERO"))->Titulo, QStringLiteral("Caja"));
    // Item matches keys only, so the caption-like "CAJA" is not found, although IndiceIconoBase
    // accepts "caja" as an alias of CAJERO.
    EXPECT_FALSE(net.Item(QStringLiteral("CAJA")).has_value());
}

TEST_F(Barras, BarStyleComesFromTheSettingsFile)
{
    // The environment from SetUp makes the user juan with database ventas, which selects the
    // JUAN_VENTAS section. In both sections the stored Styles value plus one becomes Estilo: 4
    // gives 5 here and 2 gives 3 for pedro.
    escribirIni(QStringLiteral("[JUAN_VENTASStyles]\nStyles=4\n[PEDROStyles]\nStyles=2\n"));
    TBarRep rep;
    EXPECT_EQ(rep.Estilo(), 5);
    // Style 5's normal background, the same value ColoresDeEstilo(5) returns.
    EXPECT_EQ(rep.NormalBackColor(), rgbBarra(122, 122, 122));
    // 9 is outside 1 to 5 and normalizes to 2, as NormalizarEstilo does for 0, 6 and -1.
    rep.setEstilo(9);
    EXPECT_EQ(rep.Estilo(), 2);
    rep.setTheme(3);
    EXPECT_EQ(rep.Theme(), 5);
    // The context user name is trimmed, and changing it makes the bar read the PEDROStyles
    // section.
    rep.setContextUserName(QStringLiteral("  pedro "));
    EXPECT_EQ(rep.ContextUserName(), QStringLiteral("pedro"));
    EXPECT_EQ(rep.Estilo(), 3);
    // -1 normalizes to style 2, whose normal background is 42, 42, 42.
    rep.ApplyColorStyle(-1);
    EXPECT_EQ(rep.Estilo(), 2);
    EXPECT_EQ(rep.NormalBackColor(), rgbBarra(42, 42, 42));
}

TEST_F(Barras, AddItemKeyRuleReplacementAndCapacity)
{
    UtilNet net;
    net.ClearItems();
    // A blank key is refused and nothing is stored.
    EXPECT_FALSE(net.AddItem(QStringLiteral("   "), QStringLiteral("x")));
    EXPECT_EQ(net.CantidadItems(), 0);
    // The key is stored trimmed but with its case kept. A blank help text falls back to the
    // caption, as the next lookups show.
    ASSERT_TRUE(net.AddItem(QStringLiteral("  grabar "), QStringLiteral("Grabar"), QStringLiteral(" ")));
    EXPECT_EQ(net.Item(QStringLiteral(" Grabar"))->Clave, QStringLiteral("grabar"));
    EXPECT_EQ(net.Item(QStringLiteral("GRABAR"))->TextoAyuda, QStringLiteral("Grabar"));
    EXPECT_TRUE(net.ItemVisible(QStringLiteral("GRABAR")));
    net.SetItemEnabled(QStringLiteral("GRABAR"), false);
    net.SetItemBadge(QStringLiteral("GRABAR"), 4);
    // Adding a key that already exists, compared without case, replaces the caption in place. The
    // enabled flag and the badge count survive, and the count stays 1.
    ASSERT_TRUE(net.AddItem(QStringLiteral("GRABAR"), QStringLiteral("Guardar")));
    EXPECT_EQ(net.CantidadItems(), 1);
    EXPECT_EQ(net.Item(QStringLiteral("grabar"))->Titulo, QStringLiteral("Guardar"));
    EXPECT_FALSE(net.ItemEnabled(QStringLiteral("GRABAR")));
    EXPECT_EQ(net.Item(QStringLiteral("grabar"))->Contador, 4);
    // A negative badge is clamped to 0.
    net.SetItemBadge(QStringLiteral("GRABAR"), -5);
    EXPECT_EQ(net.Item(QStringLiteral("grabar"))->Contador, 0);
    EXPECT_FALSE(net.SetItemIcon(QStringLiteral("GRABAR"), QStringLiteral("x.png")));

    // Together with GRABAR this fills 19 items, one per slot 0 to 18.
    for (int i = 1; i < 19; ++i)
        ASSERT_TRUE(net.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("K")));
    EXPECT_EQ(net.LimiteItems(), 18);
    // The 20th item needs slot 19, past the bound of 18, so storage grows to 18 * 2 + 1 = 37.
    ASSERT_TRUE(net.AddItem(QStringLiteral("K19"), QStringLiteral("K")));
    EXPECT_EQ(net.LimiteItems(), 37);
    // Filling up to 39 items needs slot 38, past 37, so the bound becomes 37 * 2 + 1 = 75.
    for (int i = 20; i < 39; ++i)
        ASSERT_TRUE(net.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("K")));
    EXPECT_EQ(net.LimiteItems(), 75);
    EXPECT_EQ(net.CantidadItems(), 39);

    TBarRep rep;
    rep.ClearItems();
    // TBarRep has a fixed 19 slots, and K0 to K18 fill them.
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(rep.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("K")));
    EXPECT_FALSE(rep.AddItem(QStringLiteral("NUEVA"), QStringLiteral("Nueva")));
    EXPECT_TRUE(rep.AddItem(QStringLiteral("k7"), QStringLiteral("Siete")));
    EXPECT_EQ(rep.CantidadItems(), 19);
    rep.ClearItems();
    // After ClearItems, a key that is no longer present reads as not visible.
    EXPECT_FALSE(rep.ItemVisible(QStringLiteral("CONSULTAR")));
}

TEST_F(Barras, CheckableAndAttentionItems)
{
    UtilNet net;
    // Turning attention on without a colour sets the default colour 220, 64, 64.
    net.SetItemAttention(QStringLiteral("GRABAR"), true);
    EXPECT_EQ(net.Item(QStringLiteral("GRABAR"))->ColorAtencion, rgbBarra(220, 64, 64));
    EXPECT_TRUE(net.ItemAttention(QStringLiteral("GRABAR")));
    // SetItemAviso takes an explicit colour, which replaces the default.
    net.SetItemAviso(QStringLiteral("GRABAR"), true, 255);
    EXPECT_EQ(net.Item(QStringLiteral("GRABAR"))->ColorAtencion, 255);
    EXPECT_TRUE(net.ItemAviso(QStringLiteral("GRABAR")));

    // GRABAR is not checkable on this bar, so the request is ignored.
    net.SetItemChecked(QStringLiteral("GRABAR"), true);
    EXPECT_FALSE(net.ItemChecked(QStringLiteral("GRABAR")));
    // IMPRESORA's checkable state is the bar-level ImpresoraCheckable flag, so clearing it on the
    // item clears the bar flag too.
    net.SetItemCheckable(QStringLiteral("IMPRESORA"), false);
    EXPECT_FALSE(net.ImpresoraCheckable());
    EXPECT_FALSE(net.Item(QStringLiteral("IMPRESORA"))->Marcable);

    net.setImpresoraCheckable(true);
    net.setImpresoraChecked(true);
    // Adding IMPRESORA again resets both the bar-level checkable and checked flags to false.
    net.AddItem(QStringLiteral("IMPRESORA"), QStringLiteral("Impresora"));
    EXPECT_FALSE(net.ImpresoraCheckable());
    EXPECT_FALSE(net.ImpresoraChecked());
    EXPECT_FALSE(net.ItemChecked(QStringLiteral("NOEXISTE")));
}

TEST_F(Barras, MouseClickRaisesTheCaption)
{
    TBarRep rep;
    mostrar(rep);
    Registro r(&rep);
    clicEn(rep, QStringLiteral("CONSULTAR"));
    clicEn(rep, QStringLiteral("COMPARTIR"));
    // A mouse click reports the caption, not the key: COMPARTIR reports Mensaje.
    EXPECT_EQ(r.eventos, QStringList({"click:Consultar", "click:Mensaje"}));
    // The clicked item stays active; 3 is COMPARTIR's slot.
    EXPECT_EQ(rep.ItemActivo(), 3);

    UtilNet net;
    // The reports set captions COMPARTIR as Compartir, unlike TBarRep's Mensaje.
    net.LoadDefaultItemsReportes();
    mostrar(net, QSize(400, 80));
    Registro rn(&net);
    clicEn(net, QStringLiteral("COMPARTIR"));
    EXPECT_EQ(rn.eventos, QStringList({"click:Compartir"}));
}

TEST_F(Barras, CheckClickComesBeforeClickWithTheNewState)
{
    UtilNet net;
    net.ClearItems();
    net.AddItem(QStringLiteral("GRABAR"), QStringLiteral("Grabar"), QString(), true);
    net.AddItem(QStringLiteral("CERRAR"), QStringLiteral("Cerrar"));
    mostrar(net, QSize(300, 80));
    Registro r(&net);
    int activoDuranteCheck = -2;
    // This runs during the CheckClick emission. Reading -1 shows the item is not yet active when
    // CheckClick fires.
    QObject::connect(&net, &BarraBotones::CheckClick, [&] { activoDuranteCheck = net.ItemActivo(); });
    clicEn(net, QStringLiteral("GRABAR"));
    EXPECT_EQ(activoDuranteCheck, -1);
    EXPECT_TRUE(net.ItemChecked(QStringLiteral("GRABAR")));
    clicEn(net, QStringLiteral("GRABAR"));
    clicEn(net, QStringLiteral("CERRAR"));
    // Each click on a checkable item gives CheckClick with the new state, then click. A plain item
    // gives only click.
    EXPECT_EQ(r.eventos, QStringList({"CheckClick:Grabar:1", "click:Grabar", "CheckClick:Grabar:0", "click:Grabar",
                                      "click:Cerrar"}));

    TBarRep rep;
    mostrar(rep);
    Registro rr(&rep);
    // Before IMPRESORA is made checkable, its click is plain. The two clicks after that toggle it
    // on and then off.
    clicEn(rep, QStringLiteral("IMPRESORA"));
    rep.setImpresoraCheckable(true);
    clicEn(rep, QStringLiteral("IMPRESORA"));
    clicEn(rep, QStringLiteral("IMPRESORA"));
    EXPECT_EQ(rr.eventos, QStringList({"click:Impresora", "CheckClick:Impresora:1", "click:Impresora",
                                       "CheckClick:Impresora:0", "click:Impresora"}));
}

TEST_F(Barras, DisabledOrHiddenItemsAndDisabledBarsRaiseNothing)
{
    TBarRep rep;
    mostrar(rep);
    Registro r(&rep);
    const QRect consultar = rep.RectanguloItem(QStringLiteral("CONSULTAR"));
    rep.SetItemEnabled(QStringLiteral("CONSULTAR"), false);
    QTest::mouseClick(&rep, Qt::LeftButton, Qt::NoModifier, consultar.center());
    // 116 is the code PalabraTecla maps to CONSULTAR. A disabled item raises nothing, from the key
    // or from the mouse.
    rep.KeyAnalisis(116);
    moverA(rep, consultar.center());
    // A disabled item does not take the hover either.
    EXPECT_EQ(rep.ItemHover(), -1);
    EXPECT_EQ(rep.ItemActivo(), -1);

    rep.SetItemEnabled(QStringLiteral("CONSULTAR"), true);
    rep.SetItemVisible(QStringLiteral("CONSULTAR"), false);
    // A hidden item has no cell: the next item takes its place.
    EXPECT_TRUE(rep.RectanguloItem(QStringLiteral("CONSULTAR")).isEmpty());
    // The visible items close up, so COMPARTIR moves into CONSULTAR's old cell.
    EXPECT_EQ(rep.RectanguloItem(QStringLiteral("COMPARTIR")), consultar);
    // A hidden item does not answer its key either.
    rep.KeyAnalisis(116);
    EXPECT_TRUE(r.eventos.isEmpty()) << r.eventos.join(",").toStdString();

    // A disabled bar neither highlights nor clicks, but its function keys still work.
    rep.SetItemVisible(QStringLiteral("CONSULTAR"), true);
    rep.setEnabled(false);
    QTest::mouseClick(&rep, Qt::LeftButton, Qt::NoModifier, rep.RectanguloItem(QStringLiteral("CERRAR")).center());
    moverA(rep, rep.RectanguloItem(QStringLiteral("CERRAR")).center());
    EXPECT_EQ(rep.ItemHover(), -1);
    EXPECT_TRUE(r.eventos.isEmpty());
    rep.KeyAnalisis(116);
    // Through a disabled bar the key still fires. It reports the key word CONSULTAR, not the
    // caption Consultar that a mouse click reports.
    EXPECT_EQ(r.eventos, QStringList({"click:CONSULTAR"}));
}

TEST_F(Barras, FunctionKeysOfTheHostEntryBoxes)
{
    HostDemostracion host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.desde->setFocus();
    // The Registro watches the bar, while the keys go to the entry boxes. DesvioTeclasBarra passes
    // them on to the bar.
    Registro r(host.barra);

    QTest::keyClick(host.desde, Qt::Key_F5);
    EXPECT_EQ(r.eventos, QStringList({"click:CONSULTAR"}));
    // Keys from either watched box reach the bar: Esc in hasta raises CERRAR.
    QTest::keyClick(host.hasta, Qt::Key_Escape);
    // On the report set only Esc and F5 have words, so F2, F10, Return and A add nothing.
    QTest::keyClick(host.desde, Qt::Key_F2);
    QTest::keyClick(host.desde, Qt::Key_F10);
    QTest::keyClick(host.desde, Qt::Key_Return);
    QTest::keyClick(host.desde, Qt::Key_A);
    EXPECT_EQ(r.eventos, QStringList({"click:CONSULTAR", "click:CERRAR"}));
    // The key goes on to the box.
    EXPECT_EQ(host.desde->text(), QStringLiteral("a"));
    // The key does not make the item active.
    EXPECT_EQ(host.barra->ItemActivo(), -1);

    host.barra->SetItemEnabled(QStringLiteral("CERRAR"), false);
    host.barra->setConsultaVisible(false);
    QTest::keyClick(host.desde, Qt::Key_Escape);
    QTest::keyClick(host.desde, Qt::Key_F5);
    // Esc finds CERRAR disabled and F5 finds the query item hidden, so the count stays at the
    // earlier 2.
    EXPECT_EQ(r.eventos.size(), 2);

    // The article window's three items: Esc cancels.
    UtilNet net;
    net.ClearItems();
    net.AddItem(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"), QStringLiteral("F5 Consultar"));
    net.AddItem(QStringLiteral("CANCELAR"), QStringLiteral("Cancelar"), QStringLiteral("ESC Cancelar"));
    net.AddItem(QStringLiteral("GRABAR"), QStringLiteral("Grabar"), QStringLiteral("F2 Grabar"));
    Registro rn(&net);
    // With CANCELAR present, Esc goes to it rather than to CERRAR, and F2 reaches GRABAR.
    net.KeyAnalisis(27);
    net.KeyAnalisis(113);
    EXPECT_EQ(rn.eventos, QStringList({"click:CANCELAR", "click:GRABAR"}));
}

TEST_F(Barras, TooltipOfTheItemUnderThePointer)
{
    TBarRep rep;
    mostrar(rep);
    const QPoint centro = rep.RectanguloItem(QStringLiteral("CERRAR")).center();
    // A synthetic tooltip event at the cell centre makes the bar show that item's help text.
    QHelpEvent ayuda(QEvent::ToolTip, centro, rep.mapToGlobal(centro));
    QApplication::sendEvent(&rep, &ayuda);
    // CERRAR's default help text.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Cerrar formulario"));
}

TEST_F(Barras, HostMayEmptyTheBarFromItsClickHandler)
{
    TBarRep rep;
    mostrar(rep);
    // The handler runs while the click is being delivered. The bar must cope with its items
    // vanishing during its own signal.
    QObject::connect(&rep, &BarraBotones::click, &rep, [&] { rep.ClearItems(); });
    clicEn(rep, QStringLiteral("PANTALLA"));
    EXPECT_EQ(rep.CantidadItems(), 0);
    // The active index is reset rather than left pointing at a slot that no longer exists.
    EXPECT_EQ(rep.ItemActivo(), -1);
}

// A pixel of the cell's background, left of the centre, away from caption and marks.
QColor pixelCelda(BarraBotones &barra, const QString &clave)
{
    const QRect r = barra.RectanguloItem(clave);
    // Three pixels in from the cell's left edge, at its vertical centre.
    return barra.grab().toImage().pixelColor(r.left() + 3, r.center().y());
}

TEST_F(Barras, HoverAndActiveLooksDifferInTheGrabbedImage)
{
    // Only a user section is written here, and it still yields style 5 even though SetUp also
    // names the database ventas.
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=4\n"));
    TBarRep rep;
    ASSERT_EQ(rep.Estilo(), 5);
    mostrar(rep);
    const QImage normal = rep.grab().toImage();
    const QPoint centro = rep.RectanguloItem(QStringLiteral("CONSULTAR")).center();

    moverA(rep, centro);
    ASSERT_EQ(rep.ItemHover(), 2);
    const QImage sobre = rep.grab().toImage();
    // Hovering keeps the normal background 122, which matches the hovered case in ColoresBarra.
    EXPECT_EQ(pixelCelda(rep, QStringLiteral("CONSULTAR")), QColor(122, 122, 122));

    clicEn(rep, QStringLiteral("CONSULTAR"));
    ASSERT_EQ(rep.ItemActivo(), 2);
    const QImage activo = rep.grab().toImage();
    // The active cell is 122 shifted by -20 = 102.
    EXPECT_EQ(pixelCelda(rep, QStringLiteral("CONSULTAR")), QColor(102, 102, 102));
    // The images differ even though hover alone did not change the sampled pixel.
    EXPECT_NE(sobre, activo);

    // Moving off onto the bar's own surface clears the hover, not the active item.
    moverA(rep, QPoint(1, 1));
    EXPECT_EQ(rep.ItemHover(), -1);
    EXPECT_EQ(rep.ItemActivo(), 2);

    rep.SetItemEnabled(QStringLiteral("CONSULTAR"), false);
    EXPECT_EQ(rep.ItemActivo(), -1);
    // Disabling clears the active item, and the cell takes the disabled shade 122 - 6 = 116.
    EXPECT_EQ(pixelCelda(rep, QStringLiteral("CONSULTAR")), QColor(116, 116, 116));
    rep.SetItemEnabled(QStringLiteral("CONSULTAR"), true);
    // Re-enabling gives back exactly the first image, so no hover or active look is left behind.
    EXPECT_EQ(rep.grab().toImage(), normal);

    // An int is accepted here, and Enabled reports it as a boolean QVariant.
    rep.setEnabled(0);
    EXPECT_EQ(rep.Enabled(), QVariant(false));
    // With the whole bar disabled, every cell, CERRAR included, takes the disabled shade.
    EXPECT_EQ(pixelCelda(rep, QStringLiteral("CERRAR")), QColor(116, 116, 116));
}

TEST_F(Barras, BadgeOfAHiddenItemStaysHidden)
{
    UtilNet net;
    mostrar(net, QSize(700, 80));
    net.SetItemVisible(QStringLiteral("BORRAR"), false);
    const QImage antes = net.grab().toImage();
    net.SetItemBadge(QStringLiteral("BORRAR"), 5);
    net.SetItemAttention(QStringLiteral("BORRAR"), true);
    // Badge and attention changes on a hidden item leave the image unchanged.
    EXPECT_EQ(net.grab().toImage(), antes);
    net.SetItemVisible(QStringLiteral("BORRAR"), true);
    // Once the item is shown, its badge and attention mark appear.
    EXPECT_NE(net.grab().toImage(), antes);
}

TEST_F(Barras, CaptionsAreShortenedToTheirCell)
{
    TBarRep rep;
    // Trimmed, with CR and LF each turned into a space, so two spaces separate the words.
    EXPECT_EQ(rep.AjustarTitulo(0, QStringLiteral("  Hola\r\nmundo "), 100000), QStringLiteral("Hola  mundo"));
    EXPECT_EQ(rep.AjustarTitulo(0, QStringLiteral("   "), 100000), QString());
    const QString corto = rep.AjustarTitulo(0, QStringLiteral("Procesar con inteligencia artificial"), 820);
    EXPECT_TRUE(corto.endsWith(QLatin1String("...")));
    EXPECT_TRUE(QStringLiteral("Procesar con inteligencia artificial").startsWith(corto.chopped(3)));
    // With no room at all, only the ellipsis remains.
    EXPECT_EQ(rep.AjustarTitulo(0, QStringLiteral("Consultar"), 0), QStringLiteral("..."));
    // A longer room never gives a shorter caption.
    EXPECT_GE(rep.AjustarTitulo(0, QStringLiteral("Procesar con inteligencia artificial"), 1640).size(), corto.size());
}

TEST_F(Barras, LosingTheFocusClearsHoverAndActive)
{
    HostDemostracion host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    clicEn(*host.barra, QStringLiteral("PANTALLA"));
    ASSERT_EQ(host.barra->ItemActivo(), 0);
    // The bar takes focus first, so moving it to desde is a real focus loss for the bar.
    host.barra->setFocus();
    host.desde->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.barra->ItemActivo(), -1);
    EXPECT_EQ(host.barra->ItemHover(), -1);
}

} // namespace

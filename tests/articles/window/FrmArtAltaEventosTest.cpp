/*
 * Drives the article window's focus, keyboard and list events through the shared article-window
 * fixture and checks where the focus lands and what the window records. Each test opens the window
 * with `abrir`, moves the focus with `enfocar` or simulated keys, and then reads the boxes and the
 * window's public flags. The `Enlaces` helper catches the links the window asks the desktop to
 * open, so that the double-click test can see which links were opened without launching a real
 * browser.
 */
#include "BaseVentanaArticulo.h"

#include "platform/ui/CodigosVB.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Registers itself as the desktop handler for http, https and file links while it lives, so every
// `QDesktopServices::openUrl` for those schemes lands in `abrir` instead of an outside program.
class Enlaces : public QObject {
    Q_OBJECT
public:
    Enlaces()
    {
        for (const char *esquema : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), this, "abrir");
    }
    // Unregisters the three schemes so that later tests fall back to the normal desktop handling.
    ~Enlaces() override
    {
        for (const char *esquema : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }
    // The links received, in the order the window asked for them.
    QStringList abiertos;
public slots:
    void abrir(const QUrl &url) { abiertos.append(url.toString()); }
};

using CajasArticulo = BaseVentanaArticulo;

TEST_F(CajasArticulo, TheFocusedBoxIsColouredAndItsTextSelected)
{
    // Sets the focus colour before `abrir`, so the window picks it up when it loads.
    ColorFondoFoco = 0x00FFFF;
    abrir();
    caja("Costo")->setText(QStringLiteral("100"));
    enfocar("Costo");
    EXPECT_EQ(caja("Costo")->palette().color(QPalette::Base), ui::colorVb(0x00FFFF));
    EXPECT_EQ(caja("Costo")->selectedText(), QStringLiteral("100"));
    // The window keeps the index of the focused field: 7 for Costo and 2 for Precio.
    EXPECT_EQ(ventana->IndiceCampoActual, 7);
    enfocar("Precio");
    // Leaving the box puts the plain white background back.
    EXPECT_EQ(caja("Costo")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(ventana->IndiceCampoActual, 2);
}

TEST_F(CajasArticulo, EnterInTheDescriptionGoesToThePriceWhenAsked)
{
    FrmArtAlta &v = abrir();
    // The same Return press goes to Precio when ChkOrdenDP is checked and to TasaIva when it is
    // not.
    for (const bool ordenDP : {true, false}) {
        v.ChkOrdenDP()->setChecked(ordenDP);
        enfocar("Descripcion");
        QTest::keyClick(caja("Descripcion"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ordenDP ? caja("Precio") : caja("TasaIva")) << ordenDP;
    }
}

TEST_F(CajasArticulo, EnterOnAnUnknownBarcodeLeavesTheFocusOnThePrice)
{
    FrmArtAlta &v = abrir(QStringLiteral("7790000000099"));
    // With the master base off, the unknown barcode gets no web lookup and is treated as a new
    // article.
    v.ChkBaseMaestra()->setChecked(false);
    enfocar("Codigo");
    QTest::keyClick(caja("Codigo"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja("Precio"));
    EXPECT_EQ(v.ArticuloNuevo, QVariant(true));
}

TEST_F(CajasArticulo, PriceControlModeTakesOnlyBarcodes)
{
    FrmArtAlta &v = abrir();
    // While ChkControlPrecios is checked, focus sent to Costo is sent back to Codigo, so only
    // barcodes can be typed; unchecking it lets Costo keep the focus.
    v.ChkControlPrecios()->setChecked(true);
    enfocar("Costo");
    EXPECT_EQ(QApplication::focusWidget(), caja("Codigo"));
    v.ChkControlPrecios()->setChecked(false);
    enfocar("Costo");
    EXPECT_EQ(QApplication::focusWidget(), caja("Costo"));
}

TEST_F(CajasArticulo, DoubleClickOpensOnlyTheWebPageOfTheSelectedOffer)
{
    Enlaces enlaces;
    FrmArtAlta &v = abrir();
    // The first double-click hits an empty list and must raise the "select an item" notice;
    // accepting it keeps the test from blocking.
    operador.aceptarAvisos();
    QTest::mouseDClick(v.ListView1()->viewport(), Qt::LeftButton, {}, QPoint(40, 60));
    auto *oferta = new QTreeWidgetItem(v.ListView1(), {QStringLiteral("Tienda Uno"), QStringLiteral("01/12/26"),
                                                       QStringLiteral("$ 10,00"), QStringLiteral("3"), QStringLiteral("SI"),
                                                       QStringLiteral("https://tienda.example/p?id=1")});
    auto *otra = new QTreeWidgetItem(v.ListView1(), {QStringLiteral("Otra"), QString(), QString(), QString(), QString(),
                                                     QStringLiteral("file:///etc/passwd")});
    // A single click selects the offer before the double-click that should open its https link.
    QTest::mouseClick(v.ListView1()->viewport(), Qt::LeftButton, {}, v.ListView1()->visualItemRect(oferta).center());
    QTest::mouseDClick(v.ListView1()->viewport(), Qt::LeftButton, {}, v.ListView1()->visualItemRect(oferta).center());
    oferta->setSelected(false);
    otra->setSelected(true);
    // The file link is selected and the handler is called directly: it must not be opened, and its
    // address must appear in the second notice instead.
    v.ListView1_DblClick();

    // Only the selected https offer reached the desktop.
    EXPECT_EQ(enlaces.abiertos, QStringList{QStringLiteral("https://tienda.example/p?id=1")});
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[0].texto,
              QStringLiteral("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo"));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_TRUE(operador.avisos()[1].texto.contains(QStringLiteral("file:///etc/passwd")));
    bool cancelar = false;
    // Label editing in the offer list is always refused.
    v.ListView1_BeforeLabelEdit(cancelar);
    EXPECT_TRUE(cancelar);
}

TEST_F(CajasArticulo, LeavingTheBarcodeBoxValidatesATextNotValidatedYet)
{
    FrmArtAlta &v = abrir(QStringLiteral("7790001"));
    // Opening with a barcode places it in the box but does not validate it; moving the focus away
    // is what validates it and records the text.
    EXPECT_TRUE(v.CodigoValidado.isEmpty());
    enfocar("Descripcion");
    EXPECT_EQ(v.CodigoValidado, QStringLiteral("7790001"));
}

} // namespace

#include "FrmArtAltaEventosTest.moc"

/*
 * Checks the article window's life cycle: loading with a barcode, saving, cancelling, resetting
 * and keeping options. The window is driven either from the fixture's `abrir` or, once, the way a
 * caller does it: `PonerCodigo` and then a modal show. Key presses (F2 save, F7 reset, Escape
 * cancel) and button bar items go to the same handlers. Results are read back from the window's
 * flags, from the company database through `gDll.DatosTabla`, and from the per-workstation INI
 * file that stores the keep-values option.
 */
#include "BaseVentanaArticulo.h"

#include "buttonbar/UtilNet.h"
#include "platform/maker/ArchivoIni.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>

namespace {

using Ventana = BaseVentanaArticulo;

TEST_F(Ventana, PonerCodigoLoadsTheWindowAndPlacesTheTrimmedBarcode)
{
    // The list id is stored padded ("   2"); the window must find it from the plain setting "2"
    // and show it trimmed in `pIdLista` and the list label.
    config(QStringLiteral("Gour_ListaPR"), QStringLiteral("2"));
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IdLista, Nombre) VALUES ('   2', 'MINORISTA')"));
    FrmArtAlta &v = abrir(QStringLiteral("  7790001000015 "));
    EXPECT_TRUE(v.Cargada());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Articulos"));
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("7790001000015"));
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
    EXPECT_TRUE(v.Label1()->isVisible());
    // The button bar is built with three items.
    EXPECT_EQ(v.UtilNet1()->CantidadItems(), 3);
    EXPECT_EQ(v.pIdLista, QStringLiteral("2"));
    EXPECT_EQ(v.LblLista()->text(), QStringLiteral("Lista: 2 MINORISTA"));
    EXPECT_EQ(caja("TasaIva")->text(), QStringLiteral("21"));
    EXPECT_EQ(QApplication::focusWidget(), caja("Codigo"));
    // The loaded window is captured under this name, with the name passed to the fixture's
    // `captura`.
    captura(&v, QStringLiteral("articulo_alta"));
}

TEST_F(Ventana, OpenedFromALookupHidesTheBanner)
{
    FrmArtAlta &v = abrir(QString(), true);
    EXPECT_FALSE(v.Label1()->isVisible());
}

TEST_F(Ventana, LengthOfTheBarcodeCodeFromTheSetting)
{
    const struct {
        const char *tipoEan;
        int largo;
    } casos[] = {{"CCCCCC", 6}, {"cccc", 4}, {"", 5}, {"XYZ99", 5}, {" AACCC ", 3}};
    for (const auto &c : casos) {
        config(QStringLiteral("TIPOEAN"), QString::fromLatin1(c.tipoEan));
        FrmArtAlta &v = abrir();
        EXPECT_EQ(v.LargoCodigoEAN, c.largo) << c.tipoEan;
    }
}

TEST_F(Ventana, SaveWithAnEmptyDescriptionSavesNothingAndHides)
{
    // Both ways of opening are tried: only a window opened from a lookup stays visible after
    // saving.
    for (const bool desdeConsulta : {false, true}) {
        FrmArtAlta &v = abrir(QStringLiteral("779"), desdeConsulta);
        // Label9's Tag carries the article code; it is trimmed into `CodArtNuevo` even though
        // nothing is written to the database.
        v.Label9()->setProperty("Tag", QStringLiteral(" 7790001 "));
        QTest::keyClick(caja("Codigo"), Qt::Key_F2);
        EXPECT_TRUE(v.pAceptar);
        EXPECT_EQ(v.CodArtNuevo, QStringLiteral("7790001"));
        EXPECT_EQ(v.isVisible(), desdeConsulta);
        EXPECT_TRUE(v.Grabando);
        EXPECT_TRUE(operador.avisos().isEmpty());
    }
}

TEST_F(Ventana, SaveWritesTheArticleAndResetsTheWindow)
{
    config(QStringLiteral("Gour_ListaPR"), QStringLiteral("2"));
    // Accepts the notices raised while saving, so the save cannot block on a dialog.
    operador.aceptarAvisos();
    FrmArtAlta &v = abrir(QStringLiteral("7790000000017"), true);
    caja("Descripcion")->setText(QStringLiteral("GALLETITAS DE AGUA"));
    caja("Costo")->setText(QStringLiteral("100"));
    caja("Precio")->setText(QStringLiteral("130"));
    QTest::keyClick(caja("Precio"), Qt::Key_F2);
    EXPECT_TRUE(v.pAceptar);
    EXPECT_FALSE(v.ErrorGrabacion);
    // Looks the saved article up by its barcode, reading IDARTICULO with a field width of 8, to
    // get the code it was given.
    const QString codigo = gDll.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("7790000000017"),
                                           QStringLiteral("IDARTICULO"), QStringLiteral("CODIGOBARRA"), 8, QString(), true)
                               .toString();
    EXPECT_FALSE(codigo.trimmed().isEmpty());
    // Opened from a lookup: the window stays, reset for the next article.
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(caja("Descripcion")->text().isEmpty());
    // The status line names the saved article's trimmed code.
    EXPECT_EQ(v.LblProceso()->text().toStdString(), ("Se ha grabado correctamente el articulo " + codigo.trimmed()).toStdString());
}

TEST_F(Ventana, TheCallersRoadThroughAModalShow)
{
    operador.aceptarAvisos();
    // Built without the fixture to follow a caller's order: set the flags and barcode, call
    // `PonerCodigo`, set the list, then show modally.
    FrmArtAlta v;
    v.DesdeConsulta = false;
    v.CodArtNuevo = QStringLiteral("7790000000024");
    v.PonerCodigo();
    v.pIdLista = QStringLiteral("2");
    // The callback runs once the modal window appears; it fills the description and presses F2,
    // which saves and ends the modal loop.
    operador.siguienteVentana([](QWidget *w) {
        auto *ventana = qobject_cast<FrmArtAlta *>(w);
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(ventana->Campo(QStringLiteral("Codigo"))->text(), QStringLiteral("7790000000024"));
        ventana->Campo(QStringLiteral("Descripcion"))->setText(QStringLiteral("FIDEOS MOSTACHOL"));
        ventana->Label9()->setProperty("Tag", QStringLiteral("7790000000024"));
        QTest::keyClick(ventana->Campo(QStringLiteral("Descripcion")), Qt::Key_F2);
    });
    ui::mostrarModal(&v);
    EXPECT_TRUE(v.pAceptar);
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("7790000000024"));
    EXPECT_FALSE(v.isVisible());
    // The row written during the modal show is found by its description.
    EXPECT_FALSE(gDll.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("FIDEOS MOSTACHOL"),
                                 QStringLiteral("IDARTICULO"), QStringLiteral("DESCRIPCION"), 8, QString(), true)
                     .toString()
                     .isEmpty());
}

TEST_F(Ventana, F7ResetsTheWindowKeepingTheBarcodeAndLooksItUp)
{
    FrmArtAlta &v = abrir(QStringLiteral("7790000000031"));
    v.ChkBaseMaestra()->setChecked(false);
    caja("Descripcion")->setText(QStringLiteral("ESCRITO A MANO"));
    caja("Costo")->setText(QStringLiteral("12"));
    // F7 clears the other boxes, keeps the barcode and looks it up again, here with the master
    // base off.
    QTest::keyClick(caja("Costo"), Qt::Key_F7);
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("7790000000031"));
    EXPECT_TRUE(caja("Costo")->text().isEmpty());
    EXPECT_TRUE(caja("Descripcion")->text().isEmpty());
    EXPECT_EQ(v.LblProceso()->text(), QStringLiteral("Consultando Base Maestra DESACTIVADA..."));
    EXPECT_EQ(v.ArticuloNuevo, QVariant(true));
}

TEST_F(Ventana, BarItemsWorkInAnyLetterCase)
{
    FrmArtAlta &v = abrir(QStringLiteral("779"));
    // Item names are matched regardless of case: "grabar" saves like the save item, leaving
    // `pAceptar` set and the window hidden.
    v.UtilNet1_click(QStringLiteral("grabar"));
    EXPECT_TRUE(v.pAceptar);
    EXPECT_FALSE(v.isVisible());

    abrir(QStringLiteral("779"));
    // `pAceptar` is set first so the test shows that cancelling clears it.
    ventana->pAceptar = true;
    ventana->UtilNet1_click(QStringLiteral("Cancelar"));
    EXPECT_FALSE(ventana->pAceptar);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(ventana->Cargada());

    abrir(QStringLiteral("779"));
    // A name that matches no item leaves the window open.
    ventana->UtilNet1_click(QStringLiteral("OTRA"));
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(Ventana, EscapeCancelsAndUnloads)
{
    FrmArtAlta &v = abrir(QStringLiteral("779"));
    v.ChkLimpiar()->setChecked(true);
    QTest::keyClick(caja("Descripcion"), Qt::Key_Escape);
    EXPECT_FALSE(v.pAceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.Cargada());
    // The keep-values choice is written to the INI file under the workstation identity followed by
    // the option name, and it survives the cancel.
    EXPECT_EQ(maker::ArchivoIni().LeerValor(QStringLiteral("TZ418vk.INI"),
                                            QStringLiteral("CAJA1|OPERADORLimpiarPantallaDeArticulos"), QStringLiteral("Valor")),
              QStringLiteral("1"));
}

TEST_F(Ventana, ResetKeepsTheValuesOnlyWhenAsked)
{
    operador.aceptarAvisos(); // the barcode 779 is no article: its validation says so
    for (const bool mantener : {false, true}) {
        FrmArtAlta &v = abrir(QStringLiteral("779"));
        // Checking ChkLimpiar keeps Descripcion and Costo through `Inicializa`; the code box and
        // the other fields are cleared either way.
        v.ChkLimpiar()->setChecked(mantener);
        caja("Descripcion")->setText(QStringLiteral("YERBA"));
        caja("IdArticulo")->setText(QStringLiteral("0100"));
        caja("Costo")->setText(QStringLiteral("100"));
        caja("TasaIva")->setText(QStringLiteral("10,5"));
        v.Casilla(QStringLiteral("Exento"))->setChecked(true);
        v.Descripcion(QStringLiteral("IdRubro"))->setText(QStringLiteral("BEBIDAS"));
        v.UltimoPrecio = vb::Importe(5);
        caja("Precio")->setFocus();
        v.Inicializa();
        EXPECT_TRUE(caja("IdArticulo")->text().isEmpty());
        EXPECT_EQ(caja("Descripcion")->text().isEmpty(), !mantener);
        EXPECT_EQ(caja("Costo")->text().isEmpty(), !mantener);
        // The VAT rate goes back to 21 rather than being left empty.
        EXPECT_EQ(caja("TasaIva")->text(), QStringLiteral("21"));
        EXPECT_FALSE(v.Casilla(QStringLiteral("Exento"))->isChecked());
        EXPECT_TRUE(v.Descripcion(QStringLiteral("IdRubro"))->text().isEmpty());
        EXPECT_EQ(v.UltimoPrecio, vb::Importe());
        // `Inicializa` ends with the focus on the barcode box.
        EXPECT_EQ(QApplication::focusWidget(), caja("Codigo"));
    }
}

TEST_F(Ventana, KeepValuesOptionIsKeptPerWorkstation)
{
    FrmArtAlta &v = abrir();
    EXPECT_FALSE(v.ChkLimpiar()->isChecked());
    v.ChkLimpiar()->setChecked(true);
    const QString seccion = QStringLiteral("CAJA1|OPERADORLimpiarPantallaDeArticulos");
    EXPECT_EQ(maker::ArchivoIni().LeerValor(QStringLiteral("TZ418vk.INI"), seccion, QStringLiteral("Valor")),
              QStringLiteral("1"));
    // Destroying and reopening the window proves that the option comes back from the INI file.
    ventana.reset();
    EXPECT_TRUE(abrir().ChkLimpiar()->isChecked());
    ventana.reset();
    // Another workstation identity reads its own entry, which was never set, so the option is
    // unchecked.
    IdentidadEquipo = QStringLiteral("CAJA2|OPERADOR");
    EXPECT_FALSE(abrir().ChkLimpiar()->isChecked());
}

TEST_F(Ventana, DatabaseKeptOptionsComeBackAtActivation)
{
    FrmArtAlta &v = abrir();
    v.ChkOrdenDP()->setChecked(true);
    v.ChkBuscarImagen()->setChecked(true);
    // These two options come back on the next activation; ChkControlPrecios was never set here and
    // comes back unchecked.
    ventana.reset();
    FrmArtAlta &otra = abrir();
    EXPECT_TRUE(otra.ChkOrdenDP()->isChecked());
    EXPECT_TRUE(otra.ChkBuscarImagen()->isChecked());
    EXPECT_FALSE(otra.ChkControlPrecios()->isChecked());
}

TEST_F(Ventana, TheMasterBaseSettingDoesNotOverwriteTheUsersChoice)
{
    config(QStringLiteral("WSArticulos"), QStringLiteral("http://127.0.0.1:9/articulos/"));
    FrmArtAlta &v = abrir();
    // A configured master-base service checks the option by default, but a user's unchecking wins
    // on the next opening.
    EXPECT_TRUE(v.ChkBaseMaestra()->isChecked());
    v.ChkBaseMaestra()->setChecked(false);
    ventana.reset();
    EXPECT_FALSE(abrir().ChkBaseMaestra()->isChecked());
}

} // namespace

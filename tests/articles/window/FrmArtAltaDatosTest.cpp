/*
 * Tests how FrmArtAlta shows an existing article and how its lookups fill boxes and labels. SetUp
 * adds to the fixture's fresh company one article row and its category. mostrar() then finds the
 * row by barcode into RsArticulo and calls AsignarDatos, so each test decides which settings and
 * rows are present before the window is opened and shown. The checks read the window's boxes,
 * check boxes, labels and state fields. The F5 tests script the lookup list through the fixture's
 * operator, and any unscripted prompt fails the test in TearDown.
 */
#include "BaseVentanaArticulo.h"

#include "articles/window/CajaImagen.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Recordset.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>


namespace {

// An article as the window shows it, with its category.
class ArticuloExistente : public BaseVentanaArticulo {
protected:
    void SetUp() override
    {
        BaseVentanaArticulo::SetUp();
        // The article code and the supplier account are stored left-padded with blanks, and the
        // tests compare the boxes against these exact padded texts. The row's own prices are 130
        // (PRECIO), 140 (PRECIO1) and 150 (PRECIO3). The cost is 100, the article is exempt and
        // the tax rate is 0.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO, PRECIO1, PRECIO3, CODIGOBARRA, TasaIVA, Costo, "
            "Exento, PESABLE, IDUNIDAD, IdRubro, CuentaProveedor) VALUES ('               0000000042', 'YERBA MATE 1 KG', 130, "
            "140, 150, '7790001000015', 0, 100, 1, 0, 'KG', 'R1', '  2001')"));
        empresa.ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IdRubro, Descripcion) VALUES ('R1', 'ALMACEN')"));
        // Set after the base SetUp, which resets the shared module.
        CantidadDecimales = QStringLiteral("2");
    }

    // The row found as the barcode's validation finds it, then shown.
    void mostrar(FrmArtAlta &v) const
    {
        v.RsArticulo = std::make_unique<ado::Recordset>();
        // The arguments mirror the barcode validation's call; the assertion stops the test if the
        // row is not found.
        ASSERT_TRUE(gDll.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("7790001000015"),
                                       QStringLiteral("codigobarra"), v.RsArticulo.get(), 8, QString(), true));
        v.AsignarDatos();
    }
};

TEST_F(ArticuloExistente, ShowsTheRowWithTheSalePriceOfTheConfiguredList)
{
    config(QStringLiteral("Gour_ListaPR"), QStringLiteral("2"));
    // With no ClasePrecioVenta set, the window uses class 1 (checked below), so the price is taken
    // from list 2's PRECIO1, which is 121.
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOS (IdArticulo, idlista, TIPOLISTA, PRECIO, PRECIO1, PRECIO3) "
                                    "VALUES ('               0000000042', 2, 'V', 1, 121, 363)"));
    FrmArtAlta &v = abrir();
    mostrar(v);
    EXPECT_EQ(caja("Descripcion")->text(), QStringLiteral("YERBA MATE 1 KG"));
    EXPECT_EQ(caja("IdArticulo")->text(), QStringLiteral("               0000000042"));
    // Showing the row also sets CodArtNuevo to the padded code.
    EXPECT_EQ(v.CodArtNuevo, caja("IdArticulo")->text());
    EXPECT_EQ(caja("IdUnidad")->text(), QStringLiteral("KG"));
    EXPECT_EQ(caja("CuentaProveedor")->text(), QStringLiteral("  2001"));
    EXPECT_EQ(caja("Precio")->text(), QStringLiteral("121"));
    EXPECT_EQ(v.pIdLista, QStringLiteral("2"));
    EXPECT_EQ(v.ClasePrecio, QStringLiteral("1"));
    EXPECT_TRUE(v.ArticuloExistente);
    EXPECT_TRUE(v.Casilla(QStringLiteral("Exento"))->isChecked());
    EXPECT_FALSE(v.Casilla(QStringLiteral("Pesable"))->isChecked());
    // A rate of 0 in the row shows the general rate.
    EXPECT_EQ(caja("TasaIva")->text(), QStringLiteral("21"));
    EXPECT_EQ(v.TasaIvaDefecto, vb::Importe(21));
    EXPECT_EQ(v.UltimoPrecio, vb::Importe(121));
    EXPECT_EQ(v.UltimoCosto, vb::Importe(100));
    // Exempt: the margin is taken on the price as it stands.
    EXPECT_EQ(caja("Utl_P1")->text(), QStringLiteral("21"));
    // The reference prices' lookup then reports in the same label: here no service is set up.
    EXPECT_TRUE(v.LblProceso()->text().startsWith(
        QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: ")));
    QImage foto(240, 300, QImage::Format_RGB32);
    foto.fill(QColor(0x2E, 0x7D, 0x32));
    // A plain green picture is scaled into the logo box so that the screenshot shows a filled
    // picture.
    v.Escalar_Imagen(foto, v.PicLogo());
    captura(&v, QStringLiteral("articulo_existente"));
}

TEST_F(ArticuloExistente, PriceColumnByClassAndList)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOS (IdArticulo, idlista, TIPOLISTA, PRECIO, PRECIO1, PRECIO3) "
                                    "VALUES ('               0000000042', 5, 'V', 1, 2, 363)"));
    const struct {
        const char *clase;
        const char *lista; // nullptr: no such setting
        const char *precio;
    } casos[] = {
        {"3", "5", "363"},     // the list's row, column Precio3
        {"", "5", "2"},        // no class: Precio1
        {"3", nullptr, "130"}, // no list setting: a blank list finds nothing, the row's own price stays
        {"3", "", "150"},      // an empty list: the article row's Precio3
        {"1", "7", "130"},     // a list without the article: the row's own price stays
    };
    for (const auto &c : casos) {
        config(QStringLiteral("ClasePrecioVenta"), QString::fromLatin1(c.clase));
        if (c.lista)
            config(QStringLiteral("Gour_ListaPR"), QString::fromLatin1(c.lista));
        else
            empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'Gour_ListaPR'"));
        // Each pass opens a new window, which replaces the previous one held by the fixture.
        FrmArtAlta &v = abrir();
        mostrar(v);
        EXPECT_EQ(caja("Precio")->text(), QString::fromLatin1(c.precio)) << c.clase << " " << (c.lista ? c.lista : "-");
    }
}

TEST_F(ArticuloExistente, APriceClassThatIsNoNumberIsRefusedWithAMessage)
{
    // A text that is not a number must not be used as the class: one warning naming the setting is
    // shown, and the row's own price stays.
    config(QStringLiteral("ClasePrecioVenta"), QStringLiteral("1 from x;--"));
    config(QStringLiteral("Gour_ListaPR"), QString());
    // Without this, the warning would be an unscripted prompt and TearDown would fail the test.
    operador.aceptarAvisos();
    FrmArtAlta &v = abrir();
    mostrar(v);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.contains(QStringLiteral("ClasePrecioVenta")));
    EXPECT_EQ(caja("Precio")->text(), QStringLiteral("130"));
}

TEST_F(ArticuloExistente, StoredPictureThumbnailOrFileNamedAfterTheCode)
{
    config(QStringLiteral("RutaImagenes"), QStringLiteral("imagenes"));
    // The picture folder is resolved inside the company folder, which SetUp made the application
    // folder.
    const QString carpeta = empresa.folder() + QStringLiteral("/imagenes/");
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("thumbs4")));
    QImage imagen(30, 20, QImage::Format_RGB32);
    imagen.fill(Qt::blue);

    // No stored path, a picture named after the code: shown, and its path becomes the source.
    ASSERT_TRUE(imagen.save(carpeta + QStringLiteral("0000000042.bmp")));
    FrmArtAlta &v = abrir();
    mostrar(v);
    EXPECT_FALSE(v.imglogoPicture.isNull());
    // With no stored path, the file named after the unpadded code is shown and its path is written
    // into the source box.
    EXPECT_EQ(caja("RutaImagen")->text(), carpeta + QStringLiteral("0000000042.bmp"));

    // A stored path and only a .jpg thumbnail: the thumbnail, the path box as the row has it.
    empresa.ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET RutaImagen = '/fotos/yerba.png'"));
    // The .bmp from the step before is still present, yet the .jpg thumbnail is what is shown when
    // the row has a stored path.
    ASSERT_TRUE(imagen.save(carpeta + QStringLiteral("thumbs4/0000000042.jpg")));
    FrmArtAlta &w = abrir();
    mostrar(w);
    EXPECT_EQ(w.imglogo()->toolTip(), carpeta + QStringLiteral("thumbs4/0000000042.jpg"));
    EXPECT_EQ(caja("RutaImagen")->text(), QStringLiteral("/fotos/yerba.png"));

    // No file at all: both pictures empty.
    empresa.ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET RutaImagen = NULL"));
    // The thumbnail is still on disk here, but with no stored path and no file named after the
    // code, nothing is shown.
    ASSERT_TRUE(QFile::remove(carpeta + QStringLiteral("0000000042.bmp")));
    FrmArtAlta &x = abrir();
    mostrar(x);
    EXPECT_TRUE(x.imglogoPicture.isNull());
    EXPECT_FALSE(x.PicLogo()->TienePicture());
}

TEST_F(ArticuloExistente, F5OnTheBarcodeShowsTheChosenArticle)
{
    FrmArtAlta &v = abrir();
    caja("Codigo")->setFocus();
    // The callback picks the article's row by code or by description, then accepts the list, as
    // the operator would.
    operador.siguienteVentana([](QWidget *w) {
        auto *lista = static_cast<Lib_FrmCons3 *>(w);
        for (int i = 0; i < lista->lista()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *fila = lista->lista()->topLevelItem(i);
            if (fila->text(0).contains(QStringLiteral("0000000042")) || fila->text(1).contains(QStringLiteral("YERBA"))) {
                lista->lista()->setCurrentItem(fila);
                fila->setSelected(true);
            }
        }
        lista->CmdAceptar_Click();
    });
    QTest::keyClick(caja("Codigo"), Qt::Key_F5);
    // The barcode box receives the article's barcode, not the chosen code.
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("7790001000015"));
    EXPECT_EQ(caja("Descripcion")->text(), QStringLiteral("YERBA MATE 1 KG"));
    EXPECT_TRUE(v.ArticuloExistente);
    EXPECT_EQ(v.ArticuloNuevo, QVariant(false));
    // The category's description reached its box through the label beside the code.
    EXPECT_EQ(v.Descripcion(QStringLiteral("IdRubro"))->text(), QStringLiteral("ALMACEN"));
}

TEST_F(ArticuloExistente, F5ClosedWithoutAChoiceWritesNothing)
{
    FrmArtAlta &v = abrir(QStringLiteral("779"));
    caja("Codigo")->setFocus();
    // A leftover value from an earlier lookup is planted to show that it is not picked up when the
    // list is closed without a choice.
    gConsulta().ValorDevuelto = QStringLiteral("               0000000042");
    operador.siguienteVentana([](QWidget *w) { static_cast<Lib_FrmCons3 *>(w)->reject(); });
    QTest::keyClick(caja("Codigo"), Qt::Key_F5);
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("779"));
    EXPECT_FALSE(v.ArticuloExistente);

    // With a key required the list does not open: the choice of an earlier lookup is not reused.
    ExigeClaveConsultaLike = true;
    gConsulta().ValorDevuelto = QStringLiteral("               0000000042");
    // The list is not opened here; a prompt appears instead, and it is answered with OK.
    operador.responder(ui::vbOK);
    QTest::keyClick(caja("Codigo"), Qt::Key_F5);
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("779"));
    EXPECT_FALSE(v.ArticuloExistente);
}

TEST_F(ArticuloExistente, F5OnACodeBoxWritesTheKeyAndMovesOn)
{
    FrmArtAlta &v = abrir();
    caja("IdUnidad")->setFocus();
    QString sentencia;
    operador.siguienteVentana([&sentencia](QWidget *w) {
        auto *lista = static_cast<Lib_FrmCons3 *>(w);
        sentencia = lista->Sql;
        for (int i = 0; i < lista->lista()->topLevelItemCount(); ++i)
            if (lista->lista()->topLevelItem(i)->text(1).trimmed() == QStringLiteral("KG")) {
                lista->lista()->setCurrentItem(lista->lista()->topLevelItem(i));
                lista->lista()->topLevelItem(i)->setSelected(true);
            }
        lista->CmdAceptar_Click();
    });
    // The lookup is triggered through the same handler that F5 uses. The SQL is captured to check
    // which table the unit box looks up.
    v.UtilNet1_click(QStringLiteral("CONSULTAR"));
    EXPECT_TRUE(sentencia.contains(QStringLiteral("from V_ta_unidad"), Qt::CaseInsensitive)) << sentencia.toStdString();
    EXPECT_EQ(caja("IdUnidad")->text(), QStringLiteral("KG"));
    // After a choice, the focus leaves the code box.
    EXPECT_NE(QApplication::focusWidget(), caja("IdUnidad"));

    // Boxes without a table: no lookup at all.
    for (const char *campo : {"Descripcion", "Precio", "Costo", "TasaIva", "Utl_P1"}) {
        // Each box gets the focus again first, because the closed lookup can leave the window
        // inactive.
        enfocar(campo);
        QTest::keyClick(caja(campo), Qt::Key_F5);
    }
    // Only the unit lookup opened a window; none of the boxes without a table opened one.
    EXPECT_EQ(operador.ventanas().size(), 1);
}

TEST_F(ArticuloExistente, DescriptionsBesideTheCodeBoxes)
{
    FrmArtAlta &v = abrir();
    // The blanks around the code do not stop the category from being found.
    caja("IdRubro")->setText(QStringLiteral(" R1 "));
    caja("CuentaProveedor")->setText(QStringLiteral("  2001"));
    caja("IdTipo")->clear();
    v.VerRelacion();
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("IdRubro"))->text(), QStringLiteral("ALMACEN"));
    // An empty code leaves "..." in its label.
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("idTipo"))->text(), QStringLiteral("..."));
    // The expected supplier name is looked up with the unpadded code "2001", while the box holds "
    // 2001". The label shows the same name as both its text and its tooltip.
    const QVariant proveedor = gDll.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("2001"),
                                               QStringLiteral("DESCRIPCION"), QStringLiteral("Codigo"), 8, QString(), true);
    EXPECT_FALSE(proveedor.toString().isEmpty());
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("CuentaProveedor"))->text(), proveedor.toString());
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("CuentaProveedor"))->toolTip(), proveedor.toString());
}

} // namespace

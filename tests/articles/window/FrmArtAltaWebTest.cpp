/*
 * Runs the article window against `ServidorProductos`, a local peer that answers like the
 * master-base, product-information, favicon and picture services, and records every request path.
 * The `ConsultaWeb` fixture points the window's temporary folder at a per-test directory.
 * `servicios` writes the service settings, so each test decides which services exist. The tests
 * check what the lookups fill in, the exact sequence of requests, the messages on failure, the
 * files written, and the rows saved in the company database. They also cover field validation (VAT
 * rate, supplier account, category, cost, unit) through `CampoValida`.
 */
#include "tests/articles/data/ServidorProductos.h"
#include "tests/articles/window/BaseVentanaArticulo.h"
#include "tests/support/FilasConsulta.h"

#include "articles/window/CajaImagen.h"
#include "platform/ado/Recordset.h"
#include "tests/support/NombreCaso.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Joins lines into one string so that a failed comparison prints every row on its own line.
std::string lineas(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

// Right-justifies to 25 characters, the padded form in which codes are stored and compared in the
// article tables.
QString fijo(const QString &codigo, int ancho = 25)
{
    return codigo.rightJustified(ancho, u' ');
}

// The window against the test peer of the web services, with the temporary folder (icons,
// pictures) inside the test's own folder.
class ConsultaWeb : public BaseVentanaArticulo {
protected:
    void SetUp() override
    {
        BaseVentanaArticulo::SetUp();
        // The window takes its temporary folder from the Temp variable, so icons and pictures land
        // in `m_temporal`, which is removed with the fixture.
        qputenv("Temp", QFile::encodeName(m_temporal.path()));
        config(QStringLiteral("RutaImagenes"), QStringLiteral("imagenes"));
    }
    void TearDown() override
    {
        // The window is torn down before the variable is cleared, so anything it does while
        // closing still sees the test folder.
        BaseVentanaArticulo::TearDown();
        qunsetenv("Temp");
    }

    void servicios()
    {
        // The master-base address is a path on the peer; the product service uses the peer's base
        // URL and a fixed API key.
        config(QStringLiteral("WSArticulos"), servidor.raiz() + QStringLiteral("/maestra/"));
        config(QStringLiteral("WS_PRODUCTINFO_URL"), servidor.base());
        config(QStringLiteral("WS_PRODUCTINFO_API_KEY"), QStringLiteral("clave"));
    }

    // Flattens the offer list into one "col|col|..." string per top-level row, in the order shown.
    QStringList filasLista() const
    {
        QStringList r;
        QTreeWidget *lista = ventana->ListView1();
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList columnas;
            for (int c = 0; c < lista->columnCount(); ++c)
                columnas << lista->topLevelItem(i)->text(c);
            r << columnas.join(u'|');
        }
        return r;
    }

    // Declared before `servidor`, so it outlives the server when members are destroyed.
    QTemporaryDir m_temporal;
    ServidorProductos servidor;
};

TEST_F(ConsultaWeb, UnknownBarcodeThroughTheMasterBaseAndTheProductServiceIsSaved)
{
    servicios();
    config(QStringLiteral("Gour_ListaPR"), QStringLiteral("1"));
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IdLista, Nombre) VALUES ('   1', 'Minorista')"));
    // With the master base checked, leaving the barcode box triggers the whole lookup chain.
    FrmArtAlta &v = abrir(QStringLiteral("7790012"));
    ASSERT_TRUE(v.ChkBaseMaestra()->isChecked());
    enfocar("Descripcion");

    // The master base does not know it: the product service fills the window, and the
    // validation keeps what it wrote.
    EXPECT_EQ(caja("Descripcion")->text(), QStringLiteral("GALLETITAS DE AGUA"));
    EXPECT_EQ(v.Descripcion(QStringLiteral("idTipo"))->text(), QStringLiteral("CRIOLLITAS"));
    EXPECT_EQ(v.Descripcion(QStringLiteral("IdUnidad"))->text(), QStringLiteral("PAQUETE"));
    // The service's picture name keeps its path parts as received.
    EXPECT_EQ(v.pImageName, QStringLiteral("galletitas/../../fuera.png"));
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("7790012"));
    EXPECT_TRUE(v.ArticuloNuevo.toBool());
    EXPECT_EQ(v.LblProceso()->text(), QStringLiteral("Actualmente el codigo informado no existe en la base maestra"));
    // The picture's name from the service stays a plain file name in the temporary folder.
    const QString foto = QDir(m_temporal.path()).filePath(QStringLiteral("galletitas_.jpg"));
    EXPECT_EQ(caja("RutaImagen")->text(), foto);
    EXPECT_TRUE(QFile::exists(foto));
    EXPECT_FALSE(v.imglogoPicture.isNull());
    // Offers appear in the order the service sends them, with date, amount and yes/no columns
    // already formatted.
    EXPECT_EQ(lineas(filasLista()), lineas({"Super Uno|14/03/25|$ 850,50|4|SI|https://uno.example/p/12",
                                         "Super Uno|15/03/25|$ 845,00|2|SI|https://uno.example/p/12b",
                                         "../Fuera|10/03/25|$ 900,00|0|NO|https://fuera.example"}));
    // Request order: master base, product info, product picture, then one favicon per distinct
    // commerce, with the commerce name percent-encoded (`/` as %2F).
    EXPECT_EQ(lineas(servidor.pedidos()),
              lineas({"/maestra/7790012", "/api/v1/ProductInfo/7790012?ApiKey=clave",
                           "/api/v1/ProductImage/7790012?ApiKey=clave&format=JPG",
                           "/api/v1/CommerceFavIcon/Super%20Uno?ApiKey=clave&format=ICO",
                           "/api/v1/CommerceFavIcon/..%2FFuera?ApiKey=clave&format=ICO"}))
        << "a commerce listed twice is asked for its icon once";
    // The icon file is named after the commerce with `/` replaced by `_`, plus "fav-icon.ico".
    EXPECT_TRUE(QFile::exists(QDir(m_temporal.path()).filePath(QStringLiteral(".._Fuerafav-icon.ico"))));

    captura(&v, QStringLiteral("FrmArtAlta_precios_referencia"));

    operador.aceptarAvisos(); // the row goes to the points of sale, which cannot be reached here
    caja("Costo")->setText(QStringLiteral("600"));
    caja("Precio")->setText(QStringLiteral("850"));
    // F2 sent to the window itself saves it, just as from a box.
    QTest::keyClick(&v, Qt::Key_F2);
    EXPECT_TRUE(v.pAceptar);
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("7790012"));
    // The new article got code 1, stored padded; the amounts come back with four decimals.
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IDARTICULO, DESCRIPCION, COSTO, PRECIO1 FROM V_MA_ARTICULOS WHERE "
                                   "CODIGOBARRA = '%1'")
                        .arg(fijo(QStringLiteral("7790012")))),
              QStringList({fijo(QStringLiteral("1")) + QStringLiteral("|GALLETITAS DE AGUA|600.0000|850.0000")}));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT idlista, PRECIO1 FROM V_MA_PRECIOS WHERE IdArticulo = '%1'")
                        .arg(fijo(QStringLiteral("1")))),
              QStringList({"1|850.0000"}));
    // The type name given by the service is recorded as a new article type.
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT Descripcion FROM V_TA_TIPOARTICULO")), QStringList({"CRIOLLITAS"}));
}

TEST_F(ConsultaWeb, MasterBaseFindsTheProductAndItsCodes)
{
    servicios();
    FrmArtAlta &v = abrir();
    bool error = false;
    QString mensaje;
    // Called directly, the lookup returns the master base's description and fills the type code
    // and its labels.
    EXPECT_EQ(v.ObtenerDescMaestra(QStringLiteral("7790001"), error, mensaje), QStringLiteral("Yerba Mate Maestra"));
    EXPECT_FALSE(error);
    EXPECT_EQ(caja("idTipo")->text(), QStringLiteral("1000"));
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("idTipo"))->text(), QStringLiteral("La Hoja"));
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("idRubro"))->text(), QStringLiteral("Almacen"));
    EXPECT_TRUE(caja("Descripcion")->text().isEmpty()) << "the prices-only lookup leaves the boxes alone";
    EXPECT_EQ(v.ListView1()->topLevelItemCount(), 3);
    // The product service left no description behind because this was a prices-only lookup.
    EXPECT_TRUE(v.pDescription.isEmpty());
}

TEST_F(ConsultaWeb, MasterBaseFailureHandsOverWithoutAnErrorBox)
{
    servicios();
    FrmArtAlta &v = abrir();
    bool error = false;
    QString mensaje;
    // A server error is handled as an unreachable server: the product service is asked, which does
    // not know this barcode either.
    EXPECT_TRUE(v.ObtenerDescMaestra(QStringLiteral("7790500"), error, mensaje).isEmpty());
    // The error flag and message stay clear; the failure shows only in the status line.
    EXPECT_FALSE(error);
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_TRUE(v.LblProceso()->text().startsWith(
        QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n")))
        << v.LblProceso()->text().toStdString();
    EXPECT_EQ(servidor.pedidos(),
              QStringList({"/maestra/7790500", "/api/v1/ProductInfo/7790500?ApiKey=clave"}));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(ConsultaWeb, AMasterBaseReplyThatIsNoJsonGoesToTheErrorReporter)
{
    servicios();
    FrmArtAlta &v = abrir();
    // Retry asks the master base again; abort ends the lookup with nothing found.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    bool error = false;
    QString mensaje;
    EXPECT_TRUE(v.ObtenerDescMaestra(QStringLiteral("7790013"), error, mensaje).isEmpty());
    EXPECT_FALSE(error);
    EXPECT_TRUE(mensaje.isEmpty());
    ASSERT_EQ(operador.avisos().size(), 2);
    for (const auto &aviso : operador.avisos()) {
        EXPECT_TRUE(aviso.titulo.contains(QStringLiteral(" - ObtenerDescMaestra"))) << aviso.titulo.toStdString();
        EXPECT_TRUE(aviso.texto.contains(QStringLiteral("La respuesta de la base maestra no se pudo leer")))
            << aviso.texto.toStdString();
    }
    // Two master requests and no product-service request: Abort ends the lookup before the
    // hand-over.
    EXPECT_EQ(servidor.pedidos(), QStringList({"/maestra/7790013", "/maestra/7790013"}));
    EXPECT_EQ(v.LblProceso()->text(), QStringLiteral("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS"));

    // Ignore goes on as with a product the base does not know.
    operador.responder(ui::vbIgnore);
    EXPECT_TRUE(v.ObtenerDescMaestra(QStringLiteral("7790013"), error, mensaje).isEmpty());
    EXPECT_TRUE(error);
    EXPECT_EQ(mensaje, QStringLiteral("Actualmente el codigo informado no existe en la base maestra"));
    // `mid(2)` skips the two requests from the first call.
    EXPECT_EQ(servidor.pedidos().mid(2), QStringList({"/maestra/7790013", "/api/v1/ProductInfo/7790013?ApiKey=clave"}));
}

// Calling the barcode rule on the focused box moves the focus on; leaving the box must not run the
// rule a second time: one lookup of each service for a product the master base knows, one notice
// for a product nobody knows while the values are kept.
TEST_F(ConsultaWeb, TheBarcodeRuleRunsOnceWhenCalledOnTheFocusedBox)
{
    servicios();
    // Types the code into the focused box, then runs the barcode rule on it; `processEvents` lets
    // the queued focus change happen before the test checks that Precio has the focus.
    const auto enLaCaja = [this](FrmArtAlta &v, const QString &codigo) {
        enfocar("Codigo");
        QTest::keyClicks(caja("Codigo"), codigo);
        ASSERT_EQ(QApplication::focusWidget(), caja("Codigo"));
        v.CampoValida(caja("Codigo"));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), caja("Precio"));
    };

    FrmArtAlta &v = abrir();
    ASSERT_TRUE(v.ChkBaseMaestra()->isChecked());
    enLaCaja(v, QStringLiteral("7790001"));
    EXPECT_EQ(caja("Descripcion")->text(), QStringLiteral("Yerba Mate Maestra"));
    // One master-base request and one product-info request show that losing the focus did not run
    // the rule again.
    EXPECT_EQ(servidor.pedidos().filter(QStringLiteral("/maestra/")), QStringList({"/maestra/7790001"}));
    EXPECT_EQ(servidor.pedidos().filter(QStringLiteral("/ProductInfo/")).size(), 1);

    v.ChkBaseMaestra()->setChecked(false);
    // Keeping values on, with the master base off, gives an unknown code exactly one notice.
    v.ChkLimpiar()->setChecked(true);
    caja("Codigo")->clear();
    operador.aceptarAvisos();
    enLaCaja(v, QStringLiteral("7790098"));
    EXPECT_EQ(operador.textos(),
              QStringList({QStringLiteral("El producto no existe, complete la descripcion para darlo de alta!")}));
}

TEST_F(ConsultaWeb, ThePriceListAlignsItsValuesAndShowsALookupErrorWhole)
{
    // Only the product service is configured; `ObtenerDescMaestra2025` is called directly without
    // the master base.
    config(QStringLiteral("WS_PRODUCTINFO_URL"), servidor.base());
    config(QStringLiteral("WS_PRODUCTINFO_API_KEY"), QStringLiteral("clave"));
    FrmArtAlta &v = abrir();
    bool error = false;
    QString mensaje;
    v.ObtenerDescMaestra2025(QStringLiteral("7790012"), error, mensaje, false);
    QTreeWidget *lista = v.ListView1();
    ASSERT_GT(lista->topLevelItemCount(), 0);
    for (int c = 0; c < lista->columnCount(); ++c) {
        // Only the horizontal bits are compared; every cell must share its header's horizontal
        // alignment.
        const Qt::Alignment cabecera = Qt::Alignment(lista->headerItem()->textAlignment(c)) & Qt::AlignHorizontal_Mask;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            EXPECT_EQ(Qt::Alignment(lista->topLevelItem(i)->textAlignment(c)) & Qt::AlignHorizontal_Mask, cabecera)
                << "column " << c << " row " << i;
        const QString titulo = lista->headerItem()->text(c);
        // Each column is at least as wide as its title in the header font.
        EXPECT_GE(lista->columnWidth(c), lista->header()->fontMetrics().horizontalAdvance(titulo))
            << titulo.toStdString();
    }
    // Column 3 holds the numeric counts (4, 2, 0 above) and is right-aligned.
    EXPECT_EQ(Qt::Alignment(lista->headerItem()->textAlignment(3)) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The product service does not know this one: its reason follows two line breaks.
    v.ObtenerDescMaestra2025(QStringLiteral("7790099"), error, mensaje, false);
    QLabel *proceso = v.LblProceso();
    // The service's reason is put at the end of the status text, after the fixed prefix and its
    // two line breaks.
    ASSERT_TRUE(proceso->text().endsWith(v.ErrMessage)) << proceso->text().toStdString();
    ASSERT_FALSE(v.ErrMessage.trimmed().isEmpty());
    // The label must be tall enough for the wrapped text at its current width.
    EXPECT_GE(proceso->height(), proceso->heightForWidth(proceso->width()));
    // Wholly inside its frame, over none of its neighbours.
    EXPECT_TRUE(proceso->parentWidget()->rect().contains(proceso->geometry()));
    // Checks only direct, visible siblings against the label's rectangle.
    for (const QWidget *w : proceso->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != proceso && !w->isHidden())
            EXPECT_FALSE(w->geometry().intersects(proceso->geometry())) << w->objectName().toStdString();
    captura(&v, QStringLiteral("FrmArtAlta_error_consulta"));
}

TEST_F(ConsultaWeb, WithoutTheSettingsNothingIsSent)
{
    FrmArtAlta &v = abrir();
    v.ChkBaseMaestra()->setChecked(true);
    // Starts true so the test shows that the call clears it.
    bool error = true;
    QString mensaje;
    EXPECT_TRUE(v.ObtenerDescMaestra(QStringLiteral("7790001"), error, mensaje).isEmpty());
    EXPECT_FALSE(error);
    EXPECT_EQ(v.LblProceso()->text(), QStringLiteral("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a "
                                                     "Utilidades, Configuracion del Sistema, Solapa Articulos"));
    EXPECT_TRUE(v.ObtenerDescMaestra2025(QStringLiteral("7790001"), error, mensaje, false).isEmpty());
    EXPECT_EQ(v.LblProceso()->text(),
              QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: "
                             "\r\n\r\nNo está configurado el servicio de información de productos "
                             "(WS_PRODUCTINFO_URL y WS_PRODUCTINFO_API_KEY)"));
    // The picture download has its own setting and reports its absence in `lblMensaje`.
    v.DescargarImagen();
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("No está configurado el servidor de imágenes (WS_IMAGENES_UPC_URL)"));
    // None of the three calls reached the peer.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST_F(ConsultaWeb, PictureByBarcodeIsShownAndItsFileRemoved)
{
    config(QStringLiteral("WS_IMAGENES_UPC_URL"), servidor.raiz());
    FrmArtAlta &v = abrir();
    // The barcode is trimmed in the box before the download.
    caja("Codigo")->setText(QStringLiteral(" 779 "));
    caja("IdArticulo")->setText(QStringLiteral("55"));
    v.DescargarImagen();
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("779"));
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("Imagen descargada con exito..."));
    EXPECT_EQ(v.PicLogo()->Picture().size(), QSize(30, 20));
    // The downloaded picture is shown, and its temporary file named after the article code is
    // removed.
    EXPECT_FALSE(QFile::exists(QDir(empresa.folder()).filePath(QStringLiteral("imagenes/TMP_55.jpg"))));

    caja("Codigo")->setText(QStringLiteral("780"));
    v.DescargarImagen();
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("No se encontro la imagen para el Codigo 780"));
    // A picture that is not found leaves the earlier one in place.
    EXPECT_EQ(v.PicLogo()->Picture().size(), QSize(30, 20)) << "the earlier picture stays";

    caja("Codigo")->clear();
    // With an empty code box the window asks for a code; an all-space answer counts as none and
    // sends no request.
    operador.responderTexto(QStringLiteral("   "));
    v.DescargarImagen();
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
    // Pictures are requested as /UPC/<code>.png.
    EXPECT_EQ(servidor.pedidos(), QStringList({"/UPC/779.png", "/UPC/780.png"}));
}

struct CasoIva {
    const char *tasa;
    // The exact notice expected for the rate, or empty when the rate is valid.
    const char *mensaje; // empty: accepted
};

class ValidacionIva : public ConsultaWeb, public ::testing::WithParamInterface<CasoIva> {};

TEST_P(ValidacionIva, RateMustBeOneOfTheConfigured)
{
    FrmArtAlta &v = abrir();
    operador.aceptarAvisos();
    caja("TasaIva")->setText(QLatin1String(GetParam().tasa));
    v.CampoValida(caja("TasaIva"));
    const QString mensaje = QString::fromUtf8(GetParam().mensaje);
    // `ErrorGrabacion` is set exactly when a notice is expected.
    EXPECT_EQ(v.ErrorGrabacion, !mensaje.isEmpty());
    EXPECT_EQ(lineas(operador.textos()), mensaje.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Tasas, ValidacionIva,
    ::testing::Values(CasoIva{"", ""}, CasoIva{"0", ""}, CasoIva{"21", ""}, CasoIva{"10,5", ""},
                      CasoIva{"-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
                      CasoIva{"101", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
                      CasoIva{"15", "Alicuota de IVA no habilitada en configuración"}),
    [](const ::testing::TestParamInfo<CasoIva> &i) { return nombreDeCaso(i.index, i.param.tasa); });

TEST_F(ConsultaWeb, SupplierAccountAndAttributeRules)
{
    FrmArtAlta &v = abrir();
    operador.aceptarAvisos();
    // Supplier accounts are matched with their padding; a supplier and a customer account both
    // pass.
    caja("CuentaProveedor")->setText(QStringLiteral("  2001"));
    v.CampoValida(caja("CuentaProveedor"));
    EXPECT_FALSE(v.ErrorGrabacion);
    caja("CuentaProveedor")->setText(QStringLiteral("   101"));
    v.CampoValida(caja("CuentaProveedor"));
    EXPECT_FALSE(v.ErrorGrabacion) << "a customer is accepted too";
    // 1001 exists but is not a supplier; 9999 does not exist. Each gives its own notice and sets
    // the error.
    caja("CuentaProveedor")->setText(QStringLiteral("1001"));
    v.CampoValida(caja("CuentaProveedor"));
    EXPECT_TRUE(v.ErrorGrabacion);
    caja("CuentaProveedor")->setText(QStringLiteral("9999"));
    v.CampoValida(caja("CuentaProveedor"));
    EXPECT_TRUE(v.ErrorGrabacion);
    EXPECT_EQ(lineas(operador.textos()), lineas({"El Codigo Ingresado no Corresponde a un Proveedor ",
                                              "El Codigo Ingresado es inexistente!!!"}));

    // A category flagged PESABLE: validating its code fills both description fields and checks
    // Pesable.
    empresa.ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IdRubro, Descripcion, PESABLE) VALUES ('   7', 'Fiambres', 1)"));
    caja("IdRubro")->setText(QStringLiteral("7"));
    v.CampoValida(caja("IdRubro"));
    EXPECT_EQ(v.Descripcion(QStringLiteral("IdRubro"))->text(), QStringLiteral("Fiambres"));
    EXPECT_EQ(v.EtiquetaDescripcion(QStringLiteral("IdRubro"))->text(), QStringLiteral("Fiambres"));
    EXPECT_TRUE(v.Casilla(QStringLiteral("Pesable"))->isChecked());
}

TEST_F(ConsultaWeb, TheServiceCertificateIsTrustedThroughTheSetting)
{
    // The product service over HTTPS: refused until the setting names the certificate to trust.
    ServidorProductos seguro(true);
    config(QStringLiteral("WS_PRODUCTINFO_URL"), seguro.base());
    config(QStringLiteral("WS_PRODUCTINFO_API_KEY"), QStringLiteral("clave"));
    FrmArtAlta &v = abrir();
    bool error = false;
    QString mensaje;
    EXPECT_TRUE(v.ObtenerDescMaestra2025(QStringLiteral("7790001"), error, mensaje, false).isEmpty());
    EXPECT_TRUE(v.LblProceso()->text().contains(QStringLiteral("No se pudo verificar el certificado")))
        << v.LblProceso()->text().toStdString();
    // After the CA file setting is written, the next call on the same open window succeeds.
    config(QStringLiteral("WS_PRODUCTINFO_CA_FILE"), seguro.certificado());
    EXPECT_EQ(v.ObtenerDescMaestra2025(QStringLiteral("7790001"), error, mensaje, false),
              QStringLiteral("YERBA MATE 1 KG"));
}

TEST_F(ConsultaWeb, PictureGoesToTheCacheFolderAndAPricesOnlyLookupKeepsTheArticlesOwn)
{
    servicios();
    QTemporaryDir cache;
    // The spaces around the cache path are trimmed; the picture is saved there instead of in the
    // temporary folder.
    config(QStringLiteral("PRODUCTINFO_CACHE_IMAGE_DIRECTORY"), QStringLiteral("  ") + cache.path() + QStringLiteral("  "));
    FrmArtAlta &v = abrir();
    v.ChkBaseMaestra()->setChecked(true);
    bool error = false;
    QString mensaje;
    v.ObtenerDescMaestra2025(QStringLiteral("7790012"), error, mensaje, false);
    EXPECT_EQ(caja("RutaImagen")->text(), QDir(cache.path()).filePath(QStringLiteral("galletitas_.jpg")));

    // An article showing its own picture: the reference prices come, the picture stays.
    QImage propia(40, 40, QImage::Format_RGB32);
    propia.fill(Qt::blue);
    // The window is given its own picture and a relative path to show that the next lookup leaves
    // them alone.
    v.imglogoPicture = propia;
    caja("RutaImagen")->setText(QStringLiteral("imagenes/55.jpg"));
    // Remembers the number of requests made so far, so only the new ones are compared.
    const int pedidos = int(servidor.pedidos().size());
    // The last argument asks for prices only: it returns no description and still fills the three
    // offers.
    EXPECT_TRUE(v.ObtenerDescMaestra2025(QStringLiteral("7790012"), error, mensaje, true).isEmpty());
    EXPECT_EQ(caja("RutaImagen")->text(), QStringLiteral("imagenes/55.jpg"));
    EXPECT_EQ(v.imglogoPicture, propia);
    EXPECT_EQ(v.ListView1()->topLevelItemCount(), 3);
    // Only product info is requested; the favicons saved by the first lookup are reused from their
    // files.
    EXPECT_EQ(lineas(servidor.pedidos().mid(pedidos)), lineas({"/api/v1/ProductInfo/7790012?ApiKey=clave"}))
        << "no picture request, and the icons come from their files";
}

TEST_F(ConsultaWeb, CostTooLongAndSupplierCodeInUse)
{
    FrmArtAlta &v = abrir();
    operador.aceptarAvisos();
    // "12345678,50" is 11 characters, over the 10-character limit, so it is refused while the
    // value is still taken as the last cost.
    caja("Costo")->setText(QStringLiteral("12345678,50"));
    v.CampoValida(caja("Costo"));
    EXPECT_TRUE(v.ErrorGrabacion);
    EXPECT_EQ(v.UltimoCosto, vb::Importe::fromDouble(12345678.5)) << "the price is still worked out";

    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CuentaProveedor, "
                                    "CodigoArtProveedor) VALUES ('%1', 'Yerba', '  2001', '%2')")
                         .arg(fijo(QStringLiteral("9")), fijo(QStringLiteral("P-9"))));
    caja("CuentaProveedor")->setText(QStringLiteral("  2001"));
    caja("CodigoArtProveedor")->setText(QStringLiteral("P-9"));
    // The supplier code is already used by article 9 for this supplier; a new article gets only a
    // warning and no error, and an existing one gets nothing.
    v.ArticuloExistente = false;
    v.CampoValida(caja("CodigoArtProveedor"));
    EXPECT_FALSE(v.ErrorGrabacion);
    v.ArticuloExistente = true;
    v.CampoValida(caja("CodigoArtProveedor"));
    EXPECT_EQ(lineas(operador.textos()),
              lineas({"Verifique el campo COSTO, limite 10 caracteres",
                      "El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, puede continuar"}))
        << "the warning is for a new article only";

    // A unit code not recorded: no message, the unit's description box takes the focus.
    caja("IdUnidad")->setText(QStringLiteral("ZZ"));
    enfocar("IdUnidad");
    // An unrecorded unit moves the focus to its description box; `processEvents` lets that queued
    // focus change happen before the check.
    v.CampoValida(caja("IdUnidad"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), v.Descripcion(QStringLiteral("IdUnidad")));
}

} // namespace

/*
 * Runs the article save routines against the company database and checks what they send and what
 * ends up in the tables. SetUp resets the shared module, opens the main connection and has the
 * scripted operator accept warnings. Helpers insert articles and a price list straight into the
 * database. Each test then fills a VentanaPrueba as an operator would and calls AltaArticulos,
 * BuscarCodigoLibre or ActualizarDatos. It compares the window's flags and fields, the statement
 * script, the rows read back and the messages the operator was shown.
 */
#include "articles/data/GrabacionArticulo.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/articles/data/VentanaPrueba.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasConsulta.h"
#include "tests/support/NombreCaso.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pads a code on the left with spaces to the code column width, 25 by default, so "1" becomes 24
// spaces followed by "1". Stored codes are compared in this padded form.
QString fijo(const QString &codigo, int ancho = 25)
{
    return codigo.rightJustified(ancho, u' ');
}

// The server's date-times of a statement, which change from run to run.
QString sinFechas(QString sql)
{
    // Matches a quoted four-two-two digit date with an optional space and a two-digit hour, minute
    // and second, so date-only and date-time literals both become <fecha>.
    static const QRegularExpression fecha(QStringLiteral("'\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?'"));
    return sql.replace(fecha, QStringLiteral("<fecha>"));
}

std::string lineas(const QStringList &l)
{
    // Joins the statements with newlines into one std::string, so a failed EXPECT_EQ prints whole
    // scripts line by line.
    return l.join(u'\n').toStdString();
}

class GrabacionArticulo : public ::testing::Test {
protected:
    // Order matters here: the shared module is reset before the main connection opens.
    void SetUp() override
    {
        reiniciarModuloCompartido();
        abrirConexionPrincipal(m_empresa);
        // A fatal failure in SetUp skips the test body, so no test runs without the open flag set.
        ASSERT_TRUE(gDll.gOpenFlag);
        // Warnings are accepted up front so the save routines do not wait on a question. Tests
        // read the messages shown from m_operador.textos().
        m_operador.aceptarAvisos();
    }

    // Inserts an article row directly, with id and barcode padded by fijo. An empty barcode is
    // passed as an empty QString, so the column gets '' rather than 25 spaces.
    void articulo(const QString &id, const QString &descripcion, const QString &barra = QString())
    {
        m_empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA) "
                                          "VALUES ('%1', '%2', '%3')")
                               .arg(fijo(id), descripcion, barra.isEmpty() ? QString() : fijo(barra)));
    }

    void lista()
    {
        // Stores "1" under Gour_ListaPR and creates the matching list row, with its id padded to
        // four characters. Saves then write a price row for list '   1' named Minorista.
        GrabaDfg(QStringLiteral("Gour_ListaPR"), QStringLiteral("1"));
        m_empresa.ejecutar(
            QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IdLista, Nombre) VALUES ('   1', 'Minorista')"));
    }

    // A new article as the operator types it.
    static VentanaPrueba nuevo(const QString &descripcion)
    {
        VentanaPrueba v;
        // Cost and price are typed with decimal commas; the expected SQL shows them as 10.5 and
        // 14.7. The 40 in utl_p1 reappears as Utilidad in the price row.
        v.campos = {{"descripcion", descripcion}, {"costo", "10,50"}, {"precio", "14,70"}, {"utl_p1", "40"}};
        // The rubro is given only by description, with no code. In
        // NewArticleRowAndPriceRowInOneBatch the stored row is IdRubro '1000' with that
        // description.
        v.descripciones = {{"idrubro", "Almacén"}};
        return v;
    }

    EmpresaPrueba m_empresa;
    ui::OperadorGuion m_operador;
};

// Codes inserted before the save, and the code the new article must receive.
struct CasoCodigo {
    QStringList existentes;
    const char *nuevo;
};

class CodigoNuevo : public GrabacionArticulo, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(CodigoNuevo, IsTheNextNumberAsWideAsTheHighest)
{
    const CasoCodigo &caso = GetParam();
    for (const QString &id : caso.existentes)
        articulo(id, QStringLiteral("Artículo ") + id);
    VentanaPrueba v = nuevo(QStringLiteral("Fideos"));
    AltaArticulos(v);
    EXPECT_FALSE(v.ErrorGrabacion);
    // The window shows the code unpadded, while the database holds it padded by fijo.
    EXPECT_EQ(v.TextoCampo(QStringLiteral("IdArticulo")), QLatin1String(caso.nuevo));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Fideos'")),
              QStringList({fijo(QLatin1String(caso.nuevo))}));
    EXPECT_TRUE(v.ArticuloNuevo.toBool());
    EXPECT_FALSE(v.ArticuloExistente);
}

// Traced cases: with no articles the code is 1; "0099" gives "0100", keeping its width of four;
// "7" and "12" give 13; "9" and "2e5" give 10, so "2e5" does not count as a number. Each case is
// named from its index and its expected code.
INSTANTIATE_TEST_SUITE_P(Codigos, CodigoNuevo,
                         ::testing::Values(CasoCodigo{{}, "1"}, CasoCodigo{{"0099"}, "0100"},
                                           CasoCodigo{{"7", "12"}, "13"}, CasoCodigo{{"9", "2e5"}, "10"}),
                         [](const ::testing::TestParamInfo<CasoCodigo> &i) { return nombreDeCaso(i.index, i.param.nuevo); });

TEST_F(GrabacionArticulo, FreeCodeIsTheFirstGapOfTheNumbering)
{
    for (const char *id : {"2", "3", "5", "6"})
        articulo(QLatin1String(id), QStringLiteral("Artículo"));
    VentanaPrueba v;
    QString codigo = QStringLiteral("7");
    // With codes 2, 3, 5 and 6 present and 7 passed in, the code found is 4: the first gap after
    // 3, not the unused 1 below the lowest code. The result is also written to the window's
    // IdArticulo field.
    BuscarCodigoLibre(v, codigo);
    EXPECT_EQ(codigo, QStringLiteral("4"));
    EXPECT_EQ(v.TextoCampo(QStringLiteral("IdArticulo")), QStringLiteral("4"));

    VentanaPrueba vacia;
    QString sinCambio = QStringLiteral("x");
    // With the table emptied there is no numeric code to start from, and the code passed in stays
    // unchanged.
    m_empresa.ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
    BuscarCodigoLibre(vacia, sinCambio);
    EXPECT_EQ(sinCambio, QStringLiteral("x")) << "no numeric code to start from";
}

TEST_F(GrabacionArticulo, NewArticleRowAndPriceRowInOneBatch)
{
    lista();
    // The spaces and quotes check the SQL: the description is trimmed and its single quotes are
    // doubled, as in 'Té ''Verde'''.
    VentanaPrueba v = nuevo(QStringLiteral(" Té 'Verde' "));
    v.campos[QStringLiteral("cuentaproveedor")] = QStringLiteral("2001");
    v.campos[QStringLiteral("codigoartproveedor")] = QStringLiteral("P-1");
    // A checked exento becomes 1 in the insert and reads back as true.
    v.checks = {{"exento", 1}};
    AltaArticulos(v);
    ASSERT_FALSE(v.ErrorGrabacion) << m_operador.textos().join(u'\n').toStdString();
    const QString id = fijo(QStringLiteral("1"));
    // Exactly three statements in this order: the article insert, the price insert for list '
    // 1', then an update of PRECIO1 on that same row. Unit '  UD' and a four-space IdTipo appear
    // although the window gave neither.
    QStringList esperado{
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IdArticulo,DesdeTrigger,CodigoBarra,Descripcion,IdUnidad,UsaSerie,"
                       "UsaLote,Exento,Suspendido,Pesable,idTipo,idRubro, fhultimocosto, fhalta, Costo, precio1, "
                       "CuentaProveedor, CodigoArtProveedor,RutaImagen) VALUES ('%1',0,'%2','Té ''Verde''', '  UD',0,0,"
                       "1,0,0,'    ','1000',<fecha>,<fecha>,10.5,14.7,'2001','%3','')")
            .arg(id, fijo(QString()), fijo(QStringLiteral("P-1"))),
        QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,DESDETRIGGER,descripcionarticulo,IdArticulo,ConIVA,TipoLista, "
                       "Nombre, Costo, Utilidad,Precio, PRECIO1) VALUES ('   1',0,'Té ''Verde''','%1',1,'V','Minorista',"
                       "10.5,40,10.5,14.7)")
            .arg(id),
        QStringLiteral("UPDATE V_MA_PRECIOS SET DESDETRIGGER = 0, PRECIO1=14.7 WHERE IDARTICULO='%1' AND IDLISTA='   1' "
                       "and tipolista = 'V'")
            .arg(id)};
    QStringList enviado;
    // Dates are masked because fhultimocosto and fhalta carry the time of the run.
    for (const QString &s : v.ScriptGrabacion)
        enviado << sinFechas(s);
    EXPECT_EQ(lineas(enviado), lineas(esperado));
    // Rows come back joined with |, with money to four decimals and flags as true.
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT DESCRIPCION, IDUNIDAD, IDRUBRO, EXENTO, COSTO, PRECIO1 FROM V_MA_ARTICULOS "
                                   "WHERE IDARTICULO = '%1'")
                        .arg(id)),
              QStringList({"Té 'Verde'|  UD|1000|true|10.5000|14.7000"}));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT idlista, PRECIO1 FROM V_MA_PRECIOS WHERE IdArticulo = '%1'").arg(id)),
              QStringList({"1|14.7000"}));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT Descripcion FROM V_TA_RUBROS WHERE IdRubro = '1000'")),
              QStringList({"Almacén"}));
    // After a new article is added, CodArtNuevo stays empty.
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
}

TEST_F(GrabacionArticulo, CodeTakenUnderAnotherCodeSavesNothing)
{
    lista();
    // Gives article TOR-0001 the padded code 1 as its barcode, which is the code the new article
    // would take.
    m_empresa.ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '%1' WHERE IDARTICULO = 'TOR-0001'")
                           .arg(fijo(QStringLiteral("1"))));
    VentanaPrueba v = nuevo(QStringLiteral("Arroz"));
    AltaArticulos(v);
    EXPECT_TRUE(v.ErrorGrabacion);
    // Exactly one message, naming the padded code, with CR LF between its two lines.
    EXPECT_EQ(m_operador.textos(),
              QStringList({QStringLiteral("Error al obtener el nuevo codigo %1\r\nNo se pudo dar de alta automaticamente")
                               .arg(fijo(QStringLiteral("1")))}));
    // Neither the article row nor its price row was written.
    EXPECT_TRUE(filasConsulta(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Arroz'")).isEmpty());
    EXPECT_TRUE(filasConsulta(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE descripcionarticulo = 'Arroz'")).isEmpty());
}

TEST_F(GrabacionArticulo, RefusedArticleRowStopsTheSaveBeforeThePicture)
{
    lista();
    // The trigger aborts every insert into V_MA_ARTICULOS, so the article row of the save fails.
    m_empresa.ejecutar(QStringLiteral("CREATE TRIGGER sin_articulos BEFORE INSERT ON V_MA_ARTICULOS BEGIN "
                                      "SELECT RAISE(ABORT, 'articulos cerrados'); END"));
    QTemporaryDir carpeta;
    // Writes an 8 by 8 picture to be stored. The test then checks that it was never copied as
    // imagenes/1.jpg.
    QImage(8, 8, QImage::Format_RGB32).save(carpeta.filePath(QStringLiteral("foto.png")));
    VentanaPrueba v = nuevo(QStringLiteral("Harina"));
    v.imagen = true;
    v.RutaImagenes = carpeta.filePath(QStringLiteral("imagenes"));
    v.campos[QStringLiteral("rutaimagen")] = carpeta.filePath(QStringLiteral("foto.png"));
    AltaArticulos(v);
    EXPECT_TRUE(v.ErrorGrabacion);
    EXPECT_FALSE(m_operador.textos().isEmpty());
    // No price row was left behind either.
    EXPECT_TRUE(filasConsulta(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE descripcionarticulo = 'Harina'")).isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("imagenes/1.jpg"))));
}

TEST_F(GrabacionArticulo, PictureIsStoredAfterTheCommit)
{
    QTemporaryDir carpeta;
    QImage(8, 8, QImage::Format_RGB32).save(carpeta.filePath(QStringLiteral("foto.png")));
    VentanaPrueba v = nuevo(QStringLiteral("Café"));
    v.imagen = true;
    v.RutaImagenes = carpeta.filePath(QStringLiteral("imagenes"));
    v.campos[QStringLiteral("rutaimagen")] = carpeta.filePath(QStringLiteral("foto.png"));
    AltaArticulos(v);
    ASSERT_FALSE(v.ErrorGrabacion);
    // The picture is stored under RutaImagenes as the code plus .jpg, here 1.jpg. The article row
    // holds that full path in RutaImagen, with DESDETRIGGER true.
    const QString guardada = QDir(carpeta.filePath(QStringLiteral("imagenes"))).filePath(QStringLiteral("1.jpg"));
    EXPECT_TRUE(QFile::exists(guardada));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT RutaImagen, DESDETRIGGER FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Café'")),
              QStringList({guardada + QStringLiteral("|true")}));
}

TEST_F(GrabacionArticulo, WeighedArticleWithoutBarcodeGetsItsCodeAsBarcode)
{
    VentanaPrueba v = nuevo(QStringLiteral("Queso de máquina"));
    v.checks = {{"pesable", 1}};
    // A width of 5 pads code 1 with zeros to 00001, which becomes both the Codigo field and the
    // stored barcode.
    v.LargoCodigoEAN = 5;
    AltaArticulos(v);
    ASSERT_FALSE(v.ErrorGrabacion);
    EXPECT_EQ(v.TextoCampo(QStringLiteral("Codigo")), QStringLiteral("00001"));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT CODIGOBARRA, PESABLE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                        .arg(fijo(QStringLiteral("1")))),
              QStringList({"00001|true"}));
}

TEST_F(GrabacionArticulo, ExistingBarcodeIsUpdatedWithItsPriceRow)
{
    lista();
    // Article 40 already carries barcode 7790040, so typing that barcode turns the save into an
    // update of article 40.
    articulo(QStringLiteral("40"), QStringLiteral("Aceite"), QStringLiteral("7790040"));
    VentanaPrueba v = nuevo(QStringLiteral("Aceite de girasol"));
    v.campos[QStringLiteral("codigo")] = QStringLiteral("7790040");
    v.campos[QStringLiteral("idunidad")] = QStringLiteral("UN");
    v.campos[QStringLiteral("idrubro")] = QStringLiteral("7");
    // No rubro description, only a label caption; the expected rubro row takes the caption
    // 'Aceites'.
    v.descripciones.clear();
    v.etiquetas = {{"idrubro", "Aceites"}};
    v.CodArtNuevo = QStringLiteral("7790040");
    AltaArticulos(v);
    ASSERT_FALSE(v.ErrorGrabacion) << m_operador.textos().join(u'\n').toStdString();
    EXPECT_TRUE(v.ArticuloExistente);
    EXPECT_EQ(v.ArticuloNuevo, QVariant(false));
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("7790040")) << "the caller's code stays for an update";
    const QString id = fijo(QStringLiteral("40"));
    // Five script entries with blanks at the first, third and fifth. Between them are the article
    // update, with unit '  UN' and rubro '   7' padded, and an insert of a price row, since
    // article 40 had none.
    EXPECT_EQ(lineas(v.ScriptGrabacion),
              lineas({QString(),
                           QStringLiteral("UPDATE v_ma_articulos SET IdArticulo = '%1',Descripcion = 'Aceite de girasol',"
                                          "Precio1 = 14.7,IdUnidad = '  UN',IdRubro = '   7',IdTipo = '    ',IdFamilia = "
                                          "Null,Costo = 10.5,CodigoBarra = '%2',TasaIVA = 0,CodigoArtProveedor = '%3',"
                                          "CuentaProveedor = '',RutaImagen = '',Exento = '0',Pesable = '0',"
                                          "DESDETRIGGER = '0'  Where IdArticulo = '%1'")
                               .arg(id, fijo(QStringLiteral("7790040")), fijo(QString())),
                           QString(),
                           QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,NOMBRE,IDARTICULO,COSTO,PRECIO1,UTILIDAD,"
                                          "IDMONEDA,DESDETRIGGER,TIPOLISTA,DESCRIPCIONARTICULO,RUBRO,Idunidad) VALUES "
                                          "('   1','Minorista','%1',10.5,14.7,40,'   1',0,'V','Aceite de girasol',"
                                          "'   7','  UN')")
                               .arg(id),
                           QString()}));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT DESCRIPCION, PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(id)),
              QStringList({"Aceite de girasol|14.7000"}));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IdRubro, Descripcion FROM V_TA_RUBROS")), QStringList({"   7|Aceites"}))
        << "a new attribute row takes the label's caption, which a blank description does not overwrite";
}

TEST_F(GrabacionArticulo, FailingUpdateBatchWritesNothingAndReachesTheCaller)
{
    lista();
    articulo(QStringLiteral("41"), QStringLiteral("Vinagre"), QStringLiteral("7790041"));
    // Article 41 already has a price row in list 1, so its price is updated rather than inserted.
    m_empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOS (IdArticulo, idlista, PRECIO1) VALUES ('%1', 1, 3)")
                           .arg(fijo(QStringLiteral("41"))));
    // The trigger aborts every update of V_MA_PRECIOS, so the price statement of the batch fails.
    m_empresa.ejecutar(QStringLiteral("CREATE TRIGGER sin_precios BEFORE UPDATE ON V_MA_PRECIOS BEGIN "
                                      "SELECT RAISE(ABORT, 'precios cerrados'); END"));
    VentanaPrueba v = nuevo(QStringLiteral("Vinagre de alcohol"));
    v.campos[QStringLiteral("codigo")] = QStringLiteral("7790041");
    AltaArticulos(v);
    EXPECT_TRUE(v.ErrorGrabacion);
    EXPECT_TRUE(v.ScriptGrabacion.join(u'\n').contains(QStringLiteral("UPDATE V_MA_PRECIOS SET NOMBRE = 'Minorista'")));
    // The description is unchanged, so the article update sent in the same batch was not kept.
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                        .arg(fijo(QStringLiteral("41")))),
              QStringList({"Vinagre"}));
    EXPECT_FALSE(m_operador.textos().isEmpty());
}

TEST_F(GrabacionArticulo, NewArticleThroughTheUpdateCopiesTheUnitEquivalences)
{
    // Three equivalences for article 90: two with PARATODOS 1 and the KG to TN one with 0.
    m_empresa.ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IdArticulo, IdUnidad, IDUNIDAD_EQUIV, Coeficiente, "
                                      "PARATODOS) VALUES ('%1', '  KG', '  GR', 1000, 1), ('%1', '  CJ', '  KG', 12.5, "
                                      "1), ('%1', '  KG', '  TN', 0.001, 0)")
                           .arg(fijo(QStringLiteral("90"))));
    VentanaPrueba v = nuevo(QStringLiteral("Azúcar"));
    v.campos[QStringLiteral("idarticulo")] = QStringLiteral("91");
    v.campos[QStringLiteral("idunidad")] = QStringLiteral("KG");
    // Calls ActualizarDatos directly with ArticuloNuevo set, taking the new-article path through
    // the update.
    v.ArticuloNuevo = true;
    v.pIdLista = QStringLiteral("   ");
    ActualizarDatos(v);
    ASSERT_FALSE(v.ErrorGrabacion) << m_operador.textos().join(u'\n').toStdString();
    // Only the two PARATODOS rows are copied to article 91. Coefficients read back with six
    // decimals.
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IdUnidad, IDUNIDAD_EQUIV, Coeficiente, PARATODOS FROM S_TA_EQUIV WHERE "
                                   "IdArticulo = '%1' ORDER BY IdUnidad")
                        .arg(fijo(QStringLiteral("91")))),
              QStringList({"  CJ|  KG|12.500000|true", "  KG|  GR|1000.000000|true"}));
    EXPECT_TRUE(filasConsulta(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE descripcionarticulo = 'Azúcar'")).isEmpty())
        << "a blank list writes no price row";
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                        .arg(fijo(QStringLiteral("91")))),
              QStringList({"Azúcar"}));
}

TEST_F(GrabacionArticulo, DescriptionOfAnArticleIsTriedOnlyWithoutABarcode)
{
    articulo(QStringLiteral("42"), QStringLiteral("Polenta"));
    // The surrounding spaces are trimmed, and with no barcode the description matches article 42.
    // The save then updates its price to 99 instead of adding an article.
    VentanaPrueba v = nuevo(QStringLiteral(" Polenta "));
    v.campos[QStringLiteral("precio")] = QStringLiteral("99");
    AltaArticulos(v);
    ASSERT_FALSE(v.ErrorGrabacion);
    EXPECT_TRUE(v.ArticuloExistente);
    EXPECT_EQ(v.TextoCampo(QStringLiteral("IdArticulo")), QStringLiteral("42"));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IDARTICULO, PRECIO1 FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Polenta'")),
              QStringList({fijo(QStringLiteral("42")) + QStringLiteral("|99.0000")}));

    // With a barcode nobody has, the same description is a new article.
    VentanaPrueba otra = nuevo(QStringLiteral("Polenta"));
    otra.campos[QStringLiteral("codigo")] = QStringLiteral("7790777");
    AltaArticulos(otra);
    ASSERT_FALSE(otra.ErrorGrabacion);
    // A new article gets 43, the next code after 42.
    EXPECT_EQ(otra.TextoCampo(QStringLiteral("IdArticulo")), QStringLiteral("43"));
    EXPECT_EQ(filasConsulta(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Polenta' "
                                           "ORDER BY IDARTICULO")),
              QStringList({fijo(QStringLiteral("42")), fijo(QStringLiteral("43"))}));
}

} // namespace

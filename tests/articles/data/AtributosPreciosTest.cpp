/*
 * Tests filling an article's attribute codes and choosing the price list whose row is written for
 * a new article. Each test starts from reset module globals and an open main connection to a fresh
 * test company. Settings are written with GrabaDfg before the call that reads them. A scripted
 * operator collects every warning, and tests that expect one call aceptarAvisos first. Results are
 * checked by reading back the rows in the views.
 */
#include "articles/data/AtributosPrecios.h"

#include "core/config/Configuracion.h"
#include "core/config/Lotes.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasConsulta.h"
#include "tests/articles/data/VentanaPrueba.h"

#include <gtest/gtest.h>

namespace {

// The price row's statements run as the save runs them, in one batch; true when it committed.
bool grabarFilaPrecio(const ListaPrecios &lista, const QString &codigo, const VentanaPrueba &v)
{
    // Only the error flag decides the result; the statement number, sent text and error text are
    // filled by the call and not checked here.
    bool huboError = false;
    qint32 numero = 0;
    QString enviado, error;
    GActualizarDatoScript(SentenciasFilaPrecio(lista, codigo, v), huboError, numero, false, false, enviado, error,
                          true);
    return !huboError;
}

class AtributosYPrecios : public ::testing::Test {
protected:
    // Globals are reset before connecting so that settings written by an earlier test, such as the
    // price list, do not leak into this one; a failed connection stops the test in SetUp.
    void SetUp() override
    {
        reiniciarModuloCompartido();
        abrirConexionPrincipal(m_empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
    }

    EmpresaPrueba m_empresa;
    // Records each warning shown; its avisos() list is how tests prove that no warning was raised
    // or that exactly one was.
    ui::OperadorGuion m_operador;
};

TEST_F(AtributosYPrecios, CodesAreCompletedAndRowsKeepTheDescriptionsShown)
{
    VentanaPrueba v;
    // " 1 " comes back as "   1", right-justified to four characters. The blank type with the
    // description "D'Angelo" gets the first new code, 1000, and loses its apostrophe. A blank unit
    // with a blank description falls back to "  UD" and "UNIDAD".
    v.campos = {{"idrubro", " 1 "}, {"idtipo", ""}, {"idunidad", ""}};
    v.descripciones = {{"idrubro", "Bebidas"}, {"idtipo", "D'Angelo"}, {"idunidad", ""}};
    AtributosArticulo a;
    ASSERT_TRUE(CompletarAtributos(v, a));
    EXPECT_EQ(a.rubro, QStringLiteral("   1"));
    EXPECT_EQ(a.tipo, QStringLiteral("1000"));
    EXPECT_EQ(a.descTipo, QStringLiteral("DAngelo")) << "as the new brand row stores it";
    EXPECT_EQ(a.unidad, QStringLiteral("  UD"));
    EXPECT_EQ(a.descUnidad, QStringLiteral("UNIDAD"));

    // A second save with a changed category description updates that row, while the blank type
    // description leaves the stored "DAngelo" in place.
    GrabarAtributos(a);
    EXPECT_EQ(filasConsulta("SELECT IdRubro, Descripcion FROM V_TA_RUBROS"), QStringList({"   1|Bebidas"}));
    EXPECT_EQ(filasConsulta("SELECT IdTipo, Descripcion FROM V_TA_TIPOARTICULO"), QStringList({"1000|DAngelo"}));
    EXPECT_EQ(filasConsulta("SELECT IdUnidad, Descripcion FROM V_TA_UNIDAD WHERE IdUnidad = '  UD'"),
              QStringList({"  UD|UNIDAD"}));

    a.descRubro = QStringLiteral("Bebidas sin alcohol");
    a.descTipo = QStringLiteral("  ");
    GrabarAtributos(a);
    EXPECT_EQ(filasConsulta("SELECT IdRubro, Descripcion FROM V_TA_RUBROS"), QStringList({"   1|Bebidas sin alcohol"}));
    EXPECT_EQ(filasConsulta("SELECT IdTipo, Descripcion FROM V_TA_TIPOARTICULO"), QStringList({"1000|DAngelo"}))
        << "a blank description never overwrites";
    EXPECT_TRUE(m_operador.avisos().isEmpty());
}

TEST_F(AtributosYPrecios, BlankCodeAndDescriptionWriteNoRow)
{
    VentanaPrueba v;
    AtributosArticulo a;
    ASSERT_TRUE(CompletarAtributos(v, a));
    GrabarAtributos(a);
    EXPECT_TRUE(filasConsulta("SELECT * FROM V_TA_RUBROS").isEmpty());
    EXPECT_TRUE(filasConsulta("SELECT * FROM V_TA_TIPOARTICULO").isEmpty());
}

TEST_F(AtributosYPrecios, AnAttributeRowThatCouldNotBeMadeStopsTheSave)
{
    // The trigger aborts every category insert, so the new "Lácteos" row cannot be made;
    // CompletarAtributos returns false after exactly one warning.
    m_empresa.ejecutar(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON V_TA_RUBROS BEGIN "
                                      "SELECT RAISE(ABORT, 'altas cerradas'); END"));
    m_operador.aceptarAvisos();
    VentanaPrueba v;
    v.descripciones = {{"idrubro", "Lácteos"}};
    AtributosArticulo a;
    EXPECT_FALSE(CompletarAtributos(v, a));
    EXPECT_EQ(m_operador.avisos().size(), 1);
}

TEST_F(AtributosYPrecios, PriceRowOfANewArticle)
{
    // The list setting wins over the window's "   5": pIdLista becomes the trimmed "1", and the
    // list is found with its stored id "   1" and its name. Sale class 2 puts the price 14,70 in
    // PRECIO2, and the cost 10,50 lands in both Costo and PRECIO. IdArticulo is padded to 25
    // characters, and the description is trimmed with its quotes kept.
    GrabaDfg(QStringLiteral("Gour_ListaPR"), QStringLiteral("1"));
    GrabaDfg(QStringLiteral("ClasePrecioVenta"), QStringLiteral("2"));
    m_empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IdLista, Nombre) VALUES ('   1', 'Minorista')"));
    VentanaPrueba v;
    v.pIdLista = QStringLiteral("   5");
    v.campos = {{"costo", "10,50"}, {"utl_p1", "40"}, {"precio", "14,70"}, {"descripcion", " Yerba 'La Hoja' "}};
    ListaPrecios lista;
    ASSERT_TRUE(ElegirListaPrecios(v, lista));
    EXPECT_EQ(v.pIdLista, QStringLiteral("1"));
    EXPECT_EQ(lista.id, QStringLiteral("   1"));
    EXPECT_EQ(lista.nombre, QStringLiteral("Minorista"));
    EXPECT_EQ(lista.claseProveedor, QString());
    ASSERT_TRUE(grabarFilaPrecio(lista, QStringLiteral("77"), v));
    EXPECT_EQ(filasConsulta("SELECT IdArticulo, idlista, TipoLista, Nombre, descripcionarticulo, Costo, Utilidad, PRECIO, "
                    "PRECIO2, ConIVA FROM V_MA_PRECIOS WHERE Nombre = 'Minorista'"),
              QStringList({QStringLiteral("%1|1|V|Minorista|Yerba 'La Hoja'|10.5000|40.0000|10.5000|14.7000|true")
                               .arg(QStringLiteral("77").rightJustified(25))}));
}

TEST_F(AtributosYPrecios, EqualClassesNameTheColumnOnceWithTheSalePrice)
{
    GrabaDfg(QStringLiteral("Gour_ListaPR"), QStringLiteral("1"));
    VentanaPrueba v;
    // A retail window with no ClasePrecioVenta setting gives sale and supplier class 1, so only
    // PRECIO1 is named; it receives the sale price 12, and Costo receives 8.
    v.Retail = true;
    v.campos = {{"costo", "8"}, {"precio", "12"}, {"descripcion", "Queso"}};
    ListaPrecios lista;
    ASSERT_TRUE(ElegirListaPrecios(v, lista));
    EXPECT_EQ(lista.claseVenta, QStringLiteral("1"));
    EXPECT_EQ(lista.claseProveedor, QStringLiteral("1"));
    ASSERT_TRUE(grabarFilaPrecio(lista, QStringLiteral("78"), v));
    EXPECT_EQ(filasConsulta("SELECT Costo, PRECIO1 FROM V_MA_PRECIOS WHERE descripcionarticulo = 'Queso'"),
              QStringList({"8.0000|12.0000"}));
}

TEST_F(AtributosYPrecios, ClassThatIsNoNumberIsNamedAndWritesNothing)
{
    GrabaDfg(QStringLiteral("Gour_ListaPR"), QStringLiteral("1"));
    // "1, Costo" is not a number, so the list is refused and the one message names the setting and
    // quotes its value.
    GrabaDfg(QStringLiteral("ClasePrecioVenta"), QStringLiteral("1, Costo"));
    VentanaPrueba v;
    ListaPrecios lista;
    m_operador.aceptarAvisos();
    EXPECT_FALSE(ElegirListaPrecios(v, lista));
    EXPECT_EQ(m_operador.textos(),
              QStringList({"La clase de precio de la configuración (ClasePrecioVenta) debe ser un número: \"1, Costo\""}));
}

TEST_F(AtributosYPrecios, NoListNoPriceRow)
{
    VentanaPrueba v;
    v.campos = {{"descripcion", "Sin lista"}};
    ListaPrecios lista;
    ASSERT_TRUE(ElegirListaPrecios(v, lista));
    // With no Gour_ListaPR setting the list id is blank, and the price statements still commit but
    // write no row.
    EXPECT_EQ(lista.id, QString()) << "a missing setting reads as a blank";
    EXPECT_TRUE(grabarFilaPrecio(lista, QStringLiteral("79"), v));
    EXPECT_TRUE(filasConsulta("SELECT * FROM V_MA_PRECIOS WHERE descripcionarticulo = 'Sin lista'").isEmpty());
}

} // namespace

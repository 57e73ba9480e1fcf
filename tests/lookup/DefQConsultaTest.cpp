/*
 * Checks DefinirQConsulta, which fills in a lookup's table, shown column, key column and extra
 * column. Without a masks file it applies fixed per-table rules, and when asked it opens the list
 * window on a plain statement built from them. With the default masks file it opens the window
 * itself and hands the chosen row's key and extra value back, or empties both when the window is
 * rejected.
 */
#include "ConsultaBase.h"

#include "lookup/DefQConsulta.h"
#include "lookup/Lib_FrmCons3.h"

#include <QTreeWidget>

namespace {

class DefQConsultaTest : public ConsultaBase {};

TEST_F(DefQConsultaTest, ColumnRulesWithoutMasksFile)
{
    // Removing the masks file forces the fixed rules; a table they do not know, as the last case
    // shows, keeps the "m", "c" and "e" passed in untouched, and a lower-case table name gets its
    // own spelling of the key column.
    QFile::remove(rutaMascaras());
    const struct {
        const char *tabla, *tablaFinal, *mostrar, *clave, *extra;
    } casos[] = {
        {"V_TA_Rubros", "V_TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"v_ta_rubros", "v_ta_rubros", "DESCRIPCION", "IDrubro", ""},
        {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_TA_Tecnicos", "V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_TA_IDIOMAS", "P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", ""},
        {"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"ta_codigospostales", "ta_codigospostales", "LOCALIDAD", "cp", "LOCALIDAD"},
        {"MA_CLIENTES", "MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_PROVEEDORES", "MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        {"V_MA_ARTICULOS", "V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MV_OTRO", "MV_OTRO", "m", "c", "e"},
    };
    for (const auto &c : casos) {
        QString tabla = c.tabla, mostrar = "m", clave = "c", extra = "e", where;
        DefinirQConsulta(tabla, mostrar, clave, extra, false, where);
        EXPECT_EQ(tabla, c.tablaFinal) << c.tabla;
        EXPECT_EQ(mostrar, c.mostrar) << c.tabla;
        EXPECT_EQ(clave, c.clave) << c.tabla;
        EXPECT_EQ(extra, c.extra) << c.tabla;
    }
    // With the fifth argument false and no masks file, none of these twelve calls may open a
    // window.
    EXPECT_TRUE(operador.ventanas().isEmpty());
}

TEST_F(DefQConsultaTest, DirectLookupReturnsTheKey)
{
    QFile::remove(rutaMascaras());
    empresa.ejecutar("INSERT INTO V_TA_Rubros (IdRubro, Descripcion) VALUES ('R1', 'Herramientas')");
    operador.siguienteVentana([](QWidget *w) {
        auto *v = static_cast<Lib_FrmCons3 *>(w);
        // The statement lists the shown column before the key, and accepting the first row must
        // hand back that row's key, R1.
        EXPECT_EQ(v->Sql.trimmed(), "select DESCRIPCION,IDRubro from V_TA_Rubros");
        v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
        v->lista()->topLevelItem(0)->setSelected(true);
        v->CmdAceptar_Click();
    });
    QString tabla = "V_TA_Rubros", mostrar, clave, extra, where;
    DefinirQConsulta(tabla, mostrar, clave, extra, true, where);
    EXPECT_EQ(clave, "R1");
}

TEST_F(DefQConsultaTest, MasksModeHandsBackKeyAndExtraOrEmptiesBoth)
{
    operador.siguienteVentana([](QWidget *w) {
        auto *v = static_cast<Lib_FrmCons3 *>(w);
        v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
        v->lista()->topLevelItem(0)->setSelected(true);
        v->CmdAceptar_Click();
    });
    QString tabla = "V_TA_VENDEDORES", mostrar, clave, extra, where;
    DefinirQConsulta(tabla, mostrar, clave, extra, false, where);
    // With masks on, the window opens even with the fifth argument false, and accepting the first
    // row returns its key and its extra column.
    EXPECT_EQ(clave, "1");
    EXPECT_EQ(extra, "Carlos Ibarra");

    // Rejecting must leave key, extra and the returned-columns list all empty, even though the
    // accepted lookup above had filled them.
    operador.siguienteVentana([](QWidget *w) { static_cast<Lib_FrmCons3 *>(w)->reject(); });
    mostrar.clear();
    clave.clear();
    extra.clear();
    DefinirQConsulta(tabla, mostrar, clave, extra, false, where);
    EXPECT_TRUE(clave.isEmpty());
    EXPECT_TRUE(extra.isEmpty());
    EXPECT_TRUE(gConsulta().CmpsDevueltos.isEmpty());
}

} // namespace

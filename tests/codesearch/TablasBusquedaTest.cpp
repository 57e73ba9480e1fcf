// The rule tables of the set-up, by name: columns, filters and rewritten names.
#include "codesearch/TablasBusqueda.h"

#include <gtest/gtest.h>

namespace {

// One row of expectations: the name given, then the expected Tabla, TB, code column, description
// column, filter and Resultado.
struct Caso {
    const char *nombre;
    const char *tabla;
    const char *tb;
    const char *codigo;
    const char *descripcion;
    const char *filtro;
    bool resultado;
};

ConfiguracionTabla configurar(const QString &nombre)
{
    // TB keeps the name as given, while Tabla is trimmed. The columns start as ANTERIOR_*, so a
    // case that expects those values shows that no rule set the columns. Name rules run before
    // table rules.
    ConfiguracionTabla c;
    c.TB = nombre;
    c.Tabla = nombre.trimmed();
    c.CampoCodigo = QStringLiteral("ANTERIOR_COD");
    c.CampoDescripcion = QStringLiteral("ANTERIOR_DESC");
    AplicarReglasNombre(c);
    AplicarReglasTabla(c);
    return c;
}

TEST(ReglasDeTablas, CadaNombreDaSusColumnasSuFiltroYSuTabla)
{
    // Some names are rewritten. MA_CUENTAS_CAJAYBANCO reads MA_CUENTAS with its own filter but
    // keeps its name in TB. V_TA_Cpte gets TB VT_TA_Cpte. TC and FIS_TA_COMPROBANTES_1 become
    // TA_COMPROBANTES. SERIE reads VT_MP_PAGOS. VT_MA_ARTICULOS and MV_STOCK keep the preset
    // columns yet succeed. " VT_CLIENTES" gets the customer filter from its trimmed Tabla, but
    // keeps the preset columns and fails.
    const Caso casos[] = {
        {"VT_CLIENTES", "VT_CLIENTES", "VT_CLIENTES", "Codigo", "Razon_Social", "and Dada_De_Baja = 0", true},
        {"v_ta_rubros", "v_ta_rubros", "v_ta_rubros", "IDrubro", "DESCRIPCION", "", true},
        {"V_TA_Bancos", "V_TA_Bancos", "V_TA_Bancos", "IDBanco", "DESCRIPCION", "", true},
        {"V_TA_Tareas", "V_TA_Tareas", "V_TA_Tareas", "IDTarea", "DESCRIPCION", "", true},
        {"V_TA_Tecnicos", "V_TA_Tecnicos", "V_TA_Tecnicos", "IDTecnico", "NOMBRE", "", true},
        {"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "IDCOND_CPRA_VTA", "DESCRIPCION", "", true},
        {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "V_TA_TipoArticulo", "IDTIPO", "DESCRIPCION", "", true},
        {"V_TA_Cajas", "V_TA_Cajas", "V_TA_Cajas", "IDCajas", "DESCRIPCION", "", true},
        {"P_TA_TITULOs", "P_TA_TITULOs", "P_TA_TITULOs", "IDTITULO", "Descripcion", "", true},
        {"P_TA_Areas", "P_TA_Areas", "P_TA_Areas", "IDAreas", "Descripcion", "", true},
        {"P_TA_Grupos", "P_TA_Grupos", "P_TA_Grupos", "IDGrupo", "Descripcion", "", true},
        {"P_TA_Funciones", "P_TA_Funciones", "P_TA_Funciones", "IDFunciones", "DESCRIPCION", "", true},
        {"P_MA_Empresas", "P_MA_Empresas", "P_MA_Empresas", "IDEmpresa", "NombreEmpresa", "", true},
        {"TA_TipoArticulo", "TA_TipoArticulo", "TA_TipoArticulo", "IDTIPO", "DESCRIPCION", "", true},
        {"TA_Rubros", "TA_Rubros", "TA_Rubros", "IDRubro", "DESCRIPCION", "", true},
        {"TA_CPRA_VTA", "TA_CPRA_VTA", "TA_CPRA_VTA", "CODIGO", "DESCRIPCION", "", true},
        {"V_MA_ARTICULOS", "V_MA_ARTICULOS", "V_MA_ARTICULOS", "IDARTICULO", "DESCRIPCION", "and SUSPENDIDO = 0", true},
        {"MA_ARTICULOS", "MA_ARTICULOS", "MA_ARTICULOS", "IDARTICULO", "DESCRIPCION", "", true},
        {"MA_CUENTAS_CAJAYBANCO", "MA_CUENTAS", "MA_CUENTAS_CAJAYBANCO", "Codigo", "Descripcion",
         "and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1", true},
        {"MA_CUENTAS", "MA_CUENTAS", "MA_CUENTAS", "Codigo", "Descripcion", " and Dada_De_Baja = 0 ", true},
        {"MA_CONTACTOS", "MA_CONTACTOS", "MA_CONTACTOS", "IdContacto", "Nombre_y_Apellido", "", true},
        {"MA_PROVEEDORES", "MA_PROVEEDORES", "MA_PROVEEDORES", "Codigo", "Razon_Social", "", true},
        {"V_TA_Cpte", "V_TA_Cpte", "VT_TA_Cpte", "Codigo", "Descripcion", "", true},
        {"TC", "TA_COMPROBANTES", "TA_COMPROBANTES", "CODIGO", "DESCRIPCION", "", true},
        {"FIS_TA_PAISES", "TA_PAISES", "TA_PAISES", "CODIGO", "DESCRIPCION", "", true},
        {"FIS_TA_COMPROBANTES_1", "TA_COMPROBANTES", "TA_COMPROBANTES", "CODIGO", "DESCRIPCION", "", true},
        {"SERIE", "VT_MP_PAGOS", "SERIE", "CodigoOpcional", "Descripcion", "", true},
        {"V_TA_FAMILIAS", "V_TA_FAMILIAS", "V_TA_FAMILIAS", "IDFAMILIA", "DESCRIPCION", "", true},
        {"VT_MA_ARTICULOS", "VT_MA_ARTICULOS", "VT_MA_ARTICULOS", "ANTERIOR_COD", "ANTERIOR_DESC",
         "and SUSPENDIDO = 0", true},
        {"MV_STOCK", "MV_STOCK", "MV_STOCK", "ANTERIOR_COD", "ANTERIOR_DESC", "", true},
        {"MV_PROYECTOS", "MV_PROYECTOS", "MV_PROYECTOS", "ID", "ASUNTO", "", true},
        {"[MA_CAMIONES]", "[MA_CAMIONES]", "[MA_CAMIONES]", "Codigo", "nombre", "", true},
        {"NO_EXISTE", "NO_EXISTE", "NO_EXISTE", "ANTERIOR_COD", "ANTERIOR_DESC", "", false},
        {" VT_CLIENTES", "VT_CLIENTES", " VT_CLIENTES", "ANTERIOR_COD", "ANTERIOR_DESC", "and Dada_De_Baja = 0",
         false},
    };
    for (const Caso &k : casos) {
        const ConfiguracionTabla c = configurar(QString::fromUtf8(k.nombre));
        // Every failed check is tagged with the case's name.
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(c.Tabla, QString::fromUtf8(k.tabla));
        EXPECT_EQ(c.TB, QString::fromUtf8(k.tb));
        EXPECT_EQ(c.CampoCodigo, QString::fromUtf8(k.codigo));
        EXPECT_EQ(c.CampoDescripcion, QString::fromUtf8(k.descripcion));
        EXPECT_EQ(c.FiltroAdicional, QString::fromUtf8(k.filtro));
        EXPECT_EQ(c.Resultado, k.resultado);
    }
}

TEST(ReglasDeTablas, LasQueNingunaReglaConoceNoQuedanHalladas)
{
    // FECHA turns on date mode.
    EXPECT_FALSE(configurar(QStringLiteral("V_TA_STATUS")).ReglaHallada);
    EXPECT_FALSE(configurar(QStringLiteral("V_TA_TIPOACEITES")).ReglaHallada);
    EXPECT_TRUE(configurar(QStringLiteral("TA_ESTADOS")).ReglaHallada);
    EXPECT_TRUE(configurar(QStringLiteral("FECHA")).ModoFecha);
}

TEST(ReglasDeTablas, ElCodigoDerivadoConservaLaCajaDelNombre)
{
    // The prefix is replaced by "ID" and the rest keeps its case: V_TA_Rubros gives IDRubro, and
    // V_MA_ARTICULOS gives IDARTICULO.
    EXPECT_EQ(CodigoDerivado(QStringLiteral("V_TA_Rubros"), QStringLiteral("V_TA_")), QStringLiteral("IDRubro"));
    EXPECT_EQ(CodigoDerivado(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_MA_")), QStringLiteral("IDARTICULO"));
}

} // namespace

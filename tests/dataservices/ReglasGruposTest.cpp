// Table keys, group sharing rules, column lists, conditions and literals of the replication.
#include "dataservices/ConexionBaseRemota.h"
#include "dataservices/ModGruposEmp.h"
#include "tests/core/config/BaseAbierta.h"

#include <QDateTime>

namespace {

// Joins the non-empty slots of the eight-slot key array with commas, so a table with no keys
// yields an empty string. For example, {"TC","IDCOMPROBANTE","",…} gives "TC,IDCOMPROBANTE".
QString unidas(const std::array<QString, 8> &claves)
{
    QStringList nombres;
    for (const QString &c : claves)
        if (!c.isEmpty())
            nombres << c;
    return nombres.join(u',');
}

// Each case pairs a table name with its expected keys. Some tables are matched by exact name and
// others by prefix, brackets around the name are accepted, a lower-case name keeps its case in the
// key, and some tables, such as VT_CLIENTES or MV_CHEQUESTERCEROS, get no key at all.
TEST(ClavesDeTabla, ReglasPorNombrePrefijoYListaFinal)
{
    const struct {
        const char *tabla;
        const char *claves;
    } casos[] = {
        {"@ADMIN_MA_CUENTAS", "codigo"},
        {"TA_PAISES", "CODIGO"},
        {"VT_CLIENTES", ""},
        {"V_TA_BANCOS", "IDBANCO"},
        {"V_TA_Tecnicos", "IDTecnico"},
        {"V_TA_Unidad", "IDUnidad"},
        {"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA"},
        {"V_TA_TipoArticulo", "IDTIPO"},
        {"V_TA_Cajas", "IDCajas"},
        {"P_TA_Grupos", "IDGrupo"},
        {"P_MA_Empresas", "IDEmpresa"},
        {"P_TA_IDIOMAS", "IDIDIOMA"},
        {"P_TA_Areas", "IDAreas"},
        {"P_TA_FormasDePago", "IDFormasDePago"},
        {"P_TA_Funciones", "IDFunciones"},
        {"TA_Rubros", "IDRubro"},
        {"TA_Deposito", "IDDeposito"},
        {"TA_TipoArticulo", "IDTIPO"},
        {"V_MA_ARTICULOS", "IDARTICULO"},
        {"MA_ARTICULOS", "IDARTICULO,DESCRIPCION"},
        {"MV_ASIENTOS", "CUENTA,SECUENCIA,TC,SUCURSAL,NUMERO,LETRA,[NUMERO ASIENTO],MES_OPERATIVO"},
        {"ta_config_form", "Formulario,Usuario,TipoObjeto,Nombre"},
        {"TA_CONFIGURACION", "Clave"},
        {"MA_PROVEEDORES", "Codigo,Razon_Social"},
        {"MA_CLIENTES", "Codigo,Codigo_sucursal"},
        {"MA_CUENTASSUC", "CODIGO,SUCURSAL"},
        {"MA_CUENTASADIC", "CODIGO"},
        {"MA_CASH-GRUPO", "CODIGO_CASH"},
        {"MA_POSICIONES", "Codigo"},
        {"[MA_CAJAS]", "Codigo,nombre"},
        {"[MA_OTRA]", ""},
        {"MV_PROYECTOS", "ID,ASUNTO"},
        {"MV_AGENDA", "ID"},
        {"MV_CHEQUESTERCEROS", ""},
        {"V_MA_PRECIOS", "IDLISTA,TipoLista,IDARTICULO"},
        {"v_ta_vendedorescm", "idvendedor"},
        {"V_MV_CPTE", "TC,IDCOMPROBANTE,IDCOMPLEMENTO"},
    };
    // The table name goes into the failure message so that a mismatch points at its case.
    for (const auto &c : casos)
        EXPECT_EQ(unidas(ClavesDeTabla(QString::fromUtf8(c.tabla))), QString::fromUtf8(c.claves)) << c.tabla;
}

// ArmarCondicion pairs values with keys by position and skips a key whose value is empty or
// missing, so IDCOMPLEMENTO never appears here. An extra condition comes first and gets ' WHERE '
// in front unless it already starts with ' where'. The keys follow, joined by AND. With no
// condition and no values the result is empty.
TEST(ArmarCondicion, CondicionAdicionalYValoresDeClave)
{
    const std::array<QString, 8> claves{"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"};
    EXPECT_EQ(ArmarCondicion(claves, {"'FC'", "'0001'"}, QString()), " WHERE TC = 'FC' AND IDCOMPROBANTE = '0001'");
    EXPECT_EQ(ArmarCondicion(claves, {"", "'0001'"}, "A = 1"), " WHERE A = 1 AND IDCOMPROBANTE = '0001'");
    EXPECT_EQ(ArmarCondicion(claves, {"'FC'"}, " where A = 1"), " where A = 1 AND TC = 'FC'");
    EXPECT_EQ(ArmarCondicion(claves, {}, QString()), QString());
}

// Each program name selects which pending flags of V_TA_TPV are set for the given code. 'clientes'
// in lower case still matches, the four article programs share one statement, and an unlisted name
// yields an empty string.
TEST(SentenciaPendientes, SegunElModuloQueCorre)
{
    EXPECT_EQ(SentenciaPendientes("clientes", "'0002'"),
              "UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '0002'");
    EXPECT_EQ(SentenciaPendientes("VENDEDORES", "'0002'"), "UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '0002'");
    for (const char *programa : {"ARTICULOS", "Articulos2", "FICHAS", "FICHAS2"})
        EXPECT_EQ(SentenciaPendientes(programa, "'0002'"),
                  "UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '0002'")
            << programa;
    EXPECT_EQ(SentenciaPendientes("VALDRIX", "'0002'"), QString());
}

// configurar deletes before inserting, so a key holds one row and each call replaces the previous
// value. The key is stored upper-cased in group DATOS, and the third argument goes to ValorAux.
class Reglas : public BaseAbierta {
protected:
    void configurar(const QString &clave, const QString &valor, const QString &aux = QString())
    {
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave.toUpper()));
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux) VALUES "
                                        "('DATOS', '%1', '%2', '%3')")
                             .arg(clave.toUpper(), valor, aux));
    }
};

// Each case gives a value, a column type code and the SQL literal expected. A null value becomes
// NULL while the text 'Null' stays quoted, and apostrophes are doubled. '12,5' under code 6
// becomes 12.5. Code 11 turns true into 1 and 'Falso' or empty text into 0. Code 135 writes the
// date, adding the time when it has one.
TEST_F(Reglas, LiteralesSegunElTipoDeLaColumna)
{
    const struct {
        QVariant valor;
        int tipo;
        const char *literal;
    } casos[] = {
        {QVariant(), 200, "NULL"},
        {QStringLiteral("O'Higgins"), 200, "'O''Higgins'"},
        {QStringLiteral("Null"), 200, "'Null'"},
        {QStringLiteral("12,5"), 6, "12.5"},
        {12.5, 5, "12.5"},
        {42, 3, "42"},
        {true, 11, "1"},
        {QStringLiteral("Falso"), 11, "0"},
        {QString(), 11, "0"},
        {QDate(2025, 3, 9), 135, "'2025-03-09'"},
        {QDateTime(QDate(2025, 3, 9), QTime(10, 5)), 135, "'2025-03-09 10:05:00'"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LiteralReplica(c.valor, c.tipo, gDll), QString::fromUtf8(c.literal)) << c.literal;
}

// Settings pile up across the test because each configurar call replaces only one key. First the
// module is off, then it is on with no table list, then the list sits in ValorAux. Last,
// GRP_CHECKS is read together with the global ParametroAdicional, whose value decides whether the
// '0X1' switches drop MA_CUENTAS.
TEST_F(Reglas, TablaReplicableSegunLaConfiguracion)
{
    EXPECT_FALSE(TablaReplicable("ma_contactos_cuentas")); // GRP_Deshabilitado missing
    configurar("GRP_Deshabilitado", "1");
    EXPECT_FALSE(TablaReplicable("ma_contactos_cuentas"));

    configurar("GRP_Deshabilitado", "0");
    EXPECT_FALSE(TablaReplicable("V_MV_CPTE")); // empty list
    EXPECT_TRUE(TablaReplicable("ma_cuentas_servicios"));

    configurar("GRP_Tablas", "", "A|B");
    EXPECT_TRUE(TablaReplicable("A"));
    EXPECT_FALSE(TablaReplicable("B"));
    EXPECT_TRUE(TablaReplicable("V_MV_CPTE"));
    EXPECT_TRUE(TablaReplicable("@ADMIN_a"));

    configurar("GRP_Tablas", "", "|MA_CUENTAS|");
    configurar("GRP_CHECKS", "0X1");
    ParametroAdicional = "1";
    EXPECT_FALSE(TablaReplicable("MA_CUENTAS"));
    ParametroAdicional = "2";
    EXPECT_TRUE(TablaReplicable("MA_CUENTAS"));
    configurar("GRP_CHECKS", "110");
    EXPECT_FALSE(TablaReplicable("MA_CUENTAS"));
    configurar("GRP_CHECKS", "111");
    EXPECT_FALSE(TablaReplicable("MA_CUENTASADIC")); // the switches never put a table in
}

// VerificaCampos returns the table's columns in catalog order, minus those named in its exclusion
// arguments, and brackets them when the flag is true. It fills tipos with one entry per column,
// hence one comma for two columns. An unknown table gives an empty list and an empty tipos.
TEST_F(Reglas, VerificaCamposEnElOrdenDelCatalogo)
{
    empresa.ejecutar("CREATE TABLE TA_PRUEBA (ID INTEGER, CODIGO VARCHAR(10), IMAGEN BLOB, DESCRIPCION VARCHAR(50))");
    QString tipos;
    EXPECT_EQ(VerificaCampos("TA_PRUEBA", gDll, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", false, tipos, "OBSERVACIONES"),
              "CODIGO,DESCRIPCION");
    EXPECT_EQ(tipos.count(u','), 1);
    EXPECT_EQ(VerificaCampos("TA_PRUEBA", gDll, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", true, tipos, "OBSERVACIONES"),
              "[CODIGO],[DESCRIPCION]");
    EXPECT_EQ(VerificaCampos("NO_EXISTE", gDll, "ID", "", "", "", false, tipos, ""), QString());
    EXPECT_TRUE(tipos.isEmpty());
}

// The three GRP_ settings point at a second test database. ConectarGrupoEmpresas opens gDllGrupos
// from them and returns the server, base and user through its out parameters, and
// reiniciarModGruposEmp resets the module at the end.
TEST_F(Reglas, ConectarGrupoEmpresasConLaConfiguracion)
{
    EmpresaPrueba grupo(QStringLiteral("GRUPO"));
    configurar("GRP_Server", grupo.server());
    configurar("GRP_Base", "GRUPO");
    configurar("GRP_User", "usuario_grupo");
    QString servidor, base, usuario;
    ConectarGrupoEmpresas(servidor, base, usuario);
    EXPECT_TRUE(gDllGrupos.gOpenFlag);
    EXPECT_EQ(servidor, grupo.server());
    EXPECT_EQ(base, "GRUPO");
    EXPECT_EQ(usuario, "usuario_grupo");
    EXPECT_EQ(gDllGrupos.gServidor, grupo.server());
    reiniciarModGruposEmp();
}

} // namespace

/*
 * Tests the SQLite schema scripts and the EmpresaPrueba fixture built from them. They cover
 * creating and refusing to overwrite databases, the fixture's seeded rows and sealed passwords,
 * and the SQL Server–like collation. They also cover view counts, writes through views, the
 * balance view and its query plan, and the layout of the print table. Most tests build a fresh
 * EmpresaPrueba, open its company file with BaseSqlite and compare query results with literal
 * values, so the fixture's data and these numbers must change together. A last pair reads the
 * SQLite and SQL Server script texts and requires the same objects and columns in both.
 */
#include "platform/maker/Credenciales.h"
#include "sql/Schema.h"
#include "tests/sql/BaseSqlite.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/NombreCaso.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Esquema, CreaLaBaseEmpresaYLaDeEstadisticasEnArchivosNuevos)
{
    QTemporaryDir dir;
    const QString empresa = dir.filePath("NUEVA.sqlite");
    const QString estadisticas = dir.filePath(QString::fromLatin1(sqlschema::kBaseEstadisticas) + ".sqlite");
    QString error;
    ASSERT_TRUE(sqlschema::crearBaseEmpresa(empresa, &error)) << error.toStdString();
    ASSERT_TRUE(sqlschema::crearBaseEstadisticas(estadisticas, &error)) << error.toStdString();

    BaseSqlite base(empresa);
    // Each named table or view must appear exactly once in sqlite_master.
    for (const char *objeto : {"TA_CONFIGURACION", "TA_USUARIOS", "MA_CUENTAS", "VT_CLIENTES", "V_TA_UNIDADNEGOCIO",
                               "V_CHEQUESENCARTERA", "V_ChequesEntregados", "V_CHEQUESRECIBIDOS", "V_CHEQUESFIRMADOS",
                               "VT_CHEQUE_TERCERO_SALDO_FECHA", "SS_AC_CUENTAS_DIARIO_CCOSTO", "TA_CONFIG_FORM",
                               "V_TA_TPV", "AUX_MV_CPTE", "AUX_MV_CPTEQR", "V_MV_FALTANTES", "Control_Acceso"})
        EXPECT_EQ(base.entero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(objeto)), 1) << objeto;
    // integrity_check returns the single row 'ok' for an undamaged file.
    EXPECT_EQ(base.texto("PRAGMA integrity_check"), "ok");
    // The statistics database starts empty, with no configuration rows.
    EXPECT_EQ(BaseSqlite(estadisticas).entero("SELECT COUNT(*) FROM TA_CONFIGURACION"), 0);
}

TEST(Esquema, NoPisaUnaBaseExistenteYLoDiceEnCastellano)
{
    EmpresaPrueba empresa;
    // Comparing sizes before and after shows that the refused call did not rewrite the file.
    const qint64 antes = QFileInfo(empresa.companyFile()).size();
    QString error;
    EXPECT_FALSE(sqlschema::crearBaseEmpresa(empresa.companyFile(), &error));
    EXPECT_TRUE(error.startsWith("La base de datos ya existe")) << error.toStdString();
    EXPECT_EQ(QFileInfo(empresa.companyFile()).size(), antes);
    // The fixture's cheques are still readable.
    EXPECT_GT(BaseSqlite(empresa.companyFile()).entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 0);
}

TEST(Esquema, UnaCarpetaInexistenteDaUnErrorClaro)
{
    QString error;
    // A file under a folder that does not exist fails with a message starting 'No se pudo crear'.
    EXPECT_FALSE(sqlschema::crearBaseEmpresa("/no/existe/esta/carpeta/X.sqlite", &error));
    EXPECT_TRUE(error.startsWith("No se pudo crear la base de datos")) << error.toStdString();
}

TEST(Fixture, DejaAmbasBasesJuntasYCumpleLasClavesForaneas)
{
    EmpresaPrueba empresa("PRUEBA");
    // The server string is 'sqlite:' followed by the folder that holds both files.
    EXPECT_EQ(empresa.server(), "sqlite:" + empresa.folder());
    EXPECT_EQ(empresa.companyFile(), empresa.folder() + "/PRUEBA.sqlite");
    EXPECT_EQ(empresa.statsFile(), empresa.folder() + "/" + empresa.statsDbName() + ".sqlite");
    // The statistics database name is 15 characters long.
    EXPECT_EQ(empresa.statsDbName().size(), 15);
    ASSERT_TRUE(QFile::exists(empresa.statsFile()));

    BaseSqlite base(empresa.companyFile());
    EXPECT_EQ(base.filas("PRAGMA foreign_key_check"), QStringList());
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'ADMIN' AND Administrador = 1"), 1);
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR' AND Administrador = 0"), 1);
    // Ten cheques in each state C, D and E, 30 in all; the view counts further down are derived
    // from these.
    EXPECT_EQ(base.filas("SELECT ESTADO, COUNT(*) FROM MV_CHEQUESTERCEROS GROUP BY ESTADO ORDER BY ESTADO"),
              QStringList({"C|10", "D|10", "E|10"}));
    EXPECT_EQ(BaseSqlite(empresa.statsFile()).texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'"), "30");
}

TEST(Fixture, LosNombresConApostrofoYLosCodigosAlineadosQuedanComoLaSuiteLosGuarda)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // Names are stored as O'Higgins and d'angelo. Customer codes are right-aligned in six
    // characters and business units in four.
    EXPECT_EQ(base.texto("SELECT CODIGO FROM VT_CLIENTES WHERE RAZON_SOCIAL = 'O''Higgins'"), "   101");
    EXPECT_EQ(base.texto("SELECT CODIGO FROM VT_CLIENTES WHERE RAZON_SOCIAL = 'd''angelo'"), "   102");
    EXPECT_EQ(base.texto("SELECT CODIGO FROM V_TA_UNIDADNEGOCIO WHERE DESCRIPCION = 'Casa Central'"), "   1");
}

TEST(Fixture, LasClavesQuedanSelladasYSeRecuperan)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    const QString admin = base.texto("SELECT PassWord FROM TA_USUARIOS WHERE NOMBRE = 'ADMIN'");
    // The stored text must not contain the plain password, yet it must decipher back to it.
    EXPECT_FALSE(admin.contains(EmpresaPrueba::kClaveAdmin));
    EXPECT_EQ(maker::descifrarCredencial(admin), EmpresaPrueba::kClaveAdmin);
    EXPECT_EQ(maker::descifrarCredencial(base.texto("SELECT PassWord FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR'")),
              EmpresaPrueba::kClaveOperador);
}

TEST(Fixture, CadaInstanciaEsUnaBaseAparte)
{
    EmpresaPrueba a;
    EmpresaPrueba b;
    // Each instance gets its own folder.
    EXPECT_NE(a.folder(), b.folder());
    a.ejecutar("DELETE FROM MV_CHEQUESTERCEROS");
    // Deleting a's cheques leaves b with its 30.
    EXPECT_EQ(BaseSqlite(b.companyFile()).entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 30);
    // EmpresaPrueba::ejecutar throws on a failing statement, while BaseSqlite::ejecutar returns
    // the message instead.
    EXPECT_THROW(a.ejecutar("INSERT INTO TABLA_QUE_NO_EXISTE VALUES (1)"), std::runtime_error);
}

// The collation makes the text columns compare as SQL Server does: without regard to case and
// ignoring trailing blanks, also for keys.
TEST(Intercalacion, CompararSinMayusculasNiBlancosFinales)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // Both lower case and trailing blanks are ignored in the comparison.
    EXPECT_EQ(base.texto("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'admin'"), "ADMIN");
    EXPECT_EQ(base.texto("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'Admin   '"), "ADMIN");
    base.ejecutar("UPDATE TA_USUARIOS SET NOMBRE = 'ADMIN ' WHERE NOMBRE = 'ADMIN'");
    // The stored value keeps its trailing blank; only comparisons ignore it.
    EXPECT_EQ(base.texto("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'admin'"), "ADMIN ");
    // The fixture stores 'NO' for this key, and the lower-case spelling still finds it.
    EXPECT_EQ(base.texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'usaconsultalike'"), "NO");
    // 'bc' matches the three 'BC' accounts.
    EXPECT_EQ(base.texto("SELECT COUNT(*) FROM MA_CUENTAS WHERE TipoVista = 'bc'"), "3");

    // A key that differs only in case and a trailing blank collides under the unique constraint,
    // and the returned message names it.
    const QString duplicado = base.ejecutar("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('usaConsultaLike ', 'SI')");
    EXPECT_TRUE(duplicado.contains("UNIQUE")) << duplicado.toStdString();
}

// An account written without TipoVista reads blank, so the grid's filter on bank accounts
// (TipoVista <> 'bc') keeps the cheques handed over to it.
TEST(Esquema, UnaCuentaSinTipoVistaQuedaEnBlancoYSusChequesEntregadosSeListan)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // The insert leaves TipoVista out on purpose.
    ASSERT_EQ(base.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('5101', 'Gastos de Fletes')"), QString());
    // '[' || NULL || ']' would read <null>, so '[]' proves that the column holds an empty text.
    EXPECT_EQ(base.texto("SELECT '[' || TipoVista || ']' FROM MA_CUENTAS WHERE CODIGO = '5101'"), "[]");
    // NULL is refused. That matters because a NULL TipoVista would make the <> 'bc' test unknown
    // and drop the account's rows from the grid.
    EXPECT_FALSE(base.ejecutar("UPDATE MA_CUENTAS SET TipoVista = NULL WHERE CODIGO = '5101'").isEmpty());
    // Moving one cheque onto the new account must then put it in the grid's filtered list.
    ASSERT_EQ(base.ejecutar("UPDATE MV_CHEQUESTERCEROS SET CUENTA = '5101' WHERE NROCOMPROBANTEBANCARIO = '0001-11000001'"), QString());
    EXPECT_EQ(base.filas("SELECT V_ChequesEntregados.NROCOMPROBANTEBANCARIO FROM V_ChequesEntregados INNER JOIN  MA_CUENTAS ON  "
                         "V_ChequesEntregados.Cuenta = MA_CUENTAS.CODIGO  WHERE (MA_CUENTAS.TipoVista <> 'bc')  AND CUENTA = '5101'"),
              QStringList{"0001-11000001"});
}

// The balance of a voucher of origin: its amount (of any complement, in sales or purchases) less
// what its applications add up, grouped on the collated keys as SQL Server groups them.
TEST(SaldoAplicacion, ElSaldoEsElImporteMenosLasAplicacionesAgrupadasSinMayusculas)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // Foreign keys are turned off on this connection so that vouchers and applications can name
    // accounts that do not exist; the existing applications are cleared first.
    ASSERT_EQ(base.ejecutar(
                  "PRAGMA foreign_keys = OFF; DELETE FROM MV_APLICACION;"
                  "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE) VALUES"
                  " ('FC', '0009A', 0, 'X', '2025-01-01', 100), ('FC', '0009A', 1, 'X', '2025-01-01', 40),"
                  " ('FC', '0010A', 0, 'X', '2025-01-01', 70);"
                  "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC', '0011B', 'X', '2025-01-01', 300);"
                  "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN,"
                  " IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES"
                  " ('CB', '1', 'CB', '1', 'C1', 'FC', '0009A', '0009', '00000001', 'A', 10),"
                  " ('CB', '2', 'CB', '2', 'c1', 'fc', '0009a', '0009', '00000001', 'a', 5),"
                  " ('CB', '3', 'CB', '3', 'C2', 'FC', '0010A', '0009', '00000002', NULL, 20),"
                  " ('CB', '4', 'CB', '4', 'C2', 'FC', '0010A', '0009', '00000002', NULL, 30),"
                  " ('PG', '5', 'PG', '5', 'P1', 'FCC', '0011B', '0011', '00000003', 'B', 120),"
                  " ('CB', '6', 'CB', '6', 'C1', 'FC', '9999Z', '9999', '00000009', 'Z', 1)"),
              QString());
    // Both complements of 0009A join every application: 100 - (10 + 5) * 2; the one without its
    // voucher has no balance.
    EXPECT_EQ(base.filas("SELECT NUMERO_ORIGEN, CAST(SALDO AS INTEGER) FROM VE_SALDOAPLICACION ORDER BY NUMERO_ORIGEN"),
              QStringList({"00000001|70", "00000002|20", "00000003|180"}));
    // The mixed-case filter still finds the upper-case group through the collation. The other
    // balances: 0010A is 70 - (20 + 30) = 20, and 0011B, a purchase voucher, is 300 - 120 = 180.
    // The application to 9999Z has no voucher and yields no row.
    EXPECT_EQ(base.filas("SELECT CAST(SALDO AS INTEGER) FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = 'Fc' AND "
                         "SUCURSAL_ORIGEN = '0009' AND NUMERO_ORIGEN = '00000001' AND LETRA_ORIGEN = 'a'"),
              QStringList{"70"});
    // Both 0010A applications have a NULL letter; GROUP BY puts NULLs together, so they form one
    // group with balance 20.
    EXPECT_EQ(base.filas("SELECT CAST(SALDO AS INTEGER) FROM VE_SALDOAPLICACION WHERE LETRA_ORIGEN IS NULL"),
              QStringList{"20"});
}

// A receipt looks up the balance of each voucher it applies: the lookup must reach the index of
// the applications instead of adding up every voucher's applications first.
TEST(SaldoAplicacion, BuscarUnComprobanteUsaElIndiceDeLasAplicaciones)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // Each plan row comes back '|'-joined, with SQLite's detail text in the last column.
    const QStringList plan = base.filas(
        "EXPLAIN QUERY PLAN SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = 'FC' AND SUCURSAL_ORIGEN = '0009' "
        "AND NUMERO_ORIGEN = '00000001' AND LETRA_ORIGEN = 'A'");
    const QString texto = plan.join(u'\n');
    // A scan of the applications, whether under the alias a or by table name, would mean that
    // every voucher's applications are summed before the filter.
    EXPECT_FALSE(texto.contains(QRegularExpression("SCAN (a|MV_APLICACION)\\b"))) << texto.toStdString();
    // All four lookup columns must reach IX_MV_APLICACION_ORIGEN, which shows that the filter is
    // pushed inside the view's grouping.
    EXPECT_TRUE(texto.contains("USING INDEX IX_MV_APLICACION_ORIGEN (TCO_ORIGEN=? AND SUCURSAL_ORIGEN=? AND NUMERO_ORIGEN=? "
                               "AND LETRA_ORIGEN=?)"))
        << texto.toStdString();
}

// One count case: a short name for the runner, the counting query and the expected number.
struct ConteoVista
{
    const char *nombre;
    const char *sql;
    long long filas;
};

// Short stable names: the test runner names each case after them.
void PrintTo(const ConteoVista &c, std::ostream *os)
{
    *os << c.nombre;
}

class Vistas : public ::testing::TestWithParam<ConteoVista>
{
};

TEST_P(Vistas, DevuelvenLasFilasDelFixture)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // The query text is printed on failure because the case name alone does not show it.
    EXPECT_EQ(base.entero(QString::fromUtf8(GetParam().sql)), GetParam().filas) << GetParam().sql;
}

// The cheque counts follow from the fixture's 10 cheques in each of three states: 10 in portfolio,
// 20 handed out, 30 income movements and 20 outflows. Each SS_ pair differs by the one
// confidential row.
INSTANTIATE_TEST_SUITE_P(
    Empresa, Vistas,
    ::testing::Values(
        ConteoVista{"EnCartera", "SELECT COUNT(*) FROM V_CHEQUESENCARTERA", 10},
        ConteoVista{"Entregados", "SELECT COUNT(*) FROM V_ChequesEntregados", 20},
        // The grid's second statement leaves out cheques deposited in bank accounts.
        ConteoVista{"EntregadosSinBancos", "SELECT COUNT(*) FROM V_ChequesEntregados INNER JOIN  MA_CUENTAS ON  V_ChequesEntregados.Cuenta = "
                    "MA_CUENTAS.CODIGO  WHERE (MA_CUENTAS.TipoVista <> 'bc') ",
                    10},
        ConteoVista{"Recibidos", "SELECT COUNT(*) FROM V_CHEQUESRECIBIDOS", 30},
        ConteoVista{"RecibidosBancoNoRegistrado", "SELECT COUNT(*) FROM V_CHEQUESRECIBIDOS WHERE BANCO IS NULL", 1},
        ConteoVista{"RecibidosDeUnCliente", "SELECT COUNT(*) FROM V_CHEQUESRECIBIDOS WHERE CUENTAORIGEN = '   101' AND RAZON_SOCIAL = 'O''Higgins'", 6},
        // One movement in for every received cheque, one out for each that left the portfolio.
        ConteoVista{"SaldoIngresos", "SELECT COUNT(*) FROM VT_CHEQUE_TERCERO_SALDO_FECHA WHERE MOVIMIENTO = 'Ingreso'", 30},
        ConteoVista{"SaldoEgresos", "SELECT COUNT(*) FROM VT_CHEQUE_TERCERO_SALDO_FECHA WHERE MOVIMIENTO = 'Egreso' "
                                    "AND IMPORTE < 0", 20},
        ConteoVista{"Firmados", "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS", 30},
        ConteoVista{"FirmadosConciliados", "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE NOT FechaConc IS NULL", 10},
        ConteoVista{"FirmadosRechazados", "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE TJ_Autorizo = '1'", 10},
        ConteoVista{"FirmadosDeUnBanco", "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE BANCO = 'Banco de Galicia'", 9},
        ConteoVista{"ClientesActivos", "SELECT COUNT(*) FROM VT_CLIENTES WHERE Dada_De_Baja = 0", 4},
        ConteoVista{"Proveedores", "SELECT COUNT(*) FROM VT_PROVEEDORES", 2},
        ConteoVista{"Bancos", "SELECT COUNT(*) FROM V_TA_BANCOS", 4},
        ConteoVista{"UnidadesNegocio", "SELECT COUNT(*) FROM V_TA_UNIDADNEGOCIO", 3},
        ConteoVista{"Tareas", "SELECT COUNT(*) FROM V_TA_TAREAS", 2},
        ConteoVista{"CuentasBancoCheques", " SELECT COUNT(*) FROM MA_CUENTAS WHERE (MEDIODEPAGO = 'CH' AND TIPOVISTA = 'BC') ", 2},
        // Confidential rows are missing from the SS_ views only.
        ConteoVista{"SsCuentas", "SELECT (SELECT COUNT(*) FROM MA_CUENTAS) - (SELECT COUNT(*) FROM SS_MA_CUENTAS)", 1},
        ConteoVista{"SsDepositos", "SELECT (SELECT COUNT(*) FROM V_TA_DEPOSITO) - (SELECT COUNT(*) FROM SS_V_TA_DEPOSITO)", 1},
        ConteoVista{"SsFamilias", "SELECT (SELECT COUNT(*) FROM V_TA_FAMILIAS) - (SELECT COUNT(*) FROM SS_V_TA_FAMILIAS)", 1},
        ConteoVista{"SsCajas", "SELECT (SELECT COUNT(*) FROM V_TA_CAJAS) - (SELECT COUNT(*) FROM SS_V_TA_CAJAS)", 1},
        ConteoVista{"SsAsientos", "SELECT (SELECT COUNT(*) FROM MV_ASIENTOS) - (SELECT COUNT(*) FROM SS_MV_ASIENTOS)", 1},
        ConteoVista{"SsCuentasDiario", "SELECT (SELECT COUNT(*) FROM AC_CUENTASDIARIO) - (SELECT COUNT(*) FROM SS_AC_CUENTASDIARIO)", 1},
        ConteoVista{"SsCuentasDiarioCcosto", "SELECT (SELECT COUNT(*) FROM AC_CUENTASDIARIO_CCOSTO) - (SELECT COUNT(*) FROM SS_AC_CUENTAS_DIARIO_CCOSTO)", 1}),
    [](const ::testing::TestParamInfo<ConteoVista> &i) { return nombreDeCaso(i.index, i.param.nombre); });

// A statement written through a view's name reaches the table under it.
struct EscrituraVista
{
    const char *nombre;
    const char *sentencia;
    // A query on the underlying table whose text result must equal esperado.
    const char *control;
    const char *esperado;
};

void PrintTo(const EscrituraVista &e, std::ostream *os)
{
    *os << e.nombre;
}

class EscrituraPorVista : public ::testing::TestWithParam<EscrituraVista>
{
};

TEST_P(EscrituraPorVista, LlegaALaTablaDeAbajo)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // The write goes through the view's name; any error message fails the case before the check
    // runs.
    const QString error = base.ejecutar(QString::fromUtf8(GetParam().sentencia));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(base.texto(QString::fromUtf8(GetParam().control)), QString::fromUtf8(GetParam().esperado));
}

// Some checks read columns the statement did not set, so they also pin the defaults the tables
// fill in, such as CLEARING for a new bank and the flags of a new point of sale.
INSTANTIATE_TEST_SUITE_P(
    Empresa, EscrituraPorVista,
    ::testing::Values(
        EscrituraVista{"InsertaBanco", "INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('015', 'ICBC')",
                       "SELECT DESCRIPCION || '|' || CLEARING FROM TA_BANCOS WHERE IDBANCO = '015'", "ICBC|48"},
        EscrituraVista{"ActualizaBanco", "UPDATE V_TA_BANCOS SET DESCRIPCION = 'BNA' WHERE IDBANCO = '011'",
                       "SELECT DESCRIPCION FROM TA_BANCOS WHERE IDBANCO = '011'", "BNA"},
        EscrituraVista{"BorraBanco", "DELETE FROM V_TA_BANCOS WHERE IDBANCO = '285'", "SELECT COUNT(*) FROM TA_BANCOS", "3"},
        EscrituraVista{"InsertaUnidad", "INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   4', 'Depósito Norte')",
                       "SELECT DESCRIPCION FROM TA_UNIDADNEGOCIO WHERE CODIGO = '   4'", "Depósito Norte"},
        EscrituraVista{"InsertaSucursalCliente", "INSERT INTO VT_CLIENTES (CODIGO, Codigo_sucursal, RAZON_SOCIAL) VALUES ('   105', 1, 'Los Álamos Sur')",
                       "SELECT COUNT(*) || '|' || MAX(Codigo_sucursal) FROM MA_CLIENTES WHERE CODIGO = '   105'", "2|1"},
        EscrituraVista{"DocumentoCliente", "INSERT INTO VT_CLIENTES (CODIGO, Codigo_sucursal, RAZON_SOCIAL, NUMERO_DOCUMENTO) VALUES ('   104', 1, 'Muñoz Sur', '30123456')",
                       "SELECT NUMERO_DOCUMENTO FROM MA_CLIENTES WHERE RAZON_SOCIAL = 'Muñoz Sur'", "30123456"},
        EscrituraVista{"CambiaDocumentoCliente", "UPDATE VT_CLIENTES SET NUMERO_DOCUMENTO = '20999888' WHERE CODIGO = '   102'",
                       "SELECT NUMERO_DOCUMENTO FROM MA_CLIENTES WHERE CODIGO = '   102'", "20999888"},
        EscrituraVista{"BajaCliente", "UPDATE VT_CLIENTES SET Dada_De_Baja = 1 WHERE CODIGO = '   101'",
                       "SELECT Dada_De_Baja FROM MA_CLIENTES WHERE CODIGO = '   101'", "1"},
        EscrituraVista{"InsertaProveedor", "INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL) VALUES ('4101', 'Proveedor Ventas')",
                       "SELECT RAZON_SOCIAL FROM MA_PROVEEDORES WHERE CODIGO = '4101'", "Proveedor Ventas"},
        EscrituraVista{"ConectaPuntoVenta", "UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '0002'",
                       "SELECT CONECTADO FROM TA_TPV WHERE CODIGO = '0002'", "1"},
        EscrituraVista{"PendientesPuntoVenta", "UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '0002'",
                       "SELECT PEND_CLIENTES || PEND_PROVEEDORES || PEND_TABLAS FROM TA_TPV", "110"},
        EscrituraVista{"InsertaPuntoVenta", "INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION) VALUES ('0003', 'Córdoba')",
                       "SELECT CONECTADO || PEND_PRECIOS FROM TA_TPV WHERE CODIGO = '0003'", "00"},
        EscrituraVista{"InsertaCaja", "INSERT INTO V_TA_CAJAS (IDCajas, DESCRIPCION, CUENTA) VALUES ('2', 'Caja Rosario', '1001')",
                       "SELECT DESCRIPCION FROM SS_V_TA_CAJAS WHERE IDCajas = '2'", "Caja Rosario"},
        EscrituraVista{"InsertaDeposito", "INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('   2', 'Depósito Rosario')",
                       "SELECT Descripcion FROM TA_DEPOSITO WHERE IdDeposito = '   2'", "Depósito Rosario"},
        EscrituraVista{"BorraFamilia", "DELETE FROM V_TA_FAMILIAS WHERE IdFamilia = 'res'", "SELECT COUNT(*) FROM TA_FAMILIAS", "1"},
        EscrituraVista{"AuditoriaAccion", " INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,"
                       "SYSTEMUSER,Proceso,ProcesoLote,Cuenta) VALUES ('','',0,'A','12/12/2026 10:00:00','ADMIN','PC1',"
                       "'Intento de inicio de sesion fallido','VALDRIX ','','')",
                       "SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES", "Intento de inicio de sesion fallido"},
        EscrituraVista{"Faltante", "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('12/12/2026 10:00',"
                       "'TOR-0001','Tornillo','ADMIN')",
                       "SELECT IdArticulo FROM V_MV_FALTANTES", "TOR-0001"}),
    [](const ::testing::TestParamInfo<EscrituraVista> &i) { return nombreDeCaso(i.index, i.param.nombre); });

// The receipt copies are inserted by position; the column order of the print table carries them.
TEST(TablaImpresion, LaCopiaPorPosicionCaeEnSusColumnas)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    // Only some columns are named; the rest take their defaults.
    ASSERT_EQ(base.ejecutar("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA9, "
                            "Encabezado) VALUES ('CB', 'PC1|ANA', '1', '0001000001234X', 0, 'uno', 'nueve', 'enc')"),
              QString());
    const QStringList columnas = base.filas("SELECT name FROM pragma_table_info('AUX_MV_CPTE')");
    ASSERT_GE(columnas.size(), 19);
    // Seccion sits between TIPO and IDCOMPROBANTE, and Encabezado and PieDePagina sit at positions
    // 14 and 15, ahead of COLUMNA9 to COLUMNA11. Moving any of them shifts every value in a copy
    // by position.
    EXPECT_EQ(columnas.mid(0, 6), QStringList({"TC", "USUARIO", "TIPO", "Seccion", "IDCOMPROBANTE", "IDCOMPLEMENTO"}));
    EXPECT_EQ(columnas.mid(14, 5), QStringList({"Encabezado", "PieDePagina", "COLUMNA9", "COLUMNA10", "COLUMNA11"}));
}

} // namespace

namespace {

// The text of a script; a script that cannot be read makes the test fail with its path.
QString textoDelGuion(const QString &ruta)
{
    QFile f(ruta);
    // ADD_FAILURE records the failure without returning; readAll on the unopened file then gives
    // an empty text, so the caller carries on with nothing.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no se pudo leer " << ruta.toStdString();
    return QString::fromUtf8(f.readAll());
}

QStringList objetosDelGuion(const QString &ruta)
{
    const QString texto = textoDelGuion(ruta);
    QStringList nombres;
    // Captures the kind and the name after CREATE, so 'CREATE VIEW V_X AS' gives 'VIEW V_X'.
    const QRegularExpression crear(QStringLiteral(R"(CREATE\s+(TABLE|VIEW|TRIGGER|INDEX)\s+(\w+))"));
    for (auto it = crear.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        nombres << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    // Sorting makes the comparison independent of the order of statements in each script.
    nombres.sort();
    return nombres;
}

// Column names of every table of a script, in order: "TABLE: col, col, ...".
QStringList columnasDelGuion(const QString &ruta)
{
    const QString texto = textoDelGuion(ruta);
    QStringList tablas;
    // Matches lazily up to a line holding only ');', so each body stops at its own closing line;
    // DotMatchesEverything lets '.' cross the line breaks.
    const QRegularExpression crear(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+)\s*\((.*?)\n\);)"),
                                   QRegularExpression::DotMatchesEverythingOption);
    // A column line is indented and holds a name followed by a word.
    const QRegularExpression columna(QStringLiteral(R"(^\s+(\w+)\s+\w)"));
    for (auto it = crear.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        QStringList columnas;
        for (const QString &linea : m.captured(2).split(u'\n')) {
            const auto c = columna.match(linea);
            // Constraint lines have the same shape, so they are dropped by their first keyword,
            // compared without regard to case.
            if (c.hasMatch() && c.captured(1).compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) != 0
                && c.captured(1).compare(QLatin1String("FOREIGN"), Qt::CaseInsensitive) != 0
                && c.captured(1).compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) != 0
                && c.captured(1).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) != 0)
                columnas << c.captured(1);
        }
        tablas << m.captured(1) + QStringLiteral(": ") + columnas.join(QStringLiteral(", "));
    }
    // Tables are sorted by name, but each table's columns keep their declared order.
    tablas.sort();
    return tablas;
}

// The SQL Server scripts are not run here; they must at least hold the same objects.
TEST(GuionesSqlServer, TienenLosMismosObjetosQueLosDeSQLite)
{
    const QString sql = QStringLiteral(VALDRIX_SQL_DIR);
    for (const char *base : {"empresa.sql", "estadisticas.sql"}) {
        const QStringList sqlite = objetosDelGuion(sql + "/sqlite/" + base);
        EXPECT_GT(sqlite.size(), 0) << base;
        // The SQL Server script must yield exactly the same sorted kinds and names.
        EXPECT_EQ(objetosDelGuion(sql + "/sqlserver/" + base), sqlite) << base;
    }
}

// The tables of both engines keep the same columns in the same order.
TEST(GuionesSqlServer, TienenLasMismasColumnasQueLosDeSQLite)
{
    const QString sql = QStringLiteral(VALDRIX_SQL_DIR);
    for (const char *base : {"empresa.sql", "estadisticas.sql"}) {
        const QStringList sqlite = columnasDelGuion(sql + "/sqlite/" + base);
        EXPECT_GT(sqlite.size(), 0) << base;
        // Joining into one text makes a mismatch print both full lists.
        EXPECT_EQ(columnasDelGuion(sql + "/sqlserver/" + base).join(u'\n').toStdString(), sqlite.join(u'\n').toStdString())
            << base;
    }
}

} // namespace

// Every replication marks each point of sale it reaches: a mark the point already has leaves
// the file as it is, and a new mark is written.
TEST(PuntosDeVenta, UnaMarcaQueYaTieneNoEscribeNada)
{
    EmpresaPrueba empresa;
    BaseSqlite base(empresa.companyFile());
    const QString marca = QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '0002'");
    ASSERT_EQ(base.ejecutar(marca), QString());
    // total_changes() counts the rows changed on this connection so far.
    const int antes = base.texto(QStringLiteral("SELECT total_changes()")).toInt();
    // Setting CONECTADO to the value it already holds changes no row, so the count stays the same.
    ASSERT_EQ(base.ejecutar(marca), QString());
    EXPECT_EQ(base.texto(QStringLiteral("SELECT total_changes()")).toInt(), antes);
    ASSERT_EQ(base.ejecutar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '20261213' WHERE CODIGO = '0002'")),
              QString());
    // A real change counts exactly one row.
    EXPECT_EQ(base.texto(QStringLiteral("SELECT total_changes()")).toInt(), antes + 1);
    // CONECTADO 0 and the new date concatenate to '020261213'.
    EXPECT_EQ(base.texto(QStringLiteral("SELECT CONECTADO || ULTIMA_DETECCION FROM TA_TPV WHERE CODIGO = '0002'")),
              QStringLiteral("020261213"));
    // a text that differs from the stored one only in letter case is still written
    ASSERT_EQ(base.ejecutar(QStringLiteral("UPDATE V_TA_TPV SET DESCRIPCION = UPPER(DESCRIPCION) WHERE CODIGO = '0002'")),
              QString());
    // COLLATE BINARY shows that the upper-case text was actually stored, which the case-blind
    // collation could not show.
    EXPECT_EQ(base.texto(QStringLiteral("SELECT DESCRIPCION = UPPER(DESCRIPCION) COLLATE BINARY FROM TA_TPV WHERE CODIGO = '0002'")),
              QStringLiteral("1"));
}

/*
 * Tests the demo database generator and the command-line program built on it. Each generator test
 * creates the company and statistics databases in a fresh temporary folder with the small
 * quantities from pocas. It then opens the company file with BaseSqlite and checks counts, states,
 * date ranges, balances and cross references in SQL. huella hashes a sample of the generated rows
 * so that whole runs can be compared by seed. The ProgramaDemo tests start the executable as a
 * process and check its exit code, its output and the files it leaves.
 */
#include "platform/maker/Credenciales.h"
#include "sql/DemoData.h"
#include "sql/Schema.h"
#include "tests/sql/BaseSqlite.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/Plazo.h"

namespace {

// Keeps each run small and fast; the seed is the value that LaMismaSemillaDaLosMismosDatos checks
// drives the generated data.
demo::Opciones pocas(quint32 semilla = 7)
{
    demo::Opciones op;
    op.clientes = 20;
    op.chequesRecibidos = 400;
    op.chequesPropios = 120;
    op.semilla = semilla;
    return op;
}

// Returns the company file in the folder: the base name plus .sqlite, with DEMO as the default
// name.
QString archivo(const QTemporaryDir &dir, const QString &base = "DEMO")
{
    return dir.filePath(base + ".sqlite");
}

// Dates enter as days before today, so that the sum holds for a run on any day.
QByteArray huella(const QString &file)
{
    BaseSqlite base(file);
    // Only the first 60 received cheques, the first 30 own cheques and all customers feed the
    // hash. FECHA enters as days before today and VENCIMIENTO as days after FECHA. The last column
    // is 1 or 0 according to whether FechaConc is unset.
    const QStringList filas = base.filas(
        "SELECT NROCOMPROBANTEBANCARIO, CUENTAORIGEN, IdBanco, IMPORTE, ESTADO, CUENTA, "
        "  CAST(julianday('now', 'localtime', 'start of day') - julianday(FECHA) AS INT), "
        "  CAST(julianday(VENCIMIENTO) - julianday(FECHA) AS INT), FechaConc IS NULL "
        "FROM MV_CHEQUESTERCEROS ORDER BY ID LIMIT 60");
    const QStringList propios = base.filas(
        "SELECT CUENTA, NROCOMPROBANTEBANCARIO, CUENTADESTINO, IMPORTE, TJ_Autorizo FROM MV_CHEQUESPROPIOS ORDER BY ID LIMIT 30");
    const QStringList clientes = base.filas("SELECT CODIGO, RAZON_SOCIAL, CUIT FROM VT_CLIENTES ORDER BY CODIGO");
    // The three lists are joined with newlines and hashed with SHA-256; the hash is returned as
    // hex text so that a mismatch prints readably.
    return QCryptographicHash::hash((filas + propios + clientes).join('\n').toUtf8(), QCryptographicHash::Sha256).toHex();
}

TEST(Demo, LaMismaSemillaDaLosMismosDatos)
{
    // Folders a and b use seed 7 and folder c uses seed 8, so both the repeat and the difference
    // can be checked.
    QTemporaryDir a, b, c;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(a.path(), "DEMO", pocas(), &error)) << error.toStdString();
    ASSERT_TRUE(demo::crearBaseDemo(b.path(), "DEMO", pocas(), &error)) << error.toStdString();
    ASSERT_TRUE(demo::crearBaseDemo(c.path(), "DEMO", pocas(8), &error)) << error.toStdString();

    // One text holding the three table counts and the sum of received amounts in hundredths.
    const QString conteo = "SELECT (SELECT COUNT(*) FROM MV_CHEQUESTERCEROS) || '|' || (SELECT COUNT(*) FROM MV_CHEQUESPROPIOS)"
                           " || '|' || (SELECT COUNT(*) FROM VT_CLIENTES) || '|' || (SELECT SUM(IMPORTE * 100) FROM MV_CHEQUESTERCEROS)";
    EXPECT_EQ(BaseSqlite(archivo(a)).texto(conteo), BaseSqlite(archivo(b)).texto(conteo));
    EXPECT_EQ(huella(archivo(a)), huella(archivo(b)));
    // A different seed must change the sample, which proves the hash actually responds to the
    // seed.
    EXPECT_NE(huella(archivo(a)), huella(archivo(c)));
}

TEST(Demo, CantidadesEstadosYFechasComoSePidieron)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    // foreign_key_check lists each row whose reference does not resolve, so an empty list means
    // none are broken.
    EXPECT_EQ(base.filas("PRAGMA foreign_key_check"), QStringList());
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 400);
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MV_CHEQUESPROPIOS"), 120);
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM VT_CLIENTES"), 20);

    // Every state is there, each with its own kind of destination.
    EXPECT_GT(base.entero("SELECT COUNT(*) FROM V_CHEQUESENCARTERA"), 0);
    EXPECT_GT(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS WHERE ESTADO = 'E'"), 0);
    EXPECT_GT(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS WHERE ESTADO = 'D' AND FechaConc IS NOT NULL"), 0);
    // Counts mismatches between state and account kind: an 'E' cheque must sit on a 'PR' account
    // and a 'D' cheque on a 'BC' account.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS c JOIN MA_CUENTAS m ON m.CODIGO = c.CUENTA "
                          "WHERE (c.ESTADO = 'E' AND m.TipoVista <> 'PR') OR (c.ESTADO = 'D' AND m.TipoVista <> 'BC')"),
              0);
    // Only 'D' cheques may carry FechaConc.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS WHERE FechaConc IS NOT NULL AND ESTADO <> 'D'"), 0);
    // Exit must not come before entry, FechaConc not before exit, and due date not before entry. A
    // row with a NULL date gives an unknown comparison and is not counted.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS WHERE FHEGRESO < FECHA OR FechaConc < FHEGRESO OR VENCIMIENTO < FECHA"), 0);
    EXPECT_GT(base.entero("SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE FechaConc IS NOT NULL"), 0);
    EXPECT_GT(base.entero("SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE FechaConc IS NULL AND TJ_Autorizo = '0'"), 0);

    // Two years ending today.
    const QDate hoy = QDate::currentDate();
    // The four dates come back as one '|'-joined text and are split again below.
    const QStringList rango = base.texto("SELECT MIN(FECHA) || '|' || MAX(FECHA) || '|' || MAX(FHEGRESO) || '|' || MAX(FechaConc) "
                                         "FROM MV_CHEQUESTERCEROS").split('|');
    ASSERT_EQ(rango.size(), 4);
    // The earliest cheque lies between 730 and 600 days ago: within two years, and near their
    // start.
    EXPECT_GE(QDate::fromString(rango[0], Qt::ISODate), hoy.addDays(-730));
    EXPECT_LT(QDate::fromString(rango[0], Qt::ISODate), hoy.addDays(-600));
    // The latest entry is no later than today and falls within the last 60 days.
    EXPECT_LE(QDate::fromString(rango[1], Qt::ISODate), hoy);
    EXPECT_GT(QDate::fromString(rango[1], Qt::ISODate), hoy.addDays(-60));
    EXPECT_LE(QDate::fromString(rango[2], Qt::ISODate), hoy);
    EXPECT_LE(QDate::fromString(rango[3], Qt::ISODate), hoy);
}

TEST(Demo, RecibosYOrdenesDePagoConSuAsientoYLoQueAplican)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    // With pocas there are 20 'CB' vouchers and 5 'OPG' vouchers.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CB'"), 20);
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'OPG'"), 5);
    // Every voucher's entry balances and applies its whole amount.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM (SELECT TC, NUMERO FROM MV_ASIENTOS WHERE TC IN ('CB', 'OPG') "
                          "GROUP BY TC, NUMERO HAVING SUM(DEBE) <> SUM(HABER))"),
              0);
    // A voucher's amount must equal the sum of the applications that point back to it through
    // TC_PRINT and IDCOMPROBANTE_PRINT.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_MV_CPTE c WHERE c.TC IN ('CB', 'OPG') AND c.IMPORTE <> "
                          "(SELECT SUM(IMPORTE) FROM MV_APLICACION a WHERE a.TC_PRINT = c.TC AND a.IDCOMPROBANTE_PRINT = c.IDCOMPROBANTE)"),
              0);
    // Every 'FC' origin is left with exactly 5000: the first invoice is 15000 and its receipt
    // applies 10000, as the next test spells out.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM VE_SALDOAPLICACION WHERE SALDO <> 5000 AND TCO_ORIGEN = 'FC'"), 0);
}

// The invoices the receipts apply are whole vouchers: the customer's name, tax id and VAT
// condition, the AFIP code of an "A" invoice and lines that add up to the amount; the receipts
// and what they apply are as they always were.
TEST(Demo, LasFacturasQueAplicanLosRecibosTienenClienteCodigoYLineas)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    QStringList facturas, recibos;
    for (int i = 0; i < 20; ++i) {
        // An invoice id is '0001', then the number 100 + i zero-padded to eight digits, then 'A';
        // for i = 0 that gives '000100000100A'.
        const QString factura = QStringLiteral("0001%1A").arg(100 + i, 8, 10, QLatin1Char('0'));
        // The expected row holds the id, the amount 15000 + 750·i, the same sum from its lines,
        // AFIP code 1, and 1 when name, CUIT and VAT condition all match the customer.
        facturas << QStringLiteral("%1|%2|%2|1|1").arg(factura).arg(15000 + 750 * i);
        // Receipt i is number 200 + i with letter X and applies its whole 10000 + 750·i to invoice
        // i. For i = 0 that gives '000100000200X|10000|000100000100A|10000'.
        recibos << QStringLiteral("0001%1X|%2|%3|%2").arg(200 + i, 8, 10, QLatin1Char('0')).arg(10000 + 750 * i).arg(factura);
    }
    // The LIKE prefix covers numbers 100 to 199 of point 0001. Joining only the branch-0 customer
    // row makes each invoice match once.
    EXPECT_EQ(base.filas("SELECT v.IDCOMPROBANTE, CAST(v.IMPORTE AS INT), (SELECT CAST(SUM(i.TOTAL) AS INT) FROM V_MV_CPTEINSUMOS i "
                         "WHERE i.TC = v.TC AND i.IDCOMPROBANTE = v.IDCOMPROBANTE), v.CODCPTEAFIP, "
                         "v.NOMBRE = c.RAZON_SOCIAL AND v.DOCUMENTOTIPO = 'CUIT' AND v.DOCUMENTONUMERO = c.CUIT "
                         "AND v.CONDICIONIVA = c.CONDIVA FROM V_MV_CPTE v JOIN MA_CLIENTES c ON c.CODIGO = v.CUENTA "
                         "AND c.Codigo_sucursal = 0 WHERE v.TC = 'FC' AND v.IDCOMPROBANTE LIKE '0001000001%' ORDER BY v.IDCOMPROBANTE"),
              facturas);
    EXPECT_EQ(base.filas("SELECT v.IDCOMPROBANTE, CAST(v.IMPORTE AS INT), a.IDCOMPROBANTE_ORIGEN, CAST(a.IMPORTE AS INT) "
                         "FROM V_MV_CPTE v JOIN MV_APLICACION a ON a.TC_PRINT = v.TC AND a.IDCOMPROBANTE_PRINT = v.IDCOMPROBANTE "
                         "WHERE v.TC = 'CB' ORDER BY v.IDCOMPROBANTE"),
              recibos);
}

TEST(Demo, UsuariosClientesYConfiguracionQueLeeElArranque)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    // Exactly two users, each with its administrator flag.
    EXPECT_EQ(base.filas("SELECT NOMBRE, Administrador FROM TA_USUARIOS ORDER BY NOMBRE"), QStringList({"ADMIN|1", "OPERADOR|0"}));
    // Passwords are stored enciphered; descifrarCredencial must turn them back into the demo
    // constants.
    EXPECT_EQ(maker::descifrarCredencial(base.texto("SELECT PassWord FROM TA_USUARIOS WHERE NOMBRE = 'ADMIN'")), demo::kClaveAdmin);
    EXPECT_EQ(maker::descifrarCredencial(base.texto("SELECT PassWord FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR'")),
              demo::kClaveOperador);
    // Names with apostrophes are stored as written; inside SQL the quote is doubled, as in
    // 'D''ANGELO%'.
    EXPECT_EQ(base.texto("SELECT RAZON_SOCIAL FROM VT_CLIENTES WHERE CODIGO = '   101'"), "O'Higgins Materiales S.A.");
    EXPECT_EQ(base.texto("SELECT CODIGO FROM VT_CLIENTES WHERE RAZON_SOCIAL LIKE 'D''ANGELO%'"), "   102");
    // Every customer code has six characters and starts with a blank, so codes are right-aligned
    // like '   101'.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM VT_CLIENTES WHERE length(CODIGO) <> 6 OR CODIGO NOT LIKE ' %'"), 0);
    EXPECT_EQ(base.texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'UsaConsultaLike'"), "SI");
    EXPECT_EQ(base.texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CFondo'"), "16774118");
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_TA_UNIDADNEGOCIO"), 3);

    // The statistics database sits next to the company file, under the shared name
    // kBaseEstadisticas.
    const QString stats = dir.filePath(QString::fromLatin1(sqlschema::kBaseEstadisticas) + ".sqlite");
    EXPECT_EQ(BaseSqlite(stats).texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'"), "45");
}

TEST(Demo, TablasDeLaCajaDeBusquedaConLasImputacionesDeUnMotivo)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM TA_ESTADOS"), 3);
    // Motive '   1' has one input for each of the eight VAT conditions, '   1' through '   8'.
    EXPECT_EQ(base.filas("SELECT CondIva FROM V_TA_INPUT_VENTAS WHERE IdMotivoVta = '   1' ORDER BY CondIva"),
              QStringList({"   1", "   2", "   3", "   4", "   5", "   6", "   7", "   8"}));
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_TA_INPUT_COMPRAS"), 8);
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM TA_TAREAS WHERE USUARIO = 'ADMIN' AND TAREA = 'D010301'"), 1);
}

// More customers than fit below the first supplier code: the suppliers move past the
// customers, and every account code keeps one right-aligned width.
TEST(Demo, MuchosClientesNoChocanConLosProveedores)
{
    QTemporaryDir dir;
    demo::Opciones op = pocas();
    // Customers start at 101, so 2500 of them end at 101 + 2500 - 1 = 2600, past the 2001 where
    // suppliers start with the quantities from pocas.
    op.clientes = 2500;
    op.chequesRecibidos = 50;
    op.chequesPropios = 10;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", op, &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    EXPECT_EQ(base.texto("SELECT MIN(CODIGO) || '|' || MAX(CODIGO) || '|' || COUNT(*) FROM MA_CLIENTES"), "   101|  2600|2500");
    // In that case the 250 suppliers start at 3001, and both ranges keep the six-character width.
    EXPECT_EQ(base.texto("SELECT MIN(CODIGO) || '|' || MAX(CODIGO) || '|' || COUNT(*) FROM MA_PROVEEDORES"), "  3001|  3250|250");
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM MA_CUENTAS WHERE TipoVista IN ('CL', 'PR') AND (length(CODIGO) <> 6 OR CODIGO NOT LIKE ' %')"), 0);
    EXPECT_EQ(base.filas("PRAGMA foreign_key_check"), QStringList());

    QTemporaryDir pocos;
    ASSERT_TRUE(demo::crearBaseDemo(pocos.path(), "DEMO", pocas(), &error)) << error.toStdString();
    // With 20 customers, suppliers keep their usual first code.
    EXPECT_EQ(BaseSqlite(archivo(pocos)).texto("SELECT MIN(CODIGO) FROM MA_PROVEEDORES"), "  2001");
}

TEST(Demo, NoReemplazaUnaBaseExistenteYConservaLaDeEstadisticas)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    const QString stats = dir.filePath(QString::fromLatin1(sqlschema::kBaseEstadisticas) + ".sqlite");
    // The statistics setting is changed so that the later calls can show it was kept rather than
    // rewritten.
    BaseSqlite(stats).ejecutar("UPDATE TA_CONFIGURACION SET Valor = '90'");

    // A second call with the same name fails and leaves the first database with its 400 cheques.
    EXPECT_FALSE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error));
    EXPECT_TRUE(error.startsWith("La base de datos ya existe")) << error.toStdString();
    EXPECT_EQ(BaseSqlite(archivo(dir)).entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 400);

    // A second company in the same folder shares the statistics database.
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "OTRA", pocas(), &error)) << error.toStdString();
    EXPECT_EQ(BaseSqlite(stats).texto("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'"), "90");
}

TEST(Demo, CantidadesInvalidasSeRechazanSinCrearNada)
{
    QTemporaryDir dir;
    demo::Opciones op = pocas();
    // One customer is not an accepted quantity: the call fails with a message and leaves no
    // company file.
    op.clientes = 1;
    QString error;
    EXPECT_FALSE(demo::crearBaseDemo(dir.path(), "DEMO", op, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archivo(dir)));
}

// The exit code and the combined output of one run of the program.
struct Corrida
{
    int codigo;
    QString salida;
};

// An empty working folder makes QProcess inherit the current one. The wait is bounded by the
// shared time limit, and stderr follows stdout so that checks find a message on either stream.
Corrida correr(const QStringList &args, const QString &carpetaDeTrabajo = QString())
{
    QProcess p;
    p.setWorkingDirectory(carpetaDeTrabajo);
    p.start(QStringLiteral(VALDRIX_DEMO_EXE), args);
    p.waitForFinished(plazo::kProgramaMs);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

TEST(ProgramaDemo, CreaRechazaYReemplazaConForzar)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath("demo");
    // Options come before the folder: 80 cheques and 10 customers.
    Corrida r = correr({"--cheques", "80", "--clientes", "10", carpeta});
    ASSERT_EQ(r.codigo, 0) << r.salida.toStdString();
    EXPECT_EQ(BaseSqlite(carpeta + "/DEMO.sqlite").entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 80);
    EXPECT_TRUE(QFileInfo::exists(carpeta + "/" + QString::fromLatin1(sqlschema::kBaseEstadisticas) + ".sqlite"));

    // Run again with only the folder, the program refuses, mentions that the base exists and
    // leaves the 80 cheques.
    r = correr({carpeta});
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.salida.contains("ya existe")) << r.salida.toStdString();
    EXPECT_EQ(BaseSqlite(carpeta + "/DEMO.sqlite").entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 80);

    // --forzar replaces the existing base, so the count becomes 30.
    r = correr({"--forzar", "--cheques", "30", "--clientes", "10", carpeta});
    ASSERT_EQ(r.codigo, 0) << r.salida.toStdString();
    EXPECT_EQ(BaseSqlite(carpeta + "/DEMO.sqlite").entero("SELECT COUNT(*) FROM MV_CHEQUESTERCEROS"), 30);
}

TEST(ProgramaDemo, ConUnaCarpetaRelativaDiceLaRutaQueEscribio)
{
    QTemporaryDir dir;
    // The folder is relative and is resolved against the working folder passed to the process.
    const Corrida r = correr({"--cheques", "4", "--clientes", "2", "sub/demo"}, dir.path());
    ASSERT_EQ(r.codigo, 0) << r.salida.toStdString();
    const QString empresa = QDir(dir.path()).absoluteFilePath("sub/demo/DEMO.sqlite");
    const QString estadisticas = QDir(dir.path()).absoluteFilePath(
        "sub/demo/" + QString::fromLatin1(sqlschema::kBaseEstadisticas) + ".sqlite");
    ASSERT_TRUE(QFileInfo::exists(empresa));
    // The output names each file by its absolute path, each on a line of its own.
    EXPECT_TRUE(r.salida.contains("creada: " + empresa + "\n")) << r.salida.toStdString();
    EXPECT_TRUE(r.salida.contains("estadísticas: " + estadisticas + "\n")) << r.salida.toStdString();
}

TEST(ProgramaDemo, ArgumentosMalosDanErrorEnCastellano)
{
    QTemporaryDir dir;
    // The cases are: no arguments, a count that is not a number, one customer, an unknown option,
    // and two folders. Each must fail and print the usage text.
    for (const QStringList &args : {QStringList{}, QStringList{"--cheques", "muchos", dir.path()}, QStringList{"--clientes", "1", dir.path()},
                                    QStringList{"--desconocida", dir.path()}, QStringList{dir.path(), "otra"}}) {
        const Corrida r = correr(args);
        EXPECT_NE(r.codigo, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.salida.contains("Uso: valdrix-demo")) << r.salida.toStdString();
    }
    // None of the rejected runs left a database in the folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("DEMO.sqlite")));
}

} // namespace

namespace {

TEST(Demo, TraeUnPedidoDeRestauranteParaLasComanderasYLasCotizacionesDelDia)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    EXPECT_EQ(base.texto("SELECT TRANSPORTE || '|' || IDVENDEDOR FROM V_MV_CPTE WHERE TC = 'PE'"), "12|7");
    // Four of the order's lines are articles whose TALLEDEFAULT contains C.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS i JOIN V_MA_ARTICULOS a ON a.IDARTICULO = i.IDARTICULO "
                          "WHERE i.TC = 'PE' AND a.TALLEDEFAULT LIKE '%C%'"),
              4);
    // Three of its lines have no prepared quantity.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'PE' AND CANTIDADPREPARADA IS NULL"), 3);
    // Exactly two rates are dated today in local time, so they are generated relative to the day
    // of the run.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM TA_COTIZACION WHERE date(FECHA_HORA) = date('now', 'localtime')"), 2);
}

} // namespace

namespace {

// The vouchers the templates print: every entry balances, the payment applies its whole amount,
// the electronic notes carry their CAE and the order's lines fall into its two sections by family.
TEST(Demo, TraeUnComprobanteDeCadaFamiliaParaImprimir)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), "DEMO", pocas(), &error)) << error.toStdString();
    BaseSqlite base(archivo(dir));
    // Lists the vouchers with ID above 1100 in ID order, each with its line count, which pins both
    // their order and their number of lines.
    EXPECT_EQ(base.filas("SELECT TC || '|' || IDCOMPROBANTE || '|' || (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS i "
                         "WHERE i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE) FROM V_MV_CPTE c WHERE ID > 1100 ORDER BY ID"),
              QStringList({"NC|000100000045A|1", "ND|000100000012A|1", "RM|000100000310R|2", "OT|000100000077X|0",
                           "NP|000100000120X|3", "NCPE|000100000005X|0", "PG|000100000400X|0",
                           "RM|000100000311X|1"}));
    // One electronic voucher each for FC, NC and ND, each with its CAE.
    EXPECT_EQ(base.filas("SELECT TC || '|' || CAE FROM V_MV_CPTE_ELECTRONICOS ORDER BY TC"),
              QStringList({"FC|74123456789012", "NC|74234567890123", "ND|74345678901234"}));
    // Requiring SUM(DEBE) > 0 keeps an empty entry from passing as balanced; both 'NCPE' and 'PG'
    // must qualify.
    EXPECT_EQ(base.entero("SELECT COUNT(*) FROM (SELECT TC FROM MV_ASIENTOS WHERE TC IN ('NCPE', 'PG') "
                          "GROUP BY TC HAVING SUM(DEBE) = SUM(HABER) AND SUM(DEBE) > 0)"),
              2);
    // The payment applies its full 100000, and its four withholdings add up to 5250.
    EXPECT_EQ(base.entero("SELECT SUM(IMPORTE) FROM MV_APLICACION WHERE TC_PRINT = 'PG'"), 100000);
    EXPECT_EQ(base.entero("SELECT RetGan_Importe + RetIVA_importe + RETIBR_Importe + retsuss_importe FROM V_MV_CPTE "
                          "WHERE TC = 'PG'"),
              5250);
    // UNION ALL keeps both counts in order even when they are equal: 2 tasks and 3 journal rows
    // for 'OT'.
    EXPECT_EQ(base.filas("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE TC = 'OT' UNION ALL "
                         "SELECT COUNT(*) FROM V_MV_DIARIOS WHERE TC = 'OT'"),
              QStringList({"2", "3"}));
    // The kitchen section names two families, the bar section one.
    EXPECT_EQ(base.filas("SELECT s.CLAVE || '|' || i.IDARTICULO FROM TA_CONFIGURACION s "
                         "JOIN V_MA_ARTICULOS a ON (',' || REPLACE(substr(s.ValorAux, 1, instr(s.ValorAux, '|') - 1), ' ', '') "
                         "|| ',') LIKE '%,' || a.IDRUBRO || ',%' "
                         "JOIN V_MV_CPTEINSUMOS i ON i.IDARTICULO = a.IDARTICULO AND i.TC = 'NP' "
                         "WHERE s.CLAVE LIKE 'NPS_IMPRESION_%' ORDER BY s.CLAVE, i.ID"),
              QStringList({"NPS_IMPRESION_BARRA|BEB-03", "NPS_IMPRESION_COCINA|PAN-01", "NPS_IMPRESION_COCINA|FIA-02"}));
}

} // namespace

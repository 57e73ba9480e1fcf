// Texts the database object composes: confidential views, literals, lookup and code statements,
// name helpers and field-type tests.
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class Textos : public ::testing::Test {
protected:
    void SetUp() override { reiniciarModuloCompartido(); }
    void TearDown() override
    {
        reiniciarModuloCompartido();
        // Regional settings apply to the whole process. Restoring the default here stops the
        // comma-decimal settings some tests install from changing number and date formatting in
        // later tests.
        vb::setRegional(vb::RegionalSettings());
    }
    // gtest builds a new fixture object for each TEST_F, so every test starts from a fresh DB_Dll.
    // Tests then set gConnString and gEsAdmin directly to pick the engine and the administrator
    // path.
    DB_Dll db;
};

} // namespace

TEST_F(Textos, VistasConfidencialesParaQuienNoEsAdministrador)
{
    // Confidentiality is on and gEsAdmin is left unset, so SS_TSinonimos redirects the listed
    // tables to SS_ names and strips @Admin_ markers regardless of case. Each case pairs an input
    // with its exact expected output.
    SSConfidencialidad = true;
    const struct {
        const char *entrada;
        const char *salida;
    } casos[] = {
        {"SELECT * FROM MA_CUENTAS WHERE CODIGO = '1'", "SELECT * FROM SS_MA_CUENTAS WHERE CODIGO = '1'"},
        {"SELECT * FROM @Admin_MA_CUENTAS WHERE CODIGO = '1'", "SELECT * FROM MA_CUENTAS WHERE CODIGO = '1'"},
        // the six forms of the accounts table, and a name at the end that is left alone
        {"select x from (ma_cuentas a) where ma_cuentas.codigo=1 and {MA_CUENTAS.DESCRIPCION} ,MA_CUENTAS.x",
         "select x from (SS_MA_CUENTAS a) where SS_MA_CUENTAS.codigo=1 and {SS_MA_CUENTAS.DESCRIPCION} ,SS_MA_CUENTAS.x"},
        {"SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
        {"SELECT * FROM\tMA_CUENTAS\tWHERE 1=1", "SELECT * FROM\tMA_CUENTAS\tWHERE 1=1"},
        // a marker anywhere keeps every accounts reference on the table, others still go to views
        {"SELECT * FROM MA_CUENTAS C JOIN V_TA_CAJAS K ON K.CUENTA = C.CODIGO JOIN @ADMIN_TA_BANCOS B ON 1=1",
         "SELECT * FROM MA_CUENTAS C JOIN SS_V_TA_CAJAS K ON K.CUENTA = C.CODIGO JOIN TA_BANCOS B ON 1=1"},
        {"SELECT * FROM SS_MA_CUENTAS JOIN @admin_X ON 1=1", "SELECT * FROM MA_CUENTAS JOIN X ON 1=1"},
        {"SELECT * FROM AC_CUENTASDIARIO A, AC_CUENTASDIARIO_CCOSTO B",
         "SELECT * FROM SS_AC_CUENTASDIARIO A, SS_AC_CUENTAS_DIARIO_CCOSTO B"},
        {"SELECT * FROM V_TA_DEPOSITO D JOIN V_TA_FAMILIAS F ON 1=1 JOIN (MV_ASIENTOS.x)",
         "SELECT * FROM SS_V_TA_DEPOSITO D JOIN SS_V_TA_FAMILIAS F ON 1=1 JOIN (SS_MV_ASIENTOS.x)"},
    };
    // Each case pins which neighbours trigger a rewrite. The names may follow a space, '(', '.',
    // '{' or ','. A name that ends the text, or is bounded by tabs, stays put. The view name is
    // not always SS_ plus the table name: AC_CUENTASDIARIO_CCOSTO becomes
    // SS_AC_CUENTAS_DIARIO_CCOSTO. An SS_ name returns to its table when a marker is present.
    for (const auto &c : casos)
        EXPECT_EQ(db.SS_TSinonimos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
    // the rewriting is idempotent
    EXPECT_EQ(db.SS_TSinonimos(db.SS_TSinonimos(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE 1=1"))),
              QStringLiteral("SELECT * FROM SS_MA_CUENTAS WHERE 1=1"));
}

TEST_F(Textos, AsientosSinConfidencialidadNoReescribenNadaYAdministradorSoloQuitaMarcadores)
{
    // With the flag off, MV_ASIENTOS is left alone while MA_CUENTAS is still redirected. Markers
    // are removed either way.
    SSConfidencialidad = false;
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C WHERE @Admin_X=1")),
              QStringLiteral("SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C WHERE X=1"));
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE 1=1")),
              QStringLiteral("SELECT * FROM SS_MA_CUENTAS WHERE 1=1"));
    // For an administrator, tables stay on their real names and only the marker is stripped.
    db.gEsAdmin = true;
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM MA_CUENTAS JOIN @ADMIN_V_TA_CAJAS ON 1=1")),
              QStringLiteral("SELECT * FROM MA_CUENTAS JOIN V_TA_CAJAS ON 1=1"));
}

TEST_F(Textos, DepositosYFamiliasQuedanComoEstanParaLosProgramasDeStock)
{
    // The application name applies to the whole process, so it is saved here and put back at the
    // end. EXPECT_EQ does not abort the test on failure, so the restore always runs.
    const QString nombre = QCoreApplication::applicationName();
    // Under "fichastock" V_TA_DEPOSITO keeps its table name. Under "ListaPrecios" V_TA_FAMILIAS
    // does. The other view is redirected in each case.
    QCoreApplication::setApplicationName(QStringLiteral("fichastock"));
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM V_TA_DEPOSITO D, V_TA_FAMILIAS F")),
              QStringLiteral("SELECT * FROM V_TA_DEPOSITO D, SS_V_TA_FAMILIAS F"));
    QCoreApplication::setApplicationName(QStringLiteral("ListaPrecios"));
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM V_TA_DEPOSITO D, V_TA_FAMILIAS F")),
              QStringLiteral("SELECT * FROM SS_V_TA_DEPOSITO D, V_TA_FAMILIAS F"));
    QCoreApplication::setApplicationName(nombre);
}

TEST_F(Textos, SQLValueConComaDecimalEscribePuntoYDuplicaApostrofos)
{
    // The comma is the decimal separator here, so any SQL number written with a dot shows the
    // conversion happened rather than the regional format.
    vb::setRegional(vb::RegionalSettings{u',', u'.', QStringLiteral("dd/MM/yyyy")});
    const struct {
        QVariant valor;
        const char *tipo;
        const char *esperado;
    } casos[] = {
        {1234.5, "@", "1234.5"},
        {0, "@", "0"},
        {QVariant(), "@", "0"},
        {1.234567, "@", "1.2346"},
        {QStringLiteral("1234,5"), "@", "1234.5"},
        {QVariant::fromValue(vb::Importe::fromText(QStringLiteral("-12,25"))), "@", "-12.25"},
        {QStringLiteral("ABC"), "'", "'ABC'"},
        {QStringLiteral("O'Higgins"), "'", "'O''Higgins'"},
        {QVariant(), "'", "NULL"},
        {10, "", "10"},
        {2.5, "", "2.5"},
        {QVariant(), "", "NULL"},
        {QStringLiteral(" con blancos "), "'", "' con blancos '"},
        {QStringLiteral("''"), "'", "''''''"},
        {QStringLiteral("'a'b'"), "'", "'''a''b'''"},
    };
    // Worked cases follow. A null value gives 0 for "@" and NULL otherwise. 1.234567 rounds to
    // four decimals, 1.2346. The text "1234,5" is read with the regional comma. With "'", blanks
    // are kept inside the quotes and each apostrophe is doubled: "''" becomes four apostrophes,
    // wrapped in two more, six in all.
    for (const auto &c : casos) {
        EXPECT_EQ(db.SQLValue(c.valor, QString::fromLatin1(c.tipo)).toString(), QString::fromLatin1(c.esperado))
            << c.valor.toString().toStdString() << " " << c.tipo;
        // SQLValue2 must agree with SQLValue on every case.
        EXPECT_EQ(db.SQLValue2(c.valor, QString::fromLatin1(c.tipo)), db.SQLValue(c.valor, QString::fromLatin1(c.tipo)));
    }
}

TEST_F(Textos, FechasSegunElMotorDeLaConexion)
{
    // The date format follows gConnString. A SQL Server provider gives compact yyyyMMdd. A Server
    // value beginning with sqlite: gives ISO dashes. An Oracle provider gives a TO_DATE call.
    // FechaSQL adds HH:mm:ss when a time is present.
    const QDate fecha(2024, 1, 31);
    db.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =EMPRESA;");
    EXPECT_EQ(db.SQLValue(fecha, QStringLiteral("'")).toString(), QStringLiteral("'20240131'"));
    EXPECT_EQ(db.FechaSQL(QDateTime(fecha, QTime(8, 5, 0))), QStringLiteral("'20240131 08:05:00'"));
    db.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/tmp/x;Database =EMPRESA;");
    EXPECT_EQ(db.SQLValue(fecha, QStringLiteral("'")).toString(), QStringLiteral("'2024-01-31'"));
    db.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=a;Password=b;");
    EXPECT_EQ(db.FechaSQL(fecha), QStringLiteral("TO_DATE('2024-01-31','YYYY-MM-DD')"));
}

TEST_F(Textos, PruebasDeTipoADO)
{
    // The codes are fixed by the expected results alone. 6 counts as currency but not numeric, 131
    // is numeric but 139 is not, and numeric strings are accepted. A non-numeric string such as
    // "fecha" tests false.
    EXPECT_EQ(db.ADOComilla(135), QStringLiteral("'"));
    EXPECT_EQ(db.ADOComilla(200), QStringLiteral("'"));
    EXPECT_EQ(db.ADOComilla(3), QString());
    EXPECT_FALSE(db.ADONumeric(6));
    EXPECT_TRUE(db.ADOCurrency(6));
    EXPECT_TRUE(db.adodate(QStringLiteral("7")));
    EXPECT_TRUE(db.ADOText(QStringLiteral("203")));
    EXPECT_TRUE(db.ADONumeric(131));
    EXPECT_FALSE(db.ADONumeric(139));
    EXPECT_TRUE(db.ADOBoolean(11));
    EXPECT_FALSE(db.adodate(QStringLiteral("fecha")));
}

TEST_F(Textos, SentenciasDeLasBusquedasEnTabla)
{
    vb::setRegional(vb::RegionalSettings{u',', u'.', QStringLiteral("dd/MM/yyyy")});
    // A SQL Server connection string makes the statements carry with(nolock). The expected strings
    // fix every space, so any whitespace change in the builders breaks them.
    db.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =EMPRESA;");
    const QString T = QStringLiteral("VT_CLIENTES");
    const QString C = QStringLiteral("RAZON_SOCIAL");
    // Type 8 quotes the value and doubles its apostrophe. Type 3 keeps the leading digits, so
    // "12abc" gives 12. An empty value for type 5 gives 0. A type 7 date is trimmed and turned
    // from dd/MM/yyyy into '20240131'. A non-empty condition replaces the value test.
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QStringLiteral("O'Higgins"), C, 8, QString()),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE RAZON_SOCIAL ='O''Higgins'"));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QStringLiteral("12abc"), QStringLiteral("CONDIVA"), 3, QString()),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE CONDIVA = 12"));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QString(), QStringLiteral("CONDIVA"), 5, QString()),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE CONDIVA = 0"));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QStringLiteral(" 31/01/2024 "), QStringLiteral("ALTA"), 7, QString()),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE ALTA = '20240131' "));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QString(), C, 8, QStringLiteral("CODIGO = '1'")),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE CODIGO = '1'"));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QString(), C, 8, QStringLiteral("x where CODIGO = '1'")),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   x where CODIGO = '1'"));
    EXPECT_EQ(SentenciaExisteEnTablaST(db, T, QString(), C, 8, QStringLiteral("WHERE CODIGO = '1'")),
              QStringLiteral("SELECT * FROM VT_CLIENTES with(nolock)   WHERE WHERE CODIGO = '1'"));

    // This builder adds TOP 1. A type 8 value is trimmed and compared against
    // LTRIM(RTRIM(column)). Type 4 writes 2.5 with a dot despite the comma regional setting. Type
    // 12 inserts the value unquoted.
    EXPECT_EQ(SentenciaExisteEnTabla(db, T, QStringLiteral(" O'Higgins "), C, 8, QString()),
              QStringLiteral("SELECT TOP 1  * FROM VT_CLIENTES with(nolock)  WHERE LTRIM(RTRIM(RAZON_SOCIAL)) ='O''Higgins'"));
    EXPECT_EQ(SentenciaExisteEnTabla(db, T, QStringLiteral("2.5"), QStringLiteral("SALDO"), 4, QString()),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE SALDO = 2.5"));
    EXPECT_EQ(SentenciaExisteEnTabla(db, T, QStringLiteral("X"), C, 12, QString()),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE RAZON_SOCIAL = X"));
    EXPECT_EQ(SentenciaExisteEnTabla(db, T, QString(), C, 8, QStringLiteral("a = 1")),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE a = 1"));

    // The type is given either as a quote string or as a code. The two text cases fix the trimmed
    // and untrimmed comparisons. A condition is appended after AND, keeping its own blanks.
    EXPECT_EQ(SentenciaDatosTabla(db, T, QStringLiteral(" O'Higgins "), C, QStringLiteral("'"), QString(), true),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE LTRIM(RTRIM(RAZON_SOCIAL)) ='O''Higgins' "));
    EXPECT_EQ(SentenciaDatosTabla(db, T, QStringLiteral("A"), C, 8, QStringLiteral("UNegocio = '1'"), false),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE RAZON_SOCIAL ='A'  AND UNegocio = '1'"));
    EXPECT_EQ(SentenciaDatosTabla(db, T, QStringLiteral("31/01/2024"), QStringLiteral("ALTA"), 7, QString(), false),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE ALTA = '20240131' "));
    EXPECT_EQ(SentenciaDatosTabla(db, T, QStringLiteral("7"), QStringLiteral("CONDIVA"), 3, QStringLiteral(" x=1 "), false),
              QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE CONDIVA = 7 AND  x=1 "));
}

TEST_F(Textos, SentenciasDeLosCodigos)
{
    // An empty string and a null pointer must behave alike: neither adds a WHERE clause.
    const QVariant vacia{QString()};
    const QVariant cond(QStringLiteral("  UNegocio = '1' "));
    EXPECT_EQ(SentenciaBuscaMaximo(QStringLiteral("T"), QStringLiteral("C"), nullptr),
              QStringLiteral("SELECT MAX(C) AS MAYOR FROM T"));
    EXPECT_EQ(SentenciaBuscaMaximo(QStringLiteral("T"), QStringLiteral("C"), &vacia),
              QStringLiteral("SELECT MAX(C) AS MAYOR FROM T"));
    // The condition is trimmed before WHERE is added. The minimum statement carries with(nolock)
    // even without a connection to inspect.
    EXPECT_EQ(SentenciaBuscaMaximo(QStringLiteral("T"), QStringLiteral("C"), &cond),
              QStringLiteral("SELECT MAX(C) AS MAYOR FROM T WHERE UNegocio = '1'"));
    EXPECT_EQ(SentenciaBuscaMinimo(QStringLiteral("T"), QStringLiteral("C"), nullptr),
              QStringLiteral("SELECT MIN(C) AS MENOR FROM T  with(nolock) "));
    EXPECT_EQ(SentenciaBuscaMinimo(QStringLiteral("T"), QStringLiteral("C"), &cond),
              QStringLiteral("SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE UNegocio = '1'"));
    // A condition made only of blanks is dropped. Otherwise it is appended untrimmed after "WHERE
    // ".
    EXPECT_EQ(SentenciaBuscaUltimoCodigo(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("   ")),
              QStringLiteral("SELECT MAX(C) AS MAYOR FROM T"));
    EXPECT_EQ(SentenciaBuscaUltimoCodigo(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral(" a=1 ")),
              QStringLiteral("SELECT MAX(C) AS MAYOR FROM T WHERE  a=1 "));
}

TEST_F(Textos, AyudasDeNombres)
{
    QString nombre = QStringLiteral("dbo.CLIENTES");
    // stSTF splits at a dot. true returns the part after it; false returns the part before it.
    EXPECT_EQ(db.stSTF(nombre, true), QStringLiteral("CLIENTES"));
    EXPECT_EQ(db.stSTF(nombre, false), QStringLiteral("dbo"));
    QString largo = QStringLiteral("EMPRESA.dbo.CLIENTES");
    // With three parts, false returns everything after the first dot and also writes that back
    // into the argument.
    EXPECT_EQ(db.stSTF(largo, false), QStringLiteral("dbo.CLIENTES"));
    EXPECT_EQ(largo, QStringLiteral("dbo.CLIENTES"));
    // StripFileName returns the folder without its final backslash, and an empty string when there
    // is no folder.
    EXPECT_EQ(db.StripFileName(QStringLiteral("C:\\Datos\\Empresa\\base.mdb")), QStringLiteral("C:\\Datos\\Empresa"));
    EXPECT_EQ(db.StripFileName(QStringLiteral("base.mdb")), QString());
    EXPECT_EQ(db.StripConnect(QStringLiteral("CLIENTES ->SRV")), QStringLiteral("CLIENTES"));
    EXPECT_EQ(db.StripConnect(QStringLiteral("CLIENTES->SRV")), QStringLiteral("CLIENTE"));
    EXPECT_EQ(db.AddBrackets(QStringLiteral("Mi Tabla")), QStringLiteral("[Mi Tabla]"));
    // AddBrackets leaves an already bracketed name unchanged instead of nesting the brackets.
    EXPECT_EQ(db.AddBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("[Mi Tabla]"));
    EXPECT_EQ(db.StripBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("Mi Tabla"));
}

// The keyword searches of the statement rules find what a search without regard to case finds,
// for any needle: markers with "@" and "_", letters that fold to ASCII (Kelvin sign, long s),
// accented needles.
TEST(TextoSQL, LasBusquedasSinMayusculasHallanLoQueHallaUnaBusquedaGeneral)
{
    const struct {
        const char *texto;
        const char *buscado;
        int desde;
    } casos[] = {
        {"SELECT * FROM @ADMIN_MV_ASIENTOS", "@Admin_", 0},
        {"select x from t with(NOLOCK)", "nolock", 0},
        {"select x from t with(noloc\u212A)", "NOLOCK", 0},
        {"\u017Felect 1", "SELECT", 0},
        {"INSERT INTO T VALUES ('Año')", "año", 0},
        {"abcabc", "BC", 2},
        {"abc", "abcd", 0},
        {"`@`", "@", 0},
        {"BEGIN TRAN", "tran", 9},
        {"", "x", 0},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const QString buscado = QString::fromUtf8(c.buscado);
        // QString::indexOf with Qt::CaseInsensitive is the reference. Every case must give the
        // same position, including -1 for empty text, a needle longer than the text, or a start
        // past the last match ("tran" from 9 in "BEGIN TRAN").
        const qsizetype esperado = texto.indexOf(buscado, c.desde, Qt::CaseInsensitive);
        EXPECT_EQ(textosql::posicion(texto, buscado, c.desde), int(esperado)) << c.texto << " / " << c.buscado;
        // contiene takes no start position, so it is only compared for cases searching from 0.
        if (c.desde == 0)
            EXPECT_EQ(textosql::contiene(texto, buscado), esperado >= 0) << c.texto << " / " << c.buscado;
    }
    // The marker inside the quoted literal '@Admin_x' must survive, while both uses outside quotes
    // are removed.
    EXPECT_EQ(textosql::reemplazarFueraDeLiterales(QStringLiteral("SELECT '@Admin_x', @ADMIN_MA_CUENTAS.CODIGO FROM @admin_MA_CUENTAS"),
                                                  QStringLiteral("@Admin_"), QString()),
              QStringLiteral("SELECT '@Admin_x', MA_CUENTAS.CODIGO FROM MA_CUENTAS"));
}

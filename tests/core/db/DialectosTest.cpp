// The Oracle rewriting of the database object and the embedded engine's dialect pass.
#include "core/db/DB_Dll.h"
#include "core/db/DialectoSQLite.h"
#include "core/db/ModuloCompartido.h"
#include "platform/vb/Regional.h"
#include "startup/ConfiguracionRegional.h"

#include <gtest/gtest.h>

namespace {

// ORACLE_Dicc rewrites only when the object's connection text names Oracle;
// SinOracleEnLaCadenaNadaCambia shows a SQLOLEDB text leaving every statement unchanged.
const QString kOracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=E;Password=E;");

// Each test gets a reset shared module, day-first regional settings and a local DB_Dll whose
// connection text is the Oracle one.
class Oracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first keeps shared state left by other tests, such as gDll's connection text,
        // out of these tests.
        reiniciarModuloCompartido();
        // The short date "dd/MM/yyyy" is what makes the '31/01/2024' literals below read as dates.
        vb::setRegional(vb::RegionalSettings{u',', u'.', QStringLiteral("dd/MM/yyyy")});
        db.gConnString = kOracle;
    }
    void TearDown() override
    {
        reiniciarModuloCompartido();
        // Default settings are restored so later suites do not inherit the day-first format set
        // here or per case in the date test.
        vb::setRegional(vb::RegionalSettings());
    }
    // A DB_Dll of its own, apart from the shared gDll, so ORACLE_Dicc sees only the fixture's
    // connection text.
    DB_Dll db;
};

} // namespace

TEST_F(Oracle, ReglasDeReescritura)
{
    // Expected rewrites: TOP n is removed and ROWNUM <= n is added, joined with AND after an
    // existing WHERE, or as a new WHERE placed before ORDER BY or GROUP BY; LEN becomes LENGTH in
    // any case and with a space before the parenthesis; brackets become double quotes; a quoted
    // date literal gets TO_DATE, while 'Perez' and an existing TO_DATE are left alone; = ''
    // becomes IS NULL. The spacing in the expected text is exactly what the rewrite leaves.
    const struct {
        const char *entrada;
        const char *salida;
    } casos[] = {
        {"len", "LENGTH"},
        {"Len", "LENGTH"},
        {"SELECT TOP 10 * FROM T WHERE A = 1 ORDER BY B",
         "SELECT  * FROM T WHERE A = 1    AND ROWNUM <= 10  ORDER BY B"},
        {"SELECT TOP 10 * FROM T ORDER BY B", "SELECT  * FROM T    WHERE ROWNUM <= 10  ORDER BY B"},
        {"SELECT TOP 5 A, COUNT(*) FROM T GROUP BY A", "SELECT  A, COUNT(*) FROM T    WHERE ROWNUM <= 5  GROUP BY A "},
        // a column holding the letters "top" before TOP splits there
        {"SELECT laptop , x FROM T", "SELECT lap x FROM T  WHERE ROWNUM <= ,  "},
        {"SELECT A FROM T WHERE LEN(A) > 2 AND  LEN (B) = 1", "SELECT A FROM T WHERE LENGTH(A) > 2 AND  LENGTH(B) = 1"},
        {"SELECT [Razon Social] FROM T", "SELECT \"Razon Social\" FROM T"},
        {"SELECT * FROM T WHERE F >= '31/01/2024' AND G < '31/01/2024' AND N = 'Perez'",
         "SELECT * FROM T WHERE F >= TO_DATE('31/01/2024','DD/MM/YYYY') AND G < TO_DATE('31/01/2024','DD/MM/YYYY') AND N = 'Perez'"},
        {"SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')",
         "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"SELECT CHARINDEX('a', B) FROM T", "SELECT InStr('a', B) FROM T"},
        {"SELECT CONVERT(NVARCHAR, F, 103) FROM T", "SELECT TO_CHAR( F, 'DD/MM/YYYY') FROM T"},
        {"SELECT CONVERT(INT, A) FROM T", "SELECT TO_NUMBER( A) FROM T"},
        {"SELECT * FROM T WHERE A = '' AND B=''", "SELECT * FROM T WHERE A  IS NULL  AND B IS NULL "},
        {"SELECT SUBSTRING(A,1,2), ISNULL(B,0) FROM T with(nolock)",
         "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T with(nolock)"},
    };
    // The input is streamed on failure so the failing row is named.
    for (const auto &c : casos)
        EXPECT_EQ(db.ORACLE_Dicc(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
}

// A date literal is read as the system reads a date text, whatever the desktop: a two-digit year
// 00-29 is this century; day and month in the desktop's order, written back day first.
TEST_F(Oracle, UnaFechaConAnioDeDosCifrasEsDeEsteSiglo)
{
    // Each case sets the desktop's regional settings, then checks the literal in the statement:
    // en_US reads "12/14/26" month first, giving 14 Dec 2026 written "14/12/2026"; "30" is past
    // 29, so 1930; de_DE keeps its dots; a trailing time is dropped; '1-2' is not taken for a
    // date.
    const struct {
        vb::RegionalSettings escritorio;
        const char *literal;
        const char *fecha;
    } casos[] = {
        {vb::RegionalSettings(), "14/12/26", "14/12/2026"},
        {RegionalDeLocale(QLocale(QStringLiteral("es_AR"))), "14/12/26", "14/12/2026"},
        {RegionalDeLocale(QLocale(QStringLiteral("es_AR"))), "14/12/30", "14/12/1930"},
        {RegionalDeLocale(QLocale(QStringLiteral("en_US"))), "12/14/26", "14/12/2026"},
        {RegionalDeLocale(QLocale(QStringLiteral("de_DE"))), "14.12.26", "14.12.2026"},
        {vb::RegionalSettings(), "14/12/26 10:30:00", "14/12/2026"},
    };
    for (const auto &c : casos) {
        // Set per case; TearDown puts the default back.
        vb::setRegional(c.escritorio);
        const QString sentencia = QStringLiteral("SELECT * FROM T WHERE F <= '%1' AND N = '1-2'").arg(QString::fromLatin1(c.literal));
        // Compared as std::string so gtest prints both texts, with the desktop's short date format
        // to tell the failing case.
        EXPECT_EQ(db.ORACLE_Dicc(sentencia).toStdString(),
                  QStringLiteral("SELECT * FROM T WHERE F <= TO_DATE('%1','DD/MM/YYYY') AND N = '1-2'")
                      .arg(QString::fromLatin1(c.fecha))
                      .toStdString())
            << c.escritorio.shortDate.toStdString();
    }
}

TEST_F(Oracle, SinOracleEnLaCadenaNadaCambia)
{
    // A SQL Server provider: TOP, brackets, the date literal and len must all come back untouched.
    db.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =E;");
    const QString s = QStringLiteral("SELECT TOP 10 [A] FROM T WHERE F = '31/01/2024'");
    EXPECT_EQ(db.ORACLE_Dicc(s), s);
    EXPECT_EQ(db.ORACLE_Dicc(QStringLiteral("len")), QStringLiteral("len"));
}

// AdaptaSQLOracle goes by gDll's connection text, not the fixture's db: while gDll is reset the
// statement is unchanged, although db is set to Oracle.
TEST_F(Oracle, AdaptaSQLOracleMiraLaConexionPrincipal)
{
    const QString s = QStringLiteral("SELECT TOP 20 * FROM Control_Acceso");
    EXPECT_EQ(AdaptaSQLOracle(s), s);
    gDll.gConnString = kOracle;
    EXPECT_EQ(AdaptaSQLOracle(s), QStringLiteral("SELECT  *  FROM Control_Acceso WHERE ROWNUM <=  20 "));
    // Upper-case LEN becomes LENGTH here too.
    EXPECT_EQ(AdaptaSQLOracle(QStringLiteral("LEN")), QStringLiteral("LENGTH"));
}

// No fixture: nothing is set before these calls. Expected: TOP n becomes LIMIT n at the end of its
// own SELECT, inside a subquery's parentheses too; TOP 100 PERCENT is dropped with no limit;
// with(nolock), dbo and company prefixes go; DELETE gains FROM; text inside quotes is kept; ISNULL
// becomes ifnull and string + becomes ||; CHARINDEX swaps into instr, and with a start, 1 here,
// the match is sought in substr from it and shifted back by start - 1; N'' loses the N; IF EXISTS
// forms fold into one statement; LEFT and RIGHT become substr, but LEFT JOIN stays.
TEST(DialectoSQLite, SentenciasDelServidorEnElMotorEmbebido)
{
    const struct {
        const char *entrada;
        const char *salida;
    } casos[] = {
        {"SELECT TOP 1 * FROM VT_CLIENTES with(nolock)  WHERE A = 1", "SELECT * FROM VT_CLIENTES  WHERE A = 1 LIMIT 1"},
        {"select top 10 a from dbo.T WITH (NOLOCK) order by a", "select a from T order by a LIMIT 10"},
        {"SELECT DISTINCT TOP (3) a FROM T;", "SELECT DISTINCT a FROM T LIMIT 3;"},
        {"SELECT TOP 100 PERCENT a FROM T ORDER BY a", "SELECT a FROM T ORDER BY a"},
        {"SELECT * FROM T WHERE X IN (SELECT TOP 1 Y FROM U ORDER BY Y) AND Z = 'TOP 5'",
         "SELECT * FROM T WHERE X IN (SELECT Y FROM U ORDER BY Y LIMIT 1) AND Z = 'TOP 5'"},
        {"DELETE V_MV_FALTANTES WHERE A = 1", "DELETE FROM V_MV_FALTANTES WHERE A = 1"},
        {"SELECT A,B FROM [EMPRESA].DBO.V_MA_ARTICULOS WHERE A = 'x'", "SELECT A,B FROM V_MA_ARTICULOS WHERE A = 'x'"},
        {"SELECT * FROM EMPRESA.dbo.T", "SELECT * FROM T"},
        {"INSERT INTO [dbo].[T]([A]) VALUES ('1')", "INSERT INTO [T]([A]) VALUES ('1')"},
        {"DELETE FROM T WHERE A = 'DELETE X'", "DELETE FROM T WHERE A = 'DELETE X'"},
        {"select getdate() as fecha", "select datetime('now','localtime') as fecha"},
        {"SELECT ISNULL(A, '') + ' - ' + B FROM T", "SELECT ifnull(A, '') || ' - ' || B FROM T"},
        {"SELECT LEN(RTRIM(A)), CHARINDEX('x', B) FROM T", "SELECT length(rtrim(RTRIM(A))), instr(B, 'x') FROM T"},
        {"SELECT A FROM T WHERE CHARINDEX('e',B,1) = 0",
         "SELECT A FROM T WHERE (CASE WHEN instr(substr(B, (1)), 'e') > 0 THEN instr(substr(B, (1)), 'e') + (1) - 1 "
         "ELSE 0 END) = 0"},
        {"INSERT INTO T (A) VALUES (N'Muñoz')", "INSERT INTO T (A) VALUES ('Muñoz')"},
        {"SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
        {"if not exists(select idrubro from v_ta_rubros where idrubro = '   1') \r\n insert into v_ta_rubros "
         "(idrubro, descripcion) values ('   1','A (b)')",
         "insert into v_ta_rubros (idrubro, descripcion) SELECT '   1','A (b)' WHERE NOT EXISTS(select idrubro "
         "from v_ta_rubros where idrubro = '   1')"},
        {"if exists(select idrubro from v_ta_rubros where idrubro = '   1') \r\n update v_ta_rubros set "
         "descripcion = 'where' where idrubro = '   1' ",
         " \r\n update v_ta_rubros set descripcion = 'where' where EXISTS(select idrubro from v_ta_rubros where "
         "idrubro = '   1') AND (idrubro = '   1')"},
        {"SELECT MAX(C) as C FROM T where (left(C,1) = ' ' or LEFT(C,1) = '9') AND RIGHT(D, 2) = 'x'",
         "SELECT MAX(C) as C FROM T where (substr(C, 1, 1) = ' ' or substr(C, 1, 1) = '9') AND substr(D, -(2)) = 'x'"},
        {"SELECT * FROM A LEFT JOIN B ON 1=1", "SELECT * FROM A LEFT JOIN B ON 1=1"},
        {"SELECT A + 1 FROM T WHERE B = 'with(nolock) dbo.x'", "SELECT A + 1 FROM T WHERE B = 'with(nolock) dbo.x'"},
    };
    // The input names the failing row.
    for (const auto &c : casos)
        EXPECT_EQ(DialectoSQLite(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
}

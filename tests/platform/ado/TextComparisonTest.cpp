// Texts compare on the embedded engine as the company database compares them: every comparison
// of a statement, over columns and over expressions alike.
#include "AdoTestDatabase.h"

#include "platform/ado/ComparisonCollation.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

class TextComparison : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cnn.Open(db.connectionString())) << cnn.LastError().Description.toStdString();
        ASSERT_TRUE(cnn.Execute(QStringLiteral(
            "INSERT INTO MA_CLIENTES (Codigo, Nombre) VALUES ('144', 'CORRALÓN DEL SUR'), ('164', 'DISTRIBUIDORA PEÑA'),"
            " ('170', 'Peña'), ('171', 'Corralon sin acento'), ('172', 'beta'), ('173', 'Alfa'), ('174', 'Ñandú'),"
            " ('175', 'Nube'), ('176', 'Oso');"
            "INSERT INTO USUARIOS (Usuario, Nombre) VALUES ('E1', 'Cerrado'), ('E2', 'CERRADO  '),"
            " ('E3', 'RETENIDO EN ADUANA ÑANDÚ'), ('E4', '  Abierto'), ('E5', 'cerrádo')")))
            << cnn.LastError().Description.toStdString();
    }

    // The rows of a query, each row's columns trimmed and joined with "|", rows with ";".
    QString filas(const QString &sql)
    {
        ado::Recordset rs;
        if (!rs.Open(sql, cnn))
            return QStringLiteral("error: ") + cnn.LastError().Description;
        QStringList r;
        while (!rs.Eof()) {
            QStringList c;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                c << rs.Fields()[i].Value().toString().trimmed();
            r << c.join(u'|');
            rs.MoveNext();
        }
        return r.join(u';');
    }

    AdoTestDatabase db;
    ado::Connection cnn;
};

TEST_F(TextComparison, ExpressionsCompareAsTheCompanyDatabaseDoes)
{
    const struct
    {
        const char *sql;
        const char *rows;
    } casos[] = {
        {"SELECT Usuario FROM USUARIOS WHERE LTRIM(RTRIM(Nombre)) = 'cerrado' ORDER BY Usuario", "E1;E2"},
        {"SELECT Usuario FROM USUARIOS WHERE LTRIM(RTRIM(Nombre)) = 'retenido en aduana ñandú'", "E3"},
        {"SELECT Usuario FROM USUARIOS WHERE 'cerrado' = LTRIM(Nombre) ORDER BY Usuario", "E1;E2"},
        {"SELECT Usuario FROM USUARIOS WHERE LTRIM(Nombre) <> 'CERRADO' AND Usuario LIKE 'E%' ORDER BY Usuario",
         "E3;E4;E5"},
        {"SELECT Codigo FROM MA_CLIENTES WHERE UPPER(Nombre) IN ('peña') ORDER BY Codigo", "170"},
        {"SELECT Codigo FROM MA_CLIENTES WHERE UPPER(Nombre) NOT IN ('peña', 'beta', 'alfa', 'ñandú', 'nube', 'oso')"
         " AND Codigo BETWEEN '150' AND '199' ORDER BY Codigo", "164;171"},
        {"SELECT Codigo FROM MA_CLIENTES WHERE Nombre || '' = 'distribuidora peña'", "164"},
        {"SELECT 'b' || 'x' > 'Ax', 'b' || 'x' < 'Ax', 'B' BETWEEN 'a' AND 'c', 'B' NOT BETWEEN 'a' AND 'c'", "1|0|1|0"},
        {"SELECT 'a' = 'á', 'A' = 'a', 'abc' = 'ABC   ', 'abc' = '  abc', 'ñ' > 'n', 'ñ' < 'o'", "0|1|1|0|1|1"},
        {"SELECT CASE WHEN LOWER('Ñ') = 'ñ' THEN 'sí' ELSE 'no' END", "sí"},
        // order, groups and distinct rows of an expression as of a column
        {"SELECT LTRIM(Nombre) FROM MA_CLIENTES WHERE Codigo BETWEEN '172' AND '176' ORDER BY LTRIM(Nombre)", "Alfa;beta;Nube;Ñandú;Oso"},
        {"SELECT LTRIM(Nombre) AS n FROM MA_CLIENTES WHERE Codigo BETWEEN '172' AND '176' ORDER BY n DESC", "Oso;Ñandú;Nube;beta;Alfa"},
        {"SELECT LTRIM(Nombre) FROM MA_CLIENTES WHERE Codigo BETWEEN '172' AND '176' ORDER BY 1", "Alfa;beta;Nube;Ñandú;Oso"},
        {"SELECT COUNT(*) FROM (SELECT RTRIM(Nombre) FROM USUARIOS WHERE Usuario LIKE 'E%' GROUP BY RTRIM(Nombre))", "4"},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT RTRIM(Nombre) FROM USUARIOS WHERE Usuario LIKE 'E%')", "4"},
        {"SELECT COUNT(*) FROM (SELECT RTRIM(Nombre) AS n FROM USUARIOS WHERE Usuario LIKE 'E%') WHERE n = 'CERRADO'",
         "2"},
        {"SELECT MIN(LTRIM(Nombre)) FROM MA_CLIENTES WHERE Codigo BETWEEN '172' AND '176'", "Alfa"},
        // LIKE: case without regard, accents counted, trailing blanks of the text ignored
        {"SELECT Codigo FROM MA_CLIENTES WHERE Nombre LIKE '%corralón%'", "144"},
        {"SELECT Codigo FROM MA_CLIENTES WHERE Nombre LIKE '%peña%' ORDER BY Codigo", "164;170"},
        {"SELECT Usuario FROM USUARIOS WHERE Nombre LIKE '%ñandú%'", "E3"},
        {"SELECT Usuario FROM USUARIOS WHERE Nombre LIKE '%nandu%'", ""},
        {"SELECT Usuario FROM USUARIOS WHERE Nombre LIKE 'cerrado' ORDER BY Usuario", "E1;E2"},
        {"SELECT Usuario FROM USUARIOS WHERE Nombre NOT LIKE '%a%' ORDER BY Usuario", "E5"},
        // wildcards and escapes as before
        {"SELECT '50%' LIKE '50\\%' ESCAPE '\\', '500' LIKE '50\\%' ESCAPE '\\', 'a_c' LIKE 'a\\_c' ESCAPE '\\',"
         " 'abc' LIKE 'a\\_c' ESCAPE '\\', 'abc' LIKE 'a_c', 'ab' LIKE 'a_c', 'abc' LIKE 'a%', 'abc' LIKE '%', '' LIKE '%',"
         " 'abc' LIKE '%b%c', 'abcbd' LIKE '%b_', 'aXb' LIKE 'a%%b', 'abc' LIKE 'ab', 'ñu' LIKE '_u'",
         "1|0|1|0|1|0|1|1|1|1|1|1|0|1"},
        {"SELECT 'x' LIKE NULL, NULL LIKE 'x', 'a' LIKE 'a' ESCAPE NULL", "||"},
        // numbers compare as numbers
        {"SELECT Codigo FROM MA_CLIENTES WHERE Visitas + 0 = 3 AND Saldo * 1 > 100", "C1"},
        {"SELECT 10 > 9, '10' > '9', 2 IN (1, 2)", "1|0|1"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(filas(QString::fromUtf8(caso.sql)), QString::fromUtf8(caso.rows)) << caso.sql;
}

TEST_F(TextComparison, AnExpressionColumnKeepsItsNameAndAColumnItsType)
{
    ado::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DISTINCT UPPER(Nombre), \"Nombre\" || '\"', Codigo, Saldo s, COUNT(*),"
                                       " LTRIM(Nombre) n FROM MA_CLIENTES WHERE Codigo = 'C1'"),
                        cnn));
    QStringList nombres;
    for (int i = 0; i < rs.Fields().Count(); ++i)
        nombres << rs.Fields()[i].Name();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("UPPER(Nombre)"), QStringLiteral("\"Nombre\" || '\"'"),
                                    QStringLiteral("Codigo"), QStringLiteral("s"), QStringLiteral("COUNT(*)"),
                                    QStringLiteral("n")}));
    EXPECT_EQ(rs.Fields()[QStringLiteral("Codigo")].Type(), ado::adVarChar);
    EXPECT_EQ(rs.Fields()[QStringLiteral("Codigo")].DefinedSize(), 10);
    EXPECT_EQ(rs.Fields()[1].Value().toString(), QStringLiteral("Primero\""));
}

// Where a side of a comparison is a column, its own collation decides and its index serves.
TEST(ComparisonCollation, NamesTheCollationOnlyWhereNoColumnDecides)
{
    const struct
    {
        const char *sql;
        const char *rewritten;
    } casos[] = {
        {"SELECT a FROM t WHERE a = 'x' AND t.b IN (1, 2) AND 'y' < c AND d BETWEEN 1 AND 2",
         "SELECT a FROM t WHERE a = 'x' AND t.b IN (1, 2) AND 'y' < c AND d BETWEEN 1 AND 2"},
        {"SELECT a FROM t WHERE ltrim(rtrim(a)) = ? ORDER BY a, 2",
         "SELECT a FROM t WHERE ltrim(rtrim(a)) COLLATE SQLSERVER = ? ORDER BY a, 2"},
        {"SELECT a FROM t WHERE upper(a) NOT IN ('x') OR a || 'z' BETWEEN 'a' AND 'b'",
         "SELECT a FROM t WHERE upper(a) COLLATE SQLSERVER NOT IN ('x') OR a || 'z' COLLATE SQLSERVER BETWEEN 'a' AND 'b'"},
        {"SELECT a FROM t WHERE upper(a) = 'x' COLLATE NOCASE AND (a, b) = (1, 2) AND x = y",
         "SELECT a FROM t WHERE upper(a) = 'x' COLLATE NOCASE AND (a, b) = (1, 2) AND x = y"},
        {"UPDATE t SET a = upper(b) WHERE rtrim(c) = 'q'",
         "UPDATE t SET a = upper(b) WHERE rtrim(c) COLLATE SQLSERVER = 'q'"},
        {"SELECT DISTINCT upper(a), b c, count(*), max(x), 'lit', ?, t.*, rtrim(a) AS r FROM t GROUP BY upper(a)",
         "SELECT DISTINCT upper(a) COLLATE SQLSERVER AS \"upper(a)\", b c, count(*), max(x), 'lit', ?, t.*, rtrim(a) "
         "COLLATE SQLSERVER AS r FROM t GROUP BY upper(a) COLLATE SQLSERVER"},
        {"SELECT a FROM t ORDER BY CASE WHEN a = 'x' THEN 1 END DESC, ltrim(b) COLLATE NOCASE",
         "SELECT a FROM t ORDER BY CASE WHEN a = 'x' THEN 1 END COLLATE SQLSERVER DESC, ltrim(b) COLLATE NOCASE"},
        {"CREATE VIEW v AS SELECT upper(a) FROM t WHERE upper(a) = 'x'",
         "CREATE VIEW v AS SELECT upper(a) FROM t WHERE upper(a) = 'x'"},
        {"SELECT a FROM t WHERE b = 'it''s = ok' -- c = d\n AND \"e f\" = 1",
         "SELECT a FROM t WHERE b = 'it''s = ok' -- c = d\n AND \"e f\" = 1"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(ado::collateComparisons(QByteArray(caso.sql)), QByteArray(caso.rewritten)) << caso.sql;
}

} // namespace

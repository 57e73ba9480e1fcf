// Texts compare on the embedded engine as the company database compares them: every comparison
// of a statement, over columns and over expressions alike.
#include "AdoTestDatabase.h"

#include "platform/ado/ComparisonCollation.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Fixture that opens the connection on a fresh test database and adds rows with case, accent and
// blank variants. Every TEST_F gets its own instance, so inserts never carry over between tests.
class TextComparison : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // On failure Open returns false, and LastError gives the engine's message for the
        // assertion output.
        ASSERT_TRUE(cnn.Open(db.connectionString())) << cnn.LastError().Description.toStdString();
        // Codes 172 to 176 hold single words, so a BETWEEN on Codigo picks a known set. E2 has
        // trailing blanks, E4 leading blanks and E5 an accent, which separates what comparison
        // ignores from what it counts.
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
        // A failed open becomes the returned text, so a failing expectation shows the engine's
        // message instead of an empty result.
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

    // db is declared before cnn, so cnn is destroyed first and closes its connection before the
    // database object goes away.
    AdoTestDatabase db;
    ado::Connection cnn;
};

TEST_F(TextComparison, ExpressionsCompareAsTheCompanyDatabaseDoes)
{
    // Each case pairs a statement with its expected rows in filas' format, where no rows is an
    // empty string and a NULL is an empty field. For example, LTRIM(Nombre) <> 'CERRADO' leaves
    // E3;E4;E5: E1 and E2 match once case and trailing blanks are ignored, and E4 only loses its
    // leading blanks.
    const struct
    {
        // Statement text in UTF-8, since many literals hold accented letters.
        const char *sql;
        // For example, '10' > '9' gives 0 because both sides are text, while 10 > 9 gives 1.
        // UPPER(Nombre) NOT IN over codes 150 to 199 leaves 164 and 171, whose names match no
        // listed word.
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
    // The statement itself is streamed as the failure message, so the failing case is named in the
    // output.
    for (const auto &caso : casos)
        EXPECT_EQ(filas(QString::fromUtf8(caso.sql)), QString::fromUtf8(caso.rows)) << caso.sql;
}

TEST_F(TextComparison, AnExpressionColumnKeepsItsNameAndAColumnItsType)
{
    ado::Recordset rs;
    // DISTINCT makes the expression columns carry the collation, and the rewriting adds an AS
    // holding the written text. The second expression contains both kinds of quote, so its name
    // shows that quotes inside the written text survive that alias.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DISTINCT UPPER(Nombre), \"Nombre\" || '\"', Codigo, Saldo s, COUNT(*),"
                                       " LTRIM(Nombre) n FROM MA_CLIENTES WHERE Codigo = 'C1'"),
                        cnn));
    QStringList nombres;
    for (int i = 0; i < rs.Fields().Count(); ++i)
        nombres << rs.Fields()[i].Name();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("UPPER(Nombre)"), QStringLiteral("\"Nombre\" || '\"'"),
                                    QStringLiteral("Codigo"), QStringLiteral("s"), QStringLiteral("COUNT(*)"),
                                    QStringLiteral("n")}));
    // Codigo is a bare column and gets no collation, so the type and size declared for it still
    // reach the Fields.
    EXPECT_EQ(rs.Fields()[QStringLiteral("Codigo")].Type(), ado::adVarChar);
    EXPECT_EQ(rs.Fields()[QStringLiteral("Codigo")].DefinedSize(), 10);
    EXPECT_EQ(rs.Fields()[1].Value().toString(), QStringLiteral("Primero\""));
}

// Statements the engine runs as written run through a connection too (their literals bound as
// parameters before the collation is named), with the column names the engine gives them and
// the rows the engine gives with the collation written by hand.
class CollatedStatements : public ::testing::Test
{
protected:
    // The database file is opened directly through SQLite, the collation is registered there and T
    // and U are created, and only then is the ado connection opened. The connection therefore
    // finds both tables already in place.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(archivo().constData(), &directo), SQLITE_OK);
        ASSERT_TRUE(ado::registerSqlServerCollation(directo));
        ASSERT_EQ(sqlite3_exec(directo, R"sql(
            CREATE TABLE T (ID INTEGER PRIMARY KEY, X varchar(20) COLLATE SQLSERVER, I int);
            INSERT INTO T VALUES (1, 'abc', 3), (2, 'ABC', 1), (3, 'Abc ', 2), (4, 'zz', 5), (5, 'Ü', 4), (6, 'ñ', 2),
              (7, 'n', 9), (8, 'b', 1), (9, 'B', 6), (10, 'o', 0), (11, 'Ábc', 8), (12, 'a', 7), (13, 'ZZ', 3),
              (14, 'ü', 2), (15, 'Ñ', 1), (16, 'A', 4), (17, 'B', 0);
            CREATE TABLE U (ID INTEGER PRIMARY KEY, K varchar(10) COLLATE SQLSERVER, X varchar(10) COLLATE SQLSERVER);
            INSERT INTO U VALUES (1, 'Q', 'x'), (2, 'p', 'y');
        )sql", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(cnn.Open(db.connectionString())) << cnn.LastError().Description.toStdString();
    }
    // Only the direct handle is closed here; cnn and db are destroyed afterwards in reverse order
    // of declaration.
    void TearDown() override { sqlite3_close(directo); }

    // Path of the database file in the test folder, as UTF-8 bytes for sqlite3_open.
    QByteArray archivo() const { return (db.folder() + QStringLiteral("/EMPRESA.sqlite")).toUtf8(); }

    // Column names, then rows, each value or NULL, joined with "|" and ";".
    QString porLaConexion(const char *sql, const QList<QVariant> &valores)
    {
        ado::Recordset rs;
        const QString texto = QString::fromUtf8(sql);
        // An empty list opens the statement as written. Otherwise the values go to the Open
        // overload that takes parameter values.
        if (!(valores.isEmpty() ? rs.Open(texto, cnn) : rs.Open(texto, valores, cnn)))
            return QStringLiteral("error: ") + cnn.LastError().Description;
        QStringList nombres;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            nombres << rs.Fields()[i].Name();
        QStringList filas{nombres.join(u'|')};
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                c << (rs.Fields()[i].Value().isNull() ? QStringLiteral("NULL") : rs.Fields()[i].Value().toString());
            filas << c.join(u'|');
        }
        return filas.join(u';');
    }
    // The same read straight from the engine: names of `sql` as written, rows of `escrita`; what
    // it writes is undone, so that the connection runs it on the same rows after it.
    QString porElMotor(const char *sql, const char *escrita, const QList<QVariant> &valores)
    {
        // The transaction wraps the hand-written statement, so any INSERT or UPDATE it makes is
        // rolled back and the connection later meets U as it was.
        sqlite3_exec(directo, "BEGIN", nullptr, nullptr, nullptr);
        const QString filas = leidoPorElMotor(sql, escrita, valores);
        sqlite3_exec(directo, "ROLLBACK", nullptr, nullptr, nullptr);
        return filas;
    }
    QString leidoPorElMotor(const char *sql, const char *escrita, const QList<QVariant> &valores)
    {
        // Values are bound as integers by position. The one parameterised case passes 12 for its
        // single placeholder.
        const auto preparada = [this, &valores](const char *texto) {
            sqlite3_stmt *st = nullptr;
            // On failure SQLite leaves st null, and the caller tests for that.
            if (sqlite3_prepare_v2(directo, texto, -1, &st, nullptr) != SQLITE_OK)
                return st;
            for (int i = 0; i < valores.size(); ++i)
                sqlite3_bind_int(st, i + 1, valores.at(i).toInt());
            return st;
        };
        // The original is prepared only to read its column names and is never stepped. The names
        // are those the engine gives the statement as written, while the rows come from the
        // hand-written one.
        sqlite3_stmt *original = preparada(sql);
        sqlite3_stmt *st = preparada(escrita);
        // sqlite3_finalize accepts null, so both statements can be finalized whichever one failed.
        if (!original || !st) {
            sqlite3_finalize(original);
            sqlite3_finalize(st);
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(directo));
        }
        QStringList nombres;
        for (int i = 0; i < sqlite3_column_count(original); ++i)
            nombres << QString::fromUtf8(sqlite3_column_name(original, i));
        QStringList filas{nombres.join(u'|')};
        // Stepping runs the hand-written statement, including any write it makes, until no row
        // remains. The error code that ends the loop is not reported.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList c;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                c << (sqlite3_column_type(st, i) == SQLITE_NULL
                          ? QStringLiteral("NULL")
                          : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            filas << c.join(u'|');
        }
        sqlite3_finalize(original);
        sqlite3_finalize(st);
        return filas.join(u';');
    }

    // Declared before cnn, so the connection is destroyed first. directo is a raw handle closed in
    // TearDown.
    AdoTestDatabase db;
    ado::Connection cnn;
    sqlite3 *directo = nullptr;
};

TEST_F(CollatedStatements, RunAsTheEngineRunsThemWithTheCollationWrittenByHand)
{
    const struct
    {
        const char *sql;
        const char *escrita; // with the collation written by hand
        // Integer values for the ? placeholders, empty for statements that have none.
        QList<QVariant> valores;
    } casos[] = {
        // an alias written as a text, with no AS
        {"SELECT X 'alias' FROM T ORDER BY ID", "SELECT X 'alias' FROM T ORDER BY ID", {}},
        {"SELECT UPPER(X) 'alias' FROM T ORDER BY ID", "SELECT UPPER(X) COLLATE SQLSERVER 'alias' FROM T ORDER BY ID", {}},
        {"SELECT 1 'one'", "SELECT 1 'one'", {}},
        // "SELECT TOP 2 ID 'Código', X + 'z' 'Texto' FROM dbo.T WITH (NOLOCK) ORDER BY ID" as the dialect gives it
        {"SELECT ID 'Código', X || 'z' 'Texto' FROM T ORDER BY ID LIMIT 2",
         "SELECT ID 'Código', X || 'z' COLLATE SQLSERVER 'Texto' FROM T ORDER BY ID LIMIT 2", {}},
        // no blank after the expression
        {"SELECT ID FROM T WHERE UPPER(X)IN ('ABC') ORDER BY ID",
         "SELECT ID FROM T WHERE UPPER(X) COLLATE SQLSERVER IN ('ABC') ORDER BY ID", {}},
        {"SELECT ID FROM T ORDER BY UPPER(X)DESC, ID", "SELECT ID FROM T ORDER BY UPPER(X) COLLATE SQLSERVER DESC, ID", {}},
        {"SELECT ID FROM T WHERE LOWER(X)NOT IN ('abc', 'zz') ORDER BY ID",
         "SELECT ID FROM T WHERE LOWER(X) COLLATE SQLSERVER NOT IN ('abc', 'zz') ORDER BY ID", {}},
        {"SELECT COUNT(*) FROM T GROUP BY LOWER(X)HAVING COUNT(*) > 1 ORDER BY 1",
         "SELECT COUNT(*) FROM T GROUP BY LOWER(X) COLLATE SQLSERVER HAVING COUNT(*) > 1 ORDER BY 1", {}},
        {"SELECT UPPER(X)AS u FROM T WHERE ID < 8 ORDER BY u, ID",
         "SELECT UPPER(X) COLLATE SQLSERVER AS u FROM T WHERE ID < 8 ORDER BY u, ID", {}},
        // a literal or a parameter followed by letters
        {"SELECT ID FROM T WHERE ID < 12 AND X <> 'zz'ORDER BY LOWER(X), ID",
         "SELECT ID FROM T WHERE ID < 12 AND X <> 'zz' ORDER BY LOWER(X) COLLATE SQLSERVER, ID", {}},
        {"SELECT ID FROM T WHERE ID < ?ORDER BY LOWER(X), ID",
         "SELECT ID FROM T WHERE ID < ? ORDER BY LOWER(X) COLLATE SQLSERVER, ID", {12}},
        {"SELECT ID FROM T WHERE X||''BETWEEN 'a' AND 'b' ORDER BY ID",
         "SELECT ID FROM T WHERE X||'' COLLATE SQLSERVER BETWEEN 'a' AND 'b' ORDER BY ID", {}},
        // a named window; a comment after a result column
        {"SELECT ID, SUM(I) OVER w FROM T WINDOW w AS (ORDER BY ID) ORDER BY ID",
         "SELECT ID, SUM(I) OVER w FROM T WINDOW w AS (ORDER BY ID) ORDER BY ID", {}},
        {"SELECT UPPER(X) /* nombre */ FROM T WHERE ID = 1", "SELECT UPPER(X) FROM T WHERE ID = 1", {}},
        // comparisons that are not operators
        {"SELECT ID, CASE UPPER(X) WHEN 'abc' THEN 'sí' ELSE 'no' END FROM T ORDER BY ID",
         "SELECT ID, CASE UPPER(X) COLLATE SQLSERVER WHEN 'abc' THEN 'sí' ELSE 'no' END FROM T ORDER BY ID", {}},
        {"SELECT ID, NULLIF(X||'', 'ABC') FROM T ORDER BY ID",
         "SELECT ID, NULLIF(X||'' COLLATE SQLSERVER, 'ABC') FROM T ORDER BY ID", {}},
        {"SELECT MAX(UPPER(X)), MIN(X || '') FROM T WHERE ID IN (4, 5, 11, 12)",
         "SELECT MAX(UPPER(X) COLLATE SQLSERVER), MIN(X || '' COLLATE SQLSERVER) FROM T WHERE ID IN (4, 5, 11, 12)", {}},
        {"SELECT COUNT(DISTINCT UPPER(X)) FROM T", "SELECT COUNT(DISTINCT UPPER(X) COLLATE SQLSERVER) FROM T", {}},
        {"SELECT 'abc' AS x UNION SELECT 'ABC'", "SELECT 'abc' COLLATE SQLSERVER AS x UNION SELECT 'ABC' COLLATE SQLSERVER", {}},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT column1 FROM (VALUES ('abc'), ('ABC'), ('Abc ')))",
         "SELECT COUNT(*) FROM (SELECT DISTINCT column1 FROM (VALUES ('abc' COLLATE SQLSERVER), ('ABC' COLLATE SQLSERVER),"
         " ('Abc ' COLLATE SQLSERVER)))", {}},
        // the clauses of the SELECT of an INSERT end where RETURNING or ON CONFLICT begins
        {"INSERT INTO U (ID,K) SELECT 61,'q' RETURNING UPPER(K)", "INSERT INTO U (ID,K) SELECT 61,'q' RETURNING UPPER(K)", {}},
        {"INSERT INTO U (ID,K) SELECT 62,'q' RETURNING K = 'Q'",
         "INSERT INTO U (ID,K) SELECT 62,'q' RETURNING K COLLATE SQLSERVER = 'Q'", {}},
        // the engine's RETURNING reads the row written without its columns' collations
        {"UPDATE U SET X = 'z' WHERE ID = 2 RETURNING K IN ('P'), 'Y' < X, (K, ID) = ('P', 2), (SELECT count(*) FROM T"
         " WHERE X = K)",
         "UPDATE U SET X = 'z' WHERE ID = 2 RETURNING K COLLATE SQLSERVER IN ('P'), 'Y' COLLATE SQLSERVER < X,"
         " (K COLLATE SQLSERVER, ID) = ('P', 2), (SELECT count(*) FROM T WHERE X = K)", {}},
        {"INSERT INTO U (ID,K) SELECT ID + 62, K FROM U WHERE ID=1 ORDER BY UPPER(K) RETURNING ID, UPPER(K) u",
         "INSERT INTO U (ID,K) SELECT ID + 62, K FROM U WHERE ID=1 ORDER BY UPPER(K) COLLATE SQLSERVER RETURNING ID,"
         " UPPER(K) COLLATE SQLSERVER u", {}},
        {"INSERT INTO U (ID,K) SELECT ID, K FROM U WHERE true ORDER BY UPPER(K) ON CONFLICT (ID) DO NOTHING",
         "INSERT INTO U (ID,K) SELECT ID, K FROM U WHERE true ORDER BY UPPER(K) COLLATE SQLSERVER ON CONFLICT (ID) DO"
         " NOTHING", {}},
        {"INSERT INTO U (ID,K) SELECT 60,'q' RETURNING K", "INSERT INTO U (ID,K) SELECT 60,'q' RETURNING K", {}},
        {"INSERT INTO U (ID,K) SELECT 75,'q' ORDER BY 1 RETURNING X", "INSERT INTO U (ID,K) SELECT 75,'q' ORDER BY 1 RETURNING X", {}},
        {"INSERT INTO U (ID,K) SELECT 76,'q' GROUP BY UPPER('q') ON CONFLICT (ID) DO UPDATE SET K = 'r' RETURNING K || ''",
         "INSERT INTO U (ID,K) SELECT 76,'q' GROUP BY UPPER('q') COLLATE SQLSERVER ON CONFLICT (ID) DO UPDATE SET K = 'r'"
         " RETURNING K || '' COLLATE SQLSERVER", {}},
        // row values compare member by member
        {"SELECT ID FROM T WHERE (UPPER(X), I) = ('b', 0)", "SELECT ID FROM T WHERE (UPPER(X) COLLATE SQLSERVER, I) = ('b', 0)", {}},
        {"SELECT ID FROM T WHERE (LOWER(X), I) IN (SELECT 'B', 0)",
         "SELECT ID FROM T WHERE (LOWER(X) COLLATE SQLSERVER, I) IN (SELECT 'B', 0)", {}},
        {"SELECT ID FROM T WHERE (UPPER(X), I) <> ('b', 0) ORDER BY ID",
         "SELECT ID FROM T WHERE (UPPER(X) COLLATE SQLSERVER, I) <> ('b', 0) ORDER BY ID", {}},
        {"SELECT ID FROM T WHERE (LOWER(X), I) < ('B', 1) ORDER BY ID",
         "SELECT ID FROM T WHERE (LOWER(X) COLLATE SQLSERVER, I) < ('B', 1) ORDER BY ID", {}},
        {"SELECT ID FROM T WHERE (UPPER(X), I) IN (('b', 0), ('zz', 5)) ORDER BY ID",
         "SELECT ID FROM T WHERE (UPPER(X) COLLATE SQLSERVER, I) IN (('b', 0), ('zz', 5)) ORDER BY ID", {}},
        {"SELECT ID FROM T WHERE (LOWER(X), I) NOT BETWEEN ('B', 0) AND ('b', 1) AND ID > 6 ORDER BY ID",
         "SELECT ID FROM T WHERE (LOWER(X) COLLATE SQLSERVER, I) NOT BETWEEN ('B', 0) AND ('b', 1) AND ID > 6 ORDER BY ID", {}},
        {"SELECT ID FROM T WHERE ('b', 0) = (UPPER(X), I)", "SELECT ID FROM T WHERE ('b' COLLATE SQLSERVER, 0) = (UPPER(X), I)", {}},
        // a subquery on the left is no list of members
        {"SELECT ID FROM T WHERE (SELECT UPPER(X), I) = ('b', 0)",
         "SELECT ID FROM T WHERE (SELECT UPPER(X) COLLATE SQLSERVER, I) = ('b', 0)", {}},
        {"SELECT ID FROM T WHERE (SELECT LOWER(K), ID FROM U WHERE ID = T.ID) = ('Q', T.ID) ORDER BY ID",
         "SELECT ID FROM T WHERE (SELECT LOWER(K) COLLATE SQLSERVER, ID FROM U WHERE ID = T.ID) = ('Q', T.ID) ORDER BY ID", {}},
        // only a column of a compound that names a collation of its own keeps it
        {"SELECT 'a' x UNION SELECT 'A' WHERE 'b'='B' COLLATE NOCASE",
         "SELECT 'a' COLLATE SQLSERVER x UNION SELECT 'A' COLLATE SQLSERVER WHERE 'b'='B' COLLATE NOCASE", {}},
        {"SELECT 'a' x, 'b' y UNION SELECT 'A', 'B' COLLATE BINARY ORDER BY 2",
         "SELECT 'a' COLLATE SQLSERVER x, 'b' y UNION SELECT 'A' COLLATE SQLSERVER, 'B' COLLATE BINARY ORDER BY 2", {}},
    };
    // The engine's result is read first and rolled back, so each write lasts only through the
    // connection. Rows kept by earlier cases stay, which is why each INSERT uses its own ID; for
    // example, ID + 62 from row 1 writes 63, next to 60, 61, 62, 75 and 76.
    for (const auto &caso : casos) {
        const std::string esperado = porElMotor(caso.sql, caso.escrita, caso.valores).toStdString();
        EXPECT_EQ(porLaConexion(caso.sql, caso.valores).toStdString(), esperado) << caso.sql;
    }
}

// Where a side of a comparison is a column, its own collation decides and its index serves.
TEST(ComparisonCollation, NamesTheCollationOnlyWhereNoColumnDecides)
{
    // Each pair is the raw statement and the exact bytes collateComparisons must return. COLLATE
    // SQLSERVER follows an expression side only when no side of the comparison is a bare or
    // qualified column and none names a collation. For example, ltrim(rtrim(a)) = ? gains it while
    // a = 'x' stays as written. A DISTINCT result column also gains an AS with its written text.
    const struct
    {
        // Inputs include quoted names, string literals holding operators, and comments. Text
        // inside quotes or comments stays untouched.
        const char *sql;
        // The CREATE VIEW case comes out unchanged, so a view definition keeps the text it was
        // given.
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
        {"SELECT t. 'a', 'x'.b FROM t AS x WHERE t.'a' = 'y' ORDER BY x.'b'",
         "SELECT t. 'a', 'x'.b FROM t AS x WHERE t.'a' = 'y' ORDER BY x.'b'"},
        {"SELECT a FROM t WHERE b = 'it''s = ok' -- c = d\n AND \"e f\" = 1",
         "SELECT a FROM t WHERE b = 'it''s = ok' -- c = d\n AND \"e f\" = 1"},
    };
    // The comparison is on QByteArray, so even an extra blank in the rewritten text fails the
    // case.
    for (const auto &caso : casos)
        EXPECT_EQ(ado::collateComparisons(QByteArray(caso.sql)), QByteArray(caso.rewritten)) << caso.sql;
}

} // namespace

/*
 * Tests ado::Connection, and Recordset reads through it, on the fixture's SQLite files. It covers
 * opening and closing, switching catalogue, SQL Server style error lists with native numbers, and
 * transactions, including ones the engine or a simulated dropped link abandons. It also covers
 * multi-statement batches split at line breaks, schema rowsets, reuse of prepared statements,
 * column naming and reopening a file. The AdoConnection fixture opens cnn on EMPRESA before each
 * test, and a second Connection on the same file stands in for another workstation. AdoFullDisk
 * caps the file's page count so that large inserts fail.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <sqlite3.h>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

class AdoConnection : public ::testing::Test
{
protected:
    // If the fixture's connection fails to open, the layer's error text is printed and the test
    // stops.
    void SetUp() override { ASSERT_TRUE(cnn.Open(db.connectionString())) << cnn.LastError().Description.toStdString(); }

    AdoTestDatabase db;
    ado::Connection cnn;
};

TEST_F(AdoConnection, OpensTheDatabaseFileOfTheCatalogueWithoutRegardToCase)
{
    ado::Connection other;
    // The lower-case name still opens EMPRESA.sqlite, and DefaultDatabase reports the catalogue
    // upper-cased.
    ASSERT_TRUE(other.Open(db.connectionString(QStringLiteral("empresa"))));
    EXPECT_EQ(other.State(), ado::adStateOpen);
    EXPECT_EQ(other.engine(), ado::Engine::Sqlite);
    EXPECT_EQ(other.DefaultDatabase(), QStringLiteral("EMPRESA"));
    // A second Open on an open connection is refused with adErrObjectOpen and leaves it open.
    // Further down, Close on an already closed connection is refused with adErrObjectClosed.
    EXPECT_FALSE(other.Open(db.connectionString()));
    EXPECT_EQ(other.LastError().Number, ado::adErrObjectOpen);
    EXPECT_TRUE(other.Close());
    EXPECT_EQ(other.State(), ado::adStateClosed);
    EXPECT_FALSE(other.Close());
    EXPECT_EQ(other.LastError().Number, ado::adErrObjectClosed);
}

TEST_F(AdoConnection, AMissingCatalogueIsRefusedAndNoFileIsCreated)
{
    ado::Connection other;
    // A catalogue with no file fails with one error that names it. No empty file is left behind,
    // which a bare sqlite3_open would create by default.
    EXPECT_FALSE(other.Open(db.connectionString(QStringLiteral("NOEXISTE"))));
    EXPECT_EQ(other.State(), ado::adStateClosed);
    ASSERT_EQ(other.Errors().Count(), 1);
    EXPECT_EQ(other.Errors()[0].NativeError, ado::nativeCannotOpenDatabase);
    EXPECT_TRUE(other.Errors()[0].Description.contains(QStringLiteral("NOEXISTE")));
    EXPECT_FALSE(QFile::exists(db.folder() + QStringLiteral("/NOEXISTE.sqlite")));

    // A folder that does not exist is reported as the server not being found, not as a missing
    // catalogue.
    EXPECT_FALSE(other.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:/no/existe;Initial Catalog=EMPRESA;")));
    EXPECT_EQ(other.Errors()[0].NativeError, ado::nativeServerNotFound);
}

TEST_F(AdoConnection, AFileThatIsNotADatabaseIsRefusedAtItsOpen)
{
    // A text file, and a copy of the company file, read whole once while sound, whose pages after
    // the header are then overwritten.
    QFile empresa(db.folder() + QStringLiteral("/EMPRESA.sqlite"));
    ASSERT_TRUE(empresa.open(QIODevice::ReadOnly));
    const QByteArray sana = empresa.readAll();
    // Requiring more than 4096 bytes ensures there is data past the first page to overwrite.
    ASSERT_GT(sana.size(), 4096);
    // Keeps the first 100 bytes, the SQLite header, and fills the rest with a single fill byte.
    // The header still looks right but no page is sound; the result is 924 bytes shorter than the
    // sound file.
    const QByteArray danada = sana.left(100) + QByteArray(sana.size() - 1024, '\x7f');
    const struct
    {
        const char *base;
        QByteArray antes;
        QByteArray contenido;
    } casos[] = {{"TEXTO", {}, QByteArrayLiteral("Codigo;Nombre\nC1;Cliente uno\n")}, {"DANADA", sana, danada}};
    // Writes the whole contents over <base>.sqlite in the fixture folder, and reports success only
    // when every byte was written.
    const auto escribir = [this](const char *base, const QByteArray &contenido) {
        QFile archivo(db.folder() + u'/' + QLatin1String(base) + QStringLiteral(".sqlite"));
        return archivo.open(QIODevice::WriteOnly) && archivo.write(contenido) == contenido.size();
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.base);
        // For the damaged case a sound copy is opened and read first. The refusal is therefore
        // checked on a file the layer has already opened successfully once.
        if (!caso.antes.isEmpty()) {
            ASSERT_TRUE(escribir(caso.base, caso.antes));
            ado::Connection sana;
            ASSERT_TRUE(sana.Open(db.connectionString(QLatin1String(caso.base))));
            ASSERT_TRUE(sana.Execute(QStringLiteral("SELECT * FROM TA_MONEDAS")));
            sana.Close();
        }
        ASSERT_TRUE(escribir(caso.base, caso.contenido));
        ado::Connection other;
        // Both files must fail at Open itself, leaving the connection closed with a single
        // cannot-open-database error, and not at some later statement.
        EXPECT_FALSE(other.Open(db.connectionString(QLatin1String(caso.base))));
        EXPECT_EQ(other.State(), ado::adStateClosed);
        ASSERT_EQ(other.Errors().Count(), 1);
        EXPECT_EQ(other.Errors()[0].NativeError, ado::nativeCannotOpenDatabase);
    }
}

TEST_F(AdoConnection, DefaultDatabaseSwitchesToTheFileBeside)
{
    // TA_CONFIGURACION exists only in ESTADISTICAS, so on EMPRESA it is an invalid object.
    EXPECT_FALSE(cnn.Execute(QStringLiteral("SELECT * FROM TA_CONFIGURACION")));
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeInvalidObject);

    // The lower-case name switches to ESTADISTICAS.sqlite in the same folder. The lower-case
    // 'timeout' in the WHERE clause finds the key TIMEOUT, because that key column uses the
    // SQLSERVER collation.
    ASSERT_TRUE(cnn.setDefaultDatabase(QStringLiteral("estadisticas")));
    ado::Recordset rs;
    ASSERT_TRUE(cnn.Execute(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'timeout'"), nullptr, &rs));
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("45"));

    // A catalogue with no file is refused, and the connection stays open on the catalogue it had.
    EXPECT_FALSE(cnn.setDefaultDatabase(QStringLiteral("OTRA")));
    EXPECT_EQ(cnn.DefaultDatabase(), QStringLiteral("ESTADISTICAS"));
    EXPECT_EQ(cnn.State(), ado::adStateOpen);
}

TEST_F(AdoConnection, ConstraintFailuresCarryTheServersNativeNumbers)
{
    struct Case
    {
        const char *sql;
        int native;
    };
    // Each statement breaks one rule of the seed data: 'usd' repeats USD under the case-blind key,
    // EUR is not a currency, ARS is still referenced by C1, Visitas may not go negative, and
    // Nombre is NOT NULL.
    const Case cases[] = {
        {"INSERT INTO TA_MONEDAS VALUES ('usd', 'Otra vez')", ado::nativeDuplicateKey},
        {"INSERT INTO MA_CLIENTES (Codigo, Nombre, Moneda) VALUES ('C9', 'X', 'EUR')", ado::nativeConstraint},
        {"DELETE FROM TA_MONEDAS WHERE Codigo = 'ARS'", ado::nativeConstraint},
        {"UPDATE MA_CLIENTES SET Visitas = -1 WHERE Codigo = 'C1'", ado::nativeConstraint},
        {"INSERT INTO MA_CLIENTES (Codigo, Nombre) VALUES ('C9', NULL)", ado::nativeNotNull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // affected starts at -1, so the check that it ends at 0 proves Execute writes it even when
        // it fails.
        int affected = -1;
        EXPECT_FALSE(cnn.Execute(QString::fromUtf8(c.sql), &affected));
        EXPECT_EQ(affected, 0);
        // as SQL Server lists it: the error, then "statement terminated"
        ASSERT_EQ(cnn.Errors().Count(), 2);
        EXPECT_EQ(cnn.Errors()[0].NativeError, c.native);
        EXPECT_EQ(cnn.Errors()[0].Number, ado::adErrIntegrityViolation);
        EXPECT_EQ(cnn.Errors()[0].SQLState, QStringLiteral("23000"));
        EXPECT_FALSE(cnn.Errors()[0].Description.isEmpty());
        EXPECT_EQ(cnn.Errors()[1].NativeError, ado::nativeStatementTerminated);
        EXPECT_EQ(cnn.LastError().NativeError, c.native);
    }
    // After the loop Errors still holds the last case's list, the NOT NULL failure, and its text
    // names the column.
    EXPECT_TRUE(cnn.Errors()[0].Description.contains(QStringLiteral("'Nombre'")));
    // No case left a row behind: there are still 3 clients.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES")), 3);
    // a good statement empties the list
    EXPECT_TRUE(cnn.Execute(QStringLiteral("UPDATE MA_CLIENTES SET Visitas = 4 WHERE Codigo = 'C1'")));
    EXPECT_EQ(cnn.Errors().Count(), 0);
}

TEST_F(AdoConnection, AFailedStatementInsideATransactionLeavesNoRow)
{
    ASSERT_EQ(cnn.BeginTrans(), 1);
    // A second BeginTrans inside the open transaction returns 0 and starts no nested level, so the
    // one rollback below undoes everything.
    EXPECT_EQ(cnn.BeginTrans(), 0);
    int affected = 0;
    EXPECT_TRUE(cnn.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')"), &affected));
    EXPECT_EQ(affected, 1);
    // The duplicate ARS fails but the transaction stays open, so the EUR row is still pending and
    // the rollback removes it.
    EXPECT_FALSE(cnn.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('ARS', 'Repetida')")));
    ASSERT_TRUE(cnn.RollbackTrans());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
    // With no transaction left, CommitTrans fails.
    EXPECT_FALSE(cnn.CommitTrans());

    ASSERT_EQ(cnn.BeginTrans(), 1);
    EXPECT_TRUE(cnn.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
    ASSERT_TRUE(cnn.CommitTrans());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 3);
}

// Two workstations on one file: a write transaction takes the write lock when it begins, so
// another one that would read and then write waits for it at its own start, up to its command
// time-out, instead of failing on its first write.
TEST_F(AdoConnection, AWriteTransactionHoldsTheFileFromItsStart)
{
    ado::Connection otra;
    ASSERT_TRUE(otra.Open(db.connectionString()));
    // One second of command time-out bounds how long otra waits for the lock that cnn's
    // transaction holds.
    otra.setCommandTimeout(1);
    ASSERT_EQ(cnn.BeginTrans(), 1);

    // otra's BeginTrans waits up to that second for the write lock, then gives up with the native
    // number and Spanish text checked below.
    EXPECT_LE(otra.BeginTrans(), 0) << "the other transaction waited for the file and gave up";
    ASSERT_GE(otra.Errors().Count(), 1);
    EXPECT_EQ(otra.Errors()[0].NativeError, 1222);
    EXPECT_EQ(otra.Errors()[0].Description, QStringLiteral("Se ha superado el tiempo de espera de la solicitud de bloqueo."));

    EXPECT_TRUE(cnn.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
    ASSERT_TRUE(cnn.CommitTrans());

    // Once cnn commits, otra's transaction begins and sees cnn's EUR row: 3 currencies, then 4
    // after BRL.
    ASSERT_EQ(otra.BeginTrans(), 1);
    ado::Recordset rs;
    ASSERT_TRUE(otra.Execute(QStringLiteral("SELECT count(*) FROM TA_MONEDAS"), nullptr, &rs));
    EXPECT_EQ(rs.Fields()[0].Value().toInt(), 3);
    EXPECT_TRUE(otra.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('BRL', 'Reales')")));
    ASSERT_TRUE(otra.CommitTrans());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 4);
}

// The file may not grow beyond a few pages: a large row fails with a full disk, and the engine
// rolls the transaction back itself.
class AdoFullDisk : public AdoConnection
{
protected:
    // Runs the base SetUp first, so cnn is open before the cap is set on its handle.
    void SetUp() override
    {
        AdoConnection::SetUp();
        // page_count is read straight from the file the fixture has just written.
        const int pages = db.count(QStringLiteral("PRAGMA page_count"));
        ASSERT_GT(pages, 0);
        // Limits the file to its current pages plus 4, so anything that needs more room fails with
        // disk full.
        ASSERT_TRUE(cnn.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 4)));
    }
    // hex of 200000 random bytes is a 400000-character text, far more than four spare pages hold,
    // so this insert always runs out of room; small fits.
    const QString big = QStringLiteral("INSERT INTO MA_CLIENTES (Codigo, Nombre, Notas) VALUES ('C8', 'Grande', "
                                       "hex(randomblob(200000)))");
    const QString small = QStringLiteral("INSERT INTO MA_CLIENTES (Codigo, Nombre) VALUES ('C7', 'Chico')");
    int clients() const { return db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES")); }
};

TEST_F(AdoFullDisk, ABatchStopsWhenTheEngineAbandonsItsTransaction)
{
    // BEGIN, small, big, an EUR insert and COMMIT, separated by carriage returns. big fails with
    // disk full and the engine drops the transaction. The batch then stops, so neither EUR nor
    // COMMIT runs, and small is undone.
    const QString batch = QStringLiteral("BEGIN TRANSACTION\r") + small + u'\r' + big
                          + QStringLiteral("\rINSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')\rCOMMIT TRANSACTION\r");
    EXPECT_FALSE(cnn.Execute(batch));
    ASSERT_GE(cnn.Errors().Count(), 2);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeDiskFull);
    EXPECT_EQ(cnn.Errors()[cnn.Errors().Count() - 1].NativeError, ado::nativeTransactionLost);
    EXPECT_EQ(clients(), 3);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2) << "nothing after the failure ran";
    // The layer remembers the lost transaction until a ROLLBACK TRANSACTION ends it; that rollback
    // succeeds and clears the flag.
    EXPECT_TRUE(cnn.TransactionLost());
    EXPECT_TRUE(cnn.Execute(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_FALSE(cnn.TransactionLost());
}

TEST_F(AdoFullDisk, ATransactionLostBetweenCallsRefusesTheRestAndItsCommit)
{
    ASSERT_EQ(cnn.BeginTrans(), 1);
    ASSERT_TRUE(cnn.Execute(small));
    EXPECT_FALSE(cnn.Execute(big));
    EXPECT_TRUE(cnn.TransactionLost());
    EXPECT_EQ(cnn.Errors()[cnn.Errors().Count() - 1].NativeError, ado::nativeTransactionLost);

    // While the lost transaction has not been ended, each statement is refused with one
    // doomed-transaction error instead of running outside it. BeginTrans also returns 0, and
    // CommitTrans fails.
    EXPECT_FALSE(cnn.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeTransactionDoomed);
    EXPECT_EQ(cnn.BeginTrans(), 0);
    EXPECT_FALSE(cnn.CommitTrans());
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeTransactionDoomed);
    // The refused CommitTrans counts as ending the lost transaction: the flag clears, small's row
    // is gone, and the next statement runs.
    EXPECT_FALSE(cnn.TransactionLost());
    EXPECT_EQ(clients(), 3);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);

    // ended: the next statements run again
    EXPECT_TRUE(cnn.Execute(small));
    EXPECT_EQ(clients(), 4);
}

// Failures of the engine itself carry the SQL Server numbers and a message of our own, never
// the engine's raw text or native 0.
TEST_F(AdoConnection, EngineFailuresCarryTheServersNumbersAndAClearMessage)
{
    struct Case
    {
        const char *name;
        QString setUp;
        QString statement;
        int native;
        const char *text;
    };
    // Each case provokes one engine failure. Writes are attempted under query_only. A heap cap of
    // about 4 MB meets an 8 MB blob. A NUL character sits inside a literal. A LIKE pattern is
    // 60000 characters long. Each must map to the expected native number and a Spanish phrase.
    const Case cases[] = {
        {"read-only", QStringLiteral("PRAGMA query_only = 1"),
         QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')"), ado::nativeReadOnly, "solo lectura"},
        {"out of memory", QStringLiteral("PRAGMA hard_heap_limit = 4000000"),
         QStringLiteral("SELECT length(hex(randomblob(8000000)))"), ado::nativeOutOfMemory, "memoria"},
        {"NUL in a text", QString(),
         QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EU") + QChar(0) + QStringLiteral("R', 'Euros')"),
         ado::nativeSyntax, "carácter nulo"},
        {"LIKE pattern over the limit", QString(),
         QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Nombre LIKE '%1'").arg(QString(60000, u'x')),
         ado::nativeTooComplex, "demasiado largo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ado::Connection own;
        ASSERT_TRUE(own.Open(db.connectionString()));
        if (!c.setUp.isEmpty())
            ASSERT_TRUE(own.Execute(c.setUp));
        ado::Recordset rs;
        EXPECT_FALSE(own.Execute(c.statement, nullptr, &rs));
        ASSERT_GE(own.Errors().Count(), 1);
        EXPECT_EQ(own.Errors()[0].NativeError, c.native);
        EXPECT_TRUE(own.Errors()[0].Description.contains(QString::fromUtf8(c.text)))
            << own.Errors()[0].Description.toStdString();
        sqlite3_hard_heap_limit64(0); // the engine's limit is the process's; its PRAGMA only lowers it
    }
    // None of the cases wrote a row.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
}

TEST_F(AdoConnection, ABatchRunsStatementByStatementAndKeepsEveryError)
{
    // the shape of the suite's batches: statements separated by carriage returns alone
    const QString failing = QStringLiteral("BEGIN TRANSACTION \r\r"
                                           "\rINSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')"
                                           "\rINSERT INTO TA_MONEDAS VALUES ('ARS', 'Repetida')"
                                           "\rUPDATE MA_CLIENTES\r SET Nombre = 'Uno\rINSERT INTO x'\r WHERE Codigo = 'C1'"
                                           "\rINSERT INTO MA_CLIENTES (Codigo, Nombre) VALUES ('C9', NULL)\r");
    // The blanks after BEGIN TRANSACTION and the empty lines are skipped. The UPDATE goes on over
    // its line breaks, and its literal holds a break followed by INSERT INTO x, which must stay
    // text. EUR and the UPDATE succeed, so affected is 2. The duplicate ARS and the NULL Nombre
    // each add their own error plus a statement-terminated entry, giving 4.
    int affected = 0;
    EXPECT_FALSE(cnn.Execute(failing, &affected));
    EXPECT_EQ(affected, 2);
    ASSERT_EQ(cnn.Errors().Count(), 4);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(cnn.Errors()[2].NativeError, ado::nativeNotNull);
    // BEGIN left the transaction open despite the errors, so this rollback undoes both EUR and the
    // name change.
    EXPECT_TRUE(cnn.Execute(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Nombre = 'Primero'")), 1);

    // Semicolons with line feeds also separate statements, but the semicolon inside 'Euros; y más'
    // does not. affected adds the 1 insert and the 2 updated clients, giving 3.
    const QString good = QStringLiteral("BEGIN TRANSACTION;\nINSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros; y más');\n"
                                        "UPDATE MA_CLIENTES\nSET Moneda = 'EUR'\nWHERE Codigo IN ('C1', 'C2');\n"
                                        "COMMIT TRANSACTION");
    EXPECT_TRUE(cnn.Execute(good, &affected));
    EXPECT_EQ(affected, 3);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Moneda = 'EUR'")), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS WHERE Descripcion = 'Euros; y más'")), 1);
}

// A line break ends a statement only where the text before it is whole: these go on over it.
TEST(AdoLote, AStatementThatGoesOnOverALineBreakRunsWhole)
{
    // Each case breaks the line just before a word that could also begin a statement, such as
    // UPDATE, DROP, DELETE, ROLLBACK or SAVEPOINT. The check query shows whether the statement ran
    // whole; the SAVEPOINT and EXPLAIN cases must leave all 3 rows.
    const struct
    {
        const char *lote; // "\n" stands for the line break under test
        const char *comprobacion;
        int esperado;
    } casos[] = {
        {"WITH c AS (SELECT 2 AS k)\nUPDATE T SET V = 'w' WHERE ID IN (SELECT k FROM c)",
         "SELECT count(*) FROM T WHERE V = 'w' AND ID = 2", 1},
        {"INSERT INTO T (ID, V) VALUES (1, 'x') ON CONFLICT (ID) DO\nUPDATE SET V = 'x'",
         "SELECT count(*) FROM T WHERE V = 'x' AND ID = 1", 1},
        {"ALTER TABLE T\nDROP COLUMN X", "SELECT count(*) FROM pragma_table_info('T') WHERE name = 'X'", 0},
        {"ALTER TABLE T ADD COLUMN R int REFERENCES T (ID) ON\nDELETE SET NULL",
         "SELECT count(*) FROM pragma_table_info('T') WHERE name = 'R'", 1},
        {"SAVEPOINT s\nDELETE FROM T\nROLLBACK TO\nSAVEPOINT s\nRELEASE s", "SELECT count(*) FROM T", 3},
        {"INSERT OR\nROLLBACK INTO T VALUES (4, 'd', 4)", "SELECT count(*) FROM T WHERE ID = 4", 1},
        {"EXPLAIN\nDELETE FROM T", "SELECT count(*) FROM T", 3},
        // a comment ends at the line break, whichever it is
        {"UPDATE T SET V = 'z' -- sólo una\nWHERE ID = 3", "SELECT count(*) FROM T WHERE V = 'z'", 1},
        // a trigger goes on up to its END, and the next statement begins after it
        {"CREATE TRIGGER T_MODIFICADA AFTER UPDATE ON T\nBEGIN\nUPDATE T SET X = 0 WHERE ID = NEW.ID;\nEND -- fin\n"
         "UPDATE T SET V = 'z' WHERE ID = 3",
         "SELECT count(*) FROM T WHERE ID = 3 AND X = 0 AND V = 'z'", 1},
    };
    // Every case runs with CR, LF and CRLF in turn in place of \n, each on a fresh fixture with a
    // table T of three rows, and must finish with no error at all.
    for (const char *salto : {"\r", "\n", "\r\n"}) {
        for (const auto &caso : casos) {
            AdoTestDatabase db;
            ado::Connection cnn;
            ASSERT_TRUE(cnn.Open(db.connectionString()));
            ASSERT_TRUE(cnn.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, V varchar(10) COLLATE SQLSERVER,"
                                                   " X int); INSERT INTO T VALUES (1, 'a', 1), (2, 'b', 2), (3, 'c', 3)")));
            const QString lote = QString::fromUtf8(caso.lote).replace(u'\n', QString::fromLatin1(salto));
            const std::string donde = lote.toStdString();
            EXPECT_TRUE(cnn.Execute(lote)) << donde << ": " << cnn.LastError().Description.toStdString();
            EXPECT_EQ(cnn.Errors().Count(), 0) << donde;
            ado::Recordset rs;
            ASSERT_TRUE(rs.Open(QString::fromUtf8(caso.comprobacion), cnn)) << donde;
            EXPECT_EQ(rs.Fields()[0].Value().toInt(), caso.esperado) << donde;
        }
    }
}

TEST_F(AdoConnection, ExecuteOfAQueryGivesItsRows)
{
    ado::Recordset rs;
    int affected = -1;
    ASSERT_TRUE(cnn.Execute(QStringLiteral("SELECT Codigo FROM MA_CLIENTES ORDER BY Codigo"), &affected, &rs));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    // Looking a field up by name ignores case.
    EXPECT_EQ(rs.Fields()[QStringLiteral("codigo")].Value().toString(), QStringLiteral("C1"));
    // A query reports 0 rows affected. The UPDATE after it reports 3 and leaves the recordset
    // closed, since it returns no rows.
    EXPECT_EQ(affected, 0);

    ASSERT_TRUE(cnn.Execute(QStringLiteral("UPDATE MA_CLIENTES SET Visitas = 1"), &affected, &rs));
    EXPECT_EQ(affected, 3);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_F(AdoConnection, ALostLinkFailsEveryStatementUntilReopened)
{
    // After simularCaida, every statement, recordset open and BeginTrans fails with the
    // link-failure numbers until the connection is closed and opened again.
    cnn.simularCaida();
    ado::Recordset rs;
    const QString query = QStringLiteral("SELECT * FROM TA_MONEDAS");
    EXPECT_FALSE(cnn.Execute(query));
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()[0].Number, ado::adErrEFail);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeLinkFailure);
    EXPECT_EQ(cnn.Errors()[0].SQLState, QStringLiteral("08S01"));
    EXPECT_EQ(cnn.LastError().Number, ado::adErrEFail);
    EXPECT_FALSE(rs.Open(query, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly));
    EXPECT_EQ(rs.LastError().Number, ado::adErrEFail);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeLinkFailure);
    EXPECT_EQ(cnn.BeginTrans(), 0);
    // the connection still says it is open, as after a real network failure
    EXPECT_EQ(cnn.State(), ado::adStateOpen);

    // Open with no arguments reopens with the string of the earlier Open, and statements work
    // again.
    ASSERT_TRUE(cnn.Close());
    ASSERT_TRUE(cnn.Open());
    EXPECT_TRUE(rs.Open(query, cnn));
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(AdoConnection, ATransactionLostWithTheLinkIsRefusedAfterReopeningUntilEnded)
{
    const QString insert = QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('%1', 'Moneda')");
    const auto currencies = [this] { return db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")); };
    ASSERT_EQ(cnn.BeginTrans(), 1);
    ASSERT_TRUE(cnn.Execute(insert.arg(QStringLiteral("EUR"))));
    cnn.simularCaida();
    // The link drops inside a transaction, so this statement fails with the link error followed by
    // a transaction-lost entry.
    EXPECT_FALSE(cnn.Execute(insert.arg(QStringLiteral("BRL"))));
    ASSERT_EQ(cnn.Errors().Count(), 2);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeLinkFailure);
    EXPECT_EQ(cnn.Errors()[1].NativeError, ado::nativeTransactionLost);
    ASSERT_TRUE(cnn.Close());
    ASSERT_TRUE(cnn.Open());
    // Reopening does not clear the lost transaction. Statements are refused as doomed until
    // RollbackTrans ends it, and the EUR row was never kept.
    EXPECT_TRUE(cnn.TransactionLost());
    EXPECT_FALSE(cnn.Execute(insert.arg(QStringLiteral("CLP"))));
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeTransactionDoomed);
    EXPECT_TRUE(cnn.RollbackTrans());
    EXPECT_EQ(currencies(), 2);
    EXPECT_TRUE(cnn.Execute(insert.arg(QStringLiteral("CLP"))));
    EXPECT_EQ(currencies(), 3);

    // A rollback sent while the link is still down gives the transaction up as well.
    ASSERT_EQ(cnn.BeginTrans(), 1);
    cnn.simularCaida();
    EXPECT_FALSE(cnn.Execute(insert.arg(QStringLiteral("UYU"))));
    EXPECT_TRUE(cnn.TransactionLost());
    // The ROLLBACK TRANSACTION sent while the link is down fails, yet it still clears the lost
    // flag, so after reopening UYU inserts normally.
    EXPECT_FALSE(cnn.Execute(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_FALSE(cnn.TransactionLost());
    ASSERT_TRUE(cnn.Close());
    ASSERT_TRUE(cnn.Open());
    EXPECT_TRUE(cnn.Execute(insert.arg(QStringLiteral("UYU"))));
    EXPECT_EQ(currencies(), 4);
}

TEST_F(AdoConnection, AnUnreachableServerFailsTheNextOpens)
{
    // A setting on the class itself: the next two Opens fail with server-not-found, and the third
    // one opens.
    ado::Connection::simularServidorCaido(2);
    ado::Connection other;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(other.Open(db.connectionString()));
        EXPECT_EQ(other.LastError().Number, ado::adErrEFail);
        EXPECT_EQ(other.Errors()[0].NativeError, ado::nativeServerNotFound);
    }
    EXPECT_TRUE(other.Open(db.connectionString()));
}

TEST(AdoProviders, OracleAndAccessWithoutADriverGiveAClearMessage)
{
    struct Case
    {
        const char *text;
        const char *word;
    };
    // Neither provider has a driver here. Open fails with adErrProviderNotFound and a Spanish
    // message naming the product, and the connection stays closed.
    const Case cases[] = {
        {"Provider=OraOLEDB.Oracle.1;Data Source=ORCLVENTAS;User Id=V;Password=V;", "Oracle"},
        {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/no/existe/datos.mdb;User ID=Admin;Password=;", "Access"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ado::Connection cnn;
        EXPECT_FALSE(cnn.Open(QString::fromUtf8(c.text)));
        ASSERT_GE(cnn.Errors().Count(), 1);
        EXPECT_EQ(cnn.Errors()[0].Number, ado::adErrProviderNotFound);
        EXPECT_TRUE(cnn.Errors()[0].Description.contains(QString::fromUtf8(c.word)));
        EXPECT_TRUE(cnn.Errors()[0].Description.contains(QStringLiteral("no hay instalado")));
        EXPECT_EQ(cnn.State(), ado::adStateClosed);
    }
}

TEST_F(AdoConnection, SchemaRowsetsListTablesViewsAndColumns)
{
    ado::Recordset rs;
    ASSERT_TRUE(cnn.OpenSchema(ado::adSchemaTables, {}, rs));
    QMap<QString, QString> types;
    for (; !rs.Eof(); rs.MoveNext())
        types.insert(rs.Fields()[QStringLiteral("TABLE_NAME")].Value().toString(),
                     rs.Fields()[QStringLiteral("TABLE_TYPE")].Value().toString());
    EXPECT_EQ(types.value(QStringLiteral("MA_CLIENTES")), QStringLiteral("TABLE"));
    EXPECT_EQ(types.value(QStringLiteral("V_CLIENTES")), QStringLiteral("VIEW"));
    // Five objects in total: the three tables and the two views of the seed script.
    EXPECT_EQ(types.size(), 5);

    // The restrictions are catalogue, schema, table and column, and lower-case names still match.
    // Columns come in declaration order; char(3) reads as adChar of length 3, and varchar(40) is
    // reported as adChar too.
    ASSERT_TRUE(cnn.OpenSchema(ado::adSchemaColumns, {QStringLiteral("empresa"), QVariant(), QStringLiteral("ta_monedas"), QVariant()}, rs));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString(), QStringLiteral("Codigo"));
    EXPECT_EQ(rs.Fields()[QStringLiteral("DATA_TYPE")].Value().toInt(), ado::adChar);
    EXPECT_EQ(rs.Fields()[QStringLiteral("CHARACTER_MAXIMUM_LENGTH")].Value().toInt(), 3);
    EXPECT_EQ(rs.Fields()[QStringLiteral("IS_NULLABLE")].Value().toBool(), false);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString(), QStringLiteral("Descripcion"));
    EXPECT_EQ(rs.Fields()[QStringLiteral("DATA_TYPE")].Value().toInt(), ado::adChar);
    EXPECT_EQ(rs.Fields()[QStringLiteral("CHARACTER_MAXIMUM_LENGTH")].Value().toInt(), 40);

    // Leaving the column restriction out lists every MA_CLIENTES column. money maps to adCurrency,
    // datetime to adDBTimeStamp, bit to adBoolean and int to adInteger.
    ASSERT_TRUE(cnn.OpenSchema(ado::adSchemaColumns, {QStringLiteral("EMPRESA"), QVariant(), QStringLiteral("MA_CLIENTES")}, rs));
    QMap<QString, int> dataTypes;
    for (; !rs.Eof(); rs.MoveNext())
        dataTypes.insert(rs.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString(), rs.Fields()[QStringLiteral("DATA_TYPE")].Value().toInt());
    EXPECT_EQ(dataTypes.value(QStringLiteral("Saldo")), ado::adCurrency);
    EXPECT_EQ(dataTypes.value(QStringLiteral("Alta")), ado::adDBTimeStamp);
    EXPECT_EQ(dataTypes.value(QStringLiteral("Activo")), ado::adBoolean);
    EXPECT_EQ(dataTypes.value(QStringLiteral("Visitas")), ado::adInteger);

    // A catalogue other than the open one gives an empty rowset, not an error.
    ASSERT_TRUE(cnn.OpenSchema(ado::adSchemaColumns, {QStringLiteral("OTRA"), QVariant(), QStringLiteral("MA_CLIENTES")}, rs));
    EXPECT_TRUE(rs.Bof() && rs.Eof());
}

} // namespace

namespace {
// The byte order: the text order of an older version of the program.
int ordenAntiguo(void *, int la, const void *a, int lb, const void *b)
{
    // memcmp over the shorter length, negated, so byte order is reversed. On a shared prefix it
    // returns lb - la; 'N1' against 'N10' gives 3 - 2 = 1 and places the shorter string after,
    // which is also reversed. Case matters here, while the current collation treats 'usd' as USD.
    const int c = std::memcmp(a, b, size_t(std::min(la, lb)));
    return c != 0 ? -c : lb - la;
}
} // namespace

TEST(ConnectionOrden, UnArchivoDeUnOrdenAnteriorSeReindexaAlAbrirlo)
{
    QTemporaryDir carpeta;
    const QByteArray ruta = (carpeta.path() + QStringLiteral("/VIEJA.sqlite")).toUtf8();
    sqlite3 *viejo = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.constData(), &viejo), SQLITE_OK);
    // The reversed comparison is registered under the SQLSERVER name, so the WITHOUT ROWID key of
    // the 300 rows is stored in that order.
    ASSERT_EQ(sqlite3_create_collation(viejo, ado::kSqlServerCollation, SQLITE_UTF8, nullptr, &ordenAntiguo), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(viejo, "CREATE TABLE T (U varchar(10) COLLATE SQLSERVER PRIMARY KEY) WITHOUT ROWID;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    QByteArray filas = "BEGIN;";
    for (int i = 0; i < 300; ++i)
        filas += "INSERT INTO T VALUES ('N" + QByteArray::number(i) + "');";
    ASSERT_EQ(sqlite3_exec(viejo, filas + "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(viejo);

    ado::Connection cnn;
    // Opening through the layer must notice the file's older order and reindex it. Only then can
    // lower-case lookups of n<i> find their rows by the current collation.
    ASSERT_TRUE(cnn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:") + carpeta.path()
                         + QStringLiteral(";Initial Catalog=VIEJA;")));
    int hallados = 0;
    for (int i = 0; i < 300; i += 7) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT U FROM T WHERE U = 'n%1'").arg(i), cnn);
        hallados += rs.Eof() ? 0 : 1;
    }
    // i = 0, 7, …, 294 makes 294 / 7 + 1 = 43 lookups, and every one must find its row.
    EXPECT_EQ(hallados, 43);
    ado::Recordset version;
    version.Open(QStringLiteral("PRAGMA user_version"), cnn);
    ASSERT_FALSE(version.Eof());
    // After opening, the file's user_version is expected to hold kVersionOrdenTextos.
    EXPECT_EQ(version.Fields()[0].Value().toInt(), ado::kVersionOrdenTextos);
}

TEST_F(AdoConnection, TablesCreatedOrDroppedByAnyConnectionAreListed)
{
    const auto tablas = [this] {
        ado::Recordset rs;
        QStringList nombres;
        if (cnn.OpenSchema(ado::adSchemaTables, {}, rs))
            for (; !rs.Eof(); rs.MoveNext())
                nombres << rs.Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
        return nombres;
    };
    ASSERT_FALSE(tablas().contains(QStringLiteral("TA_NUEVA")));
    ado::Connection otra;
    ASSERT_TRUE(otra.Open(db.connectionString()));
    // otra creates the table and cnn later drops it; cnn's tables rowset follows both changes
    // without reopening.
    ASSERT_TRUE(otra.Execute(QStringLiteral("CREATE TABLE TA_NUEVA (Codigo char(3))")));
    EXPECT_TRUE(tablas().contains(QStringLiteral("TA_NUEVA")));
    ASSERT_TRUE(cnn.Execute(QStringLiteral("DROP TABLE TA_NUEVA")));
    EXPECT_FALSE(tablas().contains(QStringLiteral("TA_NUEVA")));
}

TEST_F(AdoConnection, ColumnsAddedByAnotherConnectionAreRead)
{
    ado::Recordset antes;
    antes.Open(QStringLiteral("SELECT * FROM USUARIOS"), cnn);
    ASSERT_EQ(antes.Fields().Count(), 2);
    ado::Connection otra;
    ASSERT_TRUE(otra.Open(db.connectionString()));
    // cnn has already read USUARIOS with two columns. Its next SELECT * must see the third column
    // that otra added, and that column's value.
    ASSERT_TRUE(otra.Execute(QStringLiteral("ALTER TABLE USUARIOS ADD COLUMN Correo varchar(60)")));
    ASSERT_TRUE(otra.Execute(QStringLiteral("INSERT INTO USUARIOS (Usuario, Nombre, Correo) VALUES ('ana', 'Ana', 'ana@x')")));

    ado::Recordset despues;
    despues.Open(QStringLiteral("SELECT * FROM USUARIOS WHERE Usuario = 'ana'"), cnn);
    ASSERT_EQ(despues.Fields().Count(), 3);
    EXPECT_EQ(despues.Fields()[2].Name(), QStringLiteral("Correo"));
    EXPECT_EQ(despues.Fields()[2].Value().toString(), QStringLiteral("ana@x"));
}

// The columns rowset of a table, asked for again and again, follows the table's changes made by
// any connection, and a column restriction still picks its column out.
TEST_F(AdoConnection, TheColumnsOfATableFollowItsChangesByAnyConnection)
{
    // Joins with commas the column names of one table, optionally restricted to one column; an
    // empty string means no rows.
    const auto columnas = [this](const QString &tabla, const QVariant &columna = QVariant()) {
        ado::Recordset rs;
        QStringList nombres;
        if (cnn.OpenSchema(ado::adSchemaColumns, {QStringLiteral("EMPRESA"), QVariant(), tabla, columna}, rs))
            for (; !rs.Eof(); rs.MoveNext())
                nombres << rs.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString();
        return nombres.join(u',');
    };
    EXPECT_EQ(columnas(QStringLiteral("USUARIOS")), QStringLiteral("Usuario,Nombre"));
    EXPECT_EQ(columnas(QStringLiteral("usuarios"), QStringLiteral("nombre")), QStringLiteral("Nombre"));
    ado::Connection otra;
    ASSERT_TRUE(otra.Open(db.connectionString()));
    ASSERT_TRUE(otra.Execute(QStringLiteral("ALTER TABLE USUARIOS ADD COLUMN Correo varchar(60)")));
    EXPECT_EQ(columnas(QStringLiteral("USUARIOS")), QStringLiteral("Usuario,Nombre,Correo"));
    EXPECT_EQ(columnas(QStringLiteral("USUARIOS"), QStringLiteral("CORREO")), QStringLiteral("Correo"));
    // A restriction on a column that does not exist gives an empty list, and after the DROP the
    // whole table gives one too.
    EXPECT_EQ(columnas(QStringLiteral("USUARIOS"), QStringLiteral("Clave")), QString());
    ASSERT_TRUE(cnn.Execute(QStringLiteral("DROP TABLE USUARIOS")));
    EXPECT_EQ(columnas(QStringLiteral("USUARIOS")), QString());
}

// A statement that differs from an earlier one only in its values, run after another connection
// changed the table, reads the table's columns as they are now: added ones, and changed types.
TEST_F(AdoConnection, ColumnsOfARepeatedStatementFollowTheSchema)
{
    ado::Connection otra;
    ASSERT_TRUE(otra.Open(db.connectionString()));
    ASSERT_TRUE(otra.Execute(QStringLiteral("INSERT INTO USUARIOS (Usuario, Nombre) VALUES ('ana', 'Ana')")));
    ado::Recordset antes;
    ASSERT_TRUE(antes.Open(QStringLiteral("SELECT * FROM USUARIOS WHERE Usuario = 'admin'"), cnn));
    ASSERT_EQ(antes.Fields().Count(), 2);
    ASSERT_TRUE(otra.Execute(QStringLiteral("ALTER TABLE USUARIOS ADD COLUMN Correo varchar(60)")));
    ASSERT_TRUE(otra.Execute(QStringLiteral("UPDATE USUARIOS SET Correo = 'ana@x' WHERE Usuario = 'ana'")));
    ado::Recordset despues;
    // This has the same shape as the earlier SELECT with another value. It must still report three
    // columns and read Correo.
    ASSERT_TRUE(despues.Open(QStringLiteral("SELECT * FROM USUARIOS WHERE Usuario = 'ana'"), cnn));
    ASSERT_EQ(despues.Fields().Count(), 3);
    EXPECT_EQ(despues.Fields()["correo"].Value().toString(), QStringLiteral("ana@x"));

    ASSERT_TRUE(cnn.Execute(QStringLiteral("CREATE TABLE TA_CAMBIA (Valor varchar(10))")));
    ASSERT_TRUE(cnn.Execute(QStringLiteral("INSERT INTO TA_CAMBIA (Valor) VALUES ('7')")));
    ado::Recordset texto;
    ASSERT_TRUE(texto.Open(QStringLiteral("SELECT * FROM TA_CAMBIA WHERE Valor = '7'"), cnn));
    EXPECT_EQ(texto.Fields()[0].Type(), ado::adVarChar);
    EXPECT_EQ(texto.Fields()[0].Value(), QVariant(QStringLiteral("7")));
    ASSERT_TRUE(otra.Execute(QStringLiteral("DROP TABLE TA_CAMBIA")));
    ASSERT_TRUE(otra.Execute(QStringLiteral("CREATE TABLE TA_CAMBIA (Valor int)")));
    ASSERT_TRUE(otra.Execute(QStringLiteral("INSERT INTO TA_CAMBIA (Valor) VALUES (8)")));
    ado::Recordset numero;
    // otra has recreated the table with Valor int. The same-shaped query must now type the field
    // adInteger and return the number 8.
    ASSERT_TRUE(numero.Open(QStringLiteral("SELECT * FROM TA_CAMBIA WHERE Valor = '8'"), cnn));
    EXPECT_EQ(numero.Fields()[0].Type(), ado::adInteger);
    EXPECT_EQ(numero.Fields()[0].Value(), QVariant(8));
}

// Statements that differ only in their values run one prepared statement of the engine; each
// still reads and writes its own values, whatever they hold.
TEST_F(AdoConnection, StatementsThatDifferOnlyInTheirValuesKeepEachItsOwn)
{
    // Names with quotes, non-ASCII letters, an empty string, a percent sign and comment markers;
    // each insert and each select differs from the others only in its literal.
    const QStringList nombres = {QStringLiteral("O'Higgins"), QStringLiteral("Año ñandú"), QString(),
                                 QStringLiteral("¿dónde? 50%"), QStringLiteral("x' OR '1'='1"), QStringLiteral("'')--")};
    for (int i = 0; i < nombres.size(); ++i) {
        QString literal = nombres[i];
        // Quotes are doubled as SQL literals require, so O'Higgins is written as 'O''Higgins'.
        literal.replace(u'\'', QStringLiteral("''"));
        ASSERT_TRUE(cnn.Execute(QStringLiteral("INSERT INTO USUARIOS (Usuario, Nombre) VALUES ('u%1', '%2')").arg(i).arg(literal)))
            << nombres[i].toStdString();
    }
    for (int i = 0; i < nombres.size(); ++i) {
        QString literal = nombres[i];
        literal.replace(u'\'', QStringLiteral("''"));
        ado::Recordset rs;
        // Usuario <> 'ADMIN' leaves out the seed user. Each name must find exactly its own row, u0
        // to u5, compared after trimming because Usuario is declared char(10).
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Usuario FROM USUARIOS WHERE Nombre = '%1' AND Usuario <> 'ADMIN'").arg(literal), cnn));
        ASSERT_EQ(rs.RecordCount(), 1) << nombres[i].toStdString();
        EXPECT_EQ(rs.Fields()[0].Value().toString().trimmed(), QStringLiteral("u%1").arg(i));
    }
}

// A result column without a name of its own is named after its expression as written.
TEST_F(AdoConnection, AColumnNamedAfterItsExpressionKeepsTheValuesInTheName)
{
    ado::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT 'Sr. ' || Nombre FROM MA_CLIENTES WHERE Codigo = 'C1'"), cnn));
    ASSERT_EQ(rs.Fields().Count(), 1);
    // No AS is given, so the field name is the expression text as written, quotes and blanks
    // included.
    EXPECT_EQ(rs.Fields()[0].Name(), QStringLiteral("'Sr. ' || Nombre"));
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("Sr. Primero"));
}

// The name does not depend on what ran before: a bound read of the same shape leaves it as it is.
TEST_F(AdoConnection, AColumnNamedAfterALiteralKeepsItsNameAfterABoundRead)
{
    // Each order gets a fresh connection, with and without the literal query first. The bound
    // SELECT ? has the same shape as SELECT 'abc' and must lend it neither its name nor its value.
    for (const char *orden : {"literal first", "bound read first"}) {
        SCOPED_TRACE(orden);
        ado::Connection c;
        ASSERT_TRUE(c.Open(db.connectionString()));
        ado::Recordset primero;
        ado::Recordset atado;
        ado::Recordset literal;
        if (orden[0] == 'l')
            ASSERT_TRUE(primero.Open(QStringLiteral("SELECT 'abc'"), c));
        ASSERT_TRUE(atado.Open(QStringLiteral("SELECT ?"), {QStringLiteral("xyz")}, c));
        ASSERT_TRUE(literal.Open(QStringLiteral("SELECT 'abc'"), c));
        EXPECT_EQ(literal.Fields()[0].Name(), QStringLiteral("'abc'"));
        EXPECT_EQ(literal.Fields()[0].Value().toString(), QStringLiteral("abc"));
        EXPECT_EQ(atado.Fields()[0].Value().toString(), QStringLiteral("xyz"));
    }
}

TEST_F(AdoConnection, ASyntaxErrorNamesTheTextAsWritten)
{
    // Two literals side by side are a syntax error. The message quotes the second one as written:
    // 'C2' inside the message's own quotes.
    EXPECT_FALSE(cnn.Execute(QStringLiteral("SELECT Nombre FROM MA_CLIENTES WHERE Codigo = 'C1' 'C2'")));
    ASSERT_FALSE(cnn.Errors().isEmpty());
    EXPECT_EQ(cnn.Errors()[0].Description, QStringLiteral("Sintaxis incorrecta cerca de ''C2''."));
}

// The statements kept for the next time belong to the file they were prepared on.
TEST_F(AdoConnection, TheSameTextRunsOnTheFileSwitchedTo)
{
    // The same text runs on both files. EMPRESA holds 3 tables and ESTADISTICAS 1, so a statement
    // prepared on EMPRESA and reused would give 3 both times.
    const QString tablas = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'x'");
    ado::Recordset empresa;
    ASSERT_TRUE(cnn.Execute(tablas, nullptr, &empresa));
    ASSERT_TRUE(cnn.setDefaultDatabase(QStringLiteral("ESTADISTICAS")));
    ado::Recordset estadisticas;
    ASSERT_TRUE(cnn.Execute(tablas, nullptr, &estadisticas));
    EXPECT_EQ(empresa.Fields()[0].Value().toInt(), 3);
    EXPECT_EQ(estadisticas.Fields()[0].Value().toInt(), 1);
}

// A file opened again after a connection to it was closed is found as a fresh connection finds
// it: with whatever was done to the file in between, and with nothing of the closed connection's
// own state (its transaction, temporary tables or engine settings).
TEST(AdoReapertura, FindsTheFileAsAFreshConnectionWould)
{
    using Conexion = ado::Connection;
    // Returns the first column of the first row, or -1 when the statement fails or returns
    // nothing.
    const auto filas = [](Conexion &c, const QString &sql) {
        ado::Recordset rs;
        return c.Execute(sql, nullptr, &rs) && !rs.Eof() ? rs.Fields()[0].Value().toInt() : -1;
    };
    // A case may act on the first connection before it closes and on the files while no connection
    // is open. It then states whether a new Open succeeds, and checks the new connection.
    const struct
    {
        const char *caso;
        std::function<void(Conexion &)> antesDeCerrar;
        std::function<void(const AdoTestDatabase &)> mientrasCerrada;
        bool abre;
        std::function<void(Conexion &, const AdoTestDatabase &)> comprobar;
    } casos[] = {
        {"a transaction left open is undone and holds nothing",
         [](Conexion &c) {
             ASSERT_EQ(c.BeginTrans(), 1);
             ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
         },
         {}, true,
         [&filas](Conexion &c, const AdoTestDatabase &db) {
             // The uncommitted EUR row is gone. A second connection can begin a write transaction
             // within one second, so no lock outlived the close.
             EXPECT_EQ(filas(c, QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
             Conexion otra;
             ASSERT_TRUE(otra.Open(db.connectionString()));
             otra.setCommandTimeout(1);
             EXPECT_EQ(otra.BeginTrans(), 1);
             EXPECT_TRUE(otra.RollbackTrans());
         }},
        {"references are still checked", {}, {}, true,
         [](Conexion &c, const AdoTestDatabase &) {
             // References are still enforced on the new connection; the native number is checked
             // as the test gives it.
             EXPECT_FALSE(c.Execute(QStringLiteral("INSERT INTO MA_CLIENTES (Codigo, Nombre, Moneda) VALUES ('C9', 'Nueve', 'XXX')")));
             ASSERT_GE(c.Errors().Count(), 1);
             EXPECT_EQ(c.Errors()[0].NativeError, 547);
         }},
        {"a temporary table is gone", [](Conexion &c) { ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TEMP TABLE T_TEMPORAL (x int)"))); },
         {}, true,
         [](Conexion &c, const AdoTestDatabase &) { EXPECT_FALSE(c.Execute(QStringLiteral("SELECT * FROM T_TEMPORAL"))); }},
        {"an engine setting is gone", [](Conexion &c) { ASSERT_TRUE(c.Execute(QStringLiteral("PRAGMA query_only = 1"))); },
         {}, true,
         [](Conexion &c, const AdoTestDatabase &db) {
             // The query_only setting of the closed connection does not carry over: the insert
             // succeeds and the file holds 3 currencies.
             EXPECT_TRUE(c.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
             EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 3);
         }},
        {"rows and tables written by another connection are read", {},
         [](const AdoTestDatabase &db) {
             Conexion otra;
             ASSERT_TRUE(otra.Open(db.connectionString()));
             ASSERT_TRUE(otra.Execute(QStringLiteral("INSERT INTO TA_MONEDAS VALUES ('EUR', 'Euros')")));
             ASSERT_TRUE(otra.Execute(QStringLiteral("CREATE TABLE TA_NUEVA (Codigo char(3))")));
         },
         true,
         [&filas](Conexion &c, const AdoTestDatabase &) {
             // The rows and table that otra wrote while no connection was open are read: 3
             // currencies and an empty TA_NUEVA.
             EXPECT_EQ(filas(c, QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 3);
             EXPECT_EQ(filas(c, QStringLiteral("SELECT count(*) FROM TA_NUEVA")), 0);
         }},
        {"a file put in its place is the one read", {},
         [](const AdoTestDatabase &db) {
             const QString empresa = db.folder() + QStringLiteral("/EMPRESA.sqlite");
             const QString copia = db.folder() + QStringLiteral("/copia.tmp");
             ASSERT_TRUE(QFile::copy(db.folder() + QStringLiteral("/ESTADISTICAS.sqlite"), copia));
             // std::rename moves the copy of ESTADISTICAS over EMPRESA.sqlite, so the next Open
             // finds the statistics contents under the company name.
             ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(empresa).constData()), 0);
         },
         true,
         [&filas](Conexion &c, const AdoTestDatabase &) {
             // TA_CONFIGURACION has its row, while TA_MONEDAS is now unknown.
             EXPECT_EQ(filas(c, QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION")), 1);
             EXPECT_FALSE(c.Execute(QStringLiteral("SELECT * FROM TA_MONEDAS")));
         }},
        {"the last row inserted and the rows changed are the new connection's own",
         [](Conexion &c) {
             // Writing rowid 900 makes the first connection's counters non-zero. The new
             // connection must start them at 0 and count only its own insert of 901.
             ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO TA_MONEDAS (rowid, Codigo, Descripcion) VALUES (900, 'EUR', 'Euros')")));
         },
         {}, true,
         [&filas](Conexion &c, const AdoTestDatabase &) {
             EXPECT_EQ(filas(c, QStringLiteral("SELECT last_insert_rowid()")), 0);
             EXPECT_EQ(filas(c, QStringLiteral("SELECT changes()")), 0);
             EXPECT_EQ(filas(c, QStringLiteral("SELECT total_changes()")), 0);
             ASSERT_TRUE(c.Execute(QStringLiteral("UPDATE TA_MONEDAS SET Descripcion = 'x' WHERE Codigo = 'nada'")));
             EXPECT_EQ(filas(c, QStringLiteral("SELECT changes()")), 0);
             ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO TA_MONEDAS (rowid, Codigo, Descripcion) VALUES (901, 'BRL', 'Reales')")));
             EXPECT_EQ(filas(c, QStringLiteral("SELECT last_insert_rowid()")), 901);
             EXPECT_EQ(filas(c, QStringLiteral("SELECT changes()")), 1);
             EXPECT_EQ(filas(c, QStringLiteral("SELECT total_changes()")), 1);
         }},
        {"a file removed does not open", {},
         [](const AdoTestDatabase &db) { ASSERT_TRUE(QFile::remove(db.folder() + QStringLiteral("/EMPRESA.sqlite"))); },
         false, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each case has its own fixture. The first connection is scoped so that it is destroyed
        // before the files are touched.
        AdoTestDatabase db;
        {
            Conexion primera;
            ASSERT_TRUE(primera.Open(db.connectionString()));
            ASSERT_EQ(filas(primera, QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
            if (caso.antesDeCerrar)
                caso.antesDeCerrar(primera);
            ASSERT_TRUE(primera.Close());
        }
        if (caso.mientrasCerrada)
            caso.mientrasCerrada(db);
        Conexion otra;
        // Open must succeed or fail exactly as the case says. comprobar then runs whenever the
        // case gives one.
        ASSERT_EQ(otra.Open(db.connectionString()), caso.abre);
        if (caso.comprobar)
            caso.comprobar(otra, db);
    }
}

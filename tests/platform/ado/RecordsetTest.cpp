/*
 * Checks ado::Recordset against a seeded test database: the fixture opens a Connection in SetUp,
 * and each test opens the recordset with a chosen lock type, then checks navigation, field types
 * and values, lookup by name, writes, errors and the refusal of batches. Writes made through the
 * recordset are confirmed apart from it, by counting rows through AdoTestDatabase::count. The
 * tests rely on the seeded rows: three clients C1 to C3 in MA_CLIENTES and two currencies in
 * TA_MONEDAS, one of them ARS.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Member order matters: db is built first and destroyed last, so its connection string exists when
// SetUp runs and it outlives cnn and rs.
class AdoRecordset : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(cnn.Open(db.connectionString())); }

    // Every test opens forward-only; read-only is the default lock, and tests that write pass
    // adLockOptimistic. On failure the recordset's error description is printed.
    void open(const char *sql, int lockType = ado::adLockReadOnly)
    {
        ASSERT_TRUE(rs.Open(QString::fromUtf8(sql), cnn, ado::adOpenForwardOnly, lockType))
            << rs.LastError().Description.toStdString();
    }

    AdoTestDatabase db;
    ado::Connection cnn;
    ado::Recordset rs;
};

TEST_F(AdoRecordset, ThreeRowsNavigateBetweenBofAndEof)
{
    // Ordered by Codigo the rows are C1, C2, C3, and C2's Moneda is Null. Moving backwards still
    // works below, even though the cursor was opened forward-only.
    open("SELECT Codigo, Moneda FROM MA_CLIENTES ORDER BY Codigo");
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    // AbsolutePosition counts from 1.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.Fields().Count(), 2);

    ASSERT_TRUE(rs.MoveNext());
    // The upper-case name still finds the column selected as Codigo.
    EXPECT_EQ(rs.Fields()[QStringLiteral("CODIGO")].Value().toString(), QStringLiteral("C2"));
    const QVariant moneda = rs.Fields()[1].Value();
    EXPECT_TRUE(moneda.isNull());
    // A Null value reports an ActualSize of -1.
    EXPECT_EQ(rs.Fields()[1].ActualSize(), -1);

    ASSERT_TRUE(rs.MoveNext());
    // The third MoveNext steps past C3, so the position reads adPosEOF rather than 4.
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), ado::adPosEOF);
    // Moving past EOF fails and sets adErrNoCurrentRecord; a field read at EOF gives Null instead
    // of failing.
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(rs.LastError().Number, ado::adErrNoCurrentRecord);
    EXPECT_TRUE(rs.Fields()[0].Value().isNull());

    ASSERT_TRUE(rs.MovePrevious());
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("C3"));
    // From C3 at position 3, Move(-5) overshoots to BOF and still returns true, while MovePrevious
    // at BOF fails.
    ASSERT_TRUE(rs.Move(-5));
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.MovePrevious());
    ASSERT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    ASSERT_TRUE(rs.MoveFirst());
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("C1"));

    // A missing name gives an invalid Field and sets adErrItemNotFound. indexOf ignores case.
    EXPECT_FALSE(rs.Fields()[QStringLiteral("NoExiste")].isValid());
    EXPECT_EQ(rs.LastError().Number, ado::adErrItemNotFound);
    EXPECT_EQ(rs.Fields().indexOf(QStringLiteral("moneda")), 1);

    // GetRows reads from the current row (C1 after MoveFirst) to the end and is indexed by column,
    // then row: 2 columns of 3 rows, so rows[1][2] is C3's Moneda "USD". It leaves the recordset
    // at EOF.
    const auto rows = rs.GetRows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].size(), 3);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("C3"));
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("USD"));
    EXPECT_TRUE(rs.Eof());

    // Close succeeds only once, and a closed recordset reports a RecordCount of -1.
    ASSERT_TRUE(rs.Close());
    EXPECT_EQ(rs.RecordCount(), -1);
    EXPECT_FALSE(rs.Close());
}

TEST_F(AdoRecordset, AnEmptyResultIsAtBofAndEof)
{
    open("SELECT * FROM MA_CLIENTES WHERE Codigo = 'ninguno'");
    // With no rows the recordset is at BOF and at EOF at once, yet Fields still lists all 9
    // columns of MA_CLIENTES.
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_FALSE(rs.MoveFirst());
    EXPECT_EQ(rs.Fields().Count(), 9);
    // Opening an already open recordset fails with adErrObjectOpen.
    EXPECT_FALSE(rs.Open(QStringLiteral("SELECT 1"), cnn));
    EXPECT_EQ(rs.LastError().Number, ado::adErrObjectOpen);
}

TEST_F(AdoRecordset, FieldsCarryTheTypeCodesAndValuesOfTheDeclaredColumns)
{
    open("SELECT m.Codigo, c.Nombre, c.Visitas, c.Saldo, c.Alta, c.Activo, c.Limite, c.Notas, c.Saldo * 2 AS Doble, "
         "upper(c.Nombre) AS Mayus FROM MA_CLIENTES c JOIN TA_MONEDAS m ON m.Codigo = c.Moneda WHERE c.Codigo = 'C1'");
    struct Case
    {
        const char *name;
        int type;
        int size;
        QVariant value;
    };
    // Money and decimal columns come as fixed-point text, not doubles: money shows four decimals.
    // Computed columns get their types from the values: Saldo * 2 is 1234.5 * 2 = 2469.0 as
    // adDouble, and upper(Nombre) is adVarChar sized 7, the length of "PRIMERO".
    const Case cases[] = {
        {"Codigo", ado::adChar, 3, QStringLiteral("ARS")},
        {"Nombre", ado::adVarChar, 60, QStringLiteral("Primero")},
        {"Visitas", ado::adInteger, 4, 3},
        {"Saldo", ado::adCurrency, 8, QStringLiteral("1234.5000")},
        {"Alta", ado::adDBTimeStamp, 16, QDateTime(QDate(2024, 3, 15), QTime(10, 30))},
        {"Activo", ado::adBoolean, 2, true},
        {"Limite", ado::adNumeric, 19, QStringLiteral("1500.25")},
        {"Notas", ado::adLongVarChar, 2147483647, QVariant()},
        {"Doble", ado::adDouble, 8, 2469.0},
        {"Mayus", ado::adVarChar, 7, QStringLiteral("PRIMERO")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ado::Field f = rs.Fields()[QString::fromUtf8(c.name)];
        ASSERT_TRUE(f.isValid());
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.DefinedSize(), c.size);
        EXPECT_EQ(f.Value(), c.value);
        // The type is compared as well, so a value that is equal only after conversion to another
        // type still fails.
        EXPECT_EQ(f.Value().typeId(), c.value.typeId());
    }
    // Limite is decimal(12,2), so its precision is 12 and its scale is 2, while its DefinedSize
    // above is 19.
    EXPECT_EQ(rs.Fields()[QStringLiteral("Limite")].Precision(), 12);
    EXPECT_EQ(rs.Fields()[QStringLiteral("Limite")].NumericScale(), 2);
    rs.Close();

    // a date stored without time, a negative amount with more decimals than money keeps, char padded
    open("SELECT Alta, Saldo, Moneda FROM MA_CLIENTES WHERE Codigo IN ('C2', 'C3') ORDER BY Codigo");
    // A date stored without a time reads as a QDateTime at midnight.
    EXPECT_EQ(rs.Fields()[0].Value(), QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0))));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields()[1].Value(), QVariant(QStringLiteral("-7.1250")));
    EXPECT_EQ(rs.Fields()[2].Value(), QVariant(QStringLiteral("USD")));
}

// A field is found by its name without regard to case or surrounding blanks, whether the name
// comes as a text or as UTF-8 bytes; accented names too; a name the result lacks finds nothing.
TEST_F(AdoRecordset, FieldsByNameWithoutRegardToCaseOrBlanks)
{
    // The aliases give accented column names, and Código is a column distinct from Codigo.
    open("SELECT Codigo, Nombre AS [Año], Moneda AS [Descripción], Visitas AS Código FROM MA_CLIENTES WHERE Codigo = 'C1'");
    const struct {
        const char *nombre;
        int columna;
    } casos[] = {
        {"Codigo", 0},       {"CODIGO", 0},       {"codigo", 0},      {"  coDigo\t", 0}, {"Año", 1},
        {"AÑO", 1},          {"año", 1},          {" año ", 1},       {"descripción", 2}, {"DESCRIPCIÓN", 2},
        {"código", 3},       {"Codig", -1},       {"Codigos", -1},    {"", -1},           {"Co digo", -1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString nombre = QString::fromUtf8(caso.nombre);
        EXPECT_EQ(rs.Fields().indexOf(nombre), caso.columna);
        // Each name is looked up both as a QString and as raw UTF-8 bytes, and both lookups must
        // agree.
        for (const ado::Field f : {rs.Fields()[nombre], rs.Fields()[caso.nombre]}) {
            EXPECT_EQ(f.isValid(), caso.columna >= 0);
            if (caso.columna >= 0)
                EXPECT_EQ(f.Value(), rs.Fields()[caso.columna].Value());
            else
                EXPECT_EQ(rs.LastError().Number, ado::adErrItemNotFound);
        }
    }
    // A const char* with non-ASCII bytes is read as UTF-8, so "Año" finds Nombre's value.
    EXPECT_EQ(rs.Fields()["Año"].Value().toString(), QStringLiteral("Primero"));
}

// Dates read as local times: one read after the process moved to another zone is that zone's
// time, not the earlier zone's.
TEST_F(AdoRecordset, ADateReadAfterTheZoneChangesIsLocalToTheNewZone)
{
    // TZ is saved, together with whether it was set at all, so the process environment can be
    // restored after the loop.
    const QByteArray antes = qgetenv("TZ");
    const bool habia = qEnvironmentVariableIsSet("TZ");
    qint64 instantes[2] = {};
    // In POSIX TZ syntax "UTC+03" lies three hours west of UTC. The same wall-clock time 10:30 is
    // therefore 3 hours later in epoch milliseconds, which gives the difference checked at the
    // end.
    const char *zonas[2] = {"UTC0", "UTC+03"};
    for (int i = 0; i < 2; ++i) {
        qputenv("TZ", zonas[i]);
        open("SELECT Alta FROM MA_CLIENTES WHERE Codigo = 'C1'");
        const QDateTime alta = rs.Fields()[0].Value().toDateTime();
        EXPECT_EQ(alta, QDateTime(QDate(2024, 3, 15), QTime(10, 30))) << zonas[i];
        instantes[i] = alta.toMSecsSinceEpoch();
        rs.Close();
    }
    // The environment is restored before the last check.
    if (habia)
        qputenv("TZ", antes);
    else
        qunsetenv("TZ");
    EXPECT_EQ(instantes[1] - instantes[0], 3 * 3600 * 1000);
}

TEST_F(AdoRecordset, CharColumnsComePaddedAndCompareLikeTheServer)
{
    // The query asks for 'admin', but the stored value comes back upper-case and padded to 10
    // characters. Matching therefore ignores case and trailing blanks, while the value keeps its
    // padding.
    open("SELECT Usuario FROM USUARIOS WHERE Usuario = 'admin'");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("ADMIN     "));
    EXPECT_EQ(rs.Fields()[0].ActualSize(), 10);
}

TEST_F(AdoRecordset, AddNewUpdateAndDeleteWriteThroughToTheTable)
{
    open("SELECT * FROM MA_CLIENTES ORDER BY Codigo", ado::adLockOptimistic);
    // AddNew starts a pending row in adEditAdd mode; nothing reaches the table until Update.
    ASSERT_TRUE(rs.AddNew());
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Codigo")].setValue(QStringLiteral("C4")));
    // The apostrophe tests quoting: the count below finds the name only with the quote doubled.
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Nombre")].setValue(QStringLiteral("O'Higgins")));
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Alta")].setValue(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
    ASSERT_TRUE(rs.Update()) << rs.LastError().Description.toStdString();
    // After Update the new row counts toward RecordCount, 3 to 4, and stays current, so its
    // columns can be read back.
    EXPECT_EQ(rs.RecordCount(), 4);
    // the engine's defaults come back with the new row
    EXPECT_EQ(rs.Fields()[QStringLiteral("Saldo")].Value(), QVariant(QStringLiteral("0.0000")));
    EXPECT_EQ(rs.Fields()[QStringLiteral("Activo")].Value(), QVariant(true));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Nombre = 'O''Higgins' "
                                      "AND Alta = '2024-05-06 07:08:09'")),
              1);

    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Saldo")].setValue(QStringLiteral("99.99")));
    // Setting a value on an existing row starts an edit in adEditInProgress mode.
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Codigo = 'C1' AND Saldo = 99.99")), 1);

    // moving off an edited row writes it, as ADO does
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Nombre")].setValue(QStringLiteral("Primero bis")));
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Nombre = 'Primero bis'")), 1);

    ASSERT_TRUE(rs.Fields()[QStringLiteral("Nombre")].setValue(QStringLiteral("Descartado")));
    // CancelUpdate drops the pending value and restores C2's stored name "Segundo".
    ASSERT_TRUE(rs.CancelUpdate());
    EXPECT_EQ(rs.Fields()[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("Segundo")));

    // Delete removes C2 from the table and from the count, 4 to 3. The next MoveNext lands on C3.
    ASSERT_TRUE(rs.Delete());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Codigo = 'C2'")), 0);
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.Fields()[QStringLiteral("Codigo")].Value(), QVariant(QStringLiteral("C3")));
}

// "SELECT TOP 0 * FROM T" (LIMIT 0 on this engine) is how new rows are added without reading any.
TEST_F(AdoRecordset, AnEmptyLimitedSelectAddsRows)
{
    // LIMIT 0 gives no rows but keeps the column information, which is all AddNew needs.
    open("SELECT * FROM MA_CLIENTES LIMIT 0", ado::adLockOptimistic);
    EXPECT_TRUE(rs.Eof());
    ASSERT_TRUE(rs.AddNew()) << rs.LastError().Description.toStdString();
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Codigo")].setValue(QStringLiteral("C9")));
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Nombre")].setValue(QStringLiteral("Nuevo")));
    ASSERT_TRUE(rs.Update()) << rs.LastError().Description.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Codigo = 'C9'")), 1);
}

// Amounts given as text keep the column's scale, halves away from zero as the server converts.
TEST_F(AdoRecordset, AmountsWrittenAsTextRoundToTheColumnsScale)
{
    struct Case
    {
        const char *given;
        const char *saldo;  // money: four decimals
        const char *limite; // decimal(12,2)
    };
    // Worked cases: 12.34565 rounds to 12.3457 at four decimals and to 12.35 at two. -0.00004
    // becomes zero with no sign. 999.99995 carries over to 1000. A comma is taken as the decimal
    // point, so 7,125 becomes 7.13 at two decimals. A leading plus is accepted.
    const Case cases[] = {
        {"12.34565", "12.3457", "12.35"},
        {"-0.00004", "0.0000", "0.00"},
        {"999.99995", "1000.0000", "1000.00"},
        {"7,125", "7.1250", "7.13"},
        {"+3", "3.0000", "3.00"},
    };
    open("SELECT Codigo, Saldo, Limite FROM MA_CLIENTES WHERE Codigo = 'C1'", ado::adLockOptimistic);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(rs.Fields()[QStringLiteral("Saldo")].setValue(QString::fromLatin1(c.given)));
        ASSERT_TRUE(rs.Fields()[QStringLiteral("Limite")].setValue(QString::fromLatin1(c.given)));
        EXPECT_EQ(rs.Fields()[QStringLiteral("Saldo")].Value(), QVariant(QString::fromLatin1(c.saldo)));
        EXPECT_EQ(rs.Fields()[QStringLiteral("Limite")].Value(), QVariant(QString::fromLatin1(c.limite)));
        // Each case is cancelled, so the values are read from the pending edit and the table is
        // never written.
        ASSERT_TRUE(rs.CancelUpdate());
    }
}

TEST_F(AdoRecordset, ARefusedWriteLeavesTheEditPendingWithTheServersError)
{
    open("SELECT Codigo, Descripcion FROM TA_MONEDAS", ado::adLockOptimistic);
    ASSERT_TRUE(rs.AddNew());
    // 'ars' collides with the existing 'ARS', so key comparison ignores case.
    rs.Fields()[0].setValue(QStringLiteral("ars"));
    rs.Fields()[1].setValue(QStringLiteral("Otra"));
    // The refused Update reports the native duplicate-key code on the recordset and on the
    // connection's Errors, and the row stays pending in adEditAdd.
    EXPECT_FALSE(rs.Update());
    EXPECT_EQ(rs.LastError().NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
    // Cancelling the refused row leaves two currencies in both the recordset and the table.
    ASSERT_TRUE(rs.CancelUpdate());
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS")), 2);
}

// "SELECT TOP 1 *" reaches the embedded engine as "... LIMIT 1": still one table to write to.
TEST_F(AdoRecordset, ARowLimitedQueryOfOneTableCanAddRows)
{
    open("SELECT * FROM TA_MONEDAS LIMIT 1", ado::adLockOptimistic);
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Codigo")].setValue(QStringLiteral("EUR")));
    ASSERT_TRUE(rs.Fields()[QStringLiteral("Descripcion")].setValue(QStringLiteral("Euro")));
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS WHERE Codigo = 'EUR'")), 1);
}

TEST_F(AdoRecordset, ReadOnlyAndJoinedRowsCannotBeWritten)
{
    open("SELECT * FROM TA_MONEDAS");
    // Under the default read-only lock, setValue fails with adErrFeatureNotAvailable and AddNew
    // fails too.
    EXPECT_FALSE(rs.Fields()[1].setValue(QStringLiteral("x")));
    EXPECT_EQ(rs.LastError().Number, ado::adErrFeatureNotAvailable);
    EXPECT_FALSE(rs.AddNew());
    rs.Close();

    open("SELECT c.Codigo FROM MA_CLIENTES c JOIN TA_MONEDAS m ON m.Codigo = c.Moneda", ado::adLockOptimistic);
    // A joined result refuses Delete even with an optimistic lock, and the table keeps its three
    // clients.
    EXPECT_FALSE(rs.Delete());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES")), 3);
}

TEST_F(AdoRecordset, NewRowsGoThroughAViewWithItsInsteadOfTrigger)
{
    // WHERE 1 = 0 gives an empty result on the view. The new row reaches TA_MONEDAS through the
    // view's trigger.
    open("SELECT * FROM V_TA_MONEDAS WHERE 1 = 0", ado::adLockOptimistic);
    ASSERT_TRUE(rs.AddNew());
    rs.Fields()[QStringLiteral("Codigo")].setValue(QStringLiteral("BRL"));
    rs.Fields()[QStringLiteral("Descripcion")].setValue(QStringLiteral("Reales"));
    ASSERT_TRUE(rs.Update()) << rs.LastError().Description.toStdString();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS WHERE Codigo = 'BRL'")), 1);
}

} // namespace

namespace {

TEST_F(AdoRecordset, ColumnsOfThousandsOfDistinctValuesReadBackExactly)
{
    // Inserts 6000 clients X1 to X6000 with Visitas i, Saldo i * 1.25 and Alta i days after
    // 2020-01-01.
    ASSERT_TRUE(cnn.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO MA_CLIENTES (Codigo, Nombre, Saldo, Alta, Visitas) "
        "SELECT 'X' || i, 'Cliente ' || i, i * 1.25, date('2020-01-01', '+' || i || ' days'), i FROM n")));
    open("SELECT Codigo, Nombre, Saldo, Alta, Visitas FROM MA_CLIENTES WHERE Codigo LIKE 'X%' ORDER BY Visitas",
         ado::adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 6000);
    // Positions 4096 and 4097 sit on either side of a power-of-two boundary; 1 and 6000 are the
    // ends.
    for (int i : {1, 4096, 4097, 5999, 6000}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(rs.setAbsolutePosition(i));
        EXPECT_EQ(rs.Fields()[0].Value(), QVariant(QStringLiteral("X%1").arg(i)));
        EXPECT_EQ(rs.Fields()[1].Value(), QVariant(QStringLiteral("Cliente %1").arg(i)));
        // The expected money text is built with integers. For i = 4097, 4097 * 125 = 512125, which
        // gives 5121 and 25, so the text is "5121.2500".
        EXPECT_EQ(rs.Fields()[2].Value(), QVariant(QString::number(i * 125 / 100) + QLatin1Char('.')
                                                   + QString::number(i * 125 % 100).rightJustified(2, QLatin1Char('0'))
                                                   + QStringLiteral("00")));
        EXPECT_EQ(rs.Fields()[3].Value(), QVariant(QDateTime(QDate(2020, 1, 1).addDays(i), QTime(0, 0))));
        EXPECT_EQ(rs.Fields()[4].Value(), QVariant(i));
    }
    // The loop leaves row 6000 current; it is renamed and written, then row 5999 is deleted.
    // MoveLast must still find the renamed row 6000, and the count drops to 5999.
    ASSERT_TRUE(rs.Fields()[1].setValue(QStringLiteral("Último")));
    ASSERT_TRUE(rs.Update());
    ASSERT_TRUE(rs.MovePrevious());
    ASSERT_TRUE(rs.Delete());
    ASSERT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.Fields()[1].Value(), QVariant(QStringLiteral("Último")));
    EXPECT_EQ(rs.RecordCount(), 5999);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Codigo = 'X5999'")), 0);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM MA_CLIENTES WHERE Nombre = 'Último'")), 1);
}

} // namespace

namespace {

// A read runs one statement: a batch handed to it is refused before anything of it runs.
TEST_F(AdoRecordset, AReadRefusesABatch)
{
    // Each text holds a second statement: after a semicolon, after a line break, with no separator
    // at all, or after a comment.
    const QString refused[] = {
        QStringLiteral("SELECT * FROM TA_MONEDAS; DELETE FROM TA_MONEDAS"),
        QStringLiteral("SELECT * FROM TA_MONEDAS\r\nDELETE FROM TA_MONEDAS"),
        QStringLiteral("SELECT * FROM TA_MONEDAS WHERE 1=1 DELETE FROM TA_MONEDAS"),
        QStringLiteral("SELECT * FROM TA_MONEDAS /* x */ UPDATE TA_MONEDAS SET Descripcion = 'x'"),
        QStringLiteral("SELECT 1; SELECT 2"),
        QStringLiteral("SELECT * FROM TA_MONEDAS WHERE 1=0 SELECT * FROM MA_CLIENTES"),
    };
    for (const QString &sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(rs.Open(sql, cnn));
        // The refused read leaves the recordset closed. The connection holds exactly one error
        // after each attempt, so errors do not pile up from one attempt to the next.
        EXPECT_EQ(rs.State(), ado::adStateClosed);
        EXPECT_TRUE(rs.LastError().Description.contains(QStringLiteral("una sola instrucción")));
        ASSERT_EQ(cnn.Errors().Count(), 1);
    }
    // Both currencies survive and none was renamed to 'x', so no part of any batch ran.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM TA_MONEDAS WHERE Descripcion <> 'x'")), 2);

    // Allowed: a trailing semicolon, a semicolon inside a line comment or a string literal,
    // compound SELECTs, a WITH clause with subqueries, and one statement broken over CRLF lines.
    const QString allowed[] = {
        QStringLiteral("SELECT * FROM TA_MONEDAS;"),
        QStringLiteral("SELECT * FROM TA_MONEDAS -- ; DELETE FROM TA_MONEDAS"),
        QStringLiteral("SELECT Codigo, 'a; DELETE FROM x' AS Nota FROM TA_MONEDAS"),
        QStringLiteral("SELECT Codigo FROM TA_MONEDAS UNION ALL SELECT Codigo FROM MA_CLIENTES EXCEPT SELECT 'C1'"),
        QStringLiteral("WITH c AS (SELECT Codigo FROM TA_MONEDAS) SELECT Codigo FROM c WHERE Codigo IN (SELECT Codigo FROM c)"),
        QStringLiteral("SELECT Codigo\r\nFROM TA_MONEDAS\r\nWHERE Codigo IN (SELECT Moneda FROM MA_CLIENTES)\r\nUNION\r\nSELECT 'XXX'"),
    };
    for (const QString &sql : allowed) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(rs.Open(sql, cnn)) << rs.LastError().Description.toStdString();
        rs.Close();
    }
}

} // namespace

namespace {

// Every sort of value of a column that goes on past thousands of distinct values: numbers beside
// texts of the same digits, empty texts, texts about as long as the loader's blocks, Null.
QVariant valorMezclado(int i)
{
    // Mirrors the CASE in the SQL below. Each special value recurs every 500 rows, 12 times in 1
    // to 6000.
    switch (i % 500) {
    case 1:
        return 42;
    case 2:
        return QStringLiteral("42");
    case 3:
        return 2.5;
    case 4:
        // An empty text, which must stay distinct from the Null of case 5.
        return QString(QLatin1String(""));
    case 5:
        return QVariant();
    case 6:
        // Lengths run from 4105 at i = 6 down to 4094 at i = 5506, on both sides of 4096.
        return QString(4105 - i / 500, QLatin1Char('x'));
    default:
        return QStringLiteral("v%1").arg(i);
    }
}

TEST_F(AdoRecordset, MixedValuesOfALargeResultReadBackExactlyAlsoBesideAnotherResult)
{
    // hex(zeroblob(3000)) yields 6000 '0' characters; these are turned into 'x' and cut to the
    // same length valorMezclado builds.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "SELECT i, CASE i % 500 WHEN 1 THEN 42 WHEN 2 THEN '42' WHEN 3 THEN 2.5 WHEN 4 THEN '' WHEN 5 THEN NULL "
        "WHEN 6 THEN substr(replace(hex(zeroblob(3000)), '0', 'x'), 1, 4105 - i / 500) ELSE 'v' || i END AS Valor "
        "FROM n ORDER BY i");
    // Walks from the current row to EOF. Null is checked first, then the type, so 42 must come as
    // an integer, '42' as text and 2.5 as a double.
    auto comparar = [](ado::Recordset &r) {
        ASSERT_EQ(r.RecordCount(), 6000);
        for (int i = 1; !r.Eof(); ++i, r.MoveNext()) {
            const QVariant esperado = valorMezclado(i);
            const QVariant &leido = r.Fields()[1].Value();
            ASSERT_EQ(leido.isNull(), esperado.isNull()) << i;
            if (esperado.isNull())
                continue;
            ASSERT_EQ(leido.typeId(), esperado.typeId()) << i;
            ASSERT_EQ(leido, esperado) << i;
        }
    };
    ASSERT_TRUE(rs.Open(sql, cnn)) << rs.LastError().Description.toStdString();
    comparar(rs);
    ASSERT_TRUE(rs.Close());

    // the memory of the closed result serves the next ones, which must not share it
    ado::Recordset otro;
    ASSERT_TRUE(rs.Open(sql, cnn));
    ASSERT_TRUE(otro.Open(sql, cnn));
    comparar(rs);
    comparar(otro);
}

} // namespace

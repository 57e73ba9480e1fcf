/*
 * Tests ado::Command against the fixture's company catalogue: a stored-procedure call whose name
 * maps to an embedded SQL statement, the binding of its one character parameter, and the errors
 * for an unknown procedure and a closed connection. SetUp opens the connection on a fresh fixture
 * and registers sp_Prueba_Nombre before every test. procedimiento then builds the command under an
 * upper-case spelling of that name, so the lookup has to match without regard to case.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

class AdoCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cnn.Open(db.connectionString()));
        // The statement's single ? receives the command's one parameter when the procedure runs.
        ado::registrarProcedimientoEmbebido(QStringLiteral("sp_Prueba_Nombre"),
                                            QStringLiteral("SELECT Nombre FROM MA_CLIENTES WHERE Codigo = ?"));
    }

    // Returns the command without running it, with @Codigo as a 10-wide adChar input; a test may
    // still change its text before Execute.
    ado::Command procedimiento(const QVariant &valor)
    {
        ado::Command cmd;
        cmd.setActiveConnection(&cnn);
        cmd.setCommandType(ado::adCmdStoredProc);
        cmd.setCommandText(QStringLiteral("SP_PRUEBA_NOMBRE"));
        cmd.Parameters().append(cmd.CreateParameter(QStringLiteral("@Codigo"), ado::adChar, ado::adParamInput, 10, valor));
        return cmd;
    }

    AdoTestDatabase db;
    ado::Connection cnn;
};

// The character parameter goes filled to its size; the column ignores trailing blanks.
TEST_F(AdoCommand, AStoredProcedureRunsTheStatementRegisteredForItsName)
{
    ado::Command cmd = procedimiento(QStringLiteral("C2"));
    ado::Recordset rs;
    ASSERT_TRUE(cmd.Execute(&rs)) << cmd.LastError().Description.toStdString();
    ASSERT_FALSE(rs.Bof());
    EXPECT_EQ(rs.Fields()["Nombre"].Value().toString(), QStringLiteral("Segundo"));
}

TEST_F(AdoCommand, AValueWithAnApostropheIsBoundNotWrittenIntoTheStatement)
{
    // Bound as one value, the text with quotes and OR is compared whole against Codigo. No client
    // matches, so the recordset starts at Bof.
    ado::Command cmd = procedimiento(QStringLiteral("x' OR '1'='1"));
    ado::Recordset rs;
    ASSERT_TRUE(cmd.Execute(&rs));
    EXPECT_TRUE(rs.Bof());
}

TEST_F(AdoCommand, AnUnknownProcedureFailsAsTheServerReportsIt)
{
    ado::Command cmd = procedimiento(QStringLiteral("C1"));
    // Only the name changes and the parameter stays, so the failure comes from the name alone. The
    // connection's Errors list receives exactly that one error as well.
    cmd.setCommandText(QStringLiteral("sp_NoExiste"));
    ado::Recordset rs;
    EXPECT_FALSE(cmd.Execute(&rs));
    EXPECT_EQ(cmd.LastError().NativeError, ado::nativeUnknownProcedure);
    ASSERT_EQ(cnn.Errors().Count(), 1);
}

TEST_F(AdoCommand, ACommandWithoutAnOpenConnectionFails)
{
    // This connection was never opened, so Execute fails with the ADO-level adErrInvalidConnection
    // number rather than a native one.
    ado::Connection cerrada;
    ado::Command cmd;
    cmd.setActiveConnection(&cerrada);
    cmd.setCommandText(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(cmd.LastError().Number, ado::adErrInvalidConnection);
}

} // namespace

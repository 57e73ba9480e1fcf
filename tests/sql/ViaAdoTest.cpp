/*
 * Opens the test company's database through the ado Connection in SetUp, then reads it only
 * through ado::Recordset. One test lists every table and view from the company file's
 * sqlite_master and opens each with SELECT *. The other reads one cheque row and compares its
 * fields as strings, dates and integers. Each test gets a fresh fixture, so the connection is
 * opened again before each one.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "tests/sql/BaseSqlite.h"
#include "tests/support/EmpresaPrueba.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The program reads the schema through the ADO layer: every table and view must open there,
// and the declared types must come back as the suite expects them.
class EsquemaViaAdo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test when the connection fails, so no query ever runs on a
        // closed connection; the streamed description tells why it failed.
        ASSERT_TRUE(cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;").arg(empresa.server(), empresa.dbName())))
            << cn.LastError().Description.toStdString();
    }

    EmpresaPrueba empresa;
    ado::Connection cn;
};

TEST_F(EsquemaViaAdo, CadaTablaYVistaSeAbre)
{
    const QStringList objetos = BaseSqlite(empresa.companyFile())
                                    .filas("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                           "AND name NOT LIKE 'sqlite%' ORDER BY name");
    // A lower bound on the count keeps an empty or wrong company file from letting the loop pass
    // with nothing opened.
    ASSERT_GT(objetos.size(), 40);
    for (const QString &objeto : objetos) {
        ado::Recordset rs;
        // EXPECT rather than ASSERT keeps the loop going, so every object that fails to open is
        // reported, each tagged with its name.
        EXPECT_TRUE(rs.Open("SELECT * FROM " + objeto, cn, ado::adOpenForwardOnly, ado::adLockReadOnly))
            << objeto.toStdString() << ": " << rs.LastError().Description.toStdString();
    }
}

TEST_F(EsquemaViaAdo, TiposDeUnChequeComoLosDaSqlServer)
{
    ado::Recordset rs;
    ASSERT_TRUE(rs.Open("SELECT * FROM V_CHEQUESENCARTERA WHERE NROCOMPROBANTEBANCARIO = '0001-10000001'", cn));
    ASSERT_FALSE(rs.Eof());
    // The values are compared as exact strings, so the padding of the codes and the four decimals
    // of Importe matter, not just the numbers.
    EXPECT_EQ(rs.Fields()["CuentaOrigen"].Value().toString(), "   101");
    EXPECT_EQ(rs.Fields()["IdBanco"].Value().toString(), "011");
    EXPECT_EQ(rs.Fields()["UNegocio"].Value().toString(), "   1");
    EXPECT_EQ(rs.Fields()["Importe"].Value().toString(), "125000.5000");
    EXPECT_EQ(rs.Fields()["vencimiento"].Value().toDateTime().date(), QDate(2025, 2, 10));
    EXPECT_EQ(rs.Fields()["fecha"].Value().toDateTime().date(), QDate(2025, 1, 10));
    EXPECT_EQ(rs.Fields()["Clearing"].Value().toInt(), 48);
}

} // namespace

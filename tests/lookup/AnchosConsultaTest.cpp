/*
 * Checks how stored column widths are written to and read from `CONSULTASLEN.KQX` in the folder
 * named by `VALDRIX_APPDIR`. Each line is a quoted table name and a quoted string of widths, each
 * ended by "|", and lines end in CR LF. Writing a table replaces every line for that name,
 * whatever its case, and goes through an `.AUX` work file. `anchosDeTexto` and `textoDeAncho`
 * convert between the width strings and numbers, and the latter uses the regional decimal mark.
 */
#include "lookup/AnchosConsulta.h"

#include "platform/vb/Regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AnchosConsultaTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("VALDRIX_APPDIR", dir.path().toUtf8()); }
    void TearDown() override
    {
        qunsetenv("VALDRIX_APPDIR");
        // Restoring the default regional settings stops a test that changes the decimal mark from
        // affecting later tests.
        vb::setRegional({});
    }
    QByteArray contenido() const
    {
        QFile f(dir.filePath("CONSULTASLEN.KQX"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(AnchosConsultaTest, StoringATableTwiceKeepsOneLineAtTheEnd)
{
    ASSERT_TRUE(GrabaAnchosConsulta("VT_CLIENTES", "100|200|"));
    ASSERT_TRUE(GrabaAnchosConsulta("MA_CUENTAS", "300|"));
    ASSERT_TRUE(GrabaAnchosConsulta("V_TA_RUBROS", "1|2|"));
    // Table names match without regard to case. The old `VT_CLIENTES` line is dropped, and the new
    // line goes at the end with the case it was given.
    ASSERT_TRUE(GrabaAnchosConsulta("vt_clientes", "1529.188|1575.081|"));
    EXPECT_EQ(contenido(), QByteArray("\"MA_CUENTAS\",\"300|\"\r\n"
                                      "\"V_TA_RUBROS\",\"1|2|\"\r\n"
                                      "\"vt_clientes\",\"1529.188|1575.081|\"\r\n"));
    EXPECT_EQ(LeerAnchosConsulta("VT_Clientes"), QStringList{"1529.188|1575.081|"});
    // The work file is gone once the rewrite succeeds.
    EXPECT_FALSE(QFile::exists(dir.filePath("CONSULTASLEN.AUX")));
}

TEST_F(AnchosConsultaTest, ReadsEveryLineOfTheTableInFileOrder)
{
    // The file is created with a lower-case name, so the reader has to find it without regard to
    // the case of the file name.
    QFile f(dir.filePath("consultaslen.kqx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"T1\",\"10|20|30|\"\r\n\"T2\",\"5|\"\r\n\"t1\",\"40|\"\r\n");
    f.close();
    EXPECT_EQ(LeerAnchosConsulta("T1"), (QStringList{"10|20|30|", "40|"}));
    EXPECT_TRUE(LeerAnchosConsulta("T3").isEmpty());
}

TEST_F(AnchosConsultaTest, AFailedRewriteLeavesTheFileWhole)
{
    ASSERT_TRUE(GrabaAnchosConsulta("T1", "10|"));
    const QByteArray antes = contenido();
    // A folder already sitting at the work file's path stops the rewrite. The write then fails and
    // the main file keeps its bytes.
    ASSERT_TRUE(QDir(dir.path()).mkdir("CONSULTASLEN.AUX")); // the work file cannot be made
    EXPECT_FALSE(GrabaAnchosConsulta("T2", "20|"));
    EXPECT_EQ(contenido(), antes);
}

// A line damaged into 1.8 MB of widths still reads whole, and the lines after it too.
TEST_F(AnchosConsultaTest, AHugeDamagedLineReadsWhole)
{
    QByteArray linea = "\"T\",\"";
    for (int i = 0; i < 900000; ++i)
        linea += i % 2 ? "1|" : "2,5|";
    QFile f(dir.filePath("CONSULTASLEN.KQX"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linea + "x\r\n\"VT_CLIENTES\",\"1500|900|\"\r\n");
    f.close();
    const QStringList textos = LeerAnchosConsulta("T");
    ASSERT_EQ(textos.size(), 1);
    const QList<double> anchos = anchosDeTexto(textos.first());
    ASSERT_EQ(anchos.size(), 900000);
    EXPECT_EQ(anchos.first(), 2.5);
    EXPECT_EQ(anchos.at(1), 1);
    EXPECT_EQ(anchos.last(), 1);
    EXPECT_EQ(LeerAnchosConsulta("VT_CLIENTES"), QStringList{"1500|900|"});
}

TEST(AnchosDeTexto, ReadsBothDecimalMarksAndStopsAtTheFirstMissingPiece)
{
    EXPECT_EQ(anchosDeTexto("1529.188|1575,5|12|"), (QList<double>{1529.188, 1575.5, 12}));
    // "20" has no closing bar, so it is not a full piece and reading stops at 10. In the same way,
    // "x" ends the list before 30.
    EXPECT_EQ(anchosDeTexto("10|20"), (QList<double>{10}));
    EXPECT_EQ(anchosDeTexto("10|x|30|"), (QList<double>{10}));
}

TEST(TextoDeAncho, WritesTheRegionalDecimalMark)
{
    // A whole number is written with no decimals. The default decimal mark is a comma, so 1529.188
    // is written as "1529,188|".
    EXPECT_EQ(textoDeAncho(1500), "1500|");
    EXPECT_EQ(textoDeAncho(1529.188), "1529,188|");
    vb::setRegional({QChar('.'), QChar(','), "MM/dd/yyyy"});
    EXPECT_EQ(textoDeAncho(1529.188), "1529.188|");
    vb::setRegional({});
}

} // namespace

/*
 * Tests ExisteArticulo, which resolves a typed or scanned code to an article. It handles plain,
 * pack and alternate barcodes, a quantity prefix "n*", a batch prefix, supplier codes and scale
 * barcodes cut by the PatronBalanza layout. The fixture stores two articles with their codes
 * right-justified to 25 characters. Through its out-parameters, the call rewrites the code to the
 * article's stored code when it finds one and fills the description, unit, quantity, amount, batch
 * and recordset. The helper buscar gathers those outputs into one Resultado.
 */
#include "articles/data/ExisteArticulo.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/CarpetaTemporal.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Article and barcode columns hold codes right-justified to 25 blanks, so fixtures and
// expectations are padded the same way.
QString fijo(const QString &codigo)
{
    return codigo.rightJustified(25, u' ');
}

class BusquedaArticulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        abrirConexionPrincipal(m_empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        // Article 1 carries a barcode, a pack barcode whose unit is CJ, and a second barcode with
        // a NULL unit. It also has the supplier code P-10 for account 2001.
        m_empresa.ejecutar(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOBARRA, CODIGOBARRADUN, UD_TTE, "
            "CODIGOBARRA2, UMCB2, CodigoArtProveedor, CuentaProveedor) VALUES "
            "('%1', 'Yerba 1 kg', 'UN', '%2', '%3', 'CJ', '%4', NULL, '%5', '2001')")
                                .arg(fijo("1"), fijo("7790001234567"), fijo("17790001234564"), fijo("7790009"),
                                     fijo("P-10")));
        // Article 12345 carries the short barcode 7790001 and the dotted supplier code "12.5" for
        // account 2002.
        m_empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, "
                                          "CODIGOBARRA, CodigoArtProveedor, CuentaProveedor) VALUES "
                                          "('%1', 'Queso por peso', 'UN', '%2', '12.5', '2002')")
                               .arg(fijo("12345"), fijo("7790001")));
    }

    // Fields mirror ExisteArticulo's out-parameters: codigo starts as the input and may be
    // rewritten, directa goes in and may be changed, and rs owns the recordset the search leaves
    // open.
    struct Resultado {
        bool encontrado;
        QString codigo, descripcion, unidad, lote;
        double cantidad;
        vb::Importe importe;
        bool directa;
        std::unique_ptr<ado::Recordset> rs;
    };

    Resultado buscar(const QString &codigo, const QString &proveedor = QString(), const QString &lista = QString(),
                     bool directa = false)
    {
        Resultado r{false, codigo, {}, {}, {}, 0, {}, directa, nullptr};
        qint16 aviso = 0;
        // aviso is passed but not checked.
        r.encontrado = ExisteArticulo(r.codigo, r.rs, true, r.directa, r.descripcion, proveedor, r.unidad, lista,
                                      r.cantidad, r.importe, r.lote, QString(), aviso);
        return r;
    }

    EmpresaPrueba m_empresa;
};

TEST_F(BusquedaArticulo, QuantityPrefixAndPlainCodes)
{
    // "3*" sets the quantity to 3, and the rest is found as article 1's barcode, so the code
    // becomes that article's padded code.
    Resultado r = buscar(QStringLiteral("3*7790001234567"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.cantidad, 3);
    EXPECT_EQ(r.codigo, fijo("1"));
    EXPECT_EQ(r.descripcion, QStringLiteral("Yerba 1 kg"));
    EXPECT_EQ(r.unidad, QStringLiteral("UN"));

    // A zero quantity finds nothing and leaves the code and the quantity untouched.
    r = buscar(QStringLiteral("0*123"));
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.cantidad, 0);
    EXPECT_EQ(r.codigo, QStringLiteral("0*123"));

    r = buscar(QStringLiteral("1"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_FALSE(r.directa) << "a code of three characters or fewer is never searched directly";

    EXPECT_FALSE(buscar(QStringLiteral("   ")).encontrado);
    // Quote characters in the input find no article.
    EXPECT_FALSE(buscar(QStringLiteral("x' OR '1'='1")).encontrado);
}

TEST_F(BusquedaArticulo, PackAndAlternateBarcodesGiveTheArticleAndItsBaseUnit)
{
    Resultado r = buscar(QStringLiteral("17790001234564"));
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, fijo("1"));
    EXPECT_EQ(r.unidad, QStringLiteral("UN"));
    // The last field holds the unit of the barcode that matched: CJ for the pack barcode, and UN
    // for the second barcode, whose own unit is NULL.
    const ado::Fields &campos = r.rs->Fields();
    EXPECT_EQ(campos[campos.Count() - 1].Value().toString(), QStringLiteral("CJ"));

    r = buscar(QStringLiteral("7790009"));
    ASSERT_TRUE(r.encontrado);
    const ado::Fields &alternos = r.rs->Fields();
    EXPECT_EQ(alternos[alternos.Count() - 1].Value().toString(), QStringLiteral("UN"));
}

TEST_F(BusquedaArticulo, BatchPrefixWhenTheSettingIsOn)
{
    // Without LoteAutomaticoIngreso the batch prefix is not split off, so the whole text matches
    // nothing.
    Resultado r = buscar(QStringLiteral("15A7790001"));
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, QStringLiteral("15A7790001"));

    LoteAutomaticoIngreso = true;
    // With the setting on, the digits before the letter become batch 15, and the rest after it,
    // 7790001, finds article 12345. With no digits the batch stays blank, and texts with nothing
    // after the letter, or with no leading digits, are left as typed.
    r = buscar(QStringLiteral("15A7790001"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.lote, QStringLiteral("15"));
    EXPECT_EQ(r.codigo, fijo("12345"));

    r = buscar(QStringLiteral("A7790001"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.lote, QString());

    EXPECT_EQ(buscar(QStringLiteral("15A")).codigo, QStringLiteral("15A"));
    EXPECT_EQ(buscar(QStringLiteral("ABC")).codigo, QStringLiteral("ABC"));
}

TEST_F(BusquedaArticulo, ScaleBarcodeOfTheWeightLayout)
{
    // The c run reads 12345 and the p run reads 001250, so the quantity is 1250 grams. A leading
    // "-" makes it -1250, and once the article's unit is the KG setting the quantity becomes 1.25.
    PatronBalanza = QStringLiteral("0cccccpppppp");
    UnidadMedidaKG = QStringLiteral("KG");
    Resultado r = buscar(QStringLiteral("2123450012508"));
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, fijo("12345"));
    EXPECT_DOUBLE_EQ(r.cantidad, 1250) << "an article not sold by the kilogram counts grams";

    r = buscar(QStringLiteral("-2123450012508"));
    ASSERT_TRUE(r.encontrado);
    EXPECT_DOUBLE_EQ(r.cantidad, -1250);

    m_empresa.ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDUNIDAD = 'KG' WHERE IDARTICULO = '%1'")
                           .arg(fijo("12345")));
    r = buscar(QStringLiteral("2123450012508"));
    ASSERT_TRUE(r.encontrado);
    EXPECT_DOUBLE_EQ(r.cantidad, 1.25);
}

TEST_F(BusquedaArticulo, ScaleLayoutsCutTheCodeAndReadTheirValues)
{
    // Each case gives a layout, a barcode, the decimals setting, the code cut out, the quantity,
    // and the amount in ten-thousandths. None of the cut codes names a stored article, so each
    // search fails after reading its values.
    struct Caso {
        const char *patron;
        const char *codigo;
        const char *decimales;
        const char *codigoLeido;
        double cantidad;
        qint64 importeDiezMilesimas;
    };
    // For example, in the first case C covers positions 1-5, giving 54321, and T covers 6-11,
    // giving 001250. With two decimals that reads 12.50, or 125000 ten-thousandths, with quantity
    // 1; the "-" case negates both.
    const Caso casos[] = {
        {"2CCCCCTTTTTT0", "2543210012500", "2", "54321", 1, 125000},
        {"2CCCCCTTTTTT0", "-2543210012500", "2", "54321", -1, -125000},
        {"0CCCCCTTTTT", "0123450125000", "2", "23450", 1, 1250000},
        {"CCCCCCQQQQQ", "2123456000308", "1", "123456", 3, 0},
        {"00CCCCPPPPP", "2001230125008", "", "1230", 12.5, 0},
        {"7CCCPPPPPP", "2123450012508", "", "234", 1.25, 0},
        {"CCCCC0PPPPP", "212345001250", "", "2123", 0, 0},
    };
    UnidadMedidaKG = QStringLiteral("KG");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.patron);
        PatronBalanza = QString::fromLatin1(c.patron);
        DecimalesBalanza = QString::fromLatin1(c.decimales);
        const Resultado r = buscar(QString::fromLatin1(c.codigo));
        EXPECT_FALSE(r.encontrado);
        EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigoLeido));
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
        EXPECT_EQ(r.importe.diezMilesimas(), c.importeDiezMilesimas);
    }
}

TEST_F(BusquedaArticulo, NoScaleFormLeavesTheCodeWhole)
{
    PatronBalanza = QStringLiteral("0CCCCCPPPPPP");
    // These three codes do not take the scale form: none is cut and none gets a quantity. The
    // first is still found as article 1's ordinary barcode.
    for (const char *codigo : {"7790001234567", "1123450012508", "12.450012508"}) {
        const Resultado r = buscar(QString::fromLatin1(codigo));
        EXPECT_EQ(r.codigo, r.encontrado ? fijo("1") : QString::fromLatin1(codigo)) << codigo;
        EXPECT_EQ(r.cantidad, 0) << codigo;
    }
}

// The supplier account goes into the statement trimmed, so supplier rows hold it trimmed.
TEST_F(BusquedaArticulo, SupplierCodes)
{
    // The supplier account "  2001" is trimmed before the lookup.
    EXPECT_FALSE(buscar(QStringLiteral("P-10")).encontrado) << "no supplier, no supplier step";
    Resultado r = buscar(QStringLiteral("P-10"), QStringLiteral("  2001"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, fijo("1"));

    r = buscar(QStringLiteral("12.5"), QStringLiteral("  2002"));
    EXPECT_TRUE(r.encontrado) << "a code with a dot is also tried unfitted";
    EXPECT_EQ(r.codigo, fijo("12345"));

    // A cost-list row with list 7 maps the supplier code Z-99 to article 12345, so the search
    // under that list returns the article's code and description.
    m_empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_PRECIOS (IdArticulo, idlista, PRECIO, IDARTICULOPROVEEDOR, "
                                      "idunidad, TIPOLISTA) VALUES ('%1', 7, 10, '%2', 'CJ', 'C')")
                           .arg(fijo("12345"), fijo("Z-99")));
    r = buscar(QStringLiteral("Z-99"), QStringLiteral("  2001"), QStringLiteral("7"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, fijo("12345"));
    EXPECT_EQ(r.descripcion, QStringLiteral("Queso por peso"));
}

// A scanner may send a NUL byte: such a code names no article, and nothing is reported or logged
// (the scripted operator fails the test on any prompt).
TEST_F(BusquedaArticulo, UnCodigoConUnNuloNoSeEncuentraYNadaSeAnota)
{
    // The log is removed first so that its absence afterwards shows that no NUL case wrote to it.
    const QString registro = CarpetaTemporal() + QStringLiteral("KQERR.LOG");
    QFile::remove(registro);
    const QChar nulo(u'\0');
    const QString codigos[] = {QStringLiteral("7790001234567") + nulo, nulo + QStringLiteral("1"), QString(nulo),
                               QStringLiteral("3*7790001") + nulo + QStringLiteral("234567")};
    for (const QString &codigo : codigos) {
        // Each NUL-bearing code is tried with both direct and indirect search, and every one must
        // fail with its code left as given.
        for (const bool directa : {false, true}) {
            const Resultado r = buscar(codigo, QStringLiteral("2001"), QStringLiteral("7"), directa);
            EXPECT_FALSE(r.encontrado) << codigo.size() << directa;
            EXPECT_EQ(r.codigo, codigo);
        }
    }
    EXPECT_FALSE(QFile::exists(registro));
    // The same code without the NUL is found under the same supplier, list and direct flag, so the
    // failures above come from the NUL alone.
    EXPECT_TRUE(buscar(QStringLiteral("7790001234567"), QStringLiteral("2001"), QStringLiteral("7"), true).encontrado);
}

} // namespace

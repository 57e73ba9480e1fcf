// Selection formulas of the voucher families, as the report engine reads them.
#include "printing/FormulaSeleccion.h"

#include "core/db/ModuloCompartido.h"
#include "platform/maker/Sistema.h"
#include "platform/report/Formula.h"
#include "platform/report/Motor.h"

#include <gtest/gtest.h>

namespace {

// One family case: the voucher type, the key passed in, whether the number condition is dropped,
// the expected formula, and the expected first sort field.
struct Caso {
    const char *tc;
    const char *clave;
    bool sinNumero;
    const char *formula; // %1: the raw workstation key
    const char *orden;   // "=" when the sort field stays
};

// SetUp sets both identities the formulas use: USER, which joins the machine name to make the %1
// key, and IdentidadEquipo, which the OPG, PG and CB families write literally.
class FormulaFamilia : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        m_usuario = qgetenv("USER");
        qputenv("USER", "cajero");
        IdentidadEquipo = QStringLiteral("CAJA01|CAJERO");
    }
    void TearDown() override
    {
        reiniciarModuloCompartido();
        qputenv("USER", m_usuario);
    }
    QByteArray m_usuario;
};

TEST_P(FormulaFamilia, DeLaFamiliaDelComprobante)
{
    const Caso c = GetParam();
    // The formula starts as three spaces and the id comes padded. Some families append to the
    // blanks and others replace them, and in every expectation the id appears trimmed.
    QString formula = QStringLiteral("   ");
    QStringList orden = {QStringLiteral("+{V_MV_CPTE.ID}"), QStringLiteral("+{X.Y}")};
    FormulaSeleccionComprobante(QString::fromLatin1(c.tc), QStringLiteral(" 000100001001A "), QStringLiteral("0"),
                                c.sinNumero, false, QString::fromLatin1(c.clave), formula, orden);
    const QString clave = maker::Sistema().NombreEquipo() + QStringLiteral("|cajero");
    EXPECT_EQ(formula.toStdString(), QString::fromUtf8(c.formula).arg(clave).toStdString());
    // '=' marks families that leave the first sort field as it was; an empty expectation means
    // that field is cleared.
    if (QLatin1String(c.orden) == QLatin1String("="))
        EXPECT_EQ(orden.value(0), "+{V_MV_CPTE.ID}");
    else
        EXPECT_EQ(orden.value(0), QString::fromLatin1(c.orden));

    // Every resulting formula, the blank ZZ one included, must parse in the report engine.
    report::Formula f;
    QString error;
    EXPECT_TRUE(report::Formula::analizar(formula, f, error)) << error.toStdString();
}

// The test name adds the index because FC, OPG and PG each appear more than once, and generated
// names must differ.
INSTANTIATE_TEST_SUITE_P(
    Familias, FormulaFamilia,
    ::testing::Values(
        Caso{"FC", "", false,
             "    {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
             "AND {Aux_MV_CPte.USUARIO} = '%1'",
             "="},
        Caso{"FC", "", true, "    {V_MV_CPTE.TC} = 'FC'", "="},
        Caso{"OP", "", false, "    {V_MV_CPTE.TC} = 'OP' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' ",
             "+{V_Mv_CpteInsumos.Id}"},
        Caso{"IR", "", false, "    {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100001001A' ", ""},
        Caso{"PEC", "", true, "   {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND {V_MV_CPTE.TC} = 'PE'", "="},
        Caso{"T3", "", false, "({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' )", "="},
        Caso{"LQ", "", true, "{V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND {V_MV_CPTE.TC} = 'OT'", "="},
        Caso{"OPG", "", false,
             "{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' and {AUX_MV_CPTE.USUARIO} = "
             "'CAJA01|CAJERO'",
             "="},
        Caso{"OPG", "RETIVA", false, "{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A'", "="},
        Caso{"PG", "", false,
             "{AUX_MV_CPTE.TC} = 'PG' AND {AUX_MV_CPTE.USUARIO} = 'CAJA01|CAJERO' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
             "'000100001001A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
             "="},
        Caso{"PG", "RETIGAN", true, "{V_MV_CPTE.TC} = 'PG'", "="},
        Caso{"CB", "", true,
             "    {AUX_MV_CPTE.TC} = 'CB' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND "
             "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA01|CAJERO'",
             ""},
        Caso{"AutOt", "", false,
             "    {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
             "AND {Aux_MV_CPte.USUARIO} = '%1'",
             "+{Aux_Mv_Cpte.ID}"},
        Caso{"FCC", "", true, "   {C_MV_CPTE.IDCOMPROBANTE} = '000100001001A' AND {C_MV_CPTE.TC} = 'FCC'", "="},
        Caso{"ZZ", "", false, "   ", "="}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.tc) + "_" + std::to_string(i.index); });

TEST(LiteralFormula, UnApostrofoQuedaDobladoYLaFormulaLoLeeEntero)
{
    // The literal is quoted, and its inner apostrophe is doubled.
    EXPECT_EQ(report::literalTexto("O'Higgins"), "'O''Higgins'");
    report::Formula f;
    QString error;
    ASSERT_TRUE(report::Formula::analizar("{V_MV_CPTE.IDCOMPROBANTE} = " + report::literalTexto("1' OR '1'='1"), f, error));
    QList<QVariant> valores;
    // The parsed formula yields the literal as one bound value, so text with apostrophes and an
    // equals sign comes back whole and is not read as formula syntax.
    f.sql([](const report::CampoFormula &c) { return c.columna; }, valores);
    EXPECT_EQ(valores, QList<QVariant>({QStringLiteral("1' OR '1'='1")}));
}

TEST(FormulaStock, LosTiposDeStockEligenPorLaVistaDeStock)
{
    QString formula;
    QStringList orden = {QStringLiteral("+{V_MV_STOCK.ID}")};
    // With the fifth argument true, STK5 selects through V_MV_STOCK with a leading space, and the
    // sort is reset to a single empty field.
    FormulaSeleccionComprobante("STK5", "000100000001X", "0", false, true, QString(), formula, orden);
    EXPECT_EQ(formula, " {V_MV_STOCK.TC} = 'STK5' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000001X' ");
    EXPECT_EQ(orden, QStringList({QString()}));
}

} // namespace

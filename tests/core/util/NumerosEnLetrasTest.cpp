/*
 * Table-driven checks of NumeroEnLetras and ImporteEnLetras, which write numbers and amounts in
 * Spanish words. Both read their separators from vb regional state, so RegionalComa restores the
 * default comma settings before and after each test, and a test that switches to a dot cannot
 * affect others. Each parameter row is named by nombreDeCaso from its index and input. PrintTo
 * shows only the input in failure output.
 */
#include "core/util/NumerosEnLetras.h"

#include "platform/vb/Regional.h"
#include "tests/support/NombreCaso.h"

#include <gtest/gtest.h>

namespace {

class RegionalComa : public ::testing::Test {
protected:
    void SetUp() override { vb::setRegional(vb::RegionalSettings{}); }
    void TearDown() override { vb::setRegional(vb::RegionalSettings{}); }
};

struct Caso {
    const char *numero;
    const char *letras;
};

// Googletest finds this by argument lookup in the same namespace and uses it instead of dumping
// the struct's bytes.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << '"' << c.numero << '"';
}

// Joins the fixture to the parameters, so every row runs under comma settings.
class NumeroEnLetrasTabla : public RegionalComa, public ::testing::WithParamInterface<Caso> {};

TEST_P(NumeroEnLetrasTabla, EscribeElNumero)
{
    EXPECT_EQ(NumeroEnLetras(QString::fromUtf8(GetParam().numero)), QString::fromUtf8(GetParam().letras));
}

// One is "un" everywhere ("veintiun", "treinta y un"). Exact 100 is "cien", other hundreds
// "ciento", thousands start "un mil", 10^9 is "mil millones" and 10^12 "billón". With a comma
// decimal, "1.234" reads as 1234. Values up to 922337203685477 either way are spelled, while the
// next value up, text that is not a number and empty text give "cero". The fraction is not
// spelled, so "-0,5" gives "cero" with no "menos".
INSTANTIATE_TEST_SUITE_P(
    Ejemplos, NumeroEnLetrasTabla,
    ::testing::Values(Caso{"0", "cero"}, Caso{"1", "un"}, Caso{"10", "diez"}, Caso{"15", "quince"},
                      Caso{"16", "dieciseis"}, Caso{"20", "veinte"}, Caso{"21", "veintiun"},
                      Caso{"31", "treinta y un"}, Caso{"100", "cien"}, Caso{"101", "ciento un"},
                      Caso{"116", "ciento dieciseis"}, Caso{"999", "novecientos noventa y nueve"},
                      Caso{"1000", "un mil"}, Caso{"2500", "dos mil quinientos"}, Caso{"21000", "veintiun mil"},
                      Caso{"100100", "cien mil cien"}, Caso{"1000000", "un millón"},
                      Caso{"1000001", "un millón un"}, Caso{"1500000", "un millón quinientos mil"},
                      Caso{"2000000", "dos millones"}, Caso{"21000001", "veintiun millones un"},
                      Caso{"1000000000", "un mil millones"}, Caso{"2000000000", "dos mil millones"},
                      Caso{"999999999999", "novecientos noventa y nueve mil novecientos noventa y nueve millones "
                                           "novecientos noventa y nueve mil novecientos noventa y nueve"},
                      Caso{"1000000000000", "un billón"}, Caso{"1000000000001", "un billón un"},
                      Caso{"1000001000000", "un billón un millón"}, Caso{"1001000000000", "un billón un mil millones"},
                      Caso{"2500000000000", "dos billones quinientos mil millones"},
                      Caso{"21000000000000", "veintiun billones"},
                      Caso{"100000002000000", "cien billones dos millones"},
                      Caso{"922337203685477", "novecientos veintidos billones trescientos treinta y siete mil "
                                              "doscientos tres millones seiscientos ochenta y cinco mil "
                                              "cuatrocientos setenta y siete"},
                      Caso{"-922337203685477", "menos novecientos veintidos billones trescientos treinta y siete "
                                               "mil doscientos tres millones seiscientos ochenta y cinco mil "
                                               "cuatrocientos setenta y siete"},
                      Caso{"922337203685478", "cero"}, Caso{"1000000000000000", "cero"},
                      Caso{"1.234", "un mil doscientos treinta y cuatro"}, Caso{"-15", "menos quince"},
                      Caso{"-0,5", "cero"}, Caso{"abc", "cero"}, Caso{"", "cero"}),
    [](const ::testing::TestParamInfo<Caso> &i) { return nombreDeCaso(i.index, i.param.numero); });

struct CasoImporte {
    const char *importe;
    const char *moneda;
    const char *letras;
};

void PrintTo(const CasoImporte &c, std::ostream *os)
{
    *os << '"' << c.importe << '"';
}

class ImporteEnLetrasTabla : public RegionalComa, public ::testing::WithParamInterface<CasoImporte> {};

TEST_P(ImporteEnLetrasTabla, EscribeLaLinea)
{
    const CasoImporte &c = GetParam();
    // A null moneda gives an empty currency, and the line then goes straight from the number to
    // "con".
    const QString moneda = c.moneda ? QString::fromUtf8(c.moneda) : QString();
    EXPECT_EQ(ImporteEnLetras(QString::fromUtf8(c.importe), 0, moneda), QString::fromUtf8(c.letras));
    // The cents word never shows.
    EXPECT_EQ(ImporteEnLetras(QString::fromUtf8(c.importe), 0, moneda, QStringLiteral("Centavos")),
              QString::fromUtf8(c.letras));
}

// Cents are two digits over 100, cut and not rounded ("1234,567" gives 56 and "1234,999" gives
// 99), and one digit is filled on the right ("1234,5" gives 50). An explicit ",00" drops the "con"
// part, while no decimals at all writes "con 00/100". Spaces work as group separators and the
// currency is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Ejemplos, ImporteEnLetrasTabla,
    ::testing::Values(
        CasoImporte{"1234,56", "Pesos", "un mil doscientos treinta y cuatro Pesos con 56/100"},
        CasoImporte{"1234", "Pesos", "un mil doscientos treinta y cuatro Pesos con 00/100"},
        CasoImporte{"1234,00", "Pesos", "un mil doscientos treinta y cuatro Pesos"},
        CasoImporte{"1234,5", "Pesos", "un mil doscientos treinta y cuatro Pesos con 50/100"},
        CasoImporte{"1234,567", "Pesos", "un mil doscientos treinta y cuatro Pesos con 56/100"},
        CasoImporte{"1234,999", "Pesos", "un mil doscientos treinta y cuatro Pesos con 99/100"},
        CasoImporte{"0,50", "Pesos", "cero Pesos con 50/100"}, CasoImporte{"0", "Pesos", "cero Pesos con 00/100"},
        CasoImporte{"0,50", " Pesos ", "cero Pesos con 50/100"}, CasoImporte{"-15", nullptr, "menos quince con 00/100"},
        CasoImporte{"1 000 000", "Pesos", "un millón Pesos con 00/100"},
        CasoImporte{"1 000 001", "Pesos", "un millón un Pesos con 00/100"},
        CasoImporte{"1", "Pesos", "un Pesos con 00/100"}, CasoImporte{"21", "Pesos", "veintiun Pesos con 00/100"},
        CasoImporte{"100", "Pesos", "cien Pesos con 00/100"}, CasoImporte{"101", "Pesos", "ciento un Pesos con 00/100"},
        CasoImporte{"1000", "Pesos", "un mil Pesos con 00/100"},
        CasoImporte{"21000001", "Pesos", "veintiun millones un Pesos con 00/100"},
        CasoImporte{"1.000.000.000.000", "Pesos", "un billón Pesos con 00/100"},
        CasoImporte{"2.500.000.000.000,10", "Pesos", "dos billones quinientos mil millones Pesos con 10/100"},
        CasoImporte{"922337203685477,58", "Pesos",
                    "novecientos veintidos billones trescientos treinta y siete mil doscientos tres millones "
                    "seiscientos ochenta y cinco mil cuatrocientos setenta y siete Pesos con 58/100"}),
    [](const ::testing::TestParamInfo<CasoImporte> &i) { return nombreDeCaso(i.index, i.param.importe); });

TEST_F(RegionalComa, ElAnchoCortaORellena)
{
    const QString linea = QStringLiteral("un mil doscientos treinta y cuatro Pesos con 56/100");
    // A width of 20 cuts the line to its first 20 characters.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("1234,56"), 20, QStringLiteral("Pesos")), linea.left(20));
    // A width of 80 pads the line to exactly 80 characters with whitespace.
    const QString larga = ImporteEnLetras(QStringLiteral("1234"), 80, QStringLiteral("Pesos"));
    EXPECT_EQ(larga.length(), 80);
    EXPECT_EQ(larga.trimmed(), QStringLiteral("un mil doscientos treinta y cuatro Pesos con 00/100"));
}

TEST_F(RegionalComa, ConPuntoDecimalLaComaEsDeMiles)
{
    vb::RegionalSettings punto;
    punto.decimal = u'.';
    punto.group = u',';
    // With a dot decimal the comma becomes the group separator, for both functions.
    vb::setRegional(punto);
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("1,234.56"), 0, QStringLiteral("Pesos")),
              QStringLiteral("un mil doscientos treinta y cuatro Pesos con 56/100"));
    EXPECT_EQ(NumeroEnLetras(QStringLiteral("2,500")), QStringLiteral("dos mil quinientos"));
}

} // namespace

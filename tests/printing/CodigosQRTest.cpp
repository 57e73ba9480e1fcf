// The fixed-width numbers and the authority's codes of the electronic-voucher QR data.
#include "printing/CodigosAfip.h"
#include "printing/FormatearNumeroAS400.h"
#include "tests/platform/vb/RegionalScope.h"
#include "tests/support/LocaleComa.h"

#include <gtest/gtest.h>

namespace {

// One case: the number as text, the width of the integer part, the count of implied decimals and
// the expected digits.
struct CasoAS400 {
    const char *texto;
    qint16 ancho;
    qint16 decimales;
    const char *resultado;
};

// The integer part is zero-padded to the width and the decimals are appended without a point, so
// "1234,5" with 13 and 2 gives "0000000001234" plus "50". Extra decimals are cut, not rounded, and
// a minus sign stays outside the width. An integer part longer than the width is kept whole:
// "12345678901234,5" gives 16 characters.
TEST(FormatearNumeroAS400, CerosALaIzquierdaYDecimalesImplicitosSinRedondear)
{
    const CasoAS400 casos[] = {
        {"1234,5", 13, 2, "000000000123450"},     {"1234,56", 13, 2, "000000000123456"},
        {"1234", 13, 2, "000000000123400"},       {"1234,567", 13, 2, "000000000123456"},
        {"-1234,5", 13, 2, "-000000000123450"},   {"-0,5", 13, 2, "-000000000000050"},
        {"1050,25", 13, 6, "0000000001050250000"}, {"12345678901234,5", 13, 2, "1234567890123450"},
        {"7", 4, 0, "0007"},
    };
    const RegionalScope regional(vb::RegionalSettings{});
    for (const CasoAS400 &c : casos)
        EXPECT_EQ(FormatearNumeroAS400(c.texto, c.ancho, c.decimales), c.resultado) << c.texto;
    // A C library that writes a comma, as on a Spanish desktop, changes no digit of the QR.
    const LocaleComa coma;
    // Without such a locale the second pass could not show anything, so the test fails instead of
    // passing silently.
    ASSERT_TRUE(coma.activo()) << "no locale with a decimal comma on this machine";
    for (const CasoAS400 &c : casos)
        EXPECT_EQ(FormatearNumeroAS400(c.texto, c.ancho, c.decimales), c.resultado) << c.texto << " " << coma.nombre();
}

// With a point as the system's decimal separator, the same digits come out.
TEST(FormatearNumeroAS400, ConElPuntoComoSeparadorDelEquipo)
{
    const RegionalScope regional(inglesa());
    EXPECT_EQ(FormatearNumeroAS400("1234.5", 13, 2), "000000000123450");
    EXPECT_EQ(FormatearNumeroAS400("350.123456789", 13, 6), "0000000000350123456");
}

// The transaction type loses leading spaces and the letter's case is ignored. The electronic
// credit invoice flag moves A, B and C into the 200 range, but gives 0 for E. Unknown types or
// letters and an empty letter give 0.
TEST(CodigosAfip, ComprobantesPorTipoLetraYFacturaDeCredito)
{
    struct Caso {
        const char *tc;
        const char *letra;
        bool fce;
        qint16 codigo;
    };
    const Caso casos[] = {
        {"FC", "A", false, 1},  {"ND", "A", false, 2},  {"NC", "A", false, 3},   {"FC", "B", false, 6},
        {"NC", "b", false, 8},  {" FC", "C", false, 11}, {"FC", "E", false, 19}, {"NC", "M", false, 53},
        {"FC", "A", true, 201}, {"ND", "B", true, 207}, {"NC", "C", true, 213},  {"FC", "E", true, 0},
        {"RM", "R", false, 0},  {"FC", "X", false, 0},  {"FC", "", false, 0},
    };
    for (const Caso &c : casos) {
        bool fce = c.fce;
        EXPECT_EQ(CodigoAfipComprobante(c.tc, c.letra, fce), c.codigo) << c.tc << c.letra << c.fce;
    }
}

// Names match after trimming, ignoring case and repeated inner spaces, and a known numeric code
// passes through. Unknown names or codes give 0.
TEST(CodigosAfip, DocumentosPorCodigoOPorNombre)
{
    EXPECT_EQ(CodigoAfipDocumento("CUIT"), 80);
    EXPECT_EQ(CodigoAfipDocumento(" dni "), 96);
    EXPECT_EQ(CodigoAfipDocumento("96"), 96);
    EXPECT_EQ(CodigoAfipDocumento("Pasaporte"), 94);
    EXPECT_EQ(CodigoAfipDocumento("99"), 99);
    EXPECT_EQ(CodigoAfipDocumento("CI  Extranjera"), 91);
    EXPECT_EQ(CodigoAfipDocumento(""), 0);
    EXPECT_EQ(CodigoAfipDocumento("LIBRETA"), 0);
    EXPECT_EQ(CodigoAfipDocumento("81"), 0);
}

} // namespace

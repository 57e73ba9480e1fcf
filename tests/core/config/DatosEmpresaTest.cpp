/*
 * Tests DatosEmpresa, which fills razon, cuit, inicio, iibb, condicion, pdv and domicilio for a
 * business unit, taking from the company settings whatever the unit lacks. It also sets the
 * globals CondicionIvaTexto and CondicionIvaEmpresa. The fixture's leer helper passes its own
 * fields as outputs, so a test can preset them and see which ones the call keeps.
 */
#include "core/config/DatosEmpresa.h"

#include "BaseAbierta.h"

namespace {

class DatosEmpresa_ : public BaseAbierta {
protected:
    bool leer(const QString &unidad)
    {
        return DatosEmpresa(unidad, razon, cuit, inicio, iibb, condicion, pdv, domicilio);
    }
    QString razon, cuit, inicio, iibb, condicion, pdv, domicilio;
};

TEST_F(DatosEmpresa_, UnidadConCuitPropio)
{
    ASSERT_TRUE(leer(QStringLiteral("2")));
    EXPECT_EQ(razon, QStringLiteral("Comercial del Plata Rosario S.R.L."));
    EXPECT_EQ(cuit, QStringLiteral("30712345680"));
    EXPECT_EQ(inicio, QStringLiteral("15/06/2010"));
    EXPECT_EQ(iibb, QStringLiteral("921-654321-0"));
    EXPECT_EQ(condicion, QStringLiteral("1"));
    EXPECT_EQ(domicilio, QStringLiteral("Bv. Oroño 850, Rosario"));
    EXPECT_EQ(pdv, QStringLiteral("0002"));
    EXPECT_EQ(CondicionIvaTexto, QStringLiteral("1"));
    EXPECT_EQ(CondicionIvaEmpresa, 1);
}

TEST_F(DatosEmpresa_, UnidadSinCuitTomaTodoDeLaEmpresaMenosElPuntoDeVenta)
{
    razon = QStringLiteral("del llamador");
    // Leading blanks on the unit are ignored; a unit with no CUIT of its own takes every field
    // from the company, overwriting the caller's name, but keeps its own point of sale.
    ASSERT_TRUE(leer(QStringLiteral("   3")));
    EXPECT_EQ(razon, QStringLiteral("Comercial del Plata S.A."));
    EXPECT_EQ(cuit, QStringLiteral("30712345679"));
    EXPECT_EQ(inicio, QStringLiteral("01/03/1998"));
    EXPECT_EQ(iibb, QStringLiteral("901-123456-7"));
    EXPECT_EQ(domicilio, QStringLiteral("Av. Corrientes 1234  5 B"));
    EXPECT_EQ(pdv, QStringLiteral("0003"));
}

TEST_F(DatosEmpresa_, UnidadConCuitSinClavesPropiasCompletaConLaEmpresa)
{
    ASSERT_TRUE(leer(QStringLiteral("1")));
    EXPECT_EQ(razon, QStringLiteral("Comercial del Plata S.A."));
    EXPECT_EQ(inicio, QStringLiteral("01/03/1998"));
    EXPECT_EQ(domicilio, QStringLiteral("Av. Corrientes 1234  5 B"));
    EXPECT_EQ(pdv, QStringLiteral("0001"));
}

TEST_F(DatosEmpresa_, SinUnidadOUnidadInexistenteConservaLoRecibido)
{
    razon = QStringLiteral("Mi Razon");
    pdv = QStringLiteral("0099");
    // An unknown unit still returns true and fills the empty CUIT from the company, but the name
    // and point of sale passed in stay.
    ASSERT_TRUE(leer(QStringLiteral("9")));
    EXPECT_EQ(razon, QStringLiteral("Mi Razon"));
    EXPECT_EQ(pdv, QStringLiteral("0099"));
    EXPECT_EQ(cuit, QStringLiteral("30712345679"));

    cuit = QStringLiteral("20111111112");
    // With no unit at all, even the CUIT passed in is kept.
    ASSERT_TRUE(leer(QString()));
    EXPECT_EQ(cuit, QStringLiteral("20111111112"));
}

TEST_F(DatosEmpresa_, SinClavesDeEmpresaElDomicilioSonOchoBlancosYLaCondicionNoEsNumero)
{
    empresa.ejecutar(QStringLiteral(
        "DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CALLE','NUMERO','PISO','DEPARTAMENTO','CONDIVAEMPRESA')"));
    CondicionIvaEmpresa = 7;
    // Without these keys the call returns false; the condition reads the blank of a missing key,
    // and since the blank is not a number the numeric global keeps its previous 7.
    EXPECT_FALSE(leer(QString()));
    EXPECT_EQ(domicilio, QString(8, u' '));
    EXPECT_EQ(condicion, QStringLiteral(" "));
    EXPECT_EQ(CondicionIvaTexto, QStringLiteral(" "));
    EXPECT_EQ(CondicionIvaEmpresa, 7);
}

TEST_F(DatosEmpresa_, PorcentajesDeIva)
{
    for (float tasa : {21.0f, 10.5f, 27.0f, 2.5f, 5.0f})
        EXPECT_TRUE(LeerPorcentajesIVA(tasa)) << tasa;
    for (float tasa : {0.0f, 22.0f, 10.4f})
        EXPECT_FALSE(LeerPorcentajesIVA(tasa)) << tasa;
}

} // namespace

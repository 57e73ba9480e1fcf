/*
 * Checks how LeerLineaComando fills a LineaComando from the launch text, how LineaComandoPrograma
 * joins an argument list into that text, and how HostDeServidor cuts a host out of a server field.
 * The parsing cases are table-driven. Each CasoLinea holds one input and the expected value of
 * every field, and a single parameterized test parses once and then compares them all.
 */
#include "startup/IniciarSesion.h"
#include "startup/LineaComando.h"
#include "tests/support/NombreCaso.h"

#include <gtest/gtest.h>

namespace {

// One parse case. Every expected field is UTF-8 text. sinCierre lists, comma-joined, the keys the
// parser reports as lacking a closing semicolon; for example, "@Caja=5" at the very end of the
// text gives "@Caja".
struct CasoLinea {
    const char *nombre;
    const char *texto;
    // expected values; "~" = kept from before (the shared values start as "antes")
    const char *servidor;
    const char *base;
    const char *usuario;
    const char *usuarioActual;
    const char *claveActual;
    const char *caja;
    const char *adicional;
    const char *sinCierre;
};

// Lets gtest print a failing case by its name instead of by its raw bytes.
void PrintTo(const CasoLinea &c, std::ostream *os)
{
    *os << c.nombre;
}

class LecturaLinea : public ::testing::TestWithParam<CasoLinea> {};

// Turns an expected value into a QString. The marker "~" becomes "antes", the value seeded before
// parsing; any other text is decoded as UTF-8 unchanged.
QString esperado(const char *valor)
{
    return QString::fromUtf8(valor) == QLatin1String("~") ? QStringLiteral("antes") : QString::fromUtf8(valor);
}

TEST_P(LecturaLinea, ValoresDeCadaClave)
{
    const CasoLinea &c = GetParam();
    LineaComando v;
    // Seeds with "antes" the four fields a case may expect untouched, so a "~" expectation proves
    // the parser left them alone. servidor, baseDatos and usuario are not seeded, so the cases
    // expect "" when their key is absent.
    v.parametroAdicional = v.usuarioActual = v.claveActual = v.cajaActual = QStringLiteral("antes");
    LeerLineaComando(QString::fromUtf8(c.texto), v);
    EXPECT_EQ(v.servidor, esperado(c.servidor));
    EXPECT_EQ(v.baseDatos, esperado(c.base));
    EXPECT_EQ(v.usuario, esperado(c.usuario));
    EXPECT_EQ(v.usuarioActual, esperado(c.usuarioActual));
    EXPECT_EQ(v.claveActual, esperado(c.claveActual));
    EXPECT_EQ(v.cajaActual, esperado(c.caja));
    EXPECT_EQ(v.parametroAdicional, esperado(c.adicional));
    // The unterminated keys are compared as one comma-joined string, so "" means none and the
    // order counts.
    EXPECT_EQ(v.sinCierre.join(u','), QString::fromUtf8(c.sinCierre));
}

// The table expects a password equal to the database name, compared without case (EMPRESA against
// Empresa, db against DB), to come back as "* *". A text with no @Caja key sets the cash box to
// "1", while "@Caja=5" with no closing semicolon leaves it as it was.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaLinea,
    ::testing::Values(
        CasoLinea{"Lanzador",
                  " ; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @Password=Secreta.1; @ParametroAdicional=X1; briv@ ; "
                  "@UsuarioLogeado = ANA; @Caja=3;",
                  "SRV01", "EMPRESA", "ANA", "ANA", "Secreta.1", "3", "X1", ""},
        CasoLinea{"LanzadorConClaveDeLaBase",
                  " ; @server=SRV01; @dbname=Empresa; @usuario=ANA; @Password=EMPRESA; @ParametroAdicional=; briv@ ; "
                  "@UsuarioLogeado = ANA; @Caja=1;",
                  "SRV01", "Empresa", "ANA", "ANA", "* *", "1", "", ""},
        CasoLinea{"ClavesSinDistinguirMayusculas", "@SERVER= SRV ; @DBNAME=DB;", "SRV", "DB", "", "", "~", "1", "", ""},
        CasoLinea{"AccesoDirecto",
                  " ; @server=SRV; @dbname=DB; @usuario=ANA; @Password=; @ParametroAdicional=; briv@ ; @UsuarioLogeado = ; "
                  "@Caja=;",
                  "SRV", "DB", "ANA", "ANA", "", "", "", ""},
        CasoLinea{"ArchivoDeConfiguracion",
                  "@server=SRV; @dbname= DB; @usuario= Korvane; @Password= db; @ParametroAdicional=; @Caja=1;briv@", "SRV",
                  "DB", "Korvane", "Korvane", "* *", "1", "", ""},
        CasoLinea{"ClaveConSignoIgual", "@server=S; @dbname=D; @usuario=U; @Password = a=b==c ;", "S", "D", "U", "U",
                  "a=b==c", "1", "", ""},
        CasoLinea{"CajaSinPuntoYComaFinal", "@server=S; @dbname=D; @usuario=U; @Caja=5", "S", "D", "U", "U", "~", "~", "",
                  "@Caja"},
        CasoLinea{"ClaveSinPuntoYComa", "@server=S; @dbname=D; @usuario=U; @Password=abc", "S", "D", "U", "U", "", "1", "",
                  "@Password"},
        CasoLinea{"AdicionalSinPuntoYComaTomaDiecinueveCaracteres", "@ParametroAdicional=ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  "", "", "", "", "~", "1", "ABCDEFGHIJKLMNOPQR", ""},
        CasoLinea{"SoloUsuarioLogeado", "@UsuarioLogeado = ANA;", "", "", "Logeado  ANA", "ANA", "~", "1", "", ""},
        CasoLinea{"Vacia", "", "", "", "", "", "~", "1", "", ""}),
    [](const ::testing::TestParamInfo<CasoLinea> &i) { return nombreDeCaso(i.index, i.param.nombre); });

// One space goes between arguments and none at either end; an empty list gives empty text.
TEST(LineaComando, LosArgumentosSeUnenEnUnTexto)
{
    EXPECT_EQ(LineaComandoPrograma({" ; @server=S;", "@dbname=D;"}), " ; @server=S; @dbname=D;");
    EXPECT_EQ(LineaComandoPrograma({}), "");
}

TEST(LineaComando, MenuYAdicional)
{
    LineaComando v;
    // Blanks around the equals sign and before the semicolon are dropped, so " P " comes back as
    // "P".
    LeerLineaComando(QStringLiteral("@menu=M7; @ParametroAdicional = P ;"), v);
    EXPECT_EQ(v.parametroMenu, "M7");
    EXPECT_EQ(v.parametroAdicional, "P");
}

struct CasoHost {
    const char *servidor;
    const char *host;
};

class Host : public ::testing::TestWithParam<CasoHost> {};

TEST_P(Host, ParteDelServidor)
{
    EXPECT_EQ(HostDeServidor(QString::fromUtf8(GetParam().servidor)), QString::fromUtf8(GetParam().host));
}

// The expected hosts drop a trailing ":port" and everything up to the first "/" ("A/B/C:1" gives
// "B/C"). They keep an instance after a backslash and leave a "sqlite:" path whole.
INSTANTIATE_TEST_SUITE_P(Casos, Host,
                         ::testing::Values(CasoHost{"SRV:1433", "SRV"}, CasoHost{"SRV\\INST", "SRV\\INST"},
                                           CasoHost{"A/SRV:1433", "SRV"}, CasoHost{"SRV", "SRV"}, CasoHost{"", ""},
                                           CasoHost{"A/B/C:1", "B/C"},
                                           CasoHost{"sqlite:/srv/datos", "sqlite:/srv/datos"}),
                         [](const ::testing::TestParamInfo<CasoHost> &i) { return nombreDeCaso(i.index, i.param.servidor); });

} // namespace

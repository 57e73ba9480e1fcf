/*
 * Checks how the launcher's semicolon-separated `@key=value` line is read into a server and a
 * database. It also checks what `conectarEmpresa` reports on a prepared company, on a database
 * that is not there, and with nothing given. The line cases run as one parameterised test, one
 * instance per `CasoLinea`.
 */
#include "app/ConexionInicial.h"
#include "tests/support/EmpresaPrueba.h"

#include <gtest/gtest.h>

namespace {

struct CasoLinea
{
    const char *nombre;
    const char *texto;
    const char *servidor;
    const char *base;
};

// Lets gtest name a failing instance by its `nombre` instead of dumping the struct's bytes.
void PrintTo(const CasoLinea &c, std::ostream *os)
{
    *os << c.nombre;
}

class LecturaLinea : public ::testing::TestWithParam<CasoLinea>
{
};

TEST_P(LecturaLinea, ServidorYBase)
{
    const LineaComando l = leerLineaComando(QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(l.servidor, QString::fromUtf8(GetParam().servidor));
    EXPECT_EQ(l.baseDatos, QString::fromUtf8(GetParam().base));
}

// Keys match whatever their case and values lose surrounding blanks, as `MayusculasYBlancos`
// shows. A line without `@server` leaves both fields empty.
INSTANTIATE_TEST_SUITE_P(
    Lanzador, LecturaLinea,
    ::testing::Values(
        CasoLinea{"Lanzador", " ; @server=sqlite:/srv/demo; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; briv@ ; "
                  "@UsuarioLogeado = ADMIN; @Caja=1;",
                  "sqlite:/srv/demo", "DEMO"},
        CasoLinea{"MayusculasYBlancos", "@SERVER= SRV ; @DBNAME=DB;", "SRV", "DB"},
        CasoLinea{"SinServidor", "@usuario=ADMIN;", "", ""}));

TEST(ConexionInicial, CuentaLosChequesRecibidosDeLaBase)
{
    EmpresaPrueba empresa("CHEQUES");
    const ResultadoConexion r = conectarEmpresa(empresa.server(), empresa.dbName());
    ASSERT_TRUE(r.conectado) << r.error.toStdString();
    EXPECT_EQ(r.chequesRecibidos, 30);
}

TEST(ConexionInicial, UnaBaseInexistenteDaUnMensajeClaro)
{
    EmpresaPrueba empresa;
    const ResultadoConexion r = conectarEmpresa(empresa.server(), "NOEXISTE");
    EXPECT_FALSE(r.conectado);
    EXPECT_TRUE(r.error.startsWith("No se pudo conectar con la base de datos NOEXISTE")) << r.error.toStdString();

    const ResultadoConexion sinDatos = conectarEmpresa(QString(), QString());
    EXPECT_FALSE(sinDatos.conectado);
    EXPECT_TRUE(sinDatos.error.startsWith("Falta el servidor")) << sinDatos.error.toStdString();
}

} // namespace

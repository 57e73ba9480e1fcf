// The box's own connection, its settings through the stored procedure and its error box.
#include "CajaBusqueda.h"

#include "platform/ado/Connection.h"

namespace {

using ConexionBusqueda = CajaBusqueda;

// The Database key may come first, last with no closing ';', or in capitals with blanks around
// '='.
TEST_F(ConexionBusqueda, LaBaseEsElValorDeLaClaveDatabaseDondeEsteEnElTexto)
{
    const QString base = empresa.dbName();
    const QString servidor = empresa.server();
    const QString textos[] = {
        QStringLiteral("Provider=SQLOLEDB;Database=") + base + QStringLiteral(";Data Source=") + servidor + u';',
        QStringLiteral("Provider=SQLOLEDB;Data Source=") + servidor + QStringLiteral(";Database=") + base,
        QStringLiteral("Provider=SQLOLEDB;Data Source=") + servidor + QStringLiteral(";DATABASE = ") + base + u';',
    };
    for (const QString &texto : textos) {
        // A new box for each text, so one open connection cannot carry into the next case.
        BusquedaCodigo otra;
        otra.setGConnString(texto);
        // setGConnString keeps the text exactly as given.
        EXPECT_EQ(otra.ConnString(), texto);
        otra.AbrirConexion();
        EXPECT_TRUE(otra.Conectado()) << texto.toStdString();
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(ConexionBusqueda, SinTextoNoAbreNadaNiAvisa)
{
    // A text of blanks only: nothing is opened, no warning is shown, and both disable flags stay
    // false.
    caja.setConnString(QStringLiteral("   "));
    caja.AbrirConexion();
    EXPECT_FALSE(caja.Conectado());
    EXPECT_FALSE(caja.DeshabilitarBCArticulos);
    EXPECT_FALSE(caja.DeshabilitarBCTodos);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// An open that failed and was ignored leaves the box unconnected.
TEST_F(ConexionBusqueda, UnaAperturaFallidaIgnoradaNoQuedaConectada)
{
    caja.setConnString(cadena(QStringLiteral("NOEXISTE")));
    // The scripted reply to the one warning that the failed open raises.
    operador.responder(ui::vbIgnore);
    caja.AbrirConexion();
    EXPECT_FALSE(caja.Conectado());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (")));
    EXPECT_TRUE(operador.avisos().first().titulo.endsWith(QStringLiteral(" Aviso al operador!!! ")));
}

TEST_F(ConexionBusqueda, UnTextoSinBaseSeAvisa)
{
    // A server with no Database key: one warning, answered with vbAbort, and no connection.
    caja.setConnString(QStringLiteral("Provider=SQLOLEDB;Data Source=") + empresa.server() + u';');
    operador.responder(ui::vbAbort);
    caja.AbrirConexion();
    EXPECT_FALSE(caja.Conectado());
    ASSERT_EQ(operador.avisos().size(), 1);
}

TEST_F(ConexionBusqueda, LosAjustesSeLeenPorElProcedimiento)
{
    // The key 'si' in lower case still turns the article search off.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('DeshabilitaBusquedaCodigoArt', 'si', NULL),"
        " ('Mensaje_Bienvenida', '', 'Hola'), ('OtraClave', '', 'Auxiliar');"));
    abrir();
    EXPECT_TRUE(caja.DeshabilitarBCArticulos);
    EXPECT_FALSE(caja.DeshabilitarBCTodos);
    QString aux = QStringLiteral("previo");
    // A missing key returns one blank and empties aux. The match on key names ignores case. The
    // two keys with an empty Valor come back differently: Mensaje_Bienvenida returns its ValorAux,
    // while OtraClave returns empty and puts its ValorAux in aux.
    EXPECT_EQ(caja.sp_Cfg(QStringLiteral("NoHayTalClave"), aux), QStringLiteral(" "));
    EXPECT_TRUE(aux.isEmpty());
    EXPECT_EQ(caja.sp_Cfg(QStringLiteral("mensaje_bienvenida"), aux), QStringLiteral("Hola"));
    EXPECT_EQ(caja.sp_Cfg(QStringLiteral("OtraClave"), aux), QString());
    EXPECT_EQ(aux, QStringLiteral("Auxiliar"));

    // Only the V_MA_ARTICULOS name is refused; the other article tables stay available.
    EXPECT_FALSE(preparar(QStringLiteral("V_MA_ARTICULOS")));
    EXPECT_TRUE(preparar(QStringLiteral("MA_ARTICULOS")));
    EXPECT_TRUE(preparar(QStringLiteral("VT_MA_ARTICULOS")));
}

TEST_F(ConexionBusqueda, ApagadaDelTodoNingunaTablaEstaDisponible)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('DeshabilitaBusquedaCodigo', 'SI');"));
    abrir();
    EXPECT_TRUE(caja.DeshabilitarBCTodos);
    // The refused name still goes into the text box's "Tag" property, while Tabla stays empty.
    EXPECT_FALSE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_EQ(caja.TxtBusqueda()->property("Tag").toString(), QStringLiteral("TA_ESTADOS"));
    EXPECT_TRUE(caja.Tabla().isEmpty());
}

TEST_F(ConexionBusqueda, ElCuadroDeErrores)
{
    // Error number 0 returns 0 and shows nothing.
    EXPECT_EQ(caja.TratamientoErrores(ErrorInfo{0, QStringLiteral("nada"), QStringLiteral("x")}), 0);
    EXPECT_TRUE(operador.avisos().isEmpty());
    operador.responder(ui::vbRetry);
    // The box shows the number and description in the text, and the source and procedure in the
    // title, then returns the operator's reply.
    EXPECT_EQ(caja.TratamientoErrores(ErrorInfo{5, QStringLiteral("Llamada no válida"), QStringLiteral("Proyecto")},
                                      BotonesErrorPorDefecto, QStringLiteral("sp_Cfg")),
              ui::vbRetry);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Ha ocurrido el Siguiente Error (5) Llamada no válida"));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Proyecto - sp_Cfg Aviso al operador!!! "));
    EXPECT_EQ(operador.avisos()[0].botones, 18);
}

} // namespace

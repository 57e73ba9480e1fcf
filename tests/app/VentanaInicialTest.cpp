/*
 * Opens the shared module's connection on a test company named CHEQUES, with the user and password
 * set to the database's name, and checks that the start window's title and labels show that base
 * and its 30 received cheques.
 */
#include "app/VentanaInicial.h"
#include "core/db/ModuloCompartido.h"
#include "tests/support/EmpresaPrueba.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(VentanaInicial, MuestraLaConexionYLosChequesRecibidos)
{
    reiniciarModuloCompartido();
    EmpresaPrueba empresa("CHEQUES");
    gDll.gServidor = empresa.server();
    gDll.gDBName = gDll.gUsuario = gDll.gUserPassWord = empresa.dbName();
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(gDll.gOpenFlag);

    VentanaInicial ventana;
    EXPECT_EQ(ventana.windowTitle(), "Reporte de Cheques...");
    EXPECT_EQ(ventana.LblBase->text(), "Base de datos: CHEQUES");
    EXPECT_EQ(ventana.LblCheques->text(), "Cheques recibidos: 30");
    // The module's globals are reset again at the end so the open connection does not carry into
    // later tests.
    reiniciarModuloCompartido();
}

} // namespace

/*
 * Checks that the shared report object reads through the shared main connection. With gDll's
 * connection open on the test company, generating RP_CHEQUESRECIBIDOS fills its bands. After
 * reiniciarModuloCompartido the report object is fresh and empty, and the main connection is
 * closed, so the same report fails with a no-connection message naming the .rpt file.
 */
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "tests/support/EmpresaPrueba.h"

#include <gtest/gtest.h>

TEST(ModuloCompartido, ElObjetoReporteLeeEnLaConexionPrincipal)
{
    EmpresaPrueba empresa;
    reiniciarModuloCompartido();
    ASSERT_TRUE(gDll.gCnn().Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;").arg(empresa.server(), empresa.dbName())));
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    EXPECT_TRUE(gReporte.Generar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString())) << gReporte.UltimoError().toStdString();
    EXPECT_FALSE(gReporte.Documento().bandas.empty());

    // A fresh shared module: a fresh report object on the fresh (closed) main connection.
    reiniciarModuloCompartido();
    EXPECT_TRUE(gReporte.Documento().bandas.empty());
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    EXPECT_FALSE(gReporte.Generar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QString()}, QString()));
    EXPECT_EQ(gReporte.UltimoError(), QStringLiteral("No hay conexión con la base de datos para el reporte RP_CHEQUESRECIBIDOS.rpt."));
    // Reset again so the open connection to the test company does not reach later tests.
    reiniciarModuloCompartido();
}

// The receipt and entry templates of the application folder read as templates of the engine.
#include "platform/report/Plantilla.h"

#include <gtest/gtest.h>

TEST(PlantillasRecibos, SeLeenSinErrores)
{
    for (const char *nombre : {"Asientos", "Asientos_80mm", "AsientoCCosto", "AsientoSueldosCC", "CB-X", "OPG-X", "PG-X"}) {
        report::Plantilla p;
        QString error;
        EXPECT_TRUE(report::leerPlantilla(QStringLiteral(VALDRIX_REPORTES_DIR "/") + QString::fromLatin1(nombre)
                                              + QStringLiteral(".rpt"),
                                          p, error))
            << nombre << ": " << error.toStdString();
        EXPECT_FALSE(p.columnas.isEmpty()) << nombre;
    }
}

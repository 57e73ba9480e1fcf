#include "BaseVentanaArticulo.h"

#include "buttonbar/UtilNet.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using VentanaArticulo = BaseVentanaArticulo;

TEST_F(VentanaArticulo, PonerCodigoLoadsTheWindowAndPlacesTheTrimmedBarcode)
{
    FrmArtAlta &v = abrir(QStringLiteral("  7790001000015 "));
    EXPECT_TRUE(v.Cargada());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Articulos"));
    EXPECT_EQ(caja("Codigo")->text(), QStringLiteral("7790001000015"));
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
    EXPECT_TRUE(v.Label1()->isVisible());
    EXPECT_EQ(v.UtilNet1()->CantidadItems(), 3);
}

} // namespace

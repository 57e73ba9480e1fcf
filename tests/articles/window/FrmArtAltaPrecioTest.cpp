/*
 * Checks how the article window's price calculation connects cost, margin, VAT and price.
 * `CalcularPrecio` is called with the name of the field that changed. The margin box gives the
 * price, the price gives the margin back, and a cost change recomputes the price from the existing
 * margin. The fixture fixes two decimals, so every expected figure is rounded to two places.
 */
#include "BaseVentanaArticulo.h"

#include <QCheckBox>

namespace {

// Fixes `CantidadDecimales` after the base setup, so the margin is rounded to two decimals (33,33
// below).
class PrecioArticulo : public BaseVentanaArticulo {
protected:
    void SetUp() override
    {
        BaseVentanaArticulo::SetUp();
        CantidadDecimales = QStringLiteral("2");
    }
};

// One row of the table: the inputs put in the boxes, the field named as changed, and the price and
// margin expected afterwards.
struct CasoPrecio {
    const char *nombre;
    // Copied to `ConIvaMaestro`, which decides whether VAT is added to the price.
    bool conIva;
    bool exento;
    const char *costo, *utilidad, *precio, *iva;
    const char *campo;
    bool recalcular;
    const char *precioEsperado, *utilidadEsperada;
};

TEST_F(PrecioArticulo, PriceMarginAndVat)
{
    const CasoPrecio casos[] = {
        {"worked example: margin gives the price with VAT", true, false, "100", "30", "", "21", "Utl_P1", true, "157,30", "30"},
        {"worked example: the price gives the margin back", true, false, "100", "", "157,30", "21", "Precio", false, "157,30", "30"},
        {"price below cost: margin 0", true, false, "100", "7", "90", "21", "Precio", false, "90", "0"},
        {"price equal to cost: margin 0", false, false, "100", "7", "100", "21", "Precio", false, "100", "0"},
        {"margin 0 leaves the price", true, false, "100", "0", "55", "21", "Utl_P1", true, "55", "0"},
        {"negative margin leaves the price", true, false, "100", "-5", "55", "21", "utl_p1", true, "55", "-5"},
        {"cost change with margin 25", false, false, "80", "25", "1", "21", "Costo", false, "100,00", "25"},
        {"cost change with margin 25 and VAT", true, false, "80", "25", "1", "21", "Costo", false, "121,00", "25"},
        {"cost change with margin 0", true, false, "80", "0", "33", "21", "Costo", false, "33", "0"},
        {"exempt: no VAT whatever the settings", true, true, "100", "30", "", "21", "UTL_P1", true, "130,00", "30"},
        {"empty VAT box takes PIVA", true, false, "100", "30", "", "", "Utl_P1", true, "157,30", "30"},
        {"no cost: the margin stays 0", false, false, "0", "12", "50", "21", "Precio", false, "50", "0"},
        {"margin rounded to the configured decimals", false, false, "3", "", "4", "21", "Precio", false, "4", "33,33"},
    };
    FrmArtAlta &v = abrir();
    for (const CasoPrecio &c : casos) {
        v.ConIvaMaestro = c.conIva;
        v.Casilla(QStringLiteral("Exento"))->setChecked(c.exento);
        caja("Costo")->setText(QString::fromUtf8(c.costo));
        caja("Utl_P1")->setText(QString::fromUtf8(c.utilidad));
        caja("Precio")->setText(QString::fromUtf8(c.precio));
        caja("TasaIva")->setText(QString::fromUtf8(c.iva));
        v.CalcularPrecio(QString::fromUtf8(c.campo), QString(), c.recalcular);
        EXPECT_EQ(caja("Precio")->text(), QString::fromUtf8(c.precioEsperado)) << c.nombre;
        EXPECT_EQ(caja("Utl_P1")->text(), QString::fromUtf8(c.utilidadEsperada)) << c.nombre;
        // The cost and VAT boxes are inputs only: the calculation never rewrites them, not even an
        // empty VAT box.
        EXPECT_EQ(caja("Costo")->text(), QString::fromUtf8(c.costo)) << c.nombre;
        EXPECT_EQ(caja("TasaIva")->text(), QString::fromUtf8(c.iva)) << c.nombre;
    }
}

TEST_F(PrecioArticulo, RemembersTheComputedPriceAndMargin)
{
    FrmArtAlta &v = abrir();
    v.ConIvaMaestro = true;
    caja("Costo")->setText(QStringLiteral("100"));
    caja("Utl_P1")->setText(QStringLiteral("30"));
    v.CalcularPrecio(QStringLiteral("Utl_P1"), QString(), true);
    // The computed price is stored unformatted, so 157,3 equals the box's 157,30.
    EXPECT_EQ(v.UltimoPrecio, vb::Importe::fromText(QStringLiteral("157,3")));

    caja("Precio")->setText(QStringLiteral("90"));
    v.CalcularPrecio(QStringLiteral("Precio"), QString(), false);
    // 90 / 1.21 = 74.3802, so the margin is 74.3802 - 100 = -25.62 after rounding.
    EXPECT_EQ(v.UltimaUtilidad, vb::Importe::fromText(QStringLiteral("-25,62")));
    // The stored margin keeps the negative value while the box shows 0.
    EXPECT_EQ(caja("Utl_P1")->text(), QStringLiteral("0"));
}

} // namespace

/*
 * Tests ItemsBarra, the item store under both bars, without any widget. The helper agregar fills
 * the next slot the way AddItem does. The tests cover key lookup, the base icon index table with
 * its aliases, and storage growth with its bound. They also cover the words function keys produce
 * from the item states, and the split of check state between the items and the bar-level printer
 * flags.
 */
#include "buttonbar/ItemsBarra.h"

#include <gtest/gtest.h>

namespace {

// Adds items the way AddItem stores them, without any drawing.
int agregar(ItemsBarra &b, const QString &clave, bool visible = true, bool habilitado = true)
{
    // Storage must reach slot CantidadItems before item() writes there.
    EXPECT_TRUE(b.AsegurarCapacidad(b.CantidadItems));
    // Takes the current count as the new slot and then increments it.
    const int s = b.CantidadItems++;
    b.item(s).Clave = clave.trimmed();
    b.item(s).Visible = visible;
    b.item(s).Habilitado = habilitado;
    return s;
}

TEST(ItemsBarra, KeyRuleTrimsAndIgnoresCaseAndTakesTheFirstSlot)
{
    ItemsBarra b(Gemelo::TBarRep);
    agregar(b, QStringLiteral("  grabar  "));
    agregar(b, QStringLiteral("Consultar"));
    EXPECT_EQ(b.item(0).Clave, QStringLiteral("grabar"));

    // A lookup is trimmed and ignores case but must match the whole key. Blank or partial keys
    // give -1.
    const struct { const char *buscada; int slot; } casos[] = {
        {"GRABAR", 0}, {" Grabar", 0}, {"grabar ", 0}, {"CONSULTAR", 1}, {"consultar", 1},
        {"", -1}, {"   ", -1}, {"GRABA", -1}, {"CONSULTA", -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(b.BuscarItem(QString::fromUtf8(c.buscada)), c.slot) << c.buscada;

    // Slots at and above the count are not searched even when they hold a key.
    b.CantidadItems = 1;
    EXPECT_EQ(b.BuscarItem(QStringLiteral("CONSULTAR")), -1);
}

TEST(ItemsBarra, BaseIconIndexTable)
{
    // Aliases share an index: caja with CAJERO, and CAMBIAR and change with UNIDADNEGOCIO at 12.
    // "consulta" is accepted only by TBarRep.
    const struct { const char *clave; int tbarrep; int utilnet; } casos[] = {
        {"NUEVO", 0, 0}, {"borrar", 1, 1}, {"REPORTE", 2, 2}, {"CONSULTAR", 3, 3},
        {"consulta", 3, -1}, {"PLANILLA", 4, 4}, {"CANCELAR", 5, 5}, {"GRABAR", 6, 6},
        {"CERRAR", 7, 7}, {"CLIENTE", 8, 8}, {"PEDIDO", 9, 9}, {"REMITO", 10, 10},
        {"CAJERO", 11, 11}, {"caja", 11, 11}, {"UNIDADNEGOCIO", 12, 12}, {"Unidad de Negocio", 12, 12},
        {"CAMBIAR", 12, 12}, {"change", 12, 12}, {"IMPORTAR", 13, 13}, {"PROCESARIA", 14, 14},
        {"Procesar IA", 14, 14}, {"procesar con ia", 14, 14}, {"Procesar con I.A.", 14, 14},
        {"PANTALLA", 15, 15}, {"IMPRESORA", 16, 16}, {"COMPARTIR", 17, 17}, {" AJUSTES ", 18, 18},
        {"CAUS", -1, -1}, {"", -1, -1}, {"   ", -1, -1}, {"FILES", -1, -1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ItemsBarra::IndiceIconoBase(Gemelo::TBarRep, QString::fromUtf8(c.clave)), c.tbarrep) << c.clave;
        EXPECT_EQ(ItemsBarra::IndiceIconoBase(Gemelo::UtilNet, QString::fromUtf8(c.clave)), c.utilnet) << c.clave;
    }
}

TEST(ItemsBarra, StandardItemsFollowTheBaseIconOrder)
{
    const auto &filas = ItemsBarra::ItemsEstandar();
    ASSERT_EQ(filas.size(), 19);
    // The standard rows are ordered so that each row's index equals its UtilNet base icon index.
    for (int s = 0; s < filas.size(); ++s)
        EXPECT_EQ(ItemsBarra::IndiceIconoBase(Gemelo::UtilNet, QString::fromUtf8(filas[s].clave)), s);
    // Only the seven listed keys count as standard, compared trimmed and without case.
    const struct { const char *clave; bool estandar; } casos[] = {
        {"NUEVO", true}, {" borrar ", true}, {"REPORTE", true}, {"CONSULTAR", true}, {"CANCELAR", true},
        {"GRABAR", true}, {"CERRAR", true}, {"PLANILLA", false}, {"CAJERO", false}, {"", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ItemsBarra::EsClaveEstandar(QString::fromUtf8(c.clave)), c.estandar) << c.clave;
}

TEST(ItemsBarra, GrowingStorageDoublesPlusOneAndStopsAtTheSixteenBitBound)
{
    ItemsBarra b(Gemelo::UtilNet);
    EXPECT_EQ(b.LimiteItems, 0);
    ASSERT_TRUE(b.AsegurarCapacidad(0));
    // The first sizing gives a bound of 18, so there are slots 0 to 18.
    EXPECT_EQ(b.LimiteItems, 18);
    EXPECT_EQ(b.ultimoSlot(), 18);

    // Adding one by one grows only when the 20th, 39th, 77th ... item arrives.
    const struct { int necesario; int limite; } pasos[] = {
        {18, 18}, {19, 37}, {37, 37}, {38, 75}, {76, 151}, {200, 303}, {5000, 9727}, {19455, 19455},
    };
    for (const auto &p : pasos) {
        ASSERT_TRUE(b.AsegurarCapacidad(p.necesario)) << p.necesario;
        EXPECT_EQ(b.LimiteItems, p.limite) << p.necesario;
        EXPECT_EQ(b.ultimoSlot(), p.limite);
    }
    // The next doubling would pass 32767: refused, nothing changed.
    EXPECT_FALSE(b.AsegurarCapacidad(19456));
    EXPECT_EQ(b.LimiteItems, 19455);

    // A first sizing beyond 18 takes the needed bound itself.
    ItemsBarra grande(Gemelo::UtilNet);
    ASSERT_TRUE(grande.AsegurarCapacidad(40));
    EXPECT_EQ(grande.LimiteItems, 40);
}

TEST(ItemsBarra, GrowthKeepsItemsAndResetsNewSlots)
{
    ItemsBarra b(Gemelo::UtilNet);
    for (int i = 0; i < 19; ++i)
        agregar(b, QStringLiteral("K%1").arg(i));
    b.item(3).Contador = 7;
    agregar(b, QStringLiteral("K19"));
    EXPECT_EQ(b.LimiteItems, 37);
    // Growth copies the existing items, so slot 3 keeps its key and count.
    EXPECT_EQ(b.item(3).Contador, 7);
    EXPECT_EQ(b.item(3).Clave, QStringLiteral("K3"));
    // New slots start with an empty key, hidden, enabled, and with the default attention colour.
    EXPECT_TRUE(b.item(37).Clave.isEmpty());
    EXPECT_FALSE(b.item(37).Visible);
    EXPECT_TRUE(b.item(37).Habilitado);
    EXPECT_EQ(b.item(37).ColorAtencion, rgbBarra(220, 64, 64));
}

TEST(ItemsBarra, ReportBarHasNineteenFixedSlots)
{
    ItemsBarra b(Gemelo::TBarRep);
    EXPECT_EQ(b.ultimoSlot(), 18);
    // The call succeeds, yet the report bar's last slot stays 18.
    EXPECT_TRUE(b.AsegurarCapacidad(40));
    EXPECT_EQ(b.ultimoSlot(), 18);
}

struct CasoTecla
{
    int codigo;
    const char *palabra;
};

TEST(ItemsBarra, FunctionKeysOnTheReportSet)
{
    ItemsBarra b(Gemelo::TBarRep);
    for (const char *k : {"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"})
        agregar(b, QString::fromUtf8(k));
    const CasoTecla casos[] = {
        {27, "CERRAR"}, {113, ""}, {114, ""}, {115, ""}, {116, "CONSULTAR"}, {117, ""}, {121, ""},
        {13, ""}, {118, ""}, {112, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(b.PalabraTecla(c.codigo), QString::fromUtf8(c.palabra)) << c.codigo;
}

TEST(ItemsBarra, FunctionKeysFollowTheItemStates)
{
    // (items present with visible / enabled flags) → word raised by the key
    const struct {
        const char *nombre;
        int codigo;
        bool cancelarVisible, cancelarHabilitado, cerrarVisible, cerrarHabilitado;
        const char *palabra;
    } casos[] = {
        {"Esc with usable CANCELAR", 27, true, true, true, true, "CANCELAR"},
        {"Esc with hidden CANCELAR goes to CERRAR", 27, false, true, true, true, "CERRAR"},
        {"Esc with disabled CANCELAR goes to CERRAR", 27, true, false, true, true, "CERRAR"},
        {"Esc with nothing usable", 27, false, true, true, false, ""},
        {"Esc with hidden CERRAR only", 27, true, false, false, true, ""},
        {"F2 over a usable GRABAR", 113, true, true, true, true, "GRABAR"},
    };
    for (const auto &c : casos) {
        ItemsBarra b(Gemelo::UtilNet);
        agregar(b, QStringLiteral("cancelar"), c.cancelarVisible, c.cancelarHabilitado);
        agregar(b, QStringLiteral("Cerrar"), c.cerrarVisible, c.cerrarHabilitado);
        agregar(b, QStringLiteral("GRABAR"));
        EXPECT_EQ(b.PalabraTecla(c.codigo), QString::fromUtf8(c.palabra)) << c.nombre;
    }
    ItemsBarra b(Gemelo::UtilNet);
    agregar(b, QStringLiteral("CONSULTAR"), false, true);
    // A hidden CONSULTAR gives no word even though it is enabled.
    EXPECT_EQ(b.PalabraTecla(116), QString());
}

TEST(ItemsBarra, CheckStateOfPrinterAndShareLivesInTheBar)
{
    ItemsBarra b(Gemelo::UtilNet);
    const int imp = agregar(b, QStringLiteral("impresora"));
    const int grabar = agregar(b, QStringLiteral("GRABAR"));
    b.ImpresoraCheckable = true;
    b.item(imp).Marcable = false;
    // The printer item's checkable state comes from the bar's ImpresoraCheckable even when its own
    // Marcable is false.
    EXPECT_TRUE(b.ItemCheckableEfectivo(imp));
    // Checking the printer sets the bar-level ImpresoraChecked and leaves the item's Marcado
    // untouched.
    b.FijarCheckedEfectivo(imp, true);
    EXPECT_TRUE(b.ImpresoraChecked);
    EXPECT_FALSE(b.item(imp).Marcado);
    EXPECT_FALSE(b.ItemCheckableEfectivo(grabar));
    b.item(grabar).Marcable = true;
    EXPECT_TRUE(b.ItemCheckableEfectivo(grabar));
    // A slot at or above the count is never checkable.
    EXPECT_FALSE(b.ItemCheckableEfectivo(5));

    // The report bar has no per-item check state.
    ItemsBarra r(Gemelo::TBarRep);
    const int g = agregar(r, QStringLiteral("GRABAR"));
    r.item(g).Marcable = true;
    // TBarRep ignores Marcable, so even a marked item is not checkable.
    EXPECT_FALSE(r.ItemCheckableEfectivo(g));
}

} // namespace

/*
 * Tests the bar's colour and layout functions with no widget. The colour part covers channel
 * shifting and clamping, the per-style colour table, cell and caption colours by item state, and
 * badge text. The layout part builds an EntradaArreglo with entrada and a slot list with lugares.
 * It feeds both to CalcularArreglo and compares the returned cells and separator band with exact
 * rectangles, then checks UbicarPartes, icon fitting and mark positions against worked numbers.
 */
#include "buttonbar/ColoresBarra.h"
#include "buttonbar/GeometriaBarra.h"

#include <gtest/gtest.h>

namespace {

TEST(ColoresBarra, DesplazarColorClampsEachChannelOfTheRawBits)
{
    // Each channel is shifted by the delta and clamped on its own: 250 + 34 gives 255, 10 + 34
    // gives 44, and 42 - 55 gives 0.
    const struct { ColorBarra color; int delta; ColorBarra esperado; } casos[] = {
        {rgbBarra(42, 42, 42), -55, rgbBarra(0, 0, 0)},
        {rgbBarra(250, 10, 128), 34, rgbBarra(255, 44, 162)},
        {rgbBarra(122, 122, 122), -20, rgbBarra(102, 102, 102)},
        {rgbBarra(122, 122, 122), -6, rgbBarra(116, 116, 116)},
        {rgbBarra(42, 42, 42), 28, rgbBarra(70, 70, 70)},
        // A system colour is not resolved first: its bytes 15, 1 and 1 are shifted.
        {ColorBarra(0x8000000F), -16, rgbBarra(0, 0, 0)},
        {ColorBarra(0x8000000F), 28, rgbBarra(43, 29, 29)},
    };
    // A failure prints the colour in hex, where the channel bytes and the high bit are visible,
    // and the delta in decimal.
    for (const auto &c : casos)
        EXPECT_EQ(DesplazarColor(c.color, c.delta), c.esperado) << std::hex << c.color << " " << std::dec << c.delta;
    // Channels are clamped to 0 to 255.
    EXPECT_EQ(LimitarCanal(-1), 0);
    EXPECT_EQ(LimitarCanal(256), 255);
    EXPECT_EQ(LimitarCanal(128), 128);
}

TEST(ColoresBarra, StyleTable)
{
    // Styles 1 to 5 have their own rows. 0, 6 and -1 get style 2's colours and normalize to 2.
    const struct { int estilo; ColoresEstilo c; int normalizado; } casos[] = {
        {1, {rgbBarra(96, 138, 204), rgbBarra(20, 78, 170), rgbBarra(170, 205, 245)}, 1},
        {2, {rgbBarra(42, 42, 42), rgbBarra(59, 59, 59), rgbBarra(204, 204, 204)}, 2},
        {3, {rgbBarra(160, 155, 135), rgbBarra(130, 125, 105), rgbBarra(70, 70, 70)}, 3},
        {4, {rgbBarra(135, 133, 150), rgbBarra(105, 103, 125), rgbBarra(35, 75, 150)}, 4},
        {5, {rgbBarra(122, 122, 122), rgbBarra(88, 88, 88), rgbBarra(212, 212, 212)}, 5},
        {0, {rgbBarra(42, 42, 42), rgbBarra(59, 59, 59), rgbBarra(204, 204, 204)}, 2},
        {6, {rgbBarra(42, 42, 42), rgbBarra(59, 59, 59), rgbBarra(204, 204, 204)}, 2},
        {-1, {rgbBarra(42, 42, 42), rgbBarra(59, 59, 59), rgbBarra(204, 204, 204)}, 2},
    };
    for (const auto &c : casos) {
        const ColoresEstilo r = ColoresDeEstilo(c.estilo);
        EXPECT_EQ(r.NormalBackColor, c.c.NormalBackColor) << c.estilo;
        EXPECT_EQ(r.ActiveBackColor, c.c.ActiveBackColor) << c.estilo;
        EXPECT_EQ(r.ActiveBarColor, c.c.ActiveBarColor) << c.estilo;
        EXPECT_EQ(NormalizarEstilo(c.estilo), c.normalizado);
    }
    // The dark background 52 is the one used in the "dark look" case below.
    EXPECT_EQ(ColoresEstiloVSCode().NormalBackColor, rgbBarra(52, 52, 52));
}

// The case names show the state flags: the first is enabled, the third active, the fourth hovered.
TEST(ColoresBarra, ItemColoursByState)
{
    const ColorBarra gris = rgbBarra(122, 122, 122);
    const ColorBarra oscuro = rgbBarra(42, 42, 42);
    const struct {
        const char *nombre;
        int estilo;
        ColorBarra fondo;
        EstadoItem e;
        ColorBarra celda;
        ColorBarra titulo;
    } casos[] = {
        {"normal", 5, gris, {true, false, false, false}, gris, rgbBarra(255, 255, 255)},
        {"active in style 5", 5, gris, {true, false, true, false}, rgbBarra(102, 102, 102), rgbBarra(250, 250, 250)},
        {"disabled in style 5", 5, gris, {false, false, false, false}, rgbBarra(116, 116, 116), rgbBarra(138, 138, 138)},
        {"disabled and active", 5, gris, {false, false, true, false}, rgbBarra(116, 116, 116), rgbBarra(138, 138, 138)},
        {"hovered", 5, gris, {true, false, false, true}, gris, rgbBarra(255, 255, 255)},
        {"active in style 2", 2, oscuro, {true, false, true, false}, oscuro, rgbBarra(250, 250, 250)},
        {"dark look in style 5", 5, rgbBarra(52, 52, 52), {true, false, true, false}, rgbBarra(32, 32, 32), rgbBarra(250, 250, 250)},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ColorFondoItem(c.estilo, c.fondo, c.e), c.celda) << c.nombre;
        // The caption colour depends on state alone: 255 normal, 250 active, 138 disabled.
        EXPECT_EQ(ColorTituloItem(c.e), c.titulo) << c.nombre;
    }
    EXPECT_EQ(ColorTextoInsignia(true), rgbBarra(255, 255, 255));
    EXPECT_EQ(ColorTextoInsignia(false), rgbBarra(120, 120, 120));
}

TEST(ColoresBarra, BadgeText)
{
    const struct { qint32 n; const char *texto; } casos[] = {
        {0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoInsignia(c.n), QString::fromUtf8(c.texto)) << c.n;
}

EntradaArreglo entrada(Gemelo g, double ancho, double alto)
{
    EntradaArreglo e;
    e.gemelo = g;
    // A fixed 840 x 720 cell. The advance height is 520 for UtilNet and 840 otherwise, with no gap
    // and an offset of 10.
    e.celda0 = QSizeF(840, 720);
    e.ItemHeight = g == Gemelo::UtilNet ? 520 : 840;
    e.ItemGap = 0;
    e.ScaleWidth = ancho;
    e.ScaleHeight = alto;
    e.TopOffset = 10;
    return e;
}

QVector<SlotArreglo> lugares(std::initializer_list<std::pair<const char *, bool>> lista)
{
    QVector<SlotArreglo> v;
    for (const auto &[clave, mostrado] : lista)
        v.append({QString::fromUtf8(clave), mostrado});
    return v;
}

TEST(GeometriaBarra, ReportRowCellsAndGroupGap)
{
    EntradaArreglo e = entrada(Gemelo::TBarRep, 6000, 900);
    const auto s = lugares({{"PANTALLA", true}, {"IMPRESORA", true}, {"CONSULTAR", true}, {"COMPARTIR", true}, {"CERRAR", true}});
    ResultadoArreglo r = CalcularArreglo(e, s);
    EXPECT_TRUE(r.fila);
    // Each cell starts at 120 and advances 840 + 120 = 960.
    const double xs[] = {120, 1080, 2040, 3000, 3960};
    for (int i = 0; i < 5; ++i) {
        // The row starts 50 twips above the top edge with the default offset of 10.
        EXPECT_EQ(r.celdas[i], QRectF(xs[i], -50, 840, 720)) << i;
    }
    EXPECT_FALSE(r.conSeparador);

    // The break tag is trimmed and compared without case. Every item after CONSULTAR shifts right
    // by GroupGap: 3000 becomes 3300 and 3960 becomes 4260.
    e.GroupBreakAfterTag = QStringLiteral(" consultar ");
    e.GroupGap = 300;
    r = CalcularArreglo(e, s);
    EXPECT_EQ(r.celdas[2].left(), 2040);
    EXPECT_EQ(r.celdas[3].left(), 3300);
    EXPECT_EQ(r.celdas[4].left(), 4260);

    // A hidden break item takes no room and opens no gap.
    const auto oculto = lugares({{"PANTALLA", true}, {"CONSULTAR", false}, {"CERRAR", true}});
    r = CalcularArreglo(e, oculto);
    EXPECT_TRUE(r.celdas[1].isNull());
    // CERRAR lands at 1080, the place of a second item, since the hidden one is skipped.
    EXPECT_EQ(r.celdas[2].left(), 1080);
}

TEST(GeometriaBarra, OrientationAndSeparatorLimits)
{
    const struct {
        const char *nombre;
        double ancho, alto;
        bool autoOrientacion, horizontal;
        bool fila;
        bool separador;
        QRectF banda;
    } casos[] = {
        {"wide gives a row", 3000, 975, true, false, true, false, {}},
        {"row one twip higher shows the band", 3000, 976, true, false, true, true, {0, 975, 3000, 1}},
        {"square gives a row", 2000, 2000, true, false, true, true, {0, 975, 2000, 1025}},
        {"tall gives a column", 1020, 3000, true, false, false, false, {}},
        {"column one twip wider shows the band", 1021, 3000, true, false, false, true, {1020, 0, 1, 3000}},
        {"forced column on a wide bar", 3000, 900, false, false, false, true, {1020, 0, 1980, 900}},
        {"forced row on a tall bar", 900, 3000, false, true, true, true, {0, 975, 900, 2025}},
    };
    // With AutoOrientacion off, Horizontal decides alone and the leftover room becomes the band.
    for (const auto &c : casos) {
        EntradaArreglo e = entrada(Gemelo::TBarRep, c.ancho, c.alto);
        e.AutoOrientacion = c.autoOrientacion;
        e.Horizontal = c.horizontal;
        const ResultadoArreglo r = CalcularArreglo(e, lugares({{"A", true}}));
        EXPECT_EQ(r.fila, c.fila) << c.nombre;
        EXPECT_EQ(r.conSeparador, c.separador) << c.nombre;
        if (c.separador)
            EXPECT_EQ(r.separador, c.banda) << c.nombre;
    }
}

TEST(GeometriaBarra, ColumnGapShrinksToFit)
{
    // One item: g = 20.
    EntradaArreglo e = entrada(Gemelo::TBarRep, 1000, 6000);
    ResultadoArreglo r = CalcularArreglo(e, lugares({{"A", true}, {"B", false}, {"C", true}}));
    // A column starts at left 120 and top 90.
    EXPECT_EQ(r.celdas[0], QRectF(120, 90, 840, 720));
    // Two items in 6000: f = (6000 - 60 - 90 - 1440 - 800) / 1 = 3610, so g stays 20.
    EXPECT_EQ(r.celdas[2].top(), 90 + 720 + 420);

    // Three items in 3000: f = (3000 - 60 - 90 - 2160 - 1200) / 2 = -255, so g = 0.
    e.ScaleHeight = 3000;
    r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}, {"C", true}}));
    EXPECT_EQ(r.celdas[1].top(), 90 + 1120);
    EXPECT_EQ(r.celdas[2].top(), 90 + 2240);

    // Three items in 3400: f = (3400 - 60 - 90 - 2160 - 1200) / 2 = -55 → 0; in 3550: 20 → 20; in 3530: 10.
    e.ScaleHeight = 3530;
    r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}, {"C", true}}));
    // The comments above imply an advance of 720 + 400 + g: 1140 at g = 20, 1120 at g = 0, 1130 at
    // g = 10.
    EXPECT_EQ(r.celdas[1].top(), 90 + 720 + 410);
}

TEST(GeometriaBarra, GrowingBarColumnUsesItemHeightAndGap)
{
    EntradaArreglo e = entrada(Gemelo::UtilNet, 1000, 8000);
    e.ShowCaptions = false;
    ResultadoArreglo r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}}));
    // With captions off, the UtilNet cell is ItemHeight 520 high and the advance is 520 plus
    // ItemGap.
    EXPECT_EQ(r.celdas[0], QRectF(120, 90, 840, 520));
    EXPECT_EQ(r.celdas[1].top(), 90 + 520);

    e.ItemGap = 45;
    r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}}));
    EXPECT_EQ(r.celdas[1].top(), 90 + 520 + 45);

    e.ShowCaptions = true;
    r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}}));
    // Captions add 420 to the column advance before the gap.
    EXPECT_EQ(r.celdas[1].top(), 90 + 520 + 420 + 45);

    // Row: the gap is added to the advance.
    e.AutoOrientacion = false;
    e.Horizontal = true;
    r = CalcularArreglo(e, lugares({{"A", true}, {"B", true}}));
    // The row advance is the cell width 840, the 120 spacing and ItemGap 45.
    EXPECT_EQ(r.celdas[1].left(), 120 + 840 + 120 + 45);
}

TEST(GeometriaBarra, PartsAroundTheCell)
{
    const QRectF celda(120, -50, 840, 720);
    // The fourth argument is the badge count and the last the attention flag, as the later
    // comments show.
    PartesItem p = UbicarPartes(Gemelo::TBarRep, celda, 300, 3, false);
    // The caption starts 12 above the cell bottom: -50 + 720 - 12 = 658.
    EXPECT_EQ(p.titulo, QRectF(120, 658, 840, 400));
    // The side bar stands left of the cell at x 40, 60 wide. It runs the cell height plus the 400
    // caption height, less 12.
    EXPECT_EQ(p.barra, QRectF(40, -50, 60, 720 + 400 - 12));
    EXPECT_EQ(p.insignia, QRectF(120 + 840 - 315, 25, 240, 225));
    EXPECT_EQ(p.icono, celda);

    // UtilNet puts the caption 10 below the cell bottom (680) and extends the side bar 10 further.
    p = UbicarPartes(Gemelo::UtilNet, celda, 420, 0, true);
    EXPECT_EQ(p.titulo, QRectF(120, 680, 840, 465));
    EXPECT_EQ(p.barra.height(), 720 + 465 + 10);
    // With no count, the attention dot alone is a 180 square placed 210 from the right edge.
    EXPECT_EQ(p.insignia, QRectF(120 + 840 - 210, 10, 180, 180));
    // With a count the attention mark keeps the normal badge place.
    p = UbicarPartes(Gemelo::UtilNet, celda, 420, 2, true);
    EXPECT_EQ(p.insignia.size(), QSizeF(240, 225));
    // The report bar has no attention marks.
    p = UbicarPartes(Gemelo::TBarRep, celda, 420, 0, true);
    EXPECT_EQ(p.insignia.size(), QSizeF(240, 225));
}

TEST(GeometriaBarra, IconFitNeverEnlarges)
{
    const struct { int iw, ih, rw, rh, dw, dh; } casos[] = {
        {64, 64, 42, 42, 42, 42},
        {32, 32, 42, 42, 32, 32},
        {100, 50, 42, 42, 42, 21},
        {50, 100, 42, 42, 21, 42},
        {84, 5, 42, 42, 42, 2},   // 2.5 goes to the even neighbour
        {84, 7, 42, 42, 42, 4},   // 3.5 goes to the even neighbour
        {1000, 1, 42, 42, 42, 1}, // never below 1
    };
    for (const auto &c : casos)
        EXPECT_EQ(AjusteIcono(c.iw, c.ih, c.rw, c.rh), QSize(c.dw, c.dh)) << c.iw << "x" << c.ih;
    // The image is centred in the box and never placed before 0: (45 - 42) / 2 = 1.5 gives 1,
    // while 40 in 42 gives 0.
    EXPECT_EQ(CentrarEnCaja(45, 42), 1);
    EXPECT_EQ(CentrarEnCaja(40, 42), 0);
    EXPECT_EQ(CentrarEnCaja(56, 32), 12);
}

TEST(GeometriaBarra, MarkPositions)
{
    EXPECT_EQ(XMarcaCheck(840), 596);
    EXPECT_EQ(XMarcaCheck(243), 0);
    EXPECT_EQ(XPuntoAviso(840), 742);
    EXPECT_EQ(XPuntoAviso(167), 70);
    // The true form has 6 segments and the false form 2. The first segment of the false form uses
    // the light tone.
    EXPECT_EQ(SegmentosMarca(true).size(), 6);
    EXPECT_EQ(SegmentosMarca(false).size(), 2);
    EXPECT_EQ(SegmentosMarca(false)[0].tono, TonoMarca::Luz);
}

} // namespace

/*
 * Colour rules for painting the bars, on 0x00BBGGRR values. They cover channel clamping,
 * brightness shifts, the fixed palettes of styles 1 to 5 plus one more palette, and the
 * background, caption and badge colours chosen from an item's state. All are pure functions with
 * no shared state.
 */
#include "buttonbar/ColoresBarra.h"

int LimitarCanal(int valor)
{
    if (valor < 0)
        return 0;
    if (valor > 255)
        return 255;
    return valor;
}

// Gray (122,122,122) shifted by -20 gives (102,102,102). A channel of 10 shifted by -20 clamps to
// 0 rather than borrowing from the next byte.
ColorBarra DesplazarColor(ColorBarra color, int delta)
{
    // Whole-number division toward zero on the signed value, as the original did: a system
    // colour such as &H8000000F gives the bytes 15, 1 and 1.
    const int r = color & 255;
    const int g = (color / 256) & 255;
    const int b = (color / 65536) & 255;
    return rgbBarra(LimitarCanal(r + delta), LimitarCanal(g + delta), LimitarCanal(b + delta));
}

int NormalizarEstilo(int n)
{
    return n >= 1 && n <= 5 ? n : 2;
}

ColoresEstilo ColoresDeEstilo(int estilo)
{
    // Style 2 and any out-of-range style share the default branch, so 0 or 9 give the (42,42,42)
    // background.
    switch (NormalizarEstilo(estilo)) {
    case 1: return {rgbBarra(96, 138, 204), rgbBarra(20, 78, 170), rgbBarra(170, 205, 245)};
    case 3: return {rgbBarra(160, 155, 135), rgbBarra(130, 125, 105), rgbBarra(70, 70, 70)};
    case 4: return {rgbBarra(135, 133, 150), rgbBarra(105, 103, 125), rgbBarra(35, 75, 150)};
    case 5: return {rgbBarra(122, 122, 122), rgbBarra(88, 88, 88), rgbBarra(212, 212, 212)};
    default: return {rgbBarra(42, 42, 42), rgbBarra(59, 59, 59), rgbBarra(204, 204, 204)};
    }
}

ColoresEstilo ColoresEstiloVSCode()
{
    return {rgbBarra(52, 52, 52), rgbBarra(74, 74, 74), rgbBarra(255, 255, 255)};
}

ColorBarra ColorFondoItem(int estilo, ColorBarra normalBackColor, const EstadoItem &estado)
{
    ColorBarra c = normalBackColor;
    if (estilo == 5 && estado.activo)
        c = DesplazarColor(normalBackColor, -20);
    // The disabled shift runs last and starts from the normal colour, so a disabled, active item
    // in style 5 ends at -6 rather than -20 or -26.
    if (!estado.habilitado)
        c = DesplazarColor(normalBackColor, -6);
    return c;
}

ColorBarra ColorTituloItem(const EstadoItem &estado)
{
    // A disabled item takes the gray caption even when it is active.
    if (!estado.habilitado)
        return rgbBarra(138, 138, 138);
    if (estado.activo)
        return rgbBarra(250, 250, 250);
    return rgbBarra(255, 255, 255);
}

ColorBarra ColorTextoInsignia(bool habilitado)
{
    return habilitado ? rgbBarra(255, 255, 255) : rgbBarra(120, 120, 120);
}

QString TextoInsignia(qint32 contador)
{
    if (contador >= 100)
        return QStringLiteral("99+");
    // Negative counts give empty text, the same as 0.
    if (contador >= 1)
        return QString::number(contador);
    return QString();
}

#pragma once

#include "buttonbar/ItemBarra.h"

#include <QString>

// The three colour members that a colour style sets.
struct ColoresEstilo
{
    ColorBarra NormalBackColor;
    ColorBarra ActiveBackColor;
    ColorBarra ActiveBarColor;
};

int LimitarCanal(int valor);
// Shifts each of red, green and blue by delta, clamped to 0..255; the colour is taken as its raw bits.
ColorBarra DesplazarColor(ColorBarra color, int delta);
// Any style outside 1..5 counts as 2.
int NormalizarEstilo(int n);
ColoresEstilo ColoresDeEstilo(int estilo);
ColoresEstilo ColoresEstiloVSCode();

// What one paint of an item works out from its state.
struct EstadoItem
{
    bool habilitado = true; // the item and the bar are enabled
    bool marcable = false;
    bool activo = false;    // the active slot and not checkable
    bool sobre = false;     // the hovered slot and not checkable
};

ColorBarra ColorFondoItem(int estilo, ColorBarra normalBackColor, const EstadoItem &estado);
ColorBarra ColorTituloItem(const EstadoItem &estado);
ColorBarra ColorTextoInsignia(bool habilitado);
// "99+" from 100 on, the count from 1 to 99, empty for 0.
QString TextoInsignia(qint32 contador);

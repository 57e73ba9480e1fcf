#pragma once

#include <QString>
#include <QtGlobal>

// Colours of the bars are 32-bit values in the 0x00BBGGRR form the suite stores, kept signed
// as the original Long so that system colours (top bit set) split into the same bytes.
using ColorBarra = qint32;

constexpr ColorBarra rgbBarra(int r, int g, int b)
{
    return ColorBarra(r + 256 * g + 65536 * b);
}

// The two twins of the button bar: the fixed report bar and the growing bar.
enum class Gemelo { TBarRep, UtilNet };

// One item of a button bar.
struct ItemBarra
{
    QString Clave;
    QString Titulo;
    QString TextoAyuda;
    QString ArchivoIcono;
    QString ArchivoIconoOver;
    QString ArchivoIconoDis;
    bool IconoPropio = false;
    bool Visible = false;
    bool Habilitado = true;
    qint32 Contador = 0;
    bool Atencion = false;
    ColorBarra ColorAtencion = rgbBarra(220, 64, 64);
    bool Marcable = false;
    bool Marcado = false;
};

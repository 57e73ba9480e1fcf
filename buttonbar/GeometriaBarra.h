#pragma once

#include "buttonbar/ItemBarra.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// Arrangement of a bar in twips on the control's own surface.
struct EntradaArreglo
{
    Gemelo gemelo = Gemelo::TBarRep;
    QSizeF celda0;            // current size of cell 0: it gives every cell its width (and the report bar its height)
    double ItemHeight = 0;    // growing bar only
    double ItemGap = 0;       // growing bar only
    double ScaleWidth = 0;
    double ScaleHeight = 0;
    double TopOffset = 0;
    double GroupGap = 0;
    QString GroupBreakAfterTag;
    bool ShowCaptions = true;
    bool Horizontal = false;
    bool AutoOrientacion = true;
};

struct SlotArreglo
{
    QString clave;
    bool mostrado = false;
};

struct ResultadoArreglo
{
    bool fila = true;
    double W = 0;
    double H = 0;
    bool conSeparador = false;
    QRectF separador;
    QVector<QRectF> celdas;   // a null rectangle for a hidden slot
};

ResultadoArreglo CalcularArreglo(const EntradaArreglo &entrada, const QVector<SlotArreglo> &lugares);

// Parts of one item placed around its cell.
struct PartesItem
{
    QRectF titulo;
    QRectF barra;
    QRectF insignia;
    QRectF icono;
};

// altoAg is the height of the text "Ag" in the caption font, in twips.
PartesItem UbicarPartes(Gemelo gemelo, const QRectF &celda, double altoAg, qint32 contador, bool atencion);

// Size at which an image of iw x ih pixels is drawn into a square of rw x rh pixels: fitted,
// never enlarged, rounded half to even, at least 1.
QSize AjusteIcono(int iw, int ih, int rw, int rh);
// Offset that centres a size inside a box, cut toward zero and never negative.
int CentrarEnCaja(int caja, int tamano);

// Position of the check box and the attention dot on a surface of the given inner width.
double XMarcaCheck(double scaleWidth);
double XPuntoAviso(double scaleWidth);
constexpr double YMarcaCheck = 14;
constexpr double YPuntoAviso = 98;
constexpr double RadioPuntoAviso = 70;

enum class TonoMarca { Sombra, Luz, Blanco };
struct SegmentoMarca
{
    double x1, y1, x2, y2;
    TonoMarca tono;
};
// Strokes of the tick, relative to the box's top-left corner, in drawing order.
const QVector<SegmentoMarca> &SegmentosMarca(bool marcado);

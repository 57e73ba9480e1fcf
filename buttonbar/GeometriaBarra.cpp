/*
 * Layout arithmetic in twips for the button bars, kept between no calls. CalcularArreglo places
 * each shown slot's cell in a row or a column and adds an optional separator strip. UbicarPartes
 * then places the caption, side bar, badge and icon around one cell. AjusteIcono and CentrarEnCaja
 * size and centre images in pixels, and the remaining helpers give fixed positions and the strokes
 * of the tick.
 */
#include "buttonbar/GeometriaBarra.h"

#include <algorithm>
#include <cmath>

ResultadoArreglo CalcularArreglo(const EntradaArreglo &e, const QVector<SlotArreglo> &lugares)
{
    const bool utilNet = e.gemelo == Gemelo::UtilNet;
    ResultadoArreglo r;
    // An empty cell 0 falls back to 540 by 480. For the growing bar, a positive ItemHeight
    // replaces the height.
    r.W = e.celda0.width() > 0 ? e.celda0.width() : 540;
    r.H = e.celda0.height() > 0 ? e.celda0.height() : 480;
    if (utilNet && e.ItemHeight > 0)
        r.H = e.ItemHeight;

    // With automatic orientation, a surface at least as wide as it is tall gives a row; for
    // example, 4000 by 900 lays out in a row.
    r.fila = e.AutoOrientacion ? e.ScaleWidth >= e.ScaleHeight : e.Horizontal;

    // In a row, everything below y = 975 becomes the separator strip; in a column, everything
    // right of x = 1020 does.
    if (r.fila && e.ScaleHeight > 975) {
        r.conSeparador = true;
        r.separador = QRectF(0, 975, e.ScaleWidth, e.ScaleHeight - 975);
    } else if (!r.fila && e.ScaleWidth > 1020) {
        r.conSeparador = true;
        r.separador = QRectF(1020, 0, e.ScaleWidth - 1020, e.ScaleHeight);
    }

    double x = 120;
    double y = e.TopOffset + 80;
    const double topeFila = e.TopOffset - 60;
    double avance = 0;
    if (!r.fila) {
        if (!utilNet || e.ShowCaptions) {
            int n = 0;
            for (const SlotArreglo &s : lugares)
                n += s.mostrado ? 1 : 0;
            double g = 20;
            if (n > 1) {
                // The column gap shrinks from 20 toward 0 as the items fill the height.
                const double f = (e.ScaleHeight - 60 - (e.TopOffset + 80) - n * r.H - n * 400.0) / (n - 1);
                if (f < 20)
                    g = f;
                if (g < 0)
                    g = 0;
            }
            avance = 400 + g + (utilNet ? e.ItemGap : 0);
        } else {
            // A growing bar without captions steps by ItemGap alone.
            avance = e.ItemGap;
        }
    }

    const QString corte = e.GroupBreakAfterTag.trimmed().toUpper();
    // Hidden slots keep the null rectangle from resize and do not move the position.
    r.celdas.resize(lugares.size());
    for (int i = 0; i < lugares.size(); ++i) {
        if (!lugares[i].mostrado)
            continue;
        if (r.fila) {
            r.celdas[i] = QRectF(x, topeFila, r.W, r.H);
            x += r.W + 120 + (utilNet ? e.ItemGap : 0);
        } else {
            r.celdas[i] = QRectF(120, y, r.W, r.H);
            y += r.H + avance;
        }
        // The extra group gap follows each slot whose key matches the trimmed tag, ignoring case.
        if (e.GroupGap > 0 && !corte.isEmpty() && lugares[i].clave.toUpper() == corte) {
            if (r.fila)
                x += e.GroupGap;
            else
                y += e.GroupGap;
        }
    }
    return r;
}

PartesItem UbicarPartes(Gemelo gemelo, const QRectF &celda, double altoAg, qint32 contador, bool atencion)
{
    const bool utilNet = gemelo == Gemelo::UtilNet;
    const double L = celda.left();
    const double T = celda.top();
    const double Wc = celda.width();
    const double Hc = celda.height();
    // The caption is at least 400 tall: an altoAg of 200 gives 400, and 500 gives 545.
    const double altoTitulo = std::max(altoAg + 45, 400.0);

    PartesItem p;
    // Captions of the growing bar start 10 below the cell; those of the report bar overlap its
    // bottom by 12.
    p.titulo = QRectF(L, utilNet ? T + Hc + 10 : T + Hc - 12, Wc, altoTitulo);
    p.barra = QRectF(L - 80, T, 60, p.titulo.bottom() - T);
    // A growing-bar item with attention but no count gets the smaller 180-square badge.
    if (utilNet && contador <= 0 && atencion)
        p.insignia = QRectF(L + Wc - 210, T + 60, 180, 180);
    else
        p.insignia = QRectF(L + Wc - 315, T + 75, 240, 225);
    p.icono = celda;
    return p;
}

QSize AjusteIcono(int iw, int ih, int rw, int rh)
{
    double dw = iw;
    double dh = ih;
    // Example: fitting 64 by 32 into 42 by 42 gives r = 42/64, then 21 ≤ 42 keeps that ratio, so
    // the result is 42 by 21. Images that already fit keep their size.
    if (iw > rw || ih > rh) {
        double r = double(rw) / iw;
        if (ih * r > rh)
            r = double(rh) / ih;
        // nearbyint rounds a half to the even neighbour in the default rounding mode.
        dw = std::nearbyint(iw * r);
        dh = std::nearbyint(ih * r);
    }
    return QSize(std::max(1, int(dw)), std::max(1, int(dh)));
}

int CentrarEnCaja(int caja, int tamano)
{
    // Integer division cuts toward zero: (42-21)/2 gives 10, and a size larger than the box gives
    // 0.
    return std::max(0, (caja - tamano) / 2);
}

double XMarcaCheck(double scaleWidth)
{
    return std::max(scaleWidth - 230 - 14, 0.0);
}

double XPuntoAviso(double scaleWidth)
{
    return std::max(scaleWidth - 70 - 28, 70.0);
}

const QVector<SegmentoMarca> &SegmentosMarca(bool marcado)
{
    static const QVector<SegmentoMarca> marcadoSi = {
        {45, 127, 85, 167, TonoMarca::Sombra},
        {85, 167, 179, 61, TonoMarca::Sombra},
        {44, 126, 84, 166, TonoMarca::Blanco},
        {84, 166, 178, 60, TonoMarca::Blanco},
        {46, 128, 86, 168, TonoMarca::Blanco},
        {86, 168, 180, 62, TonoMarca::Blanco},
    };
    static const QVector<SegmentoMarca> marcadoNo = {
        {44, 126, 84, 166, TonoMarca::Luz},
        {84, 166, 178, 60, TonoMarca::Luz},
    };
    // Both tables are function statics, so the returned references stay valid for the rest of the
    // program.
    return marcado ? marcadoSi : marcadoNo;
}

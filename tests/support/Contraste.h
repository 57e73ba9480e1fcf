#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>

// Contrast of two colours as readers see it: the ratio of their relative luminances, from 1
// (the same) to 21 (black on white). Text reads well from 4.5 on, a line stands out from 3.
inline double contraste(const QColor &a, const QColor &b)
{
    const auto luminancia = [](const QColor &c) {
        const auto lineal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    };
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of a part of an image: the background of a caption.
inline QColor colorDominante(const QImage &imagen, const QRect &zona)
{
    std::map<QRgb, int> cuenta;
    const QRect r = zona & imagen.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    const auto mas = std::max_element(cuenta.begin(), cuenta.end(),
                                      [](const auto &a, const auto &b) { return a.second < b.second; });
    return mas == cuenta.end() ? QColor() : QColor::fromRgb(mas->first);
}

// The strongest contrast between the background of a part of an image and any pixel in it: for
// a caption, how well its letters stand out.
inline double contrasteDelTexto(const QImage &imagen, const QRect &zona)
{
    const QColor fondo = colorDominante(imagen, zona);
    double mejor = 1;
    const QRect r = zona & imagen.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            mejor = std::max(mejor, contraste(fondo, QColor::fromRgb(imagen.pixel(x, y))));
    return mejor;
}

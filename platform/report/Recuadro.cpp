#include "platform/report/Recuadro.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kPuntosPorMm = 300.0 / 25.4; // drawn at 300 dpi: sharp on paper
constexpr double kBordeMm = 0.5;

} // namespace

QImage imagenRecuadro(const QString &texto, double anchoMm, double altoMm)
{
    QImage imagen(std::max(1, int(std::lround(anchoMm * kPuntosPorMm))), std::max(1, int(std::lround(altoMm * kPuntosPorMm))),
                  QImage::Format_RGB32);
    imagen.setDotsPerMeterX(int(std::lround(kPuntosPorMm * 1000)));
    imagen.setDotsPerMeterY(int(std::lround(kPuntosPorMm * 1000)));
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const double borde = kBordeMm * kPuntosPorMm;
    QPen pen(Qt::black);
    pen.setWidthF(borde);
    p.setPen(pen);
    const QRectF caja = QRectF(imagen.rect()).adjusted(borde / 2, borde / 2, -borde / 2, -borde / 2);
    p.drawRect(caja);
    // The largest bold size whose text fits inside the border with some air around it.
    const QRectF dentro = caja.adjusted(borde * 2, borde * 2, -borde * 2, -borde * 2);
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(std::max(1, int(dentro.height())));
    const QSizeF medida = QFontMetricsF(f).size(Qt::TextSingleLine, texto);
    if (medida.width() > dentro.width() || medida.height() > dentro.height()) {
        const double escala = std::min(dentro.width() / std::max(1.0, medida.width()), dentro.height() / std::max(1.0, medida.height()));
        f.setPixelSize(std::max(1, int(f.pixelSize() * escala)));
    }
    p.setFont(f);
    p.drawText(caja, Qt::AlignCenter, texto);
    return imagen;
}

} // namespace report

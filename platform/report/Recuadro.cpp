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

constexpr double kParteLeyenda = 0.28; // of the height inside the border, for the line under the text

// The largest pixel size of `f` at which `texto` fits in `lugar`.
void ajustarFuente(QFont &f, const QString &texto, const QRectF &lugar)
{
    f.setPixelSize(std::max(1, int(lugar.height())));
    const QSizeF medida = QFontMetricsF(f).size(Qt::TextSingleLine, texto);
    if (medida.width() > lugar.width() || medida.height() > lugar.height()) {
        const double escala = std::min(lugar.width() / std::max(1.0, medida.width()), lugar.height() / std::max(1.0, medida.height()));
        f.setPixelSize(std::max(1, int(f.pixelSize() * escala)));
    }
}

} // namespace

QImage imagenRecuadro(const QString &texto, double anchoMm, double altoMm, const QString &leyenda)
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
    QRectF dentro = caja.adjusted(borde * 2, borde * 2, -borde * 2, -borde * 2);
    QRectF lugar = caja;
    if (!leyenda.isEmpty()) {
        const double alto = dentro.height() * kParteLeyenda;
        const QRectF abajo(dentro.left(), dentro.bottom() - alto, dentro.width(), alto);
        QFont chica(QStringLiteral("Sans Serif"));
        ajustarFuente(chica, leyenda, abajo);
        p.setFont(chica);
        p.drawText(abajo, Qt::AlignCenter, leyenda);
        dentro.setBottom(abajo.top());
        lugar = dentro;
    }
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    ajustarFuente(f, texto, dentro);
    p.setFont(f);
    p.drawText(lugar, Qt::AlignCenter, texto);
    return imagen;
}

} // namespace report

// Draws the tax authority's pictures that electronic vouchers print beside their QR: AFIP.PNG, and
// ARCA.PNG for vouchers dated from the authority's change of name. Our own drawing: the
// authority's name over the words "Comprobante Autorizado", in a frame.
//
//   valdrix-imagenes-fiscales <output folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool dibujar(const QString &archivo, const QString &autoridad, const QColor &color)
{
    QImage imagen(480, 240, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(color, 8));
    p.drawRoundedRect(QRectF(6, 6, 468, 228), 24, 24);
    p.setPen(color);
    QFont nombre(QStringLiteral("DejaVu Sans"));
    nombre.setPixelSize(104);
    nombre.setBold(true);
    p.setFont(nombre);
    p.drawText(QRect(0, 16, 480, 130), Qt::AlignCenter, autoridad);
    QFont leyenda(QStringLiteral("DejaVu Sans"));
    leyenda.setPixelSize(30);
    leyenda.setBold(true);
    p.setFont(leyenda);
    p.drawText(QRect(0, 150, 480, 60), Qt::AlignCenter, QStringLiteral("Comprobante Autorizado"));
    p.end();
    return imagen.save(archivo, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs the font machinery of a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: valdrix-imagenes-fiscales <carpeta>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(carpeta.path())) {
        std::fprintf(stderr, "valdrix-imagenes-fiscales: no se puede crear %s\n", argv[1]);
        return 1;
    }
    const bool ok = dibujar(carpeta.filePath(QStringLiteral("AFIP.PNG")), QStringLiteral("AFIP"), QColor(0x1a, 0x3d, 0x7c))
        && dibujar(carpeta.filePath(QStringLiteral("ARCA.PNG")), QStringLiteral("ARCA"), QColor(0x00, 0x6b, 0x8f));
    if (!ok)
        std::fprintf(stderr, "valdrix-imagenes-fiscales: no se pudieron escribir las imágenes en %s\n", argv[1]);
    return ok ? 0 : 1;
}

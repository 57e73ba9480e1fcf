/*
 * Reads a picture with the PNG decoder alone, falling back to format detection only when that
 * yields nothing.
 */
#include "platform/ui/Imagen.h"

#include <QImageReader>

namespace ui {

QImage leerImagen(const QString &ruta)
{
    QImageReader png(ruta, "png");
    png.setAutoDetectImageFormat(false);
    const QImage imagen = png.read();
    if (!imagen.isNull())
        return imagen;
    return QImageReader(ruta).read();
}

} // namespace ui

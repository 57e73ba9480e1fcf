/*
 * Copies images into an image folder and writes reduced BMP thumbnails beside them: five fixed
 * boxes in thumbs0 to thumbs4, or one caller-sized box in thumbs5. GenerarThumbs and
 * GenerarThumbPersonalizado first work out the stored name and skip the copy when the source
 * already is that file. They then create the folders, copy the image and call generarThumb once
 * per box. generarThumb gets its target size from AjustarAlRecuadro, which shrinks the image by
 * repeated proportional cuts in RecortarProporcional. BorrarThumbs deletes the stored image under
 * each known extension and its thumbnails in thumbs4 to thumbs0.
 */
#include "core/util/ImgThumbs.h"

#include "core/util/Archivos.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <array>
#include <cmath>

namespace {

// A box in pixels that a thumbnail must fit inside.
struct Recuadro {
    int ancho;
    int alto;
};

// Entry k is the box for folder "thumbs" + k; for example, thumbs1 holds images fitted into 60 x
// 80.
constexpr std::array<Recuadro, 5> kRecuadros{{{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}}};

QString sinBarrasInvertidas(QString ruta)
{
    // Backslashes become forward slashes, so two paths written with different separators still
    // compare equal.
    return ruta.replace(u'\\', u'/');
}

// A path inside the application folder, the way the custom thumbnail addresses everything.
QString enAplicacion(const QString &relativa)
{
    // For example, with relativa "img\a.jpg" the result is the application path followed by
    // "/img/a.jpg".
    return vb::appPath() + u'/' + sinBarrasInvertidas(relativa);
}

// Makes one thumbnail; an image that cannot be read yields none, silently.
void generarThumb(const QString &imagen, const QString &thumb, int anchoCaja, int altoCaja)
{
    QImage origen(imagen);
    if (origen.isNull())
        return;
    float w = 0;
    float h = 0;
    // For example, a 400 x 300 image in the 60 x 80 box: both sides exceed and the width is the
    // larger, so the width is cut by 340 and the height follows at 75 %, giving 60 x 45.
    AjustarAlRecuadro(float(origen.width()), float(origen.height()), float(anchoCaja), float(altoCaja), w, h);
    // A very thin image could round a side to 0; one pixel is kept so the scaled image is never
    // empty.
    const int ancho = std::max(1, int(std::nearbyint(w)));
    const int alto = std::max(1, int(std::nearbyint(h)));
    // The computed size already keeps the proportions, so the scaling ignores the aspect ratio and
    // hits it exactly.
    const QImage reducida = origen.convertToFormat(QImage::Format_RGB32)
                                .scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Any older thumbnail is removed first; the result of save is not checked.
    QFile::remove(thumb);
    reducida.save(thumb, "BMP");
}

} // namespace

QString RutaAbsolutaImagen(const QString &ruta)
{
    return RutaCompleta(ruta);
}

QString NombreArchivoImagen(const QString &texto)
{
    QString raiz = texto;
    QString extension;
    // The comparison is case-sensitive: "A.JPG" is not recognized, so its dot becomes "_" and the
    // result is "A_JPG". For "a.jpeg" the result is "a".
    if (texto.right(5).trimmed() == QLatin1String(".jpeg")) {
        raiz = texto.left(texto.length() - 5);
    } else {
        const QString ultimos = texto.right(4).trimmed();
        static const QStringList conocidas{".bmp", ".jpg", ".png", "jpeg", ".gif"};
        // The length check guards texts shorter than four characters. For "foto.v2.jpg" the stem
        // "foto.v2" becomes "foto_v2" and ".jpg" is kept.
        if (texto.length() >= 4 && conocidas.contains(ultimos)) {
            raiz = texto.left(texto.length() - 4);
            extension = texto.right(4);
        }
    }
    raiz.replace(u'.', u'_');
    return raiz + extension;
}

void BorrarThumbs(const QString &carpeta, const QString &nombre, int numero)
{
    // With carpeta "img/", nombre "x" and numero 2, the base is the absolute "img/x_2."; numero 0
    // gives "img/x.".
    const QString base = RutaAbsolutaImagen(carpeta) + nombre.trimmed()
                         + (numero != 0 ? u'_' + QString::number(numero) : QString()) + u'.';
    for (const char *ext : {"jpg", "jpeg", "bmp", "gif", "png"})
        if (ExisteArchivo(base + QLatin1String(ext)))
            QFile::remove(base + QLatin1String(ext));
    // Thumbnails are named after nombre alone, without _numero; thumbs5 is not touched here.
    for (int k = 4; k >= 0; --k) {
        const QString thumb = RutaAbsolutaImagen(carpeta) + QStringLiteral("thumbs") + QString::number(k) + u'/'
                              + nombre.trimmed() + QStringLiteral(".bmp");
        if (ExisteArchivo(thumb))
            QFile::remove(thumb);
    }
}

bool GenerarThumbs(QString &carpeta, const QString &origen, const QString &nombre, int numero, QString &destino,
                   std::optional<bool> jpg)
{
    // With jpg true only the extension of the stored name is "jpg"; otherwise it is the source's
    // own suffix.
    const QString extension = jpg.value_or(false) ? QStringLiteral("jpg") : QFileInfo(origen).suffix();
    carpeta = ConBarraFinal(carpeta);
    destino = carpeta + nombre.trimmed() + (numero != 0 ? u'_' + QString::number(numero) : QString()) + u'.'
              + extension;

    // The source may already be the stored file, given either relative or under the application
    // path. The comparison ignores case and separator style; a match skips the copy.
    const bool esElMismo = destino == origen
                           || sinBarrasInvertidas(ConBarraFinal(vb::appPath()) + destino).toUpper().trimmed()
                                  == sinBarrasInvertidas(origen).toUpper().trimmed();

    // The folders are made where the images go, also for an absolute image folder.
    const QString carpetaAbsoluta = RutaAbsolutaImagen(carpeta);
    if (!ExisteCarpeta(carpetaAbsoluta))
        CrearCarpeta(carpetaAbsoluta);
    for (int k = 0; k <= 4; ++k) {
        const QString sub = carpetaAbsoluta + QStringLiteral("thumbs") + QString::number(k);
        if (!ExisteCarpeta(sub))
            CrearCarpeta(sub);
    }

    const QString imagen = RutaAbsolutaImagen(destino);
    // A failed copy tells the operator and returns before any thumbnail is written.
    if (!esElMismo && !CopiaArchivo(origen, imagen)) {
        ui::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + origen + QStringLiteral("\r\nen ") + destino,
                   ui::vbOKOnly);
        return false;
    }
    for (int k = 0; k < int(kRecuadros.size()); ++k) {
        // Thumbnail names use nombre as given (untrimmed) and no _numero, unlike the stored image.
        const QString thumb = RutaAbsolutaImagen(carpeta + QStringLiteral("thumbs") + QString::number(k))
                              + nombre + QStringLiteral(".bmp");
        generarThumb(imagen, thumb, kRecuadros[k].ancho, kRecuadros[k].alto);
    }
    return true;
}

bool GenerarThumbPersonalizado(const QString &carpeta, const QString &origen, const QString &nombre, int numero,
                               QString &destino, int anchoCaja, int altoCaja)
{
    const QString extension = QFileInfo(origen).suffix();
    destino = carpeta + nombre.trimmed() + (numero != 0 ? u'_' + QString::number(numero) : QString()) + u'.'
              + extension;
    // Unlike GenerarThumbs, this match is exact: case and separators must agree.
    const bool esElMismo = destino == origen || enAplicacion(destino) == origen;

    if (!ExisteCarpeta(enAplicacion(carpeta)))
        CrearCarpeta(enAplicacion(carpeta));
    if (!ExisteCarpeta(enAplicacion(carpeta + QStringLiteral("thumbs5"))))
        CrearCarpeta(enAplicacion(carpeta + QStringLiteral("thumbs5")));

    if (!esElMismo && !CopiaArchivo(origen, enAplicacion(destino))) {
        ui::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + origen + QStringLiteral("\r\nen ") + destino,
                   ui::vbOKOnly);
        return false;
    }
    generarThumb(enAplicacion(destino), enAplicacion(carpeta + QStringLiteral("thumbs5/") + nombre + QStringLiteral(".bmp")),
                 anchoCaja, altoCaja);
    return true;
}

void RecortarProporcional(float &a, float &b, float d)
{
    // r is b as a percentage of a; a side of 0 or less gives r 0, so b becomes 0. For example, a =
    // 400, b = 300, d = 340 gives r = 75, a = 60 and b = 45.
    const float r = a > 0 ? b * 100.0f / a : 0.0f;
    a = a - d;
    b = a * r / 100.0f;
}

void AjustarAlRecuadro(float ancho, float alto, float anchoCaja, float altoCaja, float &nuevoAncho, float &nuevoAlto)
{
    float w = ancho;
    float h = alto;
    // Each pass settles one side; a few passes always suffice.
    for (int paso = 0; paso < 8; ++paso) {
        const bool anchoExcede = w > anchoCaja;
        const bool altoExcede = h > altoCaja;
        if (!anchoExcede && !altoExcede)
            break;
        // The width is cut when it alone exceeds, or when both exceed and it is not the shorter
        // side. For example, 300 x 400 into 60 x 80 cuts the height by 320, giving 80 and a width
        // of 60. Sides within the box are never changed, so nothing is enlarged.
        if (anchoExcede && (!altoExcede || w >= h))
            RecortarProporcional(w, h, w - anchoCaja);
        else
            RecortarProporcional(h, w, h - altoCaja);
    }
    nuevoAncho = w;
    nuevoAlto = h;
}

bool ExisteCarpeta(const QString &carpeta)
{
    return QFileInfo(carpeta).isDir();
}

bool CrearCarpeta(const QString &carpeta)
{
    // mkpath creates the missing parent folders too, and reports success when the folder already
    // exists.
    return QDir().mkpath(carpeta);
}

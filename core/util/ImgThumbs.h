#pragma once

#include <QString>

#include <optional>

// The image store: an image folder with its images and, in "thumbs0" to "thumbs5", one
// reduced ".bmp" per image that fits a fixed box (the last box is the caller's).

// The absolute path of an image path, by the rule of RutaCompleta.
QString RutaAbsolutaImagen(const QString &ruta);

// A file name safe for the store: the dots of the stem become "_"; ".bmp", ".jpg", ".png",
// "jpeg" and ".gif" are kept as the extension, ".jpeg" is dropped.
QString NombreArchivoImagen(const QString &texto);

// Deletes the stored image (any of its extensions) and its thumbnails in thumbs4 to thumbs0.
void BorrarThumbs(const QString &carpeta, const QString &nombre, int numero);

// Copies `origen` into the folder as nombre[_numero].ext (ext "jpg" when `jpg` is true) and
// writes the five fixed thumbnails. `carpeta` gets its trailing separator; `destino` receives
// the stored image's path. False only when the copy fails (the operator is told).
bool GenerarThumbs(QString &carpeta, const QString &origen, const QString &nombre, int numero,
                   QString &destino, std::optional<bool> jpg = std::nullopt);

// As GenerarThumbs with one thumbnail in "thumbs5" for the caller's box; every path is taken
// inside the application folder and `carpeta` must end with a separator.
bool GenerarThumbPersonalizado(const QString &carpeta, const QString &origen, const QString &nombre,
                               int numero, QString &destino, int anchoCaja, int altoCaja);

// The size of an image of w x h scaled into the box, never enlarged.
void AjustarAlRecuadro(float ancho, float alto, float anchoCaja, float altoCaja, float &nuevoAncho,
                       float &nuevoAlto);
// Cuts side A by D and side B in proportion.
void RecortarProporcional(float &a, float &b, float d);

bool ExisteCarpeta(const QString &carpeta);
bool CrearCarpeta(const QString &carpeta);

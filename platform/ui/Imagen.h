#pragma once

#include <QImage>
#include <QString>

namespace ui {

// The picture in the file `ruta` (a path or a resource). A PNG, the program's own kind, goes
// straight to Qt's decoder; only another kind is left to the reader to recognise, which first
// loads every image plugin installed: a cost the start of the program does not need.
QImage leerImagen(const QString &ruta);

} // namespace ui

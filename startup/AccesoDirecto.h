#pragma once

#include <QString>

// A desktop shortcut as the desktop knows it: a freedesktop ".desktop" launcher that starts
// `destino` with `argumentos` as one argument, named `nombre`, with `icono` as its icon.
// The file is written whole or not at all, and made executable so the desktop trusts it.
// False and *error when it cannot be written.
bool EscribirAccesoDirecto(const QString &ruta, const QString &nombre, const QString &destino,
                           const QString &argumentos, const QString &icono, QString *error = nullptr);

// The Exec line of such a launcher: each part quoted as the desktop-entry format asks.
QString LineaExec(const QString &destino, const QString &argumentos);

// Copies an image (a file or a resource) to `ruta`, whole or not at all, for a launcher's icon.
// False and *error when it cannot be read or written.
bool EscribirIcono(const QString &ruta, const QString &imagen, QString *error = nullptr);

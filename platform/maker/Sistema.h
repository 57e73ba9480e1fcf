#pragma once

#include <QString>

class QWidget;

namespace maker {

// The system object: workstation facts read afresh at each call, and the shell's "open".
class Sistema {
public:
    QString NombreEquipo() const;
    // The signed-in user of the desktop.
    QString NombreUsuario() const;
    // The system's temporary folder, ending in "/".
    QString CarpetaTemporal() const;

    // Opens a file or address with its associated program, or starts a program with
    // `parametros` in `carpeta`. `verbo` and `mostrar` are accepted for the callers' sake;
    // the desktop decides how the program's window appears. False when nothing could be opened.
    bool EjecutarShell(QWidget *propietario, const QString &verbo, const QString &archivo,
                       const QString &parametros, const QString &carpeta, int mostrar) const;
};

} // namespace maker

#pragma once

#include <QString>

class QWidget;

namespace maker {

// The shell's answers, numbered as the Windows shell numbers them: above 32 means opened.
inline constexpr int kShellAbierto = 42;
inline constexpr int kShellNoEncontrado = 2;   // nothing to open, or not a file nor an address
inline constexpr int kShellAccesoDenegado = 5; // the program is there but could not be started
inline constexpr int kShellSinAsociacion = 31; // no program of the desktop opens it

// The system object: workstation facts read afresh at each call, and the shell's "open".
class Sistema {
public:
    QString NombreEquipo() const;
    // The signed-in user of the desktop.
    QString NombreUsuario() const;
    // The system's temporary folder, ending in "/"; empty when TMPDIR names none that exists.
    QString CarpetaTemporal() const;

    // Opens a file or address with its associated program, or starts a program with
    // `parametros` in `carpeta`. `verbo` and `mostrar` are accepted for the callers' sake;
    // the desktop decides how the program's window appears. One of the kShell answers.
    int EjecutarShell(QWidget *propietario, const QString &verbo, const QString &archivo,
                       const QString &parametros, const QString &carpeta, int mostrar) const;
};

} // namespace maker

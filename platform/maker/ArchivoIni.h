#pragma once

#include <QString>

namespace maker {

// Reading and writing settings through the profile functions. A bare file name (no folder)
// names the file of the application folder, found without regard to case.
class ArchivoIni {
public:
    // The stored text, or `porDefecto` when the key or the file is missing.
    QString LeerValor(const QString &archivo, const QString &seccion, const QString &clave,
                      const QString &porDefecto = QString()) const;
    bool EscribirValor(const QString &archivo, const QString &seccion, const QString &clave,
                       const QString &valor) const;

    static QString Ruta(const QString &archivo);
};

} // namespace maker

#pragma once
// The readers under test take a path: each input is written to one file of a private folder.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QString archivoCon(const uint8_t *datos, size_t largo, const char *nombre)
{
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(datos), qint64(largo));
    return ruta;
}

} // namespace fuzz

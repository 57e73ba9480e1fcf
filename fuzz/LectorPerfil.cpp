// The settings-file reader and writer on any bytes: nothing may crash, and a value written
// must read back as written.
#include "platform/maker/Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Valdrix.ini"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    maker::getProfileString(ruta, QStringLiteral("Valdrix"), QStringLiteral("Servidor"));
    const QStringList lineas = maker::profileLines(ruta);
    // A section and key taken from the file itself reach the parts of the reader that match.
    QString seccion = QStringLiteral("Valdrix");
    for (const QString &l : lineas) {
        const QString t = l.trimmed();
        if (t.startsWith(u'[') && t.indexOf(u']') > 1) {
            seccion = t.mid(1, t.indexOf(u']') - 1).trimmed();
            break;
        }
    }
    const QString valor = QStringLiteral("valor \u00f1 \u20ac");
    if (maker::writeProfileString(ruta, seccion, QStringLiteral("ClaveFuzz"), valor)
        && maker::getProfileString(ruta, seccion, QStringLiteral("ClaveFuzz")) != valor)
        std::abort();
    return 0;
}

#include "core/util/CarpetaTemporal.h"

#include <QDir>

QString CarpetaTemporal()
{
    QString carpeta;
    if (!qEnvironmentVariable("TEMP").isEmpty())
        carpeta = qEnvironmentVariable("TMP").trimmed();
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    while (carpeta.size() > 1 && (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')))
        carpeta.chop(1);
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

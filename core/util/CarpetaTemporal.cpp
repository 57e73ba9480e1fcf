#include "core/util/CarpetaTemporal.h"

#include "platform/maker/Sistema.h"

QString CarpetaTemporal()
{
    QString carpeta;
    if (!qEnvironmentVariable("TEMP").isEmpty())
        carpeta = qEnvironmentVariable("TMP").trimmed();
    if (carpeta.isEmpty())
        carpeta = maker::Sistema().CarpetaTemporal();
    while (carpeta.size() > 1 && (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')))
        carpeta.chop(1);
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

/*
 * Resolves the temporary folder from the environment or the system, with exactly one trailing "/"
 * so a file name can be appended.
 */
#include "core/util/CarpetaTemporal.h"

#include "platform/maker/Sistema.h"
#include "platform/vb/AppPath.h"

QString CarpetaTemporal()
{
    QString carpeta;
    if (!qEnvironmentVariable("TEMP").isEmpty())
        carpeta = qEnvironmentVariable("TMP").trimmed();
    if (carpeta.isEmpty())
        carpeta = maker::Sistema().CarpetaTemporal();
    carpeta = vb::sinSeparadorFinal(carpeta);
    // An empty result stays empty rather than becoming "/".
    if (!carpeta.isEmpty() && !carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

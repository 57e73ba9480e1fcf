/*
 * Resolves a settings file name and forwards reads and writes to the profile functions. A name
 * containing either kind of slash is used as given, and a bare name is looked up without regard to
 * case in the application folder.
 */
#include "platform/maker/ArchivoIni.h"

#include "platform/maker/Profile.h"
#include "platform/vb/AppPath.h"

namespace maker {

QString ArchivoIni::Ruta(const QString &archivo)
{
    if (archivo.contains(u'/') || archivo.contains(u'\\'))
        return archivo;
    return vb::findFileNoCase(vb::appPath(), archivo);
}

QString ArchivoIni::LeerValor(const QString &archivo, const QString &seccion, const QString &clave,
                              const QString &porDefecto) const
{
    return getProfileString(Ruta(archivo), seccion, clave, porDefecto);
}

bool ArchivoIni::EscribirValor(const QString &archivo, const QString &seccion, const QString &clave,
                               const QString &valor) const
{
    return writeProfileString(Ruta(archivo), seccion, clave, valor);
}

} // namespace maker

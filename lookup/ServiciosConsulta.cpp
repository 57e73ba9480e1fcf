/*
 * Thin wrappers over the configuration store and the module launcher; the launcher's process id is
 * discarded.
 */
#include "lookup/ServiciosConsulta.h"

#include "core/config/Configuracion.h"
#include "core/config/MenuExes.h"

QString CfgConsulta(const QString &clave)
{
    QString aux;
    return Cfg(clave, aux, QStringLiteral("DATOS"));
}

void LanzarModulo(const QString &programa, const QString &parametro)
{
    QString p = programa;
    QString q = parametro;
    qint32 idProceso = 0;
    MenuExes(p, q, idProceso);
}

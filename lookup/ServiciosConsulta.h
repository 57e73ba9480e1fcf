#pragma once

#include <QString>

// What the lookups ask of the configuration store and the module launcher.

// A setting of group "DATOS" on the main connection (a key without row reads " ").
QString CfgConsulta(const QString &clave);

// Starts a sibling module of the suite with the module command line; the window does not wait.
void LanzarModulo(const QString &programa, const QString &parametro);

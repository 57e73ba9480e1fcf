#pragma once

#include <QString>

#include <array>

// The report template of a voucher or fixed report, and of each of its four copies.

// The templates of copies 1 to 4 (element 0 holds copy 1).
using CopiasReporte = std::array<QString, 4>;

// The full path of the template of a report name (a voucher name such as "FC-A" or a fixed
// report name). A blank SwitchEquipo looks up the workstation's own row first, and NombreRpt
// then receives that row's name; "EEFC-E", "EENC-E" and "EEND-E" become "FC-E", "NC-E", "ND-E".
// With Copias, its four entries are always set. IdComprobante is the voucher's 13-character
// identifier, or empty for reports of no single voucher. A date that cannot be read goes to the
// error reporter ("NombreReporte$").
QString NombreReporte(QString &NombreRpt, const QString &SwitchEquipo, CopiasReporte *Copias,
                      const QString &IdComprobante);

// One template entry as a full path: a bare name is taken from the application folder, a path
// ending in ".rpt" (any case) is kept. An empty entry takes the report's default file or a
// fall-back of its type. A file that cannot be read is told to the operator and replaced by the
// application folder + NombreRpt + ".rpt". Files are found without regard to case.
QString ArchivoReporte(QString &Archivo, const QString &NombreRpt);

// The template a report key names by itself (the withholding certificates of payment orders):
// the application folder + key + ".rpt", found without regard to case.
QString PlantillaDeClave(const QString &Clave);

// True when the template file can be read: stored paths may carry the desktop's "\" separators
// and double quotes, and the file's name is found without regard to case.
bool ExistePlantilla(const QString &ruta);

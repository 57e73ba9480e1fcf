#pragma once

#include <QString>

// The suite's default lookup of a master table: which columns to show, which column is the
// key and which further column is worth handing back; then, by the presence of the masks file
// and the running program, the lookup through the shared driver (CampoClave and CampoExtra
// come back with the chosen values) or only the column names.
void DefinirQConsulta(QString &NombreTabla, QString &CamposMostrar, QString &CampoClave,
                      QString &CampoExtra, bool MostrarConsulta, QString &TextoWhere);

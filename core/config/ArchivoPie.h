#pragma once

#include <QString>

// Writes the HTML footer "PiePag.htm" of the mails (company name from the setting "NOMBRE")
// in the temporary folder and returns its path in `ruta`; on an error that the operator does
// not ignore, `ruta` keeps its former value.
void GeneraArchivoPie(QString &ruta);

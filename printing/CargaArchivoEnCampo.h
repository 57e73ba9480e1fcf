#pragma once

#include "platform/ado/Field.h"

#include <QString>

// A binary column of the current row set to the whole content of a file, in one piece; a file
// that cannot be read sets an empty value.
void CargaArchivoEnCampo(ado::Field campo, const QString &ruta);

// The content of a file appended to a binary column in blocks of 1024 bytes, the remainder first;
// the column receives exactly the file's bytes. A file that cannot be read appends nothing.
void CargaArchivoEnCampoPorBloques(ado::Field campo, const QString &ruta);

#pragma once

#include <QString>

// File, path and temporary-file routines shared by the suite.

// True when the file can be opened for reading.
bool ExisteArchivo(const QString &ruta);
// The same test after removing every double quote from the path.
bool ExisteArchivo2(const QString &ruta);
// Byte copy of `origen` onto `destino` (created or truncated); false when the source is
// missing or the copy fails.
bool CopiaArchivo(const QString &origen, const QString &destino);

// A relative path completed with the application folder. A path whose first "." stands at the
// second character or later is a file path, any other a folder path, which gets a trailing
// separator. Absolute paths (root, drive or network) are kept. Two characters or fewer give "".
QString RutaCompleta(const QString &ruta);

// The folder with exactly one trailing separator.
QString ConBarraFinal(const QString &carpeta);

// A fresh temporary file name: the prefix, or the time of day as six digits when the prefix is
// empty, followed by the extension (a leading "." is added, also in the caller's variable).
// The names lie in the run's private folder inside the temporary folder (no other user can
// plant a file there; removed when the program ends). A name already given in this run gets
// "_2", "_3", ... before the extension, so an earlier file is never replaced. When that folder
// cannot be made (no temporary folder at all reads as a missing one) the name is empty and
// `motivo`, when given, says why in the operator's words; nothing is told here.
QString ObtenerArchivoTemporal(const QString &prefijo, QString &extension, QString *motivo = nullptr);

// Opens a file or program with its associated application (minimised when asked; the desktop
// may ignore that). A text with a blank and no double quote is quoted first.
void EjecutaArchivo(const QString &archivo, bool minimizado = false);

// Opens an address in the browser; an empty address or one the desktop refuses is told to the
// operator.
void AbreURL(const QString &direccion);

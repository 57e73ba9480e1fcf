#pragma once

#include <QString>

// Context of the button bars (who and where they run) and the colour style that the
// settings file gives them.

// The settings file of the application folder.
inline const QString ArchivoConfiguracionBarras = QStringLiteral("tz418vk.ini");

// Trimmed folder with a separator added, unless it is empty or already ends in "\" or "/".
QString AgregarBarraFinal(const QString &carpeta);
// The trimmed environment variable USERNAME, or "DEFAULT".
QString ObtenerUsuarioContexto();
// "@dbname" of the module command line, else KQM_DBNAME, GDBNAME or DBNAME, else "DEFAULT".
QString ObtenerBaseContexto();
// The value that follows "name=" in the module command line, up to the next ";".
QString LeerParametroLinea(const QString &nombre);
QString LeerParametroLinea(const QString &nombre, const QString &lineaComandos);
// The command line of this process after the program name.
QString LineaComandosProceso();
QString ResolverRutaIni(const QString &archivo);
// The value of the key, or the default when it is missing or empty.
QString LeerIni(const QString &archivo, const QString &seccion, const QString &clave, const QString &porDefecto);
// The section's "Styles" number 0..99, else -1. *desborde is set when the number does not
// fit in 16 bits, which ends the whole section search.
int LeerNumeroEstilo(const QString &archivo, const QString &seccion, bool *desborde = nullptr);
QString BuscarPrimeraSeccionEstilos(const QString &archivo);
QString BuscarSeccionEstilos(const QString &archivo, const QString &usuario, const QString &base, bool *desborde = nullptr);
// Bar style 1..5 for the user and database (blank: the context's own).
int ObtenerEstiloBarra(const QString &usuario, const QString &base);
// Settings-file style number to bar style: 0→1, 2→3, 3→4, 4→5, any other→2.
int MapearEstilo(int numero);

#pragma once

#include <QString>

// The start-up road: from the start-up window's load to a signed-in user. Shows the progress
// cartel, reads the module command line (`Parametros`, or the program's own command line; with
// UsarIni and no text, the workstation's connection of the settings file), opens the main and
// statistics connections, prepares the report connection text and the lookup driver, loads the
// configuration, checks the user with up to three further attempts through the connection
// window and writes the access-log row. It returns only with the user signed in; every failure
// it cannot pass ends the program, after the error has been written to the error log and shown.
// CadenaConexion: the main connection's string, empty to let the database object build it;
// filled in for an Oracle server. UbicacionCursor: cursor location (3 = client-side).
void IniciarSesion(bool UsarIni, const QString &Parametros, QString &CadenaConexion, qint32 UbicacionCursor);

// The host part of a server text: after the first "/", before the first ":" of that.
// A "sqlite:" folder of the embedded engine is returned whole.
QString HostDeServidor(const QString &TextoServidor);

// Opens the statistics database on the main server and reads the command time-out into
// TimeOutComandos: 45 seconds when it cannot be read; "TimeOut" is stored as 45 when missing.
void LeerTimeOutEstadisticas();

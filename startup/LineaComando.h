#pragma once

#include <QString>
#include <QStringList>

// The module command line with which the suite's programs start one another:
// " ; @server=...; @dbname=...; @usuario=...; @Password=...; @ParametroAdicional=...; briv@ ;
// @UsuarioLogeado = ...; @Caja=...;". It may carry a password: never log or show it.

// What the start-up reads from it. The shared values (adicional ... caja) come in with what
// they held and keep it for a key that cannot be read; the road's own values start empty.
struct LineaComando {
    QString parametroAdicional; // -> ParametroAdicional
    QString parametroMenu;      // -> ParametroMenu
    QString usuarioActual;      // -> UsuarioActual
    QString claveActual;        // -> ClaveActual; "* *" = the user's stored password
    QString cajaActual;         // -> CajaActual
    QString servidor;           // a first "#" selects Oracle
    QString baseDatos;          // database, its login and password
    QString usuario;            // Oracle user; blank makes the road ask for the connection
    QString password;           // Oracle password
    // Keys present without a closing ";": the runtime's invalid-argument error of each.
    QStringList sinCierre;
};

// Reads the text into `valores`: each key found without regard to case (its first occurrence),
// the value up to the next ";", the separating "=" removed and blanks trimmed. A password equal
// to the database name (any case) makes claveActual "* *"; "@Caja" absent gives "1".
void LeerLineaComando(const QString &texto, LineaComando &valores);

// The text the road builds from the workstation's connection in the settings file.
QString LineaComandoArchivoIni(const QString &servidor, const QString &baseDatos, const QString &usuario,
                               const QString &clave);

// The program's own command line: its arguments joined back into one text, so that a launcher
// may pass the module command line as one argument or several.
QString LineaComandoPrograma(const QStringList &argumentos);

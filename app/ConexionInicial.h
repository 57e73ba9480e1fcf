#pragma once

#include <QString>

// What the program needs of the module command line until the start-up road takes over:
// the server and database values, read as the suite reads its keys (first occurrence of the
// key without regard to case, the value up to the next ";", "=" removed, blanks trimmed).
struct LineaComando
{
    QString servidor;
    QString baseDatos;
};

LineaComando leerLineaComando(const QString &texto);

struct ResultadoConexion
{
    bool conectado = false;
    QString error;            // Spanish, for the operator; never holds the password
    int chequesRecibidos = 0;
};

// Opens the main connection gDll on the company database (the database login and password are
// the suite's for that database, with the administrator check) and counts the received cheques.
ResultadoConexion conectarEmpresa(const QString &servidor, const QString &baseDatos);
